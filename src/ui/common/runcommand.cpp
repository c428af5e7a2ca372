/*
 * Runs the clerk's commands so that an exception ends the command with an error box over parent
 * instead of leaving the handler. RunCommand wraps a void command to report true. The Connect
 * functions use parent as the connection's context, so the connection ends when parent is
 * destroyed.
 */
#include "ui/common/runcommand.h"

#include <QAbstractButton>
#include <QAction>
#include <QString>
#include <QWidget>
#include <exception>
#include <new>

#include "ui/common/dialogs.h"
#include "base/apperror.h"

// bad_alloc is caught before std::exception because it derives from it; in the other order, the
// general handler would show its what() text. Each catch falls through to return false.
bool RunCompletingCommand(QWidget* parent, const std::function<bool()>& command) {
    try {
        return command();
    } catch (const AppError& e) {
        AppDialogs().error(parent, e.message());
    } catch (const std::bad_alloc&) {
        AppDialogs().error(parent, QStringLiteral("Недостаточно памяти для выполнения команды."));
    } catch (const std::exception& e) {
        AppDialogs().error(parent, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool RunCommand(QWidget* parent, const std::function<void()>& command) {
    return RunCompletingCommand(parent, [&command] {
        command();
        return true;
    });
}

void ConnectCommand(QAbstractButton* button, QWidget* parent, std::function<void()> command) {
    QObject::connect(button, &QAbstractButton::clicked, parent,
                     [parent, command] { RunCommand(parent, command); });
}

void ConnectCommand(QAction* action, QWidget* parent, std::function<void()> command) {
    QObject::connect(action, &QAction::triggered, parent,
                     [parent, command] { RunCommand(parent, command); });
}

void ConnectCompletingCommand(QAction* action, QWidget* parent, std::function<bool()> command) {
    QObject::connect(action, &QAction::triggered, parent,
                     [parent, command] { RunCompletingCommand(parent, command); });
}
