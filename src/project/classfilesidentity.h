#pragma once

#include <QString>
#include <QVector>

#include "project/projectfiles.h"

// What a file on disk was when the class was opened or last saved: enough to tell that another
// program (another copy of Бланковед, a text editor, the command line) has written it since.
struct FileIdentity {
    QString path;
    QString what;  // "файл выпускников", as InputFile names it
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;  // last modification, in nanoseconds since 1970
    quint64 device = 0;
    quint64 inode = 0;  // a save replaces a file by renaming, so a new save gives a new inode

    bool sameAs(const FileIdentity& other) const;
};

// The identity of a class's files: the project file and its companions (ProjectInputFiles).
struct ClassFilesIdentity {
    QString projectPath;
    QVector<FileIdentity> files;

    bool isEmpty() const { return files.isEmpty(); }
};

// The files of the class at `projectPath` as they are on disk now. An empty path gives an empty
// identity (no class is open).
ClassFilesIdentity CaptureClassFiles(const QString& projectPath);

// The files of `then` that are no longer what they were (changed, replaced, removed or created
// since), compared with the disk now; empty when every file is as it was. An empty identity
// (a new class never saved) has no changed files.
QVector<InputFile> ChangedClassFiles(const ClassFilesIdentity& then);

// The beginning of the clerk's question about files that changed: names each file.
QString ChangedClassFilesQuestion(const QVector<InputFile>& changed);

// Saves the class as WriteProject does and returns its files' identity after the save, both
// under the class's lock, so that no other save can come between. With `expected` (the identity
// of the same project path at opening or at the last save), the files must still be as they were
// then: when another program changed them meanwhile, nothing is written and AppError says which
// files changed (ask the clerk with ChangedClassFilesQuestion before calling, and pass nullptr
// once the clerk chose to save over them).
ClassFilesIdentity SaveClass(const QString& projectPath, const ProjectData& data,
                             const ClassFilesIdentity* expected);
