#pragma once

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <QVector>

#include "print/printdevice.h"

class QPrinter;

// The real printer: a QPrinter the clerk chose in the printer dialog, or a PDF file.
//
// A begun document is kept in memory and reaches the printer only when it ends, so an aborted
// document leaves nothing behind, neither in the print queue nor in a PDF file. The margins are
// the printer's: drawing starts at the printable area's top-left corner.
class QtPrintDevice : public PrintDevice {
  public:
    explicit QtPrintDevice(QPrinter& printer);
    ~QtPrintDevice() override;  // finishes the output when pages are collected

    int pagesPrinted() const { return m_pagesPrinted; }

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
    struct Op {
        enum Kind { Font, Text, Line } kind;
        QPoint from;
        QPoint to;
        QString text;
        QFont font;
        int penWidth = 0;
    };
    void replay();

    QPrinter& m_printer;
    QPainter m_painter;
    QFont m_font;
    int m_ascent = 0;
    int m_penWidth = 1;
    QPoint m_current;
    QVector<Op> m_ops;
    bool m_inDocument = false;
    bool m_collectPages = false;
    int m_pagesPrinted = 0;
};
