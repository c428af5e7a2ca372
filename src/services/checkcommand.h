#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "print/pagedrawers.h"
#include "print/printerqueue.h"
#include "project/commandline.h"

// What the check before printing is asked to look at when no window is open: one page kind or
// every one, one graduate or the whole class, or the register of several classes.
struct CheckOptions {
    std::optional<PageKind> page;  // none: every page kind
    bool registerPage = false;     // the register of every class named, in registerProjects
    QStringList registerProjects;
    int graduate = 0;        // 1-based; 0 checks every graduate
    SheetMargins margins;    // the printer's unprintable margins, in mm
    bool duplicate = false;  // "Дубликат" on the certificate title pages
    CommandLine files;
};

// Checks the class at 600 dots per inch as the PDF printer prints it and returns one line per
// finding, in page and graduate order, after what the reading of the class's files dropped or
// cut (ReadProblemFindings); an empty list when nothing was found. Throws AppError for
// a file that cannot be read or a graduate number beyond the class.
QStringList CheckFindingLines(const CheckOptions& options);
