#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>

#include "project/projectfiles.h"
#include "templates/templateset.h"
#include "ui/main/appstate.h"
#include "ui/main/windowset.h"
#include "ui/templates/templatecommands.h"

class GraduateListPanel;
class PrintCommands;
class ProjectCommands;
class QGroupBox;
class SchoolSettingsPanel;
class StartPanel;
class SubjectListPanel;

// The main window: the menu, the four exchangeable panels (start, school settings, subjects,
// graduates), the title, the closing questions and the openings the command line asked for.
//
// The class's data lives in the panels' controls; ProjectData is only the form in which they are
// handed to the files and taken back. The commands live in ProjectCommands, PrintCommands and
// TemplateCommands; every command runs through RunCommand (ui/common/runcommand.h), so an error
// ends the command with the standard error box.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Reads the command line (`arguments` without the program's own name) for the openings of
    // the first paint.
    explicit MainWindow(const QStringList& arguments, QWidget* parent = nullptr);
    ~MainWindow() override;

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

    // The school settings as the panels show them: the settings panel's texts and modes with the
    // graduates panel's print offsets.
    SchoolSettings schoolSettings() const;
    void setSchoolSettings(const SchoolSettings& settings);
    ProjectData projectData() const;  // everything a save writes
    void applyProjectData(const ProjectData& data);

    // --- Panels ---
    void showSettingsPanel();  // "Главные установки"
    void showSubjectPanel();   // "Список предметов"
    void showGraduatePanel();  // "Список выпускников"
    void showStartPanel();
    // The menu leaves the settings or subject panel: changed values mark the project modified.
    void notePanelEdits();
    void retakeSnapshotOfVisiblePanel();  // after New and a failed Open
    void noteSavedPanelValues();          // after a save, for the panel on screen

    // "Загрузить макеты..." and "Сохранить макеты" as the menu, the first paint and the closing
    // question run them (TemplateCommands does the work; tests watch these two).
    virtual void loadTemplates();
    virtual bool saveTemplates();
    // The template editor of a page (the "Макет" menu's last four items).
    void showTemplateEditor(TemplatePage page);

    // The closing questions, in order; true when the program may end.
    bool closeQuestions();
    // The title by the rule after Open, Save as and the template commands that name a file.
    void applyTitleRule();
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
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void buildMenu();
    void showPanel(QGroupBox* panel);
    void readCommandLine(const QStringList& arguments);

    AppState m_state;
    WindowSet m_windows{*this};
    TemplateSet m_templates;
    TemplateCommands m_templateCommands;
    StartPanel* m_startPanel = nullptr;              // GroupBox8
    SchoolSettingsPanel* m_settingsPanel = nullptr;  // GroupBox1
    SubjectListPanel* m_subjectList = nullptr;       // GroupBox2
    GraduateListPanel* m_graduateList = nullptr;     // GroupBox3
    std::unique_ptr<ProjectCommands> m_projectCommands;
    PrintCommands* m_printCommands = nullptr;  // a child of the window
    bool m_openingQueued = false;
};
