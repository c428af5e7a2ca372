/*
 * Checks the template file and its values. A default TemplateSet must write exactly kStartFile and
 * read it back unchanged. Files of the wrong line count, missing files and values that
 * Windows-1251 cannot hold must leave the set or the file untouched. Each box of a page must map
 * to three consecutive file values. ParseMm must accept only comma-decimal millimetre texts, and
 * refusals must show their control characters as escapes.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "base/apperror.h"
#include "print/millimetres.h"
#include "support/errors.h"
#include "support/testfiles.h"
#include "templates/templateset.h"

namespace {

// The start values as the template file holds them: the two certificate title pages (42 values
// each), the supplement title page (34) and the grades spread (13).
const QByteArray kStartFile =
    "155,5\r\n49\r\n125\r\n155,5\r\n57\r\n125\r\n155,5\r\n65\r\n125\r\n209\r\n77,5\r\n25\r\n"
    "155,5\r\n87\r\n125\r\n155,5\r\n95\r\n125\r\n155,5\r\n103\r\n125\r\n"
    "155,5\r\n111\r\n125\r\n155,5\r\n119\r\n125\r\n155,5\r\n127\r\n125\r\n"
    "184\r\n145\r\n11\r\n199\r\n145\r\n33,5\r\n239\r\n145\r\n9\r\n255,5\r\n5\r\n25\r\n"
    "155,5\r\n51\r\n125\r\n155,5\r\n59\r\n125\r\n155,5\r\n67\r\n125\r\n210\r\n81,5\r\n24\r\n"
    "155,5\r\n93,1\r\n125\r\n155,5\r\n101,1\r\n125\r\n155,5\r\n109,1\r\n125\r\n"
    "155,5\r\n117,1\r\n125\r\n155,5\r\n125,1\r\n125\r\n155,5\r\n133,1\r\n125\r\n"
    "184\r\n155\r\n11\r\n199\r\n155\r\n33,5\r\n239\r\n155\r\n9\r\n255,5\r\n5\r\n25\r\n"
    "187\r\n65,5\r\n61\r\n150\r\n85,5\r\n135\r\n150\r\n94,5\r\n135\r\n150\r\n103,5\r\n135\r\n"
    "177\r\n123,5\r\n10\r\n191\r\n123,5\r\n25\r\n219,5\r\n123,5\r\n10\r\n"
    "4\r\n20\r\n136\r\n8\r\n28\r\n161\r\n10\r\n43,5\r\n161\r\n34,5\r\n74\r\n161\r\n8\r\n"
    "8,5\r\n19\r\n87\r\n95,5\r\n19\r\n45\r\n150,5\r\n19\r\n87\r\n237,5\r\n19\r\n45\r\n8,625\r\n";

}  // namespace

// Each _data slot supplies rows that QTest runs one at a time through the slot of the same name.
class TestTemplates : public QObject {
    Q_OBJECT

  private slots:
    void startValuesFile();
    void readTemplateFile_data();
    void readTemplateFile();
    void missingFileChangesNothing();
    void unencodableValueWritesNothing();
    void boxesOfThePages_data();
    void boxesOfThePages();
    void parseMm_data();
    void parseMm();
};

void TestTemplates::startValuesFile() {
    // One line per value: 42 + 42 + 34 + 13 = 131, the page counts given for kStartFile.
    QCOMPARE(kStartFile.count("\r\n"), 131);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2011.mkt"));
    // A default-constructed set writes the start values, which are then compared byte for byte.
    WriteTemplateFile(path, TemplateSet());
    QCOMPARE(readFile(path), kStartFile);

    TemplateSet read;
    // Every value is first set to "x", so the comparison below passes only if reading replaces
    // each one of them.
    for (int i = 0; i < TemplateSet::kValueCount; ++i)
        read.value(i) = QStringLiteral("x");
    ReadTemplateFile(path, read);
    QVERIFY(read == TemplateSet());
}

namespace {

// `head` and as many empty lines after it as make a whole template file.
QByteArray wholeFile(const QByteArray& head, int headLines) {
    // The head must end with a line break. For example, a two-line head gets kValueCount - 2 empty
    // lines, so the file has exactly kValueCount lines.
    return head + QByteArray("\r\n").repeated(TemplateSet::kValueCount - headLines);
}

}  // namespace

void TestTemplates::readTemplateFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("firstValues");  // the rest read as empty
    QTest::addColumn<QString>("refusal");          // the count named; empty: read
    QByteArray lines131;
    QByteArray lines140;
    QStringList values;
    // lines140 holds 1 to 140 with one number per line; lines131 and values stop at kValueCount,
    // so values[i] is the text of line i + 1.
    for (int i = 1; i <= 140; ++i) {
        lines140 += QByteArray::number(i) + "\r\n";
        if (i <= TemplateSet::kValueCount) {
            lines131 += QByteArray::number(i) + "\r\n";
            values.append(QString::number(i));
        }
    }
    QTest::newRow("whole") << lines131 << values << "";
    // One trailing empty line is accepted; two are refused, as the last row shows.
    QTest::newRow("one empty line more") << lines131 + "\r\n" << values << "";
    QTest::newRow("LF only, no final break")
        << QByteArray(lines131).replace("\r", "").chopped(1) << values << "";
    QTest::newRow("Windows-1251 text")
        << wholeFile("\xc0\xe1\r\n", 1) << QStringList{QStringLiteral("Аб")} << "";
    // A template file's line ends at LF or CR LF only; a lone CR and 0x1A are part of a value.
    QTest::newRow("lone CR inside a value")
        << wholeFile("155,5\rjunk\r\n49\r\n", 2) << QStringList{"155,5\rjunk", "49"} << "";
    QTest::newRow("LF-only lines")
        << wholeFile("1\n\n2,5\n", 3) << QStringList{"1", "", "2,5"} << "";
    // The literal is split after \x1a so the 5 is not taken into the hex escape; the LF after 49
    // still ends a line.
    QTest::newRow("mixed endings and 0x1A") << wholeFile(
                                                   "155,5\rjunk\r\n49\n125\r\n8.625\r\n\x1a"
                                                   "5\r\n6\r\n",
                                                   6)
                                            << QStringList{"155,5\rjunk",
                                                           "49",
                                                           "125",
                                                           "8.625",
                                                           "\x1a"
                                                           "5",
                                                           "6"}
                                            << "";
    // Lines missing or added would shift every value after them.
    QTest::newRow("three lines") << QByteArray("1\r\n2,5\r\n8.625\r\n") << QStringList()
                                 << "3 строки вместо 131";
    QTest::newRow("empty file") << QByteArray() << QStringList() << "0 строк вместо 131";
    // mid(3) removes the bytes "1\r\n", the first line, which leaves 130 lines.
    QTest::newRow("first line deleted") << lines131.mid(3) << QStringList() << "130 строк";
    QTest::newRow("lines after the 131st") << lines140 << QStringList() << "140 строк";
    // 131 lines plus two breaks count as 133 lines.
    QTest::newRow("two empty lines more") << lines131 + "\r\n\r\n" << QStringList() << "133 строки";
}

// A file that cannot be read whole changes no value.
void TestTemplates::readTemplateFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, firstValues);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString path = writeFileIn(dir, QStringLiteral("t.mkt"), bytes);
    TemplateSet templates;
    // The refusal check needs both the file's native path and the named line count in the message.
    const QString error = errorOf([&] { ReadTemplateFile(path, templates); });
    if (!refusal.isEmpty()) {
        QVERIFY2(error.contains(QStringLiteral("Файл макетов \"%1\" не прочитан: в нём ")
                                    .arg(QDir::toNativeSeparators(path))) &&
                     error.contains(refusal),
                 qPrintable(error));
        QVERIFY(templates == TemplateSet());
        return;
    }
    // A successful read must report "<no error>".
    QCOMPARE(error, QStringLiteral("<no error>"));
    // firstValues.value(i) is empty past the end of the list, so every value after the listed ones
    // must read empty.
    for (int i = 0; i < TemplateSet::kValueCount; ++i)
        QCOMPARE(templates.value(i), firstValues.value(i));
}

void TestTemplates::missingFileChangesNothing() {
    QTemporaryDir dir;
    // The file is never created, so reading fails to open it.
    const QString path = dir.filePath(QStringLiteral("нет.mkt"));
    TemplateSet templates;
    // A typed value must survive the failed read; this shows that reading does not reset the set
    // before opening the file.
    templates.value(0) = QStringLiteral("typed");
    const TemplateSet before = templates;
    QCOMPARE(errorOf([&] { ReadTemplateFile(path, templates); }),
             QStringLiteral("Не удалось открыть файл \"%1\": файл не найден")
                 .arg(QDir::toNativeSeparators(path)));
    QVERIFY(templates == before);
}

void TestTemplates::unencodableValueWritesNothing() {
    QTemporaryDir dir;
    // The file starts with known bytes, so the test can show that the refused write left them as
    // they were.
    const QString path = writeFileIn(dir, QStringLiteral("t.mkt"), "old\r\n");
    TemplateSet templates;
    templates.value(130) = QStringLiteral("8,6\u00BD");  // one half: not in Windows-1251
    const QString message = errorOf([&] { WriteTemplateFile(path, templates); });
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    // The message names the offending character and its code point.
    QVERIFY2(message.contains(QStringLiteral("«½» (U+00BD)")), qPrintable(message));
    QCOMPARE(readFile(path), QByteArray("old\r\n"));
}

void TestTemplates::boxesOfThePages_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("firstLine");  // the file line of the box's Left
    QTest::addColumn<QStringList>("values");
    QTest::newRow("ordinary surname")
        << int(TemplatePage::TitleOrdinary) << int(TemplateBox::Surname) << 1
        << QStringList{"155,5", "49", "125"};
    QTest::newRow("ordinary duplicate")
        << int(TemplatePage::TitleOrdinary) << int(TemplateBox::DuplicateMark) << 40
        << QStringList{"255,5", "5", "25"};
    QTest::newRow("special year") << int(TemplatePage::TitleSpecial)
                                  << int(TemplateBox::GraduationYear) << 52
                                  << QStringList{"210", "81,5", "24"};
    QTest::newRow("supplement number")
        << int(TemplatePage::SupplementTitle) << int(TemplateBox::CertificateNumber) << 85
        << QStringList{"187", "65,5", "61"};
    QTest::newRow("supplement issue day")
        << int(TemplatePage::SupplementTitle) << int(TemplateBox::IssueDay) << 110
        << QStringList{"28", "161", "10"};
    QTest::newRow("right grades") << int(TemplatePage::SupplementGrades)
                                  << int(TemplateBox::RightGrades) << 128
                                  << QStringList{"237,5", "19", "45"};
}

void TestTemplates::boxesOfThePages() {
    QFETCH(int, page);
    QFETCH(int, box);
    QFETCH(int, firstLine);
    QFETCH(QStringList, values);
    const TemplatePage p = TemplatePage(page);
    TemplateSet templates;
    const FieldBox field = templates.box(p, TemplateBox(box));
    // box() returns the left, top and length as the three file values of that box.
    QCOMPARE((QStringList{field.left, field.top, field.length}), values);
    // Each value is the file line of the table and the page's editor box in file order.
    const int editNumber = firstLine - TemplatePageOffset(p);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(templates.value(firstLine - 1 + k), values.at(k));
        QCOMPARE(templates.value(p, editNumber + k), values.at(k));
    }
}

void TestTemplates::parseMm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("mm");
    QTest::newRow("integer") << "49" << true << 49.0;
    QTest::newRow("comma") << "8,625" << true << 8.625;
    QTest::newRow("blanks around") << "  155,5 " << true << 155.5;
    QTest::newRow("minus") << "-2" << true << -2.0;
    QTest::newRow("plus") << "+0,5" << true << 0.5;
    // A comma may stand at either end of the digits, but not alone (row "comma only").
    QTest::newRow("comma last") << "5," << true << 5.0;
    QTest::newRow("comma first") << ",5" << true << 0.5;
    QTest::newRow("sign and comma first") << "-,25" << true << -0.25;
    // An exponent is allowed after the comma-decimal part, with an optional sign and either letter
    // case.
    QTest::newRow("exponent") << "1,5e2" << true << 150.0;
    QTest::newRow("signed exponent") << "25E-1" << true << 2.5;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    // A point is refused; only a comma separates the fraction.
    QTest::newRow("point") << "8.625" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("comma only") << "," << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("two signs") << "+-1" << false << 0.0;
    QTest::newRow("blank inside") << "1 5" << false << 0.0;
    QTest::newRow("blank after sign") << "- 1" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("exponent only") << "e5" << false << 0.0;
    QTest::newRow("comma in exponent") << "1e2,5" << false << 0.0;
    // Spaces around the value are trimmed, but a tab is not.
    QTest::newRow("tab") << "\t1" << false << 0.0;
    QTest::newRow("unit") << "5мм" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0665") << false << 0.0;
    // A value too small for a double reads as 0 and is accepted, even when it is written out with
    // 400 zeros, while 1e400 overflows and is refused.
    QTest::newRow("underflow") << "1e-400" << true << 0.0;
    QTest::newRow("negative underflow") << "-1,5E-999" << true << 0.0;
    QTest::newRow("underflow written out") << "0," + QString(400, u'0') + "1" << true << 0.0;
    // The largest finite double is still accepted exactly.
    QTest::newRow("largest double") << "1,7976931348623157e308" << true << 1.7976931348623157e308;
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    QTest::newRow("control characters") << "1\x1b[2J\r" << false << 0.0;
}

void TestTemplates::parseMm() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, mm);
    double got = 0;
    const QString message = errorOf([&] { got = ParseMm(text); });
    if (valid) {
        QCOMPARE(message, QStringLiteral("<no error>"));
        QCOMPARE(got, mm);
        return;
    }
    // A text read from a file is quoted with its control characters made visible.
    QString shown = text;
    // Only the three control characters that the rows use are replaced, matching the quote the
    // refusal shows.
    shown.replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\x1b', QStringLiteral("\\x1B"));
    QCOMPARE(message, QStringLiteral("Значение «%1» — не число миллиметров (дробную часть "
                                     "отделяйте запятой, например 155,5).")
                          .arg(shown));
}

// A GUI-less main: these tests open no windows.
QTEST_GUILESS_MAIN(TestTemplates)
#include "test_templates.moc"
