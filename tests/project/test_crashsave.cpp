#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "base/pendingfile.h"
#include "base/textfile.h"
#include "crashclass.h"
#include "project/projectfiles.h"
#include "support/testfiles.h"

// A helper process saves two large classes in turn and is killed (SIGKILL) at random moments,
// once as the program saves and once with a pause between the renames of a save, so that many
// kills fall between two renames. After every kill the class is opened as the program opens it
// (which finishes a save cut short between its renames), and then the four files must be whole
// and all from one save, the old or the new. No temporary may pile up: the next save clears
// away what a killed one left.

namespace {

const QStringList kNames{"9а.blv", "9а.blvm", "9а.blvs", "9а.blvb"};

// The four files' bytes as a save of the class writes them.
QList<QByteArray> savedBytes(const ProjectData& data, const QString& project) {
    return {ProjectFileBytes(project), SettingsFileBytes(data.settings, project + u'm'),
            SubjectsFileBytes(data.subjectsText, project + u's'),
            GraduatesFileBytes(data.graduates, project + u'b')};
}

}  // namespace

class TestCrashSave : public QObject {
    Q_OBJECT
  private slots:
    void killedSavesLeaveAWholeSet_data();
    void killedSavesLeaveAWholeSet();
};

void TestCrashSave::killedSavesLeaveAWholeSet_data() {
    QTest::addColumn<int>("gapMs");
    QTest::newRow("as the program saves") << 0;
    // BLANKOVED_CRASH_GAP_MS widens it further for a longer run by hand.
    QTest::newRow("pause between renames")
        << (qEnvironmentVariableIsSet("BLANKOVED_CRASH_GAP_MS")
                ? qEnvironmentVariableIntValue("BLANKOVED_CRASH_GAP_MS")
                : 80);
}

void TestCrashSave::killedSavesLeaveAWholeSet() {
    QFETCH(int, gapMs);
    const int kills = qEnvironmentVariableIsSet("BLANKOVED_CRASH_KILLS")
                          ? qEnvironmentVariableIntValue("BLANKOVED_CRASH_KILLS")
                          : 30;
    constexpr qint64 kTimeLimitMs = 150000;
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    qInfo("seed %u", seed);

    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString project = folder + kNames.at(0);
    const ProjectData classes[2] = {CrashTestClass(0), CrashTestClass(1)};
    const QList<QByteArray> bytes[2] = {savedBytes(classes[0], project),
                                        savedBytes(classes[1], project)};
    WriteProject(project, classes[0]);

    int killed = 0;
    int betweenRenames = 0;
    QElapsedTimer clock;
    clock.start();
    for (; killed < kills && clock.elapsed() < kTimeLimitMs; ++killed) {
        QProcess saver;
        saver.start(QStringLiteral(BLANKOVED_CRASH_SAVER), {dir.path(), QString::number(gapMs)});
        QVERIFY(saver.waitForReadyRead(60000));
        QCOMPARE(saver.readAllStandardOutput(), QByteArray("ready\n"));
        QThread::msleep(random.bounded(400 + 3 * gapMs));
        saver.kill();
        QVERIFY(saver.waitForFinished(30000));
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);

        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        const bool cutBetweenRenames = left.contains(QStringLiteral(".9а.blv.blankoved-journal"));
        ProjectData opened;
        ReadProject(project, opened);

        // Which class each file holds: 0, 1, or -1 for neither (the project file is the same
        // in both and belongs to whichever the others do).
        int from[4];
        for (int i = 0; i < 4; ++i) {
            const QByteArray now = readFile(folder + kNames.at(i));
            from[i] = now == bytes[0].at(i) ? 0 : now == bytes[1].at(i) ? 1 : -1;
            QVERIFY2(from[i] >= 0, qPrintable(kNames.at(i) + QStringLiteral(" is torn")));
        }
        QVERIFY2(from[1] == from[2] && from[2] == from[3], "the files are from two saves");
        QCOMPARE(opened.graduates, classes[from[3]].graduates);
        betweenRenames += cutBetweenRenames ? 1 : 0;

        QStringList temporaries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : kNames)
            temporaries.removeOne(name);
        for (const QString& name : std::as_const(temporaries))
            QVERIFY2(IsPendingFileName(name), qPrintable(name));
        // At most those of the one save that was killed before its journal was in place: its
        // four files and the journal's own temporary.
        QVERIFY2(temporaries.size() <= 5, qPrintable(temporaries.join(u' ')));
    }
    qInfo("gap %d ms: %d kills survived in %lld ms; %d of them between the renames of a save, "
          "finished when the class was opened",
          gapMs, killed, clock.elapsed(), betweenRenames);
    QVERIFY2(killed >= qMin(kills, 10), "too few kills in the time allowed");
    if (gapMs > 0)
        QVERIFY2(betweenRenames > 0, "no kill fell between the renames");

    // The next save of a program started after them clears away every temporary the killed
    // saves left.
    QCOMPARE(QProcess::execute(QStringLiteral(BLANKOVED_CRASH_SAVER), {dir.path(), "once"}), 0);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"9а.blv", "9а.blvb", "9а.blvm", "9а.blvs"}));
}

QTEST_GUILESS_MAIN(TestCrashSave)
#include "test_crashsave.moc"
