#pragma once

#include <QStringList>
#include <memory>

class MainWindow;

// Creates the program's windows in their order: the main window first (its creation step reads
// `arguments`, the command line without the program's name), then the graduate editor, the
// preview, About, the additional information, Help and the four template editors, owned by it
// and registered in its windows(). All but the main window stay hidden until a command shows
// them.
std::unique_ptr<MainWindow> CreateWindows(const QStringList& arguments);
