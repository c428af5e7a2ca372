/*
 * Tests the program as a separate process, driven only by command-line options, and checks its
 * exit status, its standard output and error text, and the files it writes or must leave alone.
 * runProgram launches each run with a chosen locale and, optionally, a Qt platform that cannot
 * start, so a passing run proves the command made no GUI. initTestCase writes a three-graduate
 * class into the shared temporary directory as m_project. writeClass and writeGradedClass add
 * further classes there, and many tests reuse them. Results are judged by PDF page texts, CSV
 * rows, byte-for-byte file comparisons and exact message texts.
 */
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "base/textfile.h"
#include "project/registerorder.h"
#include "services/csvreader.h"
#include "support/printfixtures.h"
#include "support/programrun.h"
#include "support/testfiles.h"

using namespace fixtures;

namespace {

// Runs the program. `platform` is the Qt platform it is given: one that cannot start shows that
// the command made no QGuiApplication (and so loaded no fonts and needed no display).
ProgramRun runProgram(const QStringList& arguments, const QString& platform = QString(),
                      const QString& locale = QStringLiteral("C.UTF-8")) {
    // LC_ALL and LANG always get the same value. The "no locale" row of withoutDisplay passes an
    // empty string here instead of the C.UTF-8 default.
    QVector<std::pair<QString, QString>> environment{{QStringLiteral("LC_ALL"), locale},
                                                     {QStringLiteral("LANG"), locale}};
    // QT_QPA_PLATFORM is added only when a platform is asked for, so runs that print PDFs call
    // without it.
    if (!platform.isEmpty())
        environment.append({QStringLiteral("QT_QPA_PLATFORM"), platform});
    // Each element is a name/value pair for the child's environment. The locale pair comes first
    // and the platform pair, if any, second.
    return RunProgram(arguments, environment);
}

// Given as the platform to every run whose command must work without a display. A command that
// tried to start a GUI there could not meet the status and empty-stderr checks.
const char* const kNoPlatform = "no-such-platform";

}  // namespace

// QtTest runs the private slots in the order declared. Each slot with a _data twin runs once per
// row that the twin adds with QTest::newRow.
class TestHeadless : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void withoutDisplay_data();
    void withoutDisplay();
    void optionErrors_data();
    void optionErrors();
    void fromGraduate();
    void graduateCountInMessages_data();
    void graduateCountInMessages();
    void registerPdf();
    void registerCheck();
    void markupPdf();
    void registerCsv();
    void importCsv();
    void concurrentImportsKeepBoth();
    void importRefusesAClassReadShort_data();
    void importRefusesAClassReadShort();
    void classWithSeminReadsBack();
    void brokenFilesRefusedByEveryCommand_data();
    void brokenFilesRefusedByEveryCommand();
    void checkReportsWhatWasNotRead();
    void summaryText();
    void summaryPdf();
    void titlePagesByGroup_data();
    void titlePagesByGroup();

  private:
    QString writeClass(const QString& name, int graduates);
    QString writeGradedClass();
    // One directory for the whole run, removed when the test object goes. Every class written by
    // writeClass or writeGradedClass stays here for later tests, so file names decide whether a
    // test reuses a class or gets its own.
    QTemporaryDir m_dir;
    QString m_project;  // three graduates: Иванов, Петрова, Сидоров
};

// Writes a class into m_dir with two subjects, Алгебра and Физика, separated by CRLF, and
// `graduates` surnames taken in turn from five. For example, 5 gives Иванов, Петрова, Сидоров,
// Орлов, Зайцева, and a sixth graduate would be Иванов again. It returns the path passed as base=
// to the program.
QString TestHeadless::writeClass(const QString& name, int graduates) {
    const QStringList surnames{"Иванов", "Петрова", "Сидоров", "Орлов", "Зайцева"};
    QStringList graduateSurnames;
    // The i % 5 index lets counts above five reuse surnames instead of running off the list.
    for (int i = 0; i < graduates; ++i)
        graduateSurnames << surnames.at(i % surnames.size());
    const QString path = m_dir.filePath(name);
    WriteProject(path, samples::classOf(settings(UnusedFieldMode::ZCentredEachLine),
                                        QStringLiteral("Алгебра\r\nФизика"), graduateSurnames));
    return path;
}

// Иванов with fives only, Петрова one four short, Сидоров with a three, no grade in Физика and
// no certificate number.
QString TestHeadless::writeGradedClass() {
    ProjectData data;
    data.settings = settings(UnusedFieldMode::ZCentredEachLine);
    data.subjectsText = QStringLiteral("Алгебра\r\nФизика");
    // A nullptr grade means no grade at all for that subject. Only Сидоров's second grade, Физика,
    // is left out this way.
    const struct {
        const char* nominative;
        const char* dative;
        const char* grades[2];
    } graduates[] = {{"Иванов", "Иванову", {"5", "5"}},
                     {"Петрова", "Петровой", {"5", "4"}},
                     {"Сидоров", "Сидорову", {"3", nullptr}}};
    for (const auto& g : graduates) {
        // Each graduate starts from the fixture record(0) and gets its own surnames and grades.
        // Whatever else record(0) holds is shared by all three.
        GraduateRecord r = record(0);
        r.surnameNom = QString::fromUtf8(g.nominative);
        r.surnameDat = QString::fromUtf8(g.dative);
        // Slot k = 0 is Алгебра and k = 1 is Физика, matching the order of subjectsText.
        for (int k = 0; k < 2; ++k)
            if (g.grades[k])
                r.grades.append({k ? QStringLiteral("Физика") : QStringLiteral("Алгебра"),
                                 QString::fromUtf8(g.grades[k])});
        // Only Сидоров loses his certificate number. summaryText expects it listed as "номер
        // аттестата" among the unfilled data.
        if (r.surnameNom == u"Сидоров")
            r.certNumber.clear();
        data.graduates << entry(r);
    }
    // The name is fixed, so every caller gets the same file.
    const QString path = m_dir.filePath(QStringLiteral("итоги.blv"));
    // The file is written only on the first call. Later calls return the same path without
    // rewriting it, so registerCsv, summaryText, summaryPdf and titlePagesByGroup all read one
    // file.
    if (!QFile::exists(path))
        WriteProject(path, data);
    return path;
}

void TestHeadless::initTestCase() {
    // A temporary directory that could not be made would leave every path below pointing nowhere,
    // so the whole run stops here.
    QVERIFY(m_dir.isValid());
    // Written before any _data slot runs, so optionErrors_data's base= path already names this
    // class.
    m_project = writeClass(QStringLiteral("9а.blv"), 3);
}

// Each row gives the arguments, a text that stdout must contain, and the locale for LC_ALL and
// LANG.
void TestHeadless::withoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("locale");
    const QString utf8 = QStringLiteral("C.UTF-8");
    QTest::newRow("--help") << QStringList{"--help"} << "--print-pdf=ФАЙЛ.pdf" << utf8;
    QTest::newRow("-h") << QStringList{"-h"} << "--printer=[ОЧЕРЕДЬ]" << utf8;
    QTest::newRow("--version") << QStringList{"--version"}
                               << QStringLiteral("blankoved " BLANKOVED_VERSION "\n") << utf8;
    // The dative of a full name is worked out by the program and written on its own line.
    QTest::newRow("--dative") << QStringList{"--dative=Ладожский Глеб Олегович"}
                              << "Ладожскому Глебу Олеговичу\n"
                              << utf8;
    // Extra spaces before, between and after the parts are dropped: the output has single spaces
    // and no padding.
    QTest::newRow("--dative, a woman")
        << QStringList{"--dative=  Петрова   Анна Ивановна "} << "Петровой Анне Ивановне\n"
        << utf8;
    // A script run with no locale at all (LANG unset): Russian in and out, and no warning.
    QTest::newRow("no locale") << QStringList{"--dative=Ладожский Глеб Олегович"}
                               << "Ладожскому Глебу Олеговичу\n"
                               << QString();
    // POSIX is not a UTF-8 locale, yet the Cyrillic argument must come back intact.
    QTest::newRow("POSIX locale") << QStringList{"--dative=Петрова Анна Ивановна"}
                                  << "Петровой Анне Ивановне\n"
                                  << "POSIX";
}

// None of these needs a display, fonts or a platform at all: the program is given one that
// cannot start.
void TestHeadless::withoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QString, locale);
    // Every row runs under kNoPlatform, with the row's own locale.
    const ProgramRun r = runProgram(arguments, QLatin1String(kNoPlatform), locale);
    // A platform failure or a bad argument would give a nonzero status, so status 0 already proves
    // that no GUI started.
    QCOMPARE(r.status, 0);
    // The failure message shows both streams, since the reason may be in either.
    QVERIFY2(r.out.contains(output), qPrintable(r.out + r.err));
    // Stderr must be empty, so even a warning about the locale or the platform fails the row.
    QCOMPARE(r.err, QString());
}

// Each row pairs arguments with the start of the expected error. Several messages are only a
// prefix, because optionErrors checks with startsWith after the "blankoved: " prefix.
void TestHeadless::optionErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Points at m_project's file, written by initTestCase before this slot runs.
    const QString base = "base=" + m_dir.filePath(QStringLiteral("9а.blv"));
    // Every row that prints a PDF names this same file. optionErrors checks that it is never
    // created.
    const QString pdf = "--print-pdf=" + m_dir.filePath(QStringLiteral("never.pdf"));
    // "base=x.blv" follows --page but is not taken as its value, so --page still has none.
    QTest::newRow("value option without its value")
        << QStringList{pdf, "--page", "base=x.blv"} << "У параметра --page нет значения.";
    QTest::newRow("empty value") << QStringList{pdf, "--page=", base}
                                 << "У параметра --page нет значения.";
    QTest::newRow("flag with a value")
        << QStringList{pdf, "--duplicate=1", base} << "Параметр --duplicate пишется без значения.";
    // Giving an option twice is refused even when both values are the same.
    QTest::newRow("twice") << QStringList{pdf, "--page=control-list", "--page=control-list", base}
                           << "Параметр --page указан дважды.";
    QTest::newRow("unknown short option")
        << QStringList{pdf, "-x", base} << "Неизвестный параметр: -x";
    QTest::newRow("bare double dash") << QStringList{pdf, "--", base} << "Неизвестный параметр: --";
    QTest::newRow("two actions") << QStringList{pdf, "--printer=office", base}
                                 << "Параметры --print-pdf и --printer не указываются вместе";
    // Neither printing nor any other action is given, only a modifier.
    QTest::newRow("no action") << QStringList{"--duplicate", base} << "Укажите одно из двух";
    QTest::newRow("print option for CSV")
        << QStringList{"--export-csv=x.csv", "--page=control-list", base}
        << "Параметр --page относится только к --print-pdf и --printer.";
    QTest::newRow("margins for a queue")
        << QStringList{"--printer=office", "--page=control-list", "--margins=4", base}
        << "Параметр --margins относится только к --print-pdf.";
    QTest::newRow("three margins")
        << QStringList{pdf, "--page=control-list", "--margins=1,2,3", base}
        << "Поля должны быть числом миллиметров от 0 до 50";
    // --from and --graduate=N both pick graduates, so the pair is refused.
    QTest::newRow("from with one graduate")
        << QStringList{pdf, "--page=control-list", "--graduate=1", "--from=2", base}
        << "Параметр --from печатает всех выпускников с N-го и не указывается с --graduate=N.";
    QTest::newRow("from zero") << QStringList{pdf, "--page=control-list", "--from=0", base}
                               << "Номер первого выпускника должен быть целым числом от 1";
    QTest::newRow("first number for a blank")
        << QStringList{pdf, "--page=title-ordinary", "--first-number=5", base}
        << "Параметр --first-number относится только к --page=register.";
    QTest::newRow("graduate in the register")
        << QStringList{pdf, "--page=register", "--graduate=2", base}
        << "В книгу регистрации входят все выпускники: --graduate=N указывается только с "
           "--duplicate.";
    // Here "--duplicate" has no --graduate=N to say whose row to export.
    QTest::newRow("duplicate without its graduate")
        << QStringList{"--export-register-csv=x.csv", "--duplicate", base}
        << "Для строки дубликата укажите выпускника";
    QTest::newRow("order for a blank")
        << QStringList{pdf, "--page=title-ordinary", "--order-date=20.06.2025", base}
        << "Параметр --order-date относится только к --page=register.";
    QTest::newRow("order for the class export")
        << QStringList{"--export-csv=x.csv", "--order-number=45", base}
        << "Параметр --order-number относится только к --print-pdf, --printer и "
           "--export-register-csv.";
    QTest::newRow("paper") << QStringList{pdf, "--page=register", "--paper=A5", base}
                           << "Лист книги — A4 или A3: «A5».";
    QTest::newRow("bad first number")
        << QStringList{"--export-register-csv=x.csv", "--first-number=abc", base}
        << "Первый регистрационный номер должен быть целым числом от 1: «abc».";
    QTest::newRow("title page of no kind")
        << QStringList{pdf, "--page=title", "--graduate=all", base}
        << "Титульный лист аттестата печатается на одном из двух бланков: "
           "--page=title-ordinary (обычный) или --page=title-special (с отличием).";
    QTest::newRow("qualified on the ordinary blank")
        << QStringList{pdf, "--page=title-ordinary", "--graduate=qualified", base}
        << "Выпускники --graduate=qualified получают аттестат с отличием";
    QTest::newRow("others on the special blank")
        << QStringList{pdf, "--page=title-special", "--graduate=others", base}
        << "Выпускники --graduate=others получают обычный аттестат";
    QTest::newRow("from with a group")
        << QStringList{pdf, "--page=title-special", "--graduate=qualified", "--from=2", base}
        << "Параметр --from не указывается с --graduate=qualified";
    QTest::newRow("page for the summary") << QStringList{"--summary", "--page=title-special", base}
                                          << "Параметр --page относится только к --print-pdf";
    // With no base= argument, the refusal names the expected form, base=ПРОЕКТ.blv.
    QTest::newRow("no project") << QStringList{"--import-csv=x.csv"}
                                << "Не указан файл проекта: base=ПРОЕКТ.blv.";
}

void TestHeadless::optionErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Every refusal must come before any display is needed, so all rows run under kNoPlatform.
    const ProgramRun r = runProgram(arguments, QLatin1String(kNoPlatform));
    // Status 1 is the exit code for a refused command line.
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.startsWith(QStringLiteral("blankoved: ") + message), qPrintable(r.err));
    // Each refusal is followed by the usage text.
    QVERIFY2(r.err.contains(QStringLiteral("Использование:")), qPrintable(r.err));
    // Since every row shares never.pdf, any row that wrote it before refusing fails here.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("never.pdf"))));
}

// m_project has three graduates. --from=2 with --graduate=all prints graduates 2 and 3, one page
// each: Петрова, then Сидоров, with Иванов on neither page.
void TestHeadless::fromGraduate() {
    const QString out = m_dir.filePath(QStringLiteral("from.pdf"));
    const ProgramRun r = runProgram({"--print-pdf=" + out, "--page=control-list", "--graduate=all",
                                     "--from=2", "base=" + m_project});
    QCOMPARE(r.status, 0);
    // Reads the text of each page of the PDF written to `out`.
    const auto pages = PdfPageTexts(out);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("Петрова")));
    QVERIFY(pages[1].contains(QStringLiteral("Сидоров")));
    QVERIFY(!pages[0].contains(QStringLiteral("Иванов")));
}

// The messages follow Russian plural forms for the count: 1 выпускник, 2 выпускника, 5
// выпускников. Each row's number is one past the class size, or more.
void TestHeadless::graduateCountInMessages_data() {
    QTest::addColumn<int>("graduates");
    // A bare "--print-pdf" stands for an output file in a temporary directory.
    // graduateCountInMessages fills in the name.
    QTest::addColumn<QStringList>("options");  // beside base=; "--print-pdf" gets a file
    QTest::addColumn<QString>("message");
    QTest::newRow("1") << 1 << QStringList{"--print-pdf", "--page=control-list", "--graduate=5"}
                       << "В проекте 1 выпускник, выпускника с номером 5 нет.";
    QTest::newRow("2") << 2 << QStringList{"--print-pdf", "--page=control-list", "--from=3"}
                       << "В проекте 2 выпускника, выпускника с номером 3 нет.";
    QTest::newRow("5") << 5 << QStringList{"--print-pdf", "--page=control-list", "--graduate=6"}
                       << "В проекте 5 выпускников, выпускника с номером 6 нет.";
    // --check gives the same count message as printing.
    QTest::newRow("check, 1") << 1 << QStringList{"--check", "--page=control-list", "--graduate=2"}
                              << "В проекте 1 выпускник, выпускника с номером 2 нет.";
}

void TestHeadless::graduateCountInMessages() {
    QFETCH(int, graduates);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    // Each row writes its own class, count1.blv, count2.blv or count5.blv, with exactly that many
    // graduates.
    const QString project = writeClass(QStringLiteral("count%1.blv").arg(graduates), graduates);
    QTemporaryDir outDir;
    QStringList arguments;
    // Only the bare "--print-pdf" is changed, to "--print-pdf=<outDir>/out.pdf". The other options
    // pass through as written.
    for (const QString& option : options)
        arguments << (option == u"--print-pdf"
                          ? option + u'=' + outDir.filePath(QStringLiteral("out.pdf"))
                          : option);
    // The << appends base= to `arguments` in place and passes the extended list.
    const ProgramRun r = runProgram(arguments << "base=" + project);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Hidden files are listed too, so a temporary or partial file left by the refused run would
    // also fail the test.
    QCOMPARE(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Two classes in one book: class by class, alphabetical within each, numbered on; the order
// given once is printed in every row and remembered beside each class, whose four files stay as
// they were; the next run finds it there.
void TestHeadless::registerPdf() {
    // The first class has Иванов, Петрова, Сидоров. The second adds Орлов and Зайцева, so the book
    // holds 3 + 5 = 8 rows.
    const QString first = writeClass(QStringLiteral("книга-9а.blv"), 3);
    const QString second = writeClass(QStringLiteral("книга-9б.blv"), 5);
    // A byte snapshot of every file whose name starts with "книга-", taken before the run.
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(m_dir.path()).entryList({"книга-*"}, QDir::Files))
        files[name] = ReadWholeFile(m_dir.filePath(name));
    const QString out = m_dir.filePath(QStringLiteral("register.pdf"));
    const ProgramRun r = runProgram({"--print-pdf=" + out, "--page=register", "--first-number=117",
                                     "--order-date=20.06.2025", "--order-number=45-о",
                                     "base=" + first, "base=" + second});
    QCOMPARE(r.status, 0);
    // Each class file must match its snapshot byte for byte. The order is kept somewhere else, not
    // written into these files.
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QCOMPARE(ReadWholeFile(m_dir.filePath(it.key())), it.value());
    // The order date and number given on the command line are read back for each class.
    for (const QString& project : {first, second})
        QCOMPARE(ReadRegisterOrder(project), (RegisterOrder{"20.06.2025", "45-о"}));

    // This second run gives no order options, so the order in its rows can only come from what the
    // first run stored. It needs no display.
    const ProgramRun again = runProgram({"--export-register-csv=" + m_dir.filePath("книга.csv"),
                                         "--first-number=117", "base=" + first, "base=" + second},
                                        QLatin1String(kNoPlatform));
    QCOMPARE(again.status, 0);
    QStringList rows;
    // mid(3) drops the three lines before the rows. Each row keeps its first three fields and the
    // fourth field from the end, which holds the order.
    for (const QString& line : DecodeTextLines(ReadWholeFile(m_dir.filePath("книга.csv"))).mid(3))
        rows << line.section(u';', 0, 2) + u';' + line.section(u';', -4, -4);
    // The numbering runs on through both classes. Rows 1–3 are 9а in alphabetical order. Rows 4–8
    // are 9б sorted: Зайцева, Иванов, Орлов, Петрова, Сидоров. Register numbers run 117 to 117 + 7
    // = 124.
    QCOMPARE(rows, (QStringList{"1;117;Иванов Пётр Сергеевич;от 20.06.2025 № 45-о",
                                "2;118;Петрова Пётр Сергеевич;от 20.06.2025 № 45-о",
                                "3;119;Сидоров Пётр Сергеевич;от 20.06.2025 № 45-о",
                                "4;120;Зайцева Пётр Сергеевич;от 20.06.2025 № 45-о",
                                "5;121;Иванов Пётр Сергеевич;от 20.06.2025 № 45-о",
                                "6;122;Орлов Пётр Сергеевич;от 20.06.2025 № 45-о",
                                "7;123;Петрова Пётр Сергеевич;от 20.06.2025 № 45-о",
                                "8;124;Сидоров Пётр Сергеевич;от 20.06.2025 № 45-о"}));

    const auto pages = PdfPageTexts(out);
    // All eight rows fit on a single page, which shows both 117 and 124.
    QCOMPARE(pages.size(), 1);
    for (const char* word : {"Книга", "регистрации", "117", "124", "Зайцева", "45-о", "Лист"})
        QVERIFY2(pages[0].contains(QString::fromUtf8(word)), word);

    // A duplicate issued later: its one row, with the book's next free number.
    const ProgramRun duplicate =
        runProgram({"--export-register-csv=" + m_dir.filePath("дубликат.csv"), "--duplicate",
                    "--graduate=4", "--first-number=300", "base=" + first, "base=" + second},
                   QLatin1String(kNoPlatform));
    QCOMPARE(duplicate.status, 0);
    const QStringList lines = DecodeTextLines(ReadWholeFile(m_dir.filePath("дубликат.csv")));
    // Three lines before the rows, then the single duplicate row.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[3].startsWith("1;300 (дубликат);Зайцева Пётр Сергеевич;"), qPrintable(lines[3]));
}

// The check of the book: what is missing, one finding a line, exit status 3.
void TestHeadless::registerCheck() {
    // Status 3 means the check found problems, as opposed to 1 for a refusal.
    const ProgramRun r = runProgram({"--check", "--page=register", "base=" + m_project});
    QCOMPARE(r.status, 3);
    const QStringList findings = r.out.split(u'\n', Qt::SkipEmptyParts);
    // Two lines about the book, then one or more about graduates. findings[2] is the first
    // graduate, Иванов, of m_project's three.
    QCOMPARE(findings.size(), 2 + 3);
    QVERIFY2(findings[0].endsWith("Дата приказа о выдаче: не заполнено"), qPrintable(r.out));
    QVERIFY2(findings[2].startsWith("1. Иванов Пётр Сергеевич — Книга регистрации выданных "
                                    "аттестатов — Итоговые отметки: не заполнено"),
             qPrintable(r.out));
}

// The markup sheet of a blank: one page with the boxes' names and no graduate's data.
void TestHeadless::markupPdf() {
    const QString out = m_dir.filePath(QStringLiteral("markup.pdf"));
    const ProgramRun r = runProgram(
        {"--print-pdf=" + out, "--markup", "--page=supplement-title", "base=" + m_project});
    QCOMPARE(r.status, 0);
    const auto pages = PdfPageTexts(out);
    QCOMPARE(pages.size(), 1);
    // The sheet shows field names such as "Фамилия"…
    QVERIFY(pages[0].contains(QStringLiteral("Фамилия")));
    // …but none of the class's surnames.
    for (const char* word : {"Иванов", "Петрова", "Сидоров"})
        QVERIFY2(!pages[0].contains(QString::fromUtf8(word)), word);

    // The same option with control-list is refused with status 1. Run under kNoPlatform.
    const ProgramRun refused =
        runProgram({"--print-pdf=" + out, "--markup", "--page=control-list", "base=" + m_project},
                   QLatin1String(kNoPlatform));
    QCOMPARE(refused.status, 1);
}

// The register of the graded class as its CSV file holds it: the school's line, the columns with
// one per subject, a row per graduate numbered from --first-number, a missing grade left empty.
void TestHeadless::registerCsv() {
    const QString out = m_dir.filePath(QStringLiteral("книга.csv"));
    // Files alone: no display, no platform.
    const ProgramRun r = runProgram(
        {"--export-register-csv=" + out, "--first-number=40", "base=" + writeGradedClass()},
        QLatin1String(kNoPlatform));
    QCOMPARE(r.status, 0);
    // The whole file is compared byte for byte, so the encoding, separators and line ends all
    // count.
    QCOMPARE(ReadWholeFile(out),
             ReadWholeFile(QStringLiteral(BLANKOVED_TEST_DATA "/register-graded.csv")));

    // Never over one of the class's files.
    const QString graduatesFile = m_dir.filePath(QStringLiteral("9а.blvb"));
    const QByteArray before = ReadWholeFile(graduatesFile);
    const ProgramRun over =
        runProgram({"--export-register-csv=" + graduatesFile, "base=" + m_project});
    QCOMPARE(over.status, 1);
    QVERIFY2(over.err.contains(QStringLiteral("Нельзя записать файл")), qPrintable(over.err));
    QCOMPARE(ReadWholeFile(graduatesFile), before);
}

void TestHeadless::importCsv() {
    // The class starts with one graduate, Иванов.
    const QString project = writeClass(QStringLiteral("import.blv"), 1);
    const QString csv = m_dir.filePath(QStringLiteral("journal.csv"));
    // "№" and "Телефон" are not class columns. The import reports them on stderr and still adds
    // both rows.
    writeFile(csv, QStringLiteral("№;Фамилия;Имя;Отчество;Дата рождения;Алгебра;Телефон\n"
                                  "1;Орлова;Анна;Петровна;01.03.2007;5;\n"
                                  "2;Зайцев;Иван;Ильич;15.12.2006;4;\n")
                       .toUtf8());
    const ProgramRun r =
        runProgram({"--import-csv=" + csv, "base=" + project}, QLatin1String(kNoPlatform));
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("Добавлено выпускников: 2\n"));
    QCOMPARE(r.err, QStringLiteral("Не загружены столбцы: «№», «Телефон»\n"));
    ProjectData data;
    ReadProject(project, data);
    // 1 existing + 2 imported. The new rows come after the old one in file order, so index 2 is
    // Зайцев.
    QCOMPARE(data.graduates.size(), 3);
    // A saved record line starts with the surname followed by '|'.
    QVERIFY(data.graduates.at(2).recordLine.startsWith(QStringLiteral("Зайцев|")));

    // A bad row: nothing changes and the problem is named with its line.
    const QByteArray before = ReadWholeFile(m_dir.filePath(QStringLiteral("import.blvb")));
    // 31.02.2007 is not a real date.
    writeFile(csv, QStringLiteral("Фамилия;Имя;Отчество;Дата рождения\n"
                                  "Орлова;Анна;Петровна;31.02.2007\n")
                       .toUtf8());
    const ProgramRun bad = runProgram({"--import-csv=" + csv, "base=" + project});
    QCOMPARE(bad.status, 1);
    QVERIFY2(bad.err.startsWith(QStringLiteral("blankoved: Выпускники из файла")),
             qPrintable(bad.err));
    QVERIFY2(bad.err.contains(QStringLiteral("\nСтрока 2")), qPrintable(bad.err));
    // The failed import saves nothing: not even a partial set of rows reaches the file.
    QCOMPARE(ReadWholeFile(m_dir.filePath(QStringLiteral("import.blvb"))), before);
}

// Two imports into one class at the same moment: each reads, adds and saves under the class's
// lock, so the second adds to what the first saved.
void TestHeadless::concurrentImportsKeepBoth() {
    // Each round starts two imports, one per CSV file, each adding one graduate.
    const QString project = writeClass(QStringLiteral("together.blv"), 1);
    const QStringList names{"Орлова", "Зайцев"};
    QStringList csvs;
    for (const QString& name : names) {
        csvs << m_dir.filePath(name + QStringLiteral(".csv"));
        writeFile(csvs.last(), (QStringLiteral("Фамилия;Имя;Отчество;Дата рождения\n") + name +
                                QStringLiteral(";Анна;Петровна;01.03.2007\n"))
                                   .toUtf8());
    }
    // Three rounds give the two processes three chances to overlap.
    for (int round = 1; round <= 3; ++round) {
        // Started with QProcess directly rather than runProgram, so the two really run at the same
        // time. They inherit this process's environment, with no locale or platform set.
        QProcess runs[2];
        for (int i = 0; i < 2; ++i)
            runs[i].start(QStringLiteral(BLANKOVED_EXECUTABLE),
                          {"--import-csv=" + csvs.at(i), "base=" + project});
        for (QProcess& run : runs) {
            // Each import gets up to 120 s before it counts as hung.
            QVERIFY(run.waitForFinished(120000));
            QCOMPARE(run.exitCode(), 0);
            QCOMPARE(run.readAllStandardOutput(), QByteArray("Добавлено выпускников: 1\n"));
        }
        ProjectData data;
        ReadProject(project, data);
        // After round n the class holds 1 + 2n graduates: 3, 5, then 7. Had one save overwritten
        // the other, the count would fall short.
        QCOMPARE(data.graduates.size(), 1 + 2 * round);
        for (const QString& name : names) {
            int found = 0;
            for (const GraduateEntry& graduate : std::as_const(data.graduates))
                found += graduate.recordLine.startsWith(name + u'|') ? 1 : 0;
            // Each surname must appear exactly `round` times: neither import lost the other's row,
            // and none was added twice.
            QCOMPARE(found, round);
        }
    }
}

void TestHeadless::importRefusesAClassReadShort_data() {
    QTest::addColumn<QString>("file");  // the companion changed: "b" or "s"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("named");
    // The class's first record line in Windows-1251 with CRLF. The rows build damaged graduates
    // files from copies of it.
    const QByteArray line = cp1251(entry(record(0)).recordLine) + "\r\n";
    // Byte 0x1A is put at offset 12 of the second line, and a clean third line follows.
    QTest::newRow("0x1A inside line 2")
        << "b" << line + line.left(12) + '\x1a' + line.mid(12) + line
        << "строка 2: знак конца файла";
    // A lone CR at offset 5 of the second line splits that record.
    QTest::newRow("lone CR inside a field")
        << "b" << line + line.left(5) + '\r' + line.mid(5) << "строка 2: знак CR";
    QTest::newRow("bar in a subject")
        << "s" << cp1251(QStringLiteral("Алгебра\r\nГео|метрия\r\n")) << "строка 2: предмет";
}

// A class whose files were not read whole is not saved over: the import stops with exit 1 and
// every file stays as it was.
void TestHeadless::importRefusesAClassReadShort() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, named);
    // Each row writes short.blv again before damaging one of its files.
    const QString project = writeClass(QStringLiteral("short.blv"), 1);
    // project + file is the class file name with "b" or "s" appended, here overwritten by the
    // row's bytes.
    writeFile(project + file, bytes);
    // The graduates file as it is now, damaged in the "b" rows.
    const QByteArray graduates = ReadWholeFile(project + u'b');
    const QString csv = m_dir.filePath(QStringLiteral("one.csv"));
    // The last header is an escape sequence followed by "Цвет". It is not a class column, so the
    // import would leave it out.
    writeFile(csv, QStringLiteral("Фамилия;Имя;Отчество;Дата рождения;\x1b[31mЦвет\n"
                                  "Орлова;Анна;Петровна;01.03.2007;x\n")
                       .toUtf8());
    const ProgramRun r = runProgram({"--import-csv=" + csv, "base=" + project});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(named), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("не сохранён")), qPrintable(r.err));
    // The import refused, so even the damaged graduates file stays exactly as it was.
    QCOMPARE(ReadWholeFile(project + u'b'), graduates);

    // Put right, the class takes the graduate; the left-out column's title reaches the
    // terminal with its escape character shown, not sent.
    WriteProject(project, [] {
        ProjectData data;
        data.subjectsText = QStringLiteral("Алгебра");
        return data;
    }());
    const ProgramRun fixed = runProgram({"--import-csv=" + csv, "base=" + project});
    QCOMPARE(fixed.status, 0);
    // The ESC byte in the left-out column's name appears as the four characters \x1B.
    QVERIFY2(fixed.err.contains(QStringLiteral("«\\x1B[31mЦвет»")), qPrintable(fixed.err));
    // No raw ESC byte reaches stderr.
    QVERIFY(!fixed.err.contains(u'\x1b'));
}

// "Сё" at the start of a Windows-1251 file is also valid UTF-8: the class the import saved is
// read back by every command.
void TestHeadless::classWithSeminReadsBack() {
    const QString project = m_dir.filePath(QStringLiteral("сёмин.blv"));
    // Starts from an empty class.
    WriteProject(project, ProjectData());
    const QString csv = m_dir.filePath(QStringLiteral("сёмин.csv"));
    writeFile(csv, QStringLiteral("Фамилия;Имя;Отчество;Дата рождения\n"
                                  "Сёмин;Иван;Петрович;01.02.2008\n")
                       .toUtf8());
    QCOMPARE(runProgram({"--import-csv=" + csv, "base=" + project}).status, 0);
    // The saved graduate line is Windows-1251, the bytes that per the comment above also read as
    // UTF-8.
    QVERIFY(ReadWholeFile(project + u'b').startsWith(cp1251(QStringLiteral("Сёмин|"))));
    const ProgramRun check = runProgram({"--check", "base=" + project});
    // A check may report findings (3) but must not refuse the class (1).
    QVERIFY2(check.status == 0 || check.status == 3, qPrintable(check.err));
    const QString out = m_dir.filePath(QStringLiteral("сёмин-выгрузка.csv"));
    const ProgramRun exported = runProgram({"--export-csv=" + out, "base=" + project});
    QCOMPARE(exported.status, 0);
    // The export spells out the birth date with the month name, 01.02.2008 becoming "01 февраля
    // 2008".
    QVERIFY(DecodeCsvBytes(ReadWholeFile(out))
                .contains(QStringLiteral("Сёмин Иван Петрович;01 февраля 2008;")));
}

void TestHeadless::brokenFilesRefusedByEveryCommand_data() {
    QTest::addColumn<QString>("file");  // the class file changed ("b", "m") or "mkt"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");
    // The first record line in Windows-1251. The "b" row appends a second record in UTF-8, so the
    // file mixes two encodings.
    const QByteArray line = cp1251(entry(record(0)).recordLine) + "\r\n";
    QTest::newRow("a graduate appended in UTF-8")
        << "b" << line + entry(record(1)).recordLine.toUtf8() + "\r\n"
        << "а строка 2 — в кодировке UTF-8";
    QByteArray settings;
    const QStringList lines = samples::schoolFileLines();
    // Copies the sample school file but drops the line at index 8. The refusal counts 15 lines
    // where 16 are expected.
    for (int i = 0; i < lines.size(); ++i)
        if (i != 8)
            settings += cp1251(lines.at(i)) + "\r\n";
    QTest::newRow("settings with the issue month deleted")
        << "m" << settings << "в нём 15 строк вместо 16";
    // The template's bytes without its first line. The refusal counts 130 lines where 131 are
    // expected.
    const QByteArray start = TemplateFileBytes(TemplateSet(), QStringLiteral("t.mkt"));
    QTest::newRow("template with its first line deleted")
        << "mkt" << start.mid(start.indexOf('\n') + 1) << "в нём 130 строк вместо 131";
}

// A file the readers cannot take whole and in one encoding stops every command with exit 1,
// naming it; no file is written, and the class's files stay as they were.
void TestHeadless::brokenFilesRefusedByEveryCommand() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    // A fresh directory per row, so the damage never touches m_dir's classes.
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(project, samples::classOf(settings(UnusedFieldMode::ZCentredEachLine),
                                           QStringLiteral("Алгебра"), {"Иванов", "Петрова"}));
    const QString maket = dir.filePath(QStringLiteral("школа.mkt"));
    // Only the "mkt" row writes a separate template file, passed below as maket=. The other rows
    // overwrite one of the class's own files.
    writeFile(file == u"mkt" ? maket : project + file, bytes);
    const QString csv = dir.filePath(QStringLiteral("новые.csv"));
    writeFile(csv, QStringLiteral("Фамилия;Имя;Отчество;Дата рождения\n"
                                  "Орлова;Анна;Петровна;01.03.2007\n")
                       .toUtf8());
    // The four files of a class: the class file itself and its "m", "s" and "b" companions.
    const QStringList suffixes{"", "m", "s", "b"};
    QList<QByteArray> before;
    for (const QString& suffix : suffixes)
        before << ReadWholeFile(project + suffix);
    const QString out = dir.filePath(QStringLiteral("вывод"));
    // These three commands run for every row: check, print one title page, and a markup sheet.
    QList<QStringList> commands{
        {"--check"},
        {"--print-pdf=" + out, "--page=title-ordinary", "--graduate=1"},
        {"--print-pdf=" + out, "--markup", "--page=title-ordinary"},
    };
    // Export, import and summary are tried only when a class file, not the template, is broken.
    if (file != u"mkt")
        commands << QStringList{"--export-csv=" + out} << QStringList{"--import-csv=" + csv}
                 << QStringList{"--summary"};
    // `arguments` is a copy, so appending base= and maket= never builds up across commands.
    for (QStringList arguments : commands) {
        arguments << "base=" + project;
        if (file == u"mkt")
            arguments << "maket=" + maket;
        const ProgramRun r = runProgram(arguments);
        // Exit status 1 together with the row's refusal text. The failure message shows the
        // command and its stderr.
        QVERIFY2(r.status == 1 && r.err.contains(refusal),
                 qPrintable(arguments.join(u' ') + u'\n' + r.err));
        // A command that wrote its output before refusing fails here.
        QVERIFY2(!QFile::exists(out), qPrintable(arguments.join(u' ')));
    }
    // After all commands, each of the four class files is compared with its bytes from before.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(ReadWholeFile(project + suffixes.at(i)), before.at(i));
}

// What the reading had to cut is a finding of the check (exit 3), named by file and line.
void TestHeadless::checkReportsWhatWasNotRead() {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(project, samples::classOf(settings(UnusedFieldMode::ZCentredEachLine),
                                           QStringLiteral("Алгебра"), {"Иванов"}));
    const QByteArray line = cp1251(entry(record(0)).recordLine) + "\r\n";
    // The same 0x1A between two lines that makes the import refuse. Here --check reports it as a
    // finding instead.
    writeFile(project + u'b', line + '\x1a' + line);
    const ProgramRun r = runProgram({"--check", "base=" + project});
    QCOMPARE(r.status, 3);
    // The finding names the graduates file in quotes and the line, 2, where the 0x1A stands.
    QVERIFY2(r.out.contains(QStringLiteral("9а.blvb\", строка 2: знак конца файла")),
             qPrintable(r.out));
}

// The summary as text needs no display: the expected table of the graded class.
void TestHeadless::summaryText() {
    const ProgramRun r =
        runProgram({"--summary", "base=" + writeGradedClass()}, QLatin1String(kNoPlatform));
    // Stderr is checked first, so a warning shows before any mismatch in the table.
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    // Worked from writeGradedClass. Алгебра grades 5, 5, 3 give counts 2/0/1 and a mean of 13/3 =
    // 4,33. Физика grades 5, 4 and one missing give 1/1/0/0/1 and a mean over the two given grades
    // of 4,50. Сидоров's single grade below 5 is his three; the missing Физика goes under "Не
    // заполнено" with his certificate number.
    QCOMPARE(r.out,
             QStringLiteral("Итоги класса: Выпуск 2011 года, 3 выпускника\n"
                            "\n"
                            "Аттестат с отличием по итогам (все оценки «5»): 1\n"
                            "  1. Иванов Пётр Сергеевич\n"
                            "\n"
                            "Не хватает одной оценки «5»: 2\n"
                            "  2. Петрова Пётр Сергеевич — Физика: 4 (хор.)\n"
                            "  3. Сидоров Пётр Сергеевич — Алгебра: 3 (удовл.)\n"
                            "\n"
                            "Оценки по предметам:\n"
                            "  Предмет     5     4     3  иное   нет  средний\n"
                            "  Алгебра     2     0     1     0     0     4,33\n"
                            "  Физика      1     1     0     0     1     4,50\n"
                            "\n"
                            "Не заполнено: 1\n"
                            "  3. Сидоров Пётр Сергеевич — номер аттестата; оценка: Физика\n"));
}

void TestHeadless::summaryPdf() {
    const QString out = m_dir.filePath(QStringLiteral("итоги.pdf"));
    // With a file after --summary= the summary goes to a PDF. Stdout stays empty, and no platform
    // override is given.
    const ProgramRun r = runProgram({"--summary=" + out, "base=" + writeGradedClass()});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QString());
    const auto pages = PdfPageTexts(out);
    QCOMPARE(pages.size(), 1);
    // The PDF must carry the same content as the text summary: names, the "(хор.)" remark, a
    // subject, the 4,33 mean and the unfilled certificate number.
    for (const char* word :
         {"Итоги", "Иванов", "Петрова", "(хор.)", "Алгебра", "4,33", "Сидоров", "аттестата;"})
        QVERIFY2(pages[0].contains(QString::fromUtf8(word)), word);
}

void TestHeadless::titlePagesByGroup_data() {
    QTest::addColumn<QStringList>("options");
    // Surnames are in the dative, one per page and in page order.
    QTest::addColumn<QStringList>("surnames");  // in the dative, page by page
    // From writeGradedClass, only Иванов has fives in every subject.
    QTest::newRow("qualified on the special blank")
        << QStringList{"--page=title-special", "--graduate=qualified"} << QStringList{"Иванову"};
    // Петрова and Сидоров are the rest, printed in that order.
    QTest::newRow("the others on the ordinary blank")
        << QStringList{"--page=title-ordinary", "--graduate=others"}
        << QStringList{"Петровой", "Сидорову"};
    // An empty list means the command must refuse.
    QTest::newRow("nobody qualifies")
        << QStringList{"--page=title-special", "--graduate=qualified"} << QStringList{};
}

void TestHeadless::titlePagesByGroup() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, surnames);
    // An empty list picks m_project, whose graduates qualify for no special certificate. The other
    // rows use the graded class.
    const QString project = surnames.isEmpty() ? m_project : writeGradedClass();
    QTemporaryDir outDir;
    const QString out = outDir.filePath(QStringLiteral("титул.pdf"));
    // + binds tighter than <<, so the options join the --print-pdf argument first and base= is
    // appended last.
    const ProgramRun r =
        runProgram(QStringList{"--print-pdf=" + out} + options << "base=" + project);
    if (surnames.isEmpty()) {
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Ни у одного выпускника оценки не дают аттестат с "
                                               "отличием: печатать нечего.")),
                 qPrintable(r.err));
        // The refused run leaves outDir without any file, hidden ones included.
        QCOMPARE(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        return;
    }
    QCOMPARE(r.status, 0);
    const auto pages = PdfPageTexts(out);
    // One page per graduate in the chosen group.
    QCOMPARE(pages.size(), surnames.size());
    // Page i must carry the i-th surname, so the page order is checked as well as the count.
    for (int i = 0; i < pages.size(); ++i)
        QVERIFY2(pages[i].contains(surnames.at(i)), qPrintable(pages[i].join(u' ')));
}

// The test process itself starts no GUI. Only the child program, run per test, does any drawing.
QTEST_GUILESS_MAIN(TestHeadless)
#include "test_headless.moc"
