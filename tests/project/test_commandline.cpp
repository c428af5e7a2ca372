/*
 * Table-driven test of ParseCommandLine. parse_data lists argument lists, each with the expected
 * open-project flag, project path, load-templates flag and template path, and parse runs the
 * parser on each row and compares the four CommandLine fields. The rows fix these rules: a key is
 * found even inside a longer word, and its value starts after the key's last occurrence in the
 * argument. A later argument overrides an earlier one, and keys are case-sensitive. Bare paths
 * count by their ending (.blv, or .mkt even in capitals), and arguments starting with dashes are
 * skipped.
 */
#include <QTest>

#include "project/commandline.h"

class TestCommandLine : public QObject {
    Q_OBJECT
  private slots:
    void parse_data();
    void parse();
};

// A flag is true whenever its key appears, even with nothing after the equals sign, so a true flag
// with an empty path is a distinct outcome from the key being absent.
void TestCommandLine::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("openProject");
    QTest::addColumn<QString>("projectPath");
    QTest::addColumn<bool>("loadTemplates");
    QTest::addColumn<QString>("templatePath");

    QTest::newRow("none") << QStringList{} << false << QString() << false << QString();
    QTest::newRow("both") << QStringList{"base=C:\\x\\a.blv", "maket=C:\\x\\t.mkt"} << true
                          << "C:\\x\\a.blv" << true << "C:\\x\\t.mkt";
    QTest::newRow("contained") << QStringList{"database=C:\\x.blv"} << true << "C:\\x.blv" << false
                               << QString();
    QTest::newRow("after last occurrence")
        << QStringList{"base=a base=b.blv"} << true << "b.blv" << false << QString();
    QTest::newRow("later wins") << QStringList{"base=a.blv", "x", "base=b.blv"} << true << "b.blv"
                                << false << QString();
    QTest::newRow("empty value") << QStringList{"base="} << true << QString() << false << QString();
    // The template value runs to the end of its argument and keeps the later key inside it, yet
    // the project key is still found in that same text: 'maket=t.mkt base=a.blv' yields a.blv and
    // 't.mkt base=a.blv'.
    QTest::newRow("one argument holds both")
        << QStringList{"maket=t.mkt base=a.blv"} << true << "a.blv" << true << "t.mkt base=a.blv";
    QTest::newRow("case-sensitive")
        << QStringList{"BASE=a"} << false << QString() << false << QString();
    QTest::newRow("plain project path") << QStringList{"/home/u/9 класс.blv"} << true
                                        << "/home/u/9 класс.blv" << false << QString();
    QTest::newRow("plain template path")
        << QStringList{"школа.MKT"} << false << QString() << true << "школа.MKT";
    QTest::newRow("plain paths and named ones, later wins")
        << QStringList{"a.blv", "base=b.blv", "t.mkt"} << true << "b.blv" << true << "t.mkt";
    // The desktop's "Exec=blankoved %F": a class and its templates opened together in a file
    // manager come as plain paths in one program, in either order.
    QTest::newRow("class and templates from the file manager")
        << QStringList{"/home/секретарь/Макеты/школа.mkt", "/home/секретарь/9а класс.blv"} << true
        << "/home/секретарь/9а класс.blv" << true << "/home/секретарь/Макеты/школа.mkt";
    // Neither a .txt file nor a name that only contains .blv before another ending is taken as a
    // project or template.
    QTest::newRow("other plain arguments ignored")
        << QStringList{"notes.txt", "a.blv.bak"} << false << QString() << false << QString();
    // Each argument beginning with dashes is passed over whole, so the key text inside an option's
    // value is never taken as a path.
    QTest::newRow("options are not searched")
        << QStringList{"--print-pdf=base=x.pdf", "--page=maket=1", "base=p.blv"} << true << "p.blv"
        << false << QString();
}

void TestCommandLine::parse() {
    QFETCH(QStringList, arguments);
    const CommandLine line = ParseCommandLine(arguments);
    QTEST(line.openProjectAtStart, "openProject");
    QTEST(line.projectPath, "projectPath");
    QTEST(line.loadTemplatesAtStart, "loadTemplates");
    QTEST(line.templatePath, "templatePath");
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
