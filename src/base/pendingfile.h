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
    // The file that is replaced: the target, or where its links lead.
    const QString& finalPath() const { return m_final; }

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

// Saves several files as one step: every file is written to its temporary and flushed, then a
// journal naming every rename (".<first target's name>.blankoved-journal" beside the first
// target, one "temporary<TAB>target" line per file, both by their bare names in the journal's
// folder, then "end") is saved, the temporaries are renamed over the targets one right after
// another, each folder is synced and the journal removed. A failure before the renames changes
// none of the targets; a save cut short between two renames is finished by
// FinishInterruptedSave. Throws AppError.
void WriteFilesAtomically(const QVector<FileContent>& files);

// One file saved the same way.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The journal of a save whose first file is `firstTarget`.
QString JournalPathOf(const QString& firstTarget);

// Finishes the save the journal describes, when there is one: the temporaries it names are
// renamed over their files and the journal goes. A journal is applied only when it is whole and
// names nothing but the files of its own class ("9а.blv" and the files named after it with one
// letter more) and their temporaries, regular files in the journal's own folder; otherwise, or
// when a rename fails, it is left in place (never removed unapplied) and AppError says why.
// The caller holds the class's lock.
void FinishInterruptedSave(const QString& journalPath);

// Finishes every save of the folder that was cut short between its renames. A journal whose
// class another running copy of the program is saving (it holds the class's lock) is left to
// it, and one that cannot be applied stays for its class to report when it is opened.
void CompleteInterruptedSaves(const QString& folder);

// Finishes interrupted saves (CompleteInterruptedSaves), then removes the temporaries of this
// program's naming pattern from the folder that were last changed before this program started:
// they were left by a save that was cut short before its journal. Younger ones may belong to a
// save of another running copy of the program and stay, and so do those a journal still names.
void RemoveStrayTemporaries(const QString& folder);

// True when the file name has the pattern of this program's temporaries.
bool IsPendingFileName(const QString& name);
// True when the file name has the pattern of a save's journal.
bool IsJournalFileName(const QString& name);

// Makes every save of several files pause this long between two renames: the crash test widens
// the moment a kill can fall between them. Never used by the program itself.
void SetRenameGapForTesting(int ms);
