/*
 * Exercises the main window through Qt Test: start-up and command-line openings, the New, Open,
 * Save and Save as commands, the questions asked on closing, the settings and subject panels, the
 * graduates list and print menu, and class files changed or damaged on disk. Each test builds a
 * fresh MainWindow, or the TestForm subclass that records template-file commands. It creates a
 * ScriptedDialogs object that answers dialogs from a queue filled with answer() and lists the
 * calls by kind through callsOf(). It then triggers menu actions or clicks controls found by
 * object name. Class files are written into QTemporaryDir folders, and the checks read the
 * window's document, state, widgets and the bytes on disk.
 */
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "base/apperror.h"
#include "support/classviews.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/samples.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "ui/editors/additionalinfodialog.h"
#include "ui/editors/graduateeditordialog.h"
#include "ui/help/aboutdialog.h"
#include "ui/help/helpdialog.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/projectcommands.h"
#include "ui/main/schoolsettingspanel.h"
#include "ui/main/subjectlistpanel.h"
#include "ui/main/windowset.h"
#include "ui/preview/printpreviewdialog.h"
#include "ui/templates/templateeditorwindow.h"

using Answer = Dialogs::Answer;
// Registers Answer with the meta-type system so it can travel inside QVariant and serve as a
// QFETCH column type in the data-driven tests below.
Q_DECLARE_METATYPE(Dialogs::Answer)

namespace {

// The bare title with neither a class nor a template file named; it is also what the taskbar title
// and the application display name are compared with.
const QString kTitle = QStringLiteral("Бланковед - Заполнение школьных аттестатов");

// The two graduate record lines written by writeProject; later tests compare what the window reads
// and saves against these exact strings.
const QString kGraduateA = samples::sokolovaLine();
// Fields are separated by '|', and the line ends with a subject entry joined by '#', which is why
// subject names holding either character are refused further down.
const QString kGraduateB = QStringLiteral(
    "Абрамов|Олег|Ильич|Абрамову|Олегу|Ильичу|02|июня|1994|11|АА|0002|||||||||||||||||||"
    "Алгебра#4");

// A complete project "9а" in `folder`.
void writeProject(const QString& folder, const QString& fontCode = "2") {
    // Writes the settings lines for year "2010" with the given font code, and subject and graduate
    // files that each contain an empty line between two real lines; openProject checks that a save
    // drops those empty lines.
    samples::writeClassFiles(folder, samples::schoolFileLines("2010", fontCode),
                             {"Алгебра", "", "Физика"}, {kGraduateA, "", kGraduateB});
}

// The main window with the template file commands observed.
class TestForm : public MainWindow {
  public:
    using MainWindow::MainWindow;
    // Records "templates:" plus the class file name at the moment of the call, so a test can tell
    // whether a class was already open when the templates were loaded; the real loading still runs
    // afterwards.
    void loadTemplates() override {
        events << "templates:" + document().fileName();
        MainWindow::loadTemplates();
    }
    // Replaces the real template save, so no template file is ever written here; the two flags
    // below script the three outcomes that closeQuestions needs: completes, refused or throws.
    bool saveTemplates() override {
        events << "saveTemplates";
        // Throwing AppError lets the window's own error handling report the failure, which
        // closeQuestions counts as one "error" call.
        if (templateSaveFails)
            throw AppError(QStringLiteral("Нет доступа к файлу макетов"));
        // Only a completed save clears the changed flag, so a refused save leaves the templates
        // still marked as changed.
        if (templateSaveCompletes)
            state().templateModified = false;
        return templateSaveCompletes;
    }
    // Each call to the two overridden methods appends one entry here, in call order.
    QStringList events;
    // When false, saveTemplates returns false without clearing the flag, as if the clerk backed
    // out of the save.
    bool templateSaveCompletes = true;
    // When true, saveTemplates throws before looking at templateSaveCompletes.
    bool templateSaveFails = false;
};

}  // namespace

// Each private slot is one test; a slot ending in _data fills the rows that the slot of the same
// name runs once per row.
class TestMainWindow : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void startsWithoutArguments();
    void commandLineSetsTheStartOpenings_data();
    void commandLineSetsTheStartOpenings();
    void firstPaintOpensOnce_data();
    void firstPaintOpensOnce();

    void newProject_data();
    void newProject();
    void openProject();
    void openFailsHalfway_data();
    void openFailsHalfway();
    void saveAsFailureKeepsTheProject();
    void openUtf8Files_data();
    void openUtf8Files();
    void openAsksAboutUnsavedChanges_data();
    void openAsksAboutUnsavedChanges();
    void saveAsWritesTheFourFiles();
    void saveAsNames_data();
    void saveAsNames();
    void saveFailureKeepsTheFlag();

    void closeQuestions_data();
    void closeQuestions();

    void settingsPanelSnapshot();
    void subjectPanelSnapshot();
    void leavingPanelsThroughTheMenu_data();
    void leavingPanelsThroughTheMenu();
    void subjectsWithSeparatorsAreRefused_data();
    void subjectsWithSeparatorsAreRefused();
    void enterPressesTheDefaultButton();
    void printFontIsAnnounced();
    void panelsFitTheWindow_data();
    void panelsFitTheWindow();

    void deleteGraduate_data();
    void deleteGraduate();
    void sortGraduates_data();
    void sortGraduates();
    void printButton_data();
    void printButton();

    void saveOverFilesChangedElsewhere_data();
    void saveOverFilesChangedElsewhere();
    void saveOverFilesReadShort();
    void classSummaryLeadsToTheEditor();
    void settingsFileWithLinesMissing();

  private:
    // Returns the single visible panel among the four group boxes, or null when none or more than
    // one is visible.
    static QGroupBox* visiblePanel(MainWindow& w);
    // Fires a menu action by its object name, just as choosing the menu item would.
    static void trigger(MainWindow& w, const char* action);
    // Lists the display names of the graduates list from top to bottom.
    static QStringList shownNames(MainWindow& w);
};

void TestMainWindow::initTestCase() {
    // Keeps the application running when the last visible window closes, because closeQuestions
    // closes shown windows and later tests still create new ones.
    QApplication::setQuitOnLastWindowClosed(false);
}

QGroupBox* TestMainWindow::visiblePanel(MainWindow& w) {
    QGroupBox* shown = nullptr;
    // The start panel GroupBox8, settings GroupBox1, subjects GroupBox2 and graduates GroupBox3.
    for (const char* name : {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox8"}) {
        auto* box = control<QGroupBox>(w, name);
        // isVisibleTo judges visibility relative to the window, so the check also works in tests
        // that never call show().
        if (box->isVisibleTo(&w)) {
            // A second visible panel makes the result null, so any comparison on the panel's name
            // then fails.
            if (shown)
                return nullptr;  // two panels at once
            shown = box;
        }
    }
    return shown;
}

void TestMainWindow::trigger(MainWindow& w, const char* action) {
    // control<> looks the action up by object name among the window's descendants.
    control<QAction>(w, action)->trigger();
}

QStringList TestMainWindow::shownNames(MainWindow& w) {
    QStringList names;
    // Goes through the support helpers listRows and graduateAt, which read the row entries held by
    // the list.
    for (int row = 0; row < listRows(w); ++row)
        names << graduateAt(w, row).displayName;
    return names;
}

// ---------------------------------------------------------------------------------------------

void TestMainWindow::startsWithoutArguments() {
    // CreateWindows with no arguments gives the plain start: no class, no templates.
    const auto w = CreateWindows({});
    QCOMPARE(w->windowTitle(), kTitle);
    QCOMPARE(MainWindow::taskbarTitle(), kTitle);
    QCOMPARE(QGuiApplication::applicationDisplayName(), kTitle);  // nothing gets appended
    QCOMPARE(visiblePanel(*w)->objectName(), QStringLiteral("GroupBox8"));
    // The window opens at the size its panels were drawn for and may be made larger.
    QCOMPARE(w->size().width(), 683);
    // The maximum size must exceed the start size in both directions, so the window can be
    // enlarged.
    QVERIFY(w->maximumSize().width() > 683 && w->maximumSize().height() > 700);

    const AppState& s = w->state();
    // The version string kept in the application state.
    QCOMPARE(s.programVersion, QStringLiteral("1.3.4"));
    // No class path, no template path and nothing queued for opening at start.
    QVERIFY(w->document().path().isEmpty() && s.templatePath.isEmpty());
    QVERIFY(!w->document().isModified() && !s.templateModified && !s.openProjectAtStart &&
            !s.loadTemplatesAtStart);

    // The other nine windows are not built while the first window appears; each is built,
    // hidden, as a child of the main window when first asked for, and stays the same window.
    const auto dialogs = [&w] {
        // Lists every QDialog child of the window as "objectName: title"; an empty list proves no
        // secondary window exists yet.
        QStringList names;
        for (QObject* child : w->children())
            if (auto* dialog = qobject_cast<QDialog*>(child))
                names << dialog->objectName() + ": " + dialog->windowTitle();
        return names;
    };
    // Nothing was built while the main window was created.
    QCOMPARE(dialogs(), QStringList());
    WindowSet& set = w->windows();
    // Asks the window set for each of the nine windows in a fixed order; it is called twice below,
    // so the second call must not build anything new.
    const auto asked = [&set] {
        return QList<QDialog*>{set.graduateEditor(),
                               set.preview(),
                               set.about(),
                               set.additionalInfo(),
                               set.help(),
                               set.templateEditor(TemplatePage::TitleOrdinary),
                               set.templateEditor(TemplatePage::TitleSpecial),
                               set.templateEditor(TemplatePage::SupplementTitle),
                               set.templateEditor(TemplatePage::SupplementGrades)};
    };
    const QList<QDialog*> built = asked();
    QStringList order;
    for (QDialog* dialog : built) {
        // Each window comes back non-null, parented to the main window and hidden.
        QVERIFY(dialog && dialog->parent() == w.get() && !dialog->isVisible());
        order << dialog->objectName() + ": " + dialog->windowTitle();
    }
    // The object names and titles show which window each getter built, and in what order.
    QCOMPARE(order,
             (QStringList{"Form2: Выпускник", "Form3: Предпросмотр печати",
                          "Form4: О программе", "Form5: Дополнительные сведения", "Form6: Справка",
                          "Form7: Макет Титульного листа бланка обычного аттестата",
                          "Form8: Макет Титульного листа бланка аттестата \"особого "
                          "образца\" (С отличием, золото, серебро)",
                          "Form9: Макет Титульного листа Приложения",
                          "Form10: Макет листа Приложения с оценками"}));
    // The second round returns the very same pointers.
    QCOMPARE(asked(), built);
    // Exactly nine dialog children after two rounds of asking, so no window was built twice.
    QCOMPARE(dialogs().size(), 9);

    // An empty project: no row in the list, the start offsets and modes.
    QCOMPARE(listRows(*w), 0);
    // An empty class shows a grid with one column and no rows.
    auto* grid = control<QTableView>(*w, "StringGrid1");
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(grid->model()->columnCount(), 1);
    // The document's settings equal a default-constructed SchoolSettings.
    QCOMPARE(w->document().settings(), SchoolSettings());
    // Edit3 is centred.
    QCOMPARE(control<QLineEdit>(*w, "Edit3")->alignment(), Qt::AlignCenter);
    // The duplicate mark of the graduates panel starts off.
    QVERIFY(!w->graduateList().printDuplicate());

    // Hints appear at once and stay 250 seconds.
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 0);
    auto* offset = control<QLineEdit>(*w, "Edit12");
    // A ToolTip help event is sent straight to Edit12 at a point inside it, so no hover is needed;
    // the duration is read afterwards.
    QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), offset->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(offset, &hint);
    // The duration is in milliseconds: 250000 ms is 250 seconds.
    QCOMPARE(offset->toolTipDuration(), 250000);
}

void TestMainWindow::commandLineSetsTheStartOpenings_data() {
    // Each row gives the command-line words and the project and template paths expected in the
    // state.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("projectPath");
    QTest::addColumn<QString>("templatePath");
    // "base=" names the class file and "maket=" the templates file.
    QTest::newRow("both") << QStringList{"base=/x/a.blv", "maket=/x/t.mkt"} << "/x/a.blv"
                          << "/x/t.mkt";
    // With "base=" followed by "database=", the path given last, /y/b.blv, becomes the start
    // project.
    QTest::newRow("later wins") << QStringList{"base=/x/a.blv", "database=/y/b.blv"} << "/y/b.blv"
                                << QString();
    // A template path alone queues only the template loading.
    QTest::newRow("templates only") << QStringList{"maket=/x/t.mkt"} << QString() << "/x/t.mkt";
}

void TestMainWindow::commandLineSetsTheStartOpenings() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, projectPath);
    QFETCH(QString, templatePath);
    // Building the window only records what to open at start; it opens nothing yet.
    MainWindow w(arguments);
    // The start flags are set exactly when the matching path is not empty.
    QCOMPARE(w.state().startProjectPath, projectPath);
    QCOMPARE(w.state().openProjectAtStart, !projectPath.isEmpty());
    QCOMPARE(w.state().templatePath, templatePath);
    QCOMPARE(w.state().loadTemplatesAtStart, !templatePath.isEmpty());
    // The title is still bare, showing that nothing was opened during construction.
    QCOMPARE(w.windowTitle(), kTitle);
}

void TestMainWindow::firstPaintOpensOnce_data() {
    // No row has both a missing class and no templates.
    QTest::addColumn<bool>("projectExists");
    QTest::addColumn<bool>("withTemplates");
    QTest::newRow("project and templates") << true << true;
    QTest::newRow("project only") << true << false;
    QTest::newRow("missing project, then templates") << false << true;
}

void TestMainWindow::firstPaintOpensOnce() {
    QFETCH(bool, projectExists);
    QFETCH(bool, withTemplates);
    QTemporaryDir dir;
    // Without this call, the class path on the command line points at a file that does not exist.
    if (projectExists)
        writeProject(dir.path());
    ScriptedDialogs dialogs;
    // The class argument is always given, even when its files are absent.
    QStringList arguments{"base=" + dir.path() + "/9а.blv"};
    if (withTemplates) {
        // An empty TemplateSet is enough for the loading to report success.
        WriteTemplateFile(dir.path() + "/t.mkt", TemplateSet());
        arguments << "maket=" + dir.path() + "/t.mkt";
    }
    TestForm w(arguments);
    // The start openings wait for the first paint, so the window has to be shown.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // QTRY_VERIFY runs the event loop until both start flags are cleared, which means the openings
    // ran.
    QTRY_VERIFY(!w.state().openProjectAtStart && !w.state().loadTemplatesAtStart);

    // A project that could not be read at start is not open: "Сохранить" asks for a name.
    QCOMPARE(w.document().path(), projectExists ? dir.path() + "/9а.blv" : QString());
    // Paths from the command line open without a file dialog.
    QVERIFY(dialogs.callsOf("open").isEmpty());  // no dialog at start
    const QString templateName = withTemplates ? QStringLiteral("t.mkt") : QString();
    // A successful template load is announced by exactly one message.
    QCOMPARE(dialogs.callsOf("message"),
             withTemplates ? QStringList{"Макет успешно загружен"} : QStringList());
    if (projectExists) {
        QCOMPARE(dialogs.callsOf("error"), QStringList());
        // The title names the class file and, when loaded, the template file.
        QCOMPARE(w.windowTitle(), MainWindowTitle("9а.blv", templateName));
        // An opened class shows the graduates panel with its two graduates.
        QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox3"));
        QCOMPARE(listRows(w), 2);
    } else {
        // A class that cannot be read gives one error, leaves the title with the template name
        // only, and keeps the start panel.
        QCOMPARE(dialogs.callsOf("error").size(), 1);
        QCOMPARE(w.windowTitle(), MainWindowTitle(QString(), templateName));
        QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox8"));
    }
    // The project is opened before the templates are loaded.
    QCOMPARE(w.events,
             withTemplates ? QStringList{"templates:" + w.document().fileName()} : QStringList());

    // Later paints open nothing again, also after a failure.
    const int calls = dialogs.calls.size();
    // repaint paints at once, and processEvents handles anything it posted.
    w.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(dialogs.calls.size(), calls);
    // One template load at most, whatever the paints.
    QCOMPARE(w.events.size(), withTemplates ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// New, Open, Save, Save as

void TestMainWindow::newProject_data() {
    // Whether the open class has unsaved changes when New is chosen.
    QTest::addColumn<bool>("modified");
    // False clears the class path, so a Yes answer must go through the save dialog.
    QTest::addColumn<bool>("hasFile");
    // An invalid QVariant means New must ask nothing.
    QTest::addColumn<QVariant>("answer");  // Answer, or nothing when no question is expected
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("modifiedAfter");
    QTest::addColumn<bool>("savedFile");

    // No changes: New asks nothing and clears the class.
    QTest::newRow("unchanged") << false << true << QVariant() << true << false << false;
    // Cancel keeps the class and its changed flag.
    QTest::newRow("changed, cancel")
        << true << true << QVariant::fromValue(Answer::Cancel) << false << true << false;
    QTest::newRow("changed, no") << true << true << QVariant::fromValue(Answer::No) << true << false
                                 << false;
    // Yes with a file writes the settings file with the typed school name, then clears the class.
    QTest::newRow("changed, yes saves")
        << true << true << QVariant::fromValue(Answer::Yes) << true << false << true;
    // No file name is queued for the save dialog, so the save does not complete, and New keeps the
    // class and its flag.
    QTest::newRow("changed, yes, save dialog dismissed")
        << true << false << QVariant::fromValue(Answer::Yes) << false << true << false;
}

void TestMainWindow::newProject() {
    QFETCH(bool, modified);
    QFETCH(bool, hasFile);
    QFETCH(QVariant, answer);
    QFETCH(bool, cleared);
    QFETCH(bool, modifiedAfter);
    QFETCH(bool, savedFile);

    QTemporaryDir dir;
    // A real class is opened so that Yes has a file to write to.
    writeProject(dir.path());
    ScriptedDialogs dialogs;
    MainWindow w({});
    dialogs.answer(dir.path() + "/9а.blv");
    w.projectCommands().openProject();
    // The school name typed into Edit1 is what a save writes into the settings file, so finding it
    // there proves the save ran.
    control<QLineEdit>(w, "Edit1")->setText("Новая школа");
    w.showSettingsPanel();
    setModified(w, modified);
    // Without a path, saving must ask for a file name.
    if (!hasFile)
        w.document().setPath(QString());
    const QString titleBefore = w.windowTitle();
    const QString pathBefore = w.document().path();

    // Forgets the calls made while opening, so only those caused by New are checked.
    dialogs.calls.clear();
    if (answer.isValid())
        dialogs.answer(answer.value<Answer>());
    // N12 is New.
    trigger(w, "N12");

    QCOMPARE(dialogs.callsOf("warning"),
             answer.isValid()
                 ? QStringList{"Сохранить текущую базу аттестатов перед созданием новой?"}
                 : QStringList());
    // The save dialog appears only in the row with no file and an answered question.
    QCOMPARE(dialogs.callsOf("save").size(), !hasFile && answer.isValid() ? 1 : 0);
    QCOMPARE(w.document().isModified(), modifiedAfter);
    // cp1251 gives the bytes the settings file holds for the typed name.
    QCOMPARE(readFile(dir.path() + "/9а.blvm").contains(cp1251("Новая школа")), savedFile);
    // The visible panel stays; offsets and modes survive New.
    QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox1"));
    // "1,5" and the font choice come from the opened class's settings file and outlive New.
    QCOMPARE(w.document().settings().offsetX, QStringLiteral("1,5"));
    QCOMPARE(w.document().settings().printFont, PrintFont::BookmanOldStyle);
    if (cleared) {
        // A cleared class shows the title for a new graduates base.
        QCOMPARE(w.windowTitle(), "Новая база выпускников - " + kTitle);
        QVERIFY(w.document().path().isEmpty() && w.document().fileName().isEmpty());
        // The school lines and the subject text are emptied by New.
        QVERIFY(w.document().settings().institutionLine1.isEmpty() &&
                w.subjectList().text().isEmpty());
        QCOMPARE(listRows(w), 0);
    } else {
        // A New that did not go through leaves the title, the path and both graduates.
        QCOMPARE(w.windowTitle(), titleBefore);
        QCOMPARE(w.document().path(), pathBefore);
        QCOMPARE(listRows(w), 2);
    }
}

void TestMainWindow::openProject() {
    QTemporaryDir dir;
    writeProject(dir.path());
    ScriptedDialogs dialogs;
    MainWindow w({});
    // What New and Open keep: the offsets and modes until the settings file is read.
    control<QRadioButton>(w, "RadioButton10")->setChecked(true);
    // Unchanged, so Open asks no question first.
    setModified(w, false);

    // An empty answer dismisses the open dialog, and the window stays at the bare title and start
    // panel.
    dialogs.answer("");  // dismissed: nothing changes
    trigger(w, "N2");
    QCOMPARE(w.windowTitle(), kTitle);
    QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox8"));

    dialogs.answer(dir.path() + "/9а.blv");
    trigger(w, "N2");
    // Both Open attempts showed the file dialog with the same filter.
    QCOMPARE(dialogs.callsOf("open"),
             QStringList(2, QStringLiteral("Базы данных аттестатов (*.blv)")));
    QCOMPARE(dialogs.callsOf("error"), QStringList());
    QCOMPARE(w.windowTitle(), "9а.blv - " + kTitle);
    // After Open, the taskbar title names the class too.
    QCOMPARE(MainWindow::taskbarTitle(), "9а.blv - " + kTitle);
    // Opening a class switches to the graduates panel.
    QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox3"));
    QCOMPARE(w.document().fileName(), QStringLiteral("9а.blv"));
    // A freshly opened class has no changes.
    QVERIFY(!w.document().isModified());

    const SchoolSettings s = w.document().settings();
    QCOMPARE(s.graduationYear, QStringLiteral("2010"));
    QCOMPARE(s.institutionLine2, QStringLiteral("СОШ № 7"));
    QCOMPARE(s.directorName, QStringLiteral("И.И. Ладогин"));
    QCOMPARE(s.offsetY, QStringLiteral("-3"));
    // The settings file stores these modes as numeric codes; the codes are the ones noted.
    QCOMPARE(s.gradeWordsMode, GradeWordsMode::Full);             // code 3
    QCOMPARE(s.unusedFieldMode, UnusedFieldMode::ZLeftEachLine);  // code 5
    QVERIFY(control<QRadioButton>(w, "RadioButton9")->isChecked());
    QCOMPARE(w.subjectList().text(), QStringLiteral("Алгебра\nФизика"));
    // The graduates file's empty line yields no entry.
    QCOMPARE(shownNames(w), (QStringList{"Соколова Анна Петровна", "Абрамов Олег Ильич"}));
    QCOMPARE(graduateAt(w, 1).recordLine, kGraduateB);
    // The first graduate is selected after opening.
    QCOMPARE(w.graduateList().currentRow(), 0);

    // Save writes back the same bytes (the empty lines of the files are gone).
    QVERIFY(w.projectCommands().saveProject());
    QCOMPARE(dialogs.callsOf("save"), QStringList());
    // schoolFileLines() with its defaults matches what writeProject wrote, so the settings
    // round-trip byte for byte.
    QCOMPARE(readFile(dir.path() + "/9а.blvm"), crlfLines(samples::schoolFileLines()));
    // The empty line between the subjects is gone from the saved file.
    QCOMPARE(readFile(dir.path() + "/9а.blvs"), crlfLines({"Алгебра", "Физика"}));
    QCOMPARE(readFile(dir.path() + "/9а.blvb"), crlfLines({kGraduateA, kGraduateB}));
    QCOMPARE(w.windowTitle(), "9а.blv - " + kTitle);
}

void TestMainWindow::openFailsHalfway_data() {
    // Each row damages one file of a second class before it is opened; the error column is a part
    // the error text must contain.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("error");  // a part of the error message
    QTest::newRow("subjects missing") << "subjects missing"
                                      << "9а.blvs";
    QTest::newRow("graduates missing") << "graduates missing"
                                       << "9а.blvb";
    QTest::newRow("graduates a folder") << "graduates a folder"
                                        << "это папка";
    QTest::newRow("graduates too large") << "graduates too large"
                                         << "256 МБ";
    QTest::newRow("graduates binary") << "graduates binary"
                                      << "не является текстовым файлом";
    QTest::newRow("settings binary") << "settings binary"
                                     << "не является текстовым файлом";
}

// Open reads the whole new project before it changes anything: a file that cannot be read leaves
// the open project, its title, its path and its files as they were, and "Сохранить" still
// writes the open project where it came from.
void TestMainWindow::openFailsHalfway() {
    QFETCH(QString, damage);
    QFETCH(QString, error);
    QTemporaryDir openDir;
    QTemporaryDir otherDir;
    writeProject(openDir.path());
    writeProject(otherDir.path());
    // The common prefix of the second class's files; each suffix is appended to it.
    const QString other = otherDir.path() + "/9а.";
    if (damage == "subjects missing")
        QFile::remove(other + "blvs");
    if (damage.startsWith("graduates"))
        QFile::remove(other + "blvb");
    if (damage == "graduates a folder")
        QVERIFY(QDir(otherDir.path()).mkdir("9а.blvb"));
    if (damage == "graduates too large") {
        QFile big(other + "blvb");
        // resize gives a sparse file of (256 << 20) + 1 = 268435457 bytes, one byte over 256 MiB.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize((qint64(256) << 20) + 1));
    }
    if (damage == "graduates binary")
        writeFile(other + "blvb", QByteArray("\x7f"
                                             "ELF\x02\x01\x01\0\0\0|",
                                             11));
    if (damage == "settings binary")
        writeFile(other + "blvm", QByteArray("2010\r\n\0\0\r\n", 10));
    const QStringList suffixes{"blv", "blvm", "blvs", "blvb"};
    QList<QByteArray> otherBytes;
    // Snapshots every file of the second class, marking files over 1 MiB as "<large>" rather than
    // reading 256 MiB into memory; the same rule is used for the comparison at the end.
    for (const QString& suffix : suffixes)
        otherBytes << (QFileInfo(other + suffix).size() > (1 << 20) ? "<large>"
                                                                    : readFile(other + suffix));

    ScriptedDialogs dialogs;
    MainWindow w({});
    // First the intact class is opened and given unsaved subject changes.
    dialogs.answer(openDir.path() + "/9а.blv");
    trigger(w, "N2");
    setSubjects(w, "Алгебра\nФизика\nХимия");
    setModified(w, true);
    const QString title = w.windowTitle();
    // The second Open first asks about the changes; No skips saving, and then the damaged class is
    // chosen.
    dialogs.answer(Answer::No).answer(other + "blv");
    trigger(w, "N2");

    // Exactly one error, whose text must name the damage.
    QCOMPARE(dialogs.callsOf("error").size(), 1);
    QVERIFY2(dialogs.callsOf("error").first().contains(error),
             qPrintable(dialogs.callsOf("error").first()));
    // Title, path, file name, changed flag, subjects, graduates and settings are those of the
    // first class.
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(w.document().path(), openDir.path() + "/9а.blv");
    QCOMPARE(w.document().fileName(), QStringLiteral("9а.blv"));
    QVERIFY(w.document().isModified());
    QCOMPARE(w.subjectList().text(), QStringLiteral("Алгебра\nФизика\nХимия"));
    QCOMPARE(shownNames(w), (QStringList{"Соколова Анна Петровна", "Абрамов Олег Ильич"}));
    QCOMPARE(w.document().settings().directorName, QStringLiteral("И.И. Ладогин"));

    // "Сохранить" writes the open project into its own folder and nothing into the other one.
    trigger(w, "N3");
    // No file dialog, because the first class still has its path.
    QCOMPARE(dialogs.callsOf("save"), QStringList());
    QCOMPARE(readFile(openDir.path() + "/9а.blvs"), crlfLines({"Алгебра", "Физика", "Химия"}));
    // Every file of the second class is byte for byte as before.
    for (int i = 0; i < suffixes.size(); ++i)
        QCOMPARE(QFileInfo(other + suffixes[i]).size() > (1 << 20) ? "<large>"
                                                                   : readFile(other + suffixes[i]),
                 otherBytes[i]);
}

// A failed "Сохранить как..." keeps the project where it was: the title, the path that
// "Сохранить" uses and the changed flag stay, and no file of the new name is left behind.
void TestMainWindow::saveAsFailureKeepsTheProject() {
    QTemporaryDir openDir;
    QTemporaryDir otherDir;
    writeProject(openDir.path());
    // A folder stands where the new graduates file would go.
    QVERIFY(QDir(otherDir.path()).mkdir("9б.blvb"));
    ScriptedDialogs dialogs;
    MainWindow w({});
    dialogs.answer(openDir.path() + "/9а.blv");
    trigger(w, "N2");
    setSubjects(w, "Черчение");
    setModified(w, true);
    const QString title = w.windowTitle();
    const QByteArray subjectsBefore = readFile(openDir.path() + "/9а.blvs");

    // N4 is Save as; the new name points into the other folder.
    dialogs.answer(otherDir.path() + "/9б.blv");
    trigger(w, "N4");
    // One error, and the class keeps its title, path, file name and changed flag.
    QCOMPARE(dialogs.callsOf("error").size(), 1);
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(w.document().path(), openDir.path() + "/9а.blv");
    QCOMPARE(w.document().fileName(), QStringLiteral("9а.blv"));
    QVERIFY(w.document().isModified());
    // QDir::Files leaves out the blocking folder, so an empty list means no file of the new name
    // was left behind.
    QCOMPARE(QDir(otherDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The original subjects file was not touched by the failed attempt.
    QCOMPARE(readFile(openDir.path() + "/9а.blvs"), subjectsBefore);

    trigger(w, "N3");
    // The count stays at the one dialog of Save as, so Save wrote to the original path without
    // asking.
    QCOMPARE(dialogs.callsOf("save").size(), 1);
    QCOMPARE(readFile(openDir.path() + "/9а.blvs"), crlfLines({"Черчение"}));
}

// A graduates file that another editor saved as UTF-8 (with or without the byte-order mark) is
// read as such, the clerk is told once, and the next save writes Windows-1251.
void TestMainWindow::openUtf8Files_data() {
    // Whether the UTF-8 graduates file starts with the byte-order mark.
    QTest::addColumn<bool>("byteOrderMark");
    // Whether the subjects file is in UTF-8 as well.
    QTest::addColumn<bool>("subjectsToo");
    QTest::newRow("graduates, no mark") << false << false;
    QTest::newRow("graduates, with mark") << true << false;
    QTest::newRow("graduates and subjects") << false << true;
}

void TestMainWindow::openUtf8Files() {
    QFETCH(bool, byteOrderMark);
    QFETCH(bool, subjectsToo);
    QTemporaryDir dir;
    writeProject(dir.path());
    // The three-byte UTF-8 byte-order mark, or nothing.
    const QByteArray mark = byteOrderMark ? "\xEF\xBB\xBF" : "";
    // The graduates file is rewritten as UTF-8 with CRLF line ends.
    writeFile(dir.path() + "/9а.blvb", mark + (kGraduateA + "\r\n" + kGraduateB + "\r\n").toUtf8());
    if (subjectsToo)
        writeFile(dir.path() + "/9а.blvs", QStringLiteral("Алгебра\r\nФизика\r\n").toUtf8());
    ScriptedDialogs dialogs;
    MainWindow w({});
    dialogs.answer(dir.path() + "/9а.blv");
    trigger(w, "N2");

    QCOMPARE(dialogs.callsOf("error"), QStringList());
    const QStringList notices = dialogs.callsOf("information");
    // One notice, naming the graduates file, naming UTF-8, and naming the subjects file only when
    // it was UTF-8 too.
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains("\"9а.blvb\"") && notices.first().contains("UTF-8") &&
                 notices.first().contains("\"9а.blvs\"") == subjectsToo,
             qPrintable(notices.first()));
    QCOMPARE(shownNames(w), (QStringList{"Соколова Анна Петровна", "Абрамов Олег Ильич"}));
    QCOMPARE(graduateAt(w, 0).recordLine, kGraduateA);
    QCOMPARE(w.subjectList().text(), QStringLiteral("Алгебра\nФизика"));

    QVERIFY(w.projectCommands().saveProject());
    // After a save, both files match crlfLines, the same expected bytes as a save of an ordinary
    // Windows-1251 class.
    QCOMPARE(readFile(dir.path() + "/9а.blvb"), crlfLines({kGraduateA, kGraduateB}));
    QCOMPARE(readFile(dir.path() + "/9а.blvs"), crlfLines({"Алгебра", "Физика"}));
}

void TestMainWindow::openAsksAboutUnsavedChanges_data() {
    // The answer to the question about unsaved changes, and whether the other class then opens.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("cancel") << Answer::Cancel << false;
    QTest::newRow("no") << Answer::No << true;
    QTest::newRow("yes saves first") << Answer::Yes << true;
}

void TestMainWindow::openAsksAboutUnsavedChanges() {
    QFETCH(Answer, answer);
    QFETCH(bool, opened);
    QTemporaryDir dir;
    writeProject(dir.path());
    ScriptedDialogs dialogs;
    MainWindow w({});
    // An unsaved class without a path, so Yes has to ask for a file name first.
    setSubjects(w, "Черчение");
    setModified(w, true);

    // Answers are queued in the order they are asked: the question, then the save name if Yes,
    // then the class to open.
    dialogs.answer(answer);
    if (answer == Answer::Yes)
        dialogs.answer(dir.path() + "/черновик");
    if (opened)
        dialogs.answer(dir.path() + "/9а.blv");
    trigger(w, "N2");

    QCOMPARE(dialogs.callsOf("warning"),
             QStringList{"Сохранить текущую базу аттестатов перед открытием другой?"});
    // Cancel stops before the open dialog.
    QCOMPARE(dialogs.callsOf("open").size(), opened ? 1 : 0);
    QCOMPARE(w.subjectList().text(), opened ? QStringLiteral("Алгебра\nФизика") : "Черчение");
    // Only Yes writes the draft; otherwise the comparison expects the value readFile returns for
    // an absent file.
    QCOMPARE(readFile(dir.path() + "/черновик.blvs"),
             answer == Answer::Yes ? crlfLines({"Черчение"}) : QByteArray("<missing>"));
    // Open replaces the project, the changed flag too.
    QCOMPARE(w.document().isModified(), answer == Answer::Cancel);
}

void TestMainWindow::saveAsWritesTheFourFiles() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainWindow w({});
    // New first, so the class starts empty.
    trigger(w, "N12");
    SchoolSettings s;
    s.graduationYear = "2011";
    s.institutionLine1 = "МБОУ «Лицей № 2»";
    s.issueMonth = "июня";
    s.offsetX = "0,5";
    s.printFont = PrintFont::BookmanOldStyle;
    s.unusedFieldMode = UnusedFieldMode::ZOneForAll;
    // setSchoolSettings puts these values into the window's settings fields.
    setSchoolSettings(w, s);
    setSubjects(w, "Алгебра\nФизика\n");
    setModified(w, true);

    // Save of a project without a file asks for the name.
    dialogs.answer(dir.path() + "/9а");
    trigger(w, "N3");
    QCOMPARE(dialogs.callsOf("save"),
             QStringList{"Выберите файл для сохранения базы данных аттестатов|Базы данных "
                         "аттестатов (*.blv)"});
    // The class file lists the names of the other three files, one per line.
    QCOMPARE(readFile(dir.path() + "/9а.blv"), crlfLines({"9а.blvm", "9а.blvs", "9а.blvb"}));
    // Sixteen lines in a fixed order; text fields that were not set are written as empty lines.
    QCOMPARE(readFile(dir.path() + "/9а.blvm"),
             crlfLines({"2011", "МБОУ «Лицей № 2»", "", "", "", "", "", "", "июня", "", "", "0,5",
                        "-2", "1", "2", "2"}));
    // A final line break of the subject editor gives an empty last line.
    QCOMPARE(readFile(dir.path() + "/9а.blvs"), QByteArray(crlfLines({"Алгебра", "Физика", ""})));
    // No graduates means an empty file, not one with a single line break.
    QCOMPARE(readFile(dir.path() + "/9а.blvb"), QByteArray());  // no graduates
    QCOMPARE(w.windowTitle(), "9а.blv - " + kTitle);
    QCOMPARE(MainWindow::taskbarTitle(), kTitle);  // only Open names the project there
    // The completed save clears the changed flag and stores the path.
    QVERIFY(!w.document().isModified());
    QCOMPARE(w.document().path(), dir.path() + "/9а.blv");

    // Save now writes without asking.
    appendGraduate(w, {"Абрамов Олег Ильич", kGraduateB});
    QVERIFY(w.projectCommands().saveProject());
    QCOMPARE(dialogs.callsOf("save").size(), 1);
    // The graduates file now holds exactly the one record.
    QCOMPARE(readFile(dir.path() + "/9а.blvb"), crlfLines({kGraduateB}));

    // The project reads back as it was saved.
    MainWindow again({});
    dialogs.answer(dir.path() + "/9а.blv");
    again.projectCommands().openProject();
    QCOMPARE(again.document().projectData().settings, s);
    QCOMPARE(again.document().subjectNames(), (QStringList{"Алгебра", "Физика"}));
    QCOMPARE(again.document().projectData().graduates, w.document().projectData().graduates);
}

void TestMainWindow::saveAsNames_data() {
    // The name picked in the save dialog and the name the class is saved under.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("existing");  // a file under the completed name exists already
    QTest::addColumn<QVariant>("replace");
    QTest::addColumn<bool>("completed");
    QTest::newRow("with extension") << "a.blv"
                                    << "a.blv" << false << QVariant() << true;
    // The extension check is case-sensitive: "a.BLV" gets ".blv" appended.
    QTest::newRow("upper-case extension") << "a.BLV"
                                          << "a.BLV.blv" << false << QVariant() << true;
    // Only a final ".blv" counts, so "a.blv.txt" becomes "a.blv.txt.blv".
    QTest::newRow("other extension") << "a.blv.txt"
                                     << "a.blv.txt.blv" << false << QVariant() << true;
    // "b" becomes "b.blv", which exists already, so a yes/no question about replacing it follows;
    // yes saves.
    QTest::newRow("completed name exists, replace") << "b"
                                                    << "b.blv" << true << QVariant(true) << true;
    // Answering no abandons the save and leaves the old file.
    QTest::newRow("completed name exists, keep") << "b"
                                                 << "b.blv" << true << QVariant(false) << false;
    // An empty choice dismisses the dialog; nothing is written.
    QTest::newRow("dismissed") << ""
                               << "" << false << QVariant() << false;
}

void TestMainWindow::saveAsNames() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(bool, existing);
    QFETCH(QVariant, replace);
    QFETCH(bool, completed);
    QTemporaryDir dir;
    if (existing)
        writeFile(dir.path() + "/" + written, "old");
    ScriptedDialogs dialogs;
    MainWindow w({});
    setModified(w, true);
    // The empty string stands for a dismissed dialog.
    dialogs.answer(chosen.isEmpty() ? QString() : dir.path() + "/" + chosen);
    if (replace.isValid())
        dialogs.answer(replace.toBool());

    // saveProjectAs reports whether the save completed.
    QCOMPARE(w.projectCommands().saveProjectAs(), completed);
    QCOMPARE(dialogs.callsOf("confirmYesNo").size(), replace.isValid() ? 1 : 0);
    // The changed flag is cleared only by a completed save.
    QCOMPARE(w.document().isModified(), !completed);
    if (completed) {
        QCOMPARE(w.document().path(), dir.path() + "/" + written);
        QCOMPARE(w.windowTitle(), written + " - " + kTitle);
        // The class file lists the three other files, each named after the written class file.
        QCOMPARE(readFile(dir.path() + "/" + written),
                 crlfLines({written + "m", written + "s", written + "b"}));
    } else {
        QVERIFY(w.document().path().isEmpty());
        // The leading '*' marks unsaved changes in the title.
        QCOMPARE(w.windowTitle(), "*" + kTitle);  // the class still has unsaved changes
        if (existing)
            QCOMPARE(readFile(dir.path() + "/" + written), QByteArray("old"));
    }
}

void TestMainWindow::saveFailureKeepsTheFlag() {
    QTemporaryDir dir;
    writeProject(dir.path());
    ScriptedDialogs dialogs;
    MainWindow w({});
    dialogs.answer(dir.path() + "/9а.blv");
    w.projectCommands().openProject();
    // A character Windows-1251 cannot hold stops the save before any file is touched.
    setSubjects(w, "Алгебра ✓");
    setModified(w, true);
    trigger(w, "N3");
    QCOMPARE(dialogs.callsOf("error").size(), 1);
    QVERIFY(w.document().isModified());
    // The subjects file still holds its original lines, the empty one included.
    QCOMPARE(readFile(dir.path() + "/9а.blvs"), crlfLines({"Алгебра", "", "Физика"}));
}

// ---------------------------------------------------------------------------------------------
// Closing

void TestMainWindow::closeQuestions_data() {
    QTest::addColumn<bool>("projectModified");
    // False clears the class path, so a Yes must pass through the save dialog.
    QTest::addColumn<bool>("projectHasFile");
    QTest::addColumn<bool>("templatesModified");
    // Queued answers in order; a string is a file name for the save dialog.
    QTest::addColumn<QVariantList>("answers");
    // Selects how TestForm::saveTemplates behaves.
    QTest::addColumn<QString>("templateSave");  // "completes", "refused" or "fails"
    // The number of warning questions asked.
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("projectSaved");

    const QVariant yes = QVariant::fromValue(Answer::Yes);
    const QVariant no = QVariant::fromValue(Answer::No);
    const QVariant cancel = QVariant::fromValue(Answer::Cancel);
    // Nothing changed: no questions, and the window closes.
    QTest::newRow("nothing changed")
        << false << true << false << QVariantList{} << "completes" << 0 << true << false;
    QTest::newRow("project: no") << true << true << false << QVariantList{no} << "completes" << 1
                                 << true << false;
    QTest::newRow("project: cancel")
        << true << true << false << QVariantList{cancel} << "completes" << 1 << false << false;
    QTest::newRow("project: yes saves")
        << true << true << false << QVariantList{yes} << "completes" << 1 << true << true;
    // Yes leads to the save dialog, whose empty answer leaves the save unfinished, so the window
    // stays.
    QTest::newRow("project without file: yes, dialog dismissed")
        << true << false << false << QVariantList{yes, ""} << "completes" << 1 << false << false;
    QTest::newRow("templates: yes saves")
        << false << true << true << QVariantList{yes} << "completes" << 1 << true << false;
    // A template save that returns false keeps the window open.
    QTest::newRow("templates: yes, save refused")
        << false << true << true << QVariantList{yes} << "refused" << 1 << false << false;
    // A template save that throws gives one error and keeps the window open.
    QTest::newRow("templates: yes, save fails")
        << false << true << true << QVariantList{yes} << "fails" << 1 << false << false;
    // Cancel on the class question does not stop the template question; the window stays, and
    // nothing is saved.
    QTest::newRow("both: cancel, then still asked")
        << true << true << true << QVariantList{cancel, yes} << "completes" << 2 << false << false;
    // Yes saves the class and No skips the templates, so the window closes.
    QTest::newRow("both: yes and no")
        << true << true << true << QVariantList{yes, no} << "completes" << 2 << true << true;
}

void TestMainWindow::closeQuestions() {
    QFETCH(bool, projectModified);
    QFETCH(bool, projectHasFile);
    QFETCH(bool, templatesModified);
    QFETCH(QVariantList, answers);
    QFETCH(QString, templateSave);
    QFETCH(int, questions);
    QFETCH(bool, closes);
    QFETCH(bool, projectSaved);

    QTemporaryDir dir;
    writeProject(dir.path());
    ScriptedDialogs dialogs;
    // TestForm scripts the template saves that the closing questions may trigger.
    TestForm w{QStringList()};
    // The window is shown, since whether it closed is judged by its visibility.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    dialogs.answer(dir.path() + "/9а.blv");
    w.projectCommands().openProject();
    // The subject change is what a class save writes, and is the mark checked for projectSaved.
    setSubjects(w, "Черчение");
    if (!projectHasFile)
        w.document().setPath(QString());
    setModified(w, projectModified);
    // The template flag is set directly, because no templates were loaded.
    w.state().templateModified = templatesModified;
    w.templateSaveCompletes = templateSave == "completes";
    w.templateSaveFails = templateSave == "fails";
    for (const QVariant& a : answers) {
        // Strings go to file dialogs and Answer values to questions, keeping their list order.
        if (a.typeId() == QMetaType::QString)
            dialogs.answer(a.toString());
        else
            dialogs.answer(a.value<Answer>());
    }

    trigger(w, "N6");  // "Выход" closes as the close box does
    // The class question comes first and the template question last.
    QCOMPARE(dialogs.callsOf("warning").size(), questions);
    if (projectModified)
        QCOMPARE(dialogs.callsOf("warning").first(),
                 QStringLiteral("Изменения в базе не сохранены. Сохранить перед закрытием?"));
    if (templatesModified)
        QCOMPARE(dialogs.callsOf("warning").last(),
                 QStringLiteral("Изменения в макете не сохранены. Сохранить перед закрытием?"));
    // Only the throwing template save yields an error.
    QCOMPARE(dialogs.callsOf("error").size(), templateSave == "fails" ? 1 : 0);
    // The class was saved exactly when its subjects file holds the changed subject.
    QCOMPARE(readFile(dir.path() + "/9а.blvs") == crlfLines({"Черчение"}), projectSaved);
    // A closed window is hidden rather than destroyed.
    QCOMPARE(w.isVisible(), !closes);
}

// ---------------------------------------------------------------------------------------------
// The settings and subject panels

void TestMainWindow::settingsPanelSnapshot() {
    MainWindow w({});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // N8 shows the settings panel and puts focus on Edit11.
    trigger(w, "N8");
    QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox1"));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w, "Edit11"));
    control<QLineEdit>(w, "Edit11")->setText("2010");
    control<QRadioButton>(w, "RadioButton8")->setChecked(true);
    // "Готово" applies the panel's values, returns to the start panel and marks the class changed.
    control<QPushButton>(w, "Button4")->click();  // "Готово"
    QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox8"));
    QVERIFY(w.document().isModified());
    setModified(w, false);

    // "Отмена" brings back every text and the choice of all three groups.
    trigger(w, "N8");
    // The settings applied before the panel is opened again, which Cancel must restore.
    const SchoolSettings before = w.document().settings();
    // Edit1 to Edit11 are all the panel's line edits changed here.
    for (int i = 1; i <= 11; ++i)
        control<QLineEdit>(w, QStringLiteral("Edit%1").arg(i).toLatin1())->setText("изменено");
    // One radio button of each of the three groups is changed.
    control<QRadioButton>(w, "RadioButton10")->setChecked(true);
    control<QRadioButton>(w, "RadioButton9")->setChecked(true);
    control<QRadioButton>(w, "RadioButton7")->setChecked(true);
    control<QPushButton>(w, "Button3")->click();
    QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox8"));
    QCOMPARE(w.document().settings(), before);
    // RadioButton1 and RadioButton3 were never changed, and RadioButton8 is the choice applied
    // earlier.
    QVERIFY(control<QRadioButton>(w, "RadioButton1")->isChecked());
    QVERIFY(control<QRadioButton>(w, "RadioButton3")->isChecked());
    QVERIFY(control<QRadioButton>(w, "RadioButton8")->isChecked());
    // Cancel neither marks the class changed nor keeps any edit.
    QVERIFY(!w.document().isModified());
}

void TestMainWindow::subjectPanelSnapshot() {
    ScriptedDialogs dialogs;
    MainWindow w({});
    // A text with an empty line and a final line break, which Cancel must return unchanged.
    const QString typed = "Алгебра\n\nФизика\n";
    setSubjects(w, typed);
    trigger(w, "N13");
    QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox2"));
    control<QPlainTextEdit>(w, "Memo1")->setPlainText("Химия");
    control<QPushButton>(w, "Button5")->click();  // "Отмена": the exact text is back
    QCOMPARE(w.subjectList().text(), typed);
    // The document's subject names leave out the empty line and the final break.
    QCOMPARE(w.document().subjectNames(), (QStringList{"Алгебра", "Физика"}));
    // Cancel leaves the class unmodified and returns to the start panel.
    QVERIFY(!w.document().isModified());
    QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox8"));

    // N13 shows the subject panel again; this time "Готово" applies the new text.
    trigger(w, "N13");
    control<QPlainTextEdit>(w, "Memo1")->setPlainText("Химия");
    control<QPushButton>(w, "Button6")->click();  // "Готово"
    QCOMPARE(w.subjectList().text(), QStringLiteral("Химия"));
    QVERIFY(w.document().isModified());
    QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox8"));
}

void TestMainWindow::leavingPanelsThroughTheMenu_data() {
    // The menu item that shows the panel, whether a field is changed, the item used to leave, and
    // whether Save ran first.
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("leaveBy");
    QTest::addColumn<bool>("savedFirst");  // "Сохранить" while the panel is still shown
    QTest::newRow("settings unchanged") << "N8" << false << "N9" << false;
    QTest::newRow("settings changed, to graduates") << "N8" << true << "N9" << false;
    // Choosing the settings item again while the panel is shown also counts as leaving.
    QTest::newRow("settings changed, shown again") << "N8" << true << "N8" << false;
    QTest::newRow("subjects unchanged") << "N13" << false << "N8" << false;
    QTest::newRow("subjects changed, to settings") << "N13" << true << "N8" << false;
    // N6 is Exit; with unsaved edits the close question is asked and cancelled.
    QTest::newRow("subjects changed, then closing") << "N13" << true << "N6" << false;
    QTest::newRow("settings changed, saved, then closing") << "N8" << true << "N6" << true;
    QTest::newRow("subjects changed, saved, to graduates") << "N13" << true << "N9" << true;
}

void TestMainWindow::leavingPanelsThroughTheMenu() {
    QFETCH(QString, panel);
    QFETCH(bool, change);
    QFETCH(QString, leaveBy);
    QFETCH(bool, savedFirst);
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    MainWindow w({});
    // toLatin1 because trigger takes an object name as char*.
    trigger(w, panel.toLatin1());
    if (change) {
        if (panel == "N8")
            control<QRadioButton>(w, "RadioButton5")->setChecked(true);
        else
            control<QPlainTextEdit>(w, "Memo1")->setPlainText("Астрономия");
    }
    if (savedFirst) {
        // Saves under a name in the temporary folder while the panel is still shown.
        dialogs.answer(dir.path() + "/9а");
        trigger(w, "N3");
        QCOMPARE(dialogs.callsOf("error"), QStringList());
    }
    // Cancel answers the close question that N6 may ask, so the window stays open.
    dialogs.answer(Answer::Cancel);
    trigger(w, leaveBy.toLatin1());
    // Edits made and not saved must leave the class changed.
    const bool unsaved = change && !savedFirst;
    // Leaving through the menu carries the panel's edits into the class and raises the changed
    // flag unless they were saved.
    QCOMPARE(w.document().isModified(), unsaved);
    // The edits stay in the fields.
    QCOMPARE(control<QRadioButton>(w, "RadioButton5")->isChecked(), change && panel == "N8");
    QCOMPARE(w.subjectList().text() == "Астрономия", change && panel == "N13");
    // Closing asks about them, unless they were saved.
    QCOMPARE(dialogs.callsOf("warning").size(), unsaved && leaveBy == "N6" ? 1 : 0);
}

void TestMainWindow::subjectsWithSeparatorsAreRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The message gives the line number, counted from 1, and the line's text.
    QTest::newRow("bar") << "Алгебра\nФиз|ра"
                         << "Строка 2 списка предметов \"Физ|ра\"";
    QTest::newRow("hash") << "Музыка #1\nАлгебра"
                          << "Строка 1 списка предметов \"Музыка #1\"";
}

void TestMainWindow::subjectsWithSeparatorsAreRefused() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    ScriptedDialogs dialogs;
    MainWindow w({});
    trigger(w, "N13");
    control<QPlainTextEdit>(w, "Memo1")->setPlainText(text);
    // "Готово" with a separator in a line shows one message and keeps the panel and the text.
    control<QPushButton>(w, "Button6")->click();
    QCOMPARE(dialogs.callsOf("message").size(), 1);
    QVERIFY2(dialogs.callsOf("message").first().startsWith(message),
             qPrintable(dialogs.callsOf("message").first()));
    QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox2"));
    QCOMPARE(w.subjectList().text(), text);
}

void TestMainWindow::enterPressesTheDefaultButton() {
    ScriptedDialogs dialogs;
    MainWindow w({});
    trigger(w, "N8");
    // Return in Edit5 presses the panel's default button "Готово", which leaves the panel.
    QTest::keyClick(control<QLineEdit>(w, "Edit5"), Qt::Key_Return);
    QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox8"));
    // Applying unchanged values does not mark the class changed.
    QVERIFY(!w.document().isModified());  // nothing was typed

    // In the subject editor Enter starts a new line.
    trigger(w, "N13");
    auto* memo = control<QPlainTextEdit>(w, "Memo1");
    // In the subject editor Return adds a line break instead of pressing "Готово".
    QTest::keyClicks(memo, "Algebra");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "Physics");
    QCOMPARE(w.subjectList().text(), QStringLiteral("Algebra\nPhysics"));
    QCOMPARE(visiblePanel(w)->objectName(), QStringLiteral("GroupBox2"));
}

void TestMainWindow::panelsFitTheWindow_data() {
    // An empty item keeps the start panel.
    QTest::addColumn<QString>("item");  // the menu item that shows the panel; none: the first one
    QTest::addColumn<QString>("panel");
    QTest::newRow("start") << ""
                           << "GroupBox8";
    QTest::newRow("settings") << "N8"
                              << "GroupBox1";
    QTest::newRow("subjects") << "N13"
                              << "GroupBox2";
    QTest::newRow("graduates") << "N9"
                               << "GroupBox3";
}

// At the size the window opens at, every button, field and text of each panel can be reached and
// read: none lies past the width the panel shows (under its scroll bar or beyond the window's
// edge), a panel taller than the window scrolls to each of them, and no text is cut.
void TestMainWindow::panelsFitTheWindow() {
    QFETCH(QString, item);
    QFETCH(QString, panel);
    ScriptedDialogs dialogs;
    MainWindow w({});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The window opens at the width of 683 pixels checked at start-up as well.
    QCOMPARE(w.size().width(), 683);
    if (!item.isEmpty())
        trigger(w, qPrintable(item));
    auto* box = control<QGroupBox>(w, panel);
    QVERIFY(box->isVisible());
    QScrollArea* scroll = nullptr;
    // Looks for the nearest scroll area above the panel; without one the central widget is the
    // frame.
    for (QWidget* up = box->parentWidget(); up && !scroll; up = up->parentWidget())
        scroll = qobject_cast<QScrollArea*>(up);
    QWidget* frame = scroll ? scroll->viewport() : w.centralWidget();
    // The panel must be no wider than the area that shows it.
    QVERIFY2(box->width() <= frame->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(box->width()).arg(frame->width())));
    int checked = 0;
    // Checks every visible label, button and line edit of the panel.
    for (QWidget* child : box->findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(child);
        if (!child->isVisible() ||
            !(label || qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child)))
            continue;
        if (scroll)
            scroll->ensureWidgetVisible(child, 0, 0);
        QApplication::processEvents();
        // The child's rectangle in the frame's coordinates after scrolling.
        const QRect at(child->mapTo(frame, QPoint(0, 0)), child->size());
        const QString what = QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                 .arg(child->objectName())
                                 .arg(at.x())
                                 .arg(at.y())
                                 .arg(at.width())
                                 .arg(at.height())
                                 .arg(frame->width())
                                 .arg(frame->height());
        // The whole rectangle must lie inside the frame.
        QVERIFY2(frame->rect().contains(at), qPrintable(what));
        if (label && !label->text().isEmpty()) {
            // A wrapped label needs the height its width calls for; an unwrapped one needs its
            // preferred width.
            const bool whole = label->wordWrap()
                                   ? label->height() >= label->heightForWidth(label->width())
                                   : label->width() >= label->sizeHint().width();
            QVERIFY2(whole, qPrintable(what + u' ' + label->text()));
        }
        ++checked;
    }
    // More than three controls must be checked, so a panel found empty cannot pass.
    QVERIFY(checked > 3);
    // What the clerk sees scrolled to the panel's end goes to BLANKOVED_SCREENSHOTS when set
    // (taken from the screen, under an X server).
    if (const QString folder = qEnvironmentVariable("BLANKOVED_SCREENSHOTS"); !folder.isEmpty()) {
        if (scroll)
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QApplication::processEvents();
        // The file name carries the panel's object name.
        w.screen()->grabWindow(w.winId()).save(
            QDir(folder).filePath(QStringLiteral("panel-%1.png").arg(panel)));
    }
}

void TestMainWindow::printFontIsAnnounced() {
    QTemporaryDir dir;
    // Font code "2" writes the settings file with the typeface that RadioButton8 selects.
    writeProject(dir.path(), "2");
    ScriptedDialogs dialogs;
    MainWindow w({});
    // Counts the emissions of printFontChanged, each carrying the typeface name.
    QSignalSpy spy(&w.settingsPanel(), &SchoolSettingsPanel::printFontChanged);
    trigger(w, "N8");
    // RadioButton7 is the default choice in a new window, so clicking it changes nothing and emits
    // nothing.
    control<QRadioButton>(w, "RadioButton7")->click();  // already selected: nothing
    QCOMPARE(spy.size(), 0);
    // Switching to RadioButton8 emits once, with its typeface.
    control<QRadioButton>(w, "RadioButton8")->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.last().first().toString(), QStringLiteral("Bookman Old Style"));
    // Cancel restores the earlier choice and announces that typeface: the second emission.
    control<QPushButton>(w, "Button3")->click();  // "Отмена" goes back to Times New Roman
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.last().first().toString(), QStringLiteral("Times New Roman"));

    // Opening the class switches to its stored typeface: the third emission.
    dialogs.answer(dir.path() + "/9а.blv");  // a settings file with Bookman Old Style
    w.projectCommands().openProject();
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.last().first().toString(), QStringLiteral("Bookman Old Style"));
    // Opening the same class again keeps the typeface, so the count stays at three.
    dialogs.answer(dir.path() + "/9а.blv");  // the same typeface again: nothing
    w.projectCommands().openProject();
    QCOMPARE(spy.size(), 3);
}

// ---------------------------------------------------------------------------------------------
// The graduates list

void TestMainWindow::deleteGraduate_data() {
    // Each row gives the list size, the selected row, the answer, the names left and the row
    // selected afterwards.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("currentAfter");
    // The graduate after the deleted one is selected next.
    QTest::newRow("third of five")
        << 5 << 2 << true << QStringList{"Ученик 1", "Ученик 2", "Ученик 4", "Ученик 5"} << 2;
    QTest::newRow("one of two") << 2 << 0 << true << QStringList{"Ученик 2"} << 0;
    // Deleting the only graduate leaves no selection, -1.
    QTest::newRow("the only one") << 1 << 0 << true << QStringList{} << -1;
    // An empty list asks nothing.
    QTest::newRow("empty list") << 0 << 0 << true << QStringList{} << -1;
    // No keeps both graduates and the selection.
    QTest::newRow("answered no") << 2 << 1 << false << QStringList{"Ученик 1", "Ученик 2"} << 1;
}

void TestMainWindow::deleteGraduate() {
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(bool, yes);
    QFETCH(QStringList, remaining);
    QFETCH(int, currentAfter);
    ScriptedDialogs dialogs;
    MainWindow w({});
    QVector<GraduateEntry> entries;
    for (int i = 1; i <= count; ++i)
        entries.append({QStringLiteral("Ученик %1").arg(i), QStringLiteral("Ученик|%1|").arg(i)});
    setGraduates(w, entries);
    w.graduateList().setCurrentRow(current);
    // An answer is queued only when a question will be asked.
    if (count > 0)
        dialogs.answer(yes);
    // Button9 deletes the selected graduate.
    control<QPushButton>(w, "Button9")->click();

    // The question names the graduate; an empty list asks nothing.
    QCOMPARE(dialogs.callsOf("confirmYesNo"),
             count > 0 ? QStringList{QStringLiteral("Действительно удалить выпускника «Ученик %1»?")
                                         .arg(current + 1)}
                       : QStringList());
    QCOMPARE(shownNames(w), remaining);
    // Each remaining record line must still belong to its name: replacing the space with '|' and
    // adding '|' rebuilds it, so "Ученик 4" gives "Ученик|4|".
    for (int row = 0; row < listRows(w); ++row)
        QCOMPARE(
            graduateAt(w, row).recordLine,
            remaining[row].isEmpty() ? QString() : QString(remaining[row]).replace(' ', '|') + '|');
    QCOMPARE(w.graduateList().currentRow(), currentAfter);
    // Only a deletion that happened marks the class changed.
    QCOMPARE(w.document().isModified(), yes && count > 0);
}

void TestMainWindow::sortGraduates_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("current");
    // Row i of the result must hold the old row order[i].
    QTest::addColumn<QList<int>>("order");  // old rows in their new order
    QTest::addColumn<int>("currentAfter");
    // The blank ending the shorter surname sorts before a letter, so the short surname comes
    // before the one with an extra letter; the selected row 0 ends at row 2.
    QTest::newRow("blank before letter")
        << QStringList{"Соколова Анна Петровна", "Соколов Пётр Ильич", "Абрамов Олег Ильич"} << 0
        << QList<int>{2, 1, 0} << 2;
    // The two equal names keep their old order 1 then 3; the selected row 3 ends at row 2.
    QTest::newRow("equal names keep their order")
        << QStringList{"Яковлев Ян", "Иванов Иван", "Абрамов Олег", "Иванов Иван"} << 3
        << QList<int>{2, 1, 3, 0} << 2;
    // With the hyphen skipped, the letter after the common stem decides the order, so the
    // hyphenated name sits between the other two.
    QTest::newRow("hyphen carries no weight")
        << QStringList{"Петровский Олег", "Петров-Водкин Кузьма", "Петрова Вера"} << 1
        << QList<int>{2, 1, 0} << 1;
    QTest::newRow("already in order")
        << QStringList{"Абрамов", "Борисов"} << 1 << QList<int>{0, 1} << 1;
}

void TestMainWindow::sortGraduates() {
    QFETCH(QStringList, names);
    QFETCH(int, current);
    QFETCH(QList<int>, order);
    QFETCH(int, currentAfter);
    MainWindow w({});
    QVector<GraduateEntry> entries;
    for (int i = 0; i < names.size(); ++i)
        entries.append({names[i], names[i] + QStringLiteral("|запись %1").arg(i)});
    setGraduates(w, entries);
    w.graduateList().setCurrentRow(current);
    // Button1 sorts the list by display name.
    control<QPushButton>(w, "Button1")->click();
    for (int row = 0; row < order.size(); ++row)
        QCOMPARE(graduateAt(w, row), entries[order[row]]);  // the two texts stay together
    QCOMPARE(w.graduateList().currentRow(), currentAfter);
    // The selection follows the same graduate to its new row.
    QCOMPARE(graduateAt(w, w.graduateList().currentRow()), entries[current]);
    // Sorting marks the class changed.
    QVERIFY(w.document().isModified());
}

void TestMainWindow::printButton_data() {
    // Whether the duplicate box is checked, the answer to the duplicate question, and whether the
    // print menu pops up.
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("popup");
    QTest::newRow("ordinary") << false << false << true;
    QTest::newRow("duplicate confirmed") << true << true << true;
    QTest::newRow("duplicate refused") << true << false << false;
}

void TestMainWindow::printButton() {
    QFETCH(bool, duplicate);
    QFETCH(bool, yes);
    QFETCH(bool, popup);
    ScriptedDialogs dialogs;
    MainWindow w({});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    trigger(w, "N9");
    // CheckBox1 is the duplicate mark.
    control<QCheckBox>(w, "CheckBox1")->setChecked(duplicate);
    if (duplicate)
        dialogs.answer(yes);
    // Button2 opens the print menu, after a yes/no question when printing a duplicate.
    control<QPushButton>(w, "Button2")->click();
    QCOMPARE(dialogs.callsOf("confirmYesNo"),
             duplicate ? QStringList{"Вы распечатываете дубликат аттестата. Это верно?"}
                       : QStringList());
    QMenu* menu = w.printCommands().printMenu();
    // Refusing the duplicate question keeps the menu hidden.
    QCOMPARE(menu->isVisible(), popup);
    if (popup) {
        // It drops down under its button.
        auto* button = control<QPushButton>(w, "Button2");
        // QTRY_COMPARE waits for the popup to settle at the button's lower left corner.
        QTRY_COMPARE(menu->pos(), button->mapToGlobal(QPoint(0, button->height())));
        // Hiding it keeps the open menu from affecting later tests.
        menu->hide();
    }
    QStringList items;
    // The separator has no text, so it is listed by object name only; '&' shortcut marks are
    // removed from the texts.
    for (QAction* a : menu->actions())
        items << a->objectName() + (a->isSeparator() ? QString() : ": " + a->text().remove(u'&'));
    QCOMPARE(items, (QStringList{"N16: Контрольный лист для выбранного выпускника",
                                 "N18: Контрольные листы для всех выпускников", "N20",
                                 "N19: Титульный лист аттестата (обычный)...",
                                 "N5: Титульный лист аттестата (с отличием, серебро, золото)...",
                                 "N11: Титульный лист приложения...",
                                 "N17: Оборотная сторона приложения..."}));
}

// A graduate added to the class's files by another program while the window has the class open:
// "Сохранить" asks before writing over it, and each answer does what it says.
void TestMainWindow::saveOverFilesChangedElsewhere_data() {
    // The button text the clerk clicks; an empty string queues nothing, which stands for Enter.
    QTest::addColumn<QString>("answer");
    // The number of graduates the window shows afterwards.
    QTest::addColumn<int>("graduatesAfter");  // in the window
    QTest::addColumn<bool>("otherKept");      // the other program's graduate in the file
    QTest::newRow("save over") << "Сохранить поверх" << 2 << false;
    QTest::newRow("read again") << "Перечитать с диска" << 3 << true;
    QTest::newRow("cancel") << "Отмена" << 2 << true;
    // Enter presses the default button, so it behaves like Отмена.
    QTest::newRow("Enter") << "" << 2 << true;
}

void TestMainWindow::saveOverFilesChangedElsewhere() {
    QFETCH(QString, answer);
    QFETCH(int, graduatesAfter);
    QFETCH(bool, otherKept);
    QTemporaryDir dir;
    writeProject(dir.path());
    ScriptedDialogs dialogs;
    MainWindow w({});
    dialogs.answer(dir.path() + "/9а.blv");
    w.projectCommands().openProject();
    // A settings change labelled "правка" gives the class unsaved changes to save.
    w.document().setSettings(
        [&] {
            SchoolSettings s = w.document().settings();
            s.directorName = "В.В. Новый";
            return s;
        }(),
        "правка");
    // A third record of name fields padded with 26 empty fields.
    const QString other = QStringLiteral("Другой|Ученик|Иванович") + QString(26, u'|');
    // The graduates file is rewritten with the extra record as another program would leave it.
    writeFile(dir.path() + "/9а.blvb", crlfLines({kGraduateA, kGraduateB, other}));

    dialogs.calls.clear();
    if (!answer.isEmpty())
        dialogs.answer(answer);
    trigger(w, "N3");
    // Save asks exactly one question before writing.
    QCOMPARE(dialogs.questions.size(), 1);
    const Dialogs::Question& question = dialogs.questions.first();
    QVERIFY(question.text.startsWith("Файлы класса изменены другой программой"));
    QVERIFY(question.text.contains("9а.blvb"));
    // The question names the added graduate by surname and initials.
    QVERIFY(question.text.contains("Другая программа: добавлен Другой У. И."));
    // The default button is Отмена.
    QCOMPARE(question.buttons.value(question.defaultButton), QStringLiteral("Отмена"));
    // Only "Сохранить поверх" writes over the other program's record.
    QCOMPARE(readFile(dir.path() + "/9а.blvb").contains(cp1251("Другой|Ученик")), otherKept);
    // "Перечитать с диска" reloads the three graduates; the other answers keep the two.
    QCOMPARE(listRows(w), graduatesAfter);
    // Clears the flag so the window ends the test without unsaved changes.
    setModified(w, false);
}

// A graduates file with an end-of-file mark inside a line was read short: the clerk is told at
// opening, and "Сохранить" writes over it only when the clerk says so.
void TestMainWindow::saveOverFilesReadShort() {
    QTemporaryDir dir;
    writeProject(dir.path());
    QByteArray bytes = readFile(dir.path() + "/9а.blvb");
    // Puts the byte that the comment calls an end-of-file mark inside the first record, before its
    // first '|'.
    bytes.insert(bytes.indexOf('|'), '\x1a');
    writeFile(dir.path() + "/9а.blvb", bytes);
    ScriptedDialogs dialogs;
    MainWindow w({});
    dialogs.answer(dir.path() + "/9а.blv");
    w.projectCommands().openProject();
    // The short read is reported once at opening, naming the graduates file.
    QCOMPARE(dialogs.callsOf("information").size(), 1);
    QVERIFY(dialogs.callsOf("information").first().contains("9а.blvb"));

    // Refusing the question leaves the file byte for byte as it was.
    dialogs.answer(false);
    trigger(w, "N3");
    QCOMPARE(dialogs.callsOf("confirmYesNo").size(), 1);
    QCOMPARE(readFile(dir.path() + "/9а.blvb"), bytes);  // untouched
    // Agreeing writes the file over and clears the recorded read problems.
    dialogs.answer(true);
    trigger(w, "N3");
    QVERIFY(readFile(dir.path() + "/9а.blvb") != bytes);
    QVERIFY(w.document().readProblems().isEmpty());
}

// "Итоги класса...": the results of the class, and a line of what the records lack opens that
// graduate in the editor.
void TestMainWindow::classSummaryLeadsToTheEditor() {
    QTemporaryDir dir;
    writeProject(dir.path());
    ScriptedDialogs dialogs;
    // The window comes from CreateWindows; its window set supplies the graduate editor used below.
    const auto main = CreateWindows({});
    MainWindow& w = *main;
    dialogs.answer(dir.path() + "/9а.blv");
    w.projectCommands().openProject();
    // A third graduate with only a name: the summary lists what the record lacks.
    appendGraduate(w, {"Пустов Пётр ", QStringLiteral("Пустов|Пётр") + QString(27, u'|')});
    // The editor pointer is fetched before the summary opens, so the steps below can wait for it.
    GraduateEditorDialog* editor = w.windows().graduateEditor();

    QString editedSurname;
    QStringList missing;
    int subjects = 0;
    // The zero-delay timer runs once the summary's modal event loop is running; it checks the
    // active modal widget is the summary before touching it.
    QTimer::singleShot(0, [&] {
        auto* summary = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!summary || summary->objectName() != "SummaryForm")
            return;
        // The summary's table lists one row per subject.
        subjects = control<QTableWidget>(summary, "SubjectTable")->rowCount();
        auto* list = control<QListWidget>(summary, "MissingList");
        for (int i = 0; i < list->count(); ++i)
            missing << list->item(i)->text();
        // The steps for the editor are given before the activation that opens it: they read the
        // surname in Edit1 and press Cancel.
        ModalSteps::whileOpen(editor, [&] {
            editedSurname = control<QLineEdit>(editor, "Edit1")->text();
            control<QPushButton>(editor, "Button1")->click();  // "Отмена"
        });
        // Activating the last line of the list opens that graduate in the editor.
        if (list->count() > 0)
            emit list->itemActivated(list->item(list->count() - 1));
        // Rejecting the summary ends its modal loop, so the action's trigger returns.
        summary->reject();
    });
    // The summary action is found by its object name.
    trigger(w, "SummaryItem");
    // Two subjects, because the empty line of the subjects file gives none.
    QCOMPARE(subjects, 2);
    QVERIFY(!missing.isEmpty());
    // The last line names the third graduate, whom the editor opened.
    QVERIFY2(missing.last().startsWith("3. Пустов"), qPrintable(missing.join('\n')));
    QCOMPARE(editedSurname, QStringLiteral("Пустов"));
    // Opening the editor from the summary selected the third graduate, row 2.
    QCOMPARE(w.graduateList().currentRow(), 2);
}

// A settings file written by hand with a line missing: the class is not opened, and the clerk is
// told the count.
void TestMainWindow::settingsFileWithLinesMissing() {
    QTemporaryDir dir;
    writeProject(dir.path());
    QStringList lines = samples::schoolFileLines();
    // Removes the ninth line, index 8, which is the place of the issue month in the sixteen-line
    // file.
    lines.removeAt(8);  // the issue month
    writeFile(dir.path() + "/9а.blvm", crlfLines(lines));
    ScriptedDialogs dialogs;
    MainWindow w({});
    dialogs.answer(dir.path() + "/9а.blv");
    trigger(w, "N2");
    QCOMPARE(dialogs.callsOf("error").size(), 1);
    // The error gives the count: 15 lines instead of 16.
    QVERIFY2(dialogs.callsOf("error").first().contains("15 строк вместо 16"),
             qPrintable(dialogs.callsOf("error").first()));
    // The class was not opened, so it has no path.
    QCOMPARE(w.document().path(), QString());
}

// QTEST_MAIN builds the application object and runs every test slot of TestMainWindow.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
