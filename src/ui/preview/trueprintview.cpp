#include "ui/preview/trueprintview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "base/apperror.h"
#include "print/printpage.h"
#include "ui/preview/blankpictures.h"
#include "ui/preview/screenprintdevice.h"

namespace {

constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4;
constexpr double kWheelStep = 1.25;
// The findings of the check listed above the page; the rest are counted.
constexpr int kFindingsShown = 3;
constexpr double kSheetLongMm = 297;
constexpr double kSheetShortMm = 210;
// Room on the desk around the furthest text off the sheet, and the most room drawn.
constexpr double kRoomMm = 4;
constexpr double kMaxRoomMm = 120;
// A mark's outline stands this far outside the ink it marks.
constexpr double kMarkAroundMm = 0.6;
const QColor kMarkInk(0xd0, 0x00, 0x00);

// The zoom buttons: object name, caption, zoom (0: to the window).
struct ZoomButton {
    const char* name;
    const char* caption;
    double zoom;
};
const ZoomButton kZoomButtons[] = {
    {"ZoomFit", "По размеру о&кна", 0},
    {"Zoom100", "100 %", 1},
    {"Zoom200", "200 %", 2},
};

}  // namespace

TruePrintView::TruePrintView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TruePrintView"));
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

void TruePrintView::showPage(PageKind page, const PrintInputs& inputs, const CheckPrinter& printer,
                             const std::optional<CheckFinding>& chosen) {
    m_page = page;
    m_inputs = inputs;
    m_printer = printer;
    m_chosen = chosen;
    m_hasPage = true;
    findMarks();
    redraw();
}

void TruePrintView::findMarks() {
    m_findings = CheckPage(m_page, m_inputs, m_printer);
    // The finding the clerk chose came from a check of the whole class: the same finding of this
    // page, whatever number the graduate had there.
    const auto isChosen = [this](const CheckFinding& f) {
        return m_chosen && f.kind == m_chosen->kind && f.field == m_chosen->field &&
               f.problem == m_chosen->problem;
    };
    // The chosen finding first in the list above the page.
    std::stable_partition(m_findings.begin(), m_findings.end(), isChosen);
    m_marks.clear();
    bool chosenFound = false;
    for (const CheckFinding& f : m_findings) {
        const bool chosen = isChosen(f);
        chosenFound = chosenFound || chosen;
        if (!f.area.isEmpty())
            m_marks.append({f.area, f, chosen});
    }
    // A finding no longer found (the class was changed since) is still shown where it was.
    if (m_chosen && !chosenFound && !m_chosen->area.isEmpty())
        m_marks.append({m_chosen->area, *m_chosen, true});
}

void TruePrintView::setZoom(double zoom) {
    m_zoom = zoom <= 0 ? 0 : std::clamp(zoom, kMinZoom, kMaxZoom);
    redraw();
}

QSizeF TruePrintView::sheetMm() const {
    const bool landscape =
        PageSetupOf(m_page, m_inputs.settings.printFont).orientation == PageOrientation::Landscape;
    return landscape ? QSizeF(kSheetLongMm, kSheetShortMm) : QSizeF(kSheetShortMm, kSheetLongMm);
}

QMarginsF TruePrintView::roomMm() const {
    const QRectF sheet(QPointF(0, 0), sheetMm());
    QRectF all = sheet;
    for (const PreviewMark& mark : m_marks)
        all |= mark.areaMm;
    if (all == sheet)
        return {};
    auto side = [](double over) { return over > 0 ? std::min(over + kRoomMm, kMaxRoomMm) : 0; };
    return QMarginsF(side(sheet.left() - all.left()), side(sheet.top() - all.top()),
                     side(all.right() - sheet.right()), side(all.bottom() - sheet.bottom()));
}

int TruePrintView::drawingDpi() const {
    const int screenDpi = logicalDpiX();
    if (m_zoom > 0)
        return std::max(1, qRound(screenDpi * m_zoom));
    // To the window: the whole sheet, and the room around it, inside the scroll area's viewport.
    const QMarginsF room = roomMm();
    const QSizeF sheet = sheetMm();
    const double widthIn = (sheet.width() + room.left() + room.right()) / 25.4;
    const double heightIn = (sheet.height() + room.top() + room.bottom()) / 25.4;
    const QSize space = m_scroll->maximumViewportSize() - QSize(4, 4);
    return std::max(1,
                    static_cast<int>(std::min(space.width() / widthIn, space.height() / heightIn)));
}

QRect TruePrintView::pictureRect(const QRectF& areaMm) const {
    const double dotsPerMm = m_drawnDpi / 25.4;
    const QMarginsF room = roomMm();
    return QRectF((areaMm.left() + room.left()) * dotsPerMm,
                  (areaMm.top() + room.top()) * dotsPerMm, areaMm.width() * dotsPerMm,
                  areaMm.height() * dotsPerMm)
        .toAlignedRect();
}

void TruePrintView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Fitting to the window needs the scroll area's size, known once the view is laid out.
    redraw();
}

void TruePrintView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Fitted to the window, the page follows its size.
    if (m_zoom <= 0 && isVisible())
        redraw();
}

void TruePrintView::redraw() {
    if (!m_hasPage)
        return;
    layout()->activate();
    m_drawnDpi = drawingDpi();
    ScreenPrintDevice device(m_drawnDpi, m_printer.leftMm, m_printer.topMm, m_printer.rightMm,
                             m_printer.bottomMm, m_printer.dpi);
    device.setRoomAround(roomMm());
    QString problem;
    try {
        PrintData printed;
        PrintPage(device, m_page, m_inputs, printed);
    } catch (const AppError& error) {
        problem = QStringLiteral("Страница не может быть напечатана: ") + error.message();
    }
    m_drawnTexts.clear();
    for (const QString& op : device.log)
        if (op.startsWith(QLatin1String("text ")))
            m_drawnTexts << op.section(u' ', 3);
    if (device.sheet().isNull()) {
        // Stopped before the sheet was begun: the empty sheet, with the blank under it.
        device.setOrientation(PageSetupOf(m_page, m_inputs.settings.printFont).orientation);
        device.beginDocument();
        device.endDocument();
    }
    if (problem.isEmpty()) {
        // The findings of the check before printing, in red above the page.
        QStringList lines;
        for (int i = 0; i < m_findings.size() && i < kFindingsShown; ++i)
            lines << m_findings[i].field + QStringLiteral(": ") + m_findings[i].problem;
        if (m_findings.size() > kFindingsShown)
            lines << QStringLiteral("... всего замечаний: %1").arg(m_findings.size());
        if (!m_marks.isEmpty())
            lines << QStringLiteral("Их места на листе обведены красным.");
        problem = lines.join(u'\n');
    }
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());

    // The blank under the page: the page's paper is white, so it shows the blank through, and
    // the shaded margins darken it.
    const QImage page = device.sheet();
    const QRect sheet = device.sheetRect();
    QImage picture(page.size(), QImage::Format_ARGB32_Premultiplied);
    // Around the sheet, the scroll area's own background: what lies there is off the paper.
    picture.fill(m_scroll->palette().color(m_scroll->backgroundRole()));
    QPainter painter(&picture);
    painter.fillRect(sheet, Qt::white);
    painter.save();
    painter.translate(sheet.topLeft());
    painter.scale(m_drawnDpi / 25.4, m_drawnDpi / 25.4);
    DrawBlankPicture(painter, m_page, m_inputs.templates, m_inputs.settings);
    painter.restore();
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.drawImage(0, 0, page);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The marks, the chosen one bolder over a light fill.
    painter.setRenderHint(QPainter::Antialiasing);
    const double around = kMarkAroundMm * m_drawnDpi / 25.4;
    QRect chosenAt;
    for (const PreviewMark& mark : m_marks) {
        const QRectF at =
            QRectF(pictureRect(mark.areaMm)).adjusted(-around, -around, around, around);
        if (mark.chosen) {
            painter.fillRect(at, QColor(255, 200, 0, 70));
            chosenAt = at.toAlignedRect();
        }
        painter.setPen(QPen(kMarkInk, mark.chosen ? 3 : 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(at);
    }
    painter.end();
    m_sheet->setPixmap(QPixmap::fromImage(picture));
    m_sheet->resize(picture.size());
    if (!chosenAt.isNull())
        m_scroll->ensureVisible(chosenAt.center().x(), chosenAt.center().y(),
                                chosenAt.width() / 2 + 40, chosenAt.height() / 2 + 40);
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
