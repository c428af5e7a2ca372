#pragma once

#include <QString>

enum class PageOrientation { Portrait, Landscape };

// The printer as the page drawers use it: one document is one side of one sheet. Positions are
// printer dots measured from the top-left corner of the printable area.
//
// Calling order within one job: document title, orientation, capabilities (the margins of the
// sheet as it will be printed), begin, font, widths and drawing in any order, then end (or abort
// when the page cannot be completed). A run of several sheets into one output (a PDF file with a
// page per graduate) turns on page collection first and finishes the output after the last sheet.
class PrintDevice {
  public:
    virtual ~PrintDevice() = default;

    // Capabilities; answered before a document is begun too.
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // Distance in dots from the sheet's left and top edges to the first printable dot.
    virtual int physicalOffsetX() const = 0;
    virtual int physicalOffsetY() const = 0;

    // Names the job in the print queue.
    virtual void setDocumentTitle(const QString& title) = 0;
    // Set before beginning; the coordinates of the begun document follow it.
    virtual void setOrientation(PageOrientation orientation) = 0;
    virtual void beginDocument() = 0;
    // Sends the page to the printer. Throws AppError when the printer refuses it.
    virtual void endDocument() = 0;
    // Drops the begun document: nothing of it reaches the printer, and later jobs work.
    virtual void abortDocument() = 0;

    // When on, every ended document becomes the next page of one output, which finishOutput()
    // closes; off (the default), every document is a job of its own.
    virtual void setCollectPages(bool collect) = 0;
    // Closes the output of collected pages; nothing to do when no page is pending. Throws AppError
    // when the output cannot be completed.
    virtual void finishOutput() = 0;

    // Black, regular style. Stays set after the document ends, until another font is set.
    virtual void setFont(const QString& family, int pointSize) = 0;
    // Width in dots of the text in the current font; answered outside a document too.
    virtual int textWidth(const QString& text) const = 0;
    // Draws the text with the top-left corner of its character cell at (x, y).
    virtual void drawText(int x, int y, const QString& text) = 0;

    virtual void setPenWidth(int dots) = 0;
    virtual void moveTo(int x, int y) = 0;
    // A straight line from the current point to (x, y), which becomes the current point.
    virtual void lineTo(int x, int y) = 0;
};
