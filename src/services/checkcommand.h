#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

#include "print/pagedrawers.h"
#include "project/commandline.h"

// The command line's check before printing:
//   blankoved --check [--page=PAGE] [--graduate=N|all] [--margins=MM] [--duplicate]
//             base=PROJECT.blv [maket=TEMPLATES.mkt]
//   blankoved --check --page=register base=CLASS.blv [base=CLASS2.blv ...]
struct CheckOptions {
    std::optional<PageKind> page;  // none: every page kind
    bool registerPage = false;     // the register of every class named, in registerProjects
    QStringList registerProjects;
    int graduate = 0;        // 1-based; 0 checks every graduate
    double margins = 0;      // the printer's unprintable margin on every side, in mm
    bool duplicate = false;  // "Дубликат" on the certificate title pages
    CommandLine files;
};

// The check's options from the arguments (without the program's path); "--check" itself is
// among them. Throws AppError for an unknown or malformed option or a missing project.
CheckOptions ParseCheckArguments(const QStringList& arguments);

// Checks the class at 600 dots per inch as the PDF printer prints it, writes one finding a line
// to `out` and returns 0 when there is none, 3 when there are findings; a file that cannot be
// read or a graduate number beyond the class is written to `err` and returns 1.
int RunCheckCommand(const CheckOptions& options, QTextStream& out, QTextStream& err);
