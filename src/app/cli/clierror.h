#pragma once

#include <QString>
#include <QTextStream>

// The one way the command line fails: the message for the clerk is thrown as AppError, from the
// reading of the options and from every action alike, and said once, by ReportCliError.
[[noreturn]] void CliFail(const QString& message);

// "blankoved: MESSAGE" on `err`. Names and file contents quoted in a message reach the terminal
// with their control characters shown, never as escape sequences the terminal would act on.
void ReportCliError(QTextStream& err, const QString& message);
