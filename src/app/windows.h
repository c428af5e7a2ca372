#pragma once

#include <QStringList>
#include <memory>

class TForm1;

// Creates the program's ten windows in their order, the main window first (its creation step
// reads `arguments`, the command line without the program's name), then TForm2 to TForm10 owned
// by it and registered in its windows(). All but the main window stay hidden until a command
// shows them.
std::unique_ptr<TForm1> CreateWindows(const QStringList& arguments);
