#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "base/apperror.h"
#include "base/classlock.h"
#include "base/classopenmark.h"
#include "base/paths.h"
#include "base/pendingfile.h"
#include "base/textfile.h"
#include "project/classfilesidentity.h"
#include "project/projectfiles.h"
#include "support/errors.h"
#include "support/samples.h"
#include "support/testfiles.h"

// What keeps a class's files from losing a graduate: reading says what it could not read whole,
// the encoding is the whole file's, a save the program could not read back is refused, files
// changed by another program are noticed, saves of one class are taken one at a time, a save cut
// short between its renames is finished, and no companion leads out of the class's folder.

namespace {

// A class of `count` graduates (Иванов 1 ... Иванов N) with the subjects Алгебра and История.
ProjectData sampleClass(int count) {
    SchoolSettings settings;
    settings.graduationYear = QStringLiteral("2024");
    QStringList surnames;
    for (int i = 1; i <= count; ++i)
        surnames << QStringLiteral("Иванов%1").arg(i);
    return samples::classOf(settings, QStringLiteral("Алгебра\nИстория"), surnames);
}

QByteArray graduateLine(int n) {
    GraduateRecord r = samples::ivanov();
    r.surnameNom = QStringLiteral("Иванов%1").arg(n);
    return cp1251(FormatRecordLine(r));
}

// Graduate lines 1 to `count`, each ended by CR LF.
QByteArray graduateLines(int count) {
    QByteArray out;
    for (int n = 1; n <= count; ++n)
        out += graduateLine(n) + "\r\n";
    return out;
}

QVector<ReadProblem> problemsOf(const QString& project) {
    ProjectData data;
    QVector<ReadProblem> problems;
    ReadProject(project, data, nullptr, &problems);
    return problems;
}

}  // namespace

class TestClassFiles : public QObject {
    Q_OBJECT
  private slots:
    void readProblems_data();
    void readProblems();
    void encodingOfTheWholeFile_data();
    void encodingOfTheWholeFile();
    void saveOverReadLimitRefused();
    void saveThatWouldReadBackOtherwiseRefused();
    void changesByAnotherProgram_data();
    void changesByAnotherProgram();
    void secondWriterWaitsThenIsRefused();
    void classOpenElsewhere();
    void interruptedSaveFinishedOnOpening();
    void companionLinkOutOfFolder();
};

void TestClassFiles::readProblems_data() {
    QTest::addColumn<QString>("file");  // "b" (graduates) or "s" (subjects)
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");  // of the first problem; 0: none
    QTest::addColumn<QString>("found");
    const QByteArray g = graduateLines(20);
    const qsizetype line6 = g.indexOf(graduateLine(6));
    QTest::newRow("0x1A inside line 6")
        << "b" << QByteArray(g).insert(line6 + 10, '\x1a') << 6 << "0x1A";
    QTest::newRow("lone CR inside a field of line 2")
        << "b" << QByteArray(g).insert(g.indexOf(graduateLine(2)) + 4, '\r') << 2 << "CR";
    QTest::newRow("0x1A at the very end") << "b" << g + "\x1a" << 0 << "";
    QTest::newRow("0x1A, then only line breaks") << "b" << g + "\x1a\r\n" << 0 << "";
    QTest::newRow("CR CR LF") << "b" << graduateLines(2) + "\r\r\n" + graduateLines(1) << 0 << "";
    QTest::newRow("LF alone") << "b" << graduateLine(1) + "\n" + graduateLine(2) << 0 << "";
    QTest::newRow("subject with a bar")
        << "s" << cp1251(QStringLiteral("Алгебра\r\nГео|метрия\r\n")) << 2 << "Гео|метрия";
    QTest::newRow("subject with a hash")
        << "s" << cp1251(QStringLiteral("\r\nАлгебра\r\n\r\nХим#ия\r\n")) << 4 << "Хим#ия";
}

void TestClassFiles::readProblems() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, found);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(project, sampleClass(1));
    writeFile(project + file, bytes);

    const QVector<ReadProblem> problems = problemsOf(project);
    QCOMPARE(problems.isEmpty() ? 0 : int(problems.first().line), line);
    if (line == 0)
        return;
    QCOMPARE(problems.first().path, project + file);
    QVERIFY2(problems.first().found.contains(found), qPrintable(problems.first().found));
    const QString refusal = ReadProblemsRefusal(project, problems);
    QVERIFY2(refusal.contains(QStringLiteral("строка %1").arg(line)), qPrintable(refusal));
}

void TestClassFiles::encodingOfTheWholeFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("lastName");  // empty: refused
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("refusal");
    // More than a MiB of graduates whose names are Latin letters, then one in Cyrillic.
    QByteArray latin;
    for (int n = 0; latin.size() < (qsizetype(1) << 20) + 4096; ++n)
        latin += "Ivanov" + QByteArray::number(n) + "|Petr|Olegovich|2|iyunya|1994\r\n";
    const QByteArray utf8 = QStringLiteral("Ладожский|Глеб|Олегович\r\n").toUtf8();
    const QByteArray cp = cp1251(QStringLiteral("Ладожский|Глеб|Олегович\r\n"));
    QTest::newRow("UTF-8 Cyrillic first past a MiB")
        << latin + utf8 << "Ладожский Глеб Олегович" << true << "";
    QTest::newRow("Windows-1251 past a MiB")
        << latin + cp << "Ладожский Глеб Олегович" << false << "";
    QTest::newRow("UTF-8, then Windows-1251 on line 3")
        << utf8 + utf8 + cp << "" << true << "в строке 3 записан в другой кодировке";
    QTest::newRow("UTF-8 past a MiB, then Windows-1251")
        << utf8 + latin + cp << "" << true
        << QStringLiteral("в строке %1 записан").arg(latin.count('\n') + 2);
    // A graduate appended in UTF-8 ("echo >>" from a terminal) to a class in Windows-1251.
    QTest::newRow("Windows-1251 past a MiB, then UTF-8")
        << cp + latin + utf8 << "" << false
        << QStringLiteral("а строка %1 — в кодировке UTF-8").arg(latin.count('\n') + 2);
    QTest::newRow("byte-order mark, then Windows-1251")
        << "\xEF\xBB\xBF" + cp << "" << true << "в строке 1 записан в другой кодировке";
}

void TestClassFiles::encodingOfTheWholeFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, lastName);
    QFETCH(bool, utf8);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString path = writeFileIn(dir, QStringLiteral("9а.blvb"), bytes);
    // Read a piece at a time (graduates) and whole (any other file) alike.
    QStringList converted;
    const QString pieces = errorOf([&] {
        const QVector<GraduateEntry> read = ReadGraduatesFile(path, &converted);
        QCOMPARE(read.last().displayName, lastName);
    });
    const QString whole = errorOf([&] { ReadTextFile(path, qint64(8) << 20); });
    if (refusal.isEmpty()) {
        QCOMPARE(pieces, QStringLiteral("<no error>"));
        QCOMPARE(whole, QStringLiteral("<no error>"));
        QCOMPARE(converted, utf8 ? QStringList{path} : QStringList());
        return;
    }
    QVERIFY2(pieces.contains(refusal), qPrintable(pieces));
    QVERIFY2(whole.contains(refusal), qPrintable(whole));
}

void TestClassFiles::saveOverReadLimitRefused() {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(project, sampleClass(2));
    const QByteArray before = readFile(project + u's');
    ProjectData big = sampleClass(2);
    // 1 MiB of subjects and 100 bytes more, line breaks included.
    big.subjectsText = QString((1 << 20) + 100 - 2, u'я');
    const QString message = errorOf([&] { WriteProject(project, big); });
    QVERIFY2(message.contains(QStringLiteral("файл предметов")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("только до 1 МБ — это на 100 байт больше")),
             qPrintable(message));
    QCOMPARE(readFile(project + u's'), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

// "РЎ" in Windows-1251 is the UTF-8 of "С": a subject list of nothing else would be read back
// as "С", so the save is refused naming the line, and nothing is written.
void TestClassFiles::saveThatWouldReadBackOtherwiseRefused() {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(project, sampleClass(2));
    const QByteArray before = readFile(project + u's');
    ProjectData odd = sampleClass(2);
    odd.subjectsText = QStringLiteral("x\nРЎ");
    const QString message = errorOf([&] { WriteProject(project, odd); });
    QVERIFY2(message.contains(QStringLiteral("9а.blvs")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("строки 2 («РЎ»)")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("«С» в кодировке UTF-8")), qPrintable(message));
    QCOMPARE(readFile(project + u's'), before);
}

void TestClassFiles::changesByAnotherProgram_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("changed");  // the file named, empty: none
    QTest::newRow("nothing") << ""
                             << "";
    QTest::newRow("a graduate appended") << "append"
                                         << "9а.blvb";
    QTest::newRow("the class saved by another program") << "save"
                                                        << "9а.blv";
    QTest::newRow("the graduates file removed") << "remove"
                                                << "9а.blvb";
}

void TestClassFiles::changesByAnotherProgram() {
    QFETCH(QString, change);
    QFETCH(QString, changed);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(project, sampleClass(2));
    const ClassFilesIdentity opened = CaptureClassFiles(project);
    if (change == u"append") {
        QFile file(project + u'b');
        QVERIFY(file.open(QIODevice::Append));
        file.write(graduateLine(3) + "\r\n");
    } else if (change == u"save") {
        WriteProject(project, sampleClass(3));
    } else if (change == u"remove") {
        QVERIFY(QFile::remove(project + u'b'));
    }
    const QVector<InputFile> found = ChangedClassFiles(opened);
    QCOMPARE(found.isEmpty() ? QString() : FileNameOf(found.first().path), changed);
    if (changed.isEmpty()) {
        // Unchanged: the save goes through and gives the files' new identity.
        const ClassFilesIdentity saved = SaveClass(project, sampleClass(4), &opened);
        QVERIFY(ChangedClassFiles(saved).isEmpty());
        return;
    }
    QVERIFY(
        ChangedClassFilesQuestion(found).contains(QStringLiteral("изменены другой программой")));
    // The save over them is refused, and the other program's work stays.
    const QByteArray before = readFile(project + u'b');
    const QString message = errorOf([&] { SaveClass(project, sampleClass(1), &opened); });
    QVERIFY2(message.contains(QStringLiteral("другая программа изменила")), qPrintable(message));
    QCOMPARE(readFile(project + u'b'), before);
    // Once the clerk chose to save over them, it is saved.
    SaveClass(project, sampleClass(1), nullptr);
    ProjectData data;
    ReadProject(project, data);
    QCOMPARE(data.graduates.size(), 1);
}

void TestClassFiles::secondWriterWaitsThenIsRefused() {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(project, sampleClass(1));
    const QString lockPath = ClassLock::lockPathOf(project);
    {
        // Held as another program holds it.
        QLockFile other(lockPath);
        QVERIFY(other.tryLock(0));
        const QString message = errorOf([&] { ClassLock second(project, 200); });
        QVERIFY2(message.contains(QStringLiteral("сейчас сохраняет другая программа")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("не записывается")), qPrintable(message));
    }
    // Let go: the lock is taken at once, held again by the same holder without waiting, and
    // its file goes with it.
    {
        const ClassLock first(project, 0);
        const ClassLock again(project, 0);
        WriteProject(project, sampleClass(2));
        QVERIFY(QFile::exists(lockPath));
    }
    QVERIFY(!QFile::exists(lockPath));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);

    // A lock file that names nobody (its writer was killed while writing it) is given up after
    // a moment.
    {
        QFile torn(lockPath);
        QVERIFY(torn.open(QIODevice::WriteOnly));
        QVERIFY(torn.setFileTime(QDateTime::currentDateTime().addSecs(-10),
                                 QFileDevice::FileModificationTime));
    }
    { const ClassLock taken(project, 0); }
    QVERIFY(!QFile::exists(lockPath));
}

// A save killed between its renames: its journal and the temporaries not yet renamed are left.
// Opening the class renames them over their files first (test_savejournal holds the journals
// that are refused).
void TestClassFiles::interruptedSaveFinishedOnOpening() {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString project = folder + QStringLiteral("9а.blv");
    WriteProject(project, sampleClass(1));
    const ProjectData newer = sampleClass(3);
    const QByteArray newGraduates = GraduatesFileBytes(newer.graduates, project + u'b');
    writeFile(folder + ".9а.blvb.blankoved-Abc123", newGraduates);
    writeFile(folder + ".9а.blv.blankoved-journal",
              (folder + ".9а.blv.blankoved-Zzz999\t" + project + "\n" + folder +
               ".9а.blvb.blankoved-Abc123\t" + project + "b\nend\n")
                  .toUtf8());
    ProjectData data;
    ReadProject(project, data);
    QCOMPARE(data.graduates, newer.graduates);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"9а.blv", "9а.blvb", "9а.blvm", "9а.blvs"}));
}

void TestClassFiles::companionLinkOutOfFolder() {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(project, sampleClass(1));
    const QString outside = writeFileIn(elsewhere, QStringLiteral("чужой.txt"), graduateLines(2));
    QVERIFY(QFile::remove(project + u'b'));
    QVERIFY(QFile::link(outside, project + u'b'));

    ProjectData data;
    const QString reading = errorOf([&] { ReadProject(project, data); });
    QVERIFY2(reading.contains(QStringLiteral("ссылка на файл в другой папке")),
             qPrintable(reading));
    const QString saving = errorOf([&] { WriteProject(project, sampleClass(3)); });
    QVERIFY2(saving.contains(QStringLiteral("ссылка на файл в другой папке")), qPrintable(saving));
    QCOMPARE(readFile(outside), graduateLines(2));

    // A link to a file in the class's own folder is read as before.
    QVERIFY(QFile::remove(project + u'b'));
    writeFile(dir.filePath(QStringLiteral("копия.blvb")), graduateLines(2));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("копия.blvb")), project + u'b'));
    ReadProject(project, data);
    QCOMPARE(data.graduates.size(), 2);
}

// A class open in one window is seen as open by another opening it; the mark goes with the
// window, and one left by a program that was killed is removed by the next look.
void TestClassFiles::classOpenElsewhere() {
    QTemporaryDir dir;
    const QString project = dir.path() + QStringLiteral("/9а.blv");
    {
        const ClassOpenMark first(project);
        QCOMPARE(ClassOpenMark::othersOf(project, &first), QStringList());
        const ClassOpenMark second(project);
        const QStringList others = ClassOpenMark::othersOf(project, &first);
        QCOMPARE(others.size(), 1);
        QVERIFY(others.first().contains(QString::number(QCoreApplication::applicationPid())));
        // A class whose name is the start of this one's is another class.
        QCOMPARE(ClassOpenMark::othersOf(dir.path() + QStringLiteral("/9а"), nullptr),
                 QStringList());
    }
    QCOMPARE(ClassOpenMark::othersOf(project, nullptr), QStringList());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    QProcess gone;
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForStarted());
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    const QString left = dir.path() + QStringLiteral("/.9а.blv.%1-1.blankoved-open").arg(pid);
    writeFile(left, QByteArray::number(pid) + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    QCOMPARE(ClassOpenMark::othersOf(project, nullptr), QStringList());
    QVERIFY(!QFile::exists(left));
    // On another computer (a shared folder) the mark is believed.
    writeFile(dir.path() + QStringLiteral("/.9а.blv.5-1.blankoved-open"), "5\nschool-2\n");
    QCOMPARE(ClassOpenMark::othersOf(project, nullptr),
             QStringList{QStringLiteral("процесс 5 на компьютере school-2")});
}

QTEST_GUILESS_MAIN(TestClassFiles)
#include "test_classfiles.moc"
