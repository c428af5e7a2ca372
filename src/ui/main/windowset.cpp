/*
 * Builds the program's secondary windows lazily, each on its first request, and caches the pointer
 * so later calls return the same window. Until open() has been called every accessor returns its
 * still-null pointer and builds nothing. The preview wires its print signals to the print
 * commands, and each template editor flags the application state when templates change.
 */
#include "ui/main/windowset.h"

#include "ui/common/usersettings.h"
#include "ui/editors/additionalinfodialog.h"
#include "ui/editors/graduateeditordialog.h"
#include "ui/help/aboutdialog.h"
#include "ui/help/helpdialog.h"
#include "ui/main/appstate.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/preview/printpreviewdialog.h"
#include "ui/templates/templateeditorwindow.h"

WindowSet::WindowSet(QWidget* owner, TemplateSet& templates, AppState& state)
    : m_owner(owner), m_templates(templates), m_state(state) {}

void WindowSet::open() {
    m_open = true;
}

GraduateEditorDialog* WindowSet::graduateEditor() {
    // A built editor is returned as is; a new one gets the additional-info window, which is built
    // here first if needed.
    if (!m_open || m_graduateEditor)
        return m_graduateEditor;
    m_graduateEditor = new GraduateEditorDialog(m_owner);
    // "Дополнительно..." fills and empties Form5 with every graduate the editor shows.
    m_graduateEditor->setAdditionalInfoWindow(additionalInfo());
    return m_graduateEditor;
}

PrintPreviewDialog* WindowSet::preview() {
    if (!m_open || m_preview)
        return m_preview;
    m_preview = new PrintPreviewDialog(m_owner);
    RememberWindowSize(m_preview, QStringLiteral("Preview"));
    // Connections are made only at build time, so print commands set after the preview's first
    // request never reach it.
    if (m_printCommands) {
        QObject::connect(m_preview, &PrintPreviewDialog::printRequested, m_printCommands,
                         &PrintCommands::printPreviewPage);
        QObject::connect(m_preview, &PrintPreviewDialog::markupPrintRequested, m_printCommands,
                         &PrintCommands::printPreviewMarkup);
    }
    return m_preview;
}

AboutDialog* WindowSet::about() {
    if (m_open && !m_about)
        m_about = new AboutDialog(m_state.programVersion, m_owner);
    return m_about;
}

AdditionalInfoDialog* WindowSet::additionalInfo() {
    if (m_open && !m_additionalInfo)
        m_additionalInfo = new AdditionalInfoDialog(m_owner);
    return m_additionalInfo;
}

HelpDialog* WindowSet::help() {
    if (m_open && !m_help) {
        m_help = new HelpDialog(m_owner);
        RememberWindowSize(m_help, QStringLiteral("Help"));
    }
    return m_help;
}

TemplateEditorWindow* WindowSet::templateEditor(TemplatePage page) {
    // A reference to this page's slot, so assigning the new editor caches it for later calls.
    TemplateEditorWindow*& editor = m_templateEditors[int(page)];
    if (!m_open || editor)
        return editor;
    // The editor shows the template set's values as they are when it is built.
    editor = new TemplateEditorWindow(page, m_templates, m_owner);
    RememberWindowSize(editor, QStringLiteral("TemplateEditor%1").arg(int(page)));
    // The lambda holds only the state's address; with the owner as context, Qt drops the
    // connection when the owner is destroyed.
    AppState* state = &m_state;
    QObject::connect(editor, &TemplateEditorWindow::templatesModified, m_owner,
                     [state] { state->templateModified = true; });
    return editor;
}

std::unique_ptr<MainWindow> CreateWindows(const QStringList& arguments) {
    auto main = std::make_unique<MainWindow>(arguments);
    // Opening after construction lets the set hand out windows from now on.
    main->windows().open();
    return main;
}
