#pragma once

#include <QString>

#include "ui/templates/templatecommands.h"

// The program's name as the window title and the taskbar show it.
inline const QString& ProgramTitle() {
    static const QString title = QStringLiteral("Бланковед - Заполнение школьных аттестатов");
    return title;
}

// What the program knows besides the open class (the class document) and the controls, for the
// whole run. The main window owns the one instance. The template file's part (templatePath,
// templateFileName, templateModified, loadTemplatesAtStart) is the one the template file
// commands keep.
struct AppState : TemplateFileState {
    QString programVersion;           // "1.3.4": the About window and the update query show it
    bool openProjectAtStart = false;  // a "base=" argument: open startProjectPath on first paint
    QString startProjectPath;
    bool newProject = false;  // "Создать" named the class "Новая база выпускников" in the title
};

// The main window's title after Open, Save as or a template command that names a file: the
// non-empty names of the project and template files joined by " : ", then the program's name.
inline QString MainWindowTitle(const QString& projectFileName, const QString& templateFileName) {
    QString names;
    for (const QString* name : {&projectFileName, &templateFileName}) {
        if (name->isEmpty())
            continue;
        if (!names.isEmpty())
            names += QStringLiteral(" : ");
        names += *name;
    }
    return names.isEmpty() ? ProgramTitle() : names + QStringLiteral(" - ") + ProgramTitle();
}
