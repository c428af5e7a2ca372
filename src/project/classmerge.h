#pragma once

#include <QString>
#include <QStringList>

#include "project/projectfiles.h"

// Two programs changed one class: this window and another copy of the program (or the command
// line, or a text editor). Both started from the same class (the base: as it was read or last
// saved here); each change is found by comparing a side with the base. A graduate is known by
// his name ("Фамилия Имя Отчество", with the number of the same name before him for namesakes),
// so a graduate whose name was corrected counts as removed and added.

// What one side changed against the base, the graduates by their short names ("Белов И. П.").
struct ClassChanges {
    QStringList added;
    QStringList removed;
    QStringList changed;
    bool settingsChanged = false;
    bool subjectsChanged = false;

    bool isEmpty() const {
        return added.isEmpty() && removed.isEmpty() && changed.isEmpty() && !settingsChanged &&
               !subjectsChanged;
    }
};

ClassChanges CompareClasses(const ProjectData& base, const ProjectData& side);

// The two sides together, when they touched different things: the graduates of this window in
// its order with the other side's changes and removals applied, and the graduates the other side
// added after them; settings and subjects from the side that changed them. When both sides
// touched the same graduate (changed it differently, or one changed and the other removed it),
// the same settings or the subject list, or one changed the subject list (to which every
// graduate's grades are tied) and the other a graduate, nothing is merged and `conflict` names
// what both touched.
struct ClassMerge {
    bool merged = false;
    QString conflict;
    ProjectData result;
};

ClassMerge MergeClasses(const ProjectData& base, const ProjectData& mine,
                        const ProjectData& theirs);

// "Белов И. П." for "Белов Иван Петрович".
QString ShortGraduateName(const QString& displayName);

// What differs between this window and the disk, for the clerk's question: how many graduates
// each has, what the other program changed and what this window changed, and whether the two
// can be merged (or what both touched).
QString ClassDifferenceText(const ProjectData& base, const ProjectData& mine,
                            const ProjectData& theirs, const ClassMerge& merge);
