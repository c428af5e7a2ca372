#include "ui/main/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolTip>

#include "project/commandline.h"
#include "ui/common/dialogs.h"
#include "ui/common/runcommand.h"
#include "ui/common/windowstyle.h"
#include "ui/help/aboutdialog.h"
#include "ui/help/helpdialog.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/printcommands.h"
#include "ui/main/projectcommands.h"
#include "ui/main/schoolsettingspanel.h"
#include "ui/main/startpanel.h"
#include "ui/main/subjectlistpanel.h"
#include "ui/templates/templateeditorwindow.h"

MainWindow::MainWindow(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent),
      m_templateCommands(
          m_templates, m_state, this, [this] { applyTitleRule(); },
          [this] { return m_state.ProjectPath; }) {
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
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(ProgramTitle());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(683, 602);
    setCentralWidget(client);

    m_projectCommands = std::make_unique<ProjectCommands>(*this);
    buildMenu();
    m_printCommands = new PrintCommands(*this);
    m_startPanel = new StartPanel(client);
    m_settingsPanel = new SchoolSettingsPanel(client);
    m_subjectList = new SubjectListPanel(client);
    m_graduateList = new GraduateListPanel(client);

    connect(m_settingsPanel, &SchoolSettingsPanel::accepted, this, [this] {
        m_state.ProjectModified = true;
        showStartPanel();
    });
    connect(m_settingsPanel, &SchoolSettingsPanel::cancelled, this, &MainWindow::showStartPanel);
    connect(m_subjectList, &SubjectListPanel::accepted, this, [this] {
        m_state.ProjectModified = true;
        showStartPanel();
    });
    connect(m_subjectList, &SubjectListPanel::cancelled, this, &MainWindow::showStartPanel);
    connect(m_graduateList, &GraduateListPanel::modified, this,
            [this] { m_state.ProjectModified = true; });
    connect(m_graduateList, &GraduateListPanel::finished, this, &MainWindow::showStartPanel);
    connect(m_graduateList, &GraduateListPanel::printMenuRequested, this,
            [this] { RunCommand(this, [this] { m_printCommands->openPrintMenu(); }); });
    connect(m_graduateList, &GraduateListPanel::classPrintRequested, this,
            [this] { RunCommand(this, [this] { m_printCommands->printForClass(); }); });

    setAcceptDrops(true);
    showStartPanel();
    readCommandLine(arguments);

    // Fixed border: the client area plus the menu bar.
    setFixedSize(683, 602 + menuBar()->sizeHint().height());
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::readCommandLine(const QStringList& arguments) {
    QCoreApplication::setApplicationName(ProgramTitle());
    m_state.ProgramVersion = QStringLiteral(BLANKOVED_VERSION);
    const CommandLine line = ParseCommandLine(arguments);
    if (line.openProjectAtStart) {
        m_state.ProjectPath = line.projectPath;
        m_state.OpenProjectAtStart = true;
    }
    if (line.loadTemplatesAtStart) {
        m_state.TemplatePath = line.templatePath;
        m_state.LoadTemplatesAtStart = true;
    }
}

void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto item = [this](QMenu* m, const char* name, const QString& caption,
                       std::function<void()> command) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (command)
            ConnectCommand(a, this, std::move(command));
        return a;
    };
    auto save = [this](QMenu* m, const char* name, const QString& caption,
                       std::function<bool()> command) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        ConnectCompletingCommand(a, this, std::move(command));
        return a;
    };
    ProjectCommands& project = *m_projectCommands;

    // Every menu and item has its accelerator letter ("&"), none repeated within one menu; the
    // usual shortcuts are shown beside their items.
    QMenu* file = menu("N1", QStringLiteral("&Файл"));
    item(file, "N12", QStringLiteral("&Создать"), [&project] { project.newProject(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    item(file, "N2", QStringLiteral("&Открыть..."), [&project] { project.openProject(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    save(file, "N3", QStringLiteral("Со&хранить"), [&project] { return project.saveProject(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save(file, "N4", QStringLiteral("Сохранить &как..."),
         [&project] { return project.saveProjectAs(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    item(file, "CsvImportItem", QStringLiteral("&Импорт выпускников из CSV..."),
         [&project] { project.importCsv(); });
    item(file, "CSV1", QStringLiteral("&Экспорт в формат CSV"), [&project] { project.exportCsv(); });
    item(file, "N6", QStringLiteral("В&ыход"), [this] { close(); });

    QMenu* data = menu("N7", QStringLiteral("&База данных"));
    item(data, "N8", QStringLiteral("&Главные установки"), [this] { showSettingsPanel(); });
    item(data, "N13", QStringLiteral("Список &предметов"), [this] { showSubjectPanel(); });
    item(data, "N9", QStringLiteral("Список &выпускников"), [this] { showGraduatePanel(); });
    item(data, "N30", QStringLiteral("Проверить &бланки..."),
         [this] { m_printCommands->checkAllBlanks(); });

    // The print commands of the whole class, and the preview of the selected graduate's pages.
    QMenu* print = menu("PrintMenu", QStringLiteral("&Печать"));
    item(print, "PrintPreviewItem", QStringLiteral("&Печать с просмотром..."), [this] {
        showGraduatePanel();
        m_printCommands->openPrintMenu();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    item(print, "ClassPrintItem", QStringLiteral("Печать для &всего класса..."),
         [this] { m_printCommands->printForClass(); });
    item(print, "RegisterItem", QStringLiteral("&Книга учёта выданных аттестатов..."),
         [this] { m_printCommands->printRegister(); });

    TemplateCommands& templates = m_templateCommands;
    QMenu* layout = menu("N21", QStringLiteral("&Макет"));
    item(layout, "N27", QStringLiteral("&Загрузить макеты..."), [this] { loadTemplates(); });
    save(layout, "N28", QStringLiteral("&Сохранить макеты"), [this] { return saveTemplates(); });
    save(layout, "N29", QStringLiteral("Сохранить макеты &как..."),
         [&templates] { return templates.saveTemplatesAs(); });
    layout->addSeparator()->setObjectName(QStringLiteral("N26"));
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
        if (HelpDialog* help = m_windows.help())
            help->exec();
    })->setShortcut(QKeySequence(Qt::Key_F1));
    item(help, "N15", QStringLiteral("&О программе..."), [this] {
        if (AboutDialog* about = m_windows.about())
            about->exec();
    });
}

// ---------------------------------------------------------------------------------------------
// The data in the panels

SchoolSettings MainWindow::schoolSettings() const {
    SchoolSettings settings;
    m_settingsPanel->writeTo(settings);
    settings.OffsetX = m_graduateList->offsetX();
    settings.OffsetY = m_graduateList->offsetY();
    return settings;
}

void MainWindow::setSchoolSettings(const SchoolSettings& settings) {
    m_settingsPanel->readFrom(settings);
    m_graduateList->setOffsets(settings.OffsetX, settings.OffsetY);
}

ProjectData MainWindow::projectData() const {
    ProjectData data;
    data.settings = schoolSettings();
    data.subjectsText = m_subjectList->text();
    data.graduates = m_graduateList->graduates();
    return data;
}

void MainWindow::applyProjectData(const ProjectData& data) {
    setSchoolSettings(data.settings);
    m_subjectList->setText(data.subjectsText);
    m_graduateList->setGraduates(data.graduates);
}

// ---------------------------------------------------------------------------------------------
// Panels

void MainWindow::showPanel(QGroupBox* panel) {
    for (QGroupBox* p : std::initializer_list<QGroupBox*>{m_settingsPanel, m_subjectList,
                                                          m_graduateList, m_startPanel})
        if (p != panel)
            p->hide();
    panel->move(8, 8);
    panel->show();
}

void MainWindow::showStartPanel() {
    showPanel(m_startPanel);
}

void MainWindow::showSettingsPanel() {
    notePanelEdits();
    showPanel(m_settingsPanel);
    m_settingsPanel->focusFirstField();
    m_settingsPanel->takeSnapshot();
}

void MainWindow::showSubjectPanel() {
    notePanelEdits();
    showPanel(m_subjectList);
    m_subjectList->takeSnapshot();
}

void MainWindow::showGraduatePanel() {
    notePanelEdits();
    showPanel(m_graduateList);
}

void MainWindow::notePanelEdits() {
    if (m_settingsPanel->isVisibleTo(this) && m_settingsPanel->changedSinceBaseline())
        m_state.ProjectModified = true;
    if (m_subjectList->isVisibleTo(this) && m_subjectList->changedSinceBaseline())
        m_state.ProjectModified = true;
}

void MainWindow::retakeSnapshotOfVisiblePanel() {
    if (m_settingsPanel->isVisibleTo(this))
        m_settingsPanel->takeSnapshot();
    if (m_subjectList->isVisibleTo(this))
        m_subjectList->takeSnapshot();
}

void MainWindow::noteSavedPanelValues() {
    if (m_settingsPanel->isVisibleTo(this))
        m_settingsPanel->noteSaved();
    if (m_subjectList->isVisibleTo(this))
        m_subjectList->noteSaved();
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
    if (!project.isEmpty())
        RunCommand(this, [this, project] { m_projectCommands->openProjectFile(project); });
    if (!templates.isEmpty())
        RunCommand(this, [this, templates] {
            m_state.TemplatePath = templates;
            m_state.LoadTemplatesAtStart = true;  // this file, without the open dialog
            loadTemplates();
        });
}

bool MainWindow::saveTemplates() {
    return m_templateCommands.saveTemplates();
}

void MainWindow::showTemplateEditor(TemplatePage page) {
    if (TemplateEditorWindow* editor = m_windows.templateEditor(page))
        editor->openFromMenu();
}

// ---------------------------------------------------------------------------------------------
// Title, closing, the first paint

void MainWindow::applyTitleRule() {
    setWindowTitle(MainWindowTitle(m_state.ProjectFileName, m_state.TemplateFileName));
}

void MainWindow::showUpdateNotice(const QString& text) {
    AppDialogs().information(this, text);
}

QString MainWindow::taskbarTitle() {
    return QCoreApplication::applicationName();
}

bool MainWindow::closeQuestions() {
    bool mayClose = true;
    notePanelEdits();
    // Both questions are asked, even when the first answer already refused the close.
    const struct {
        bool modified;
        QString question;
        std::function<bool()> save;
    } questions[] = {
        {m_state.ProjectModified,
         QStringLiteral("Изменения в базе не сохранены. Сохранить перед закрытием?"),
         [this] { return m_projectCommands->saveProject(); }},
        {m_state.TemplateModified,
         QStringLiteral("Изменения в макете не сохранены. Сохранить перед закрытием?"),
         [this] { return saveTemplates(); }},
    };
    for (const auto& q : questions) {
        if (!q.modified)
            continue;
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
    if (closeQuestions())
        event->accept();
    else
        event->ignore();
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // The openings run after the paint has finished, so their questions and errors appear over
    // a drawn window.
    if ((m_state.OpenProjectAtStart || m_state.LoadTemplatesAtStart) && !m_openingQueued) {
        m_openingQueued = true;
        QMetaObject::invokeMethod(this, &MainWindow::runStartupOpenings, Qt::QueuedConnection);
    }
}

void MainWindow::runStartupOpenings() {
    if (m_state.OpenProjectAtStart) {
        RunCommand(this, [this] { m_projectCommands->openProject(); });
        m_state.OpenProjectAtStart = false;
    }
    if (m_state.LoadTemplatesAtStart) {
        RunCommand(this, [this] { loadTemplates(); });
        m_state.LoadTemplatesAtStart = false;
    }
    m_openingQueued = false;
}
