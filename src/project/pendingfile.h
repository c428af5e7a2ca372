#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QVector>

// A file being written under a temporary name in its target's own folder. Nothing the clerk
// sees changes until putInPlace() or commit() renames it over the target in one step, so a
// crash, a full disk or a failure leaves the previous file as it was. An unfinished temporary is
// removed when the object goes away; one left by a program that was killed is removed by the
// next save into that folder (RemoveStrayTemporaries).
//
// The temporary is named ".<target name>.blankoved-XXXXXX" (six letters or digits), so it is
// hidden where the system hides dot files and can never be taken for a class or a template.
class PendingFile {
  public:
    // Checks that the target can be replaced (its folder exists and takes new files, the target
    // is no folder and not write-protected), removes stray temporaries from that folder and
    // creates the empty temporary, open for writing. A target that is a link is replaced through
    // the link: the file it points to gets the new content. Throws AppError naming the target.
    explicit PendingFile(const QString& targetPath);
    // Removes the temporary unless it was put in place.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const QString& targetPath() const { return m_target; }
    const QString& temporaryPath() const { return m_temporary; }
    // The folder of the file that is replaced.
    QString folderPath() const;

    // Appends the bytes to the temporary. Throws AppError naming the target.
    void write(QByteArrayView bytes);
    // Closes the temporary without flushing it, for a writer that opens it by name itself (the
    // PDF printer).
    void handOver();
    // Flushes the temporary to the disk and closes it; after that its content is final.
    void finishWriting();
    // Renames the finished temporary over the target. The folder is not synced here.
    void putInPlace();
    // finishWriting(), putInPlace() and a sync of the folder: a single file saved in one step.
    void commit();

  private:
    [[noreturn]] void failWrite(const QString& reason);

    QString m_target;     // the path given, for messages
    QString m_final;      // the file that is replaced (the target, or what its link points to)
    QString m_temporary;  // empty once put in place
    QFile m_file;
};

// A file's complete new content.
struct FileContent {
    QString path;
    QByteArray bytes;
};

// Saves several files as one step: every file is written to its temporary and flushed, then the
// temporaries are renamed over the targets one right after another and each folder is synced
// once. A failure before the renames changes none of the targets. Throws AppError.
void WriteFilesAtomically(const QVector<FileContent>& files);

// One file saved the same way.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Removes the temporaries of this program's naming pattern from the folder that were last
// changed before this program started: they were left by a save that was cut short. Younger
// ones may belong to a save of another running copy of the program and stay.
void RemoveStrayTemporaries(const QString& folder);

// True when the file name has the pattern of this program's temporaries.
bool IsPendingFileName(const QString& name);
