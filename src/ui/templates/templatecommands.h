#pragma once

#include <QString>
#include <functional>

class QWidget;
class TemplateSet;

// What the program knows of its template file during a run.
struct TemplateFileState {
    QString templatePath;      // the file last loaded or saved under a new name, or "maket="
    QString templateFileName;  // its name without the folder, as the caption shows it
    bool templateModified = false;
    bool loadTemplatesAtStart = false;  // "maket=" asked for a load on the first paint
};

// The load and save commands of the "Макет" menu. Questions and file dialogs go through
// AppDialogs(); a file that cannot be read or written throws AppError, which the caller shows,
// and the command ends there.
class TemplateCommands {
  public:
    // The filter of the open and save dialogs.
    static QString fileFilter();

    // `setCaption` is called whenever the main window's caption must show a new template file
    // name.
    // `projectPath` gives the open project's file (empty: none), whose files a template file
    // is never saved over.
    TemplateCommands(TemplateSet& templates, TemplateFileState& state, QWidget* dialogParent,
                     std::function<void()> setCaption, std::function<QString()> projectPath = {});

    // "Загрузить макеты...": asks for a file, or takes the "maket=" file without asking while
    // LoadTemplatesAtStart is set (clearing it first, so a failing load is not tried again),
    // and replaces every template value with the file's lines. Unsaved template edits are given
    // up only when the clerk confirms it ("Нет" is the default). A file that cannot be read, has
    // not exactly its lines or holds a value that is not a number is refused naming the count or
    // the line, and changes nothing, not even the template file's name.
    void loadTemplates();
    // "Сохранить макеты": writes the template file, asking for a name first when there is none.
    // True when the file was written.
    bool saveTemplates();
    // "Сохранить макеты как...": asks for a name (".mkt" is added unless the name ends with it)
    // and writes the file; the new name is kept only once the file is written. True when the
    // file was written.
    bool saveTemplatesAs();

  private:
    TemplateSet& m_templates;
    TemplateFileState& m_state;
    QWidget* m_dialogParent;
    std::function<void()> m_setCaption;
    std::function<QString()> m_projectPath;
};
