#pragma once

class QCoreApplication;

// Qt's own parts of the desktop run, set up once the application object exists.
//
// The clerk's program is Russian only, so Qt's own texts (the print and file dialogs, the
// Yes / No / Cancel / OK buttons of every question) are shown in Russian whatever the system's
// language; the program's locale is Russian too, for the texts the system keeps by language (the
// names of file types). Returns false when Qt's Russian translation is not installed (the package
// recommends qt6-translations-l10n); the program then runs with Qt's English texts.
bool LoadQtRussianTranslation(QCoreApplication& app);

// The program keeps nothing of its own between runs, but Qt's file dialog remembers its folders
// and view in the user's settings (~/.config/QtProject.conf). Qt's user settings are pointed at
// a private temporary folder that is removed when `app` is destroyed. Returns false when no
// temporary folder could be made; Qt's settings then stay where they are.
bool KeepQtSettingsForThisRunOnly(QCoreApplication& app);

// A SIGTERM (the session ends, the computer shuts down, `kill`), SIGHUP or SIGINT ends the
// application's event loop with 128 + the signal's number instead of killing the process, so the
// application is destroyed as after its last window and leaves no temporary folder behind.
void QuitOnTerminationSignals(QCoreApplication& app);

// All of the above, with Qt's own dialogs in place of the desktop's (which follow the system's
// language and keep recent files): the desktop run's one call after creating the application.
void SetUpQtForTheClerk(QCoreApplication& app);
