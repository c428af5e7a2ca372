/*
 * Prints real PDFs and inspects them, both directly through QtPrintDevice on a HighResolution
 * QPrinter and through the program's command line, which RunProgram starts with given arguments
 * and an optional TMPDIR. initTestCase writes a class of two graduates to a project file in a
 * temporary folder, and the command-line tests name it with base=. The tests check where words
 * land (from PdfWords), the characters in the PDF's character maps (read by mappedCharacters),
 * error messages, exit status 1, and the files left in output folders. Other tests cover the
 * blank-code rewrite of character maps, CSV export and telling a whole PDF from a damaged one.
 */
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "base/apperror.h"
#include "base/pendingfile.h"
#include "base/textfile.h"
#include "print/pagedrawers.h"
#include "print/pdfblanks.h"
#include "print/pdfcheck.h"
#include "print/printgeometry.h"
#include "print/qtprintdevice.h"
#include "project/registerorder.h"
#include "services/csvexport.h"
#include "support/pdfprinter.h"
#include "support/printfixtures.h"
#include "support/programrun.h"

using namespace fixtures;

namespace {

// Returns the first word whose text matches exactly, or a default PdfWord if none does. The tests
// tell a found word from the default by its xMin.
PdfWord find(const QVector<PdfWord>& words, const QString& text) {
    for (const PdfWord& word : words)
        if (word.text == text)
            return word;
    return {};
}

// The characters that a PDF's character maps give its glyphs, all maps together, read as a PDF
// reader reads them: "<glyph> <character>" pairs, and "<first> <last> <character>" runs or
// "<first> <last> [<character> ...]" lists.
QList<char32_t> mappedCharacters(const QByteArray& pdf) {
    // Matches either a hex string in angle brackets, capturing its digits, or a lone square
    // bracket that opens or closes a list.
    static const QRegularExpression token(QStringLiteral("<([0-9A-Fa-f]+)>|\\[|\\]"));
    // The lazy match runs from a begin to the nearest end of the same kind, across lines; a begin
    // without its end matches nothing.
    static const QRegularExpression section(QStringLiteral("begin(bfchar|bfrange)(.*?)end\\1"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QList<char32_t> out;
    // Latin-1 turns each byte into one character, so binary stream bytes still go through the
    // scan.
    for (auto s = section.globalMatch(QString::fromLatin1(pdf)); s.hasNext();) {
        const auto m = s.next();
        QStringList t;
        for (auto it = token.globalMatch(m.captured(2)); it.hasNext();) {
            const auto tm = it.next();
            // Keeps the digits of a hex string or the bracket itself, so the range code can see
            // where a list starts and ends.
            t << (tm.captured(1).isEmpty() ? tm.captured(0) : tm.captured(1));
        }
        const auto hex = [](const QString& h) { return char32_t(h.toUInt(nullptr, 16)); };
        // In bfchar the tokens alternate between glyph and character, and the odd positions are
        // the characters: <000a> <0009> gives 0x9.
        if (m.captured(1) == u"bfchar") {
            for (int i = 1; i < t.size(); i += 2)
                out << hex(t.at(i));
            continue;
        }
        // Each bfrange entry is a first and last glyph followed by either a start character or a
        // bracketed list.
        for (int i = 0; i + 2 < t.size();) {
            // A list gives one character per glyph, read up to the closing bracket.
            if (t.at(i + 2) == u"[") {
                int j = i + 3;
                for (; j < t.size() && t.at(j) != u"]"; ++j)
                    out << hex(t.at(j));
                i = j + 1;
            } else {
                // A run maps glyph g to start + (g − first): <0005> <0007> <0041> gives 0x41, 0x42
                // and 0x43.
                for (uint g = hex(t.at(i)); g <= hex(t.at(i + 1)); ++g)
                    out << hex(t.at(i + 2)) + (g - hex(t.at(i)));
                i += 3;
            }
        }
    }
    return out;
}

}  // namespace

class TestPrintOutput : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void pdfPrinterMetrics();
    void abortedDocumentLeavesNoFile();
    void leadingBlanksMoveTheText_data();
    void leadingBlanksMoveTheText();
    void blanksInCharacterMaps_data();
    void blanksInCharacterMaps();
    void copiedTextHasBlanks_data();
    void copiedTextHasBlanks();
    void commandLinePrintsPdf();
    void commandLineControlListForAll();
    void commandLineErrors_data();
    void commandLineErrors();
    void commandLineExportsCsv();
    void commandLineOutputOverInput_data();
    void commandLineOutputOverInput();
    void commandLinePdfBesideItsTarget();
    void wholePdf_data();
    void wholePdf();

  private:
    // Starts the program with the arguments and returns its exit status, storing its error output
    // if asked; a non-empty temporaryFolder is passed as TMPDIR.
    int run(const QStringList& arguments, QString* errors = nullptr,
            const QString& temporaryFolder = QString());
    // Holds the project and the PDFs the tests write; the folder is removed when the test object
    // is destroyed.
    QTemporaryDir m_dir;
    QString m_project;
    // The class written to m_project, kept so that outputs can be compared with what was written.
    ProjectData m_data;
};

void TestPrintOutput::initTestCase() {
    // copiedTextHasBlanks starts pdftotext, so the run stops at once with a hint if it is missing.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed: scripts/install-deps.sh installs it");
    QVERIFY(m_dir.isValid());
    m_data.settings = settings(UnusedFieldMode::ZCentredEachLine);
    // Three subjects on CRLF-separated lines; each graduate below has grades in only some of them.
    m_data.subjectsText = QStringLiteral("Алгебра\r\nФизика\r\nХимия");
    GraduateRecord first = record(0);
    first.grades = {{"Алгебра", "5"}, {"Физика", "4"}};
    GraduateRecord second = record(0);
    // A different surname lets the second graduate's page be told apart in the PDFs.
    second.surnameNom = QStringLiteral("Петрова");
    second.grades = {{"Химия", "3"}};
    m_data.graduates = {entry(first), entry(second)};
    // The name has a Cyrillic letter and a space, so such paths go through the command line too.
    m_project = m_dir.filePath(QStringLiteral("9а класс.blv"));
    WriteProject(m_project, m_data);
}

int TestPrintOutput::run(const QStringList& arguments, QString* errors,
                         const QString& temporaryFolder) {
    QVector<std::pair<QString, QString>> environment;
    // TMPDIR is added only when a folder is given.
    if (!temporaryFolder.isEmpty())
        environment.append({QStringLiteral("TMPDIR"), temporaryFolder});
    const ProgramRun run = RunProgram(arguments, environment);
    if (errors)
        *errors = run.err;
    return run.status;
}

void TestPrintOutput::pdfPrinterMetrics() {
    // HighResolution on a PDF printer gives 600 dpi in both directions; the 4 mm page margins come
    // back as the physical offset.
    QPrinter printer(QPrinter::HighResolution);
    printToPdf(printer, m_dir.filePath(QStringLiteral("metrics.pdf")));
    printer.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
    QtPrintDevice device(printer);
    const PrinterMetrics m = ReadPrinterMetrics(device);
    QCOMPARE(m.dpiX, 600);
    QCOMPARE(m.dpiY, 600);
    QCOMPARE(m.physOffsetXMm, 4);
    QCOMPARE(m.physOffsetYMm, 4);
    device.setFont(QStringLiteral("Times New Roman"), 14);
    // Measures in printer dots at 600 dpi.
    const int z = device.textWidth(QStringLiteral("Z"));
    QVERIFY(z > 50 && z < 150);  // about 0.6 em of a 14-point letter at 600 dpi
    // An empty text measures zero.
    QCOMPARE(device.textWidth(QString()), 0);
}

void TestPrintOutput::abortedDocumentLeavesNoFile() {
    const QString path = m_dir.filePath(QStringLiteral("aborted.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printToPdf(printer, path, 0);
    QtPrintDevice device(printer);
    PrintInputs in = inputs(record(2), 2, UnusedFieldMode::ZCentredEachLine);
    // A value of 103.0 in this template entry makes the page throw AppError part of the way
    // through, and afterwards no PDF may exist at the path.
    in.templates.value(TemplatePage::TitleOrdinary, 20) = QStringLiteral("103.0");
    PrintData data;
    AssemblePrintData(data, in.row, in.subjects, in.settings, ZPadSource::Fixed());
    QVERIFY_THROWS_EXCEPTION(
        AppError, PrintCertificateTitlePage(device, TemplatePage::TitleOrdinary, data, in));
    QVERIFY(!QFile::exists(path));

    // The printer is still usable: the next page prints whole.
    in.templates = TemplateSet();
    // The new page must come out as a one-page PDF at the same path, so the failed page left
    // nothing in it.
    PrintCertificateTitlePage(device, TemplatePage::TitleOrdinary, data, in);
    const auto pages = PdfWords(path);
    QCOMPARE(pages.size(), 1);
    // xMin above 0 shows the word was found, since the default word does not pass.
    QVERIFY(find(pages[0], QStringLiteral("Иванову")).xMin > 0);
}

void TestPrintOutput::leadingBlanksMoveTheText_data() {
    QTest::addColumn<int>("blanks");
    QTest::addColumn<QString>("word");
    // 44 blanks before a Z, as a Z mark's pad uses.
    QTest::newRow("a Z mark's pad") << 44 << "Z";
    QTest::newRow("one blank before a name") << 1 << "Иванов";
    QTest::newRow("a name with a blank inside") << 3 << "Иванов Иван";
}

// The blanks before a text leave no ink but still move it: the text after them lands where the
// same text drawn from the blanks' end lands, and a text of blanks alone draws nothing.
void TestPrintOutput::leadingBlanksMoveTheText() {
    QFETCH(int, blanks);
    QFETCH(QString, word);
    const QString path = m_dir.filePath(QStringLiteral("blanks.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printToPdf(printer, path);
    QtPrintDevice device(printer);
    device.setOrientation(PageOrientation::Landscape);
    device.beginDocument();
    device.setFont(QStringLiteral("Times New Roman"), 14);
    const QString pad(blanks, u' ');
    // The first line draws pad and word together; the second moves the word right by the pad's
    // measured width; the third draws the pad alone, which must leave no word.
    device.drawText(600, 600, pad + word);
    device.drawText(600 + device.textWidth(pad), 1200, word);
    device.drawText(600, 1800, pad);
    device.endDocument();

    const auto pages = PdfWords(path);
    QCOMPARE(pages.size(), 1);
    // A word with a blank inside comes back as two words, and only the first part is compared by
    // position.
    const QString first = word.section(u' ', 0, 0);
    QVector<PdfWord> found;
    for (const PdfWord& box : pages[0]) {
        // Any other word, including anything from the blanks-only line, fails the test.
        QVERIFY2(box.text == first || box.text == word.section(u' ', 1), qPrintable(box.text));
        if (box.text == first)
            found << box;
    }
    // Exactly two copies: one from each of the first two lines.
    QCOMPARE(found.size(), 2);
    // Within a dot: the width of the pad is measured to whole dots, the glyphs placed finer.
    QVERIFY2(qAbs(found[0].xMin - found[1].xMin) < 0.15,
             qPrintable(QStringLiteral("%1 against %2").arg(found[0].xMin).arg(found[1].xMin)));
    // The first line lies above the second (600 against 1200 dots), which tells which found word
    // is which.
    QVERIFY(found[0].yMin < found[1].yMin);
}

void TestPrintOutput::blanksInCharacterMaps_data() {
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QByteArray>("expected");
    // The usual opening of a character-map stream, so the map is found amid ordinary PDF text.
    const QByteArray head = "stream\n/CIDInit /ProcSet findresource begin\n";
    // In a list, the tab (0009) as a character becomes 0020 and the neighbouring characters stay
    // as they are.
    QTest::newRow("tab in a list") << head +
                                          "2 beginbfrange\n<0000> <0000> <0000>\n"
                                          "<0001> <0003> [<0418> <0009> <0432> ]\nendbfrange"
                                   << head +
                                          "2 beginbfrange\n<0000> <0000> <0000>\n"
                                          "<0001> <0003> [<0418> <0020> <0432> ]\nendbfrange";
    // A range of one glyph whose character is a tab changes too.
    QTest::newRow("tab for one glyph")
        << QByteArray("beginbfrange\n<0005> <0005> <0009>\nendbfrange")
        << QByteArray("beginbfrange\n<0005> <0005> <0020>\nendbfrange");
    // Glyph number 0009 keeps its number; only the character 0009 given to glyph 000a changes.
    QTest::newRow("glyph number 9 stays, its character changes")
        << QByteArray("beginbfchar\n<0009> <0041>\n<000a> <0009>\nendbfchar")
        << QByteArray("beginbfchar\n<0009> <0041>\n<000a> <0020>\nendbfchar");
    // A run that starts at the tab covers 0009, 000a and 000b, and is left unchanged.
    QTest::newRow("a run from a tab stays")
        << QByteArray("beginbfrange\n<0005> <0007> <0009>\nendbfrange")
        << QByteArray("beginbfrange\n<0005> <0007> <0009>\nendbfrange");
    // Hex strings outside begin and end are not characters and stay as they are.
    QTest::newRow("outside a map")
        << QByteArray("<0009> beginbfchar <0001> <0041> endbfchar <0009>")
        << QByteArray("<0009> beginbfchar <0001> <0041> endbfchar <0009>");
    // Without endbfchar nothing counts as a map.
    QTest::newRow("map without its end")
        << QByteArray("beginbfchar <0001> <0009>") << QByteArray("beginbfchar <0001> <0009>");
}

// Only the tab among the characters changes to a blank, in place.
void TestPrintOutput::blanksInCharacterMaps() {
    QFETCH(QByteArray, pdf);
    QFETCH(QByteArray, expected);
    QByteArray changed = pdf;
    // The in-memory rewrite returns 1 when the bytes changed and 0 when not; 0009 and 0020 have
    // the same number of digits, so the length stays the same.
    QCOMPARE(GiveBlanksTheirCode(changed), pdf == expected ? 0 : 1);
    QCOMPARE(changed, expected);

    const QString path = m_dir.filePath(QStringLiteral("map.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(pdf);
    file.close();
    // The file version must leave the same bytes on disk.
    QVERIFY(GiveBlanksTheirCodeInFile(path));
    QCOMPARE(ReadWholeFile(path), expected);
}

void TestPrintOutput::copiedTextHasBlanks_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("Times New Roman") << "Times New Roman";
    QTest::newRow("Bookman Old Style") << "Bookman Old Style";
}

// Text copied from a printed page has blanks between its words: no glyph stands for a control
// character, the blank's glyph stands for the blank, and the words read back as drawn.
void TestPrintOutput::copiedTextHasBlanks() {
    QFETCH(QString, family);
    const QString path = m_dir.filePath(QStringLiteral("copied.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printToPdf(printer, path);
        QtPrintDevice device(printer);
        // Collecting pages keeps both documents' pages in one PDF until finishOutput, so two
        // begin–end pairs give two pages.
        device.setCollectPages(true);
        for (const QString& text :
             {QStringLiteral("Иванову Ивану Ивановичу"), QStringLiteral("Петровой  Анне Z")}) {
            device.beginDocument();
            device.setFont(family, 14);
            device.drawText(600, 600, text);
            device.endDocument();
        }
        device.finishOutput();
    }
    const QList<char32_t> characters = mappedCharacters(ReadWholeFile(path));
    // Each mapped character must be 0 or at least 0x20, so no glyph stands for a control character
    // such as a tab.
    QVERIFY(characters.contains(U' '));
    for (const char32_t c : characters)
        QVERIFY2(c == 0 || c >= 0x20, qPrintable(QString::number(uint(c), 16)));

    QProcess text;
    // -raw keeps the text in the order it was drawn, and "-" sends it to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    // Pages are split at form feeds, and the double blank comes back as a single one.
    QCOMPARE(QString::fromUtf8(text.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts),
             QStringList({"Иванову Ивану Ивановичу\n", "Петровой Анне Z\n"}));
}

void TestPrintOutput::commandLinePrintsPdf() {
    const QString out = m_dir.filePath(QStringLiteral("spread.pdf"));
    QString errors;
    // Prints only the grades spread for graduate 1, at 600 dpi with 4 mm margins.
    QCOMPARE(run({"--print-pdf=" + out, "--page=supplement-grades", "--graduate=1",
                  "--resolution=600", "--margins=4", "base=" + m_project},
                 &errors),
             0);
    const auto pages = PdfWords(out);
    QCOMPARE(pages.size(), 1);
    // The left row-1 subject at (343, 487) dots of the printable area, which starts 4 mm into
    // the sheet: 52.5 and 69.8 points from the sheet's corner.
    const PdfWord algebra = find(pages[0], QStringLiteral("Алгебра"));
    // 343 dots at 600 dpi is 14.5 mm, plus 4 mm gives 18.5 mm, which is 52.5 pt; 487 dots give
    // 24.6 mm, which is 69.8 pt.
    QVERIFY2(qAbs(algebra.xMin - 52.5) < 1.0, qPrintable(QString::number(algebra.xMin)));
    QVERIFY2(qAbs(algebra.yMin - 69.8) < 1.0, qPrintable(QString::number(algebra.yMin)));
    // The grade, centred on its cell, and the second row 8.625 mm lower.
    QVERIFY(find(pages[0], QStringLiteral("(отл.)")).xMin > 300);
    // 8.625 mm is 24.45 pt (8.625 / 25.4 × 72).
    QVERIFY(qAbs(find(pages[0], QStringLiteral("Физика")).yMin - algebra.yMin - 24.45) < 0.5);
    // Only graduate 1 is printed, so Петрова must not be found.
    QVERIFY(find(pages[0], QStringLiteral("Петрова")).xMin < 0);
    QVERIFY(QFileInfo(out).permissions() & QFileDevice::ReadOwner);
}

void TestPrintOutput::commandLineControlListForAll() {
    const QString out = m_dir.filePath(QStringLiteral("control.pdf"));
    // Without --graduate every graduate gets a page, in order.
    QCOMPARE(run({"--print-pdf=" + out, "--page=control-list", "base=" + m_project}), 0);
    const auto pages = PdfWords(out);
    QCOMPARE(pages.size(), 2);
    QVERIFY(find(pages[0], QStringLiteral("Иванов")).xMin > 0);
    QVERIFY(find(pages[1], QStringLiteral("Петрова")).xMin > 0);
    // Portrait, no margins: "ФИО" at 17 mm from the left and 18 mm (20 mm with OffsetY −2) from
    // the top of the sheet.
    const PdfWord fio = find(pages[0], QStringLiteral("ФИО"));
    // 48.2 pt is 17 mm and 51.0 pt is 18 mm (x / 25.4 × 72).
    QVERIFY2(qAbs(fio.xMin - 48.2) < 1.0, qPrintable(QString::number(fio.xMin)));
    QVERIFY2(qAbs(fio.yMin - 51.0) < 1.0, qPrintable(QString::number(fio.yMin)));
}

void TestPrintOutput::commandLineErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("templateValue");  // "<page>:<editor box>=<text>" for maket=
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option") << QStringList{"--page=title-special", "--bogus"} << ""
                                    << "Неизвестный параметр: --bogus";
    QTest::newRow("unknown page") << QStringList{"--page=cover"} << ""
                                  << "Неизвестная страница";
    QTest::newRow("no page") << QStringList{} << ""
                             << "Не указана страница";
    QTest::newRow("bad resolution")
        << QStringList{"--page=title-special", "--resolution=high"} << ""
        << "Разрешение";
    QTest::newRow("no such graduate") << QStringList{"--page=title-special", "--graduate=3"} << ""
                                      << "номером 3 нет";
    // Entry 13 of template page 3 is set to 8.625; the error has to come before anything is drawn.
    QTest::newRow("row pitch before anything is drawn")
        << QStringList{"--page=supplement-grades"} << "3:13=8.625"
        << "«8.625» — не число миллиметров";
    // Here the bad value is met part of the way through a page.
    QTest::newRow("template value part-way through")
        << QStringList{"--page=title-ordinary"} << "0:23=111.0"
        << "«111.0» — не число миллиметров";
}

void TestPrintOutput::commandLineErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, templateValue);
    QFETCH(QString, message);
    QTemporaryDir outDir;
    const QString out = outDir.filePath(QStringLiteral("out.pdf"));
    // Each row writes into a fresh folder, so any leftover file can be seen.
    arguments << "--print-pdf=" + out << "base=" + m_project;
    if (!templateValue.isEmpty()) {
        TemplateSet templates;
        // "0:23=111.0" gives page 0, box 23 and the text 111.0.
        const int colon = templateValue.indexOf(u':');
        const int eq = templateValue.indexOf(u'=');
        templates.value(TemplatePage(templateValue.left(colon).toInt()),
                        templateValue.mid(colon + 1, eq - colon - 1).toInt()) =
            templateValue.mid(eq + 1);
        const QString maket = m_dir.filePath(QStringLiteral("bad.mkt"));
        WriteTemplateFile(maket, templates);
        arguments << "maket=" + maket;
    }
    QString errors;
    // Every listed error ends with exit status 1.
    QCOMPARE(run(arguments, &errors), 1);
    QVERIFY2(errors.contains(message), qPrintable(errors));
    // No partial output and no temporary file left behind.
    QCOMPARE(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestPrintOutput::commandLineExportsCsv() {
    const QString out = m_dir.filePath(QStringLiteral("класс.csv"));
    QCOMPARE(run({"--export-csv=" + out, "base=" + m_project}), 0);
    // The expected bytes are built by the same CSV code from the data written, encoded by
    // EncodeTextLines with the output path.
    const QByteArray expected = EncodeTextLines(
        CsvLines(m_data.settings, SubjectLines(m_data.subjectsText), m_data.graduates), out);
    QCOMPARE(ReadWholeFile(out), expected);

    QString errors;
    // A missing project ends with status 1 and an error naming the file.
    QCOMPARE(run({"--export-csv=" + out, "base=" + m_dir.filePath("нет.blv")}, &errors), 1);
    QVERIFY2(errors.contains(QStringLiteral("нет.blv")), qPrintable(errors));

    // The graduates go from their file straight to the table: a graduates file in UTF-8 gives
    // the same bytes, and one whose last graduate holds a character that Windows-1251 lacks
    // stops the export with the file and the character named, the table written before kept
    // and no temporary left.
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("9а класс.blv"));
    WriteProject(project, m_data);
    QString lines;
    for (const GraduateEntry& graduate : m_data.graduates)
        lines += graduate.recordLine + QStringLiteral("\r\n");
    const QString graduatesFile = dir.filePath(QStringLiteral("9а класс.blvb"));
    // Rewrites the graduates file with the same lines in UTF-8.
    WriteFileAtomically(graduatesFile, lines.toUtf8());
    const QString table = dir.filePath(QStringLiteral("класс.csv"));
    QCOMPARE(run({"--export-csv=" + table, "base=" + project}), 0);
    QCOMPARE(ReadWholeFile(table), expected);

    // A copy of the first graduate whose additional info holds Ω (U+03A9) is added as the last
    // line.
    GraduateRecord greek = ParseRecordLine(m_data.graduates.at(0).recordLine);
    greek.additionalInfo[2] = QStringLiteral("Олимпиада «Ω»");
    WriteFileAtomically(graduatesFile, (lines + FormatRecordLine(greek)).toUtf8());
    QCOMPARE(run({"--export-csv=" + table, "base=" + project}, &errors), 1);
    QVERIFY2(
        errors.contains(QStringLiteral("класс.csv")) && errors.contains(QStringLiteral("U+03A9")),
        qPrintable(errors));
    // The table from the previous successful run is left as it was.
    QCOMPARE(ReadWholeFile(table), expected);
    // No pending-file name may remain in the folder.
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(!IsPendingFileName(name), qPrintable(name));
}

void TestPrintOutput::commandLineOutputOverInput_data() {
    QTest::addColumn<QString>("option");  // the output option without its value
    QTest::addColumn<QString>("output");  // the file name in the project's folder
    QTest::addColumn<QString>("input");   // the input it names
    QTest::newRow("CSV over the graduates file") << "--export-csv"
                                                 << "9а класс.blvb"
                                                 << "9а класс.blvb";
    // A symbolic link whose name looks like an output file and which points at the subjects file;
    // the error must name the file it points to.
    QTest::newRow("CSV over a link to the subjects file") << "--export-csv"
                                                          << "subjects-link.csv"
                                                          << "9а класс.blvs";
    QTest::newRow("PDF over the project file") << "--print-pdf"
                                               << "9а класс.blv"
                                               << "9а класс.blv";
    QTest::newRow("PDF over the template file") << "--print-pdf"
                                                << "школа.mkt"
                                                << "школа.mkt";
    // The register's order file belongs to the class as much as its four files.
    QTest::newRow("CSV over the order file") << "--export-csv"
                                             << "9а класс.blvo"
                                             << "9а класс.blvo";
    QTest::newRow("PDF over the order file") << "--print-pdf"
                                             << "9а класс.blvo"
                                             << "9а класс.blvo";
    QTest::newRow("summary over the order file") << "--summary"
                                                 << "9а класс.blvo"
                                                 << "9а класс.blvo";
}

void TestPrintOutput::commandLineOutputOverInput() {
    QFETCH(QString, option);
    QFETCH(QString, output);
    QFETCH(QString, input);
    // A copy of the class of its own, so that nothing the other tests use is at stake.
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("9а класс.blv"));
    WriteProject(project, m_data);
    const QString maket = dir.filePath(QStringLiteral("школа.mkt"));
    WriteTemplateFile(maket, TemplateSet());
    // Writes the class's order file, so that the .blvo rows have a real file to protect.
    WriteRegisterOrder(project, {QStringLiteral("20.06.2025"), QStringLiteral("45-о")});
    // QFile::link makes subjects-link.csv point at the subjects file.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("9а класс.blvs")),
                        dir.filePath(QStringLiteral("subjects-link.csv"))));
    // The names and contents are recorded so that afterwards every file can be compared byte for
    // byte.
    const QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QList<QByteArray> before;
    for (const QString& name : names)
        before << ReadWholeFile(dir.filePath(name));

    QStringList arguments{option + u'=' + dir.filePath(output), "base=" + project};
    // A PDF run also needs a page, and the template file is passed so that it is one of the
    // inputs.
    if (option == u"--print-pdf")
        arguments << "--page=control-list"
                  << "maket=" + maket;
    QString errors;
    QCOMPARE(run(arguments, &errors), 1);
    // Both files are named, and nothing is written.
    QVERIFY2(
        errors.contains(QStringLiteral("Нельзя записать файл \"%1\"").arg(dir.filePath(output))),
        qPrintable(errors));
    QVERIFY2(errors.contains(
                 QStringLiteral("\"%1\", из которого берутся данные").arg(dir.filePath(input))),
             qPrintable(errors));
    // No file is added or removed, and every file keeps its bytes.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(ReadWholeFile(dir.filePath(names.at(i))), before.at(i));
}

void TestPrintOutput::commandLinePdfBesideItsTarget() {
    // The system's temporary folder is not used: the PDF is written beside its target, even when
    // the temporary folder is missing.
    const QString out = m_dir.filePath(QStringLiteral("beside.pdf"));
    QString errors;
    // TMPDIR names a folder that does not exist, yet the run succeeds.
    QCOMPARE(run({"--print-pdf=" + out, "--page=control-list", "base=" + m_project}, &errors,
                 m_dir.filePath(QStringLiteral("no such folder"))),
             0);
    // Two graduates give two control-list pages.
    QCOMPARE(PdfWords(out).size(), 2);

    // The output's place is checked before a page is rendered: a folder in the way is reported,
    // not the template value that rendering would stumble on.
    TemplateSet templates;
    // A template value that would stop rendering, so the test can show that the place check comes
    // first.
    templates.value(TemplatePage::TitleOrdinary, 23) = QStringLiteral("111.0");
    const QString maket = m_dir.filePath(QStringLiteral("beside.mkt"));
    WriteTemplateFile(maket, templates);
    QTemporaryDir outDir;
    // A folder named out.pdf stands where the file would be written.
    QVERIFY(QDir(outDir.path()).mkdir(QStringLiteral("out.pdf")));
    QCOMPARE(run({"--print-pdf=" + outDir.filePath(QStringLiteral("out.pdf")),
                  "--page=title-ordinary", "base=" + m_project, "maket=" + maket},
                 &errors),
             1);
    QVERIFY2(errors.contains(QStringLiteral("папка с тем же именем")), qPrintable(errors));
    // The bad template value must not appear, because the output's place is checked first.
    QVERIFY2(!errors.contains(QStringLiteral("111.0")), qPrintable(errors));
    QCOMPARE(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestPrintOutput::wholePdf_data() {
    QTest::addColumn<int>("cutAt");    // bytes cut from the end; -1: half the file
    QTest::addColumn<int>("dropped");  // bytes missing from the middle (a write that failed)
    QTest::addColumn<bool>("whole");
    QTest::newRow("as written") << 0 << 0 << true;
    QTest::newRow("cut in the middle") << -1 << 0 << false;
    // Cutting 7 bytes removes the file's end mark.
    QTest::newRow("cut before its end mark") << 7 << 0 << false;
    QTest::newRow("a piece missing in the middle") << 0 << 4096 << false;
    // A gap of only 3 bytes still has to be found.
    QTest::newRow("a few bytes missing in the middle") << 0 << 3 << false;
}

// A PDF that the disk took only in part is told from a whole one.
void TestPrintOutput::wholePdf() {
    QFETCH(int, cutAt);
    QFETCH(int, dropped);
    QFETCH(bool, whole);
    const QString path = m_dir.filePath(QStringLiteral("whole.pdf"));
    QCOMPARE(run({"--print-pdf=" + path, "--page=control-list", "base=" + m_project}), 0);
    QByteArray bytes = ReadWholeFile(path, 1 << 24);
    // More than 8192 bytes, so removing 4096 bytes a third of the way in falls inside the file.
    QVERIFY(bytes.size() > 8192);
    // cutAt −1 removes half the file, and 0 removes nothing.
    bytes.chop(cutAt >= 0 ? cutAt : bytes.size() / 2);
    // Removes `dropped` bytes a third of the way into what is left; 0 removes nothing.
    bytes.remove(bytes.size() / 3, dropped);
    // The damaged bytes replace the file whole, so the check reads exactly these bytes.
    WriteFileAtomically(path, bytes);
    QCOMPARE(IsWholePdfFile(path), whole);
}

QTEST_MAIN(TestPrintOutput)
#include "test_printoutput.moc"
