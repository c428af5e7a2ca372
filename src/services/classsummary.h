#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

#include "project/schoolsettings.h"
#include "records/graduateentry.h"
#include "records/recordfield.h"

// The class's results at a glance, before the blanks go in: who earns the certificate with
// distinction by the final grades, who misses it by one grade, how the grades spread over each
// subject, and what the records still lack. Nothing here decides for the clerk: the lists only
// say which blank each graduate's grades point to.

// How one grade of one graduate counts in a subject's tally.
enum class GradeBucket { Five, Four, Three, Other, None };
constexpr int kGradeBucketCount = 5;

// "5", "4" and "3" exactly as typed (the texts that get grade words on the supplement) are their
// buckets; an empty or blank text is None; anything else ("2", "зачтено", "5 ") is Other.
GradeBucket GradeBucketOf(const QString& grade);

// Whether a grade printed on the supplement keeps the certificate with distinction: "5" does,
// and so does a pass mark written as a word ("зачтено", "освобождён": no digit in it, not empty).
// "4", "3", "2", an empty grade and a digit typed with something else ("5 ", "4+") do not.
bool GradeKeepsDistinction(const QString& grade);

// One subject of the class: how many graduates have each kind of grade in it, and the mean of
// its grades "2" to "5" (none when nobody has one).
struct SubjectTally {
    QString subject;
    std::array<int, kGradeBucketCount> counts{};  // indexed by GradeBucket
    std::optional<double> mean;

    int count(GradeBucket b) const { return counts[static_cast<int>(b)]; }
};

// A graduate whose grades miss the distinction by exactly one: the subject and its grade as
// typed (empty or blank when the grade's place on the supplement is empty).
struct NearMiss {
    int graduate = 0;  // index in the class list
    QString subject;
    QString grade;
};

// What the editor must still be opened for. `subject` names the subject of a Grade gap.
enum class MissingField { BirthDate, CertificateNumber, DativeName, Grade, AllGrades };

struct MissingItem {
    int graduate = 0;  // index in the class list
    MissingField field = MissingField::BirthDate;
    QString subject;
    // Where the editor opens to fill it in: the first empty part of the birth date or of the
    // dative name, the number, the subject's grade (the first grade for AllGrades).
    RecordField place;
};

struct ClassSummary {
    QStringList names;             // every graduate's shown name, in class order
    QVector<int> qualified;        // by the grades: the special-issue blank ("с отличием")
    QVector<int> others;           // everybody else: the ordinary blank
    QVector<NearMiss> nearMisses;  // among the others, those one grade short
    QVector<SubjectTally> subjects;  // in subject list order, each subject once
    QVector<MissingItem> missing;    // graduate by graduate, in the order of MissingField
};

// Summarises the class: `subjects` is the subject list (its non-empty lines), `graduates` the
// class list; every graduate index of the summary is a position in `graduates`.
//
// The grade of a graduate in a subject is that of the record's last entry for the subject, as the
// graduate editor shows it. A graduate qualifies when every grade that the supplement prints for
// the class's subjects keeps the distinction and at least one of them is "5". A subject with no
// entry in the record does not spoil it: the subject panel tells the clerk to list every subject
// of the class and to leave a graduate without a grade in a subject that does not concern him,
// and such a subject is not printed on his supplement. An entry with an empty grade does spoil
// it, since the supplement would print the subject with a blank grade. A graduate with no grade
// at all in the class's subjects does not qualify.
//
// The missing grades named are the empty ones and, for a subject in which more than half of the
// class has a grade, the graduates without one; a graduate without any grade is named once.
ClassSummary SummariseClass(const QStringList& subjects, const QVector<GraduateEntry>& graduates);

// How the missing item reads after the graduate's name: "дата рождения", "оценка: Физика".
QString MissingItemText(const MissingItem& item);

// The graduate's near miss as the lists show it: "Физика: 4 (хор.)", "Физика: нет оценки".
QString NearMissText(const NearMiss& miss, GradeWordsMode mode);

// A subject's mean as the clerk reads it: "4,67"; "—" when there is none.
QString MeanText(const std::optional<double>& mean);

// The title of the summary and its line about the class: "Итоги класса", "Выпуск 2011 года,
// 30 выпускников".
QString SummaryTitle();
QString SummaryClassLine(const SchoolSettings& settings, int graduateCount);

// The summary as a plain text table, line by line, for the command line.
QStringList ClassSummaryText(const SchoolSettings& settings, const ClassSummary& summary);
