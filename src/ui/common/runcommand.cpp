#include "ui/common/runcommand.h"

#include <QString>
#include <exception>
#include <new>

#include "ui/common/dialogs.h"
#include "project/apperror.h"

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
