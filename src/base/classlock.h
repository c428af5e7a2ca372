#pragma once

#include <QString>
#include <memory>

class QLockFile;

// How long a save waits for another program's save of the same class to end.
constexpr int kClassLockWaitMs = 15000;

// Saves of one class, and the reads that precede a change, are taken one at a time across every
// running copy of the program: whoever holds this lock is the only one writing the class's
// files. The lock is a hidden file beside the project file (".9а.blv.blankoved-lock") that
// names the holder's process and computer; it is removed when the holder lets go. A lock held by
// the same process is held again without waiting (the command that reads, changes and saves a
// class holds it throughout).
//
// A lock whose holder is gone (its process no longer runs on this computer, or the computer was
// started again since) is taken over at once, whatever its rights and owner, when the folder
// lets the program remove it; when it does not, the clerk is told which file to remove. A lock
// of another computer is never taken over (that program may still be saving over the network):
// after the wait the message names the computer and how to release the class. Something other
// than a file in the lock's place (a folder, a link, a pipe) is refused at once and never opened.
//
// A folder that takes no new files (a read-only disk, no rights) cannot hold the lock; then
// nobody can save there and the class is read without it.
class ClassLock {
  public:
    // Waits up to `waitMs` for another holder to let go; then throws AppError saying who holds
    // the class and since when (nothing has been read or written under it).
    explicit ClassLock(const QString& projectPath, int waitMs = kClassLockWaitMs);
    ~ClassLock();
    ClassLock(const ClassLock&) = delete;
    ClassLock& operator=(const ClassLock&) = delete;

    // The lock file of the class whose project file is `projectPath`.
    static QString lockPathOf(const QString& projectPath);
    // True when the name has the pattern of a class's lock file.
    static bool isLockFileName(const QString& name);

  private:
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;  // null when held already or when the folder refuses it
};
