#include "project/pendingfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <memory>
#include <vector>

#include "project/apperror.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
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

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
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

void RemoveStrayTemporaries(const QString& folder) {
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
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_temporary = name;
            break;
        }
        if (QFileInfo::exists(name))
            continue;  // another save drew the same letters
        if (!QFileInfo(folder).isWritable())
            failOpen(m_target,
                     QStringLiteral("нет прав на запись в папку \"%1\"").arg(shown(folder)));
        failOpen(m_target, QStringLiteral("ошибка записи (%1)").arg(m_file.errorString()));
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

void PendingFile::failWrite(const QString& reason) {
    m_file.close();
    QFile::remove(m_temporary);
    m_temporary.clear();
    throw AppError(QStringLiteral("Не удалось записать файл \"%1\": ошибка записи (%2)")
                       .arg(shown(m_target), reason));
}

void PendingFile::write(QByteArrayView bytes) {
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
    // Every new content is on the disk: the renames follow one another with nothing between.
    // The old files stay open until every rename is done: the system frees a replaced file's
    // space only when its last user lets go, and for a large list of graduates that takes
    // milliseconds which would otherwise stand between two renames.
    std::vector<std::unique_ptr<QFile>> oldFiles;
    for (const auto& file : pending) {
        oldFiles.push_back(std::make_unique<QFile>(file->targetPath()));
        oldFiles.back()->open(QIODevice::ReadOnly);
    }
    QStringList folders;
    for (const auto& file : pending) {
        file->putInPlace();
        folders.append(file->folderPath());
    }
    folders.removeDuplicates();
    for (const QString& folder : folders)
        syncFolder(folder);
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    WriteFilesAtomically({{path, bytes}});
}
