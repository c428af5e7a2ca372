#include "ui/help/helpdialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/help/helpguide.h"
#include "ui/common/windowstyle.h"

HelpDialog::HelpDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Справка"));
    SetupSecondaryWindow(this, 770, 609);

    // The covering letter, three lines at the top right.
    auto* letter = new QLabel(HelpLetterLines().join(u'\n'), this);
    letter->setObjectName(QStringLiteral("Label1"));
    letter->setTextFormat(Qt::PlainText);
    letter->setAlignment(Qt::AlignRight | Qt::AlignTop);
    letter->setGeometry(370, 10, 384, 48);

    // The guide's title, three centred bold lines.
    auto* title = new QLabel(HelpTitleLines().join(u'\n'), this);
    title->setObjectName(QStringLiteral("Label2"));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(10);
    title->setFont(bold);
    title->setGeometry(16, 70, 737, 60);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(HelpGuideText());
    QFont text = Memo1->font();
    text.setPointSize(9);
    Memo1->setFont(text);
    Memo1->setGeometry(16, 144, 737, 409);

    Button1 = new QPushButton(QStringLiteral("Закрыть"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(678, 568, 75, 25);
    // Enter and Esc close the window too: it is the default button and a dialog's Esc rejects.
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    connect(Button1, &QPushButton::clicked, this, &HelpDialog::Button1Click);
}

void HelpDialog::Button1Click() {
    close();
}

void HelpDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Button1->setFocus();
    CentreOverOwner(this);
}
