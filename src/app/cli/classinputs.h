#pragma once

#include <QString>
#include <QVector>

#include "app/cli/cliaction.h"
#include "project/projectfiles.h"
#include "services/registerbook.h"

// What the actions read of the classes named on the command line.

// The template file named by maket=, or none.
QString TemplatePathOf(const HeadlessOptions& options);

// What reading the class dropped or cut, said on `err`: the pages and tables of this run lack it.
void WarnOfReadProblems(QTextStream& err, const QVector<ReadProblem>& problems);

// The class of base=, what could not be read of it said on `err`. Throws AppError.
ProjectData ReadClass(const HeadlessOptions& options, QTextStream& err);

// Every class of the register, the order given on the command line taking the place of the
// remembered one; with --duplicate, the one row of the N-th graduate of the book. Throws AppError.
RegisterInputs ReadRegisterInputs(const HeadlessOptions& options);

// Nothing is written over a file of any class of the register, its order's file included.
void RefuseOutputOverRegisterInputs(const HeadlessOptions& options);

// The order given on the command line is remembered beside every class named, once the register
// is made.
void RememberRegisterOrders(const HeadlessOptions& options);
