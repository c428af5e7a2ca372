#pragma once

#include <QString>

class MainWindow;

// The class commands of the "Файл" menu: new, open, save, save as and the CSV export. They read
// and fill the main window's panels through the window and write the four files through the
// core. Questions and file dialogs go through AppDialogs(); a file that cannot be read or written
// throws AppError, which the caller shows (RunCommand), and the command ends there.
class ProjectCommands {
  public:
    explicit ProjectCommands(MainWindow& window) : m_window(window) {}

    void newProject();   // "Создать"
    // "Открыть..."; without a dialog when the command line asked for a project at start.
    void openProject();
    bool saveProject();    // "Сохранить": true when all four files were written
    bool saveProjectAs();  // "Сохранить как...": true when all four files were written
    void exportCsv();      // "Экспорт в формат CSV"
    // "Импорт выпускников из CSV...": checks the chosen file against the subject list; lists the
    // problems and changes nothing, or shows the graduates it will add and appends them to the
    // list once the clerk confirms.
    void importCsv();
    // A project file dropped on the window: opens it as "Открыть..." does, with the question
    // about unsaved changes, without the open dialog.
    void openProjectFile(const QString& path);
    // Empties the project before New and Open (the offsets and modes stay).
    void clearProject();

  private:
    // Asks whether to save the changed project first; false when the clerk cancelled or the save
    // failed, so the command that asked must stop.
    bool askToSaveBefore(const QString& question);
    void writeProjectFiles();
    // "Открыть...": `dropped` is the file to open, or empty to ask with the open dialog.
    void openProjectAsking(const QString& dropped);

    MainWindow& m_window;
};
