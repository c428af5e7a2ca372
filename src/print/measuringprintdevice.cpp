/*
 * Stands in for the printer during the check. It converts A4 and the clerk's margins to dots at
 * one resolution and measures texts with real fonts on a 1×1 image of that resolution. It records
 * every text and line drawn without printing anything. `beginDocument` empties the records. Widths
 * are cached per font once `setFont` has run; before that, each text is measured afresh and
 * nothing is cached.
 */
#include "print/measuringprintdevice.h"
#include "print/millimetres.h"
#include "print/printfonts.h"

#include <QFontMetrics>
#include <cmath>

namespace {

// The blanks and the control list are A4.
constexpr double kA4ShortMm = 210;
constexpr double kA4LongMm = 297;

}  // namespace

MeasuringPrintDevice::MeasuringPrintDevice(int dpi, double leftMm, double topMm, double rightMm,
                                           double bottomMm)
    : m_dpi(dpi),
      m_margins{leftMm, topMm, rightMm, bottomMm},
      m_surface(1, 1, QImage::Format_Mono) {
    // Qt sets an image's resolution in dots per metre: 600 dpi / 0.0254 ≈ 23622. Font metrics on
    // the surface then match that dpi.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    m_surface.setDotsPerMeterX(dotsPerMetre);
    m_surface.setDotsPerMeterY(dotsPerMetre);
}

int MeasuringPrintDevice::dots(double mm) const {
    // At 600 dpi, 297 mm is 7015.7 dots, which rounds to 7016.
    return static_cast<int>(std::nearbyint(mm * m_dpi / 25.4));
}

int MeasuringPrintDevice::sheetWidth() const {
    // Landscape puts the long side across.
    return dots(m_orientation == PageOrientation::Landscape ? kA4LongMm : kA4ShortMm);
}

int MeasuringPrintDevice::sheetHeight() const {
    return dots(m_orientation == PageOrientation::Landscape ? kA4ShortMm : kA4LongMm);
}

int MeasuringPrintDevice::physicalOffsetX() const {
    return dots(m_margins[0]);
}

int MeasuringPrintDevice::physicalOffsetY() const {
    return dots(m_margins[1]);
}

int MeasuringPrintDevice::marginRight() const {
    return dots(m_margins[2]);
}

int MeasuringPrintDevice::marginBottom() const {
    return dots(m_margins[3]);
}

void MeasuringPrintDevice::beginDocument() {
    m_texts.clear();
    m_lines.clear();
}

void MeasuringPrintDevice::setFont(const QString& family, int pointSize) {
    // Setting the same font again keeps the metrics and the last-text shortcut.
    if (m_metrics && m_font.family() == family && m_font.pointSize() == pointSize)
        return;
    const QString key = family + u'/' + QString::number(pointSize);
    m_font = PrintTextFont(family, pointSize);
    m_metrics.emplace(m_font, &m_surface);
    m_height = m_metrics->height();
    // Points at this font's own width table, which is created empty the first time the font is
    // used.
    m_widths = &m_widthsByFont[key];
    m_lastText.clear();
    // Resets the shortcut, whose width belonged to the previous font.
    m_lastWidth = 0;  // of the empty text
}

int MeasuringPrintDevice::textWidth(const QString& text) const {
    if (m_fixedCharWidth > 0)
        return static_cast<int>(text.size()) * m_fixedCharWidth;
    if (!m_metrics)
        return QFontMetrics(m_font, &m_surface).horizontalAdvance(text);
    // A page measures a text and then draws it: the second time needs no look-up.
    if (text.size() == m_lastText.size() && text == m_lastText)
        return m_lastWidth;
    const auto known = m_widths->constFind(text);
    if (known != m_widths->constEnd()) {
        m_lastWidth = *known;
    } else {
        m_lastWidth = m_metrics->horizontalAdvance(text);
        // Names differ from graduate to graduate; the cache keeps what repeats without growing
        // without end over a very large class.
        if (m_widths->size() > 20000)
            m_widths->clear();
        m_widths->insert(text, m_lastWidth);
    }
    m_lastText = text;
    return m_lastWidth;
}

void MeasuringPrintDevice::drawText(int x, int y, const QString& text) {
    // Every text in one font gets the same cell height, whatever its characters.
    const int height = m_metrics ? m_height : QFontMetrics(m_font, &m_surface).height();
    m_texts.append({QPoint(x, y), textWidth(text), height, text});
}

void MeasuringPrintDevice::lineTo(int x, int y) {
    // The pen moves to the line's end, so successive `lineTo` calls draw a connected path.
    m_lines.append({m_current, QPoint(x, y)});
    m_current = QPoint(x, y);
}
