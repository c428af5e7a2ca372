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

std::unique_ptr<MainWindow> CreateWindows(const QStringList& arguments) {
    auto main = std::make_unique<MainWindow>(arguments);
    MainWindow* owner = main.get();
    MainWindow::Windows& w = owner->windows();
    w.graduateEditor = new GraduateEditorDialog(owner);
    w.preview = new PrintPreviewDialog(owner);
    QObject::connect(w.preview, &PrintPreviewDialog::printRequested, &owner->printCommands(),
                     &PrintCommands::printPreviewPage);
    QObject::connect(w.preview, &PrintPreviewDialog::markupPrintRequested, &owner->printCommands(),
                     &PrintCommands::printPreviewMarkup);
    QObject::connect(&owner->settingsPanel(), &SchoolSettingsPanel::printFontChanged, w.preview,
                     &PrintPreviewDialog::applyPreviewFont);
    w.about = new AboutDialog(owner->state().ProgramVersion, owner);
    w.additionalInfo = new AdditionalInfoDialog(owner);
    w.graduateEditor->setAdditionalInfoWindow(w.additionalInfo);
    owner->graduateList().setEditor(w.graduateEditor,
                                    [owner] { return owner->subjectList().subjectNames(); });
    w.help = new HelpDialog(owner);
    for (TemplatePage page : kTemplatePages)
        w.templateEditors[int(page)] = new TemplateEditorWindow(page, owner->templates(), owner);

    // "Сохранить" of the graduate editor and "Готово" of the additional information change the
    // project; the template editors report changes of the templates.
    QObject::connect(w.graduateEditor, &GraduateEditorDialog::projectModified, owner,
                     [owner] { owner->state().ProjectModified = true; });
    for (TemplateEditorWindow* editor : w.templateEditors)
        QObject::connect(editor, &TemplateEditorWindow::templatesModified, owner,
                         [owner] { owner->state().TemplateModified = true; });
    return main;
}

