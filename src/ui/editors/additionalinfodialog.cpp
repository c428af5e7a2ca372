#include "ui/editors/additionalinfodialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "ui/common/dialogs.h"
#include "ui/common/windowstyle.h"

AdditionalInfoDialog::AdditionalInfoDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Дополнительные сведения"));
    SetupSecondaryWindow(this, 688, 498);
    // The information box in blue; the other caption in the usual colour, whatever the main
    // window colours for its own boxes.
    setStyleSheet(styleSheet() +
                  QStringLiteral("QGroupBox::title { color: palette(window-text); }"
                                 "QGroupBox#GroupBox2::title, QGroupBox#GroupBox2 QLabel "
                                 "{ color: #0000ff; }"));

    auto* lines = new QGroupBox(QStringLiteral(" Дополнительные сведения  "), this);
    lines->setObjectName(QStringLiteral("GroupBox1"));
    lines->setGeometry(8, 4, 361, 486);
    for (int i = 0; i < kAdditionalInfoLines; ++i) {
        auto* edit = new QLineEdit(lines);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setGeometry(12, 24 + i * 27, 337, 22);
        m_lineEdits[i] = edit;
    }

    auto* info = new QGroupBox(QStringLiteral(" Информация  "), this);
    info->setObjectName(QStringLiteral("GroupBox2"));
    info->setGeometry(378, 4, 302, 160);
    auto* note = new QLabel(
        QStringLiteral("В приложении к аттестату присутствует раздел \"Дополнительные сведения\". "
                       "Всего дано 17 полей. Распределите необходимые Вам записи в нужном порядке. "
                       "Обращаем Ваше внимание, что при печати программа автоматически строки не "
                       "переносит - именно поэтому здесь присутствуют все 17 полей."),
        info);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setGeometry(10, 24, 282, note->heightForWidth(282));
    info->resize(302, std::max(120, note->geometry().bottom() + 14));
    const int buttonsTop = info->geometry().bottom() + 12;

    auto* remember = new QPushButton(QStringLiteral("Запомнить"), this);
    remember->setObjectName(QStringLiteral("Button3"));
    remember->setToolTip(
        QStringLiteral("Запомнить содержимое полей. ДАННЫЕ В ОПЕРАТИВНОЙ ПАМЯТИ СОХРАНЯЮТСЯ ДО "
                       "ЗАКРЫТИЯ ПРОГРАММЫ !!!"));
    remember->setAutoDefault(false);
    remember->setGeometry(378, buttonsTop, 302, 27);
    auto* paste = new QPushButton(QStringLiteral("Вставить запомненное"), this);
    paste->setObjectName(QStringLiteral("Button4"));
    paste->setToolTip(QStringLiteral("Вставить в поля запомненные данные"));
    paste->setAutoDefault(false);
    paste->setGeometry(378, buttonsTop + 34, 302, 27);

    auto* done = new QPushButton(QStringLiteral("Готово"), this);
    done->setObjectName(QStringLiteral("Button1"));
    done->setDefault(true);
    done->setGeometry(492, 463, 90, 27);
    m_cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancelButton->setObjectName(QStringLiteral("Button2"));
    m_cancelButton->setAutoDefault(false);
    m_cancelButton->setGeometry(590, 463, 90, 27);

    connect(done, &QPushButton::clicked, this, &AdditionalInfoDialog::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &AdditionalInfoDialog::cancel);
    connect(remember, &QPushButton::clicked, this, &AdditionalInfoDialog::rememberLines);
    connect(paste, &QPushButton::clicked, this, &AdditionalInfoDialog::pasteRememberedLines);
}

AdditionalInfoDialog::Lines AdditionalInfoDialog::lines() const {
    Lines out;
    for (int i = 0; i < kAdditionalInfoLines; ++i)
        out[i] = m_lineEdits[i]->text();
    return out;
}

void AdditionalInfoDialog::setLines(const Lines& lines) {
    for (int i = 0; i < kAdditionalInfoLines; ++i) {
        m_lineEdits[i]->setText(lines[i]);
        // A long line shows its beginning, not its end.
        m_lineEdits[i]->setCursorPosition(0);
    }
}

void AdditionalInfoDialog::clearLines() {
    setLines(Lines{});
}

void AdditionalInfoDialog::showEvent(QShowEvent* event) {
    // A window restored from the taskbar is not a new opening.
    if (!event->spontaneous())
        m_openedInfo = lines();
    QDialog::showEvent(event);
    CentreOverOwner(this);
}

void AdditionalInfoDialog::reject() {
    m_cancelButton->click();
}

void AdditionalInfoDialog::closeEvent(QCloseEvent* event) {
    QDialog::done(QDialog::Rejected);
    event->accept();
}

void AdditionalInfoDialog::confirm() {
    emit projectModified();
    QDialog::done(QDialog::Accepted);
}

void AdditionalInfoDialog::cancel() {
    QDialog::done(QDialog::Rejected);
    setLines(m_openedInfo);
}

void AdditionalInfoDialog::rememberLines() {
    m_rememberedInfo = lines();
    AppDialogs().information(this,
                             QStringLiteral("Данные полей спешно запомнены в оперативной памяти"));
}

void AdditionalInfoDialog::pasteRememberedLines() {
    setLines(m_rememberedInfo);
}
