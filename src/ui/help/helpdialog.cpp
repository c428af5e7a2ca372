#include "ui/help/helpdialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/common/windowstyle.h"
#include "ui/help/helpguide.h"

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

    m_guideText = new QPlainTextEdit(this);
    m_guideText->setObjectName(QStringLiteral("Memo1"));
    m_guideText->setReadOnly(true);
    m_guideText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_guideText->setPlainText(HelpGuideText());
    QFont text = m_guideText->font();
    text.setPointSize(9);
    m_guideText->setFont(text);
    m_guideText->setGeometry(16, 144, 737, 409);

    m_closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    m_closeButton->setObjectName(QStringLiteral("Button1"));
    m_closeButton->setGeometry(678, 568, 75, 25);
    // Enter and Esc close the window too: it is the default button and a dialog's Esc rejects.
    m_closeButton->setDefault(true);
    m_closeButton->setAutoDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &HelpDialog::close);
}

void HelpDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_closeButton->setFocus();
    CentreOverOwner(this);
}
