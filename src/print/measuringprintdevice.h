#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QVector>
#include <optional>

#include "print/printdevice.h"

// The printer the check before printing draws on: the resolution and unprintable margins of the
// clerk's printer, text widths measured with the real fonts at that resolution (as the Qt printer
// measures them), and nothing printed. It keeps every text and line of the documents drawn on it.
class MeasuringPrintDevice : public PrintDevice {
  public:
    // Margins in millimetres: left, top, right, bottom of the sheet as it is printed.
    MeasuringPrintDevice(int dpi, double leftMm, double topMm, double rightMm, double bottomMm);

    struct DrawnText {
        QPoint at;  // top-left corner of the character cell, in dots from the printable area
        int width = 0;
        int height = 0;  // the character cell: ascent and descent
        QString text;
    };
    struct DrawnLine {
        QPoint from;
        QPoint to;
    };

    // When above 0, every character is this many dots wide, as on the recording printer.
    void setFixedCharWidth(int dots) { m_fixedCharWidth = dots; }

    // What the last document drew.
    const QVector<DrawnText>& texts() const { return m_texts; }
    const QVector<DrawnLine>& lines() const { return m_lines; }
    PageOrientation orientation() const { return m_orientation; }
    // The sheet (A4 in the orientation of the last document) and its unprintable margins, in dots.
    int sheetWidth() const;
    int sheetHeight() const;
    int marginRight() const;
    int marginBottom() const;

    int dpiX() const override { return m_dpi; }
    int dpiY() const override { return m_dpi; }
    int physicalOffsetX() const override;
    int physicalOffsetY() const override;

    void setDocumentTitle(const QString&) override {}
    void setOrientation(PageOrientation orientation) override { m_orientation = orientation; }
    void beginDocument() override;
    void endDocument() override {}
    void abortDocument() override {}
    void setCollectPages(bool) override {}
    void finishOutput() override {}
    void setFont(const QString& family, int pointSize) override;
    int textWidth(const QString& text) const override;
    void drawText(int x, int y, const QString& text) override;
    void setPenWidth(int) override {}
    void moveTo(int x, int y) override { m_current = QPoint(x, y); }
    void lineTo(int x, int y) override;

  private:
    int dots(double mm) const;

    int m_dpi;
    double m_margins[4];  // left, top, right, bottom
    QImage m_surface;     // a paint device of the printer's resolution, for the font metrics
    QFont m_font;
    std::optional<QFontMetrics> m_metrics;  // of m_font on m_surface
    int m_height = 0;                       // of its character cell
    // The widths measured in the current font: a class repeats the same subjects, grades and
    // school lines on every graduate's page.
    mutable QHash<QString, int>* m_widths = nullptr;
    QHash<QString, QHash<QString, int>> m_widthsByFont;  // by family and size
    // The text measured last in the current font and its width.
    mutable QString m_lastText;
    mutable int m_lastWidth = 0;
    int m_fixedCharWidth = 0;
    PageOrientation m_orientation = PageOrientation::Portrait;
    QPoint m_current;
    QVector<DrawnText> m_texts;
    QVector<DrawnLine> m_lines;
};
