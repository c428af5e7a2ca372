/*
 * Data-driven Qt tests for three date checks. MonthAsWord turns a typed month number from 1 to 12
 * into its genitive word and leaves any other text unchanged. FindDateProblem judges the day,
 * month and year strings under a YearForm, and returns the first faulty part together with a
 * message. YearProblem judges a four-digit year on its own. Each *_data slot fills a table of
 * rows, and the slot with the same name fetches the values by column name.
 */
#include <QTest>

#include "records/dates.h"

// Without this declaration, addColumn<YearForm> and QFETCH of a YearForm would not compile.
Q_DECLARE_METATYPE(YearForm)

class TestDates : public QObject {
    Q_OBJECT

  private slots:
    void monthAsWord_data();
    void monthAsWord();
    void dateProblem_data();
    void dateProblem();
    void yearProblem_data();
    void yearProblem();
};

void TestDates::monthAsWord_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The digits are read as a number and mapped to the genitive month word, so 3 gives the third
    // month.
    QTest::newRow("one digit") << "3"
                               << "марта";
    // The value is read as a number, so a leading zero does not matter.
    QTest::newRow("leading zero") << "03"
                                  << "марта";
    // Blanks around the number are trimmed before it is read.
    QTest::newRow("blanks around") << " 12 "
                                   << "декабря";
    QTest::newRow("first") << "1"
                           << "января";
    // What is no month's number is left for the date rule to flag, not guessed at.
    QTest::newRow("thirteen") << "13"
                              << "13";
    // Zero is outside 1–12, so it stays as typed.
    QTest::newRow("zero") << "0"
                          << "0";
    // Even though its value is 3, a three-digit entry is not converted: only one or two digits
    // count as a month number.
    QTest::newRow("three digits") << "003"
                                  << "003";
    // A month already written as a word is kept unchanged, with its capital letter.
    QTest::newRow("word kept") << "Марта"
                               << "Марта";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDates::monthAsWord() {
    QFETCH(QString, typed);
    QTEST(MonthAsWord(typed), "stored");
}

void TestDates::dateProblem_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<YearForm>("form");
    // The DatePart is carried as an int so that -1 can stand for "no problem".
    QTest::addColumn<int>("part");  // -1: no problem
    QTest::addColumn<QString>("problem");
    // FourDigits wants a whole year; AfterPrinted20 wants only the last two digits.
    const YearForm four = YearForm::FourDigits;
    const YearForm short20 = YearForm::AfterPrinted20;

    QTest::newRow("ordinary") << "02"
                              << "марта"
                              << "1994" << four << -1 << "";
    QTest::newRow("one-digit day, capital month") << "2"
                                                  << "Марта"
                                                  << "1994" << four << -1 << "";
    QTest::newRow("leap day") << "29"
                              << "февраля"
                              << "2008" << four << -1 << "";
    // Each empty part is skipped instead of being reported.
    QTest::newRow("empty parts are not judged") << ""
                                                << ""
                                                << "" << four << -1 << "";
    // Under AfterPrinted20, "25" is the valid way to write the year.
    QTest::newRow("issue year after the printed 20") << "25"
                                                     << "июня"
                                                     << "25" << short20 << -1 << "";

    // FindDateProblem refuses a month number, whereas MonthAsWord would have converted it.
    QTest::newRow("month as a number")
        << "12"
        << "3"
        << "2007" << four << int(DatePart::Month)
        << "«3» — не месяц: месяц пишется словом в родительном падеже, например «марта»";
    // Only the genitive form is a month; the nominative is refused.
    QTest::newRow("nominative month")
        << "12"
        << "март"
        << "2007" << four << int(DatePart::Month) << "«март» — не месяц";
    QTest::newRow("day zero") << "0"
                              << "марта"
                              << "2007" << four << int(DatePart::Day)
                              << "«0» — не день: день пишется числом от 1 до 31";
    QTest::newRow("day 32") << "32"
                            << "марта"
                            << "2007" << four << int(DatePart::Day) << "«32» — не день";
    // The day must consist of digits only, so one letter among them fails.
    QTest::newRow("day with a letter") << "1O"
                                       << "марта"
                                       << "2007" << four << int(DatePart::Day) << "«1O» — не день";
    QTest::newRow("year with a letter")
        << "12"
        << "марта"
        << "2O07" << four << int(DatePart::Year)
        << "«2O07» — не год: год пишется четырьмя цифрами, например «2007»";
    // Under FourDigits, a two-digit year is refused.
    QTest::newRow("two-digit birth year") << "12"
                                          << "марта"
                                          << "07" << four << int(DatePart::Year) << "«07» — не год";
    // Under AfterPrinted20, a whole four-digit year is refused.
    QTest::newRow("four-digit issue year")
        << "25"
        << "июня"
        << "2025" << short20 << int(DatePart::Year)
        << "«2025» — не год: после напечатанных на бланке «20» пишутся две последние цифры года";
    // The three parts are valid one by one, but April has 30 days, so the day is blamed.
    QTest::newRow("31 April") << "31"
                              << "апреля"
                              << "2007" << four << int(DatePart::Day)
                              << "даты «31 апреля 2007» нет в календаре: в этом месяце 30 дней";
    // 2007 is not a leap year, so February has 28 days.
    QTest::newRow("29 February of a common year")
        << "29"
        << "февраля"
        << "2007" << four << int(DatePart::Day)
        << "даты «29 февраля 2007» нет в календаре: в этом месяце 28 дней";
    // With no year, February is allowed 29 days, so day 30 fails with the 29-day message.
    QTest::newRow("30 February without a year")
        << "30"
        << "февраля"
        << "" << four << int(DatePart::Day)
        << "даты «30 февраля» нет в календаре: в этом месяце 29 дней";
    // The short year 25 is read as 2025 for the calendar check and in the message; 2025 is a
    // common year.
    QTest::newRow("29 February of an issue year")
        << "29"
        << "февраля"
        << "25" << short20 << int(DatePart::Day) << "даты «29 февраля 2025» нет в календаре";
    // The day is judged first, then the month, then the year.
    QTest::newRow("every part wrong") << "40"
                                      << "3"
                                      << "x" << four << int(DatePart::Day) << "«40» — не день";
}

void TestDates::dateProblem() {
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(YearForm, form);
    QFETCH(int, part);
    QFETCH(QString, problem);
    const std::optional<DateProblem> found = FindDateProblem(day, month, year, form);
    // If nothing is found, -1 is compared with the expected part.
    QCOMPARE(found ? int(found->part) : -1, part);
    // The check is by prefix, so a row may give only the start of the message; on a mismatch
    // QVERIFY2 prints the full message.
    if (found)
        QVERIFY2(found->problem.startsWith(problem), qPrintable(found->problem));
}

void TestDates::yearProblem_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("problem");
    QTest::newRow("four digits") << "2025"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    // The whole text must be digits, so a trailing letter fails.
    QTest::newRow("letter after") << "2025X"
                                  << "«2025X» — не год: год пишется четырьмя цифрами, например "
                                     "«2007»";
    QTest::newRow("two digits") << "25"
                                << "«25» — не год: год пишется четырьмя цифрами, например «2007»";
}

// YearProblem returns an empty string for a valid year or an empty one, and the message otherwise.
void TestDates::yearProblem() {
    QFETCH(QString, year);
    QTEST(YearProblem(year), "problem");
}

QTEST_MAIN(TestDates)
#include "test_dates.moc"
