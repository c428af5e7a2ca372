/*
 * Gives the program's windows a common look: a dialog font, a group-box style sheet and centring
 * for secondary windows, and a proxy style on the application that shows hints at once and draws a
 * dotted focus frame. Two event filters change behaviour: one on the application lengthens each
 * hint left at its default duration, one on a panel's children turns Enter into a press of a
 * chosen button. InstallHintTiming marks the application, so a second call installs nothing.
 */
#include "ui/common/windowstyle.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>

QFont DialogFont() {
    QFont font = QApplication::font();
    // Faces with the metrics the layouts were measured with keep texts inside them; the
    // desktop's own sans serif is the fallback.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : {"Tahoma", "Liberation Sans", "Arial"})
            if (installed.contains(QLatin1String(name), Qt::CaseInsensitive))
                return QString::fromLatin1(name);
        return QString();
    }();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSize(8);
    return font;
}

// margin-top leaves 6 pixels above the frame, and the caption is drawn in that margin over the
// window colour, so the frame line does not run through it.
QString WindowStyleSheet() {
    // Group boxes as a clerk knows them: a thin frame with the caption set into its top line,
    // so controls placed at fixed positions inside the box sit clear of the caption.
    return QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; "
        "left: 7px; top: 0px; padding: 0px 1px; background-color: palette(window); }");
}

void SetupSecondaryWindow(QDialog* window, int clientWidth, int clientHeight) {
    // Only the title, system menu and close box are asked for; MSWindowsFixedSizeDialogHint keeps
    // the border fixed on Windows.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setFont(DialogFont());
    window->setStyleSheet(WindowStyleSheet());
    // setFixedSize sets the widget's own size, which excludes the frame, so the given numbers are
    // the client area.
    window->setFixedSize(clientWidth, clientHeight);
    window->setModal(true);
}

void CentreOverOwner(QWidget* window) {
    QRect area;
    // The owner's top-level window is taken, so a window parented to a child widget is still
    // centred on the whole owner.
    if (QWidget* owner = window->parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen* screen = window->screen())
        area = screen->availableGeometry();
    // No owner and no screen leave the area empty, and the window stays where it is.
    if (area.isEmpty())
        return;
    const QSize frame = window->frameGeometry().size();
    // Example: an area centred at (500, 400) and a 200 by 100 frame put the frame's top-left at
    // (400, 350).
    window->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void DrawFocusFrame(QPainter& painter, const QStyleOption& option) {
    // On a selected row the frame takes the selected text's colour, elsewhere the text's.
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(&option);
    // A focus-rect option whose background is the highlight colour counts as selected, as does any
    // option with State_Selected.
    const bool onSelection = (option.state & QStyle::State_Selected) ||
                             (focus && focus->backgroundColor.isValid() &&
                              focus->backgroundColor == option.palette.color(QPalette::Highlight));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(option.palette.color(onSelection ? QPalette::HighlightedText : QPalette::WindowText),
             1, Qt::DotLine));
    // A one-pixel pen draws a rectangle one pixel wider and taller than given, so shrinking it by
    // one keeps the frame inside the option's rect.
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

namespace {

// The program's style over the desktop's: hints at once, and a focus frame the clerk sees.
class ProgramStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            DrawFocusFrame(*painter, *option);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // The desktop's style only tints the border of a button that has the focus.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        // The base draws the whole button first; the frame goes on top, 4 pixels in from each
        // edge.
        if (element == CE_PushButton && (option->state & State_HasFocus)) {
            QStyleOption frame = *option;
            frame.rect =
                option->rect.adjusted(4, 4, -4, -4);  // inside the border, round the caption
            DrawFocusFrame(*painter, frame);
        }
    }
};

// Keeps every hint up for 250 seconds unless a control asks for its own duration.
class HintDurationFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // A negative duration is the default; a control that set its own keeps it.
            if (widget->toolTipDuration() < 0)
                widget->setToolTipDuration(kHintHidePauseMs);
        }
        return false;
    }
};

class DefaultButtonFilter : public QObject {
  public:
    DefaultButtonFilter(QPushButton* button, QObject* parent) : QObject(parent), m_button(button) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries KeypadModifier, so that modifier is masked out; Enter with Shift,
        // Ctrl or Alt is left to the widget.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A push button that receives the key is pressed itself; any other child presses the
        // panel's button, and the key is consumed either way.
        if (auto* pressed = qobject_cast<QPushButton*>(watched))
            pressed->click();
        else
            m_button->click();
        return true;
    }

  private:
    QPushButton* m_button;
};

}  // namespace

void InstallHintTiming() {
    auto* app = qApp;
    // Without an application object there is nothing to style; the property marks an application
    // already set up.
    if (!app || app->property("blankovedHintTiming").toBool())
        return;
    app->setProperty("blankovedHintTiming", true);
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QApplication::style()->name())));
    app->installEventFilter(new HintDurationFilter(app));
}

void SetPanelDefaultButton(QWidget* panel, QPushButton* button) {
    button->setDefault(true);
    // Parented to the panel, the one filter lives as long as the panel and is shared by all its
    // children.
    auto* filter = new DefaultButtonFilter(button, panel);
    for (QWidget* child : panel->findChildren<QWidget*>()) {
        if (qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QTextEdit*>(child))
            continue;
        // A multi-line editor's direct children, such as its viewport, are skipped too, so Enter
        // there still makes a new line.
        if (child->parentWidget() && (qobject_cast<QPlainTextEdit*>(child->parentWidget()) ||
                                      qobject_cast<QTextEdit*>(child->parentWidget())))
            continue;
        child->installEventFilter(filter);
    }
}
