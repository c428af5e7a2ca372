#include "ui/main/panelwidgets.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                   bool bold) {
    QLabel* label = MakeLabel(parent, name, text, bold);
    label->move(x, y);
    label->adjustSize();
    return label;
}

int PlaceWrappedLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                      int width, const QColor& colour) {
    QLabel* label = MakeLabel(parent, name, text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    const int height = label->heightForWidth(width);
    label->setGeometry(x, y, width, height);
    return y + height;
}

QFrame* HorizontalRule(QWidget* parent, int x, int y, int width) {
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(x, y, width, 2);
    return rule;
}

QLineEdit* MakeEdit(QWidget* parent, int number, int x, int y, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Edit%1").arg(number));
    edit->setGeometry(x, y, width, 21);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, int number, const QString& caption, const QRect& rect) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QStringLiteral("Button%1").arg(number));
    button->setGeometry(rect);
    button->setAutoDefault(false);
    return button;
}

void SetUpPanel(QGroupBox* panel, const char* name, const QString& caption, int height) {
    panel->setObjectName(QLatin1String(name));
    panel->setTitle(caption);
    panel->setGeometry(8, 8, 665, height);
}

QGroupBox* FramedBox(QWidget* parent, const char* name, const QString& caption, const QRect& rect) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(rect);
    return box;
}

QDialogButtonBox* AcceptCancelButtons(QDialog* dialog, const QString& acceptCaption) {
    auto* buttons = new QDialogButtonBox(dialog);
    // Each button has its accelerator letter: the caption's own, or else its first letter.
    QPushButton* accept =
        buttons->addButton(acceptCaption.contains(u'&') ? acceptCaption : u'&' + acceptCaption,
                           QDialogButtonBox::AcceptRole);
    accept->setObjectName(QStringLiteral("Button1"));
    accept->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("&Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Button2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
