/*
 * Builds the fixed-size About window on a coloured background: a drawn picture, white labels for
 * the version, the purpose, the site and the e-mail, and a flat Закрыть button that closes it. The
 * site label is rich text holding a real link. The dialog watches that label through an event
 * filter and rewrites its text so the link is underlined while the mouse is over it or it has the
 * focus. LinkLabel makes Tab into the label select the link at once, so Enter opens it.
 */
#include "ui/help/aboutdialog.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "ui/common/pictures.h"
#include "ui/common/windowstyle.h"

namespace {

// Both come from build-time definitions; kSiteUrl serves as the link target and as its visible
// text.
const QString kSiteUrl = QStringLiteral(BLANKOVED_SITE_URL);
const QString kEmail = QStringLiteral(BLANKOVED_EMAIL);

// The site as a link in the label's white bold text, underlined only while it is pointed at or
// has the keyboard focus.
QString siteLink(bool underlined) {
    // The escaped URL fills both %1 places; the two possible results differ only in the
    // decoration, which eventFilter compares before setting.
    return QStringLiteral("<a href=\"%1\" style=\"color: white; text-decoration: %2;\">%1</a>")
        .arg(kSiteUrl.toHtmlEscaped(),
             underlined ? QStringLiteral("underline") : QStringLiteral("none"));
}

// A label holding one link that the keyboard reaches: Tab into it selects the link at once, so
// that Enter opens it.
class LinkLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    // QLabel's own focusNextPrevChild walks the label's links. Calling it with the direction of
    // the arrival selects the one link, forward for Tab and backward for Backtab.
    void focusInEvent(QFocusEvent* event) override {
        QLabel::focusInEvent(event);
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
            focusNextPrevChild(event->reason() == Qt::TabFocusReason);
    }
};

// Fills the label passed in (the LinkLabel below) or else creates a QLabel. Either way the text is
// plain, wrapped and white through the palette, so callers change format or wrapping afterwards.
QLabel* whiteLabel(QWidget* parent, const char* name, const QString& text, bool bold,
                   Qt::Alignment alignment, QLabel* label = nullptr) {
    if (!label)
        label = new QLabel(parent);
    label->setText(text);
    label->setObjectName(QLatin1String(name));
    // Plain text by default, so the version and the e-mail address are never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(const QString& programVersion, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("О программе"));
    SetupLaidOutWindow(this);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(24, 170, 206));
    setPalette(background);
    setAutoFillBackground(true);

    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setObjectName(QStringLiteral("Image1"));
    m_pictureLabel->setPixmap(DrawAboutPicture());

    m_versionLabel = whiteLabel(this, "Label2", QStringLiteral("Версия ") + programVersion, true,
                                Qt::AlignRight | Qt::AlignTop);
    m_purposeLabel =
        whiteLabel(this, "Label1",
                   QStringLiteral("Программа для заполнения школьных аттестатов образца "
                                  "2009-2010 учебного года"),
                   true, Qt::AlignHCenter | Qt::AlignTop);
    SetNoteMinimumWidth(m_purposeLabel, 134);

    // A real link: Tab reaches it, Enter or a click opens the site.
    m_siteLabel = whiteLabel(this, "Label3", QString(), true, Qt::AlignLeft | Qt::AlignVCenter,
                             new LinkLabel(this));
    // whiteLabel turned on wrapping and plain text; the link needs a single line and rich text, so
    // these are set after it.
    m_siteLabel->setWordWrap(false);
    m_siteLabel->setTextFormat(Qt::RichText);
    // Starts without underline; the event filter adds it on hover or focus.
    m_siteLabel->setText(siteLink(false));
    m_siteLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                         Qt::LinksAccessibleByKeyboard);
    // A click or Enter on the link opens it through QDesktopServices, instead of only emitting
    // linkActivated.
    m_siteLabel->setOpenExternalLinks(true);
    m_siteLabel->setToolTip(QStringLiteral("Перейти на сайт"));
    // The dialog filters the label's enter, leave and focus events to redraw the underline.
    m_siteLabel->installEventFilter(this);

    m_emailLabel = whiteLabel(this, "Label4", QStringLiteral("E-mail: ") + kEmail, true,
                              Qt::AlignLeft | Qt::AlignVCenter);
    m_emailLabel->setWordWrap(false);
    // Selectable with the mouse, so the address can be copied.
    m_emailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_closeButton = new QToolButton(this);
    m_closeButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_closeButton->setText(QStringLiteral("&Закрыть"));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; font-weight: bold; border: 1px solid transparent; "
        "padding: 2px 8px; } QToolButton:hover { border-color: white; }"));
    connect(m_closeButton, &QToolButton::clicked, this, &AboutDialog::close);

    // The picture with the version and the purpose beside it; under them the site, the e-mail
    // and "Закрыть" at the right. The window is as large as its picture and texts need.
    setSizeGripEnabled(false);
    auto* layout = new QGridLayout(this);
    // SetFixedSize makes the window take its layout's size hint and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(8, 8, 12, 12);
    layout->setHorizontalSpacing(8);
    // The picture spans rows 0–2 of column 0; row 2 stretches, so the texts beside it stay at the
    // top.
    layout->addWidget(m_pictureLabel, 0, 0, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_versionLabel, 0, 1);
    layout->addWidget(m_purposeLabel, 1, 1);
    layout->setRowMinimumHeight(0, 40);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);
    // An empty row 3, 16 pixels high, separates the picture from the site line.
    layout->addItem(new QSpacerItem(0, 16), 3, 0);
    layout->addWidget(m_siteLabel, 4, 0, 1, 2);
    layout->addWidget(m_emailLabel, 5, 0);
    layout->addWidget(m_closeButton, 5, 1, Qt::AlignRight | Qt::AlignBottom);
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOverOwner(this);
}

// Only Enter, Leave, FocusIn and FocusOut on the site label change the underline. A leaving mouse
// keeps it if the label has the focus, and a lost focus keeps it if the mouse is still over it.
// Every event still goes on to QDialog's handler, so none is consumed here.
bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_siteLabel) {
        bool underlined = false;
        switch (event->type()) {
            case QEvent::Enter:
            case QEvent::FocusIn:
                underlined = true;
                break;
            case QEvent::Leave:
                underlined = m_siteLabel->hasFocus();
                break;
            case QEvent::FocusOut:
                underlined = m_siteLabel->underMouse();
                break;
            default:
                return QDialog::eventFilter(watched, event);
        }
        // Set only when it changes: a new text would drop the link's keyboard focus.
        const QString text = siteLink(underlined);
        if (m_siteLabel->text() != text)
            m_siteLabel->setText(text);
    }
    return QDialog::eventFilter(watched, event);
}
