#include "base/classlock.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSysInfo>
#include <QThread>

#include "base/apperror.h"
#include "base/paths.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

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

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// What stands where the lock file goes, looked at without following a link and without ever
// waiting on it (a pipe put there would make an ordinary open wait forever).
struct LockPlace {
    enum Kind { Missing, LockFile, NotAFile } kind = Missing;
    QString notAFile;  // what is there instead of a file, in the clerk's words
    // The holder the lock file names (QLockFile's lines: process, program, computer, the
    // computer's and the boot's unique ids), its owner and since when it is held.
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
    QString user;
    QDateTime since;
    quint64 inode = 0;
    bool readable = false;  // its lines could be read (they may be none)

    bool namesNobody() const { return pid <= 0; }
    bool onThisComputer() const {
        if (!machineId.isEmpty())
            return machineId == QSysInfo::machineUniqueId();
        return host.isEmpty() || host == QSysInfo::machineHostName();
    }
    // The holder's process is gone: this computer was started again since, or no process of
    // that number runs the holder's program any more.
    bool holderGone() const;
    // Left behind: its holder is gone, or it names nobody a moment after it was made (a program
    // killed while it wrote the file; a live writer needs microseconds).
    bool leftBehind() const {
        return holderGone() ||
               (readable && namesNobody() && since.msecsTo(QDateTime::currentDateTime()) > 2000);
    }
};

#ifdef Q_OS_UNIX

QString userName(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("папка");
    if (S_ISLNK(mode))
        return QStringLiteral("символическая ссылка");
    if (S_ISFIFO(mode))
        return QStringLiteral("канал (FIFO)");
    if (S_ISSOCK(mode))
        return QStringLiteral("сокет");
    return QStringLiteral("устройство");
}

bool LockPlace::holderGone() const {
    if (namesNobody() || !onThisComputer())
        return false;
    if (!bootId.isEmpty() && bootId != QSysInfo::bootUniqueId())
        return true;
    if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH)
        return true;
    // A process of that number runs: the holder's only when it runs the holder's program.
    const QString running = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return !running.isEmpty() && !program.isEmpty() && QFileInfo(running).fileName() != program;
}

// The lock's holder as its file names it. Read without blocking and without following a link.
void readHolder(int fd, LockPlace& place) {
    char bytes[1024];
    const ssize_t size = ::read(fd, bytes, sizeof bytes - 1);
    if (size <= 0)
        return;
    const QList<QByteArray> lines = QByteArray(bytes, size).split('\n');
    if (lines.size() < 3)
        return;
    place.pid = lines.at(0).toLongLong();
    place.program = QString::fromUtf8(lines.at(1));
    place.host = QString::fromUtf8(lines.at(2));
    place.machineId = lines.size() > 3 ? lines.at(3) : QByteArray();
    place.bootId = lines.size() > 4 ? lines.at(4) : QByteArray();
}

LockPlace lookAt(const QString& lockPath) {
    LockPlace place;
    const QByteArray name = QFile::encodeName(lockPath);
    struct stat link {};
    if (::lstat(name.constData(), &link) != 0)
        return place;
    if (!S_ISREG(link.st_mode)) {
        place.kind = LockPlace::NotAFile;
        place.notAFile = kindOf(link.st_mode);
        return place;
    }
    place.kind = LockPlace::LockFile;
    place.user = userName(link.st_uid);
    place.since = QDateTime::fromSecsSinceEpoch(link.st_mtime);
    place.inode = link.st_ino;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return place;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino == link.st_ino) {
        place.readable = true;
        readHolder(fd, place);
    }
    ::close(fd);
    return place;
}

enum class TakeOver { Removed, Busy, ReadOnlyDisk, NoRights };

// Removes a lock whose holder is gone, whatever its rights and owner: only the folder decides.
// The holder of a live lock keeps a lock on the file itself, and the file is removed only while
// this program holds that lock and the name still leads to the same file, so that of two
// programs taking over the same dead lock only one removes it, never the other's new one.
TakeOver takeOver(const QString& lockPath, const LockPlace& seen) {
    const QByteArray name = QFile::encodeName(lockPath);
    const auto remove = [&name] {
        if (::unlink(name.constData()) == 0)
            return TakeOver::Removed;
        return errno == EROFS ? TakeOver::ReadOnlyDisk : TakeOver::NoRights;
    };
    const auto same = [&name, &seen] {
        struct stat now {};
        return ::lstat(name.constData(), &now) == 0 && now.st_ino == seen.inode;
    };
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return TakeOver::Busy;  // gone already, or replaced: look again
    TakeOver result = TakeOver::Busy;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && same())
        result = remove();
    ::close(fd);
    return result;
}

#else

bool LockPlace::holderGone() const {
    return false;  // QLockFile itself gives up a lock whose process is gone
}

LockPlace lookAt(const QString& lockPath) {
    LockPlace place;
    const QFileInfo info(lockPath);
    if (!info.exists() && !info.isSymLink())
        return place;
    if (!info.isFile() || info.isSymLink()) {
        place.kind = LockPlace::NotAFile;
        place.notAFile = info.isDir() ? QStringLiteral("папка") : QStringLiteral("ссылка");
        return place;
    }
    place.kind = LockPlace::LockFile;
    place.since = info.lastModified();
    place.user = info.owner();
    place.readable = QLockFile(lockPath).getLockInfo(&place.pid, &place.host, &place.program);
    return place;
}

enum class TakeOver { Removed, Busy, ReadOnlyDisk, NoRights };

TakeOver takeOver(const QString&, const LockPlace&) {
    return TakeOver::Busy;
}

#endif

QString holderText(const LockPlace& place) {
    QStringList parts;
    if (place.pid > 0)
        parts << QStringLiteral("процесс %1").arg(place.pid);
    if (!place.program.isEmpty())
        parts << QStringLiteral("программа \"%1\"").arg(place.program);
    if (!place.user.isEmpty())
        parts << QStringLiteral("пользователь %1").arg(place.user);
    return parts.join(QStringLiteral(", "));
}

QString sinceText(const LockPlace& place) {
    return place.since.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

[[noreturn]] void refuseNotAFile(const QString& projectPath, const QString& lockPath,
                                 const LockPlace& place) {
    throw AppError(QStringLiteral("Класс \"%1\" не прочитан и не записан: на месте его файла "
                                  "блокировки \"%2\" находится %3, а не файл. Бланковед такого "
                                  "не создаёт; уберите это (удалите или переименуйте) и "
                                  "повторите.")
                       .arg(shown(projectPath), shown(lockPath), place.notAFile));
}

[[noreturn]] void refuseNoRights(const QString& projectPath, const QString& lockPath,
                                 const LockPlace& place) {
    throw AppError(QStringLiteral("Класс \"%1\" занят файлом блокировки \"%2\" с %3 (%4). "
                                  "Программы, которая его оставила, больше нет, но права на "
                                  "папку \"%5\" не позволяют его удалить. Удалите этот файл "
                                  "(от имени пользователя %6 или администратора) и повторите.")
                       .arg(shown(projectPath), shown(lockPath), sinceText(place),
                            holderText(place), shown(QFileInfo(lockPath).absolutePath()),
                            place.user));
}

[[noreturn]] void refuseHeld(const QString& projectPath, const QString& lockPath,
                             const LockPlace& place, int waitMs) {
    if (!place.namesNobody() && !place.onThisComputer()) {
        throw AppError(
            QStringLiteral("Класс \"%1\" занят Бланковедом на другом компьютере, \"%2\": файл "
                           "\"%3\" создан там %4 (%5), ждали %6 с. Если на компьютере \"%2\" "
                           "Бланковед уже не работает с этим классом (программу закрыли или "
                           "компьютер выключили), удалите файл \"%3\" и повторите; иначе "
                           "дождитесь, пока там закончат.")
                .arg(shown(projectPath), place.host, shown(lockPath), sinceText(place),
                     holderText(place))
                .arg(waitMs / 1000));
    }
    throw AppError(
        QStringLiteral("Класс \"%1\" сейчас сохраняет другая программа (или другое "
                       "окно Бланковеда): файл \"%2\" занят с %3 (%4), ждали %5 с. "
                       "Пока она не закончит, класс здесь не читается и не "
                       "записывается: подождите и повторите.")
            .arg(shown(projectPath), shown(lockPath), sinceText(place), holderText(place))
            .arg(waitMs / 1000));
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
    for (;;) {
        // Something other than a file in the lock's place is never opened: it is refused at once.
        LockPlace place = lookAt(lockPath);
        if (place.kind == LockPlace::NotAFile)
            refuseNotAFile(projectPath, lockPath, place);
        if (lock->tryLock(0))
            break;
        if (lock->error() != QLockFile::LockFailedError) {
            // The folder takes no new files: nobody can save there, and reading needs no lock.
            m_key.clear();
            return;
        }
        place = lookAt(lockPath);
        if (place.kind == LockPlace::NotAFile)
            refuseNotAFile(projectPath, lockPath, place);
        if (place.kind == LockPlace::LockFile && place.leftBehind()) {
            switch (takeOver(lockPath, place)) {
                case TakeOver::Removed:
                    continue;
                case TakeOver::Busy:
                    break;  // another program is taking it over, or holds it after all: wait
                case TakeOver::ReadOnlyDisk:
                    m_key.clear();  // nobody can save there: read without the lock
                    return;
                case TakeOver::NoRights:
                    refuseNoRights(projectPath, lockPath, place);
            }
        }
        const qint64 left = waitMs - waited.elapsed();
        if (left <= 0)
            refuseHeld(projectPath, lockPath, place, waitMs);
        QThread::msleep(ulong(qMin<qint64>(left, 100)));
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
