#include "print/qtprintdevice.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPen>
#include <QPrinter>

#include "project/apperror.h"

namespace {

QString printerName(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.outputFileName();
    return printer.printerName();
}

}  // namespace

QtPrintDevice::QtPrintDevice(QPrinter& printer) : m_printer(printer) {
    if (printer.outputFormat() == QPrinter::NativeFormat) {
#ifdef BLANKOVED_HAVE_CUPS
        m_margins = QueueMargins(printer.printerName(), printer.pageLayout().pageSize());
        m_turnWithSheet = true;
#else
        // Without CUPS the printer's minimum margins are what Qt's page layout knows of them.
        QPageLayout layout = printer.pageLayout();
        layout.setMargins(layout.minimumMargins());
        const QMarginsF least = layout.margins(QPageLayout::Millimeter);
        m_margins = {least.left(), least.top(), least.right(), least.bottom()};
#endif
    } else {
        const QMarginsF set = printer.pageLayout().margins(QPageLayout::Millimeter);
        m_margins = {set.left(), set.top(), set.right(), set.bottom()};
    }
}

void QtPrintDevice::setFixedMargins(double leftMm, double topMm) {
    m_margins = {leftMm, topMm, 0, 0};
    m_turnWithSheet = false;
}

SheetMargins QtPrintDevice::margins() const {
    if (m_turnWithSheet && m_printer.pageLayout().orientation() == QPageLayout::Landscape)
        return TurnedForLandscape(m_margins);
    return m_margins;
}

QtPrintDevice::~QtPrintDevice() {
    if (m_painter.isActive())
        m_painter.end();
}

void QtPrintDevice::finishOutput() {
    if (m_painter.isActive() && !m_painter.end())
        throw AppError(
            QStringLiteral("Не удалось завершить печать на «%1».").arg(printerName(m_printer)));
}

int QtPrintDevice::dpiX() const {
    return m_printer.logicalDpiX();
}

int QtPrintDevice::dpiY() const {
    return m_printer.logicalDpiY();
}

int QtPrintDevice::physicalOffsetX() const {
    return qRound(margins().left / 25.4 * dpiX());
}

int QtPrintDevice::physicalOffsetY() const {
    return qRound(margins().top / 25.4 * dpiY());
}

void QtPrintDevice::setDocumentTitle(const QString& title) {
    // Collected pages belong to the job begun first; its title stays.
    if (!m_painter.isActive())
        m_printer.setDocName(title);
}

void QtPrintDevice::setOrientation(PageOrientation orientation) {
    const auto wanted =
        orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (m_printer.pageLayout().orientation() != wanted)
        m_printer.setPageOrientation(wanted);
}

void QtPrintDevice::beginDocument() {
    m_ops.clear();
    m_inDocument = true;
    // The font stays set between documents; the new page starts with it.
    m_ops.append({Op::Font, {}, {}, {}, m_font, 0});
}

void QtPrintDevice::endDocument() {
    if (!m_inDocument)
        return;
    m_inDocument = false;
    if (!m_painter.isActive()) {
        // Drawn from the sheet's corner: the printer's margins are added exactly, below.
        m_printer.setFullPage(true);
        if (!m_painter.begin(&m_printer)) {
            m_ops.clear();
            throw AppError(
                QStringLiteral("Не удалось начать печать на «%1».").arg(printerName(m_printer)));
        }
    } else if (!m_printer.newPage()) {
        m_ops.clear();
        throw AppError(
            QStringLiteral("Не удалось добавить страницу на «%1».").arg(printerName(m_printer)));
    }
    replay();
    m_ops.clear();
    ++m_pagesPrinted;
    if (!m_collectPages && !m_painter.end())
        throw AppError(
            QStringLiteral("Не удалось завершить печать на «%1».").arg(printerName(m_printer)));
}

void QtPrintDevice::abortDocument() {
    m_ops.clear();
    m_inDocument = false;
}

void QtPrintDevice::setFont(const QString& family, int pointSize) {
    m_font = QFont(family, pointSize);
    m_ascent = QFontMetrics(m_font, &m_printer).ascent();
    if (m_inDocument)
        m_ops.append({Op::Font, {}, {}, {}, m_font, 0});
}

int QtPrintDevice::textWidth(const QString& text) const {
    return QFontMetrics(m_font, &m_printer).horizontalAdvance(text);
}

void QtPrintDevice::drawText(int x, int y, const QString& text) {
    if (m_inDocument)
        m_ops.append({Op::Text, QPoint(x, y + m_ascent), {}, text, {}, 0});
}

void QtPrintDevice::setPenWidth(int dots) {
    m_penWidth = dots;
}

void QtPrintDevice::moveTo(int x, int y) {
    m_current = QPoint(x, y);
}

void QtPrintDevice::lineTo(int x, int y) {
    const QPoint to(x, y);
    if (m_inDocument)
        m_ops.append({Op::Line, m_current, to, {}, {}, m_penWidth});
    m_current = to;
}

void QtPrintDevice::replay() {
    const SheetMargins sheet = margins();
    m_painter.resetTransform();
    m_painter.translate(sheet.left / 25.4 * dpiX(), sheet.top / 25.4 * dpiY());
    const QPen textPen(Qt::black);
    for (const Op& op : m_ops) {
        switch (op.kind) {
            case Op::Font:
                m_painter.setFont(op.font);
                break;
            case Op::Text:
                m_painter.setPen(textPen);
                m_painter.drawText(op.from, op.text);
                break;
            case Op::Line:
                m_painter.setPen(
                    QPen(Qt::black, op.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                m_painter.drawLine(op.from, op.to);
                break;
        }
    }
}
