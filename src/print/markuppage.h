#pragma once

#include "print/pagedrawers.h"

// The markup sheet of a blank, for calibrating a printer: printed on plain paper and laid over a
// blank against a window, it shows at once how far the printer's lines are off the blank's.
//
// Drawn through the same geometry, print offsets and printer margins as the page itself: every
// box of the template as a thin line from its Left to Left + Length at its Top (a text's cell
// begins 1 mm above it), one line per row of a many-line box, with the box's name in small type
// above its left end, a short upright tick where a centred text's middle falls, and a millimetre
// ruler along the top and the left edge of the sheet. No graduate's data. The control list, on
// plain paper, has no markup; for it nothing is drawn. Throws AppError for a value that is not a
// number (the document is aborted).
void PrintMarkupPage(PrintDevice& device, PageKind page, const TemplateSet& templates,
                     const SchoolSettings& settings);

// The pen of the box lines and ticks, in dots.
constexpr int kMarkupPenWidth = 2;
