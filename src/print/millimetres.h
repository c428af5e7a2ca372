#pragma once

#include <QString>

#include "templates/templateset.h"

// Lengths on the blank as the clerk types them: millimetres with a decimal comma ("155,5", "-2",
// " 1,5e1 "). Each text is converted once, when a page is drawn or checked.

// Converts a length: optional blanks around, an optional sign, digits with at most one decimal
// comma, an optional exponent; a number too small for the processor is 0. Anything else (the
// empty text, a number written with a point, an overflow) throws AppError naming `what` and the
// text as typed, control characters made visible.
double ParseMm(const QString& text, const QString& what);
// The same without a name for the value (a length that is not the clerk's own field).
double ParseMm(const QString& text);

// One value of a template as ParseMm converts it; the message of a refused value names the
// page, field and part (TemplateValueName), a name made only then: a page converts dozens of
// values and names none of them.
double ParseTemplateMm(const QString& text, const TemplateSet& templates, TemplatePage page,
                       TemplateBox box, int part);

// Throws AppError naming the template file at `path` and the line (from 1) of its first value
// that is not a number of millimetres as ParseMm reads one: a file loaded with such a value
// would leave a box the template windows cannot show and the pages cannot print.
void RefuseTemplateValuesNotNumbers(const TemplateSet& templates, const QString& path);

// One box of a template page in millimetres.
struct BoxMm {
    double left = 0;
    double top = 0;
    double length = 0;
};

// Which values of a box a page uses; only those are converted, in the order Top, Length, Left,
// so that the first bad one is the one reported.
enum BoxParts { kLeft = 1, kTop = 2, kLength = 4, kAllParts = 7 };
BoxMm ParseBox(const TemplateSet& templates, TemplatePage page, TemplateBox box,
               int parts = kAllParts);
