/*
 * Sets PDF output and its file; a positive dotsPerInch also sets the resolution.
 */
#include "support/pdfprinter.h"

#include <QPrinter>

void printToPdf(QPrinter& printer, const QString& path, int dotsPerInch) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (dotsPerInch > 0)
        printer.setResolution(dotsPerInch);
}
