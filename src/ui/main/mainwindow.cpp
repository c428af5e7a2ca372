/*
 * Assembles the main window: a stack of four panels over one ClassDocument, the menu bar, and the
 * objects that carry out project, print and template commands. ProjectCommands and PrintCommands
 * reach the window only through the Views callbacks built in the constructor, which show panels,
 * select rows in the graduate list and write to the status bar. Work that opens files or asks
 * questions while Qt is inside another event (the startup openings, dropped files and the check
 * for changes on disk) is posted as a queued call and runs after that event ends. Closing asks
 * about unsaved class and template changes in turn.
 */
#include "ui/main/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolTip>

#include "print/findingfield.h"
#include "print/pagefields.h"
#include "print/printcheck.h"
#include "project/commandline.h"
#include "ui/common/dialogs.h"
#include "ui/common/runcommand.h"
#include "ui/common/usersettings.h"
#include "ui/common/windowstyle.h"
#include "ui/help/aboutdialog.h"
#include "ui/help/helpdialog.h"
#include "ui/main/classsummarydialog.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/printcommands.h"
#include "ui/main/projectcommands.h"
#include "ui/main/schoolsettingspanel.h"
#include "ui/main/startpanel.h"
#include "ui/main/subjectlistpanel.h"
#include "ui/templates/templateeditorwindow.h"

#include <QBoxLayout>

MainWindow::MainWindow(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent),
      m_windows(this, m_templates, m_state),
      m_templateCommands(
          m_templates, m_state, this, [this] { applyTitleRule(); },
          [this] { return m_document.path(); }) {
    setObjectName(QStringLiteral("Form1"));
    // The hint style comes first: a style set after the controls exist polishes every one of
    // them again.
    InstallHintTiming();
    // Every window of the program uses the dialog font; set for the whole program so that
    // style sheets resolve to it too.
    QApplication::setFont(DialogFont());
    setFont(DialogFont());
    // The subject panel's boxes: information in blue, the instruction in green, warnings in red;
    // their texts stay black.
    setStyleSheet(WindowStyleSheet() +
                  QStringLiteral("QGroupBox#GroupBox6::title { color: #0000ff; }"
                                 "QGroupBox#GroupBox7::title { color: #008000; }"
                                 "QGroupBox#GroupBox4::title, QGroupBox#GroupBox5::title "
                                 "{ color: #ff0000; }"));
    m_title = ProgramTitle();

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));

    // buildPanels creates m_pages and the panels, which the layout, the Views callbacks and the
    // connections below all use.
    buildPanels();
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_pages);

    // The project views show the graduates panel, select an imported range, move the selection row
    // by row with throttled repaints during a walk, report a message, and supply the template
    // path.
    m_projectCommands = std::make_unique<ProjectCommands>(
        m_document, m_state, this,
        ProjectCommands::Views{
            [this] { showGraduatePanel(); },
            [this](int first, int last) { m_graduateList->selectRows(first, last); },
            [this](int row) {
                m_graduateList->setCurrentRow(row);
                m_graduateList->repaintList();
            },
            [this](const QString& text) {
                tell(text);
                // The title is rebuilt after each report, since a project command may have changed
                // the class's file or its saved state.
                updateTitle();
            },
            [this] { return m_state.templatePath; }});
    m_printCommands = new PrintCommands(
        m_document, m_templates, this,
        PrintCommands::Views{[this] { return m_graduateList->currentRow(); },
                             [this](int row) {
                                 m_graduateList->setCurrentRow(row);
                                 m_graduateList->repaintList();
                             },
                             [this] { return m_graduateList->printDuplicate(); },
                             [this] { return m_graduateList->printMenuPosition(); },
                             [this] { return m_windows.preview(); },
                             [this](const CheckFinding& finding) { openFinding(finding); },
                             [this](const QString& text) { tell(text); }});
    m_windows.setPrintCommands(m_printCommands);
    // The graduate editor comes from m_windows on each use, so it is built only when "Добавить" or
    // "Изменить" first needs it.
    m_graduateList->setEditor([this] { return m_windows.graduateEditor(); });
    // The menu binds its items to *m_projectCommands and m_printCommands, so it must be built
    // after both exist.
    buildMenu();

    // Accepting or cancelling a panel, or pressing "Готово", returns to the start panel.
    connect(m_settingsPanel, &SchoolSettingsPanel::accepted, this, &MainWindow::showStartPanel);
    connect(m_settingsPanel, &SchoolSettingsPanel::cancelled, this, &MainWindow::showStartPanel);
    connect(m_subjectList, &SubjectListPanel::accepted, this, &MainWindow::showStartPanel);
    connect(m_subjectList, &SubjectListPanel::cancelled, this, &MainWindow::showStartPanel);
    connect(m_graduateList, &GraduateListPanel::finished, this, &MainWindow::showStartPanel);
    connect(m_graduateList, &GraduateListPanel::told, this, &MainWindow::tell);
    // The panel's print signals have no command wrapper of their own, so they run through
    // RunCommand here.
    connect(m_graduateList, &GraduateListPanel::printMenuRequested, this,
            [this] { RunCommand(this, [this] { m_printCommands->openPrintMenu(); }); });
    connect(m_graduateList, &GraduateListPanel::classPrintRequested, this,
            [this] { RunCommand(this, [this] { m_printCommands->printForClass(); }); });
    // A change in the saved state adds or removes the "*" in the title. A new path ends the "new
    // class" title through applyTitleRule.
    connect(&m_document, &ClassDocument::modifiedChanged, this, &MainWindow::updateTitle);
    connect(&m_document, &ClassDocument::pathChanged, this, &MainWindow::applyTitleRule);

    setAcceptDrops(true);
    updateTitle();
    showStartPanel();
    // Only the flags and paths are recorded here; the openings themselves run after the first
    // paint.
    readCommandLine(arguments);

    // The window opens at the size the panels were drawn for and may be made larger; it never
    // gets smaller than its panels can be read at.
    resize(683, 602 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    // The window is centred in its screen's available area; RememberWindowSize may then replace
    // this size.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The size the clerk left it at last time, if the program remembers one.
    RememberWindowSize(this, QStringLiteral("MainWindow"));
}

MainWindow::~MainWindow() = default;

void MainWindow::buildPanels() {
    // The panels are created without a parent; adding them to a scroll area or to the stack gives
    // them one.
    m_pages = new QStackedWidget(centralWidget());
    m_pages->setObjectName(QStringLiteral("Panels"));
    m_startPanel = new StartPanel;
    m_settingsPanel = new SchoolSettingsPanel(m_document);
    m_subjectList = new SubjectListPanel(m_document);
    m_graduateList = new GraduateListPanel(m_document);
    // The two long panels scroll when the window is smaller than they are, across too: they fit
    // the width the window opens at, and a larger font may make them wider.
    for (QWidget* panel : std::initializer_list<QWidget*>{m_startPanel, m_settingsPanel}) {
        auto* scroll = new QScrollArea;
        scroll->setWidget(panel);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        m_pages->addWidget(scroll);
    }
    m_pages->addWidget(m_subjectList);
    m_pages->addWidget(m_graduateList);
}

void MainWindow::readCommandLine(const QStringList& arguments) {
    // The application name set here is what taskbarTitle returns.
    QCoreApplication::setApplicationName(ProgramTitle());
    m_state.programVersion = QStringLiteral(BLANKOVED_VERSION);
    const CommandLine line = ParseCommandLine(arguments);
    // Each flag is only ever set to true here, and its path is stored only when that opening was
    // asked for.
    if (line.openProjectAtStart) {
        m_state.startProjectPath = line.projectPath;
        m_state.openProjectAtStart = true;
    }
    if (line.loadTemplatesAtStart) {
        m_state.templatePath = line.templatePath;
        m_state.loadTemplatesAtStart = true;
    }
}

void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The name goes on both the menu and its menu-bar action, so either one can be found by it.
    auto menu = [bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    // A null command leaves the action unconnected.
    auto item = [this](QMenu* m, const char* name, const QString& caption,
                       std::function<void()> command) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (command)
            ConnectCommand(a, this, std::move(command));
        return a;
    };
    // Commands that report whether they finished are connected with ConnectCompletingCommand
    // instead of ConnectCommand.
    auto save = [this](QMenu* m, const char* name, const QString& caption,
                       std::function<bool()> command) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        ConnectCompletingCommand(a, this, std::move(command));
        return a;
    };
    // The item lambdas capture this reference; the object it names is owned by m_projectCommands.
    ProjectCommands& project = *m_projectCommands;

    // Every menu and item has its accelerator letter ("&"), none repeated within one menu; the
    // usual shortcuts are shown beside their items.
    QMenu* file = menu("N1", QStringLiteral("&Файл"));
    item(file, "N12", QStringLiteral("&Создать"), [&project] {
        project.newProject();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    item(file, "N2", QStringLiteral("&Открыть..."), [&project] {
        project.openProject();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // The recent-classes menu passes the chosen path, which opens through RunCommand like any
    // other command.
    AddRecentClassesMenu(file, [this](const QString& path) {
        RunCommand(this, [this, path] { m_projectCommands->openProjectFile(path); });
    });
    save(file, "N3", QStringLiteral("Со&хранить"), [&project] {
        return project.saveProject();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save(file, "N4", QStringLiteral("Сохранить &как..."), [&project] {
        return project.saveProjectAs();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    item(file, "CsvImportItem", QStringLiteral("&Импорт выпускников из CSV..."),
         [&project] { project.importCsv(); });
    item(file, "CSV1", QStringLiteral("&Экспорт в формат CSV"),
         [&project] { project.exportCsv(); });
    item(file, "N6", QStringLiteral("В&ыход"), [this] { close(); });

    // Every change of the class can be taken back and done again; the item names the step
    // ("Отменить: удаление выпускника") and the status bar says what was taken back or redone.
    QMenu* edit = menu("EditMenu", QStringLiteral("Пр&авка"));
    QUndoStack& undo = m_document.undoStack();
    // One builder serves both Undo and Redo; back chooses which text, state and signals of the
    // stack the action follows.
    const auto history = [this, edit, &undo](const char* name, const QString& caption,
                                             const QString& done, bool back) {
        QAction* a = edit->addAction(caption);
        a->setObjectName(QLatin1String(name));
        // An empty step leaves the bare caption; otherwise the step is appended, as in "Отменить:
        // удаление выпускника".
        const auto show = [a, caption](const QString& step) {
            a->setText(step.isEmpty() ? caption : caption + QStringLiteral(": ") + step);
        };
        // The current text and state are set now, because the stack's signals only report later
        // changes.
        show(back ? undo.undoText() : undo.redoText());
        a->setEnabled(back ? undo.canUndo() : undo.canRedo());
        connect(&undo, back ? &QUndoStack::undoTextChanged : &QUndoStack::redoTextChanged, a, show);
        connect(&undo, back ? &QUndoStack::canUndoChanged : &QUndoStack::canRedoChanged, a,
                &QAction::setEnabled);
        connect(a, &QAction::triggered, this, [this, &undo, done, back] {
            // The step is read before the undo or redo runs. Afterwards the stack's text names the
            // neighbouring step, and the status bar would report the wrong one.
            const QString step = back ? undo.undoText() : undo.redoText();
            back ? undo.undo() : undo.redo();
            tell(done + step);
        });
        return a;
    };
    history("UndoItem", QStringLiteral("&Отменить"), QStringLiteral("Отменено: "), true)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    history("RedoItem", QStringLiteral("&Повторить"), QStringLiteral("Повторено: "), false)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    QMenu* database = menu("N7", QStringLiteral("&База данных"));
    item(database, "N8", QStringLiteral("&Главные установки"), [this] { showSettingsPanel(); });
    item(database, "N13", QStringLiteral("Список &предметов"), [this] { showSubjectPanel(); });
    item(database, "N9", QStringLiteral("Список &выпускников"), [this] { showGraduatePanel(); });
    item(database, "N30", QStringLiteral("Проверить &бланки..."),
         [this] { m_printCommands->checkAllBlanks(); });
    item(database, "SummaryItem", QStringLiteral("&Итоги класса..."),
         [this] { showClassSummary(); });

    // The print commands of the whole class, and the preview of the selected graduate's pages.
    QMenu* print = menu("PrintMenu", QStringLiteral("&Печать"));
    // The graduates panel is shown first, because the print menu drops down below that panel's
    // button.
    item(print, "PrintPreviewItem", QStringLiteral("&Печать с просмотром..."), [this] {
        showGraduatePanel();
        m_printCommands->openPrintMenu();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    item(print, "ClassPrintItem", QStringLiteral("Печать для &всего класса..."),
         [this] { m_printCommands->printForClass(); });
    item(print, "RegisterItem", QStringLiteral("&Книга регистрации выданных аттестатов..."),
         [this] { m_printCommands->printRegister(); });

    TemplateCommands& templates = m_templateCommands;
    QMenu* layout = menu("N21", QStringLiteral("&Макет"));
    item(layout, "N27", QStringLiteral("&Загрузить макеты..."), [this] { loadTemplates(); });
    save(layout, "N28", QStringLiteral("&Сохранить макеты"), [this] { return saveTemplates(); });
    save(layout, "N29", QStringLiteral("Сохранить макеты &как..."),
         [&templates] { return templates.saveTemplatesAs(); });
    layout->addSeparator()->setObjectName(QStringLiteral("N26"));
    // The entries are paired by position with kTemplatePages, so their order must match that
    // array's.
    const std::pair<const char*, const char*> editors[] = {
        {"N22", "Макет &Титульного листа бланка обычного аттестата"},
        {"N23", "Макет Титульного листа бланка аттестата \"&особого образца\""},
        {"N24", "Макет Титульного листа &Приложения"},
        {"N25", "Макет листа Приложения с о&ценками"},
    };
    for (std::size_t i = 0; i < std::size(editors); ++i) {
        const TemplatePage page = kTemplatePages[i];
        QAction* a = item(layout, editors[i].first, QString::fromUtf8(editors[i].second),
                          [this, page] { showTemplateEditor(page); });
        // Only the "особого образца" title page gets a hint.
        if (page == TemplatePage::TitleSpecial)
            a->setToolTip(QStringLiteral("С отличием, золото, серебро"));
    }
    // The one menu item with a hint of its own shows it while the pointer rests on it.
    connect(layout, &QMenu::hovered, this, [layout](QAction* action) {
        if (action->objectName() == QLatin1String("N23"))
            QToolTip::showText(QCursor::pos(), action->toolTip(), layout, QRect(),
                               kHintHidePauseMs);
        else
            QToolTip::hideText();
    });

    QMenu* help = menu("N10", QStringLiteral("&Справка"));
    item(help, "N14", QStringLiteral("&Помощь"), [this] {
        // The window may return no help dialog, in which case F1 does nothing.
        if (HelpDialog* dialog = m_windows.help())
            dialog->exec();
    })->setShortcut(QKeySequence(Qt::Key_F1));
    item(help, "N15", QStringLiteral("&О программе..."), [this] {
        if (AboutDialog* about = m_windows.about())
            about->exec();
    });
}

// ---------------------------------------------------------------------------------------------
// Panels

void MainWindow::showPanel(QWidget* page, QWidget* focus) {
    // A panel in a scroll area is shown by its scroll area.
    for (int i = 0; i < m_pages->count(); ++i) {
        // Every page is checked, both directly and through a scroll area's inner widget; if the
        // page is not in the stack, the current page stays.
        QWidget* candidate = m_pages->widget(i);
        auto* scroll = qobject_cast<QScrollArea*>(candidate);
        if (candidate == page || (scroll && scroll->widget() == page))
            m_pages->setCurrentIndex(i);
    }
    // The keys typed next land in the panel just shown, never in one just hidden.
    if (focus)
        focus->setFocus();
    else
        m_pages->currentWidget()->setFocus();
}

void MainWindow::showStartPanel() {
    showPanel(m_startPanel, nullptr);
}

void MainWindow::showSettingsPanel() {
    // The settings panel records its state before it is shown.
    m_settingsPanel->takeSnapshot();
    showPanel(m_settingsPanel, nullptr);
    m_settingsPanel->focusFirstField();
}

void MainWindow::showSubjectPanel() {
    m_subjectList->takeSnapshot();
    showPanel(m_subjectList, nullptr);
    m_subjectList->focusFirstField();
}

void MainWindow::showGraduatePanel() {
    showPanel(m_graduateList, nullptr);
    m_graduateList->focusFirstField();
}

void MainWindow::showClassSummary() {
    // The dialog is modal and lives only during exec(). Its edit callback shows the graduates
    // panel, selects the row and opens the editor at the missing field.
    ClassSummaryDialog dialog(
        m_document,
        [this](int row, const RecordField& at) {
            showGraduatePanel();
            m_graduateList->setCurrentRow(row);
            m_graduateList->editGraduateAt(at);
        },
        [this] { m_printCommands->printSummary(); }, this);
    dialog.exec();
}

void MainWindow::loadTemplates() {
    m_templateCommands.loadTemplates();
}

// ---------------------------------------------------------------------------------------------
// Files dropped on the window

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Whether the files are of the right kinds is said when they are dropped.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    // A URL that is not a local file is kept as its text. openDroppedFiles then refuses it,
    // because no such file exists.
    for (const QUrl& url : event->mimeData()->urls())
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    event->acceptProposedAction();
    // The questions of the opening come after the drop has ended, not while the file manager
    // waits for it.
    QMetaObject::invokeMethod(
        this, [this, paths] { openDroppedFiles(paths); }, Qt::QueuedConnection);
}

void MainWindow::openDroppedFiles(const QStringList& paths) {
    QString project;
    QString templates;
    bool refused = paths.isEmpty();
    // At most one .blv and one .mkt are accepted, each of which must be an existing file; the
    // suffix is compared in lower case, so "A.BLV" counts. For example, "a.blv" with "b.mkt" is
    // accepted, "a.blv" with "c.blv" is refused at the second, and an empty drop is refused at
    // once. One refusal rejects the whole drop.
    for (const QString& path : paths) {
        const QString suffix = QFileInfo(path).suffix().toLower();
        QString* slot = suffix == QLatin1String("blv")   ? &project
                        : suffix == QLatin1String("mkt") ? &templates
                                                         : nullptr;
        if (!slot || !slot->isEmpty() || !QFileInfo(path).isFile()) {
            refused = true;
            break;
        }
        *slot = path;
    }
    if (refused) {
        AppDialogs().message(
            this, QStringLiteral("Сюда можно перетащить файл базы аттестатов (*.blv) и файл "
                                 "макетов (*.mkt), по одному."));
        return;
    }
    // The class opens before the templates load, each in its own RunCommand, so an AppError in
    // opening the class does not skip the templates.
    if (!project.isEmpty())
        RunCommand(this, [this, project] { m_projectCommands->openProjectFile(project); });
    if (!templates.isEmpty())
        RunCommand(this, [this, templates] {
            m_state.templatePath = templates;
            m_state.loadTemplatesAtStart = true;  // this file, without the open dialog
            loadTemplates();
        });
}

bool MainWindow::saveTemplates() {
    return m_templateCommands.saveTemplates();
}

void MainWindow::openFinding(const CheckFinding& finding) {
    switch (PlaceOfFinding(finding)) {
        case FindingPlace::Graduate: {
            // Findings count graduates from 1 and the list counts from 0. The row is selected
            // before the range check; setCurrentRow clamps a bad row, but no editor opens for it.
            const int row = finding.graduate - 1;
            showGraduatePanel();
            m_graduateList->setCurrentRow(row);
            if (row < 0 || row >= m_document.graduateCount())
                break;
            // The editor opens at the finding's field when the finding maps to one, and otherwise
            // at its start.
            if (const std::optional<RecordField> at = RecordFieldOfFinding(
                    finding, m_document.subjectNames(), m_document.graduates().at(row)))
                m_graduateList->editGraduateAt(*at);
            else
                m_graduateList->editGraduate();
            break;
        }
        case FindingPlace::Settings:
            showSettingsPanel();
            break;
        case FindingPlace::Subjects:
            showSubjectPanel();
            break;
        case FindingPlace::Template:
            // A finding's page that names no template page opens nothing.
            if (const std::optional<TemplatePage> page = TemplatePageOf(finding.page))
                showTemplateEditor(*page);
            break;
    }
}

void MainWindow::showTemplateEditor(TemplatePage page) {
    if (TemplateEditorWindow* editor = m_windows.templateEditor(page))
        editor->openFromMenu();
}

// ---------------------------------------------------------------------------------------------
// Title, closing, the first paint

void MainWindow::applyTitleRule() {
    // Once the class has a path, or the template commands ask for it, the "new class" title is
    // dropped for good.
    m_state.newProject = false;
    updateTitle();
}

void MainWindow::updateTitle() {
    // The "Новая база выпускников" title is used only while the class is new and unsaved.
    // Otherwise the title is built from the class's and the templates' file names.
    m_title = m_state.newProject && m_document.path().isEmpty()
                  ? QStringLiteral("Новая база выпускников - ") + ProgramTitle()
                  : MainWindowTitle(m_document.fileName(), m_state.templateFileName);
    // A class with unsaved changes is marked with "*" before its name.
    const bool modified = m_document.isModified();
    setWindowTitle(modified ? QStringLiteral("*") + m_title : m_title);
}

void MainWindow::tell(const QString& text) {
    // The message stays for 10 seconds unless another one replaces it.
    statusBar()->showMessage(text, 10000);
}

void MainWindow::showUpdateNotice(const QString& text) {
    AppDialogs().information(this, text);
}

QString MainWindow::taskbarTitle() {
    return QCoreApplication::applicationName();
}

bool MainWindow::closeQuestions() {
    bool mayClose = true;
    // Both questions are asked, even when the first answer already refused the close.
    const struct {
        bool modified;
        QString question;
        std::function<bool()> save;
    } questions[] = {
        {m_document.isModified(),
         QStringLiteral("Изменения в базе не сохранены. Сохранить перед закрытием?"),
         [this] { return m_projectCommands->saveProject(); }},
        {m_state.templateModified,
         QStringLiteral("Изменения в макете не сохранены. Сохранить перед закрытием?"),
         [this] { return saveTemplates(); }},
    };
    for (const auto& q : questions) {
        if (!q.modified)
            continue;
        // Yes saves, and a save that does not complete refuses the close. No goes on. Cancel, or
        // any other answer, refuses the close. For example, if the clerk cancels the class
        // question and then answers Yes to the templates question, the templates are saved but the
        // window stays open.
        switch (AppDialogs().warningYesNoCancel(this, q.question)) {
            case Dialogs::Answer::Yes:
                if (!RunCompletingCommand(this, q.save))
                    mayClose = false;
                break;
            case Dialogs::Answer::No:
                break;
            default:
                mayClose = false;
                break;
        }
    }
    return mayClose;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close goes ahead only when no question refused it.
    if (closeQuestions())
        event->accept();
    else
        event->ignore();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Coming back to the window after working elsewhere: the class's files may have been
    // written by another program meanwhile. Asked after the activation has ended.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() &&
        !QApplication::activeModalWidget())
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Modality is checked again when the queued call runs, because a modal window may
                // have opened since the activation.
                if (!QApplication::activeModalWidget())
                    RunCommand(this, [this] { m_projectCommands->noticeChangesOnDisk(); });
            },
            Qt::QueuedConnection);
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // The openings run after the paint has finished, so their questions and errors appear over
    // a drawn window.
    if ((m_state.openProjectAtStart || m_state.loadTemplatesAtStart) && !m_openingQueued) {
        // The flag keeps repaints that come before the queued call from posting it a second time.
        m_openingQueued = true;
        QMetaObject::invokeMethod(this, &MainWindow::runStartupOpenings, Qt::QueuedConnection);
    }
}

void MainWindow::runStartupOpenings() {
    if (m_state.openProjectAtStart) {
        // Each flag is cleared only after its opening has run. The template load reads
        // loadTemplatesAtStart to take the given file without the open dialog, and clearing the
        // flags keeps later paints from opening again.
        RunCommand(this, [this] { m_projectCommands->openProject(); });
        m_state.openProjectAtStart = false;
    }
    if (m_state.loadTemplatesAtStart) {
        RunCommand(this, [this] { loadTemplates(); });
        m_state.loadTemplatesAtStart = false;
    }
    // The flag is cleared so that a later startup opening could be queued again.
    m_openingQueued = false;
}
