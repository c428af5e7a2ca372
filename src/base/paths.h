#pragma once

#include <QString>

// Path rules shared by the project, template and CSV commands. Paths use the platform's
// separator; the folder part keeps its trailing separator so that folder + name is a path.

// Everything up to and including the last separator; empty (the current folder) when none.
QString FolderOf(const QString& path);

// Everything after the last separator; the whole path when it has none.
QString FileNameOf(const QString& path);

// Appends the extension (".blv", ".mkt", ".csv") unless the path already ends with it exactly,
// case-sensitively: t.MKT becomes t.MKT.mkt and a.mkt.old becomes a.mkt.old.mkt.
QString WithExtension(const QString& path, const QString& extension);

// True when the name is a bare file name: not empty, no separator, not "." or "..", not absolute.
bool IsBareFileName(const QString& name);

// True when both paths lead to one and the same file: after links are resolved, and for a file
// with two names (a hard link) too. A path whose file does not exist yet is compared by its
// resolved folder and its name.
bool IsSameFile(const QString& a, const QString& b);
