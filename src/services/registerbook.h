#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "print/registertable.h"
#include "project/projectfiles.h"

// The classes of one register read from their files, and the order on issuing the certificates
// remembered beside each of them.

// Every class the command line names, in the order named: each argument that names a project by
// the rule of ParseCommandLine ("base=9а.blv" or a plain "9а.blv").
QStringList RegisterProjectsOf(const QStringList& arguments);

// The class at `projectPath` as its files hold it, the order from its companion file.
// Throws AppError.
RegisterClass ReadRegisterClass(const QString& projectPath);

// The class open in the window, with the order remembered beside it (none for a class never
// saved, whose path is empty).
RegisterClass RegisterClassOf(const QString& projectPath, const ProjectData& data);

// Changes the order's date and number where given (an empty text clears it) and remembers the
// order beside the class when it changed. Throws AppError.
void ApplyRegisterOrder(const QString& projectPath, RegisterClass& registerClass,
                        const std::optional<QString>& date, const std::optional<QString>& number);
