#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "print/qtprintdevice.h"
#include "print/recordingprintdevice.h"
#include "print/registerpage.h"
#include "print/textwrap.h"
#include "records/graduaterecord.h"
#include "support/pdfprinter.h"
#include "support/samples.h"

Q_DECLARE_METATYPE(GraduateEntry)

namespace {

struct TextOp {
    int x;
    int y;
    QString text;
};

// One printed sheet as the recording device saw it: its texts and its straight lines.
struct Sheet {
    QVector<TextOp> texts;
    QVector<QLine> lines;
};

// Splits the log into its documents (one sheet each).
QVector<Sheet> sheetsOf(const RecordingPrintDevice& device) {
    QVector<Sheet> sheets;
    QPoint current;
    bool inDocument = false;
    for (const QString& entry : device.log) {
        const QStringList parts = entry.split(u' ');
        if (entry == QLatin1String("begin")) {
            sheets.append(Sheet());
            inDocument = true;
        } else if (entry == QLatin1String("end")) {
            inDocument = false;
        } else if (!inDocument) {
            continue;
        } else if (parts.first() == QLatin1String("text")) {
            sheets.last().texts.append(
                {parts.at(1).toInt(), parts.at(2).toInt(), entry.section(u' ', 3)});
        } else if (parts.first() == QLatin1String("move")) {
            current = QPoint(parts.at(1).toInt(), parts.at(2).toInt());
        } else if (parts.first() == QLatin1String("line")) {
            const QPoint to(parts.at(1).toInt(), parts.at(2).toInt());
            sheets.last().lines.append(QLine(current, to));
            current = to;
        }
    }
    return sheets;
}

// The table of a sheet as its ruled lines make it: the texts inside each cell, line by line, and
// the texts outside the table.
struct Grid {
    QVector<int> columnEdges;  // x of the vertical rules, left to right
    QVector<int> rowEdges;     // y of the horizontal rules, top to bottom
    QVector<QVector<QStringList>> cells;
    QStringList outside;
};

Grid gridOf(const Sheet& sheet, const RecordingPrintDevice& device) {
    Grid grid;
    for (const QLine& line : sheet.lines) {
        if (line.x1() == line.x2())
            grid.columnEdges << line.x1();
        else if (line.y1() == line.y2())
            grid.rowEdges << line.y1();
    }
    std::sort(grid.columnEdges.begin(), grid.columnEdges.end());
    std::sort(grid.rowEdges.begin(), grid.rowEdges.end());
    const int columns = grid.columnEdges.size() - 1;
    const int rows = grid.rowEdges.size() - 1;
    grid.cells.fill(QVector<QStringList>(columns), rows);
    for (const TextOp& t : sheet.texts) {
        const int right = t.x + device.textWidth(t.text);
        int column = -1;
        int row = -1;
        for (int c = 0; c < columns; ++c)
            if (grid.columnEdges[c] < t.x && right < grid.columnEdges[c + 1])
                column = c;
        for (int r = 0; r < rows; ++r)
            if (grid.rowEdges[r] < t.y && t.y < grid.rowEdges[r + 1])
                row = r;
        if (column < 0 || row < 0)
            grid.outside << t.text;
        else
            grid.cells[row][column] << t.text;
    }
    return grid;
}

// A cell's lines read as one text: a line ending in a hyphen runs on without a blank.
QString cellText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += (text.isEmpty() || text.endsWith(u'-') ? QString() : QStringLiteral(" ")) + line;
    return text;
}

GraduateEntry graduate(const QString& surname, const QString& firstName, const QString& patronymic,
                       const QString& day, const QString& number,
                       const QVector<GradeEntry>& grades = {}) {
    return samples::entry(samples::graduate(
        {surname, firstName, patronymic}, {day, QStringLiteral("сентября"), QStringLiteral("2007")},
        {QStringLiteral("37"), QStringLiteral("БА"), number}, grades));
}

SchoolSettings school() {
    return samples::school(QStringLiteral("2025"), QStringLiteral("МБОУ «Средняя"),
                           QStringLiteral("  школа № 5»  "));
}

RegisterClass schoolClass(const QString& name, const QVector<GraduateEntry>& graduates) {
    RegisterClass c;
    c.name = name;
    c.settings = school();
    c.subjects = QStringList{"Русский язык", "Литература", "Алгебра"};
    c.graduates = graduates;
    c.order = {QStringLiteral("20.06.2025"), QStringLiteral("45-о")};
    return c;
}

const QVector<GradeEntry> kGrades = {
    {"Алгебра", "4"}, {"Русский язык", "5"}, {"Физика", "3"}, {"Литература", " 5 "}};
const QString kGradesText =
    QStringLiteral("Русский язык\u00A0—\u00A05, Литература\u00A0—\u00A05, Алгебра\u00A0—\u00A04");

const QString kLongSurname = QStringLiteral("Константинопольский-Преображенский");

// A class of 40 (list order, which is alphabetical): every fifth graduate has a long double
// surname, and every one all three grades.
RegisterInputs fortyGraduates() {
    QVector<GraduateEntry> graduates;
    for (int i = 0; i < 40; ++i) {
        const bool isLong = i % 5 == 4;
        graduates << graduate(
            (isLong ? kLongSurname : QStringLiteral("Иванов")) + QStringLiteral("%1").arg(i + 10),
            isLong ? QStringLiteral("Владислав") : QStringLiteral("Пётр"),
            QStringLiteral("Александрович"),
            QStringLiteral("%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1").arg(1234500 + i), kGrades);
    }
    RegisterInputs in;
    in.classes = {schoolClass(QStringLiteral("9а"), graduates)};
    in.firstNumber = 117;
    return in;
}

}  // namespace

class TestRegister : public QObject {
    Q_OBJECT
  private slots:
    void rows_data();
    void rows();
    void twoClassesMakeOneBook_data();
    void twoClassesMakeOneBook();
    void schoolLine_data();
    void schoolLine();
    void wrap_data();
    void wrap();
    void classSpansSheetsWithHeaderOnEach();
    void longNamesWrapInsideTheirCell();
    void rowTallerThanASheetIsCutWithANote();
    void checkFindsWhatIsMissing();
    void pdfHasOnePagePerSheet();
};

void TestRegister::rows_data() {
    QTest::addColumn<GraduateEntry>("graduate");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("full") << graduate("Иванов", "Пётр", "Сергеевич", "01", "0001234", kGrades)
                          << QStringList{"1",
                                         "117",
                                         "Иванов Пётр Сергеевич",
                                         "01 сентября 2007",
                                         "37 БА 0001234",
                                         kGradesText,
                                         "от 20.06.2025 № 45-о",
                                         "25 июня 2025",
                                         "",
                                         ""};
    QTest::newRow("no patronymic, no certificate or grades yet, blanks as typed")
        << graduate(" Ли ", "Мария", "", "", "") << QStringList{"1",
                                                                "117",
                                                                "Ли Мария",
                                                                "сентября 2007",
                                                                "37 БА",
                                                                "",
                                                                "от 20.06.2025 № 45-о",
                                                                "25 июня 2025",
                                                                "",
                                                                ""};
}

void TestRegister::rows() {
    QFETCH(GraduateEntry, graduate);
    QFETCH(QStringList, cells);
    RegisterInputs in;
    in.classes = {schoolClass("9а", {graduate, graduate})};
    in.firstNumber = 117;
    const QVector<RegisterRow> rows = RegisterRows(in);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(QStringList(rows[0].begin(), rows[0].end()), cells);
    // The serial number and the registration number run on together.
    QCOMPARE(rows[1][kSerialColumn], QStringLiteral("2"));
    QCOMPARE(rows[1][kNumberColumn], QStringLiteral("118"));
}

void TestRegister::twoClassesMakeOneBook_data() {
    QTest::addColumn<QVector<int>>("duplicates");
    QTest::addColumn<bool>("duplicatesOnly");
    QTest::addColumn<QStringList>("expected");  // serial, number, name, order of every row
    const QStringList year = {"1 117 Ан Ия 20.06.2025",    "2 118 Бор Ия 20.06.2025",
                              "3 119 Вяз Ия 20.06.2025",   "4 120 Аксёнов Ян 21.06.2025",
                              "5 121 Ёлкин Ян 21.06.2025", "6 122 Ёлкина Ян 21.06.2025"};
    QTest::newRow("the year") << QVector<int>{} << false << year;
    QTest::newRow("with duplicates after the year")
        << QVector<int>{4, 0, 99} << false
        << year + QStringList{"7 123 (дубликат) Ёлкин Ян", "8 124 (дубликат) Ан Ия"};
    QTest::newRow("a duplicate alone, issued later")
        << QVector<int>{5} << true << QStringList{"1 117 (дубликат) Ёлкина Ян"};
}

// Class by class in the order given, alphabetical within each class whatever its list order,
// numbered on across the classes; every row of the year holds its class's order and the grades.
void TestRegister::twoClassesMakeOneBook() {
    QFETCH(QVector<int>, duplicates);
    QFETCH(bool, duplicatesOnly);
    QFETCH(QStringList, expected);
    RegisterInputs in;
    in.classes = {schoolClass("9б", {graduate("Вяз", "Ия", "", "01", "3", kGrades),
                                     graduate("Ан", "Ия", "", "01", "1", kGrades),
                                     graduate("Бор", "Ия", "", "01", "2", kGrades)}),
                  schoolClass("9а", {graduate("Ёлкина", "Ян", "", "01", "6", kGrades),
                                     graduate("Аксёнов", "Ян", "", "01", "4", kGrades),
                                     graduate("Ёлкин", "Ян", "", "01", "5", kGrades)})};
    in.classes[1].order = {QStringLiteral("21.06.2025"), QStringLiteral("46-о")};
    in.firstNumber = 117;
    in.duplicates = duplicates;
    in.duplicatesOnly = duplicatesOnly;
    QStringList shown;
    for (const RegisterRow& row : RegisterRows(in)) {
        shown << QStringList{row[kSerialColumn], row[kNumberColumn], row[kNameColumn],
                             row[kOrderColumn].section(u' ', 1, 1)}
                     .join(u' ')
                     .trimmed();
        const bool duplicate = row[kNumberColumn].endsWith(QStringLiteral("(дубликат)"));
        QCOMPARE(row[kGradesColumn], kGradesText);
        // A duplicate is issued later, by an order of its own: left to be written by hand.
        QCOMPARE(row[kIssueDateColumn].isEmpty(), duplicate);
        QCOMPARE(row[kOrderColumn].isEmpty(), duplicate);
    }
    QCOMPARE(shown, expected);
}

void TestRegister::schoolLine_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("expected");
    QTest::newRow("school and year") << "2025"
                                     << "  школа № 5»  "
                                     << "МБОУ «Средняя школа № 5», выпуск 2025 года";
    // Typed for the blank in the accusative, the school heads the register in the nominative.
    QTest::newRow("accusative") << "2025"
                                << "школу № 5»"
                                << "МБОУ «Средняя школа № 5», выпуск 2025 года";
    QTest::newRow("no year") << ""
                             << "школа № 5»"
                             << "МБОУ «Средняя школа № 5»";
}

void TestRegister::schoolLine() {
    QFETCH(QString, year);
    QFETCH(QString, line2);
    QFETCH(QString, expected);
    SchoolSettings s = school();
    s.graduationYear = year;
    s.institutionLine2 = line2;
    QCOMPARE(RegisterSchoolLine(s), expected);
}

void TestRegister::wrap_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("widthChars");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << "Ли Мария" << 20 << QStringList{"Ли Мария"};
    QTest::newRow("empty") << "  " << 20 << QStringList{""};
    QTest::newRow("at blanks, runs of blanks as one")
        << "Анна   Мария Ли" << 11 << QStringList{"Анна Мария", "Ли"};
    QTest::newRow("after a hyphen")
        << "Римский-Корсаков Ян" << 10 << QStringList{"Римский-", "Корсаков", "Ян"};
    QTest::newRow("a word wider than the line is cut")
        << "Ян Жжжжжжжжжжжжж Ли" << 6 << QStringList{"Ян", "Жжжжжж", "жжжжжж", "ж Ли"};
    QTest::newRow("narrower than a letter: a letter a line") << "Ян" << 0 << QStringList{"Я", "н"};
}

// Lines break where a person would break them; a long word is cut where it must be. The
// recording printer's letters are all alike wide.
void TestRegister::wrap() {
    QFETCH(QString, text);
    QFETCH(int, widthChars);
    QFETCH(QStringList, lines);
    RecordingPrintDevice device;
    QCOMPARE(WrapText(device, text, widthChars * device.charWidth), lines);
}

void TestRegister::classSpansSheetsWithHeaderOnEach() {
    RecordingPrintDevice device;
    const RegisterInputs in = fortyGraduates();
    const int sheetCount = PrintRegister(device, in);
    const QVector<Sheet> sheets = sheetsOf(device);
    QVERIFY2(sheetCount >= 3, qPrintable(QString::number(sheetCount)));
    QCOMPARE(sheets.size(), sheetCount);
    QCOMPARE(device.log.count(QStringLiteral("end")), sheetCount);
    QStringList orientations = device.ops(QStringLiteral("orientation"));
    orientations.removeDuplicates();
    QCOMPARE(orientations, QStringList{"landscape"});
    QStringList titles = device.ops(QStringLiteral("title"));
    titles.removeDuplicates();
    QCOMPARE(titles, QStringList{"Книга регистрации выданных аттестатов"});
    QVERIFY(device.ops(QStringLiteral("font")).contains(QStringLiteral("Times New Roman 8")));

    // Every sheet: the title, the school, the header's cells and its number; the rows of the
    // class run on from sheet to sheet in the book's order.
    const QVector<RegisterRow> expected = RegisterRows(in);
    const int minRowHeight = 282;  // 12 mm at 600 dots per inch, less a dot of rounding
    const int a4Width = 7016;
    const int a4Height = 4961;
    int next = 0;
    for (int s = 0; s < sheets.size(); ++s) {
        const Grid grid = gridOf(sheets[s], device);
        QCOMPARE(grid.columnEdges.size(), kRegisterColumnCount + 1);
        QCOMPARE(grid.outside,
                 (QStringList{"Книга регистрации выданных аттестатов",
                              "МБОУ «Средняя школа № 5», выпуск 2025 года",
                              QStringLiteral("Лист %1 из %2").arg(s + 1).arg(sheetCount)}));
        QStringList header;
        for (const QStringList& cell : grid.cells.first())
            header << cellText(cell);
        QCOMPARE(header, RegisterColumnTitles());
        for (int r = 1; r < grid.cells.size(); ++r, ++next) {
            QVERIFY(next < expected.size());
            QStringList cells;
            for (const QStringList& cell : grid.cells[r])
                cells << cellText(cell);
            QCOMPARE(cells, QStringList(expected[next].begin(), expected[next].end()));
            QVERIFY(grid.rowEdges[r + 1] - grid.rowEdges[r] >= minRowHeight);
        }
        // The table and the footer stay on the sheet, the footer below the table.
        for (const QLine& line : sheets[s].lines)
            QVERIFY(line.x2() < a4Width && line.y2() < a4Height);
        const TextOp footer = sheets[s].texts.last();
        QVERIFY(footer.text.startsWith(QStringLiteral("Лист")));
        QVERIFY(grid.rowEdges.last() < footer.y && footer.y < a4Height);
        // No paper wasted: a sheet the class runs on from holds at least ten rows.
        if (s + 1 < sheets.size())
            QVERIFY(grid.cells.size() - 1 >= 10);
    }
    QCOMPARE(next, 40);
}

void TestRegister::longNamesWrapInsideTheirCell() {
    RecordingPrintDevice device;
    device.charWidth = 35;  // wide letters: a long name cannot stand on one line
    const QString oneWord(90, u'ж');
    RegisterInputs in;
    in.classes = {schoolClass(
        "9а", {graduate(kLongSurname, "Владислав", "Александрович", "01", "1"),
               graduate("Ли", "Мария", "", "02", "2"), graduate(oneWord, "Ян", "", "03", "3")})};
    QCOMPARE(PrintRegister(device, in), 1);
    const Grid grid = gridOf(sheetsOf(device).first(), device);
    QCOMPARE(grid.outside.size(), 3);  // every cell's text inside its ruled cell
    // In the book's order: ж, К, Л.
    QVERIFY(grid.cells[1][kNameColumn].size() >= 3);
    QCOMPARE(grid.cells[1][kNameColumn].join(QString()), oneWord + QStringLiteral(" Ян"));
    QCOMPARE(grid.cells[2][kNameColumn],
             (QStringList{"Константинопольский-", "Преображенский", "Владислав", "Александрович"}));
    QCOMPARE(grid.cells[3][kNameColumn], QStringList{"Ли Мария"});
    // The rows grow with their lines; a short row keeps the height to sign in.
    const int wrapped = grid.rowEdges[2] - grid.rowEdges[1];
    const int single = grid.rowEdges[4] - grid.rowEdges[3];
    QVERIFY2(wrapped > single, qPrintable(QStringLiteral("%1 %2").arg(wrapped).arg(single)));
}

// A name of 80,000 letters: its row is cut at the sheet's foot, never printed over the footer,
// and a note under the table says which cell was cut; the rows after it go on.
void TestRegister::rowTallerThanASheetIsCutWithANote() {
    RecordingPrintDevice device;
    const QString huge(80000, u'ж');
    RegisterInputs in;
    in.classes = {
        schoolClass("9а", {graduate("Ан", "Ия", "", "01", "1"), graduate(huge, "Ян", "", "02", "2"),
                           graduate("Яшин", "Ян", "", "03", "3")})};
    QCOMPARE(PrintRegister(device, in), 3);
    const QVector<Sheet> sheets = sheetsOf(device);
    const Grid cut = gridOf(sheets[1], device);
    QCOMPARE(cut.cells.size(), 2);  // the header and the cut row
    const QStringList nameLines = cut.cells[1][kNameColumn];
    QVERIFY(nameLines.last().endsWith(u'…'));
    QVERIFY(huge.startsWith(nameLines.join(QString()).chopped(1)));
    QCOMPARE(cut.outside.mid(2),
             (QStringList{"Строка № 2 не поместилась на лист и сокращена (графа «Фамилия, имя, "
                          "отчество»); полный текст — в выгрузке книги в CSV.",
                          "Лист 2 из 3"}));
    const TextOp note = sheets[1].texts.at(sheets[1].texts.size() - 2);
    const TextOp footer = sheets[1].texts.last();
    QVERIFY(cut.rowEdges.last() < note.y && note.y < footer.y);
    QCOMPARE(cellText(gridOf(sheets[2], device).cells[1][kNameColumn]), QStringLiteral("Яшин Ян"));
}

// What the clerk should see to before printing: a class without its order, a graduate without
// a certificate number or grades, a row that will be cut.
void TestRegister::checkFindsWhatIsMissing() {
    RecordingPrintDevice device;
    RegisterInputs in;
    in.classes = {schoolClass("9а", {graduate("Ан", "Ия", "", "01", "", kGrades),
                                     graduate(QString(80000, u'ж'), "Ян", "", "02", "2", kGrades),
                                     graduate("Бор", "Ия", "", "01", "3", kGrades)})};
    in.classes[0].order.number.clear();
    const QString book = QStringLiteral(" — Книга регистрации выданных аттестатов — ");
    QCOMPARE(CheckRegister(device, in),
             (QStringList{"Класс 9а" + book + "Номер приказа о выдаче: не заполнено",
                          "1. Ан Ия" + book + "Код, серия и номер аттестата: не заполнено",
                          "3. " + QString(79, u'ж') + "…" + book +
                              "Фамилия, имя, отчество: не помещается на лист и будет сокращено"}));
    in.classes[0].order.number = QStringLiteral("45-о");
    in.classes[0].graduates.removeAt(1);
    in.classes[0].graduates[0] = graduate("Ан", "Ия", "", "01", "1", kGrades);
    QCOMPARE(CheckRegister(device, in), QStringList());
}

void TestRegister::pdfHasOnePagePerSheet() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("книга.pdf"));
    int sheetCount = 0;
    {
        QPrinter printer(QPrinter::HighResolution);
        printToPdf(printer, path, 0);
        QtPrintDevice device(printer);
        device.setCollectPages(true);
        sheetCount = PrintRegister(device, fortyGraduates());
        device.finishOutput();
        QCOMPARE(device.pagesPrinted(), sheetCount);
    }
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(60000));
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (pages.last().trimmed().isEmpty())
        pages.removeLast();
    QCOMPARE(pages.size(), sheetCount);
    // Every certificate number on exactly one sheet.
    QVector<int> sheetOf(40, -1);
    for (int s = 0; s < pages.size(); ++s) {
        QVERIFY(pages[s].contains(QStringLiteral("Регистр.")));
        QVERIFY(pages[s].contains(QStringLiteral("Лист %1 из %2").arg(s + 1).arg(sheetCount)));
        for (int i = 0; i < 40; ++i) {
            if (pages[s].contains(QString::number(1234500 + i))) {
                QCOMPARE(sheetOf[i], -1);
                sheetOf[i] = s;
            }
        }
    }
    QVERIFY(!sheetOf.contains(-1));
}

QTEST_MAIN(TestRegister)
#include "test_register.moc"
