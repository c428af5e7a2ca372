#pragma once

#include <QString>

#include "project/projectfiles.h"

class PrintDevice;

// The resolution and the unprintable margins of the printer of the current job. The margins are
// whole millimetres: a 100-dot margin at 600 dots per inch (4.23 mm) counts as 4 mm.
struct PrinterMetrics {
    int dpiX = 0;
    int dpiY = 0;
    int physOffsetXMm = 0;
    int physOffsetYMm = 0;
};

// The clerk's global shift of every text on every page, in millimetres.
struct PrintOffset {
    double offsetX = 0;
    double offsetY = 0;
};

PrinterMetrics ReadPrinterMetrics(const PrintDevice& device);

// The two offset texts as typed (decimal comma). OffsetX is converted first; a text that is not
// a number throws AppError.
PrintOffset ReadPrintOffset(const SchoolSettings& settings);

// Millimetres to whole printer dots: dots per inch divided by 25.4 first, in extended precision,
// then times the millimetres, rounded to the nearest dot with halves to the even neighbour.
int MmToDotsX(const PrinterMetrics& metrics, double mm);
int MmToDotsY(const PrinterMetrics& metrics, double mm);

// The dot row at which a text on a blank is drawn for a box line `topMm` from the sheet's top
// edge: the character cell's top lies 1 mm above the line.
int TextTopY(const PrinterMetrics& metrics, const PrintOffset& offset, double topMm);

// The dot column at which a text `widthDots` wide starts when centred in a box of a blank. The
// blank's fixed 7 mm shift to the right is part of the centre.
int CentredTextX(const PrinterMetrics& metrics, const PrintOffset& offset, double leftMm,
                 double lengthMm, int widthDots);
// The same in two steps, for code that places many texts in one box: the dot column of the
// box's centre, then the column where a text `widthDots` wide starts around it.
int CentreDotX(const PrinterMetrics& metrics, const PrintOffset& offset, double leftMm,
               double lengthMm);
int CentredTextX(int centreDot, int widthDots);

// The dot column at which a text placed from a box's left edge starts: 2 mm inside the box,
// plus the blank's fixed 7 mm.
int LeftTextX(const PrinterMetrics& metrics, const PrintOffset& offset, double leftMm);

// "2" to "5" exactly as typed get their word in brackets ("4 (хор.)"); any other text comes back
// unchanged.
QString GradeWithWords(const QString& grade, GradeWordsMode mode);
