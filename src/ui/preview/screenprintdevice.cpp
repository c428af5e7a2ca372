/*
 * Implements PrintDevice by painting an A4 sheet into a QImage. Callers work in the printer's dots
 * at m_layoutDpi, and the painter scales those dots down to the picture's m_dpi. The first
 * beginDocument creates the picture and shades the margins; later documents paint over what is
 * already there. Each text and line is logged whether or not a document is open, and each line
 * also advances the current point.
 */
#include "ui/preview/screenprintdevice.h"

#include <QFontMetrics>
#include <QPen>
#include <cmath>

#include "print/printfonts.h"

namespace {

constexpr double kSheetLongMm = 297;
constexpr double kSheetShortMm = 210;

// For example, 300 dpi gives 300 / 0.0254 = 11811.02, rounded to 11811.
int dotsPerMetre(int dpi) {
    return qRound(dpi / 0.0254);
}

}  // namespace

ScreenPrintDevice::ScreenPrintDevice(int dpi, double leftMm, double topMm, double rightMm,
                                     double bottomMm, int layoutDpi)
    : m_dpi(dpi),
      m_layoutDpi(layoutDpi > 0 ? layoutDpi : dpi),
      m_margins{leftMm, topMm, rightMm, bottomMm},
      m_metrics(1, 1, QImage::Format_RGB32) {
    // QFontMetrics built over this image measures texts at the printer's resolution.
    m_metrics.setDotsPerMeterX(dotsPerMetre(m_layoutDpi));
    m_metrics.setDotsPerMeterY(dotsPerMetre(m_layoutDpi));
}

ScreenPrintDevice::~ScreenPrintDevice() {
    if (m_painter.isActive())
        m_painter.end();
}

int ScreenPrintDevice::mmToDots(double mm) const {
    // For example, 10 mm at 96 dpi gives 37.8, rounded to 38 dots.
    return qRound(mm / 25.4 * m_dpi);
}

int ScreenPrintDevice::mmToLayoutDots(double mm) const {
    return qRound(mm / 25.4 * m_layoutDpi);
}

int ScreenPrintDevice::physicalOffsetX() const {
    // In the printer's dots, because callers place everything from the printable area's corner at
    // layout resolution.
    return mmToLayoutDots(m_margins[0]);
}

int ScreenPrintDevice::physicalOffsetY() const {
    return mmToLayoutDots(m_margins[1]);
}

QRect ScreenPrintDevice::sheetRect() const {
    const bool landscape = m_orientation == PageOrientation::Landscape;
    // A landscape sheet at 96 dpi, with no room around it, is 1123 × 794 dots, offset by the left
    // and top room.
    return QRect(mmToDots(m_room.left()), mmToDots(m_room.top()),
                 mmToDots(landscape ? kSheetLongMm : kSheetShortMm),
                 mmToDots(landscape ? kSheetShortMm : kSheetLongMm));
}

void ScreenPrintDevice::beginDocument() {
    // A second begin while a document is open does nothing.
    if (m_painter.isActive())
        return;
    const QRect sheet = sheetRect();
    if (m_sheet.isNull()) {
        // Each side's room is rounded on its own and added to the sheet's size.
        m_sheet = QImage(sheet.width() + mmToDots(m_room.left()) + mmToDots(m_room.right()),
                         sheet.height() + mmToDots(m_room.top()) + mmToDots(m_room.bottom()),
                         QImage::Format_RGB32);
        // Fonts take their size at the printer's resolution; the painter scales the page down.
        m_sheet.setDotsPerMeterX(dotsPerMetre(m_layoutDpi));
        m_sheet.setDotsPerMeterY(dotsPerMetre(m_layoutDpi));
        m_sheet.fill(Qt::white);
        // The printer's unprintable margins, shaded.
        QPainter shade(&m_sheet);
        shade.translate(sheet.topLeft());
        const QColor grey(0xe4, 0xe4, 0xe4);
        const int width = sheet.width();
        const int height = sheet.height();
        const int left = mmToDots(m_margins[0]);
        const int top = mmToDots(m_margins[1]);
        const int right = mmToDots(m_margins[2]);
        const int bottom = mmToDots(m_margins[3]);
        shade.fillRect(0, 0, left, height, grey);
        shade.fillRect(width - right, 0, right, height, grey);
        shade.fillRect(0, 0, width, top, grey);
        shade.fillRect(0, height - bottom, width, bottom, grey);
    }
    m_painter.begin(&m_sheet);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    // Drawn from the sheet's corner, moved by the exact margins as on the printer.
    m_painter.translate(sheet.left() + m_margins[0] / 25.4 * m_dpi,
                        sheet.top() + m_margins[1] / 25.4 * m_dpi);
    // For example, with a 600 dpi layout and 96 dpi sheet the scale is 0.16, so 600 printer dots
    // land 96 sheet dots (one inch) from the printable corner.
    m_painter.scale(double(m_dpi) / m_layoutDpi, double(m_dpi) / m_layoutDpi);
    // The font may have been set before the painter was open.
    m_painter.setFont(m_font);
}

void ScreenPrintDevice::endDocument() {
    if (m_painter.isActive())
        m_painter.end();
}

void ScreenPrintDevice::setFont(const QString& family, int pointSize) {
    m_font = PrintTextFont(family, pointSize);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

int ScreenPrintDevice::textWidth(const QString& text) const {
    return QFontMetrics(m_font, &m_metrics).horizontalAdvance(text);
}

void ScreenPrintDevice::drawText(int x, int y, const QString& text) {
    log << QStringLiteral("text %1 %2 %3").arg(x).arg(y).arg(text);
    if (!m_painter.isActive())
        return;
    m_painter.setPen(m_ink);
    // The caller's y is the top of the text, but QPainter::drawText takes the baseline, so the
    // ascent is added, measured at layout resolution.
    m_painter.drawText(QPoint(x, y + QFontMetrics(m_font, &m_metrics).ascent()), text);
}

void ScreenPrintDevice::moveTo(int x, int y) {
    log << QStringLiteral("move %1 %2").arg(x).arg(y);
    m_current = QPoint(x, y);
}

void ScreenPrintDevice::lineTo(int x, int y) {
    log << QStringLiteral("line %1 %2").arg(x).arg(y);
    const QPoint to(x, y);
    if (m_painter.isActive()) {
        // At least one dot of the sheet wide, however fine the printer's pen.
        const double width = std::max(double(m_penWidth), double(m_layoutDpi) / m_dpi);
        m_painter.setPen(QPen(m_ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.drawLine(m_current, to);
    }
    // The current point moves even when no document is open.
    m_current = to;
}
