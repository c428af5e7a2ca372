/*
 * Drives the main window's CSV export action end to end with scripted dialogs, then checks what it
 * leaves in a temporary folder. Each test builds a MainWindow, fills in school settings, subjects
 * and graduate lines through the support helpers, and queues the dialog answers before triggering
 * the action. exportedFile parses the written lines with csvFields and compares chosen fields.
 * fileNames checks when ".csv" is appended and when a replace question is asked.
 * cancelledDialogLeavesNoFile and unwritableTarget check that a cancel or a failed write leaves
 * the folder as it was.
 */
#include <QtTest>

#include <QAction>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>

#include "records/graduaterecord.h"
#include "support/classviews.h"
#include "support/controls.h"
#include "support/samples.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/projectcommands.h"
#include "ui/main/schoolsettingspanel.h"
#include "ui/main/subjectlistpanel.h"

// Lets UnusedFieldMode serve as a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(UnusedFieldMode)

namespace {

// The title and filter the save dialog must receive, joined by "|". Every test compares the
// recorded dialog calls with "save: " plus this text.
const QString kSaveCall =
    QStringLiteral("Выберите файл для экспорта выпускников в формат CSV|Файлы CSV (*.csv)");

// School settings used by every test. Only the unused-field mode varies, and ZCentredEachLine is
// the default. The year, the two school name parts and the director reappear as expected fields
// 2.7, 2.1, 2.2 and 2.9 in exportedFile_data.
SchoolSettings school(UnusedFieldMode mode = UnusedFieldMode::ZCentredEachLine) {
    SchoolSettings s = samples::school(QStringLiteral("2010"), QStringLiteral("МОУ"),
                                       QStringLiteral("СОШ № 7"), QStringLiteral("И.И. Ладогин"));
    s.unusedFieldMode = mode;
    return s;
}

// A graduate with two grades and one line of additional information.
GraduateRecord pupil(const QString& surname, const QString& firstName, const QString& patronymic,
                     const QString& number) {
    // Birth date 01 мая 1994 and certificate code 11, series АА, so the expected fields read "01
    // мая 1994" and "11 АА " followed by the number.
    GraduateRecord r = samples::graduate(
        {surname, firstName, patronymic},
        {QStringLiteral("01"), QStringLiteral("мая"), QStringLiteral("1994")},
        {QStringLiteral("11"), QStringLiteral("АА"), number}, {{"Алгебра", "5"}, {"Физика", "4"}});
    // The first additional line is expected in field 4 of the graduate's CSV line.
    r.additionalInfo[0] = QStringLiteral("Золотая медаль");
    return r;
}

// Serialises the record into the list-line format that setGraduates stores and the export reads
// back.
QString line(const GraduateRecord& r) {
    return FormatRecordLine(r);
}

// Pairs each line with the display name DisplayNameOfLine derives from it, the form the graduate
// list holds.
QVector<GraduateEntry> entries(const QStringList& recordLines) {
    QVector<GraduateEntry> out;
    for (const QString& l : recordLines)
        out.append({DisplayNameOfLine(l), l});
    return out;
}

// The fields of one line as a spreadsheet reads them: ";" separates, a field in double quotes may
// hold ";" and doubled quotes.
QStringList csvFields(const QString& text) {
    QStringList fields;
    QString field;
    // Each lone quote toggles quoted and is dropped, so quotes never reach the field text.
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only a doubled quote inside a quoted run yields a literal quote. For example, "a""b"
        // opens the run, adds a, turns "" into one quote, adds b and closes, giving a"b.
        if (quoted && c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
            field += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u';' && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is appended after the loop. An empty line therefore yields one empty field,
    // which is how "3.1=" matches the empty third line.
    return fields << field;
}

// Lists hidden entries too, sorted by name, so a leftover partial or temporary file shows up in
// the comparisons.
QStringList entryNames(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

}  // namespace

class TestCsvCommand : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void exportedFile_data();
    void exportedFile();
    void cancelledDialogLeavesNoFile();
    void fileNames_data();
    void fileNames();
    void unwritableTarget_data();
    void unwritableTarget();

  private:
    // Reaches the export through its action named "CSV1", as the menu would.
    static void exportCsv(MainWindow& w) { control<QAction>(w, "CSV1")->trigger(); }
};

void TestCsvCommand::initTestCase() {
    // Keeps the application alive when a test's window or dialogs close, so later test functions
    // still run.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestCsvCommand::exportedFile_data() {
    QTest::addColumn<UnusedFieldMode>("mode");
    QTest::addColumn<QString>("subjects");
    QTest::addColumn<QStringList>("records");
    // The total number of lines expected in the file, header included.
    QTest::addColumn<int>("lineCount");
    // "L.F=text": field F of line L (both from 1) is the text; "L~text": line L holds the text as
    // written in the file.
    QTest::addColumn<QStringList>("expected");

    const QString subjects = QStringLiteral("Алгебра\nФизика\n");
    // The fillers the modes are expected to write into unused fields: Z after 48, 28 or 10 spaces.
    const QString z48 = QString(48, u' ') + u'Z';
    const QString z28 = QString(28, u' ') + u'Z';
    const QString z10 = QString(10, u' ') + u'Z';
    const GraduateRecord a = pupil("Соколова", "Анна", "Петровна", "0001");
    const GraduateRecord b = pupil("Абрамов", "Олег", "Ильич", "0002");
    const GraduateRecord c = pupil("Ветров", "Ян", "Ильич", "0003");

    // Seven lines: a titles line, the settings line, an empty line, the column titles, then one
    // line per graduate in list order. Subjects start at field 21, each as a subject field
    // followed by its grade.
    QTest::newRow("three graduates") << UnusedFieldMode::ZCentredEachLine << subjects
                                     << QStringList{line(a), line(b), line(c)} << 7
                                     << QStringList{"1.1=Наименование учреждения",
                                                    "2.1=МОУ",
                                                    "2.2=СОШ № 7",
                                                    "2.7=2010",
                                                    "2.8=25 июня 2010",
                                                    "2.9=И.И. Ладогин",
                                                    "3.1=",
                                                    "4.1=ФИО выпускника",
                                                    "5.1=Соколова Анна Петровна",
                                                    "5.2=01 мая 1994",
                                                    "5.3=11 АА 0001",
                                                    "5.4=Золотая медаль",
                                                    "5.21=Алгебра",
                                                    "5.22=5",
                                                    "5.23=Физика",
                                                    "5.24=4",
                                                    "6.1=Абрамов Олег Ильич",
                                                    "6.3=11 АА 0002",
                                                    "7.1=Ветров Ян Ильич"};

    // With the patronymic and certificate parts empty, the spaces that join them remain. That
    // gives "Соколова Анна " with a trailing space and "5.3=" followed by two spaces.
    GraduateRecord bare = a;
    bare.patronymicNom.clear();
    bare.certCode.clear();
    bare.certSeries.clear();
    bare.certNumber.clear();
    QTest::newRow("no patronymic or certificate data")
        << UnusedFieldMode::ZCentredEachLine << subjects << QStringList{line(bare)} << 5
        << QStringList{"5.1=Соколова Анна ", "5.2=01 мая 1994", "5.3=  "};

    // Field 5 is the second line of additional information, 25 and 26 the third subject slot.
    const struct {
        const char* name;
        UnusedFieldMode mode;
        QString info, subject, grade;
    } modes[] = {
        {"ZCentredEachLine", UnusedFieldMode::ZCentredEachLine, z48, z28, ""},
        {"ZLeftEachLine", UnusedFieldMode::ZLeftEachLine, "Z", "Z", ""},
        {"ZTwoPerLine", UnusedFieldMode::ZTwoPerLine, z48, z28, z10},
        {"ZOneForAll", UnusedFieldMode::ZOneForAll, "", "", ""},
        {"ZNone", UnusedFieldMode::ZNone, "", "", ""},
    };
    for (const auto& m : modes)
        QTest::newRow(m.name) << m.mode << subjects << QStringList{line(a)} << 5
                              << QStringList{"5.4=Золотая медаль", "5.5=" + m.info,
                                             "5.21=Алгебра",       "5.25=" + m.subject,
                                             "5.26=" + m.grade,    "5.103=" + m.subject,
                                             "5.104=" + m.grade};

    // Пение is not in the subject list, so the export leaves it out. Физика moves up to slots
    // 23/24, and slot 25 gets the ZLeftEachLine filler "Z" with an empty grade.
    GraduateRecord dropped = a;
    dropped.grades = {{"Алгебра", "5"}, {"Пение", "4"}, {"Физика", "3"}};
    QTest::newRow("subject no longer listed")
        << UnusedFieldMode::ZLeftEachLine << subjects << QStringList{line(dropped)} << 5
        << QStringList{"5.21=Алгебра", "5.22=5", "5.23=Физика", "5.24=3", "5.25=Z", "5.26="};

    // Values holding ";" must come out quoted, as the raw "5~" checks show, and csvFields must
    // read each back as one field. This subject text has no trailing newline, unlike subjects.
    GraduateRecord semicolons = a;
    semicolons.additionalInfo[0] = QStringLiteral("Грамота; медаль");
    semicolons.grades = {{"ИЗО; черчение", "5"}, {"Физика", "4"}};
    QTest::newRow("fields with semicolons")
        << UnusedFieldMode::ZLeftEachLine << QStringLiteral("ИЗО; черчение\nФизика")
        << QStringList{line(semicolons)} << 5
        << QStringList{"5.4=Грамота; медаль", "5.21=ИЗО; черчение",      "5.22=5",
                       "5.23=Физика",         "5~;\"Грамота; медаль\";", "5~;\"ИЗО; черчение\";5;"};

    // The list holds only its placeholder row: the settings and the titles, no graduate line.
    QTest::newRow("no graduates") << UnusedFieldMode::ZCentredEachLine << subjects << QStringList{}
                                  << 4
                                  << QStringList{"2.1=МОУ", "2.8=25 июня 2010", "2.9=И.И. Ладогин",
                                                 "3.1=", "4.1=ФИО выпускника"};
}

void TestCsvCommand::exportedFile() {
    QFETCH(UnusedFieldMode, mode);
    QFETCH(QString, subjects);
    QFETCH(QStringList, records);
    QFETCH(int, lineCount);
    QFETCH(QStringList, expected);
    // The folder and anything written into it are removed when the test ends.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainWindow w({});
    setSchoolSettings(w, school(mode));
    setSubjects(w, subjects);
    setGraduates(w, entries(records));
    const QString path = dir.path() + QStringLiteral("/9а.csv");
    // Queued before the export, so the save dialog returns this path.
    dialogs.answer(path);

    exportCsv(w);

    // Exactly one dialog, the save dialog: no error and no replace question.
    QCOMPARE(dialogs.calls, QStringList{"save: " + kSaveCall});
    const QStringList lines = fileLines(readFile(path));
    QCOMPARE(lines.size(), lineCount);
    // Lines from the fifth on are graduate lines, and each must have 104 fields. The header lines
    // are not held to a width.
    for (int l = 4; l < lines.size(); ++l)
        QCOMPARE(csvFields(lines.at(l)).size(), 104);
    for (const QString& e : expected) {
        const int dot = e.indexOf(u'.');
        const int tilde = e.indexOf(u'~');
        // A "~" counts only before the first ".", so a field check whose text contains "~" is
        // still read as L.F=text.
        if (tilde > 0 && (dot < 0 || tilde < dot)) {
            // lines.value gives an empty string past the end, so a missing line fails the check
            // instead of crashing.
            const QString text = lines.value(e.left(tilde).toInt() - 1);
            QVERIFY2(text.contains(e.mid(tilde + 1)), qPrintable(e));
            continue;
        }
        const int equals = e.indexOf(u'=');
        const QStringList fields = csvFields(lines.value(e.left(dot).toInt() - 1));
        QCOMPARE(fields.value(e.mid(dot + 1, equals - dot - 1).toInt() - 1, "<none>"),
                 e.mid(equals + 1));
    }
    // The selection walked the whole list and stays on its last row.
    QCOMPARE(w.graduateList().currentRow(), listRows(w) - 1);
}

void TestCsvCommand::cancelledDialogLeavesNoFile() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainWindow w({});
    setSchoolSettings(w, school());
    setSubjects(w, QStringLiteral("Алгебра\nФизика"));
    setGraduates(w, entries({line(pupil("Соколова", "Анна", "Петровна", "0001")),
                             line(pupil("Абрамов", "Олег", "Ильич", "0002")),
                             line(pupil("Ветров", "Ян", "Ильич", "0003"))}));
    // Starting at row 1 shows that the walk begins at row 0, not at the current row.
    w.graduateList().setCurrentRow(1);
    auto* grid = control<QTableView>(w, "StringGrid1");
    QList<int> visited;
    // Records each row the grid's current index moves to while the export runs.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [&visited](const QModelIndex& row) { visited << row.row(); });
    // An empty answer makes the save dialog return no path, as a cancel does.
    dialogs.answer(QString());

    exportCsv(w);

    // Every row was selected in turn before the dialog was shown.
    QCOMPARE(visited, (QList<int>{0, 1, 2}));
    QCOMPARE(dialogs.calls, QStringList{"save: " + kSaveCall});
    // Not even an empty file is created.
    QCOMPARE(entryNames(dir.path()), QStringList());
    // After the cancel the selection stays on the last row and is not put back on row 1.
    QCOMPARE(w.graduateList().currentRow(), 2);
}

void TestCsvCommand::fileNames_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("existing");  // a file under the completed name exists already
    // An invalid QVariant means no yes/no question is expected; otherwise its bool is the answer
    // to that question.
    QTest::addColumn<QVariant>("replace");
    QTest::newRow("without extension") << "a"
                                       << "a.csv" << false << QVariant();
    QTest::newRow("with extension") << "a.csv"
                                    << "a.csv" << false << QVariant();
    // Only an exact lower-case ".csv" ending is kept. "a.CSV" and "a.csv.old" get ".csv" appended.
    QTest::newRow("upper-case extension") << "a.CSV"
                                          << "a.CSV.csv" << false << QVariant();
    QTest::newRow("extension inside the name") << "a.csv.old"
                                               << "a.csv.old.csv" << false << QVariant();
    // The dialog itself asked about a chosen name that exists.
    QTest::newRow("chosen name exists") << "b.csv"
                                        << "b.csv" << true << QVariant();
    // Only after ".csv" was appended does the program itself ask whether to replace the existing
    // file.
    QTest::newRow("completed name exists, replace") << "b"
                                                    << "b.csv" << true << QVariant(true);
    QTest::newRow("completed name exists, keep") << "b"
                                                 << "b.csv" << true << QVariant(false);
}

void TestCsvCommand::fileNames() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(bool, existing);
    QFETCH(QVariant, replace);
    QTemporaryDir dir;
    // Pre-creates the file under the final name, holding "old".
    if (existing)
        writeFile(dir.path() + "/" + written, "old");
    ScriptedDialogs dialogs;
    MainWindow w({});
    setSchoolSettings(w, school());
    // The path answers the save dialog and the bool answers the replace question, in the order
    // they appear.
    dialogs.answer(dir.path() + "/" + chosen);
    if (replace.isValid())
        dialogs.answer(replace.toBool());

    exportCsv(w);

    QCOMPARE(dialogs.callsOf("confirmYesNo"),
             replace.isValid()
                 ? QStringList{"Файл \"" + written + "\" уже существует. Заменить его?"}
                 : QStringList());
    // Every queued answer was used, so no question was skipped.
    QCOMPARE(dialogs.unanswered, 0);
    // Exactly one entry: no second or temporary file beside the target.
    QCOMPARE(entryNames(dir.path()), QStringList{written});
    const QByteArray bytes = readFile(dir.path() + "/" + written);
    // Keeping leaves the old bytes. Otherwise the file holds the four header lines, since no
    // graduates were set.
    if (replace.isValid() && !replace.toBool())
        QCOMPARE(bytes, QByteArray("old"));
    else
        QCOMPARE(fileLines(bytes).size(), 4);
}

void TestCsvCommand::unwritableTarget_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("graduate");  // the surname of the one graduate
    QTest::addColumn<QByteArray>(
        "before");  // the target beforehand: "<missing>", "<folder>" or its bytes
    QTest::newRow("target is a folder") << "Экспорт.csv"
                                        << "Соколова" << QByteArray("<folder>");
    QTest::newRow("folder does not exist") << "нет/Экспорт.csv"
                                           << "Соколова" << QByteArray("<missing>");
    // The write fails on a name Windows-1251 cannot hold: the old export stays whole.
    QTest::newRow("failed write keeps the old file") << "Экспорт.csv"
                                                     << "Sørensen—Ли😀" << QByteArray("old export");
}

void TestCsvCommand::unwritableTarget() {
    QFETCH(QString, chosen);
    QFETCH(QString, graduate);
    QFETCH(QByteArray, before);
    QTemporaryDir dir;
    const QString path = dir.path() + "/" + chosen;
    // Prepares the target as the row describes: a folder under the target name, nothing at all, or
    // a file holding the given bytes.
    if (before == "<folder>")
        QVERIFY(QDir(dir.path()).mkdir(chosen));
    else if (before != "<missing>")
        writeFile(path, before);
    // A snapshot of the folder, compared after the failed export.
    const QStringList namesBefore = entryNames(dir.path());
    ScriptedDialogs dialogs;
    MainWindow w({});
    setSchoolSettings(w, school());
    // A single graduate whose surname comes from the row.
    setGraduates(w, entries({line(pupil(graduate, "Анна", "Петровна", "0001"))}));
    dialogs.answer(path);

    exportCsv(w);

    // Reported in the standard error box, naming the file; the program goes on.
    const QStringList errors = dialogs.callsOf("error");
    // Exactly one error box, however the write failed.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("Экспорт.csv")), qPrintable(errors.first()));
    // Nothing was left behind: no partial file, no temporary file beside it.
    QCOMPARE(entryNames(dir.path()), namesBefore);
    // The target keeps its old form: still a folder, or the same bytes as before.
    if (before == "<folder>")
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(readFile(path), before);
}

// Creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TestCsvCommand)
#include "test_csvcommand.moc"
