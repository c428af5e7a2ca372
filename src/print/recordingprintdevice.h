#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "print/printdevice.h"

// A printer for tests: a fixed resolution and fixed margins, text widths that depend only on
// the number of characters, and a log of every operation in call order:
//   "title <text>", "orientation landscape|portrait", "begin", "end", "abort",
//   "font <family> <points>", "text <x> <y> <text>", "pen <dots>", "move <x> <y>", "line <x> <y>",
//   "collect on|off", "finish".
class RecordingPrintDevice : public PrintDevice {
  public:
    RecordingPrintDevice(int dpi = 600, int offsetXDots = 0, int offsetYDots = 0)
        : m_dpiX(dpi), m_dpiY(dpi), m_offsetX(offsetXDots), m_offsetY(offsetYDots) {}

    // Widths: every character `charWidth` dots, except a space, which is `spaceWidth` dots.
    int charWidth = 20;
    int spaceWidth = 20;

    QStringList log;

    // The logged operations of one kind ("text", "line", ...), without the kind.
    QStringList ops(const QString& kind) const;
    // The texts drawn, document by document (a document begins with "begin").
    QVector<QStringList> textsPerDocument() const;

    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }
    int physicalOffsetX() const override { return m_offsetX; }
    int physicalOffsetY() const override { return m_offsetY; }

    void setDocumentTitle(const QString& title) override;
    void setOrientation(PageOrientation orientation) override;
    void beginDocument() override;
    void endDocument() override;
    void abortDocument() override;
    void setCollectPages(bool collect) override;
    void finishOutput() override;
    void setFont(const QString& family, int pointSize) override;
    int textWidth(const QString& text) const override;
    void drawText(int x, int y, const QString& text) override;
    void setPenWidth(int dots) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;

  private:
    int m_dpiX;
    int m_dpiY;
    int m_offsetX;
    int m_offsetY;
};
