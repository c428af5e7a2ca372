#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "print/qtprintdevice.h"
#include "print/recordingprintdevice.h"
#include "print/registerpage.h"
#include "records/graduaterecord.h"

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
                       const QString& day, const QString& number) {
    GraduateRecord r;
    r.SurnameNom = surname;
    r.FirstNameNom = firstName;
    r.PatronymicNom = patronymic;
    r.BirthDay = day;
    r.BirthMonth = QStringLiteral("сентября");
    r.BirthYear = QStringLiteral("2007");
    r.CertCode = QStringLiteral("37");
    r.CertSeries = QStringLiteral("БА");
    r.CertNumber = number;
    return {DisplayName(r), FormatRecordLine(r)};
}

SchoolSettings school() {
    SchoolSettings s;
    s.GraduationYear = QStringLiteral("2025");
    s.InstitutionLine1 = QStringLiteral("МБОУ «Средняя");
    s.InstitutionLine2 = QStringLiteral("  школа № 5»  ");
    s.IssueDay = QStringLiteral("25");
    s.IssueMonth = QStringLiteral("июня");
    s.IssueYear = QStringLiteral("25");
    return s;
}

const QString kLongSurname = QStringLiteral("Константинопольский-Преображенский");

// A class of 40: every fifth graduate has a long double surname.
RegisterInputs fortyGraduates() {
    RegisterInputs in;
    in.settings = school();
    in.firstNumber = 117;
    for (int i = 0; i < 40; ++i) {
        const bool isLong = i % 5 == 4;
        in.graduates << graduate(isLong ? kLongSurname : QStringLiteral("Иванов %1").arg(i + 1),
                                 isLong ? QStringLiteral("Владислав") : QStringLiteral("Пётр"),
                                 QStringLiteral("Александрович"),
                                 QStringLiteral("%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("%1").arg(1234500 + i));
    }
    return in;
}

}  // namespace

class TestRegister : public QObject {
    Q_OBJECT
  private slots:
    void rows_data();
    void rows();
    void schoolLine_data();
    void schoolLine();
    void classSpansSheetsWithHeaderOnEach();
    void longNamesWrapInsideTheirCell();
    void pdfHasOnePagePerSheet();
};

void TestRegister::rows_data() {
    QTest::addColumn<GraduateEntry>("graduate");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("full") << graduate("Иванов", "Пётр", "Сергеевич", "01", "0001234")
                          << QStringList{"1",
                                         "117",
                                         "Иванов Пётр Сергеевич",
                                         "01 сентября 2007",
                                         "37 БА 0001234",
                                         "25 июня 2025",
                                         ""};
    QTest::newRow("no patronymic, no certificate yet, blanks as typed")
        << graduate(" Ли ", "Мария", "", "", "")
        << QStringList{"1", "117", "Ли Мария", "сентября 2007", "37 БА", "25 июня 2025", ""};
}

void TestRegister::rows() {
    QFETCH(GraduateEntry, graduate);
    QFETCH(QStringList, cells);
    RegisterInputs in;
    in.settings = school();
    in.firstNumber = 117;
    in.graduates = {graduate, graduate};
    const QVector<RegisterRow> rows = RegisterRows(in);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(QStringList(rows[0].begin(), rows[0].end()), cells);
    // The serial number and the registration number run on together.
    QCOMPARE(rows[1][0], QStringLiteral("2"));
    QCOMPARE(rows[1][1], QStringLiteral("118"));
}

void TestRegister::schoolLine_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("expected");
    QTest::newRow("school and year") << "2025"
                                     << "  школа № 5»  "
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
    s.GraduationYear = year;
    s.InstitutionLine2 = line2;
    QCOMPARE(RegisterSchoolLine(s), expected);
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
    QCOMPARE(titles, QStringList{"Книга учёта выданных аттестатов"});
    QVERIFY(device.ops(QStringLiteral("font")).contains(QStringLiteral("Times New Roman 11")));

    // Every sheet: the title, the school, the header's cells and its number; the rows of the
    // class run on from sheet to sheet in list order.
    const QVector<RegisterRow> expected = RegisterRows(in);
    const int minRowHeight = 282;  // 12 mm at 600 dots per inch, less a dot of rounding
    const int a4Width = 7016;
    const int a4Height = 4961;
    int next = 0;
    for (int s = 0; s < sheets.size(); ++s) {
        const Grid grid = gridOf(sheets[s], device);
        QCOMPARE(grid.columnEdges.size(), kRegisterColumnCount + 1);
        QCOMPARE(grid.outside,
                 (QStringList{"Книга учёта выданных аттестатов",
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
    device.charWidth = 60;  // wide letters: a long name cannot stand on one line
    RegisterInputs in;
    in.settings = school();
    const QString oneWord(90, u'ж');
    in.graduates = {graduate(kLongSurname, "Владислав", "Александрович", "01", "1"),
                    graduate("Ли", "Мария", "", "02", "2"), graduate(oneWord, "Ян", "", "03", "3")};
    QCOMPARE(PrintRegister(device, in), 1);
    const Grid grid = gridOf(sheetsOf(device).first(), device);
    QCOMPARE(grid.outside.size(), 3);  // every cell's text inside its ruled cell
    const int nameColumn = 2;
    QCOMPARE(grid.cells[1][nameColumn],
             (QStringList{"Константинопольский-", "Преображенский Владислав", "Александрович"}));
    QCOMPARE(grid.cells[2][nameColumn], QStringList{"Ли Мария"});
    QVERIFY(grid.cells[3][nameColumn].size() >= 3);
    QCOMPARE(grid.cells[3][nameColumn].join(QString()), oneWord + QStringLiteral(" Ян"));
    // The rows grow with their lines; a one-line row keeps the height to sign in.
    const int wrapped = grid.rowEdges[2] - grid.rowEdges[1];
    const int single = grid.rowEdges[3] - grid.rowEdges[2];
    QVERIFY2(wrapped > single, qPrintable(QStringLiteral("%1 %2").arg(wrapped).arg(single)));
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
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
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
    int next = 1;
    for (int s = 0; s < pages.size(); ++s) {
        QVERIFY(pages[s].contains(QStringLiteral("Регистрационный")));
        QVERIFY(pages[s].contains(QStringLiteral("Лист %1 из %2").arg(s + 1).arg(sheetCount)));
        while (pages[s].contains(QStringLiteral("1234%1").arg(500 + next - 1)))
            ++next;
    }
    QCOMPARE(next, 41);
}

QTEST_MAIN(TestRegister)
#include "test_register.moc"
