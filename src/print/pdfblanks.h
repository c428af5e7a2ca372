#pragma once

#include <QByteArray>
#include <QString>

// The blank in a PDF that Qt wrote, as text copied from it reads. Qt tells a PDF reader which
// character each drawn glyph stands for by asking the font, character by character from the
// lowest code up, which glyph it draws; a font draws the tab with its blank glyph, and the tab
// comes first, so the blank between two words is copied as a tab. The blank's code is put back
// in place of the tab's, which has the same length: nothing else in the file moves, so no text
// on the page moves either.

// Changes every tab in the PDF's character maps into a blank and tells how many it changed.
// Only the characters the glyphs stand for change, never the glyph numbers.
int GiveBlanksTheirCode(QByteArray& pdf);

// The same for a PDF file, in place. A file that cannot be read or written stays as it was
// (copying from it gives tabs, nothing worse), and false is returned.
bool GiveBlanksTheirCodeInFile(const QString& path);
