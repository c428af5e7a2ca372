#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "project/projectfiles.h"

class ClassDocument;
class QWidget;
struct AppState;

// The class commands of the "Файл" menu: new, open, save, save as, the CSV export and import.
// They work on the class document and write its files through the core; questions and file
// dialogs go through AppDialogs() over `parent`. A file that cannot be read or written throws
// AppError, which the caller shows (RunCommand), and the command ends there.
class ProjectCommands {
  public:
    // What the commands ask of the window that shows the class.
    struct Views {
        std::function<void()> showGraduates;            // the graduates panel, after an opening
        std::function<void(int, int)> selectGraduates;  // rows first..last, after an import
        std::function<void(int)> walkTo;                // the list's selection follows a walk
        std::function<void(const QString&)> tell;       // a confirmation in the status bar
        std::function<QString()> templatePath;          // the template file loaded, if any
    };

    ProjectCommands(ClassDocument& document, AppState& state, QWidget* parent, Views views);

    void newProject();  // "Создать"
    // "Открыть..."; without a dialog when the command line asked for a project at start.
    void openProject();
    bool saveProject();    // "Сохранить": true when all four files were written
    bool saveProjectAs();  // "Сохранить как...": true when all four files were written
    void exportCsv();      // "Экспорт в формат CSV"
    // "Импорт выпускников из CSV...": checks the chosen file against the subject list; lists the
    // problems and changes nothing, or shows the graduates it will add and appends them to the
    // list (one step of "Отменить") once the clerk confirms.
    void importCsv();
    // A project file dropped on the window: opens it as "Открыть..." does, with the question
    // about unsaved changes, without the open dialog.
    void openProjectFile(const QString& path);
    // Asks whether to save the changed class first; false when the clerk cancelled or the save
    // failed, so the command that asked must stop. True at once for an unchanged class.
    bool askToSaveBefore(const QString& question);
    // The window came to the front: files of the class that another program changed since
    // they were read or saved here are announced once, with the offer to read the class again.
    void noticeChangesOnDisk();

  private:
    // What the clerk chose about class files another program wrote.
    enum class DiskChoice { Overwrite, Reload, Merged, Keep };
    // Tells what differs between the disk and the window and asks: (when `saving`) save over the
    // files, read the class again, merge the two when they touched different graduates, or keep
    // both as they are (the default). Reads again or merges as chosen.
    DiskChoice askAboutChangesOnDisk(const QVector<InputFile>& changed, bool saving);
    // "Открыть...": `dropped` is the file to open, or empty to ask with the open dialog.
    void openProjectAsking(const QString& dropped);
    void noteClassFolder();

    ClassDocument& m_document;
    AppState& m_state;
    QWidget* m_parent;
    Views m_views;
    bool m_changesAnnounced = false;
};
