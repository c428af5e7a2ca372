#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "templates/templateset.h"

class AboutDialog;
class AdditionalInfoDialog;
class GraduateEditorDialog;
class HelpDialog;
class MainWindow;
class PrintCommands;
class PrintPreviewDialog;
class QWidget;
class TemplateEditorWindow;
class TemplateSet;
struct AppState;

// The program's windows besides the main window (Form2 to Form10), owned by it. Each is built the
// first time a command asks for it, so the main window appears without waiting for windows the
// clerk may not open in this run; once built, a window lives as long as the main window and
// keeps its controls between showings.
//
// A main window on its own has none of them: every accessor answers nullptr until CreateWindows
// has opened the set.
class WindowSet {
  public:
    // The windows belong to `owner`; the template windows show `templates` and mark `state`'s
    // template file changed; the preview's print buttons reach `printCommands` (set before the
    // preview is first asked for).
    WindowSet(QWidget* owner, TemplateSet& templates, AppState& state);
    void setPrintCommands(PrintCommands* printCommands) { m_printCommands = printCommands; }

    // Lets the windows be built from now on.
    void open();

    GraduateEditorDialog* graduateEditor();  // Form2 (builds Form5 with it)
    PrintPreviewDialog* preview();           // Form3
    AboutDialog* about();                    // Form4
    AdditionalInfoDialog* additionalInfo();  // Form5
    HelpDialog* help();                      // Form6
    // Form7 to Form10: the template editor of a page.
    TemplateEditorWindow* templateEditor(TemplatePage page);

  private:
    QWidget* m_owner;
    TemplateSet& m_templates;
    AppState& m_state;
    PrintCommands* m_printCommands = nullptr;
    bool m_open = false;
    GraduateEditorDialog* m_graduateEditor = nullptr;
    PrintPreviewDialog* m_preview = nullptr;
    AboutDialog* m_about = nullptr;
    AdditionalInfoDialog* m_additionalInfo = nullptr;
    HelpDialog* m_help = nullptr;
    std::array<TemplateEditorWindow*, 4> m_templateEditors{};  // in TemplatePage order
};

// Creates the main window (its creation step reads `arguments`, the command line without the
// program's name) and opens its window set. The other windows stay unbuilt and hidden until a
// command shows them.
std::unique_ptr<MainWindow> CreateWindows(const QStringList& arguments);
