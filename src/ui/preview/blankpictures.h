#pragma once

#include <QPainter>

#include "print/pagedrawers.h"

// The picture of a blank, under the page in the preview: its paper, frames, crest, printed
// captions, the lines the texts are written on and the grade tables. Drawn with `painter` in
// millimetres from the sheet's top-left corner, the blank's lines where the template's boxes
// place the texts (and moved by the clerk's print offsets, as the texts are). The control list
// is printed on plain paper: nothing is drawn for it.
void DrawBlankPicture(QPainter& painter, PageKind page, const TemplateSet& templates,
                      const SchoolSettings& settings);
