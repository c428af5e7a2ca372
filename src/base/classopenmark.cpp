#include "base/classopenmark.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include "base/paths.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace {

const QString kMarkSuffix = QStringLiteral(".blankoved-open");

// The marks of one process are told apart by a number of their own.
QAtomicInt g_lastMark;

// The start of every mark's name of the class at `projectPath`.
QString MarkPrefix(const QString& projectPath) {
    return u'.' + FileNameOf(projectPath) + u'.';
}

bool ProcessIsRunning(qint64 pid) {
#ifdef Q_OS_UNIX
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#elif defined(Q_OS_WIN)
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

}  // namespace

ClassOpenMark::ClassOpenMark(const QString& projectPath) {
    const QString path = FolderOf(projectPath) + MarkPrefix(projectPath) +
                         QStringLiteral("%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(g_lastMark.fetchAndAddRelaxed(1) + 1) +
                         kMarkSuffix;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    file.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n');
    file.close();
    m_path = path;
}

ClassOpenMark::~ClassOpenMark() {
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

bool ClassOpenMark::isMarkFileName(const QString& name) {
    return name.startsWith(u'.') && name.endsWith(kMarkSuffix);
}

QStringList ClassOpenMark::othersOf(const QString& projectPath, const ClassOpenMark* own) {
    const QDir folder(FolderOf(projectPath));
    const QString prefix = MarkPrefix(projectPath);
    const QString host = QSysInfo::machineHostName();
    QStringList others;
    // Regular files only: a pipe or a link put in a mark's place is never opened (a pipe would
    // block the opening of the class for good).
    const QStringList names = folder.entryList({prefix + u'*' + kMarkSuffix},
                                               QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (own && QDir::cleanPath(path) == QDir::cleanPath(own->m_path))
            continue;
        // The class "9а.blv" must not take the marks of a class "9а.blv.x".
        const QString middle =
            name.mid(prefix.size(), name.size() - prefix.size() - kMarkSuffix.size());
        if (middle.contains(u'.'))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = file.read(1024).split('\n');
        file.close();
        bool ok = false;
        const qint64 pid = lines.value(0).toLongLong(&ok);
        const QString markHost = QString::fromUtf8(lines.value(1));
        // On this computer a mark whose process is gone was left by a program that was killed.
        if (ok && markHost == host && !ProcessIsRunning(pid)) {
            QFile::remove(path);
            continue;
        }
        others << QStringLiteral("процесс %1 на компьютере %2")
                      .arg(ok ? QString::number(pid) : QStringLiteral("?"),
                           markHost.isEmpty() ? QStringLiteral("?") : markHost);
    }
    return others;
}
