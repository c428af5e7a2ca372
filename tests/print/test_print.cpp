/*
 * Qt Test cases for the certificate printing code, covering millimetre-to-dot conversion, text
 * placement, grade wording, assembly of PrintData with Z marks for unused fields, and the routines
 * that draw the certificate title, supplement title, grades spread and control list. Most page
 * tests drive a RecordingPrintDevice and compare slices of its string log, whose entries include
 * "title", "orientation", "begin", "font", "text x y s", "pen", "move", "line", "end" and "abort".
 * One test uses MeasuringPrintDevice to check where text lands. Fixtures build records, subjects,
 * settings and inputs, and errorOf captures the message of a failing call.
 */
#include <QTest>

#include "base/apperror.h"
#include "print/measuringprintdevice.h"
#include "print/pagedrawers.h"
#include "print/printdata.h"
#include "print/printgeometry.h"
#include "print/recordingprintdevice.h"
#include "support/errors.h"
#include "support/printfixtures.h"

using namespace fixtures;

namespace {

// 100 dots at 600 dots per inch: 4.23 mm, counted as 4 mm.
constexpr int kMargin4mm = 100;

// Keeps only the "move " and "line " entries of the log, in order, and joins them with '|', so a
// test can compare a whole Z figure as one string. An empty result means no figure was drawn.
QString zOps(const RecordingPrintDevice& device) {
    QStringList out;
    for (const QString& entry : device.log)
        if (entry.startsWith(QLatin1String("move ")) || entry.startsWith(QLatin1String("line ")))
            out << entry;
    return out.join(u'|');
}

// Builds the padding that precedes a Z mark, as in spaces(30) + "Z" for a 30-space pad.
QString spaces(int n) {
    return QString(n, u' ');
}

}  // namespace

// Each private slot is one test. QTest pairs every X_data slot with X and runs X once per row it
// adds, with QFETCH/QTEST reading that row's columns.
class TestPrint : public QObject {
    Q_OBJECT
  private slots:
    void mmToDots_data();
    void mmToDots();
    void printerMargins_data();
    void printerMargins();
    void placement_data();
    void placement();
    void gradeWithWords_data();
    void gradeWithWords();

    void zMarks_data();
    void zMarks();
    void gradesKeptInRecordOrder();
    void emptyRowKeepsPreviousData();
    void measuredPad();
    void padLengthsConvertedOnlyWhenPadded();

    void pageSetup_data();
    void pageSetup();
    void certificateTitle_data();
    void certificateTitle();
    void gradesSpreadWorkedExample();
    void gradesSpreadZFigure_data();
    void gradesSpreadZFigure();
    void supplementTitle();
    void supplementTitleZ_data();
    void supplementTitleZ();
    void controlList_data();
    void controlList();
    void controlListFitsItsSheet_data();
    void controlListFitsItsSheet();
    void conversionFailure_data();
    void conversionFailure();
};

// Dots are millimetres × dpi / 25.4, rounded to the nearest dot. For example, 19 mm at 600 dpi is
// 448.8, giving 449; 8.625 mm is 203.7, giving 204; −2 mm is −47.2, giving −47. The 1e300 row
// expects the result to be clamped to 1000000000 rather than overflowing int.
void TestPrint::mmToDots_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("mm");
    QTest::addColumn<int>("dots");
    QTest::newRow("19 mm") << 600 << 19.0 << 449;
    QTest::newRow("8.625 mm") << 600 << 8.625 << 204;
    QTest::newRow("136 mm") << 600 << 136.0 << 3213;
    QTest::newRow("negative") << 600 << -2.0 << -47;
    QTest::newRow("one inch at 300") << 300 << 25.4 << 300;
    QTest::newRow("absurd value stays in range") << 600 << 1e300 << 1000000000;
}

void TestPrint::mmToDots() {
    QFETCH(int, dpi);
    QFETCH(double, mm);
    // Each conversion gets metrics whose other-axis resolution is zero, so a function that read
    // the wrong axis would fail the row.
    QTEST(MmToDotsX(PrinterMetrics{dpi, 0, 0, 0}, mm), "dots");
    QTEST(MmToDotsY(PrinterMetrics{0, dpi, 0, 0}, mm), "dots");
}

// Offsets in dots are turned into whole millimetres rounded to the nearest. At 600 dpi, 100 dots
// is 4.23 mm and 94 dots is 3.98 mm, which both give 4, while 120 dots is 5.08 mm and gives 5.
void TestPrint::printerMargins_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("offsetDots");
    QTest::addColumn<int>("mm");
    QTest::newRow("4.23 mm counts as 4") << 600 << 100 << 4;
    QTest::newRow("3.98 mm counts as 4") << 600 << 94 << 4;
    QTest::newRow("5.08 mm counts as 5") << 600 << 120 << 5;
    QTest::newRow("none") << 300 << 0 << 0;
}

void TestPrint::printerMargins() {
    QFETCH(int, dpi);
    QFETCH(int, offsetDots);
    // The same physical offset is given on both axes, so both millimetre margins are expected to
    // match.
    const RecordingPrintDevice device(dpi, offsetDots, offsetDots);
    const PrinterMetrics m = ReadPrinterMetrics(device);
    QCOMPARE(m.dpiX, dpi);
    QTEST(m.physOffsetXMm, "mm");
    QTEST(m.physOffsetYMm, "mm");
}

void TestPrint::placement_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("x");
    // A box 155.5 mm from the edge and 125 mm long is centred on 225 mm: 5315 dots at 600 dpi;
    // half an odd width goes to the even neighbour.
    QTest::newRow("even width") << 300 << 5315 - 150;
    // The x value is the centre minus half the width. For 101 dots, half is 50.5 and becomes 50;
    // for 103 dots, half is 51.5 and becomes 52; 301 and 303 likewise give 150 and 152.
    QTest::newRow("101 dots moves 50") << 101 << 5315 - 50;
    QTest::newRow("103 dots moves 52") << 103 << 5315 - 52;
    QTest::newRow("301 dots moves 150") << 301 << 5315 - 150;
    QTest::newRow("303 dots moves 152") << 303 << 5315 - 152;
}

void TestPrint::placement() {
    QFETCH(int, width);
    const PrinterMetrics m{600, 600, 0, 0};
    QTEST(CentredTextX(m, {0, 0}, 155.5, 125, width), "x");
    // A Top of 49 mm is drawn at 48 mm, which is 1133.9 dots, giving 1134.
    QCOMPARE(TextTopY(m, {0, 0}, 49), 1134);  // 48 mm
    // The clerk's offsets and the printer's whole-millimetre margins shift every position.
    const PrinterMetrics margins{600, 600, 4, 4};
    // 49 − 1 − 2 (the offset) − 4 (the margin) gives 42 mm, which is 992 dots.
    QCOMPARE(TextTopY(margins, {0, -2}, 49), 992);                   // 42 mm
    // 155.5 + 62.5 + 7 + 1.5 − 4 gives 222.5 mm, which is 5256 dots.
    QCOMPARE(CentredTextX(margins, {1.5, 0}, 155.5, 125, 0), 5256);  // 222.5 mm
    // A Left of 4 becomes 4 + 2 + 7 − 4 = 9 mm, the same 2 + 7 mm shift the supplement lines use,
    // less the 4 mm margin.
    QCOMPARE(LeftTextX(margins, {0, 0}, 4), 213);                    // 9 mm
}

// Words are added only to a grade that is exactly one of the digits 2 to 5. Abbreviated shortens
// all four words, PartlyAbbreviated shortens only 2 and 3, and Full shortens none.
void TestPrint::gradeWithWords_data() {
    QTest::addColumn<QString>("grade");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    const int abbr = int(GradeWordsMode::Abbreviated);
    const int part = int(GradeWordsMode::PartlyAbbreviated);
    const int full = int(GradeWordsMode::Full);
    QTest::newRow("2 abbr") << "2" << abbr << "2 (неудовл.)";
    QTest::newRow("3 abbr") << "3" << abbr << "3 (удовл.)";
    QTest::newRow("4 abbr") << "4" << abbr << "4 (хор.)";
    QTest::newRow("5 abbr") << "5" << abbr << "5 (отл.)";
    QTest::newRow("2 partly") << "2" << part << "2 (неудовл.)";
    QTest::newRow("3 partly") << "3" << part << "3 (удовл.)";
    QTest::newRow("4 partly") << "4" << part << "4 (хорошо)";
    QTest::newRow("5 partly") << "5" << part << "5 (отлично)";
    QTest::newRow("2 full") << "2" << full << "2 (неудовлетворительно)";
    QTest::newRow("3 full") << "3" << full << "3 (удовлетворительно)";
    QTest::newRow("4 full") << "4" << full << "4 (хорошо)";
    QTest::newRow("5 full") << "5" << full << "5 (отлично)";
    // The match is exact, so "4 " with a trailing space, the empty string, a word, the digit 1 and
    // Z all come back unchanged.
    QTest::newRow("trailing space") << "4 " << abbr << "4 ";
    QTest::newRow("empty") << "" << full << "";
    QTest::newRow("word") << "зачтено" << abbr << "зачтено";
    QTest::newRow("other digit") << "1" << abbr << "1";
    QTest::newRow("Z mark") << "Z" << full << "Z";
}

void TestPrint::gradeWithWords() {
    QFETCH(QString, grade);
    QFETCH(int, mode);
    QTEST(GradeWithWords(grade, GradeWordsMode(mode)), "text");
}

// The preview pads are fixed: 48 spaces before an information Z and 28 before a subject Z. The
// printing pads are measured: 87 mm is 2055 dots, and 2055 / 50 × 0.5 − 2 = 18.55, giving 19. A
// grade slot gets a Z only in two-per-line mode, padded by 10 spaces in preview and bare when
// printing. Left mode puts a bare Z on each line, while one-for-all and none leave every slot
// empty.
void TestPrint::zMarks_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<QString>("info");          // an empty additional-information line
    QTest::addColumn<QString>("subject");       // an empty subject slot
    QTest::addColumn<QString>("grade");         // an empty grade slot
    QTest::addColumn<QString>("missingGrade");  // the grade of a subject typed without one

    // Printing measures the pads with a 50-dot space: 136 mm gives 30, 87 mm gives 19.
    const int centred = int(UnusedFieldMode::ZCentredEachLine);
    const int two = int(UnusedFieldMode::ZTwoPerLine);
    QTest::newRow("centred, preview") << centred << false << spaces(48) + "Z" << spaces(28) + "Z"
                                      << ""
                                      << "";
    QTest::newRow("centred, printing") << centred << true << spaces(30) + "Z" << spaces(19) + "Z"
                                       << ""
                                       << "";
    QTest::newRow("two per line, preview") << two << false << spaces(48) + "Z" << spaces(28) + "Z"
                                           << spaces(10) + "Z" << spaces(10) + "Z";
    QTest::newRow("two per line, printing") << two << true << spaces(30) + "Z" << spaces(19) + "Z"
                                            << "Z"
                                            << "Z";
    QTest::newRow("left") << int(UnusedFieldMode::ZLeftEachLine) << true << "Z"
                          << "Z"
                          << ""
                          << "";
    QTest::newRow("one for all") << int(UnusedFieldMode::ZOneForAll) << false << ""
                                 << ""
                                 << ""
                                 << "";
    QTest::newRow("none") << int(UnusedFieldMode::ZNone) << true << ""
                          << ""
                          << ""
                          << "";
}

void TestPrint::zMarks() {
    QFETCH(int, mode);
    QFETCH(bool, printing);
    GraduateRecord r = record(3, QStringLiteral("4"), 2);
    // The second grade is cleared so that slot 1 holds a subject typed without a grade, which the
    // test expects to be filled like an empty grade slot.
    r.grades[1].grade.clear();
    RecordingPrintDevice device;
    // This is the measured width of one space in dots, the divisor used by the printing pads.
    device.spaceWidth = 50;
    const TemplateSet templates;
    PrintData data;
    // Measured pads read lengths from the templates and measure spaces on the device, while Fixed
    // uses the preview counts.
    QVERIFY(AssemblePrintData(
        data, entry(r), subjects(5), settings(UnusedFieldMode(mode)),
        printing ? ZPadSource::Measured(device, templates) : ZPadSource::Fixed()));
    QCOMPARE(data.record.surnameNom, QStringLiteral("Иванов"));
    QCOMPARE(data.record.certNumber, QStringLiteral("0000011"));
    QCOMPARE(data.settings.directorName, QStringLiteral("И.И. Директоров"));
    QCOMPARE(data.additionalInfo[1], QStringLiteral("Сведения 2"));
    // Slots 2 and 16 are the first and last empty slots of the 17 additional-information lines.
    QTEST(data.additionalInfo[2], "info");
    QTEST(data.additionalInfo[16], "info");
    QCOMPARE(data.subjectText[2], subject(2));
    QCOMPARE(data.gradeText[2], QStringLiteral("4"));
    QTEST(data.gradeText[1], "missingGrade");
    QTEST(data.subjectText[3], "subject");
    // Slot 41 is the last of the 42 subject slots, so this checks that padding reaches the end of
    // the list.
    QTEST(data.subjectText[41], "subject");
    QTEST(data.gradeText[3], "grade");
    QTEST(data.gradeText[41], "grade");
    // Measuring the pads must not draw anything on the device.
    QVERIFY(device.ops("text").isEmpty());
}

void TestPrint::gradesKeptInRecordOrder() {
    GraduateRecord r = record(0);
    r.grades = {{"Химия", "5"}, {"Пение", "4"}, {"Алгебра", "3"}, {"Физика", "4"}};
    PrintData data;
    // A subject no longer in the list is dropped; a subject listed twice is kept twice; the
    // record's order stands.
    AssemblePrintData(data, entry(r), {"Алгебра", "Физика", "Химия", "Физика"},
                      settings(UnusedFieldMode::ZNone), ZPadSource::Fixed());
    // Slot 4 stays empty because ZNone adds no marks.
    QCOMPARE(QStringList(data.subjectText.begin(), data.subjectText.begin() + 5),
             QStringList({"Химия", "Алгебра", "Физика", "Физика", ""}));
    QCOMPARE(QStringList(data.gradeText.begin(), data.gradeText.begin() + 5),
             QStringList({"5", "3", "4", "4", ""}));

    // Only 42 slots: the 43rd and later grades are not printed.
    AssemblePrintData(data, entry(record(45)), subjects(45), settings(UnusedFieldMode::ZNone),
                      ZPadSource::Fixed());
    // The last slot still holds its subject, so filling stops at the slot limit rather than
    // failing.
    QCOMPARE(data.subjectText[41], subject(41));
}

// A failed assembly must return false and leave the PrintData exactly as it was before the call.
// Here the failure comes from an empty entry combined with a pad-length box on the supplement
// title that holds "x".
void TestPrint::emptyRowKeepsPreviousData() {
    PrintData data;
    QVERIFY(AssemblePrintData(data, entry(record(2)), subjects(2),
                              settings(UnusedFieldMode::ZLeftEachLine), ZPadSource::Fixed()));
    // This is a copy taken before the failing call, so the comparison after it catches any partial
    // write.
    const PrintData before = data;
    RecordingPrintDevice device;
    TemplateSet bad;
    bad.value(TemplatePage::SupplementTitle, 24) = QStringLiteral("x");
    QVERIFY(!AssemblePrintData(data, GraduateEntry(), subjects(3),
                               settings(UnusedFieldMode::ZCentredEachLine),
                               ZPadSource::Measured(device, bad)));
    QVERIFY(data == before);
}

// 136 mm at 600 dpi is 3213 dots, and 3213 / 50 × 0.5 − 2 = 30.13, giving 30. With 2000-dot spaces
// the result is 1.6 × 0.5 − 2 = −1.2, which is clamped to 0. A zero space width must also give 0
// rather than divide by zero.
void TestPrint::measuredPad() {
    RecordingPrintDevice device(600);
    device.spaceWidth = 50;
    QCOMPARE(MeasuredPad(device, 136), 30);  // round(3213 / 50 × 0.5 − 2)
    device.spaceWidth = 2000;
    QCOMPARE(MeasuredPad(device, 136), 0);  // not positive: no pad, a lone Z
    device.spaceWidth = 0;
    QCOMPARE(MeasuredPad(device, 136), 0);
}

void TestPrint::padLengthsConvertedOnlyWhenPadded() {
    RecordingPrintDevice device;
    TemplateSet templates;
    // Box 3 of the grades page holds the subject pad length. The value "87.0" is written with a
    // point, which the converter refuses because fractions must be written with a comma.
    templates.value(TemplatePage::SupplementGrades, 3) = QStringLiteral("87.0");
    PrintData data;
    // Left mode pads nothing, so the length is never converted and the assembly succeeds despite
    // the bad value.
    QVERIFY(AssemblePrintData(data, entry(record(1)), subjects(1),
                              settings(UnusedFieldMode::ZLeftEachLine),
                              ZPadSource::Measured(device, templates)));
    // A subject pad from a length typed with a point is refused.
    const QString message = errorOf([&] {
        AssemblePrintData(data, entry(record(1)), subjects(1),
                          settings(UnusedFieldMode::ZCentredEachLine),
                          ZPadSource::Measured(device, templates));
    });
    QVERIFY2(message.contains(QStringLiteral("«Длина» (стандартные макеты): «87.0» — не "
                                             "число миллиметров")),
             qPrintable(message));
}

// Every page is expected to start with the title, orientation, "begin" and font entries, in that
// order. Only the control list is portrait, and it always uses Times New Roman 10 whatever font
// the settings choose.
void TestPrint::pageSetup_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("font");
    QTest::addColumn<QStringList>("setup");
    const int times = int(PrintFont::TimesNewRoman);
    const int bookman = int(PrintFont::BookmanOldStyle);
    QTest::newRow("special title") << int(PageKind::TitleSpecial) << bookman
                                   << QStringList{"title Аттестат", "orientation landscape",
                                                  "begin", "font Bookman Old Style 14"};
    QTest::newRow("ordinary title")
        << int(PageKind::TitleOrdinary) << times
        << QStringList{"title Титул аттестата немедальный, без отличия (обычный)",
                       "orientation landscape", "begin", "font Times New Roman 14"};
    QTest::newRow("supplement title")
        << int(PageKind::SupplementTitle) << bookman
        << QStringList{"title Титул приложения к аттестату", "orientation landscape", "begin",
                       "font Bookman Old Style 14"};
    QTest::newRow("grades spread")
        << int(PageKind::SupplementGrades) << times
        << QStringList{"title Оборотная сторона приложения к аттестату", "orientation landscape",
                       "begin", "font Times New Roman 14"};
    QTest::newRow("control list ignores the typeface")
        << int(PageKind::ControlList) << bookman
        << QStringList{"title Контрольный лист", "orientation portrait", "begin",
                       "font Times New Roman 10"};
}

void TestPrint::pageSetup() {
    QFETCH(int, page);
    QFETCH(int, font);
    PrintInputs in = inputs(record(3), 3, UnusedFieldMode::ZCentredEachLine);
    in.settings.printFont = PrintFont(font);
    RecordingPrintDevice device;
    PrintData data;
    switch (PageKind(page)) {
        case PageKind::TitleOrdinary:
            PrintCertificateTitlePage(device, TemplatePage::TitleOrdinary, data, in);
            break;
        case PageKind::TitleSpecial:
            PrintCertificateTitlePage(device, TemplatePage::TitleSpecial, data, in);
            break;
        case PageKind::SupplementTitle:
            // The numbers are the pitches in millimetres that ReadLinePitch and ReadRowPitch would
            // otherwise supply from the templates.
            PrintSupplementTitlePage(device, 8, in, data);
            break;
        case PageKind::SupplementGrades:
            PrintSupplementGradesPage(device, 8.625, in, data);
            break;
        case PageKind::ControlList:
            PrintControlListPage(device, in, data);
            break;
    }
    // Only the first four entries are compared; after them the document must contain exactly one
    // "begin" and end with "end".
    QTEST(device.log.mid(0, 4), "setup");
    QCOMPARE(device.log.last(), QStringLiteral("end"));
    QCOMPARE(device.log.count(QStringLiteral("begin")), 1);
}

// Each expected x is the centre minus half the text width. For "Иванову", 5220 − 140 / 2 gives
// 5150. For "Петру" (100 dots), the centre is the same and it sits 8 mm lower, at 1181 dots. For
// "Дубликат", 6402 − 160 / 2 gives 6322. On the special page the surname's top is at 44 mm, which
// is 1039 dots.
void TestPrint::certificateTitle_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QStringList>("firstTexts");
    // 600 dpi, margins of 4 mm, OffsetY −2; 20 dots a character. The surname "Иванову" (140
    // dots) is centred on 155.5 + 62.5 + 7 − 4 = 221 mm (5220 dots), its top at 49 − 1 − 2 − 4 =
    // 42 mm (992 dots). "Дубликат" (160 dots) is centred on 275 − 4 = 271 mm (6402 dots) with its
    // top at 5 − 7 = −2 mm (−47 dots).
    const int ordinary = int(TemplatePage::TitleOrdinary);
    const int special = int(TemplatePage::TitleSpecial);
    QTest::newRow("ordinary") << ordinary << false
                              << QStringList{"text 5150 992 Иванову", "text 5170 1181 Петру"};
    QTest::newRow("ordinary duplicate")
        << ordinary << true << QStringList{"text 6322 -47 Дубликат", "text 5150 992 Иванову"};
    QTest::newRow("special duplicate")
        << special << true << QStringList{"text 6322 -47 Дубликат", "text 5150 1039 Иванову"};
}

void TestPrint::certificateTitle() {
    QFETCH(int, page);
    QFETCH(bool, duplicate);
    PrintInputs in = inputs(record(2), 2, UnusedFieldMode::ZCentredEachLine);
    in.duplicate = duplicate;
    PrintData data;
    // The title page draws from assembled data, so the assembly has to run first, as the page
    // routines do.
    AssemblePrintData(data, in.row, in.subjects, in.settings, ZPadSource::Fixed());
    RecordingPrintDevice device(600, kMargin4mm, kMargin4mm);
    PrintCertificateTitlePage(device, TemplatePage(page), data, in);
    const QStringList texts = device.log.filter(QRegularExpression("^text "));
    QTEST(texts.mid(0, 2), "firstTexts");
    // Names in the dative, the year, the institution lines that are filled, the issue date; no
    // Z marks and nothing for the empty lines.
    QCOMPARE(texts.size(), (duplicate ? 1 : 0) + 3 + 1 + 2 + 3);
    QVERIFY(!texts.join(u'|').contains(u'Z'));
    QVERIFY(texts.last().endsWith(QLatin1String(" 11")));
}

void TestPrint::gradesSpreadWorkedExample() {
    // The start template, 600 dpi, margins of 4 mm, OffsetX 0, OffsetY −2.
    GraduateRecord r = record(42, QStringLiteral("abc"));
    // The grade "abc" and 42 subjects fill every row on both halves of the spread.
    PrintInputs in = inputs(r, 42, UnusedFieldMode::ZOneForAll);
    RecordingPrintDevice device(600, kMargin4mm, kMargin4mm);
    device.charWidth = 100;  // every grade "abc" is 300 dots wide
    PrintData data;
    // ReadRowPitch gives 8.625 mm, which is 203.7 dots. Row 21 therefore lies at 487 + 20 × 203.7,
    // giving 4562.
    PrintSupplementGradesPage(device, ReadRowPitch(in.templates), in, data);
    const QStringList texts = device.ops("text");
    QCOMPARE(texts.size(), 84);
    // Texts come in the order 21 left subjects, 21 right subjects, 21 left grades, then 21 right
    // grades. That is why index 42 is the first left grade and index 63 the first right grade.
    QCOMPARE(texts[0], QStringLiteral("343 487 Предмет 1"));
    QCOMPARE(texts[20], QStringLiteral("343 4562 Предмет 21"));
    QCOMPARE(texts[21], QStringLiteral("3697 487 Предмет 22"));
    // The grade is centred by subtracting half of its 300-dot width: 2858 − 150 gives 2708, and
    // 6213 − 150 gives 6063.
    QCOMPARE(texts[42], QStringLiteral("2708 487 abc"));  // left grade centre 2858
    QCOMPARE(texts[63], QStringLiteral("6063 487 abc"));  // right grade centre 6213
    QCOMPARE(texts[83], QStringLiteral("6063 4562 abc"));
    // All 42 rows are taken: no Z figure, though the pen is set.
    QCOMPARE(zOps(device), QString());
    // The pen width is set exactly once, even when no figure follows.
    QCOMPARE(device.ops("pen"), QStringList{"5"});
}

// Each Z is drawn as a move to the top-left, then lines to the top-right, the bottom-left and the
// bottom-right. The top bar passes through the first empty row: 549 is row 1 and 1568 is row 6,
// five pitches lower. With 20 subjects only row 21 is free, so the top at 4553 lies just above the
// bottom at 4633 and the Z is flat. With 21 subjects the left page is full and only the right page
// gets a Z.
void TestPrint::gradesSpreadZFigure_data() {
    QTest::addColumn<int>("subjectCount");
    QTest::addColumn<QString>("figure");
    // Left page: x 343 to 2976; right page: x 3697 to 6331; both bottoms at 4633.
    const QString left = "move 343 %1|line 2976 %1|line 343 4633|line 2976 4633";
    const QString right = "move 3697 %1|line 6331 %1|line 3697 4633|line 6331 4633";
    QTest::newRow("5 subjects") << 5 << left.arg(1568) + u'|' + right.arg(549);
    QTest::newRow("20 subjects: flat Z on row 21") << 20 << left.arg(4553) + u'|' + right.arg(549);
    QTest::newRow("21 subjects: right page only") << 21 << right.arg(549);
    QTest::newRow("41 subjects: right row 21") << 41 << right.arg(4553);
    QTest::newRow("none: both pages whole") << 0 << left.arg(549) + u'|' + right.arg(549);
}

void TestPrint::gradesSpreadZFigure() {
    QFETCH(int, subjectCount);
    PrintInputs in = inputs(record(subjectCount), 42, UnusedFieldMode::ZOneForAll);
    RecordingPrintDevice device(600, kMargin4mm, kMargin4mm);
    PrintData data;
    PrintSupplementGradesPage(device, 8.625, in, data);
    QTEST(zOps(device), "figure");
    QCOMPARE(device.ops("pen"), QStringList{"5"});
    // Each subject draws two texts, its name and its grade.
    QCOMPARE(device.ops("text").size(), 2 * subjectCount);
    QCOMPARE(device.log.last(), QStringLiteral("end"));
}

void TestPrint::supplementTitle() {
    // The pads are measured in the page font after it is set: 50-dot spaces give 30 before the
    // additional-information Z. Lines start at 4 + 2 + 7 = 13 mm (307 dots); line k's top at
    // 8k + 11 mm.
    PrintInputs in = inputs(record(1, "5", 1), 1, UnusedFieldMode::ZCentredEachLine, "0");
    RecordingPrintDevice device;
    device.spaceWidth = 50;
    PrintData data;
    PrintSupplementTitlePage(device, ReadLinePitch(in.templates), in, data);
    // The measured pad is written back into the print data, not only drawn.
    QCOMPARE(data.additionalInfo[1], spaces(30) + "Z");
    const QStringList texts = device.ops("text");
    // The count is ten header texts plus all 17 additional-information lines, each either filled
    // or padded with a Z.
    QCOMPARE(texts.size(), 10 + 17);
    // "37 БС 0000011" (11 characters and two spaces: 320 dots) centred on 187 + 30.5 + 7 =
    // 224.5 mm (5303 dots); top 64.5 mm.
    QCOMPARE(texts[0], QStringLiteral("5143 1524 37 БС 0000011"));
    // Line k has its top at 8k + 11 mm: k = 1 gives 19 mm (449 dots), k = 2 gives 27 mm (638 dots)
    // and k = 17 gives 147 mm.
    QCOMPARE(texts[10], QStringLiteral("307 449 Сведения 1"));
    QCOMPARE(texts[11], QStringLiteral("307 638 ") + spaces(30) + "Z");
    QCOMPARE(texts[26], QStringLiteral("307 3472 ") + spaces(30) + "Z");  // 147 mm
    // Centred mode marks each line with text and draws no figure.
    QVERIFY(device.ops("pen").isEmpty());
    // An empty record still prints the certificate number's two spaces, which show nothing.
    GraduateRecord empty;
    empty.surnameNom = QStringLiteral("Петрова");
    in.row = entry(empty);
    RecordingPrintDevice second;
    PrintSupplementTitlePage(second, 8, in, data);
    // The log joins position and text with a space, so the two blank spaces of the number appear
    // as three trailing spaces.
    QVERIFY(second.ops("text").first().endsWith(QLatin1String("   ")));
}

void TestPrint::supplementTitleZ_data() {
    QTest::addColumn<QList<int>>("filledLines");  // 1-based
    QTest::addColumn<QString>("figure");
    // No offsets or margins: bars from 13 mm (307) to 125 mm (2953); the upper bar through the
    // first empty line k at 8k + 13 mm, the lower at 150 mm (3543).
    const QString z = "move 307 %1|line 2953 %1|line 307 3543|line 2953 3543";
    QTest::newRow("three lines filled") << QList<int>{1, 2, 3} << z.arg(1063);  // 45 mm
    QList<int> all;
    for (int k = 1; k <= 17; ++k)
        all << k;
    QTest::newRow("all filled") << all << QString();
    QTest::newRow("only line 17 empty") << all.mid(0, 16) << z.arg(3520);         // 149 mm
    QTest::newRow("gap before a filled line") << QList<int>{1, 5} << z.arg(685);  // 29 mm
}

void TestPrint::supplementTitleZ() {
    QFETCH(QList<int>, filledLines);
    GraduateRecord r = record(0);
    // The data lists line numbers from 1, while the record's array starts at 0.
    for (int k : filledLines)
        r.additionalInfo[k - 1] = QStringLiteral("строка %1").arg(k);
    PrintInputs in = inputs(r, 0, UnusedFieldMode::ZOneForAll, "0");
    RecordingPrintDevice device;
    PrintData data;
    PrintSupplementTitlePage(device, 8, in, data);
    QTEST(zOps(device), "figure");
    QCOMPARE(device.ops("pen"), QStringList{"5"});
    // Filled lines print even under the Z.
    QCOMPARE(device.ops("text").filter(QStringLiteral("строка")).size(), filledLines.size());
}

void TestPrint::controlList_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("unusedRow");   // subject row 6 (slot 5)
    QTest::addColumn<QString>("unusedInfo");  // additional-information row 2
    // An unused subject row prints the empty subject, the three-space separator and an empty
    // grade. Left mode prefixes it with a Z, and only left mode prints a Z for an unused
    // information line.
    QTest::newRow("centred") << int(UnusedFieldMode::ZCentredEachLine) << "   "
                             << "";
    QTest::newRow("left") << int(UnusedFieldMode::ZLeftEachLine) << "Z   "
                          << "Z";
    QTest::newRow("two per line") << int(UnusedFieldMode::ZTwoPerLine) << "   "
                                  << "";
    QTest::newRow("one for all") << int(UnusedFieldMode::ZOneForAll) << "   "
                                 << "";
}

void TestPrint::controlList() {
    QFETCH(int, mode);
    QFETCH(QString, unusedRow);
    QFETCH(QString, unusedInfo);
    GraduateRecord r = record(5, QStringLiteral("4"), 1);
    PrintInputs in = inputs(r, 5, UnusedFieldMode(mode));
    // PartlyAbbreviated turns the grade "4" into "4 (хорошо)", as the first subject row shows.
    in.settings.gradeWordsMode = GradeWordsMode::PartlyAbbreviated;
    in.settings.printFont = PrintFont::BookmanOldStyle;
    RecordingPrintDevice device(600, kMargin4mm, kMargin4mm);
    PrintData data;
    PrintControlListPage(device, in, data);

    // Plain paper at fixed millimetres, without the blanks' corrections: x 17 − 4 = 13 mm
    // (307 dots); with OffsetY −2 row y at Y − 6 mm.
    const QStringList texts = device.ops("text");
    // 331 dots is 14 mm, which is the row's Y of 20 mm less 6.
    QCOMPARE(texts.first(),
             QStringLiteral("307 331 ФИО в именительном падеже: Иванов Пётр Сергеевич"));
    // The information column starts at x 101 mm (2386 dots), while the subject rows take the left
    // column from 13 mm.
    QCOMPARE(texts.at(11), QStringLiteral("2386 1630 Дополнительные сведения:"));  // 101, 69 mm
    QCOMPARE(texts.at(12), QStringLiteral("307 1795 Предмет 1   4 (хорошо)"));     // 76 mm
    // Rows are 4 mm apart: row 1 is at 76 mm, row 6 at 96 mm and row 42 at 76 + 41 × 4 = 240 mm.
    QCOMPARE(texts.at(17), QStringLiteral("307 2268 ") + unusedRow);               // 96 mm
    QCOMPARE(texts.at(53), QStringLiteral("307 5669 ") + unusedRow);               // 240 mm
    QCOMPARE(texts.at(54), QStringLiteral("2386 1795 Сведения 1"));
    // Empty additional-information rows print only a lone Z.
    const QString confirmation =
        QStringLiteral("307 6283 Я, Иванов Пётр Сергеевич, подтверждаю вышеизложенные данные");
    QCOMPARE(texts.at(55),
             unusedInfo.isEmpty() ? confirmation : QStringLiteral("2386 1890 ") + unusedInfo);
    QCOMPARE(
        texts.at(texts.size() - 2),
        QStringLiteral("307 6283 Я, Иванов Пётр Сергеевич, подтверждаю вышеизложенные данные"));
    QCOMPARE(texts.last(),
             QStringLiteral("307 6472 Дата _____________  Подпись _____________________"));
    // The total is 12 headings, 42 subject rows, one filled information line, 16 lone Zs in left
    // mode only, and the two closing lines.
    QCOMPARE(texts.size(), 12 + 42 + 1 + (unusedInfo.isEmpty() ? 0 : 16) + 2);
    // The padded marks are gone from the print data as well, until its next assembly.
    QCOMPARE(data.subjectText[5], unusedRow.trimmed());
    QCOMPARE(data.gradeText[5], QString());
}

void TestPrint::controlListFitsItsSheet_data() {
    QTest::addColumn<QString>("what");  // the long line: school, subject, info
    QTest::addColumn<int>("words");
    // Each row sets the number of words; with 40 words the school line is about twice the sheet's
    // width.
    QTest::newRow("school line a little long") << "school" << 14;
    QTest::newRow("school line twice the width") << "school" << 40;
    QTest::newRow("long subject") << "subject" << 9;
    QTest::newRow("long additional information") << "info" << 12;
}

// A line longer than the sheet or its column is drawn smaller or wrapped: every text lies
// within the sheet's right edge and the left column does not run into the right one, with no
// word lost.
void TestPrint::controlListFitsItsSheet() {
    QFETCH(QString, what);
    QFETCH(int, words);
    QStringList wordList;
    for (int i = 0; i < words; ++i)
        wordList << QStringLiteral("образовательное%1").arg(i);
    const QString text = wordList.join(u' ');
    GraduateRecord r = record(5, QStringLiteral("4"), 1);
    PrintInputs in = inputs(r, 5, UnusedFieldMode::ZCentredEachLine);
    if (what == QLatin1String("school")) {
        in.settings.institutionLine1 = text;
    } else if (what == QLatin1String("subject")) {
        in.subjects[0] = text;
        // The subject is changed in both the subject list and the record, so the long name stays
        // matched and is printed.
        r.grades[0].subject = text;
    } else {
        r.additionalInfo[0] = text;
    }
    in.row = entry(r);
    MeasuringPrintDevice device(600, 4, 4, 4, 4);
    PrintData data;
    PrintControlListPage(device, in, data);

    // 600 / 25.4 is about 23.6 dots per millimetre.
    const double dotsPerMm = 600 / 25.4;
    QString drawn;
    for (const MeasuringPrintDevice::DrawnText& t : device.texts()) {
        // The physical offset is added back so that each position is measured from the paper's
        // edge.
        const double leftMm = (t.at.x() + device.physicalOffsetX()) / dotsPerMm;
        const double rightMm = leftMm + t.width / dotsPerMm;
        // Texts left of 100 mm and inside the band of rows (between 1700 and 6000 dots down)
        // belong to the left column, so they must end by 103.5 mm. Every other text may run to
        // 193.5 mm.
        const double limit = leftMm < 100 && t.at.y() > 1700 && t.at.y() < 6000 ? 103.5 : 193.5;
        QVERIFY2(rightMm <= limit,
                 qPrintable(QStringLiteral("%1 ends at %2 mm").arg(t.text).arg(rightMm)));
        // A space is appended after each text so that the check below can look for word + ' '.
        // Without it, "образовательное1" would wrongly count as found inside "образовательное10".
        drawn += t.text + u' ';
    }
    for (const QString& word : wordList)
        QVERIFY2(drawn.contains(word + u' '), qPrintable(word));
}

void TestPrint::conversionFailure_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("offsetX");
    // The page index is cast to TemplatePage and the box number selects the editor field within
    // it.
    QTest::addColumn<QStringList>("values");  // "<page index>:<editor box>=<text>"
    QTest::addColumn<QString>("message");
    // −1 means the failure comes before the printer dialog, so the device log stays empty.
    QTest::addColumn<int>("textsBefore");  // drawn before the failure; −1: nothing was begun

    const int ordinary = int(PageKind::TitleOrdinary);
    const int supplement = int(PageKind::SupplementTitle);
    const int grades = int(PageKind::SupplementGrades);
    QTest::newRow("title: offsets before the boxes")
        << ordinary << "0.5" << QStringList{"0:2=a"}
        << "Смещение печати по горизонтали (панель «Список выпускников»): «0.5» — не число "
           "миллиметров (дробную часть отделяйте запятой, например 155,5)."
        << 0;
    // Top (box 2) is read before Length (box 3), so only the "a" is reported.
    QTest::newRow("title: Top before Length")
        << ordinary << "0" << QStringList{"0:2=a", "0:3=b"}
        << "Макет «Титульный лист обычного аттестата», поле «Фамилия», «Сверху» (стандартные "
           "макеты): «a» — не число миллиметров"
        << 0;
    QTest::newRow("title: Length before Left")
        << ordinary << "0" << QStringList{"0:3=b", "0:1=c"} << "«b» — не число миллиметров" << 0;
    // The special title has already drawn six texts before box 19 fails.
    QTest::newRow("special title: part-way")
        << int(PageKind::TitleSpecial) << "0" << QStringList{"1:19=8.5"}
        << "«8.5» — не число миллиметров" << 6;
    QTest::newRow("supplement: line pitch before the dialog")
        << supplement << "x" << QStringList{"2:25=8.0"} << "«8.0» — не число миллиметров" << -1;
    QTest::newRow("supplement: pad length in the assembly")
        << supplement << "0" << QStringList{"2:24="} << "«» — не число миллиметров" << 0;
    QTest::newRow("supplement: additional-information Left")
        << supplement << "0" << QStringList{"2:22=4.0"} << "«4.0» — не число миллиметров" << 10;
    QTest::newRow("grades: row pitch before the dialog")
        << grades << "x" << QStringList{"3:13=8.625"} << "«8.625» — не число миллиметров" << -1;
    QTest::newRow("grades: offsets")
        << grades << "1e" << QStringList{} << "«1e» — не число миллиметров" << 0;
    QTest::newRow("grades: right grade box")
        << grades << "0" << QStringList{"3:12=45 mm"} << "«45 mm» — не число миллиметров"
        << 42;  // both grade boxes are read before any grade
    // The value is written with the "−" character rather than a hyphen-minus, and it is not
    // accepted as a negative number.
    QTest::newRow("control list: offsets") << int(PageKind::ControlList) << "−2" << QStringList{}
                                           << "«−2» — не число миллиметров" << 0;
}

void TestPrint::conversionFailure() {
    QFETCH(int, page);
    QFETCH(QString, offsetX);
    QFETCH(QStringList, values);
    QFETCH(int, textsBefore);
    PrintInputs in = inputs(record(42), 42, UnusedFieldMode::ZCentredEachLine);
    in.settings.offsetX = offsetX;
    for (const QString& v : values) {
        // Each value is split at the first ':' and the first '='. The page is the text before the
        // colon, the box is the text between the two, and the text after '=' is assigned as is, so
        // an empty value stays empty.
        const int colon = v.indexOf(u':');
        const int eq = v.indexOf(u'=');
        in.templates.value(TemplatePage(v.left(colon).toInt()),
                           v.mid(colon + 1, eq - colon - 1).toInt()) = v.mid(eq + 1);
    }
    RecordingPrintDevice device;
    PrintData data;
    // As the page routines do: the pitches first, then the printer dialog, then the page.
    const QString error = errorOf([&] {
        switch (PageKind(page)) {
            case PageKind::TitleOrdinary:
            case PageKind::TitleSpecial:
                AssemblePrintData(data, in.row, in.subjects, in.settings, ZPadSource::Fixed());
                PrintCertificateTitlePage(device,
                                          PageKind(page) == PageKind::TitleSpecial
                                              ? TemplatePage::TitleSpecial
                                              : TemplatePage::TitleOrdinary,
                                          data, in);
                break;
            case PageKind::SupplementTitle:
                PrintSupplementTitlePage(device, ReadLinePitch(in.templates), in, data);
                break;
            case PageKind::SupplementGrades:
                PrintSupplementGradesPage(device, ReadRowPitch(in.templates), in, data);
                break;
            case PageKind::ControlList:
                PrintControlListPage(device, in, data);
                break;
        }
    });
    QFETCH(QString, message);
    QVERIFY2(error.contains(message), qPrintable(error));
    // When the failure comes before the printer dialog, no device call at all may have been made.
    if (textsBefore < 0) {
        QVERIFY(device.log.isEmpty());
        return;
    }
    // The begun document is dropped, never ended.
    QCOMPARE(device.log.count(QStringLiteral("begin")), 1);
    QCOMPARE(device.log.last(), QStringLiteral("abort"));
    QVERIFY(!device.log.contains(QStringLiteral("end")));
    // Texts drawn before the failure stay in the log, so their count shows how far the page got.
    QCOMPARE(device.ops("text").size(), textsBefore);
}

// QTEST_MAIN provides main for this test. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestPrint)
#include "test_print.moc"
