#pragma once

#include <QStringList>
#include <memory>

class QDialog;
class QString;
class TForm1;

// Creates the program's ten windows in their order, the main window first (its creation step
// reads `arguments`, the command line without the program's name), then TForm2 to TForm10 owned
// by it and registered in its windows(). All but the main window stay hidden until a command
// shows them.
std::unique_ptr<TForm1> CreateWindows(const QStringList& arguments);

// A window that a later part of the program fills in: its name and caption only.
QDialog* CreatePlaceholderWindow(TForm1* owner, const char* objectName, const QString& caption);
