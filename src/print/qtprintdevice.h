#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "print/printdevice.h"
#include "print/printerqueue.h"

class PendingFile;
class QPrinter;

// The real printer: a QPrinter the clerk chose in the printer dialog, or a PDF file.
//
// A PDF file is written to a temporary beside it (made when the device is made, so a folder that
// takes no files is found before anything is drawn) and put in place of the file only when the
// output is finished, checked whole and flushed to the disk: a full disk or any other failure
// throws AppError naming the file and leaves the file that was there as it was.
//
// A begun document is kept in memory and reaches the printer only when it ends, so an aborted
// document leaves nothing behind, neither in the print queue nor in a PDF file.
//
// The margins are the printer's true unprintable margins, read when the device is made: for a
// CUPS queue those of its description, turned with the sheet for a landscape page; for a PDF file
// the page margins set on the QPrinter (none unless set). The page is drawn from the sheet's own
// corner, and a position from the printable area's corner is moved by the exact margin, so a text
// lands at the page geometry's position less the whole-millimetre margin plus the true one.
class QtPrintDevice : public PrintDevice {
  public:
    // Throws AppError when the PDF file the printer is to write cannot be replaced.
    explicit QtPrintDevice(QPrinter& printer);
    ~QtPrintDevice() override;  // finishes the output when pages are collected

    // The margins of the sheet as it is printed, whatever its orientation: the left and top edge
    // (a PDF "printer" standing in for a real one).
    void setFixedMargins(double leftMm, double topMm);
    // The margins of the sheet as the current page is printed, in millimetres.
    SheetMargins margins() const;

    int pagesPrinted() const { return m_pagesPrinted; }
    // Runs once a finished PDF is complete on the disk, just before it replaces its file: what
    // the output depends on is done there, and when it throws, the file is left as it was.
    void setBeforeFileReplaced(std::function<void()> step) { m_beforeReplaced = std::move(step); }

    int dpiX() const override;
    int dpiY() const override;
    int physicalOffsetX() const override;
    int physicalOffsetY() const override;

    void setDocumentTitle(const QString& title) override;
    void setOrientation(PageOrientation orientation) override;
    void beginDocument() override;
    void endDocument() override;
    void abortDocument() override;
    void setCollectPages(bool collect) override { m_collectPages = collect; }
    void finishOutput() override;
    void setFont(const QString& family, int pointSize) override;
    int textWidth(const QString& text) const override;
    void drawText(int x, int y, const QString& text) override;
    void setPenWidth(int dots) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;

  private:
    // A font set on the device, kept for the whole run: its metrics are made once, and the width
    // of each text measured in it is remembered, since the same labels, grades and marks come
    // back on every graduate's page.
    struct FontEntry {
        QFont font;
        QFontMetrics metrics;
        int ascent = 0;
        mutable QHash<QString, int> widths;
        // Texts laid out in this font, as glyphs placed from the text's top-left corner, the
        // baseline at `ascent`: laying out a text costs more than drawing it, and the labels,
        // grades and Z marks repeat on every page. Drawn as glyph runs they land exactly where
        // QPainter::drawText would place them.
        QHash<QString, QList<QGlyphRun>> shaped;
    };
    const QList<QGlyphRun>& shapedText(FontEntry& entry, const QString& text);
    struct Op {
        enum Kind { Font, Text, Line } kind;
        QPoint from;
        QPoint to;
        QString text;
        int value = 0;  // the font's index for Font, the pen width for Line
    };
    void replay();
    // Ends the painter and so the output, and puts a PDF file in place. Throws AppError when the
    // output could not be completed.
    void endOutput();
    // A PDF printer is given a new temporary for its next output.
    void openPdfTemporary();
    // The printer's name or the PDF file's, for messages.
    QString outputName() const;

    // A font set with setFont: the family and point size.
    struct FontKey {
        QString family;
        int pointSize = 0;
        bool operator==(const FontKey& o) const {
            return pointSize == o.pointSize && family == o.family;
        }
    };
    friend size_t qHash(const FontKey& key, size_t seed) {
        return qHashMulti(seed, key.family, key.pointSize);
    }

    QPrinter& m_printer;
    SheetMargins m_margins;        // of the sheet held upright, or fixed
    bool m_turnWithSheet = false;  // a real printer's margins turn for landscape pages
    QPainter m_painter;
    std::vector<std::unique_ptr<FontEntry>> m_fonts;  // by index; the entries never move
    QHash<FontKey, int> m_fontIndex;
    FontEntry* m_replayFont = nullptr;
    int m_font = 0;  // the current font's index; 0 is the default font
    int m_penWidth = 1;
    QPoint m_current;
    QVector<Op> m_ops;
    bool m_inDocument = false;
    bool m_collectPages = false;
    int m_pagesPrinted = 0;
    QString m_pdfPath;                   // the PDF file the clerk asked for; empty for a printer
    std::unique_ptr<PendingFile> m_pdf;  // its temporary while an output is being written
    std::function<void()> m_beforeReplaced;
};
