#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "records/graduateentry.h"

// One grade of a graduate: the subject exactly as it stood in the subject list when the grade
// was saved, and the grade exactly as typed.
struct GradeEntry {
    QString subject;
    QString grade;
    bool operator==(const GradeEntry& o) const { return subject == o.subject && grade == o.grade; }
};

constexpr int kAdditionalInfoLines = 17;
constexpr int kRecordFixedPieces = 29;  // 12 personal fields and 17 lines of additional information

// Everything known about one graduate, in the order of the pieces of its record line.
struct GraduateRecord {
    QString surnameNom;
    QString firstNameNom;
    QString patronymicNom;
    QString surnameDat;
    QString firstNameDat;
    QString patronymicDat;
    QString birthDay;
    QString birthMonth;
    QString birthYear;
    QString certCode;
    QString certSeries;
    QString certNumber;
    std::array<QString, kAdditionalInfoLines> additionalInfo;
    QVector<GradeEntry> grades;

    // The twelve personal fields in line order, for code that walks them (the editor's edits).
    std::array<QString*, 12> personalFields();
    std::array<const QString*, 12> personalFields() const;
};

// The separators of a record line: "|" between pieces, "#" between a grade's subject and grade.
constexpr char16_t kPieceSeparator = u'|';
constexpr char16_t kGradeSeparator = u'#';

// The first separator that the text may not hold, or a null character when it may be stored.
// A field may not hold "|"; a subject or a grade may hold neither "|" nor "#": either would
// shift every later piece when the line is read back.
QChar UnstorableChar(const QString& text, bool subjectOrGrade);

// Splits a text at a one-character delimiter: the result always has one more element than there
// are delimiters (an empty text gives one empty element). No quoting or escaping.
QStringList SplitText(const QString& text, QChar delimiter);

// Pieces 1 to 29 joined by "|", then "|" Subject "#" Grade for every grade.
QString FormatRecordLine(const GraduateRecord& record);

// The reverse of FormatRecordLine. Missing pieces of a short line read as empty, and a grade
// piece without "#" reads as a subject with an empty grade.
GraduateRecord ParseRecordLine(const QString& line);

// Surname, first name and patronymic in the nominative joined by single blanks.
QString DisplayName(const GraduateRecord& record);

// The same name taken straight from a record line (its first three pieces).
QString DisplayNameOfLine(const QString& line);

// A record line cut into its pieces without copying them, for code that passes a whole class
// through (the CSV export of 10,000 graduates): pieces 1 to 29 (those missing from a short line
// are empty) and the text of the grades after them.
struct RecordLineView {
    std::array<QStringView, kRecordFixedPieces> pieces{};
    QStringView grades;
    bool hasGrades = false;  // a 30th piece exists
};
RecordLineView SplitRecordLine(QStringView line);

// Calls take(subject, grade) for each grade piece of `view`, in order, as ParseRecordLine reads
// them: a piece without "#" is a subject without a grade, and anything after a second "#" is
// left out.
template <typename Take>
void ForEachGradePiece(const RecordLineView& view, Take&& take) {
    QStringView rest = view.grades;
    bool more = view.hasGrades;
    while (more) {
        const qsizetype bar = rest.indexOf(QChar(kPieceSeparator));
        const QStringView piece = bar < 0 ? rest : rest.left(bar);
        more = bar >= 0;
        if (more)
            rest = rest.mid(bar + 1);
        const qsizetype hash = piece.indexOf(QChar(kGradeSeparator));
        const QStringView subject = hash < 0 ? piece : piece.left(hash);
        QStringView grade = hash < 0 ? QStringView() : piece.mid(hash + 1);
        if (const qsizetype second = grade.indexOf(QChar(kGradeSeparator)); second >= 0)
            grade = grade.left(second);
        take(subject, grade);
    }
}

// A graduate in the form the files and the print commands take it (its shown name and its
// record line), and back.
GraduateEntry GraduateEntryOf(const GraduateRecord& record);
GraduateRecord GraduateRecordOf(const GraduateEntry& entry);
