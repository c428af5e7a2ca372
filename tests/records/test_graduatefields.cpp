/*
 * Tests of the graduate record checks. GraduateRecordProblem returns a message, empty when nothing
 * is wrong. FindGraduateRecordProblem reports which personal field to correct. SubjectListProblem
 * judges a multi-line list of subjects. Each record row starts from the sample graduate and edits
 * it through the pointers returned by personalFields(). The rows pin down the order of the checks:
 * first the missing required fields, then "|" in fields, then in additional lines, then in grades,
 * and finally the birth date. "#" is refused only in grades and subject names.
 */
#include <QTest>

#include "records/graduatefields.h"
#include "support/samples.h"

namespace {

// Builds the expected message for missing fields; names is the comma-joined list, and a final
// period is added.
QString missing(const QString& names) {
    return QStringLiteral("Минимальный набор полей не заполнен: ") + names + u'.';
}

// Builds the expected message for a refused separator character; what names the place where it was
// found.
QString refusal(const QString& what, const QString& character) {
    return what + QStringLiteral(" содержит знак \"") + character +
           QStringLiteral(
               "\": этим знаком в базе выпускников разделяются поля, поэтому сохранить его "
               "нельзя. Уберите этот знак и сохраните снова.");
}

QString subjectRefusal(int line, const QString& text) {
    // arg is applied to the prefix before the subject text is appended, so a "%1" inside the text
    // is not replaced.
    return QStringLiteral("Строка %1 списка предметов \"").arg(line) + text +
           QStringLiteral(
               "\" содержит знак \"|\" или \"#\". Эти знаки в названиях предметов не "
               "допускаются: исправьте строку и нажмите \"Готово\" ещё раз.");
}

}  // namespace

// Each record row works on its own copy of the sample, so rows do not affect one another.
class TestGraduateFields : public QObject {
    Q_OBJECT

  private slots:
    void recordProblem_data();
    void recordProblem();
    void problemField_data();
    void problemField();
    void subjectListProblem_data();
    void subjectListProblem();
};

// Each row changes the sample graduate: `emptied` personal fields (0 to 11) are cleared, then
// `field` (or, when -1, additional line `infoLine`) gets `text`; `grades` replace his grades.
void TestGraduateFields::recordProblem_data() {
    QTest::addColumn<QList<int>>("emptied");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("infoLine");  // 1 to 17, or 0
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<GradeEntry>>("grades");
    QTest::addColumn<QString>("problem");
    // Rows that are not about grades keep the sample's own grades, so grades add no problem of
    // their own.
    const QVector<GradeEntry> usual = samples::ladozhsky().grades;

    QTest::newRow("complete") << QList<int>{} << -1 << 0 << "" << usual << "";
    // Patronymics and the certificate may be left empty; a graduate may have no grade.
    QTest::newRow("optional fields empty")
        << QList<int>{2, 5, 9, 10, 11} << -1 << 0 << "" << QVector<GradeEntry>{} << "";
    const struct {
        int field;
        const char* name;
    } required[] = {{0, "surname"},           {1, "first name"}, {3, "dative surname"},
                    {4, "dative first name"}, {6, "birth day"},  {7, "birth month"},
                    {8, "birth year"}};
    // The expected text comes from PersonalFieldName, so these rows follow whatever names the code
    // gives to the fields.
    for (const auto& r : required)
        QTest::addRow("%s missing", r.name)
            << QList<int>{r.field} << -1 << 0 << "" << usual << missing(PersonalFieldName(r.field));
    // The fields are cleared in reverse order, yet the message lists them by field index.
    QTest::newRow("every required field missing")
        << QList<int>{8, 7, 6, 4, 3, 1, 0} << -1 << 0 << "" << usual
        << missing(
               "Фамилия (в именительном падеже), Имя (в именительном падеже), Фамилия (в "
               "дательном падеже), Имя (в дательном падеже), День рождения, Месяц рождения, "
               "Год рождения");
    // A missing field is named before any separator.
    QTest::newRow("missing before separator")
        << QList<int>{8} << 0 << 0 << "Ладожский|" << usual << missing("Год рождения");

    // Field 0 is the surname; a "|" in it is refused.
    QTest::newRow("bar in the surname") << QList<int>{} << 0 << 0 << "Ладож|ский" << usual
                                        << refusal("Поле \"Фамилия (в именительном падеже)\"", "|");
    QTest::newRow("bar in the dative patronymic")
        << QList<int>{} << 5 << 0 << "|" << usual
        << refusal("Поле \"Отчество (в дательном падеже)\"", "|");
    QTest::newRow("bar in the birth month")
        << QList<int>{} << 7 << 0 << "ма|рта" << usual << refusal("Поле \"Месяц рождения\"", "|");
    QTest::newRow("bar in the certificate number")
        << QList<int>{} << 11 << 0 << "00|11" << usual << refusal("Поле \"Номер аттестата\"", "|");
    // "#" is allowed in a personal field.
    QTest::newRow("hash in a field is stored")
        << QList<int>{} << 11 << 0 << "№ 11#2" << usual << "";
    // additionalInfo is indexed from 0, while the message counts lines from 1.
    QTest::newRow("bar in additional line 17") << QList<int>{} << -1 << 17 << "a|b" << usual
                                               << refusal("Строка 17 дополнительных сведений", "|");
    QTest::newRow("hash in an additional line is stored")
        << QList<int>{} << -1 << 1 << "#1" << usual << "";

    // The first grade is fine; the second one, holding "|", is named by its subject.
    QTest::newRow("bar in a grade") << QList<int>{} << -1 << 0 << ""
                                    << QVector<GradeEntry>{{"Алгебра", "5"}, {"История", "5|4"}}
                                    << refusal("Оценка по предмету \"История\"", "|");
    // Unlike in personal fields, "#" is refused in a grade.
    QTest::newRow("hash in a grade")
        << QList<int>{} << -1 << 0 << "" << QVector<GradeEntry>{{"Алгебра", "5#"}}
        << refusal("Оценка по предмету \"Алгебра\"", "#");
    QTest::newRow("hash in a subject")
        << QList<int>{} << -1 << 0 << "" << QVector<GradeEntry>{{"ИЗО#черчение", "5"}}
        << refusal("Название предмета \"ИЗО#черчение\"", "#");
    // A grade is named before its subject; the fields before the lines before the grades.
    QTest::newRow("grade before its subject")
        << QList<int>{} << -1 << 0 << "" << QVector<GradeEntry>{{"А|Б", "5|"}}
        << refusal("Оценка по предмету \"А|Б\"", "|");
    // The field problem is reported even though the grade is also wrong.
    QTest::newRow("field before line before grade")
        << QList<int>{} << 10 << 0 << "Б|С" << QVector<GradeEntry>{{"Алгебра", "#"}}
        << refusal("Поле \"Серия аттестата\"", "|");
    // An additional line is judged before the grades.
    QTest::newRow("line before grade")
        << QList<int>{} << -1 << 3 << "|" << QVector<GradeEntry>{{"Алгебра", "#"}}
        << refusal("Строка 3 дополнительных сведений", "|");

    // The birth date as the blank prints it (the rule itself: test_dates).
    QTest::newRow("birth month as a number")
        << QList<int>{} << 7 << 0 << "3" << usual
        << "Дата рождения: «3» — не месяц: месяц пишется словом в родительном падеже, например "
           "«марта».";
    // Birth date problems reuse the date rule's message, adding a prefix and a final period.
    QTest::newRow("birth year with a letter")
        << QList<int>{} << 8 << 0 << "199O" << usual
        << "Дата рождения: «199O» — не год: год пишется четырьмя цифрами, например «2007».";
}

// The field the editor puts the focus on: the first one to correct.
void TestGraduateFields::problemField_data() {
    QTest::addColumn<QList<int>>("emptied");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("problemField");
    // -1 means there is nothing to correct.
    QTest::newRow("none") << QList<int>{} << -1 << "" << -1;
    // The lowest index among the cleared fields, 3, gets the focus.
    QTest::newRow("first missing of several") << QList<int>{8, 4, 3} << -1 << "" << 3;
    QTest::newRow("separator") << QList<int>{} << 10 << "Б|С" << 10;
    // problemField sets the day to 30, so February fails the calendar check and the day field, 6,
    // gets the focus.
    QTest::newRow("day past the month's end") << QList<int>{} << 7 << "февраля" << 6;
    // "03" is a number, not a month word, so the month field takes the focus ahead of the calendar
    // check.
    QTest::newRow("month") << QList<int>{} << 7 << "03" << 7;
    // A two-digit birth year is refused.
    QTest::newRow("year") << QList<int>{} << 8 << "94" << 8;
}

void TestGraduateFields::problemField() {
    QFETCH(QList<int>, emptied);
    QFETCH(int, field);
    QFETCH(QString, text);
    GraduateRecord record = samples::ladozhsky();
    const auto fields = record.personalFields();
    // fields holds pointers into record, so clearing through them edits the record itself.
    for (int i : emptied)
        fields[i]->clear();
    if (field >= 0)
        *fields[field] = text;
    // Only rows that edit field 7 get day 30; in the "03" row the month is still the field blamed.
    if (field == 7)  // a day no February has
        record.birthDay = QStringLiteral("30");
    QTEST(FindGraduateRecordProblem(record).field, "problemField");
}

void TestGraduateFields::recordProblem() {
    QFETCH(QList<int>, emptied);
    QFETCH(int, field);
    QFETCH(int, infoLine);
    QFETCH(QString, text);
    QFETCH(QVector<GradeEntry>, grades);
    GraduateRecord record = samples::ladozhsky();
    const auto fields = record.personalFields();
    for (int i : emptied)
        fields[i]->clear();
    if (field >= 0)
        *fields[field] = text;
    // infoLine counts from 1, and 0 leaves every additional line as it is.
    if (infoLine > 0)
        record.additionalInfo[infoLine - 1] = text;
    // The grades are always replaced, even by an empty vector.
    record.grades = grades;
    QTEST(GraduateRecordProblem(record), "problem");
}

void TestGraduateFields::subjectListProblem_data() {
    QTest::addColumn<QString>("subjects");
    QTest::addColumn<QString>("problem");
    // Blank lines and semicolons are accepted.
    QTest::newRow("plain list") << "Алгебра\n\nИЗО; черчение\n"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("bar on line 3")
        << "Алгебра\nФизика\nФизика | Химия\nИЗО#" << subjectRefusal(3, "Физика | Химия");
    QTest::newRow("hash on line 1") << "№1#\nФизика" << subjectRefusal(1, "№1#");
    // A line number or a percent sign in the subject stays as typed.
    QTest::newRow("percent sign") << "\n%1 #" << subjectRefusal(2, "%1 #");
}

void TestGraduateFields::subjectListProblem() {
    QFETCH(QString, subjects);
    QTEST(SubjectListProblem(subjects), "problem");
}

QTEST_APPLESS_MAIN(TestGraduateFields)
#include "test_graduatefields.moc"
