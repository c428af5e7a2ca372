#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "crashclass.h"
#include "project/pendingfile.h"
#include "project/textfile.h"

// A helper process saves two large classes in turn and is killed (SIGKILL) at random moments.
// After every kill the four files must be whole and all from one save, the old or the new; the
// only other state allowed is a kill in the moment between the renames of one save, and then the
// files not yet renamed must still wait, whole, in their temporaries. No temporary may pile up:
// the next save clears away what a killed one left.

namespace {

const QStringList kNames{"9а.blv", "9а.blvm", "9а.blvs", "9а.blvb"};

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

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
    void killedSavesLeaveAWholeSet();
};

void TestCrashSave::killedSavesLeaveAWholeSet() {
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
        saver.start(QStringLiteral(BLANKOVED_CRASH_SAVER), {dir.path()});
        QVERIFY(saver.waitForReadyRead(60000));
        QCOMPARE(saver.readAllStandardOutput(), QByteArray("ready\n"));
        QThread::msleep(random.bounded(400));
        saver.kill();
        QVERIFY(saver.waitForFinished(30000));
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);

        // Which class each file holds: 0, 1, or -1 for neither (the project file is the same
        // in both and belongs to whichever the others do).
        int from[4];
        for (int i = 0; i < 4; ++i) {
            const QByteArray now = readBytes(folder + kNames.at(i));
            from[i] = now == bytes[0].at(i) ? 0 : now == bytes[1].at(i) ? 1 : -1;
            QVERIFY2(from[i] >= 0, qPrintable(kNames.at(i) + QStringLiteral(" is torn")));
        }
        QStringList temporaries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : kNames)
            temporaries.removeOne(name);
        for (const QString& name : std::as_const(temporaries))
            QVERIFY2(IsPendingFileName(name), qPrintable(name));
        // At most those of the one save that was killed.
        QVERIFY2(temporaries.size() <= 4, qPrintable(temporaries.join(u' ')));

        if (from[1] == from[2] && from[2] == from[3])
            continue;
        // Killed between two renames (project, settings, subjects, graduates in this order):
        // the first files are new, the rest are old and their new content waits whole.
        const int renewed = from[1];
        int firstOld = 2;
        while (firstOld < 4 && from[firstOld] == renewed)
            ++firstOld;
        for (int i = firstOld; i < 4; ++i) {
            QVERIFY2(from[i] != renewed, "the files are from more than two saves");
            bool waiting = false;
            for (const QString& name : std::as_const(temporaries))
                waiting = waiting || (name.startsWith(u'.' + kNames.at(i) + u'.') &&
                                      readBytes(folder + name) == bytes[renewed].at(i));
            QVERIFY2(waiting, qPrintable(kNames.at(i) + QStringLiteral(" is from another save")));
        }
        ++betweenRenames;
    }
    qInfo("%d kills survived in %lld ms; %d of them between the renames of a save", killed,
          clock.elapsed(), betweenRenames);
    QVERIFY2(killed >= qMin(kills, 10), "too few kills in the time allowed");

    // The next save of a program started after them clears away every temporary the killed
    // saves left.
    QCOMPARE(QProcess::execute(QStringLiteral(BLANKOVED_CRASH_SAVER), {dir.path(), "once"}), 0);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"9а.blv", "9а.blvb", "9а.blvm", "9а.blvs"}));
}

QTEST_GUILESS_MAIN(TestCrashSave)
#include "test_crashsave.moc"
