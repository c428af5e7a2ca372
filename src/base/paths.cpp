/*
 * Splits paths at their last separator (a backslash too on Windows), checks that a name is a bare
 * file name, and decides whether two paths name one file: on Unix by device and inode when both
 * exist, otherwise by comparing link-resolved paths.
 */
#include "base/paths.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Returns -1 when there is no separator, so the callers' +1 gives 0: for "9а.blv" the folder is
// empty and the name is whole; for "a/9а.blv" they give "a/" and "9а.blv".
qsizetype lastSeparator(const QString& path) {
    qsizetype slash = path.lastIndexOf(u'/');
#ifdef Q_OS_WIN
    slash = std::max(slash, path.lastIndexOf(u'\\'));
#endif
    return slash;
}

// The path with every link resolved; for a file not yet there, its resolved folder and name.
QString resolvedPath(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

}  // namespace

QString FolderOf(const QString& path) {
    return path.left(lastSeparator(path) + 1);
}

QString FileNameOf(const QString& path) {
    return path.mid(lastSeparator(path) + 1);
}

QString WithExtension(const QString& path, const QString& extension) {
    return path.endsWith(extension, Qt::CaseSensitive) ? path : path + extension;
}

bool IsBareFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    if (name.contains(u'/') || name.contains(u'\\') || QDir::isAbsolutePath(name))
        return false;
#ifdef Q_OS_WIN
    // A colon could give a drive-relative name such as "C:x".
    if (name.contains(u':'))
        return false;
#endif
    return true;
}

bool IsSameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    struct stat first {};
    struct stat second {};
    // stat follows links, and hard links share device and inode; if either stat fails (a file not
    // yet there), the resolved paths are compared instead.
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
#endif
#ifdef Q_OS_WIN
    // Windows file names ignore case, so the comparison does too.
    return resolvedPath(a).compare(resolvedPath(b), Qt::CaseInsensitive) == 0;
#else
    return resolvedPath(a) == resolvedPath(b);
#endif
}
