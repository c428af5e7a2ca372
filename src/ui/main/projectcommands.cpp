#include "ui/main/projectcommands.h"

#include <QCoreApplication>

#include "print/printdata.h"
#include "project/apperror.h"
#include "project/paths.h"
#include "project/projectfiles.h"
#include "project/textfile.h"
#include "services/csvexport.h"
#include "services/csvimport.h"
#include "ui/common/dialogs.h"
#include "ui/main/csvimportdialog.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/subjectlistpanel.h"

namespace {

const QString kProjectFilter = QStringLiteral("Базы данных аттестатов (*.blv)");
const QString kCsvFilter = QStringLiteral("Файлы CSV (*.csv)");

}  // namespace

void ProjectCommands::clearProject() {
    AppState& state = m_window.state();
    if (!state.OpenProjectAtStart)
        state.ProjectPath.clear();
    ProjectData data = m_window.projectData();
    ClearProject(data);
    m_window.applyProjectData(data);
}

bool ProjectCommands::askToSaveBefore(const QString& question) {
    switch (AppDialogs().warningYesNoCancel(&m_window, question)) {
        case Dialogs::Answer::Yes:
            return saveProject();
        case Dialogs::Answer::No:
            return true;
        default:
            return false;
    }
}

void ProjectCommands::newProject() {
    AppState& state = m_window.state();
    m_window.notePanelEdits();
    if (state.ProjectModified && !askToSaveBefore(QStringLiteral(
                                     "Сохранить текущую базу аттестатов перед созданием новой?")))
        return;
    clearProject();
    state.ProjectFileName.clear();
    m_window.setWindowTitle(QStringLiteral("Новая база выпускников - ") + ProgramTitle());
    m_window.retakeSnapshotOfVisiblePanel();
}

void ProjectCommands::openProject() {
    openProjectAsking(QString());
}

void ProjectCommands::openProjectFile(const QString& path) {
    openProjectAsking(path);
}

void ProjectCommands::openProjectAsking(const QString& dropped) {
    AppState& state = m_window.state();
    QString path = state.ProjectPath;
    if (!state.OpenProjectAtStart || !dropped.isEmpty()) {
        m_window.notePanelEdits();
        if (state.ProjectModified &&
            !askToSaveBefore(
                QStringLiteral("Сохранить текущую базу аттестатов перед открытием другой?")))
            return;
        path = dropped.isEmpty() ? AppDialogs().openFile(&m_window, kProjectFilter) : dropped;
        if (path.isEmpty())
            return;
    } else {
        // A project named at start that cannot be read is not open: "Сохранить" asks for a
        // name rather than writing over the files that failed.
        state.OpenProjectAtStart = false;
        state.ProjectPath.clear();
    }

    // All four files are read into a fresh project before anything of the window changes: a
    // file that cannot be read leaves the open project, its title and its path as they were.
    // The fresh project keeps the offsets and modes until its own settings file is read.
    ProjectData data = m_window.projectData();
    ClearProject(data);
    QStringList convertedFiles;
    ReadProject(path, data, &convertedFiles);

    m_window.applyProjectData(data);
    m_window.retakeSnapshotOfVisiblePanel();
    state.ProjectPath = path;
    state.ProjectFileName = FileNameOf(path);
    state.ProjectModified = false;
    m_window.applyTitleRule();
    QCoreApplication::setApplicationName(state.ProjectFileName + QStringLiteral(" - ") +
                                         ProgramTitle());
    m_window.showGraduatePanel();
    if (!convertedFiles.isEmpty())
        AppDialogs().information(&m_window, ConvertedFilesNotice(convertedFiles));
}

void ProjectCommands::writeProjectFiles() {
    WriteProject(m_window.state().ProjectPath, m_window.projectData());
    // The values of the panel on screen are saved now: leaving it asks nothing more about them.
    m_window.noteSavedPanelValues();
}

bool ProjectCommands::saveProject() {
    AppState& state = m_window.state();
    if (state.ProjectPath.isEmpty())
        return saveProjectAs();
    writeProjectFiles();
    state.ProjectModified = false;
    return true;
}

bool ProjectCommands::saveProjectAs() {
    AppState& state = m_window.state();
    const QString path =
        AskSavePath(&m_window, SaveDialogTitle(), kProjectFilter, QStringLiteral(".blv"));
    if (path.isEmpty())
        return false;
    // The project moves to the new name only once its four files are written there.
    WriteProject(path, m_window.projectData());
    m_window.noteSavedPanelValues();
    state.ProjectPath = path;
    state.ProjectFileName = FileNameOf(path);
    state.ProjectModified = false;
    m_window.applyTitleRule();
    return true;
}

void ProjectCommands::exportCsv() {
    const SchoolSettings settings = m_window.schoolSettings();
    const QStringList subjects = m_window.subjectList().subjectNames();
    GraduateListPanel& list = m_window.graduateList();
    QStringList lines = CsvHeaderLines(settings);
    // One assembly per graduate, with the list's selection moving down the class as it goes. The
    // placeholder row of a list without graduates gives no line.
    PrintData data;
    for (int row = 0; row < list.rowCount(); ++row) {
        list.setCurrentRow(row);
        list.repaintList();
        if (AssemblePrintData(data, list.graduateAt(row), subjects, settings, ZPadSource::Fixed()))
            lines << CsvGraduateLine(data);
    }

    const QString path =
        AskSavePath(&m_window, SaveDialogTitle(), kCsvFilter, QStringLiteral(".csv"));
    if (path.isEmpty())
        return;
    const AppState& state = m_window.state();
    RefuseOutputOverInputs(path, state.ProjectPath, state.TemplatePath);
    WriteCsvFile(path, lines);
}

void ProjectCommands::importCsv() {
    const QString path = AppDialogs().openFile(&m_window, kCsvFilter);
    if (path.isEmpty())
        return;
    const CsvImport import = ReadGraduatesCsv(path, m_window.subjectList().subjectNames());
    if (!import.ok()) {
        // Nothing is added: the clerk corrects the file and imports it again.
        const QStringList problems = import.problemMessages();
        constexpr int kShown = 20;
        QString text = QStringLiteral("Выпускники не добавлены: в файле есть ошибки.\n\n") +
                       problems.mid(0, kShown).join(u'\n');
        if (problems.size() > kShown)
            text += QStringLiteral("\n... и ещё %1").arg(problems.size() - kShown);
        AppDialogs().error(&m_window, text);
        return;
    }
    if (import.graduates.isEmpty()) {
        AppDialogs().message(&m_window, QStringLiteral("В файле нет ни одного выпускника."));
        return;
    }
    CsvImportDialog dialog(import, &m_window);
    if (!dialog.confirm())
        return;
    GraduateListPanel& list = m_window.graduateList();
    for (const GraduateEntry& entry : GraduateEntriesOf(import.graduates))
        list.appendGraduate(entry);
    m_window.state().ProjectModified = true;
    m_window.showGraduatePanel();
}
