#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPainter>
#include <QPoint>
#include <QStringList>

#include "print/printdevice.h"

// A printer that paints on screen: the whole A4 sheet (landscape for the blanks, upright for the
// control list) as a picture at a resolution chosen by the caller, so that the preview shows the
// very page the printer gets. The printer's unprintable margins are shaded; positions from the
// printable area's corner are moved by those margins, as on the real printer. With room around
// the sheet, a text that runs off it is drawn whole there.
//
// Several documents drawn one after another land on the same sheet (the blank's lines first, in
// a light ink, then the page). Every text and line is also logged in the format of
// RecordingPrintDevice ("text <x> <y> <text>", "move <x> <y>", "line <x> <y>"), in the printer's
// dots of the printable area.
//
// The page is laid out at the printer's resolution (`layoutDpi`; by default the sheet's own):
// texts are measured, Z marks padded and centred texts placed in the printer's dots, exactly as
// on the printer, and only then drawn smaller onto the sheet. Measured at the screen's coarser
// resolution, a blank's width rounds otherwise, and the Z marks of the supplement moved by
// millimetres against the printed page.
class ScreenPrintDevice : public PrintDevice {
  public:
    ScreenPrintDevice(int dpi, double leftMm, double topMm, double rightMm, double bottomMm,
                      int layoutDpi = 0);
    ~ScreenPrintDevice() override;

    // Room around the sheet, in millimetres, for texts that run off it: the picture grows by it
    // and the sheet lies inside at sheetRect(). Set before the first document.
    void setRoomAround(const QMarginsF& mm) { m_room = mm; }
    // The sheet's place in the picture, in its dots.
    QRect sheetRect() const;

    // The ink of what is drawn next.
    void setInk(const QColor& ink) { m_ink = ink; }
    // The sheet as painted so far (a null picture before the first document).
    QImage sheet() const { return m_sheet; }
    QStringList log;

    int dpiX() const override { return m_layoutDpi; }
    int dpiY() const override { return m_layoutDpi; }
    int physicalOffsetX() const override;
    int physicalOffsetY() const override;

    void setDocumentTitle(const QString&) override {}
    void setOrientation(PageOrientation orientation) override { m_orientation = orientation; }
    void beginDocument() override;
    void endDocument() override;
    void abortDocument() override { endDocument(); }
    void setCollectPages(bool) override {}
    void finishOutput() override {}
    void setFont(const QString& family, int pointSize) override;
    int textWidth(const QString& text) const override;
    void drawText(int x, int y, const QString& text) override;
    void setPenWidth(int dots) override { m_penWidth = dots; }
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;

  private:
    int mmToDots(double mm) const;        // on the sheet
    int mmToLayoutDots(double mm) const;  // in the printer's dots

    int m_dpi;
    int m_layoutDpi;
    double m_margins[4];  // left, top, right, bottom in millimetres
    QMarginsF m_room;     // around the sheet, in millimetres
    PageOrientation m_orientation = PageOrientation::Landscape;
    QImage m_metrics;  // a tiny picture at the printer's resolution, for measuring texts
    QImage m_sheet;
    QPainter m_painter;
    QFont m_font;
    QColor m_ink = Qt::black;
    int m_penWidth = 1;
    QPoint m_current;
};
