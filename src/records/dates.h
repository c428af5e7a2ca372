#pragma once

#include <QString>
#include <optional>

// Dates as the clerk types them for the blanks: the day in digits, the month as a word in the
// genitive ("марта"), the year in digits. The blank prints each part as typed, so a month typed
// as "3" would print "12 3 2007"; these rules tell the clerk before that happens. Files written
// before the rules may hold other spellings: they are read as they are and only flagged.

// The genitive word of month `month` (1 to 12): "января" ... "декабря".
QString GenitiveMonth(int month);

// What a month field holds once the clerk leaves it: a month's number ("3", "03", "12") becomes
// its genitive word; anything else stays as typed, for the date rule to judge.
QString MonthAsWord(const QString& typed);

// How a date's year is written: four digits ("2007"), or the last two digits after the "20"
// printed on the blank (the issue date, "25").
enum class YearForm { FourDigits, AfterPrinted20 };

enum class DatePart { Day, Month, Year };

struct DateProblem {
    DatePart part;    // the part to correct
    QString problem;  // "«3» — не месяц: ..."
};

// The first problem of a date, in the order day, month, year, then whether such a date exists
// (31 апреля, 29 февраля of a common year). A part left empty is not judged here: whether it
// may stay empty is the business of the fields a page requires.
std::optional<DateProblem> FindDateProblem(const QString& day, const QString& month,
                                           const QString& year,
                                           YearForm form = YearForm::FourDigits);

// A year standing alone (the graduation year): four digits. Empty when it is one or is empty.
QString YearProblem(const QString& year);
