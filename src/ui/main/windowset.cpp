#include "ui/main/windowset.h"

#include "ui/editors/additionalinfodialog.h"
#include "ui/editors/graduateeditordialog.h"
#include "ui/help/aboutdialog.h"
#include "ui/help/helpdialog.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/schoolsettingspanel.h"
#include "ui/main/subjectlistpanel.h"
#include "ui/preview/printpreviewdialog.h"
#include "ui/templates/templateeditorwindow.h"

WindowSet::WindowSet(MainWindow& owner) : m_owner(owner) {}

void WindowSet::open() {
    if (m_open)
        return;
    m_open = true;
    MainWindow* owner = &m_owner;
    owner->graduateList().setEditor([this] { return graduateEditor(); },
                                    [owner] { return owner->subjectList().subjectNames(); });
    QObject::connect(&owner->settingsPanel(), &SchoolSettingsPanel::printFontChanged, owner,
                     [this](const QString& typeface) {
                         m_previewTypeface = typeface;
                         if (m_preview)
                             m_preview->applyPreviewFont(typeface);
                     });
}

GraduateEditorDialog* WindowSet::graduateEditor() {
    if (!m_open || m_graduateEditor)
        return m_graduateEditor;
    MainWindow* owner = &m_owner;
    m_graduateEditor = new GraduateEditorDialog(owner);
    // "Дополнительно..." fills and empties Form5 with every graduate the editor shows.
    m_graduateEditor->setAdditionalInfoWindow(additionalInfo());
    // "Сохранить" of the graduate editor and "Готово" of the additional information (which the
    // editor passes on) change the project.
    QObject::connect(m_graduateEditor, &GraduateEditorDialog::projectModified, owner,
                     [owner] { owner->state().ProjectModified = true; });
    return m_graduateEditor;
}

PrintPreviewDialog* WindowSet::preview() {
    if (!m_open || m_preview)
        return m_preview;
    MainWindow* owner = &m_owner;
    m_preview = new PrintPreviewDialog(owner);
    QObject::connect(m_preview, &PrintPreviewDialog::printRequested, &owner->printCommands(),
                     &PrintCommands::printPreviewPage);
    QObject::connect(m_preview, &PrintPreviewDialog::markupPrintRequested, &owner->printCommands(),
                     &PrintCommands::printPreviewMarkup);
    // A typeface chosen before the preview was built shows in it as if it had been there.
    if (m_previewTypeface)
        m_preview->applyPreviewFont(*m_previewTypeface);
    return m_preview;
}

AboutDialog* WindowSet::about() {
    if (m_open && !m_about)
        m_about = new AboutDialog(m_owner.state().ProgramVersion, &m_owner);
    return m_about;
}

AdditionalInfoDialog* WindowSet::additionalInfo() {
    if (m_open && !m_additionalInfo)
        m_additionalInfo = new AdditionalInfoDialog(&m_owner);
    return m_additionalInfo;
}

HelpDialog* WindowSet::help() {
    if (m_open && !m_help)
        m_help = new HelpDialog(&m_owner);
    return m_help;
}

TemplateEditorWindow* WindowSet::templateEditor(TemplatePage page) {
    TemplateEditorWindow*& editor = m_templateEditors[int(page)];
    if (!m_open || editor)
        return editor;
    MainWindow* owner = &m_owner;
    // The editor shows the template set's values as they are when it is built.
    editor = new TemplateEditorWindow(page, owner->templates(), owner);
    QObject::connect(editor, &TemplateEditorWindow::templatesModified, owner,
                     [owner] { owner->state().TemplateModified = true; });
    return editor;
}

std::unique_ptr<MainWindow> CreateWindows(const QStringList& arguments) {
    auto main = std::make_unique<MainWindow>(arguments);
    main->windows().open();
    return main;
}
