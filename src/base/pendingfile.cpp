#include "base/pendingfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <memory>
#include <vector>

#include "base/apperror.h"
#include "base/classlock.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

namespace {

// When this program started: a temporary last changed before it cannot belong to one of its own
// saves. Set while the program loads, before any save can begin.
const qint64 kProgramStartMs = QDateTime::currentMSecsSinceEpoch();

const QString kMarker = QStringLiteral(".blankoved-");
constexpr int kSuffixLength = 6;
// Room a file name leaves on common file systems, in bytes.
constexpr int kNameMax = 255;

const QString kJournalSuffix = QStringLiteral(".blankoved-journal");
// A pause between two renames of a set, for the crash test only.
int renameGapMs = 0;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// True when the file system that holds `path` is mounted read-only.
bool onReadOnlyDisk(const QString& path) {
#ifdef Q_OS_UNIX
    struct statvfs info {};
    return ::statvfs(QFile::encodeName(path).constData(), &info) == 0 &&
           (info.f_flag & ST_RDONLY) != 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

const QString kReadOnlyDisk = QStringLiteral("диск (или папка на нём) доступен только для чтения");

// Why writing failed, in the clerk's words, from the system's error code of the failed call.
QString writeFailure(int error, const QString& described) {
#ifdef Q_OS_UNIX
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("на диске не хватает места. Освободите место и сохраните снова");
    if (error == EROFS)
        return kReadOnlyDisk;
#else
    Q_UNUSED(error);
#endif
    return QStringLiteral("ошибка записи (%1)").arg(described);
}

// The file that a save into `path` replaces: the path itself, or where its links lead.
QString finalFileOf(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; info.isSymLink(); ++depth) {
        if (depth == 40)
            return path;  // a loop of links; opening it fails with its own message
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

// Why the target cannot be replaced, or an empty text when nothing stands in the way.
QString blockedTarget(const QFileInfo& target) {
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("папка \"%1\" не найдена").arg(shown(folder.filePath()));
    if (target.isDir())
        return QStringLiteral("на этом месте находится папка с тем же именем");
    if (target.exists() && !target.isFile())
        return QStringLiteral("на этом месте находится не файл, а устройство или канал");
    if (onReadOnlyDisk(folder.filePath()))
        return kReadOnlyDisk;
    if (target.exists() && !target.isWritable())
        return QStringLiteral("файл защищён от записи");
    return QString();
}

QString randomSuffix() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < kSuffixLength; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return suffix;
}

// ".<name>.blankoved-XXXXXX", the name shortened when the whole would be too long a file name.
QString temporaryName(QString name) {
    const int room = kNameMax - 1 - int(kMarker.size()) - kSuffixLength;
    while (!name.isEmpty() && QFile::encodeName(name).size() > room)
        name.chop(1);
    return u'.' + name + kMarker + randomSuffix();
}

[[noreturn]] void failOpen(const QString& target, const QString& reason) {
    throw AppError(
        QStringLiteral("Не удалось сохранить файл \"%1\": %2").arg(shown(target), reason));
}

QString systemError() {
#ifdef Q_OS_WIN
    return QStringLiteral("код %1").arg(GetLastError());
#else
    return QString::fromLocal8Bit(std::strerror(errno));
#endif
}

bool flushToDisk(QFile& file) {
    errno = 0;
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool renameOver(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// Makes the renames in the folder durable. Windows writes them through already.
void syncFolder(const QString& folder) {
#ifndef Q_OS_WIN
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    // File systems that cannot sync a folder say so; that is no failure of the save.
    if (!synced && error != EINVAL && error != ENOTSUP && error != EROFS) {
        throw AppError(QStringLiteral("Файлы в папке \"%1\" записаны, но не сохранены на диске: "
                                      "%2. Проверьте диск и сохраните снова.")
                           .arg(shown(folder), QString::fromLocal8Bit(std::strerror(error))));
    }
#else
    Q_UNUSED(folder);
#endif
}

}  // namespace

bool IsPendingFileName(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\..*\\.blankoved-[A-Za-z0-9]{%1}$").arg(kSuffixLength));
    return pattern.match(name).hasMatch();
}

bool IsJournalFileName(const QString& name) {
    return name.startsWith(u'.') && name.endsWith(kJournalSuffix);
}

void SetRenameGapForTesting(int ms) {
    renameGapMs = ms;
}

namespace {

QString journalPathOf(const QString& firstTarget) {
    const QFileInfo info(firstTarget);
    return QDir(info.absolutePath()).filePath(u'.' + info.fileName() + kJournalSuffix);
}

// The renames a journal lists, each checked: a temporary of this program's naming and the file
// it replaces, side by side in one folder. Empty when the journal is not whole.
QVector<QPair<QString, QString>> journalRenames(const QString& journalPath) {
    QFile file(journalPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QVector<QPair<QString, QString>> renames;
    bool ended = false;
    for (const QString& line : lines) {
        if (line == u"end") {
            ended = true;
            break;
        }
        const QStringList paths = line.split(u'\t');
        if (paths.size() != 2)
            return {};
        const QFileInfo temporary(paths.at(0));
        const QFileInfo target(paths.at(1));
        if (!temporary.isAbsolute() || temporary.absolutePath() != target.absolutePath() ||
            !IsPendingFileName(temporary.fileName()))
            return {};
        renames.append({paths.at(0), paths.at(1)});
    }
    return ended ? renames : QVector<QPair<QString, QString>>{};
}

// Finishes the save a journal describes: every temporary still waiting is renamed over its
// file, in the journal's order, the folders are synced and the journal goes.
void rollForward(const QString& journalPath) {
    const auto renames = journalRenames(journalPath);
    QStringList folders;
    for (const auto& [temporary, target] : renames) {
        if (QFileInfo::exists(temporary) && !renameOver(temporary, target)) {
            throw AppError(QStringLiteral("Не удалось завершить прерванное сохранение: файл "
                                          "\"%1\" не заменён новым (%2).")
                               .arg(shown(target), systemError()));
        }
        folders.append(QFileInfo(target).absolutePath());
    }
    folders.removeDuplicates();
    for (const QString& folder : folders)
        syncFolder(folder);
    QFile::remove(journalPath);
}

}  // namespace

void CompleteInterruptedSaves(const QString& folder) {
    const QFileInfoList journals =
        QDir(folder).entryInfoList({u'.' + QStringLiteral("*") + kJournalSuffix},
                                   QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& journal : journals) {
        // The journal of ".9а.blv.blankoved-journal" belongs to the class "9а.blv"; a copy of
        // the program that holds that class's lock is saving it right now, and finishes its
        // own renames.
        const QString name = journal.fileName();
        const QString projectName = name.mid(1, name.size() - 1 - kJournalSuffix.size());
        try {
            const ClassLock lock(QDir(folder).filePath(projectName), 0);
            if (journal.exists())
                rollForward(journal.filePath());
        } catch (const AppError&) {
            continue;  // locked by a running save, or not finishable now: the next save tries
        }
    }
}

void RemoveStrayTemporaries(const QString& folder) {
    // Temporaries that an interrupted save's journal still waits for are renamed first.
    CompleteInterruptedSaves(folder);
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral(".*") + kMarker + u'*'},
                                   QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (IsPendingFileName(entry.fileName()) &&
            entry.lastModified().toMSecsSinceEpoch() < kProgramStartMs)
            QFile::remove(entry.filePath());
    }
}

PendingFile::PendingFile(const QString& targetPath)
    : m_target(targetPath), m_final(finalFileOf(targetPath)) {
    const QFileInfo target(m_final);
    const QString blocked = blockedTarget(target);
    if (!blocked.isEmpty())
        failOpen(m_target, blocked);
    const QString folder = target.absolutePath();
    RemoveStrayTemporaries(folder);

    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QDir(folder).filePath(temporaryName(target.fileName()));
        m_file.setFileName(name);
        // Unbuffered: a write that fails says why at once (a full disk), not at the flush.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            m_temporary = name;
            break;
        }
        const int error = errno;
        if (QFileInfo::exists(name))
            continue;  // another save drew the same letters
        if (onReadOnlyDisk(folder))
            failOpen(m_target, kReadOnlyDisk);
        if (!QFileInfo(folder).isWritable())
            failOpen(m_target,
                     QStringLiteral("нет прав на запись в папку \"%1\"").arg(shown(folder)));
        failOpen(m_target, writeFailure(error, m_file.errorString()));
    }
    if (m_temporary.isEmpty())
        failOpen(m_target, QStringLiteral("не удалось создать временный файл"));
    // The new file keeps the access rights of the one it replaces.
    if (target.exists())
        m_file.setPermissions(target.permissions());
}

PendingFile::~PendingFile() {
    if (m_temporary.isEmpty())
        return;
    m_file.close();
    QFile::remove(m_temporary);
}

QString PendingFile::folderPath() const {
    return QFileInfo(m_final).absolutePath();
}

void PendingFile::failWrite(const QString& described) {
    // The system's code first: closing and removing the temporary may change it.
    const int error = errno;
    m_file.close();
    QFile::remove(m_temporary);
    m_temporary.clear();
    // The clerk's file is named, never the hidden temporary the failure happened in.
    throw AppError(QStringLiteral("Не удалось записать файл \"%1\": %2")
                       .arg(shown(m_target), writeFailure(error, described)));
}

void PendingFile::write(QByteArrayView bytes) {
    errno = 0;
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
        failWrite(m_file.errorString());
}

void PendingFile::handOver() {
    m_file.close();
}

void PendingFile::finishWriting() {
    // A temporary that was handed over is opened again, without truncating, only to flush it.
    if (!m_file.isOpen() && !m_file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        failWrite(m_file.errorString());
    if (!flushToDisk(m_file))
        failWrite(m_file.error() != QFileDevice::NoError ? m_file.errorString() : systemError());
    m_file.close();
}

void PendingFile::putInPlace() {
    errno = 0;
    if (!renameOver(m_temporary, m_final))
        failWrite(systemError());
    m_temporary.clear();
}

void PendingFile::commit() {
    finishWriting();
    putInPlace();
    syncFolder(folderPath());
}

void WriteFilesAtomically(const QVector<FileContent>& files) {
    std::vector<std::unique_ptr<PendingFile>> pending;
    pending.reserve(files.size());
    for (const FileContent& file : files) {
        pending.push_back(std::make_unique<PendingFile>(file.path));
        pending.back()->write(file.bytes);
        pending.back()->finishWriting();
    }
    // Every new content is on the disk. Before the first rename, a journal names every rename
    // to come: a save cut short between two renames is finished by the next open or save
    // (CompleteInterruptedSaves), so the set is never left half old, half new.
    std::unique_ptr<PendingFile> journal;
    if (pending.size() > 1) {
        QByteArray lines;
        for (const auto& file : pending)
            lines += (file->temporaryPath() + u'\t' + file->finalPath() + u'\n').toUtf8();
        journal = std::make_unique<PendingFile>(journalPathOf(files.first().path));
        journal->write(lines + "end\n");
        journal->commit();
    }
    // The renames follow one another with nothing between. On Linux the old files stay open
    // until every rename is done: the system frees a replaced file's space only when its last
    // user lets go, and for a large list of graduates that takes milliseconds which would
    // otherwise stand between two renames. Windows refuses to replace a file that is open, so
    // there they are not held.
    std::vector<std::unique_ptr<QFile>> oldFiles;
#ifndef Q_OS_WIN
    for (const auto& file : pending) {
        oldFiles.push_back(std::make_unique<QFile>(file->targetPath()));
        oldFiles.back()->open(QIODevice::ReadOnly);
    }
#endif
    QStringList folders;
    for (const auto& file : pending) {
        if (renameGapMs > 0 && !folders.isEmpty())
            QThread::msleep(renameGapMs);
        file->putInPlace();
        folders.append(file->folderPath());
    }
    folders.removeDuplicates();
    for (const QString& folder : folders)
        syncFolder(folder);
    if (journal)
        QFile::remove(journalPathOf(files.first().path));
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    WriteFilesAtomically({{path, bytes}});
}
