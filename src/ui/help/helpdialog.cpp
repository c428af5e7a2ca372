#include "ui/help/helpdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/windowstyle.h"
#include "ui/help/helpguide.h"

namespace {

// The guide opens about 95 characters wide and 25 lines high; the window may be made smaller,
// down to a third of that, or larger.
class GuideText : public QPlainTextEdit {
  public:
    using QPlainTextEdit::QPlainTextEdit;
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.averageCharWidth() * 95, metrics.lineSpacing() * 25};
    }
    QSize minimumSizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.averageCharWidth() * 40, metrics.lineSpacing() * 8};
    }
};

}  // namespace

HelpDialog::HelpDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Справка"));
    SetupLaidOutWindow(this);

    // The covering letter, three lines at the top right.
    auto* letter = new QLabel(HelpLetterLines().join(u'\n'), this);
    letter->setObjectName(QStringLiteral("Label1"));
    letter->setTextFormat(Qt::PlainText);
    letter->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The guide's title, three centred bold lines.
    auto* title = new QLabel(HelpTitleLines().join(u'\n'), this);
    title->setObjectName(QStringLiteral("Label2"));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(10);
    title->setFont(bold);

    m_guideText = new GuideText(this);
    m_guideText->setObjectName(QStringLiteral("Memo1"));
    m_guideText->setReadOnly(true);
    m_guideText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_guideText->setPlainText(HelpGuideText());
    QFont text = m_guideText->font();
    text.setPointSize(9);
    m_guideText->setFont(text);

    m_closeButton = new QPushButton(QStringLiteral("&Закрыть"), this);
    m_closeButton->setObjectName(QStringLiteral("Button1"));
    // Enter and Esc close the window too: it is the default button and a dialog's Esc rejects.
    m_closeButton->setDefault(true);
    m_closeButton->setAutoDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &HelpDialog::close);

    // The letter at the top right, the title centred, the guide taking what the window grows
    // by, "Закрыть" at the bottom right.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 14);
    layout->addWidget(letter);
    layout->addSpacing(8);
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addWidget(m_guideText, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
}

void HelpDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_closeButton->setFocus();
    CentreOverOwner(this);
}
