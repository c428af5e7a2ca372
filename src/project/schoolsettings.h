#pragma once

#include <QString>
#include <array>

// How the grade words are printed after a grade.
enum class GradeWordsMode { Abbreviated, PartlyAbbreviated, Full };
// How the unfilled lines of the supplement are struck through with the letter "Z".
enum class UnusedFieldMode { ZCentredEachLine, ZOneForAll, ZNone, ZTwoPerLine, ZLeftEachLine };
// The typeface of every printed page.
enum class PrintFont { TimesNewRoman, BookmanOldStyle };

// What every certificate of the class shares, plus the two print offsets that are stored with it.
// All texts are kept exactly as typed.
struct SchoolSettings {
    QString graduationYear;
    QString institutionLine1;
    QString institutionLine2;
    QString institutionLine3;
    QString institutionLine4;
    QString institutionLine5;
    QString institutionLine6;
    QString issueDay;
    QString issueMonth;
    QString issueYear;  // the two digits after the blank's printed "20"
    QString directorName;
    QString offsetX = QStringLiteral("0");
    QString offsetY = QStringLiteral("-2");
    ::GradeWordsMode gradeWordsMode = ::GradeWordsMode::Abbreviated;
    ::UnusedFieldMode unusedFieldMode = ::UnusedFieldMode::ZCentredEachLine;
    ::PrintFont printFont = ::PrintFont::TimesNewRoman;

    // The eleven free texts in the order of the settings file (lines 1 to 11).
    std::array<QString*, 11> texts();
    std::array<const QString*, 11> texts() const;
    // The six institution lines, top to bottom.
    std::array<const QString*, 6> institutionLines() const;
    // The school's name for a heading: the lines that hold something, joined by single blanks,
    // in the nominative with a capital first letter (NominativeSchoolName).
    QString institutionHeading() const;

    bool operator==(const SchoolSettings& o) const;
};
