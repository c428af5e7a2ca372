/*
 * Runs a call, catching only AppError; any other exception passes on.
 */
#include "support/errors.h"

#include "base/apperror.h"

QString errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const AppError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}
