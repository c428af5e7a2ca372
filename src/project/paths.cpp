/*
 * Splits a path at its last separator, which is '/' everywhere and also '\\' on Windows. Also adds
 * an extension if it is missing and checks for a bare file name.
 */
#include "project/paths.h"

#include <QDir>

namespace {

// Returns -1 when there is no separator: "a/b.blv" gives "a/" and "b.blv", while "b.blv" gives ""
// and "b.blv".
qsizetype lastSeparator(const QString& path) {
    qsizetype slash = path.lastIndexOf(u'/');
#ifdef Q_OS_WIN
    slash = std::max(slash, path.lastIndexOf(u'\\'));
#endif
    return slash;
}

}  // namespace

QString FolderOf(const QString& path) {
    return path.left(lastSeparator(path) + 1);
}

QString FileNameOf(const QString& path) {
    return path.mid(lastSeparator(path) + 1);
}

QString WithExtension(const QString& path, const QString& extension) {
    // The check is case-sensitive: "x.BLV" with ".blv" gives "x.BLV.blv".
    return path.endsWith(extension, Qt::CaseSensitive) ? path : path + extension;
}

bool IsBareFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    if (name.contains(u'/') || name.contains(u'\\') || QDir::isAbsolutePath(name))
        return false;
#ifdef Q_OS_WIN
    if (name.contains(u':'))
        return false;
#endif
    return true;
}
