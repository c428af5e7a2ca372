/*
 * Implements the load and save commands over the shared TemplateSet and TemplateFileState. A load
 * reads into a copy, checks that copy and assigns it only after both calls return, so a throw
 * leaves the values, the path and the modified flag as they were. Each save writes first and
 * updates the path, source name and flag afterwards. m_setCaption runs only after the state names
 * the new file, because the caption reads it from there.
 */
#include "ui/templates/templatecommands.h"

#include "base/paths.h"
#include "base/textfile.h"
#include "print/millimetres.h"
#include "project/projectfiles.h"
#include "templates/templateset.h"
#include "ui/common/dialogs.h"

QString TemplateCommands::fileFilter() {
    return QStringLiteral("Файлы макетов аттестатов (*.mkt)");
}

TemplateCommands::TemplateCommands(TemplateSet& templates, TemplateFileState& state,
                                   QWidget* dialogParent, std::function<void()> setCaption,
                                   std::function<QString()> projectPath)
    : m_templates(templates),
      m_state(state),
      m_dialogParent(dialogParent),
      m_setCaption(std::move(setCaption)),
      m_projectPath(std::move(projectPath)) {}

void TemplateCommands::loadTemplates() {
    QString path = m_state.templatePath;
    if (!m_state.loadTemplatesAtStart) {
        // "Нет", the default, keeps what the clerk typed.
        if (m_state.templateModified &&
            !AppDialogs().confirmYesNo(m_dialogParent,
                                       QStringLiteral("Изменения в макете не сохранены. "
                                                      "Загрузить макеты из файла и потерять "
                                                      "эти изменения?")))
            return;
        path = AppDialogs().openFile(m_dialogParent, fileFilter());
        if (path.isEmpty())
            return;
    }
    // Cleared before the read, so a start-up load that throws is not tried again on the next call.
    m_state.loadTemplatesAtStart = false;

    // Read into a copy so a failing read never leaves the values half replaced.
    TemplateSet loaded = m_templates;
    QStringList convertedFiles;
    ReadTemplateFile(path, loaded, &convertedFiles);
    // The check runs on the copy, so values that are not numbers never reach m_templates.
    RefuseTemplateValuesNotNumbers(loaded, path);
    m_templates = loaded;
    m_state.templateModified = false;

    m_state.templatePath = path;
    m_state.templateFileName = FileNameOf(path);
    if (m_setCaption)
        m_setCaption();
    AppDialogs().message(m_dialogParent, QStringLiteral("Макет успешно загружен"));
    // ReadTemplateFile fills convertedFiles. The notice about them comes after the success message
    // and only when the list is not empty.
    if (!convertedFiles.isEmpty())
        AppDialogs().information(m_dialogParent, ConvertedFilesNotice(convertedFiles));
}

bool TemplateCommands::saveTemplates() {
    // With no path yet, this is "save as", and it returns false when the clerk cancels the name
    // dialog.
    if (m_state.templatePath.isEmpty())
        return saveTemplatesAs();
    m_state.templateFileName = FileNameOf(m_state.templatePath);
    WriteTemplateFile(m_state.templatePath, m_templates);
    // This is reached only after WriteTemplateFile returns, so messages name a file that holds
    // these values.
    m_templates.setSourceName(m_state.templateFileName);
    if (m_setCaption)
        m_setCaption();
    m_state.templateModified = false;
    return true;
}

bool TemplateCommands::saveTemplatesAs() {
    const QString path =
        AskSavePath(m_dialogParent, SaveDialogTitle(), fileFilter(), QStringLiteral(".mkt"));
    if (path.isEmpty())
        return false;
    // The template file being replaced is no loss; a file of the open project would be.
    RefuseOutputOverInputs(path, m_projectPath ? m_projectPath() : QString(), QString());
    // The write comes before the state changes, so a write that throws keeps the earlier path and
    // name.
    WriteTemplateFile(path, m_templates);
    m_state.templatePath = path;
    m_state.templateFileName = FileNameOf(path);
    // The messages about a value now name the file the values are in.
    m_templates.setSourceName(m_state.templateFileName);
    m_state.templateModified = false;
    if (m_setCaption)
        m_setCaption();
    return true;
}
