#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "print/checkfinding.h"
#include "print/pagedrawers.h"

// The check before printing: a page is drawn by PrintPage, exactly as it would be printed, on a
// printer that only measures, and every text it draws is held against its box of the template,
// the sheet and the printer's printable area; the graduate's data are held against what the page
// needs and against the subject list.

// The printer the check measures for.
struct CheckPrinter {
    int dpi = 600;
    // The unprintable margins of the sheet as it is printed, in millimetres.
    double leftMm = 0;
    double topMm = 0;
    double rightMm = 0;
    double bottomMm = 0;
    // When above 0, every character is this many dots wide instead of its real width (for tests
    // that count millimetres).
    int fixedCharWidth = 0;
};

// Checks one page of the graduate of `inputs.row`, whose place in the list is `graduate`
// (1-based). A row without a graduate gives no findings.
QVector<CheckFinding> CheckPage(PageKind page, const PrintInputs& inputs,
                                const CheckPrinter& printer, int graduate = 1);

// Checks `page` for every graduate of the class (`inputs.row` is ignored). What concerns every
// graduate alike is found once, at the head of the list.
QVector<CheckFinding> CheckClass(PageKind page, const PrintInputs& inputs,
                                 const QVector<GraduateEntry>& graduates,
                                 const CheckPrinter& printer);

// Called after each graduate checked with the number checked so far; false stops the check (the
// clerk pressed "Отмена"), which then finds nothing.
using CheckProgress = std::function<bool(int checked)>;

// Checks every page kind for every graduate: what concerns all first, then graduate by graduate,
// page by page.
QVector<CheckFinding> CheckEveryPage(const PrintInputs& inputs,
                                     const QVector<GraduateEntry>& graduates,
                                     const CheckPrinter& printer,
                                     const CheckProgress& progress = {});
