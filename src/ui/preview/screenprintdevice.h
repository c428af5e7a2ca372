#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QStringList>

#include "print/printdevice.h"

// A printer that paints on screen: the whole A4 sheet (landscape for the blanks, upright for the
// control list) as a picture at a resolution chosen by the caller, so that the preview shows the
// very page the printer gets. The printer's unprintable margins are shaded; positions from the
// printable area's corner are moved by those margins, as on the real printer.
//
// Several documents drawn one after another land on the same sheet (the blank's lines first, in
// a light ink, then the page). Every text and line is also logged in the format of
// RecordingPrintDevice ("text <x> <y> <text>", "move <x> <y>", "line <x> <y>"), in dots of the
// printable area.
class ScreenPrintDevice : public PrintDevice {
  public:
    ScreenPrintDevice(int dpi, double leftMm, double topMm, double rightMm, double bottomMm);
    ~ScreenPrintDevice() override;

    // The ink of what is drawn next.
    void setInk(const QColor& ink) { m_ink = ink; }
    // The sheet as painted so far (a null picture before the first document).
    QImage sheet() const { return m_sheet; }
    QStringList log;

    int dpiX() const override { return m_dpi; }
    int dpiY() const override { return m_dpi; }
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
    int mmToDots(double mm) const;

    int m_dpi;
    double m_margins[4];  // left, top, right, bottom in millimetres
    PageOrientation m_orientation = PageOrientation::Landscape;
    QImage m_metrics;  // a tiny picture at the sheet's resolution, for measuring texts
    QImage m_sheet;
    QPainter m_painter;
    QFont m_font;
    QColor m_ink = Qt::black;
    int m_penWidth = 1;
    QPoint m_current;
};
