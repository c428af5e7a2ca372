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
    QCOMPARE(kStartFile.count("\r\n"), 131);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2011.mkt"));
    WriteTemplateFile(path, TemplateSet());
    QCOMPARE(readFile(path), kStartFile);

    TemplateSet read;
    for (int i = 0; i < TemplateSet::kValueCount; ++i)
        read.value(i) = QStringLiteral("x");
    ReadTemplateFile(path, read);
    QVERIFY(read == TemplateSet());
}

void TestTemplates::readTemplateFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("firstValues");  // the rest read as empty
    QTest::newRow("three lines") << QByteArray("1\r\n2,5\r\n8.625\r\n")
                                 << QStringList{"1", "2,5", "8.625"};
    QTest::newRow("LF only, no final break") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("Windows-1251 text")
        << QByteArray("\xc0\xe1\r\n") << QStringList{QStringLiteral("Аб")};
    QByteArray longer;
    QStringList values;
    for (int i = 1; i <= 140; ++i) {
        longer += QByteArray::number(i) + "\r\n";
        if (i <= TemplateSet::kValueCount)
            values.append(QString::number(i));
    }
    QTest::newRow("lines after the 131st ignored") << longer << values;
    // A template file's line ends at LF or CR LF only; a lone CR and 0x1A are part of a value.
    QTest::newRow("lone CR inside a value")
        << QByteArray("155,5\rjunk\r\n49\r\n") << QStringList{"155,5\rjunk", "49"};
    QTest::newRow("lone CR at the end") << QByteArray("1\r\n2\r") << QStringList{"1", "2\r"};
    QTest::newRow("LF-only lines") << QByteArray("1\n\n2,5\n") << QStringList{"1", "", "2,5"};
    QTest::newRow("0x1A is a character") << QByteArray(
                                                "1\r\n\x1a\r\n\x1a"
                                                "5\r\n6\r\n")
                                         << QStringList{"1", "\x1a",
                                                        "\x1a"
                                                        "5",
                                                        "6"};
    QTest::newRow("mixed endings") << QByteArray(
                                          "155,5\rjunk\r\n49\n125\r\n8.625\r\n\x1a"
                                          "5\r\n6\r\n")
                                   << QStringList{"155,5\rjunk",
                                                  "49",
                                                  "125",
                                                  "8.625",
                                                  "\x1a"
                                                  "5",
                                                  "6"};
}

void TestTemplates::readTemplateFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, firstValues);
    QTemporaryDir dir;
    const QString path = writeFileIn(dir, QStringLiteral("t.mkt"), bytes);
    TemplateSet templates;
    ReadTemplateFile(path, templates);
    for (int i = 0; i < TemplateSet::kValueCount; ++i)
        QCOMPARE(templates.value(i), firstValues.value(i));
}

void TestTemplates::missingFileChangesNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("нет.mkt"));
    TemplateSet templates;
    templates.value(0) = QStringLiteral("typed");
    const TemplateSet before = templates;
    QCOMPARE(errorOf([&] { ReadTemplateFile(path, templates); }),
             QStringLiteral("Не удалось открыть файл \"%1\": файл не найден")
                 .arg(QDir::toNativeSeparators(path)));
    QVERIFY(templates == before);
}

void TestTemplates::unencodableValueWritesNothing() {
    QTemporaryDir dir;
    const QString path = writeFileIn(dir, QStringLiteral("t.mkt"), "old\r\n");
    TemplateSet templates;
    templates.value(130) = QStringLiteral("8,6\u00BD");  // one half: not in Windows-1251
    const QString message = errorOf([&] { WriteTemplateFile(path, templates); });
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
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
    QTest::newRow("comma last") << "5," << true << 5.0;
    QTest::newRow("comma first") << ",5" << true << 0.5;
    QTest::newRow("sign and comma first") << "-,25" << true << -0.25;
    QTest::newRow("exponent") << "1,5e2" << true << 150.0;
    QTest::newRow("signed exponent") << "25E-1" << true << 2.5;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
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
    QTest::newRow("tab") << "\t1" << false << 0.0;
    QTest::newRow("unit") << "5мм" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0665") << false << 0.0;
    QTest::newRow("underflow") << "1e-400" << true << 0.0;
    QTest::newRow("negative underflow") << "-1,5E-999" << true << 0.0;
    QTest::newRow("underflow written out") << "0," + QString(400, u'0') + "1" << true << 0.0;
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
    shown.replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\x1b', QStringLiteral("\\x1B"));
    QCOMPARE(message, QStringLiteral("Значение «%1» — не число миллиметров (дробную часть "
                                     "отделяйте запятой, например 155,5).")
                          .arg(shown));
}

QTEST_GUILESS_MAIN(TestTemplates)
#include "test_templates.moc"
