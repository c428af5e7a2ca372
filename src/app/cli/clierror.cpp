/*
 * CliFail throws the clerk's message as an AppError, and ReportCliError says it once, prefixed and
 * with control characters made visible.
 */
#include "app/cli/clierror.h"

#include "base/apperror.h"
#include "base/textfile.h"

void CliFail(const QString& message) {
    throw AppError(message);
}

void ReportCliError(QTextStream& err, const QString& message) {
    err << "blankoved: " << VisibleLines(message) << '\n';
    err.flush();
}
