#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "base/apperror.h"
#include "base/classlock.h"

// The class's lock file as the clerk's disk may hold it: left by a program that was killed (its
// own, another user's, write-protected), held by a live program here or on another computer, or
// replaced by something that is no file at all. A dead holder's lock is taken over; a live one
// is waited for and then named; no file is refused at once and never opened.

namespace {

constexpr uid_t kNobody = 65534;

// The number of a process that has just ended.
qint64 deadPid() {
    QProcess p;
    p.start(QStringLiteral("true"));
    p.waitForFinished();
    return p.processId() > 0 ? p.processId() : 999999;
}

// A lock file's lines as QLockFile writes them.
QByteArray lockLines(qint64 pid, const QString& program, const QString& host,
                     const QByteArray& machineId) {
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n' +
           machineId + '\n' + QSysInfo::bootUniqueId() + '\n';
}

QString ownProgram() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// Runs `step` as another user when the test runs as root (rights do not bind root), otherwise
// as the test's own user.
void asActingUser(const std::function<void()>& step) {
#ifdef Q_OS_UNIX
    if (::geteuid() != 0) {
        step();
        return;
    }
    QVERIFY(::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0);
    try {
        step();
    } catch (...) {
        QVERIFY(::seteuid(0) == 0 && ::setegid(0) == 0);
        throw;
    }
    QVERIFY(::seteuid(0) == 0 && ::setegid(0) == 0);
#else
    step();
#endif
}

}  // namespace

class TestClassLock : public QObject {
    Q_OBJECT
  private slots:
    void lockInTheWay_data();
    void lockInTheWay();
};

void TestClassLock::lockInTheWay_data() {
    QTest::addColumn<QString>("place");    // what stands where the lock goes
    QTest::addColumn<int>("mode");         // its rights
    QTest::addColumn<bool>("otherOwner");  // it belongs to another user
    QTest::addColumn<bool>("folderOpen");  // the folder lets the acting user remove files
    QTest::addColumn<QString>("outcome");  // "taken", or what the refusal says
    QTest::addColumn<bool>("waits");       // the refusal comes after the wait

    QTest::newRow("dead holder") << "dead" << 0644 << false << true << "taken" << false;
    QTest::newRow("dead holder, write-protected")
        << "dead" << 0444 << false << true << "taken" << false;
    QTest::newRow("dead holder, another user's")
        << "dead" << 0644 << true << true << "taken" << false;
    QTest::newRow("torn, write-protected") << "torn" << 0444 << false << true << "taken" << false;
    QTest::newRow("dead holder, folder not the user's")
        << "dead" << 0644 << true << false << "права на папку" << false;
    QTest::newRow("live holder here")
        << "live" << 0644 << false << true << "сейчас сохраняет другая программа" << true;
    QTest::newRow("holder on another computer")
        << "elsewhere" << 0644 << false << true << "на другом компьютере, \"kabinet-2\"" << true;
    QTest::newRow("folder") << "folder" << 0755 << false << true << "находится папка" << false;
    QTest::newRow("pipe") << "pipe" << 0644 << false << true << "канал (FIFO)" << false;
    QTest::newRow("dangling link")
        << "dangling" << 0644 << false << true << "символическая ссылка" << false;
    QTest::newRow("link to a file")
        << "link" << 0644 << false << true << "символическая ссылка" << false;
}

void TestClassLock::lockInTheWay() {
#ifndef Q_OS_UNIX
    QSKIP("pipes, owners and rights of a Unix file system");
#else
    QFETCH(QString, place);
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    QFETCH(bool, folderOpen);
    QFETCH(QString, outcome);
    QFETCH(bool, waits);
    const bool root = ::geteuid() == 0;
    if (otherOwner && !root)
        QSKIP("a file of another user needs the test to run as root");
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    const QString lockPath = ClassLock::lockPathOf(project);
    const QByteArray lockName = QFile::encodeName(lockPath);
    const QByteArray here = QSysInfo::machineUniqueId();
    const QString host = QSysInfo::machineHostName();
    if (place == u"dead" || place == u"live" || place == u"elsewhere" || place == u"torn") {
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        if (place == u"torn")
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-10),
                                     QFileDevice::FileModificationTime));
        else if (place == u"dead")
            lock.write(lockLines(deadPid(), QStringLiteral("blankoved"), host, here));
        else if (place == u"live")
            lock.write(lockLines(QCoreApplication::applicationPid(), ownProgram(), host, here));
        else
            lock.write(lockLines(4242, QStringLiteral("blankoved"), QStringLiteral("kabinet-2"),
                                 "0123456789abcdef"));
    } else if (place == u"folder") {
        QVERIFY(QDir().mkdir(lockPath));
    } else if (place == u"pipe") {
        QCOMPARE(::mkfifo(lockName.constData(), 0644), 0);
    } else if (place == u"dangling") {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("нет такого")), lockPath));
    } else {
        QVERIFY(QFile::link(project, lockPath));
        QFile(project).open(QIODevice::WriteOnly);
    }
    if (root) {
        // The acting user is nobody: the lock is theirs unless the row says otherwise.
        if (!otherOwner)
            QCOMPARE(::lchown(lockName.constData(), kNobody, kNobody), 0);
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), folderOpen ? 0777 : 0755), 0);
    }
    if (place != u"dangling" && place != u"link")
        QCOMPARE(::chmod(lockName.constData(), mode_t(mode)), 0);

    constexpr int kWaitMs = 400;
    QString message;
    QElapsedTimer clock;
    clock.start();
    asActingUser([&] {
        try {
            const ClassLock lock(project, waits ? kWaitMs : 30000);
            // Taken over: the lock file is this program's now.
            QFile taken(lockPath);
            QVERIFY(taken.open(QIODevice::ReadOnly));
            QCOMPARE(taken.readLine().trimmed().toLongLong(), QCoreApplication::applicationPid());
        } catch (const AppError& e) {
            message = e.message();
        }
    });
    const qint64 took = clock.elapsed();
    if (outcome == u"taken") {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QVERIFY(!QFileInfo::exists(lockPath));
        return;
    }
    QVERIFY2(message.contains(outcome), qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(lockPath)), qPrintable(message));
    if (waits) {
        QVERIFY(took >= kWaitMs);
        // Who holds it and since when.
        QVERIFY2(message.contains(QFileInfo(lockPath).lastModified().toString(
                     QStringLiteral("dd.MM.yyyy HH:mm:ss"))),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("процесс ")), qPrintable(message));
    } else {
        // Refused without waiting out the half minute.
        QVERIFY2(took < 15000, qPrintable(QString::number(took)));
    }
    if (place == u"elsewhere")
        QVERIFY2(message.contains(QStringLiteral("удалите файл")), qPrintable(message));
    // Nothing was removed that the program did not make.
    QVERIFY(QFileInfo::exists(lockPath) || QFileInfo(lockPath).isSymLink());
#endif
}

QTEST_GUILESS_MAIN(TestClassLock)
#include "test_classlock.moc"
