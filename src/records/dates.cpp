/*
 * Checks and normalizes the date parts the clerk types: a month number becomes its genitive word,
 * and FindDateProblem judges day, month and year in turn, returning the first fault as a message
 * tied to the part to correct. Each part is trimmed before it is parsed, so blanks around it never
 * count against it. The calendar test runs only when the day and month are present and every typed
 * part has passed its own check, so it can rely on the parsed numbers being in range.
 */
#include "records/dates.h"

#include <QDate>
#include <array>

namespace {

// Index i holds month i + 1, so GenitiveMonth and monthOfWord convert with an offset of one.
const std::array<const char*, 12> kGenitiveMonths = {"января",   "февраля", "марта",  "апреля",
                                                     "мая",      "июня",    "июля",   "августа",
                                                     "сентября", "октября", "ноября", "декабря"};

// The number written in `text` (blanks around allowed) when it is made of 1 to `maxDigits`
// ASCII digits; -1 otherwise.
int digitsValue(const QString& text, int minDigits, int maxDigits) {
    const QString digits = text.trimmed();
    // The trimmed length decides, so a text of blanks only is empty here and fails whenever
    // minDigits is at least 1.
    if (digits.size() < minDigits || digits.size() > maxDigits)
        return -1;
    int value = 0;
    for (const QChar c : digits) {
        // Only ASCII digits count, so a sign as in "+7" gives -1.
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The month's number of a genitive word, whatever its capitals; 0 when it is none.
int monthOfWord(const QString& text) {
    // Lowercasing lets "Марта" and "МАРТА" match; a number such as "3" matches nothing and gives
    // 0.
    const QString word = text.trimmed().toLower();
    for (int i = 0; i < int(kGenitiveMonths.size()); ++i)
        if (word == QString::fromUtf8(kGenitiveMonths[i]))
            return i + 1;
    return 0;
}

QString quoted(const QString& text) {
    return u'«' + text + u'»';
}

QString yearProblem(const QString& year, YearForm form) {
    if (form == YearForm::FourDigits)
        return digitsValue(year, 4, 4) >= 0
                   ? QString()
                   : QStringLiteral("%1 — не год: год пишется четырьмя цифрами, например «2007»")
                         .arg(quoted(year));
    return digitsValue(year, 2, 2) >= 0
               ? QString()
               : QStringLiteral(
                     "%1 — не год: после напечатанных на бланке «20» пишутся две "
                     "последние цифры года, например «25»")
                     .arg(quoted(year));
}

}  // namespace

QString GenitiveMonth(int month) {
    // std::array::at throws std::out_of_range for a month outside 1 to 12.
    return QString::fromUtf8(kGenitiveMonths.at(month - 1));
}

QString MonthAsWord(const QString& typed) {
    // Example: "03" gives 3 and so "марта"; "13" is out of range and comes back as typed.
    const int month = digitsValue(typed, 1, 2);
    return month >= 1 && month <= 12 ? GenitiveMonth(month) : typed;
}

std::optional<DateProblem> FindDateProblem(const QString& day, const QString& month,
                                           const QString& year, YearForm form) {
    const int dayNumber = digitsValue(day, 1, 2);
    // A day of blanks only is not empty, so it is judged here and fails.
    if (!day.isEmpty() && (dayNumber < 1 || dayNumber > 31))
        return DateProblem{
            DatePart::Day,
            QStringLiteral("%1 — не день: день пишется числом от 1 до 31").arg(quoted(day))};
    const int monthNumber = monthOfWord(month);
    if (!month.isEmpty() && monthNumber == 0)
        return DateProblem{DatePart::Month,
                           QStringLiteral("%1 — не месяц: месяц пишется словом в родительном "
                                          "падеже, например «марта»")
                               .arg(quoted(month))};
    if (!year.isEmpty())
        if (const QString problem = yearProblem(year, form); !problem.isEmpty())
            return DateProblem{DatePart::Year, problem};
    // Without both day and month there is no date to hold against the calendar.
    if (day.isEmpty() || month.isEmpty())
        return std::nullopt;
    // Without a year the day is held against the longest February.
    int yearNumber = 2000;
    // The year has already passed yearProblem, so digitsValue cannot give -1 here; a two-digit
    // year gains 2000, so "25" becomes 2025.
    if (!year.isEmpty())
        yearNumber = digitsValue(year, 2, 4) + (form == YearForm::AfterPrinted20 ? 2000 : 0);
    // Example: 31, апреля, 2007 makes an invalid QDate(2007, 4, 31), so the message reports
    // April's 30 days.
    if (QDate(yearNumber, monthNumber, dayNumber).isValid())
        return std::nullopt;
    // The date is shown as the blank prints it, with "20" before a two-digit year; trimming drops
    // the trailing blank when the year is empty.
    const QString date = QStringList{day.trimmed(), month.trimmed(),
                                     form == YearForm::AfterPrinted20 && !year.isEmpty()
                                         ? QStringLiteral("20") + year.trimmed()
                                         : year.trimmed()}
                             .join(u' ')
                             .trimmed();
    // A calendar fault is laid on the day, since the month and year each passed their own checks.
    return DateProblem{DatePart::Day,
                       QStringLiteral("даты «%1» нет в календаре: в этом месяце %2 дней")
                           .arg(date)
                           .arg(QDate(yearNumber, monthNumber, 1).daysInMonth())};
}

QString YearProblem(const QString& year) {
    return year.isEmpty() ? QString() : yearProblem(year, YearForm::FourDigits);
}
