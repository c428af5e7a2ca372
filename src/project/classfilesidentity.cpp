/*
 * Takes a fingerprint of each file of a class on disk and later tells which of them someone else
 * has written since. CaptureClassFiles fingerprints every file that ProjectInputFiles lists for a
 * project path. ChangedClassFiles takes a fresh capture for the same path and compares the two by
 * path. SaveClass runs that comparison before WriteProject and returns a new capture, which the
 * caller keeps as `expected` for the next save.
 */
#include "project/classfilesidentity.h"

#include <QDir>
#include <QFileInfo>

#include "base/apperror.h"
#include "base/classlock.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// A failed stat or a missing file returns exists false with every number zero, so two missing
// files compare equal. Off Unix, device and inode stay zero and the time has only millisecond
// precision: 1500 ms becomes 1500000000 ns.
FileIdentity identityOf(const InputFile& input) {
    FileIdentity id;
    id.path = input.path;
    id.what = input.what;
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(input.path).constData(), &info) != 0)
        return id;
    id.exists = true;
    id.size = info.st_size;
    // Seconds and nanoseconds are combined into one count: tv_sec 2 and tv_nsec 5 give 2000000005.
    id.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    id.device = info.st_dev;
    id.inode = info.st_ino;
#else
    const QFileInfo info(input.path);
    if (!info.exists())
        return id;
    id.exists = true;
    id.size = info.size();
    id.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
    return id;
}

}  // namespace

// Path and `what` are not compared; callers pair the two identities by path before calling this.
bool FileIdentity::sameAs(const FileIdentity& other) const {
    return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs &&
           device == other.device && inode == other.inode;
}

ClassFilesIdentity CaptureClassFiles(const QString& projectPath) {
    ClassFilesIdentity identity;
    identity.projectPath = projectPath;
    for (const InputFile& input : ProjectInputFiles(projectPath))
        identity.files.append(identityOf(input));
    return identity;
}

QVector<InputFile> ChangedClassFiles(const ClassFilesIdentity& then) {
    QVector<InputFile> changed;
    if (then.isEmpty())
        return changed;
    // The project file is read again now, so its current list of companions decides which files
    // are checked in this first loop.
    const ClassFilesIdentity now = CaptureClassFiles(then.projectPath);
    for (const FileIdentity& file : now.files) {
        const auto was = std::find_if(then.files.begin(), then.files.end(),
                                      [&](const FileIdentity& f) { return f.path == file.path; });
        // A companion the project file names only now counts as changed when it exists.
        if (was == then.files.end() ? file.exists : !was->sameAs(file))
            changed.append({file.path, file.what});
    }
    // Files the project no longer names are looked up on disk again. One that is still as it was,
    // or still missing, is not reported; one that was removed or rewritten is.
    for (const FileIdentity& file : then.files) {
        const bool stillListed =
            std::any_of(now.files.begin(), now.files.end(),
                        [&](const FileIdentity& f) { return f.path == file.path; });
        if (!stillListed && !identityOf({file.path, file.what}).sameAs(file))
            changed.append({file.path, file.what});
    }
    return changed;
}

QString ChangedClassFilesQuestion(const QVector<InputFile>& changed) {
    QStringList lines;
    for (const InputFile& file : changed)
        lines << QStringLiteral("  %1 \"%2\"").arg(file.what, QDir::toNativeSeparators(file.path));
    return QStringLiteral(
               "Файлы класса изменены другой программой после того, как класс был "
               "открыт или сохранён здесь:\n%1\n\nЕсли сохранить сейчас, сделанные "
               "там изменения пропадут. Перечитать класс с диска (изменения, "
               "сделанные здесь, пропадут), сохранить поверх них или отменить "
               "сохранение?")
        .arg(lines.join(u'\n'));
}

ClassFilesIdentity SaveClass(const QString& projectPath, const ProjectData& data,
                             const ClassFilesIdentity* expected) {
    const ClassLock lock(projectPath);
    // An identity captured for another project path is ignored, and the save goes ahead without a
    // check.
    if (expected && expected->projectPath == projectPath) {
        const QVector<InputFile> changed = ChangedClassFiles(*expected);
        if (!changed.isEmpty()) {
            QStringList names;
            for (const InputFile& file : changed)
                names << QStringLiteral("%1 \"%2\"")
                             .arg(file.what, QDir::toNativeSeparators(file.path));
            throw AppError(QStringLiteral("Класс не сохранён: пока он был открыт, другая программа "
                                          "изменила его файлы (%1). Ничего не записано.")
                               .arg(names.join(QStringLiteral(", "))));
        }
    }
    WriteProject(projectPath, data);
    // The capture is taken after writing, so the next save compares against the files just
    // written.
    return CaptureClassFiles(projectPath);
}
