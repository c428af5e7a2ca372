#pragma once

#include <QString>
#include <QStringList>

// A class open in a window of the program is marked by a small hidden file beside its project
// file (".9а.blv.4711-1.blankoved-open"), one per window that holds it open, naming the process
// and the computer. Opening the class elsewhere finds the marks of the others and warns the
// clerk that two windows will be changing one class. The class's lock (ClassLock) is held only
// while its files are read or written, so it cannot tell this.
//
// A mark is removed when the class is closed in its window; the mark of a program that was killed
// names a process that is gone and is removed by the next look. A folder that takes no new files
// holds no mark (nobody can save there anyway).
class ClassOpenMark {
  public:
    explicit ClassOpenMark(const QString& projectPath);
    ~ClassOpenMark();
    ClassOpenMark(const ClassOpenMark&) = delete;
    ClassOpenMark& operator=(const ClassOpenMark&) = delete;

    // The other holders of the class at `projectPath` ("процесс 4711 на компьютере school-1"),
    // `own` (the caller's mark, or null) left out.
    static QStringList othersOf(const QString& projectPath, const ClassOpenMark* own);
    // True when the name has the pattern of a class's open mark.
    static bool isMarkFileName(const QString& name);

  private:
    QString m_path;  // empty when the folder refused the mark
};
