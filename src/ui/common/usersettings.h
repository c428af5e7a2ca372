#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

class QWidget;

// What the program remembers of the clerk's work between runs: the classes opened last, the
// printer and the whole-class page chosen last, the windows' sizes. They live in the user's own
// settings file, never beside or in the class's files, and losing them loses no work.
//
// Nothing is remembered until a settings file is named: the desktop run names the user's one
// (UserSettingsFile()); tests name a file of their own, and a run that names none (the command
// line, every other test) reads the defaults and writes nothing.
void UseUserSettingsFile(const QString& path);
// The user's settings file: "blankoved/blankoved.ini" in the user's configuration folder
// (~/.config on Linux, AppData\Local on Windows).
QString UserSettingsFile();

// The classes opened or saved last, the latest first, at most kRecentClassCount.
constexpr int kRecentClassCount = 8;
QStringList RecentClasses();
void NoteRecentClass(const QString& projectPath);
// "Последние" ("RecentMenu") at the end of `file`: the recent classes as they are when it opens
// ("RecentItem1"...), each handed to `open` when chosen.
void AddRecentClassesMenu(QMenu* file, std::function<void(const QString&)> open);

// The print queue chosen last (empty: none yet, or a file was chosen).
QString LastPrinter();
void NoteLastPrinter(const QString& queue);

// The page the whole-class print was asked for last, as its number (-1: none yet).
int LastClassPage();
void NoteLastClassPage(int page);

// The window's size and place are restored when it is first shown and noted whenever it is
// hidden, under `key` ("MainWindow", "Preview"...).
void RememberWindowSize(QWidget* window, const QString& key);
