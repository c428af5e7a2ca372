#pragma once

#include "print/printdevice.h"
#include "project/schoolsettings.h"
#include "services/classsummary.h"

// The class summary on one sheet of plain A4 paper, portrait, Times New Roman: the title with the
// school and the year; the graduates whose grades earn the certificate with distinction and
// those one grade short, in two columns; for each subject a horizontal bar split by kind of
// grade (5 solid, 4 hatched aslant, 3 hatched upright, other grades hatched across, no grade
// left white), the counts beside it and the mean; then what the records still lack. Lists longer
// than the sheet holds end with "… и ещё N". Positions are millimetres from the sheet's edges;
// the print offsets of the blanks do not apply to plain paper.
//
// Prints the sheet as one document; a failure aborts the document.
void PrintClassSummary(PrintDevice& device, const SchoolSettings& settings,
                       const ClassSummary& summary);

// The document title of the sheet in the print queue.
QString ClassSummaryDocumentTitle();
