#include "base/classlock.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>

#include "base/apperror.h"
#include "base/paths.h"

namespace {

const QString kLockSuffix = QStringLiteral(".blankoved-lock");

// The locks this process holds, by lock file, with how many holders each has.
QMutex heldMutex;
QHash<QString, int>& heldLocks() {
    static QHash<QString, int> held;
    return held;
}

QString keyOf(const QString& lockPath) {
    const QFileInfo info(lockPath);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

}  // namespace

QString ClassLock::lockPathOf(const QString& projectPath) {
    return FolderOf(projectPath) + u'.' + FileNameOf(projectPath) + kLockSuffix;
}

bool ClassLock::isLockFileName(const QString& name) {
    return name.startsWith(u'.') && name.endsWith(kLockSuffix);
}

ClassLock::ClassLock(const QString& projectPath, int waitMs) {
    const QString lockPath = lockPathOf(projectPath);
    m_key = keyOf(lockPath);
    {
        const QMutexLocker locker(&heldMutex);
        if (int& count = heldLocks()[m_key]; count > 0) {
            ++count;
            return;
        }
    }
    auto lock = std::make_unique<QLockFile>(lockPath);
    // A holder may save a large class for longer than any fixed age: a lock is given up as left
    // behind only when its process is gone.
    lock->setStaleLockTime(0);
    QElapsedTimer waited;
    waited.start();
    bool tornRemoved = false;
    for (;;) {
        const qint64 left = qMax<qint64>(0, waitMs - waited.elapsed());
        if (lock->tryLock(int(qMin<qint64>(left, 250))))
            break;
        if (lock->error() != QLockFile::LockFailedError) {
            // The folder takes no new files: nobody can save there, and reading needs no lock.
            m_key.clear();
            return;
        }
        // A program killed while it wrote the lock file leaves one that names nobody; after a
        // moment (a live writer needs microseconds) it is given up.
        qint64 pid = 0;
        QString host;
        QString application;
        if (!tornRemoved && !lock->getLockInfo(&pid, &host, &application) &&
            QFileInfo(lockPath).lastModified().msecsTo(QDateTime::currentDateTime()) > 2000) {
            tornRemoved = true;
            lock->removeStaleLockFile();
            continue;
        }
        if (left == 0) {
            throw AppError(
                QStringLiteral("Класс \"%1\" сейчас сохраняет другая программа (или другое окно "
                               "Бланковеда): файл \"%2\" занят уже %3 с. Пока она не закончит, "
                               "класс здесь не читается и не записывается: подождите и "
                               "повторите.")
                    .arg(QDir::toNativeSeparators(projectPath), QDir::toNativeSeparators(lockPath))
                    .arg(waitMs / 1000));
        }
    }
    m_lock = std::move(lock);
    const QMutexLocker locker(&heldMutex);
    heldLocks()[m_key] = 1;
}

ClassLock::~ClassLock() {
    if (m_key.isEmpty())
        return;
    const QMutexLocker locker(&heldMutex);
    if (--heldLocks()[m_key] == 0) {
        heldLocks().remove(m_key);
        if (m_lock)
            m_lock->unlock();
    }
}
