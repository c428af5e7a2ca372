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

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(DrawAboutPicture());
    Image1->setGeometry(8, 8, 470, 286);

    Label2 = whiteLabel(this, "Label2", QStringLiteral("Версия ") + programVersion, true,
                        Qt::AlignRight | Qt::AlignTop, QRect(486, 8, 134, 16));
    Label1 = whiteLabel(this, "Label1",
                        QStringLiteral("Программа для заполнения школьных аттестатов образца "
                                       "2009-2010 учебного года"),
                        true, Qt::AlignHCenter | Qt::AlignTop, QRect(486, 48, 134, 90));

    Label3 = whiteLabel(this, "Label3", kSiteUrl, true, Qt::AlignLeft | Qt::AlignVCenter,
                        QRect(16, 318, 440, 18));
    Label3->setWordWrap(false);
    Label3->setToolTip(QStringLiteral("Перейти на сайт"));
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->installEventFilter(this);

    Label4 = whiteLabel(this, "Label4", QStringLiteral("E-mail: ") + kEmail, true,
                        Qt::AlignLeft | Qt::AlignVCenter, QRect(16, 342, 440, 18));
    Label4->setWordWrap(false);
    Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Закрыть"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; font-weight: bold; border: 1px solid transparent; "
        "padding: 2px 8px; } QToolButton:hover { border-color: white; }"));
    SpeedButton1->setGeometry(520, 358, 96, 27);
    connect(SpeedButton1, &QToolButton::clicked, this, &AboutDialog::SpeedButton1Click);
}

void AboutDialog::SpeedButton1Click() {
    close();
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOverOwner(this);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label3) {
        switch (event->type()) {
            case QEvent::Enter:
            case QEvent::Leave: {
                // Underlined only while the pointer is over it; the other styles stay.
                QFont font = Label3->font();
                font.setUnderline(event->type() == QEvent::Enter);
                Label3->setFont(font);
                break;
            }
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                    Label3->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                    QDesktopServices::openUrl(QUrl(kSiteUrl));
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
