#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>

#include "project/classdocument.h"
#include "templates/templateset.h"
#include "ui/main/appstate.h"
#include "ui/main/windowset.h"
#include "ui/templates/templatecommands.h"

struct CheckFinding;

class GraduateListPanel;
class PrintCommands;
class ProjectCommands;
class QStackedWidget;
class SchoolSettingsPanel;
class StartPanel;
class SubjectListPanel;

// The main window: the menu, the four exchangeable panels (start, school settings, subjects,
// graduates) as pages of one stack, the status bar, the title, the closing questions and the
// openings the command line asked for.
//
// The open class is the ClassDocument the window owns; the panels are views over it and the
// commands (ProjectCommands, PrintCommands, TemplateCommands) work on it. Every command runs
// through RunCommand (ui/common/runcommand.h), so an error ends the command with the standard
// error box.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Reads the command line (`arguments` without the program's own name) for the openings of
    // the first paint.
    explicit MainWindow(const QStringList& arguments, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The open class.
    ClassDocument& document() { return m_document; }
    AppState& state() { return m_state; }
    const AppState& state() const { return m_state; }
    // The program's other windows, each built when first asked for (see WindowSet).
    WindowSet& windows() { return m_windows; }
    // The program's one template set: the editor windows show and change it, the template file
    // commands load and store it, the print commands read it.
    TemplateSet& templates() { return m_templates; }

    SchoolSettingsPanel& settingsPanel() const { return *m_settingsPanel; }
    SubjectListPanel& subjectList() const { return *m_subjectList; }
    GraduateListPanel& graduateList() const { return *m_graduateList; }
    ProjectCommands& projectCommands() const { return *m_projectCommands; }
    PrintCommands& printCommands() const { return *m_printCommands; }
    TemplateCommands& templateCommands() { return m_templateCommands; }

    // --- Panels (each gives the focus to its first control) ---
    void showSettingsPanel();  // "Главные установки"
    void showSubjectPanel();   // "Список предметов"
    void showGraduatePanel();  // "Список выпускников"
    void showStartPanel();
    // "Итоги класса...": the class's results, with what the records lack leading to the editor.
    void showClassSummary();

    // "Загрузить макеты..." and "Сохранить макеты" as the menu, the first paint and the closing
    // question run them (TemplateCommands does the work; tests watch these two).
    virtual void loadTemplates();
    virtual bool saveTemplates();
    // The template editor of a page (the "Макет" menu's last four items).
    void showTemplateEditor(TemplatePage page);
    // Opens the place where the clerk puts a finding of the check right.
    void openFinding(const CheckFinding& finding);

    // The closing questions, in order; true when the program may end.
    bool closeQuestions();
    // The title by the rule after Open, Save as and the template commands that name a file.
    void applyTitleRule();
    // A confirmation in the status bar ("Макеты загружены", "Добавлено выпускников: 3").
    void tell(const QString& text);
    // The update check's announcement of another version, in an information box.
    void showUpdateNotice(const QString& text);
    // The text of the taskbar button (the application's name, see app/desktop.cpp).
    static QString taskbarTitle();
    // Runs the openings that the command line asked for, the project before the templates, each
    // once: called after the first paint.
    void runStartupOpenings();

    // Files dropped on the window: a class database (*.blv) opens as "Открыть..." does, a
    // template file (*.mkt) loads as "Загрузить макеты..." does, the class before the templates;
    // anything else is refused with a message and nothing is opened.
    void openDroppedFiles(const QStringList& paths);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void buildMenu();
    void buildPanels();
    void showPanel(QWidget* page, QWidget* focus);
    void readCommandLine(const QStringList& arguments);
    void updateTitle();

    AppState m_state;
    ClassDocument m_document;
    TemplateSet m_templates;
    WindowSet m_windows;
    TemplateCommands m_templateCommands;
    QStackedWidget* m_pages = nullptr;
    StartPanel* m_startPanel = nullptr;              // GroupBox8
    SchoolSettingsPanel* m_settingsPanel = nullptr;  // GroupBox1
    SubjectListPanel* m_subjectList = nullptr;       // GroupBox2
    GraduateListPanel* m_graduateList = nullptr;     // GroupBox3
    std::unique_ptr<ProjectCommands> m_projectCommands;
    PrintCommands* m_printCommands = nullptr;  // a child of the window
    QString m_title;                           // without the mark of unsaved changes
    bool m_openingQueued = false;
};
