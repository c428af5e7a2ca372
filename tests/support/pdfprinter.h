#pragma once

#include <QString>

class QPrinter;

// Points the printer at a PDF file, so that what a page prints can be read back word by word;
// `dotsPerInch` 0 keeps the printer's own resolution.
void printToPdf(QPrinter& printer, const QString& path, int dotsPerInch = 600);
