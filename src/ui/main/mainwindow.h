#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "ui/main/appstate.h"
#include "print/printdata.h"
#include "project/projectfiles.h"
#include "ui/templates/templatecommands.h"
#include "templates/templateset.h"

class QAction;
class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTableWidget;
class PrintDevice;
struct PrintInputs;
class GraduateEditorDialog;
class PrintPreviewDialog;
class AboutDialog;
class TemplateEditorWindow;
class AdditionalInfoDialog;
class HelpDialog;
enum class PageKind;
enum class TemplatePage;

// The main window: its menu, the four exchangeable panels (start, school settings, subjects,
// graduates), the project commands of the "Файл" menu, the title and the closing questions.
//
// The project's data lives in the panels' controls; ProjectData is only the form in which they
// are handed to the files and taken back. Every command of the window runs through RunCommand
// (app/command.h), so an error ends the command with the standard error box.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The nine other windows, created right after the main window in this order and owned by it.
    // The slots are filled by CreateWindows (ui/main/windowset.h).
    struct Windows {
        GraduateEditorDialog* graduateEditor = nullptr;  // Form2
        PrintPreviewDialog* preview = nullptr;           // Form3
        AboutDialog* about = nullptr;                    // Form4
        AdditionalInfoDialog* additionalInfo = nullptr;  // Form5
        HelpDialog* help = nullptr;                      // Form6
        // Form7 to Form10: the template editors of the four pages, in TemplatePage order.
        std::array<TemplateEditorWindow*, 4> templateEditors{};
    };

    // The creation step runs here: the application state, the hint timing, the taskbar title and
    // the command line (`arguments` without the program's own name).
    explicit MainWindow(const QStringList& arguments, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppState& state() { return m_state; }
    const AppState& state() const { return m_state; }
    Windows& windows() { return m_windows; }
    // The program's one template set: the editor windows show and change it, the template file
    // commands load and store it, the print commands read it.
    TemplateSet& templates() { return m_templates; }

    // --- The data in the controls ---
    // The eleven texts, the two print offsets and the three modes as the panels show them.
    SchoolSettings schoolSettings() const;
    void setSchoolSettings(const SchoolSettings& settings);
    QString subjectsText() const;  // the subject editor's text exactly as typed
    void setSubjectsText(const QString& text);
    QStringList subjectNames() const;  // its non-empty lines: the subject list
    bool printDuplicate() const;       // "Распечатать дубликат"
    ProjectData projectData() const;   // everything a save writes

    // The graduates list. It always has at least one row; a list without graduates holds one
    // placeholder row with two empty texts. Rows are counted from 0.
    int graduateRowCount() const;
    GraduateEntry graduateAt(int row) const;
    QVector<GraduateEntry> graduates() const;  // without the placeholder row
    // Adds a graduate at the end; the first graduate takes the placeholder row's place. Returns
    // the row. The current row stays where it was.
    int appendGraduate(const GraduateEntry& entry);
    void replaceGraduate(int row, const GraduateEntry& entry);
    // Replaces the whole list (an empty vector leaves the placeholder row); row 0 becomes current.
    void setGraduates(const QVector<GraduateEntry>& entries);
    int currentGraduateRow() const;  // SelectedRow of the editor and the print data
    void setCurrentGraduateRow(int row);

    // The print menu that "Печать с просмотром..." pops up; its items are N16, N18, N19, N5, N11
    // and N17 (objectNames).
    QMenu* printMenu() const { return PopupMenu1; }

    // --- Printing ---
    // Makes the printer device of a job from the printer the clerk chose; QtPrintDevice unless
    // a test installed another.
    using PrintDeviceFactory = std::function<std::shared_ptr<PrintDevice>(QPrinter&)>;
    void setPrintDeviceFactory(PrintDeviceFactory factory) { m_printDeviceFactory = factory; }
    // The print data of the last assembly.
    const PrintData& printData() const { return m_printData; }
    bool controlListAllMode() const { return ControlListAllMode; }

    // --- Commands. They may throw AppError: call them through RunCommand. ---
    void N12Click();   // "Создать"
    void N2Click();    // "Открыть..."; without a dialog when OpenProjectAtStart is set
    bool N3Click();    // "Сохранить": true when all four files were written
    bool N4Click();    // "Сохранить как...": true when all four files were written
    void CSV1Click();  // "Экспорт в формат CSV"
    void N8Click();    // shows the settings panel
    void N13Click();   // shows the subject panel
    void N9Click();    // shows the graduates panel
    void ClearProject();

    // The template file commands of the "Макет" menu.
    virtual void N27Click();  // "Загрузить макеты..."; without a dialog when LoadTemplatesAtStart
    virtual bool N28Click();  // "Сохранить макеты": true when the file was written
    virtual bool N29Click();  // "Сохранить макеты как..."
    // The template editor windows of N22..N25 (TForm7..TForm10).
    void showTemplateEditor(int formNumber);

    // The graduates panel's buttons.
    void Button1Click();  // "Отсортировать"
    void Button2Click();  // "Печать с просмотром...": duplicate question, then the print menu
    void Button7Click();  // "Добавить": the graduate editor
    void Button8Click();  // "Изменить" (and a double-click on the list)
    void Button9Click();  // "Удалить"

    // The print menu. The four page commands fill the preview with the selected graduate and
    // show it; the control lists print straight away. With no graduate in the list they only
    // say so.
    void N19Click();  // "Титульный лист аттестата (обычный)..."
    void N5Click();  // "Титульный лист аттестата (с отличием, серебро, золото)..."
    void N11Click();  // "Титульный лист приложения..."
    void N17Click();  // "Оборотная сторона приложения..."
    void N16Click();  // "Контрольный лист для выбранного выпускника"
    void N18Click();  // "Контрольные листы для всех выпускников"

    // The page routines: each reads the selected graduate, the settings, the templates and the
    // offsets when it runs, shows the printer dialog and prints one document (the control lists
    // one per graduate). Called through RunCommand.
    void PrintTitulAttestatObychn();
    void PrintTitulAttestat();
    void PrintTitulPrilozhenie();
    void PrintBackPrilozhenie();
    void PrintKontrList();
    // The preview's "Печать...": the routine of the page it shows, with its errors shown over
    // the preview, which stays open.
    void printPreviewPage(PageKind page);

    // The closing questions, in order; true when the program may end.
    bool closeQuestions();

    // The title by the rule after Open, Save as and the template commands that name a file.
    void applyTitleRule();
    // The update check's announcement of another version, in an information box.
    void showUpdateNotice(const QString& text);

    // The text of the taskbar button (the application's name, see desktop.cpp).
    static QString taskbarTitle();

    // Runs the openings that the command line asked for, the project before the templates,
    // each once: called on the first paint.
    void FormPaint();
    // The template load that a "maket=" argument asked for.
    void loadTemplatesAtStartup();

  signals:
    // The PrintFont choice of the settings panel changed, by a click, by reading a settings file
    // or by "Отмена": "Times New Roman" or "Bookman Old Style". The preview connects its
    // ApplyPreviewFont here.
    void printFontChanged(const QString& typeface);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void FormCreate(const QStringList& arguments);
    void buildMenu();
    void buildStartPanel();
    void buildSettingsPanel();
    void buildSubjectsPanel();
    void buildGraduatesPanel();
    void connectCommand(QAction* action, void (MainWindow::*command)());
    void connectCommand(QPushButton* button, void (MainWindow::*command)());

    void showPanel(QGroupBox* panel);
    void showStartPanel();
    // The menu leaves the settings or subject panel: changed values mark the project modified.
    void notePanelEdits();
    void retakeSnapshotOfVisiblePanel();
    void noteSavedPanelValues();  // after a save, for the panel on screen
    void applyProjectData(const ProjectData& data);
    bool askToSaveBefore(const QString& question);
    void writeProjectFiles();
    void connectPrintMenu();
    bool refuseEmptyList();
    void showPreview(PageKind page);
    PrintInputs printInputs();
    QWidget* printDialogParent();
    bool choosePrinter();
    std::shared_ptr<PrintDevice> newPrintDevice();  // for the printer just chosen
    void printCertificateTitle(TemplatePage page);

    void Button3Click();   // "Отмена" of the settings panel
    void Button4Click();   // "Готово" of the settings panel
    void Button5Click();   // "Отмена" of the subject panel
    void Button6Click();   // "Готово" of the subject panel
    void Button10Click();  // "Готово" of the graduates panel
    void N6Click();        // "Выход"
    void N14Click();       // "Помощь"
    void N15Click();       // "О программе..."

    AppState m_state;
    Windows m_windows;
    TemplateSet m_templates;
    TemplateCommands m_templateCommands;
    SchoolSettings SettingsSnapshot;
    QString SubjectsSnapshot;
    // What the settings or subject panel held when it was shown, or when a later save wrote it:
    // leaving the panel with other values marks the project modified.
    SchoolSettings m_settingsPanelBaseline;
    QString m_subjectsPanelBaseline;
    bool m_openingQueued = false;

    PrintData m_printData;
    bool ControlListAllMode = false;      // N18: PrintKontrList walks the whole list
    std::unique_ptr<QPrinter> m_printer;  // the clerk's printer, chosen anew for every job
    PrintDeviceFactory m_printDeviceFactory;

    QMenu* PopupMenu1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;      // settings
    QGroupBox* GroupBox2 = nullptr;      // subjects
    QGroupBox* GroupBox3 = nullptr;      // graduates
    QGroupBox* GroupBox8 = nullptr;      // start
    QLineEdit* Edit[14] = {};            // Edit1..Edit13 at their numbers
    QRadioButton* RadioButton[11] = {};  // RadioButton1..RadioButton10 at their numbers
    QPlainTextEdit* Memo1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button6 = nullptr;
};
