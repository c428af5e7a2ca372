#include <QTemporaryDir>
#include <QTest>

#include "base/apperror.h"
#include "base/textfile.h"
#include "records/graduaterecord.h"
#include "services/csvexport.h"
#include "services/csvreader.h"
#include "support/errors.h"
#include "support/samples.h"

namespace {

using samples::entry;

// The sample Иванов with one line of additional information and a grade for a subject no longer
// listed and an empty grade.
GraduateRecord ivanov() {
    GraduateRecord r = samples::ivanov();
    r.additionalInfo[0] = QStringLiteral("Награждён грамотой");
    r.grades = {{"Алгебра", "5"}, {"Пение", "4"}, {"Физика", ""}};
    return r;
}

SchoolSettings school(UnusedFieldMode mode = UnusedFieldMode::ZCentredEachLine) {
    SchoolSettings s =
        samples::school(QStringLiteral("2011"), QStringLiteral("МОУ"),
                        QStringLiteral("\"Школа № 5\""), QStringLiteral("И.И. Директоров"));
    s.unusedFieldMode = mode;
    return s;
}

const QStringList kSubjects = {"Алгебра", "Физика"};

// The bytes a fixture file of the export holds.
QByteArray expectedFile(const QString& name) {
    return ReadWholeFile(QStringLiteral(BLANKOVED_TEST_DATA "/") + name);
}

// A subject list with a repeated subject, an empty line and a subject holding ";".
const QStringList kAwkwardSubjects = {"Алгебра", "Физика", "Химия",
                                      "Алгебра", "",       "Черчение; графика"};

// Record lines as a file may hold them: short, without grades, with an empty grade piece, grade
// pieces without "#", with a second "#", with an empty subject, more grades than the supplement
// has slots, and ";", double quotes and line breaks in every kind of field.
QVector<GraduateEntry> awkwardClass() {
    auto raw = [](const QString& line) { return GraduateEntry{DisplayNameOfLine(line), line}; };
    QStringList fixed;
    for (int i = 0; i < kRecordFixedPieces; ++i)
        fixed << (i % 4 == 3 ? QString() : QStringLiteral("поле %1").arg(i));
    const QString pieces = fixed.join(u'|');
    GraduateRecord quoted = ivanov();
    quoted.surnameNom = QStringLiteral("О\"Нил;");
    quoted.birthMonth = QStringLiteral("мар\nта");
    quoted.certSeries = QStringLiteral("Б\rС");
    quoted.additionalInfo[3] = QStringLiteral("\"Отличник\"");
    quoted.grades = {{"Черчение; графика", "\"5\""}, {"Физика", "4;5"}};
    return {entry(ivanov()),
            raw(QStringLiteral("Петров|Иван")),
            raw(QString()),
            raw(pieces),
            raw(pieces + u'|'),
            raw(pieces + QStringLiteral("|Алгебра#5|Физика|Химия#4#лишнее|#3|Алгебра#|Пение#5")),
            entry(quoted),
            raw(pieces + QStringLiteral("|Алгебра#4").repeated(30)),
            {QString(), FormatRecordLine(ivanov())},  // the empty list's placeholder row
            raw(pieces + QStringLiteral("|Физика#3|Химия#")),
            // the last line of additional information, not a grade
            raw(fixed.mid(0, kRecordFixedPieces - 1).join(u'|') + QStringLiteral("|Физика#5"))};
}

}  // namespace

class TestCsvExport : public QObject {
    Q_OBJECT
  private slots:
    void wholeClass();
    void unusedFields_data();
    void unusedFields();
    void quoting_data();
    void quoting();
    void formulaFieldsAsText();
    void noCellStartsAFormula_data();
    void noCellStartsAFormula();
    void classWithoutGraduates();
    void fileIsWindows1251WithCrLf();
    void awkwardRecordLines_data();
    void awkwardRecordLines();
    void wholeExportInOneCall();
    void everyWindows1251Character();
};

void TestCsvExport::wholeClass() {
    GraduateRecord noPatronymic = ivanov();
    noPatronymic.patronymicNom.clear();
    noPatronymic.certCode.clear();
    noPatronymic.certSeries.clear();
    noPatronymic.certNumber.clear();
    const QStringList lines =
        CsvLines(school(), kSubjects, {entry(ivanov()), entry(noPatronymic), entry(ivanov())});
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QStringLiteral("Наименование учреждения;Наименование учреждения;"
                                      "Наименование учреждения;Наименование учреждения;"
                                      "Наименование учреждения;Наименование учреждения;"
                                      "Год окончания;Дата выдачи аттестата;"
                                      "ФИО руководителя учреждения"));
    QCOMPARE(lines[1],
             QStringLiteral("МОУ;\"\"\"Школа № 5\"\"\";;;;;2011;25 июня 2011;И.И. Директоров"));
    QCOMPARE(lines[2], QString());
    QVERIFY(lines[3].startsWith(QStringLiteral(
        "ФИО выпускника;Дата рождения;\"Код, серия, номер аттестата\";Доп.сведения;")));
    QCOMPARE(lines[3].count(QStringLiteral("Доп.сведения;")), 17);
    QCOMPARE(lines[3].count(QStringLiteral("Предмет;Оценка;")), 42);
    QVERIFY(lines[3].endsWith(QStringLiteral(";Предмет;Оценка;")));
    QCOMPARE(lines[3].count(u';'), 104);

    const QStringList fields = lines[4].split(u';');
    QCOMPARE(fields.size(), 104);
    QCOMPARE(fields.mid(0, 4), QStringList({"Иванов Пётр Сергеевич", "01 марта 1995",
                                            "37 БС 0000011", "Награждён грамотой"}));
    QCOMPARE(fields[4], QString(48, u' ') + u'Z');
    // The subject no longer in the list is left out and the next pair moves up; a missing
    // grade stays empty in this mode.
    QCOMPARE(fields.mid(20, 5),
             QStringList({"Алгебра", "5", "Физика", "", QString(28, u' ') + u'Z'}));
    QCOMPARE(fields[103], QString());

    const QStringList second = lines[5].split(u';');
    QCOMPARE(second[0], QStringLiteral("Иванов Пётр "));
    QCOMPARE(second[2], QStringLiteral("  "));
}

void TestCsvExport::unusedFields_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("grade");
    QTest::newRow("none") << int(UnusedFieldMode::ZNone) << ""
                          << ""
                          << "";
    QTest::newRow("one for all") << int(UnusedFieldMode::ZOneForAll) << ""
                                 << ""
                                 << "";
    QTest::newRow("left") << int(UnusedFieldMode::ZLeftEachLine) << "Z"
                          << "Z"
                          << "";
    QTest::newRow("two per line") << int(UnusedFieldMode::ZTwoPerLine) << QString(48, u' ') + "Z"
                                  << QString(28, u' ') + "Z" << QString(10, u' ') + "Z";
}

void TestCsvExport::unusedFields() {
    QFETCH(int, mode);
    const QStringList fields =
        CsvLines(school(UnusedFieldMode(mode)), kSubjects, {entry(ivanov())})[4].split(u';');
    QCOMPARE(fields.size(), 104);
    QTEST(fields[19], "info");
    QTEST(fields[102], "subject");
    QTEST(fields[103], "grade");
}

void TestCsvExport::quoting_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Иванов"
                           << "Иванов Пётр Сергеевич";
    QTest::newRow("spaces stay") << " Иванов "
                                 << " Иванов  Пётр Сергеевич";
    // A spreadsheet may split on "," or a tab as well: such a field is quoted as a whole.
    QTest::newRow("comma") << "x,=1+1"
                           << "\"x,=1+1 Пётр Сергеевич\"";
    QTest::newRow("tab inside") << "x\t@1"
                                << "\"x\t@1 Пётр Сергеевич\"";
    QTest::newRow("semicolon") << "Иванов;Петров"
                               << "\"Иванов;Петров Пётр Сергеевич\"";
    QTest::newRow("double quote") << "О\"Нил"
                                  << "\"О\"\"Нил Пётр Сергеевич\"";
    QTest::newRow("line break") << "Иванов\nПетров"
                                << "\"Иванов\nПетров Пётр Сергеевич\"";
    // What a spreadsheet would run is shown as text.
    QTest::newRow("formula") << "=1+1"
                             << "'=1+1 Пётр Сергеевич";
    QTest::newRow("link formula")
        << "=HYPERLINK(\"http://x\";\"Нажмите\")"
        << "\"'=HYPERLINK(\"\"http://x\"\";\"\"Нажмите\"\") Пётр Сергеевич\"";
    QTest::newRow("plus") << "+Иванов"
                          << "'+Иванов Пётр Сергеевич";
    QTest::newRow("minus and a number") << "-5"
                                        << "'-5 Пётр Сергеевич";
    QTest::newRow("at") << "@Иванов"
                        << "'@Иванов Пётр Сергеевич";
    QTest::newRow("tab") << "\tИванов"
                         << "\"'\tИванов Пётр Сергеевич\"";
    QTest::newRow("CR") << "\rИванов"
                        << "\"'\rИванов Пётр Сергеевич\"";
    QTest::newRow("hyphen inside") << "Иванов-Петров"
                                   << "Иванов-Петров Пётр Сергеевич";
}

void TestCsvExport::quoting() {
    QFETCH(QString, surname);
    GraduateRecord r = ivanov();
    r.surnameNom = surname;
    QFETCH(QString, field);
    PrintData data;
    AssemblePrintData(data, entry(r), kSubjects, school(), ZPadSource::Fixed());
    const QString line = CsvGraduateLine(data);
    QVERIFY2(line.startsWith(field + QStringLiteral(";01 марта 1995;37 БС 0000011;")),
             qPrintable(line.left(60)));
}

// A field of its own: a plain number keeps its sign, a formula is shown as text.
void TestCsvExport::formulaFieldsAsText() {
    QCOMPARE(JoinCsvFields({"-1,5", "+7", "5", "2024", "=1+1", "-", "@x", "+7 999", "1+1", ""}),
             QStringLiteral("\"-1,5\";+7;5;2024;'=1+1;'-;'@x;'+7 999;1+1;"));
}

void TestCsvExport::noCellStartsAFormula_data() {
    QTest::addColumn<QChar>("separator");
    QTest::newRow("semicolon") << QChar(u';');
    QTest::newRow("comma") << QChar(u',');
    QTest::newRow("tab") << QChar(u'\t');
}

// A class whose graduates' names hide a formula behind a comma or a tab, read back by a
// spreadsheet that splits on any of the three separators: the name begins each line, and quoted
// it stays one cell, so no cell begins like a formula. (A field further along the line cannot be
// kept whole that way by a reader that splits on another separator than ";": its quote does not
// begin a cell there.)
void TestCsvExport::noCellStartsAFormula() {
    QFETCH(QChar, separator);
    GraduateRecord r = ivanov();
    r.surnameNom = QStringLiteral("x,=1+1");
    r.firstNameNom = QStringLiteral("Пётр\t+2");
    r.patronymicNom = QStringLiteral("Сергеевич,@SUM(1)");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("класс.csv"));
    WriteCsvFile(path, school(), kSubjects, {entry(r), entry(ivanov()), entry(r)});
    const QVector<CsvRow> rows = SplitCsvRows(DecodeCsvBytes(ReadWholeFile(path)), separator);
    QCOMPARE(rows.size(), 7);
    for (const CsvRow& row : rows) {
        for (const QString& cell : row.cells) {
            const bool formula = !cell.isEmpty() && QStringLiteral("=+-@").contains(cell[0]);
            QVERIFY2(!formula, qPrintable(QStringLiteral("line %1: %2").arg(row.line).arg(cell)));
        }
    }
    // Read on ";", the name is the graduate's as typed.
    if (separator == u';')
        QCOMPARE(rows[4].cells[0], QStringLiteral("x,=1+1 Пётр\t+2 Сергеевич,@SUM(1)"));
}

void TestCsvExport::classWithoutGraduates() {
    const QStringList lines = CsvLines(school(), kSubjects, {});
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[1].section(u';', 6), QStringLiteral("2011;25 июня 2011;И.И. Директоров"));
}

void TestCsvExport::fileIsWindows1251WithCrLf() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("класс.csv"));
    WriteCsvFile(path, {QStringLiteral("Год;Ёж"), QString()});
    QCOMPARE(ReadWholeFile(path), QByteArray("\xc3\xee\xe4;\xa8\xe6\r\n\r\n"));
    // A character Windows-1251 cannot hold fails the export and leaves the old file alone.
    QVERIFY_THROWS_EXCEPTION(AppError, WriteCsvFile(path, {QStringLiteral("Ω")}));
    QCOMPARE(ReadWholeFile(path), QByteArray("\xc3\xee\xe4;\xa8\xe6\r\n\r\n"));
}

void TestCsvExport::awkwardRecordLines_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QString>("file");
    const QStringList none;
    QTest::newRow("Z centred") << int(UnusedFieldMode::ZCentredEachLine) << kAwkwardSubjects
                               << "awkward-z-centred.csv";
    QTest::newRow("Z left") << int(UnusedFieldMode::ZLeftEachLine) << kAwkwardSubjects
                            << "awkward-z-left.csv";
    QTest::newRow("two per line") << int(UnusedFieldMode::ZTwoPerLine) << kAwkwardSubjects
                                  << "awkward-two-per-line.csv";
    // Neither writes a Z into the table: the fields stay empty.
    QTest::newRow("one for all") << int(UnusedFieldMode::ZOneForAll) << kAwkwardSubjects
                                 << "awkward-no-z.csv";
    QTest::newRow("none") << int(UnusedFieldMode::ZNone) << kAwkwardSubjects << "awkward-no-z.csv";
    QTest::newRow("no subject list")
        << int(UnusedFieldMode::ZCentredEachLine) << none << "awkward-no-subjects.csv";
}

// The export reads the record lines itself, however a file holds them: every way to the file
// gives the expected bytes, graduate by graduate as the preview shows them.
void TestCsvExport::awkwardRecordLines() {
    QFETCH(int, mode);
    QFETCH(QStringList, subjects);
    QFETCH(QString, file);
    const SchoolSettings settings = school(UnusedFieldMode(mode));
    const QVector<GraduateEntry> graduates = awkwardClass();
    const QByteArray expected = expectedFile(file);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("класс.csv"));

    WriteCsvFile(path, CsvLines(settings, subjects, graduates));
    QCOMPARE(ReadWholeFile(path), expected);
    WriteCsvText(path, CsvFileText(settings, subjects, graduates));
    QCOMPARE(ReadWholeFile(path), expected);
    WriteCsvFile(path, settings, subjects, graduates);
    QCOMPARE(ReadWholeFile(path), expected);
}

void TestCsvExport::wholeExportInOneCall() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("класс.csv"));
    const QVector<GraduateEntry> graduates = awkwardClass();
    WriteCsvFile(path, school(), kAwkwardSubjects, graduates);
    const QByteArray expected = expectedFile(QStringLiteral("awkward-z-centred.csv"));
    QCOMPARE(ReadWholeFile(path), expected);

    // Every row is announced, the placeholder row too, in list order.
    QVector<int> rows;
    CsvFileText(school(), kSubjects, graduates, [&rows](int row) { rows << row; });
    QCOMPARE(rows.size(), graduates.size());
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i], i);

    // A character Windows-1251 cannot hold stops the export with the file and the character
    // named, and the file written before stays as it was.
    GraduateRecord greek = ivanov();
    greek.additionalInfo[5] = QStringLiteral("Олимпиада «Ω»");
    const QString message = errorOf([&] {
        WriteCsvFile(path, school(), kSubjects, {entry(ivanov()), entry(greek)});
    });
    QVERIFY2(
        message.contains(QStringLiteral("класс.csv")) && message.contains(QStringLiteral("U+03A9")),
        qPrintable(message));
    QCOMPARE(ReadWholeFile(path), expected);
}

// Each character of the code page is written as the text-file layer's encoder writes it.
void TestCsvExport::everyWindows1251Character() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("все.csv"));
    QStringList held;
    QStringList refused;
    for (int b = 1; b < 256; ++b) {
        if (b == '\r' || b == '\n' || b == 0x1A)
            continue;
        const QString line = DecodeTextLines(QByteArray(1, char(b))).value(0);
        const bool encoded = errorOf([&] { EncodeTextLines({line}, path); }) == u"<no error>";
        (encoded ? held : refused) << line;
    }
    QVERIFY(held.size() > 240);
    WriteCsvFile(path, held);
    QCOMPARE(ReadWholeFile(path), EncodeTextLines(held, path));
    WriteCsvText(path, held.join(QString()) + QStringLiteral("\r\n"));
    QCOMPARE(ReadWholeFile(path), EncodeTextLines({held.join(QString())}, path));
    for (const QString& line : refused)
        QVERIFY_THROWS_EXCEPTION(AppError, WriteCsvText(path, line + QStringLiteral("\r\n")));
}

QTEST_APPLESS_MAIN(TestCsvExport)
#include "test_csvexport.moc"
