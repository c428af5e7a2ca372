/*
 * Tests the "--check" command line. Each test writes a small class project into a temporary folder
 * and runs option parsing and the action in this process. It then compares the exit status and the
 * lines written to the output. The statuses seen are 0 for no findings, 3 for findings (one line
 * each) and 1 for an error, which is written to the error stream. Each bad option list must make
 * ParseHeadlessOptions fail with a set message.
 */
#include <QTemporaryDir>
#include <QTest>

#include "app/cli/cliaction.h"
#include "base/apperror.h"
#include "print/pagefields.h"
#include "print/printcheck.h"
#include "print/printpage.h"
#include "project/projectfiles.h"
#include "support/errors.h"
#include "support/printfixtures.h"

namespace {

// The fixture class saved on disk: two graduates graded in each of the five subjects.
ProjectData fixtureClass() {
    ProjectData data;
    data.settings = fixtures::settings(UnusedFieldMode::ZCentredEachLine);
    data.subjectsText = fixtures::subjects(5).join(QStringLiteral("\r\n"));
    // The second graduate is the sample record given the fixture's grade "4" in each of the five
    // subjects. The first is the default fixture record.
    GraduateRecord second = samples::ladozhsky();
    second.grades = fixtures::record(5, QStringLiteral("4")).grades;
    data.graduates = {fixtures::entry(fixtures::record(5)), fixtures::entry(second)};
    return data;
}

// out holds the output split into lines, and err holds the error text whole.
struct Run {
    int status;
    QStringList out;
    QString err;
};

// The command line's options read and its action run as the program runs them, in this process.
Run run(const QStringList& arguments) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    CliOutput output{outStream, errStream};
    const std::unique_ptr<CliAction> action = MakeCliAction(ParseHeadlessOptions(arguments));
    const int status = RunCliAction(*action, output);
    // SkipEmptyParts drops the empty piece after the final newline, so a silent run gives an empty
    // list, not one empty line.
    return {status, out.split(u'\n', Qt::SkipEmptyParts), err};
}

}  // namespace

class TestCheckCommand : public QObject {
    Q_OBJECT
  private slots:
    void exitStatus_data();
    void exitStatus();
    void badArguments_data();
    void badArguments();
    void olderDateSpellingsFlagged();
    void overlongFieldIsAFinding();
};

void TestCheckCommand::exitStatus_data() {
    QTest::addColumn<bool>("faulty");  // overlong school name, no number, a removed subject
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("lines");  // each line begins with it

    // The first two faults come from the long institution line, once per title page under "Все
    // выпускники". The other two come from the second graduate's cleared certificate number and
    // the added subject.
    const QStringList faults = {
        "Все выпускники — Титульный лист аттестата (обычный) — Учреждение, 1-я строка: текст",
        "Все выпускники — Титульный лист аттестата (с отличием) — Учреждение, 1-я строка: текст",
        "2. Ладожский Глеб Олегович — Титульный лист приложения — Номер аттестата: не заполнено",
        "2. Ладожский Глеб Олегович — Оборотная сторона приложения — Предмет «Черчение»: оценка",
    };
    // With no fault and no options, the run finds nothing and exits 0.
    QTest::newRow("fixture class") << false << QStringList() << 0 << QStringList();
    QTest::newRow("faulty class") << true << QStringList() << 3 << faults;
    // "--page=supplement-title" keeps only the finding printed on that page.
    QTest::newRow("one page") << true << QStringList{"--page=supplement-title"} << 3
                              << QStringList{faults[2]};
    // Graduate 1 carries none of the faults, and the grades page has no institution line, so
    // nothing is found.
    QTest::newRow("first graduate, supplement")
        << true << QStringList{"--graduate=1", "--page=supplement-grades"} << 0 << QStringList();
    // Graduate 2 gets the same four lines as the whole class, because the institution findings
    // appear once under "Все выпускники".
    QTest::newRow("second graduate") << true << QStringList{"--graduate=2"} << 3
                                     << QStringList{faults[0], faults[1], faults[2], faults[3]};
    // The "Дубликат" mark reaches 2,0 mm into a 4 mm top margin. The same line under
    // "--margins=0,4" shows that only the top margin matters, and "--margins=4,0" finds nothing.
    QTest::newRow("duplicate mark in the margin")
        << false
        << QStringList{"--margins=4", "--duplicate", "--graduate=1", "--page=title-ordinary"} << 3
        << QStringList{
               "Все выпускники — Титульный лист аттестата (обычный) — «Дубликат»: текст "
               "«Дубликат» попадает в непечатаемое поле принтера: сверху на 2,0 мм"};
    // Two values are the left and the top margin, as for the PDF "printer".
    QTest::newRow("top margin alone")
        << false
        << QStringList{"--margins=0,4", "--duplicate", "--graduate=1", "--page=title-ordinary"} << 3
        << QStringList{
               "Все выпускники — Титульный лист аттестата (обычный) — «Дубликат»: текст "
               "«Дубликат» попадает в непечатаемое поле принтера: сверху на 2,0 мм"};
    QTest::newRow("left margin alone")
        << false
        << QStringList{"--margins=4,0", "--duplicate", "--graduate=1", "--page=title-ordinary"} << 0
        << QStringList();
    // The class has two graduates, so number 3 is an error (status 1, message on the error stream,
    // no output lines).
    QTest::newRow("graduate beyond the class")
        << false << QStringList{"--graduate=3"} << 1 << QStringList();
}

void TestCheckCommand::exitStatus() {
    QFETCH(bool, faulty);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QStringList, lines);

    QTemporaryDir dir;
    ProjectData data = fixtureClass();
    if (faulty) {
        data.settings.institutionLine1 =
            QStringLiteral("муниципальное бюджетное общеобразовательное учреждение №5");
        // The record is parsed back from the saved line and changed, then written as a new entry.
        // "Черчение" is not among the fixture's five subjects.
        GraduateRecord second = ParseRecordLine(data.graduates[1].recordLine);
        second.certNumber.clear();
        second.grades.append({QStringLiteral("Черчение"), QStringLiteral("4")});
        data.graduates[1] = fixtures::entry(second);
    }
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(project, data);

    // Options go between "--check" and the project argument.
    const Run r = run(QStringList{"--check"} + options + QStringList{"base=" + project});
    QCOMPARE(r.status, status);
    QCOMPARE(r.out.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(r.out[i].startsWith(lines[i]), qPrintable(r.out[i]));
    // The error stream is empty exactly when the status is not 1.
    QCOMPARE(r.err.isEmpty(), status != 1);
}

// A class file written before the dates were checked reads as it is; --check flags its month
// typed as a number and its graduation year with a letter on every page that prints them.
void TestCheckCommand::olderDateSpellingsFlagged() {
    QTemporaryDir dir;
    ProjectData data = fixtureClass();
    data.settings.graduationYear = QStringLiteral("2011Г");
    GraduateRecord first = ParseRecordLine(data.graduates[0].recordLine);
    first.birthMonth = QStringLiteral("3");
    data.graduates[0] = fixtures::entry(first);
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(project, data);

    const Run r = run({"--check", "base=" + project});
    QCOMPARE(r.status, 3);
    const QString month = QStringLiteral(
        "Месяц рождения: «3» — не месяц: месяц пишется словом в родительном падеже, например "
        "«марта»");
    // The year is flagged on both title pages under "Все выпускники". Graduate 1's numeric month
    // is flagged on the two pages of that graduate listed here, in this order.
    QCOMPARE(r.out, QStringList({"Все выпускники — Титульный лист аттестата (обычный) — Год "
                                 "окончания: «2011Г» — не год: год пишется четырьмя цифрами, "
                                 "например «2007»",
                                 "Все выпускники — Титульный лист аттестата (с отличием) — Год "
                                 "окончания: «2011Г» — не год: год пишется четырьмя цифрами, "
                                 "например «2007»",
                                 "1. Иванов Пётр Сергеевич — Титульный лист приложения — " + month,
                                 "1. Иванов Пётр Сергеевич — Контрольный лист — " + month}));
}

void TestCheckCommand::badArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("no project") << QStringList{"--check"}
                                << "Не указан файл проекта: base=ПРОЕКТ.blv.";
    QTest::newRow("unknown page") << QStringList{"--check", "--page=title", "base=a.blv"}
                                  << "Неизвестная страница: «title».";
    QTest::newRow("graduate zero")
        << QStringList{"--check", "--graduate=0", "base=a.blv"}
        << "Номер выпускника должен быть целым числом от 1 или all: «0».";
    QTest::newRow("print option") << QStringList{"--check", "--print-pdf=a.pdf", "base=a.blv"}
                                  << "Параметр --print-pdf не относится к --check.";
    // Margins must lie between 0 and 50 mm, and a negative value is refused.
    QTest::newRow("margins") << QStringList{"--check", "--margins=-1", "base=a.blv"}
                             << "Поля должны быть числом миллиметров от 0 до 50: «-1».";
    // Only one or two margin values are accepted, so three are refused with the same message.
    QTest::newRow("three margins") << QStringList{"--check", "--margins=1,2,3", "base=a.blv"}
                                   << "Поля должны быть числом миллиметров от 0 до 50: «1,2,3».";
    QTest::newRow("unknown option") << QStringList{"--check", "--colour", "base=a.blv"}
                                    << "Параметр --colour не относится к --check.";
    QTest::newRow("group of graduates")
        << QStringList{"--check", "--graduate=qualified", "base=a.blv"}
        << "Номер выпускника должен быть целым числом от 1 или all: «qualified».";
    // The register page is checked for every graduate, so "--graduate" is refused with it.
    QTest::newRow("graduate in the register")
        << QStringList{"--check", "--page=register", "--graduate=1", "base=a.blv"}
        << "Книга регистрации проверяется для всех выпускников: --graduate и --duplicate к ней "
           "не относятся.";
}

void TestCheckCommand::badArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    // The message errorOf returns for the parse call must equal the expected text exactly.
    QCOMPARE(errorOf([&] { ParseHeadlessOptions(arguments); }), error);
}

// A surname longer than any sheet can show is not laid out: the check names it on every page of
// its graduate, and printing refuses it before a file is made.
void TestCheckCommand::overlongFieldIsAFinding() {
    QTemporaryDir dir;
    ProjectData data = fixtureClass();
    GraduateRecord second = ParseRecordLine(data.graduates[1].recordLine);
    // The surname is one letter longer than kLongestPrintableText.
    second.surnameNom = QString(kLongestPrintableText + 1, u'Ж');
    data.graduates[1] = fixtures::entry(second);
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(project, data);
    // The message quotes the first 39 letters of the value followed by "…", then the length and
    // the limit.
    const QString refusal =
        QStringLiteral(
            "Поле «Фамилия (в именительном падеже)» выпускника «%1…» длиннее, чем "
            "помещается на любом листе: %2 знаков (не больше %3)")
            .arg(QString(39, u'Ж'))
            .arg(kLongestPrintableText + 1)
            .arg(kLongestPrintableText);

    const Run check = run({"--check", "base=" + project});
    QCOMPARE(check.status, 3);
    // The overlong surname gives one finding per page kind and no other line.
    QCOMPARE(check.out.size(), int(std::size(kPageKinds)));
    for (const QString& line : check.out)
        QVERIFY2(line.startsWith(QStringLiteral("2. ЖЖЖ")) && line.contains(refusal),
                 qPrintable(line.right(200)));

    const QString pdf = dir.filePath(QStringLiteral("лист.pdf"));
    // Printing the control list to a PDF must stop with status 1, give the same refusal on the
    // error stream and create no file.
    const Run print = run({"--print-pdf=" + pdf, "--page=control-list", "base=" + project});
    QCOMPARE(print.status, 1);
    QVERIFY2(print.err.contains(refusal), qPrintable(print.err));
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(TestCheckCommand)
#include "test_checkcommand.moc"
