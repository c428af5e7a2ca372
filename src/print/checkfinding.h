#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "base/textfile.h"
#include "print/pagedrawers.h"

// What the check before printing finds: one finding, where the clerk puts it right, and the
// findings told as text.

enum class FindingKind {
    TooWide,           // a text longer than its box
    OutsideSheet,      // a text or line partly or wholly off the sheet
    OutsidePrintable,  // ... or in the printer's unprintable margin
    NotANumber,        // a template value or a print offset that does not convert
    MissingData,       // data the page needs is empty
    UnknownSubject,    // a grade whose subject is not in the subject list: not printed
    TooManySubjects,   // more subjects than the grades spread has rows
    CannotPrint,       // the page cannot be drawn at all
    BadDate,           // a date or year not written as the blank wants it ("3" for "марта")
    FileReadShort,     // a class file the reader had to cut (a lone CR, a 0x1A): `problem` tells
};

struct CheckFinding {
    FindingKind kind = FindingKind::CannotPrint;
    // The graduate's 1-based place in the list and name; 0 and empty for what concerns every
    // graduate alike (the school's settings, the template).
    int graduate = 0;
    QString graduateName;
    PageKind page = PageKind::TitleOrdinary;
    QString field;    // "Учреждение, 1-я строка"; empty when no field is concerned
    QString problem;  // "текст «...» длиннее строки на 12,5 мм"
    // Where on the sheet the finding stands, in millimetres from the sheet's top-left corner: the
    // ink of a text too long or off the sheet, or the line of a field left empty or badly
    // written. Empty for what has no place on the page (a subject missing from the list, a
    // template value). Not part of what makes two findings the same.
    QRectF area;

    // One line for the clerk: "2. Иванов Пётр Сергеевич — Титульный лист приложения — Номер
    // аттестата: не заполнено".
    QString text() const;
    bool operator==(const CheckFinding& o) const;
};

// Where the clerk puts right what a finding is about: the graduate's editor, the school settings
// (texts, dates, the print offsets), the subject list or the template window of the page.
enum class FindingPlace { Graduate, Settings, Subjects, Template };
FindingPlace PlaceOfFinding(const CheckFinding& finding);

// A subject's name the filling-in rules allow in place of the full one ("ОБЖ" for "Основы
// безопасности жизнедеятельности"): the names commonly used for the standard subjects; empty
// for a name without one.
QString ShortSubjectName(const QString& subject);

// A finding of a subject's name longer than its row that a short name would put right: the
// subject's line in `subjects` (the class's list), and its short name. Nothing for any other
// finding.
struct SubjectShortening {
    QString subject;
    QString shortName;
};
std::optional<SubjectShortening> ShorteningOf(const CheckFinding& finding,
                                              const QStringList& subjects);

// What the reading of the class's files dropped or cut, one finding each: the file, its line and
// what was found there. They come first in every check, since what was not read cannot be
// checked.
QVector<CheckFinding> ReadProblemFindings(const QVector<ReadProblem>& problems);

// "Найдено 3 замечания" and one finding a line.
QString FindingsReport(const QVector<CheckFinding>& findings);
