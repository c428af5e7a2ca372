#include "ui/preview/trueprintview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "print/markuppage.h"
#include "print/printpage.h"
#include "base/apperror.h"
#include "ui/preview/screenprintdevice.h"

namespace {

constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4;
constexpr double kWheelStep = 1.25;
// The findings of the check listed above the page; the rest are counted.
constexpr int kFindingsShown = 3;

// The zoom buttons: object name, caption, zoom (0: to the window).
struct ZoomButton {
    const char* name;
    const char* caption;
    double zoom;
};
const ZoomButton kZoomButtons[] = {
    {"ZoomFit", "По размеру &окна", 0},
    {"Zoom100", "100 %", 1},
    {"Zoom200", "200 %", 2},
};

}  // namespace

TruePrintView::TruePrintView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TruePrintView"));
    // Covers the label picture beneath it entirely.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    auto* tools = new QHBoxLayout;
    for (const ZoomButton& entry : kZoomButtons) {
        auto* button = new QPushButton(QString::fromUtf8(entry.caption), this);
        button->setObjectName(QLatin1String(entry.name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, zoom = entry.zoom] { setZoom(zoom); });
        tools->addWidget(button);
    }
    auto* hint = new QLabel(QStringLiteral("Ctrl + колесо мыши — масштаб"), this);
    tools->addWidget(hint);
    tools->addStretch();
    layout->addLayout(tools);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("TruePrintProblem"));
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    layout->addWidget(m_problem);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("TruePrintScroll"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_sheet = new QLabel;
    m_sheet->setObjectName(QStringLiteral("TruePrintSheet"));
    m_scroll->setWidget(m_sheet);
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll, 1);
}

void TruePrintView::showPage(PageKind page, const PrintInputs& inputs,
                             const CheckPrinter& printer) {
    m_page = page;
    m_inputs = inputs;
    m_printer = printer;
    m_hasPage = true;
    redraw();
}

void TruePrintView::setZoom(double zoom) {
    m_zoom = zoom <= 0 ? 0 : std::clamp(zoom, kMinZoom, kMaxZoom);
    redraw();
}

int TruePrintView::drawingDpi() const {
    const int screenDpi = logicalDpiX();
    if (m_zoom > 0)
        return std::max(1, qRound(screenDpi * m_zoom));
    // To the window: the whole sheet inside the scroll area's viewport.
    const bool landscape =
        PageSetupOf(m_page, m_inputs.settings.PrintFont).orientation == PageOrientation::Landscape;
    const double widthIn = (landscape ? 297 : 210) / 25.4;
    const double heightIn = (landscape ? 210 : 297) / 25.4;
    const QSize room = m_scroll->maximumViewportSize() - QSize(4, 4);
    return std::max(1, int(std::min(room.width() / widthIn, room.height() / heightIn)));
}

void TruePrintView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Fitting to the window needs the scroll area's size, known once the view is laid out.
    redraw();
}

void TruePrintView::redraw() {
    if (!m_hasPage)
        return;
    layout()->activate();
    ScreenPrintDevice device(drawingDpi(), m_printer.leftMm, m_printer.topMm, m_printer.rightMm,
                             m_printer.bottomMm, m_printer.dpi);
    QString problem;
    // The blank's own lines, from the template's boxes, under the page in a light ink.
    device.setInk(QColor(0x9c, 0xb8, 0xd8));
    try {
        PrintMarkupPage(device, m_page, m_inputs.templates, m_inputs.settings);
    } catch (const AppError&) {
        // The same bad value stops the page below, which says so.
    }
    device.setInk(Qt::black);
    try {
        PrintData data;
        PrintPage(device, m_page, m_inputs, data);
    } catch (const AppError& error) {
        problem = QStringLiteral("Страница не может быть напечатана: ") + error.message();
    }
    if (problem.isEmpty()) {
        // The findings of the check before printing, in red above the page.
        const QVector<CheckFinding> findings = CheckPage(m_page, m_inputs, m_printer);
        QStringList lines;
        for (int i = 0; i < findings.size() && i < kFindingsShown; ++i)
            lines << findings[i].field + QStringLiteral(": ") + findings[i].problem;
        if (findings.size() > kFindingsShown)
            lines << QStringLiteral("... всего замечаний: %1").arg(findings.size());
        problem = lines.join(u'\n');
    }
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    const QImage sheet = device.sheet();
    m_sheet->setPixmap(QPixmap::fromImage(sheet));
    m_sheet->resize(sheet.size());
}

bool TruePrintView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const double current = m_zoom > 0 ? m_zoom : drawingDpi() / double(logicalDpiX());
            const int steps = wheel->angleDelta().y();
            if (steps != 0)
                setZoom(steps > 0 ? current * kWheelStep : current / kWheelStep);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
