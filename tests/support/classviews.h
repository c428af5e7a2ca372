#pragma once

#include <QUndoCommand>

#include "project/classdocument.h"
#include "records/graduaterecord.h"
#include "ui/main/mainwindow.h"

// The open class of a main window, set up and read the way the window tests need it: a whole
// class put in place as if just opened (nothing to undo, nothing changed), and the graduates in
// the form the files take them.

inline void setSchoolSettings(MainWindow& w, const SchoolSettings& settings) {
    ClassDocument& d = w.document();
    d.replaceClass(settings, d.subjectsText(), d.graduates());
}

inline void setSubjects(MainWindow& w, const QString& subjectsText) {
    ClassDocument& d = w.document();
    d.replaceClass(d.settings(), subjectsText, d.graduates());
}

inline void setGraduates(MainWindow& w, const QVector<GraduateEntry>& entries) {
    ClassDocument& d = w.document();
    d.replaceClass(d.settings(), d.subjectsText(), entries);
}

inline void appendGraduate(MainWindow& w, const GraduateEntry& entry) {
    ClassDocument& d = w.document();
    QVector<GraduateEntry> graduates = d.graduates();
    graduates << entry;
    d.replaceClass(d.settings(), d.subjectsText(), graduates);
}

// The graduate of a row as the files hold it; an empty entry past the end.
inline GraduateEntry graduateAt(MainWindow& w, int row) {
    const ClassDocument& d = w.document();
    return row >= 0 && row < d.graduateCount() ? d.graduates().at(row) : GraduateEntry{};
}

inline int listRows(MainWindow& w) {
    return w.document().graduateCount();
}

// Marks the class changed (a step that changes nothing) or unchanged (as just saved).
inline void setModified(MainWindow& w, bool modified) {
    QUndoStack& undo = w.document().undoStack();
    if (modified && !w.document().isModified())
        undo.push(new QUndoCommand(QStringLiteral("проба")));
    else if (!modified)
        undo.setClean();
}
