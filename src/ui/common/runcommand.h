#pragma once

#include <functional>

class QWidget;

// Runs one command of the clerk (a menu item, a button, a step of the first paint). An error the
// command raises ends it where it happened and is shown in the standard error box over `parent`;
// what the command had done stays done and the program keeps running. Returns false when the
// command ended with an error.
bool RunCommand(QWidget* parent, const std::function<void()>& command);

// The same for a command that reports whether it completed (a save): false also on an error.
bool RunCompletingCommand(QWidget* parent, const std::function<bool()>& command);

class QAbstractButton;
class QAction;

// Wires a button or a menu item to a command run through RunCommand over `parent`.
void ConnectCommand(QAbstractButton* button, QWidget* parent, std::function<void()> command);
void ConnectCommand(QAction* action, QWidget* parent, std::function<void()> command);
// The same for a command that reports whether it completed (the saves).
void ConnectCompletingCommand(QAction* action, QWidget* parent, std::function<bool()> command);
