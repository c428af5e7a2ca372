/*
 * Tests the pre-print checker by building a class with cleanClass, changing one thing with a
 * Change, and checking what the checker finds. A clean class must give no findings on any page.
 * Each finding_data row runs CheckPage on one page for the first graduate and looks for a finding
 * with a given kind, field, problem prefix and sheet area. Whole-class runs through CheckEveryPage
 * and CheckClass are compared as ordered lists of findingKey strings. FindingsReport supplies
 * every failure message, and its heading and line format are tested last.
 */
#include <QTest>
#include <functional>

#include "print/pagefields.h"
#include "print/printcheck.h"
#include "support/printfixtures.h"

using namespace fixtures;

namespace {

// One class under check: its inputs, its graduates and the printer.
struct CheckedClass {
    // Settings, templates, subject list and current row passed to the checks; finding() sets the
    // row from records[0] after the change, so edits to the records reach CheckPage.
    PrintInputs inputs;
    // Tests edit these records directly; graduates() converts them on every call, so changes made
    // after cleanClass are always seen.
    QVector<GraduateRecord> records;
    // Measures text for the checks; a fixedCharWidth of 0 makes them measure with the blanks' real
    // fonts.
    CheckPrinter printer;

    // Converts the records in order, so the graduate numbers in findings follow that order:
    // records[1] is reported as graduate 2.
    QVector<GraduateEntry> graduates() const {
        QVector<GraduateEntry> out;
        for (const GraduateRecord& r : records)
            out << entry(r);
        return out;
    }
};

// Two graduates, the first with a grade in each of the five subjects, the second without one in
// the last (a subject the graduate did not take is simply not printed); every character 20 dots
// wide at 600 dots per inch (0.85 mm), no unprintable margins.
CheckedClass cleanClass() {
    CheckedClass c;
    // Five subjects, matching the five grades of record(5).
    c.inputs = inputs(record(5), 5, UnusedFieldMode::ZCentredEachLine);
    GraduateRecord second = samples::ladozhsky();
    // Borrows the grades of a four-subject record, so the second graduate has no grade in the
    // fifth subject, and the clean result shows that an untaken subject is not a finding.
    second.grades = record(4, QStringLiteral("4")).grades;
    c.records = {record(5), second};
    // Every character is counted as 20 dots instead of being measured in a font, so the widths do
    // not depend on the fonts installed.
    c.printer.fixedCharWidth = 20;
    return c;
}

using Change = std::function<void(CheckedClass&)>;

// Builds a key such as "2|supplement-title|4|Номер аттестата" from the graduate number (0 for a
// finding about the whole class), PageKindKey of the page, the kind's integer and the field.
// Problem text and area are left out, so the key names a finding without its wording.
QString findingKey(const CheckFinding& f) {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(f.graduate)
        .arg(PageKindKey(f.page))
        .arg(static_cast<int>(f.kind))
        .arg(f.field);
}

// Keeps the findings' order, so comparing with an expected list also checks the order in which the
// checker reports.
QStringList keys(const QVector<CheckFinding>& findings) {
    QStringList out;
    for (const CheckFinding& f : findings)
        out << findingKey(f);
    return out;
}

}  // namespace

// Registers the column types with the meta-type system so that QFETCH can carry them; each row's
// Change is a std::function.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(PageKind)
Q_DECLARE_METATYPE(FindingKind)

class TestPrintCheck : public QObject {
    Q_OBJECT
  private slots:
    void cleanClassGivesNone_data();
    void cleanClassGivesNone();
    void finding_data();
    void finding();
    void classWithThreeFaults();
    void subjectTooLongFoundOnce();
    void findingText();
};

void TestPrintCheck::cleanClassGivesNone_data() {
    // Both passes must be clean: once with fixed character widths and once with the real fonts.
    QTest::addColumn<bool>("realFonts");
    QTest::newRow("fixed widths") << false;
    QTest::newRow("real fonts") << true;
}

// Runs the whole class check under each of the three unused-field modes on the same class, and
// prints the report if anything is found.
void TestPrintCheck::cleanClassGivesNone() {
    QFETCH(bool, realFonts);
    CheckedClass c = cleanClass();
    if (realFonts)
        c.printer.fixedCharWidth = 0;
    for (UnusedFieldMode mode : {UnusedFieldMode::ZCentredEachLine, UnusedFieldMode::ZTwoPerLine,
                                 UnusedFieldMode::ZOneForAll}) {
        // Only the mode changes between passes, so a finding points at that mode's layout.
        c.inputs.settings.unusedFieldMode = mode;
        const QVector<CheckFinding> findings = CheckEveryPage(c.inputs, c.graduates(), c.printer);
        QVERIFY2(findings.isEmpty(), qPrintable(FindingsReport(findings)));
    }
}

void TestPrintCheck::finding_data() {
    // Each row applies a Change to a clean class and names the page to check along with the
    // expected kind and field.
    QTest::addColumn<Change>("change");
    QTest::addColumn<PageKind>("page");
    QTest::addColumn<FindingKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("problem");  // the finding's problem begins with it
    // Where it stands on the sheet in millimetres (the ink's left, top and width, or the line of
    // the field's box, moved 7 mm right on a blank and by the class's offset 2 mm up); none
    // where it has no place on the page.
    QTest::addColumn<QRectF>("area");

    // Each lambda copies this local string with [=], because the rows' std::function objects are
    // called after this function has returned.
    const QString longText(160, u'Ж');
    // The same 135.5 mm ink is 10.5 mm too long here but only 1.5 mm too long in the next row, so
    // the two boxes are 125 mm and 134 mm long.
    QTest::newRow("centred text longer than its box")
        << Change([=](CheckedClass& c) { c.inputs.settings.institutionLine2 = longText; })
        << PageKind::TitleOrdinary << FindingKind::TooWide << "Учреждение, 2-я строка"
        << "текст «" + longText + "» длиннее строки на 10,5 мм"
        << QRectF(157.3, 92, 135.5, 1);
    // The additional-info line starts at its box's own left (13 mm), so only the end of the text
    // runs past the box.
    QTest::newRow("left-placed text past the box's end")
        << Change([=](CheckedClass& c) { c.records[0].additionalInfo[0] = longText; })
        << PageKind::SupplementTitle << FindingKind::TooWide << "Дополнительные сведения, строка 1"
        << "текст «" + longText + "» длиннее строки на 1,5 мм"
        << QRectF(13, 17, 135.5, 1);
    // The name is changed both in the list and in the first graduate's grade, so the grade still
    // matches a listed subject and width is the only problem. For subjects, the problem adds
    // advice on shortening the name.
    QTest::newRow("subject past its box's end")
        << Change([](CheckedClass& c) {
               const QString name(110, u'Щ');
               c.inputs.subjects[0] = name;
               c.records[0].grades[0].subject = name;
           })
        << PageKind::SupplementGrades << FindingKind::TooWide
        << "Предмет «" + QString(110, u'Щ') + "»"
        << "текст «" + QString(110, u'Щ') +
               "» длиннее строки на 9,2 мм: сократите наименование общепринятым образом, чтобы "
               "предмет узнавался однозначно"
        << QRectF(18.5, 24.6, 93.1, 1);
    // With 4 mm unprintable margins on every side, a mark whose top is at 2 mm lies 4 − 2 = 2 mm
    // inside the top strip, which is the 2.0 mm the problem quotes.
    QTest::newRow("duplicate mark above the printable area")
        << Change([](CheckedClass& c) {
               c.inputs.duplicate = true;
               c.printer.leftMm = c.printer.topMm = c.printer.rightMm = c.printer.bottomMm = 4;
           })
        << PageKind::TitleOrdinary << FindingKind::OutsidePrintable << "«Дубликат»"
        << "текст «Дубликат» попадает в непечатаемое поле принтера: сверху на 2,0 мм"
        << QRectF(271.6, 2, 6.8, 1);
    // A value of 290 in this template entry puts the year text «11» at 300.6 mm, past the sheet's
    // right edge. Only the start of the problem is matched, so the exact overrun is not fixed
    // here.
    QTest::newRow("text off the sheet")
        << Change([](CheckedClass& c) {
               c.inputs.templates.value(TemplatePage::TitleOrdinary, 37) = QStringLiteral("290");
           })
        << PageKind::TitleOrdinary << FindingKind::OutsideSheet << "Год выдачи"
        << "текст «11» выходит за край листа: справа на" << QRectF(300.6, 142, 1.7, 1);
    // A template value that is not a number has no place on the sheet, so a null area is expected.
    // The problem quotes the text as it was typed.
    QTest::newRow("template value not a number")
        << Change([](CheckedClass& c) {
               c.inputs.templates.value(TemplatePage::SupplementTitle, 5) = QStringLiteral("85.5");
           })
        << PageKind::SupplementTitle << FindingKind::NotANumber << "Фамилия, отступ сверху"
        << "значение «85.5» в макете — не число" << QRectF();
    // The print offset belongs to the settings, not to a page element, yet CheckPage on the
    // control list reports it, again with no area.
    QTest::newRow("offset not a number")
        << Change([](CheckedClass& c) { c.inputs.settings.offsetX = QStringLiteral("1,5 мм"); })
        << PageKind::ControlList << FindingKind::NotANumber << "Смещение печати по горизонтали"
        << "значение «1,5 мм» — не число" << QRectF();
    // A missing value is still placed: the area is the box the number would have been printed in.
    QTest::newRow("no certificate number")
        << Change([](CheckedClass& c) { c.records[0].certNumber.clear(); })
        << PageKind::SupplementTitle << FindingKind::MissingData << "Номер аттестата"
        << "не заполнено" << QRectF(194, 62.5, 61, 1);
    // The issue month is a class-wide setting; its emptiness is found on the special title page at
    // the month's box.
    QTest::newRow("empty issue date")
        << Change([](CheckedClass& c) { c.inputs.settings.issueMonth.clear(); })
        << PageKind::TitleSpecial << FindingKind::MissingData << "Месяц выдачи"
        << "не заполнено" << QRectF(206, 152, 33.5, 1);
    // A month given as a digit is BadDate, because the month must be a word in the genitive.
    QTest::newRow("birth month as a number")
        << Change([](CheckedClass& c) { c.records[0].birthMonth = QStringLiteral("3"); })
        << PageKind::SupplementTitle << FindingKind::BadDate << "Месяц рождения"
        << "«3» — не месяц: месяц пишется словом в родительном падеже, например «марта»"
        << QRectF(198, 120.5, 25, 1);
    // Day and month are each valid on their own, but the problem quotes the whole date with the
    // record's own year, so the calendar check combines all three.
    QTest::newRow("birth date on the control list")
        << Change([](CheckedClass& c) {
               c.records[0].birthDay = QStringLiteral("31");
               c.records[0].birthMonth = QStringLiteral("апреля");
           })
        << PageKind::ControlList << FindingKind::BadDate << "День рождения"
        << "даты «31 апреля 1995» нет в календаре" << QRectF();
    // A year has to be four digits; a letter makes it BadDate.
    QTest::newRow("graduation year with a letter")
        << Change([](CheckedClass& c) { c.inputs.settings.graduationYear = "2025X"; })
        << PageKind::TitleSpecial << FindingKind::BadDate << "Год окончания"
        << "«2025X» — не год: год пишется четырьмя цифрами" << QRectF(217, 78.5, 24, 1);
    // Four digits are rejected for the issue year, since the blank already prints «20» before it.
    QTest::newRow("issue year of four digits")
        << Change([](CheckedClass& c) { c.inputs.settings.issueYear = "2011"; })
        << PageKind::SupplementTitle << FindingKind::BadDate << "Год выдачи"
        << "«2011» — не год: после напечатанных на бланке «20»" << QRectF(81, 158, 8, 1);
    // With no grades at all, the finding concerns the whole list and has no area.
    QTest::newRow("no grades") << Change([](CheckedClass& c) { c.records[0].grades.clear(); })
                               << PageKind::SupplementGrades << FindingKind::MissingData << "Оценки"
                               << "нет ни одной оценки по предметам из списка" << QRectF();
    // Removing the third subject leaves the first graduate's grade 5 in «Предмет 3» with no row to
    // print in, and this is reported.
    QTest::newRow("grade of a subject not in the list")
        << Change([](CheckedClass& c) { c.inputs.subjects.removeAt(2); })
        << PageKind::SupplementGrades << FindingKind::UnknownSubject << "Предмет «Предмет 3»"
        << "оценка «5» не будет напечатана: такого предмета нет в списке предметов" << QRectF();
    // 45 subjects against 42 rows per spread: 45 − 42 = 3 subjects are reported as not printed.
    QTest::newRow("more subjects than rows")
        << Change([](CheckedClass& c) {
               c.inputs.subjects = subjects(45);
               c.records[0] = record(45);
           })
        << PageKind::SupplementGrades << FindingKind::TooManySubjects << "Оценки"
        << "45 предметов, а строк на развороте 42: последние 3 предмета не будут напечатаны"
        << QRectF();
}

void TestPrintCheck::finding() {
    QFETCH(Change, change);
    QFETCH(PageKind, page);
    QFETCH(FindingKind, kind);
    QFETCH(QString, field);
    QFETCH(QString, problem);
    QFETCH(QRectF, area);

    // Every row starts from the same clean class, so the only finding expected is the one the
    // change causes.
    CheckedClass c = cleanClass();
    change(c);
    // CheckPage reads the graduate from inputs.row, so the row is rebuilt after the change has
    // edited records[0].
    c.inputs.row = entry(c.records[0]);
    // The last argument is the graduate number that findings carry; here it is 1 for the first
    // graduate.
    const QVector<CheckFinding> findings = CheckPage(page, c.inputs, c.printer, 1);
    const CheckFinding* found = nullptr;
    // Only the first matching finding counts; other findings on the page are allowed.
    for (const CheckFinding& f : findings)
        if (!found && f.kind == kind && f.field == field && f.problem.startsWith(problem))
            found = &f;
    QVERIFY2(found, qPrintable(FindingsReport(findings)));
    const QRectF at = found->area;
    // A null expected area requires a null reported area, and a placed one requires a placed one.
    QCOMPARE(at.isNull(), area.isNull());
    // Left, top and width must match to within 0.1 mm; the reported height is only required to
    // exceed 3 mm.
    if (!area.isNull())
        QVERIFY2(qAbs(at.left() - area.left()) < 0.1 && qAbs(at.top() - area.top()) < 0.1 &&
                     qAbs(at.width() - area.width()) < 0.1 && at.height() > 3,
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(at.left())
                                .arg(at.top())
                                .arg(at.width())
                                .arg(at.height())));
    // The subject list concerns the grades spread alone.
    if (page == PageKind::SupplementGrades)
        for (PageKind other : {PageKind::SupplementTitle, PageKind::ControlList})
            QVERIFY2(CheckPage(other, c.inputs, c.printer, 1).isEmpty(),
                     qPrintable(PageKindName(other)));
}

// Three faults at once, to check that each is reported once, on the right page and under the right
// graduate.
void TestPrintCheck::classWithThreeFaults() {
    // An overlong school name, a graduate without a certificate number and a grade of a subject
    // removed from the list, measured with the real fonts of the blanks.
    CheckedClass c = cleanClass();
    // Zero width means the real fonts measure the long school name.
    c.printer.fixedCharWidth = 0;
    c.inputs.settings.institutionLine1 =
        QStringLiteral("муниципальное бюджетное общеобразовательное учреждение №5");
    c.records[1].certNumber.clear();
    // Черчение is not in the subject list, so this grade gives UnknownSubject, which is kind 5 in
    // the key.
    c.records[1].grades.append({QStringLiteral("Черчение"), QStringLiteral("4")});

    const QVector<CheckFinding> findings = CheckEveryPage(c.inputs, c.graduates(), c.printer);
    // The institution line is a class-wide field: it is reported as graduate 0, once for each
    // title page kind, not once per graduate.
    const QStringList expected = {
        "0|title-ordinary|0|Учреждение, 1-я строка",
        "0|title-special|0|Учреждение, 1-я строка",
        "2|supplement-title|4|Номер аттестата",
        "2|supplement-grades|5|Предмет «Черчение»",
    };
    QVERIFY2(keys(findings) == expected, qPrintable(FindingsReport(findings)));
    // A finding's text is number and name, then page name, then field, then the problem, joined by
    // dashes.
    QCOMPARE(findings[2].text(), QStringLiteral("2. Ладожский Глеб Олегович — Титульный лист "
                                                "приложения — Номер аттестата: не заполнено"));
    // A graduate number of 0 reads as «Все выпускники»; the overrun's length is left out of the
    // comparison.
    QVERIFY(findings[0].text().startsWith(
        QStringLiteral("Все выпускники — Титульный лист аттестата (обычный) — Учреждение, 1-я "
                       "строка: текст «муниципальное бюджетное общеобразовательное учреждение №5» длиннее "
                       "строки на ")));

    // The page checked alone, as the print command does, finds the same for its graduate.
    c.inputs.row = entry(c.records[1]);
    // Checking the supplement title alone for graduate 2 gives that graduate's missing certificate
    // number and nothing else.
    QCOMPARE(keys(CheckPage(PageKind::SupplementTitle, c.inputs, c.printer, 2)),
             QStringList{"2|supplement-title|4|Номер аттестата"});
    // CheckClass on one page kind reports the class-wide fault once, as graduate 0.
    QCOMPARE(keys(CheckClass(PageKind::TitleSpecial, c.inputs, c.graduates(), c.printer)),
             QStringList{"0|title-special|0|Учреждение, 1-я строка"});
}

// A subject's name too long for its row is one finding for the whole class, whatever row it
// falls on for each graduate.
void TestPrintCheck::subjectTooLongFoundOnce() {
    CheckedClass c = cleanClass();
    // 110 wide letters are enough to overrun a subject row, as in finding_data.
    const QString name(110, u'Щ');
    c.inputs.subjects[3] = name;
    c.records[0].grades[3].subject = name;
    c.records[1].grades[3].subject = name;
    c.records[1].grades.removeFirst();  // the long subject one row higher
    // The name falls on the fourth row for the first graduate and the third for the second, yet
    // only one key comes back, with graduate 0.
    QCOMPARE(keys(CheckClass(PageKind::SupplementGrades, c.inputs, c.graduates(), c.printer)),
             QStringList{"0|supplement-grades|0|Предмет «" + name + "»"});
}

void TestPrintCheck::findingText() {
    QVector<CheckFinding> findings;
    // With no findings the heading still appears, with the count 0.
    QCOMPARE(FindingsReport(findings), QStringLiteral("Найдено 0 замечаний:"));
    // A finding with no graduate, no field and no area, as for a page that cannot be laid out at
    // all.
    findings << CheckFinding{FindingKind::CannotPrint,
                             0,
                             QString(),
                             PageKind::ControlList,
                             QString(),
                             QStringLiteral("страницу не удаётся разметить"),
                             QRectF()};
    // Three copies make the count 3; the word after the count takes a different form for 3 than
    // for 0.
    findings << findings[0] << findings[0];
    // section keeps only the heading and the first finding's line.
    QCOMPARE(FindingsReport(findings).section(u'\n', 0, 1),
             QStringLiteral("Найдено 3 замечания:\nВсе выпускники — Контрольный лист: страницу не "
                            "удаётся разметить"));
}

QTEST_MAIN(TestPrintCheck)
#include "test_printcheck.moc"
