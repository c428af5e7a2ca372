#include "ui/help/aboutdialog.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QUrl>

#include "ui/common/pictures.h"
#include "ui/common/windowstyle.h"

namespace {

const QString kSiteUrl = QStringLiteral(BLANKOVED_SITE_URL);
const QString kEmail = QStringLiteral(BLANKOVED_EMAIL);

QLabel* whiteLabel(QWidget* parent, const char* name, const QString& text, bool bold,
                   Qt::Alignment alignment, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(const QString& programVersion, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("О программе"));
    SetupSecondaryWindow(this, 628, 397);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(24, 170, 206));
    setPalette(background);
    setAutoFillBackground(true);

    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setObjectName(QStringLiteral("Image1"));
    m_pictureLabel->setPixmap(DrawAboutPicture());
    m_pictureLabel->setGeometry(8, 8, 470, 286);

    m_versionLabel = whiteLabel(this, "Label2", QStringLiteral("Версия ") + programVersion, true,
                                Qt::AlignRight | Qt::AlignTop, QRect(486, 8, 134, 16));
    m_purposeLabel =
        whiteLabel(this, "Label1",
                   QStringLiteral("Программа для заполнения школьных аттестатов образца "
                                  "2009-2010 учебного года"),
                   true, Qt::AlignHCenter | Qt::AlignTop, QRect(486, 48, 134, 90));

    m_siteLabel = whiteLabel(this, "Label3", kSiteUrl, true, Qt::AlignLeft | Qt::AlignVCenter,
                             QRect(16, 318, 440, 18));
    m_siteLabel->setWordWrap(false);
    m_siteLabel->setToolTip(QStringLiteral("Перейти на сайт"));
    m_siteLabel->setCursor(Qt::PointingHandCursor);
    m_siteLabel->installEventFilter(this);

    m_emailLabel = whiteLabel(this, "Label4", QStringLiteral("E-mail: ") + kEmail, true,
                              Qt::AlignLeft | Qt::AlignVCenter, QRect(16, 342, 440, 18));
    m_emailLabel->setWordWrap(false);
    m_emailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_closeButton = new QToolButton(this);
    m_closeButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_closeButton->setText(QStringLiteral("Закрыть"));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; font-weight: bold; border: 1px solid transparent; "
        "padding: 2px 8px; } QToolButton:hover { border-color: white; }"));
    m_closeButton->setGeometry(520, 358, 96, 27);
    connect(m_closeButton, &QToolButton::clicked, this, &AboutDialog::close);
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOverOwner(this);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_siteLabel) {
        switch (event->type()) {
            case QEvent::Enter:
            case QEvent::Leave: {
                // Underlined only while the pointer is over it; the other styles stay.
                QFont font = m_siteLabel->font();
                font.setUnderline(event->type() == QEvent::Enter);
                m_siteLabel->setFont(font);
                break;
            }
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                    m_siteLabel->rect().contains(
                        static_cast<QMouseEvent*>(event)->position().toPoint()))
                    QDesktopServices::openUrl(QUrl(kSiteUrl));
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
