#include "ui/preview/fittedlabel.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// The smallest size a long text is drawn at, as a part of the label's own: smaller than that a
// text on the picture of the blank is hard to read.
constexpr double kSmallest = 2.0 / 3;

}  // namespace

bool FittedLabel::textFits() const {
    return QFontMetricsF(font()).horizontalAdvance(text()) <= contentsRect().width();
}

FittedLabel::Drawn FittedLabel::drawn() const {
    if (textFits())
        return {font(), text()};
    // Glyph widths do not shrink in proportion at small sizes, so the size goes down a step at
    // a time from the one the proportion gives.
    const double room = contentsRect().width();
    const bool inPixels = font().pixelSize() > 0;
    const double size = inPixels ? font().pixelSize() : font().pointSizeF();
    const double step = inPixels ? 1 : 0.25;
    QFont smaller = font();
    const auto setSize = [&](double s) {
        if (inPixels)
            smaller.setPixelSize(qMax(1, int(s)));
        else
            smaller.setPointSizeF(s);
    };
    double s =
        qMax(size * kSmallest, size * room / QFontMetricsF(font()).horizontalAdvance(text()));
    for (setSize(s);
         s - step >= size * kSmallest && QFontMetricsF(smaller).horizontalAdvance(text()) > room;) {
        s -= step;
        setSize(s);
    }
    const QFontMetricsF metrics(smaller);
    if (metrics.horizontalAdvance(text()) <= room)
        return {smaller, text()};
    return {smaller, metrics.elidedText(text(), Qt::ElideRight, room)};
}

void FittedLabel::paintEvent(QPaintEvent* event) {
    if (textFits()) {
        QLabel::paintEvent(event);
        return;
    }
    const Drawn shown = drawn();
    QPainter painter(this);
    painter.setFont(shown.font);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QRectF(contentsRect()), int(alignment()) | Qt::TextSingleLine, shown.text);
}

bool FittedLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (!text().isEmpty() && !textFits())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}
