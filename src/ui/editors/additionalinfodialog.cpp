/*
 * Edits the graduate's additional-information lines in a laid-out dialog and settles how each way
 * of closing treats them. A show that is not spontaneous snapshots the lines; "Отмена" and Esc
 * compare against that snapshot, ask before losing typing and restore it, while the title bar's
 * close box and "Готово" close without restoring. "Запомнить" and "Вставить запомненное" copy the
 * lines to and from a member that outlives each showing.
 */
#include "ui/editors/additionalinfodialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/dialogs.h"
#include "ui/common/windowstyle.h"

AdditionalInfoDialog::AdditionalInfoDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Дополнительные сведения"));
    SetupLaidOutWindow(this);
    // The information box in blue; the other caption in the usual colour, whatever the main
    // window colours for its own boxes.
    setStyleSheet(styleSheet() +
                  QStringLiteral("QGroupBox::title { color: palette(window-text); }"
                                 "QGroupBox#GroupBox2::title, QGroupBox#GroupBox2 QLabel "
                                 "{ color: #0000ff; }"));

    auto* lines = new QGroupBox(QStringLiteral(" Дополнительные сведения  "), this);
    lines->setObjectName(QStringLiteral("GroupBox1"));
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(10, 16, 10, 10);
    for (int i = 0; i < kAdditionalInfoLines; ++i) {
        auto* edit = new QLineEdit(lines);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setMinimumWidth(300);
        linesLayout->addWidget(edit);
        // Kept in order, so index i is line i+1 in lines() and setLines.
        m_lineEdits[i] = edit;
    }
    linesLayout->addStretch();

    auto* info = new QGroupBox(QStringLiteral(" Информация  "), this);
    info->setObjectName(QStringLiteral("GroupBox2"));
    auto* note = new QLabel(
        QStringLiteral("В приложении к аттестату присутствует раздел \"Дополнительные сведения\". "
                       "Всего дано 17 полей. Распределите необходимые Вам записи в нужном порядке. "
                       "Обращаем Ваше внимание, что при печати программа автоматически строки не "
                       "переносит - именно поэтому здесь присутствуют все 17 полей."),
        info);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetNoteMinimumWidth(note, 260);
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(10, 16, 10, 10);
    infoLayout->addWidget(note);

    auto* remember = new QPushButton(QStringLiteral("&Запомнить"), this);
    remember->setObjectName(QStringLiteral("Button3"));
    remember->setToolTip(
        QStringLiteral("Запомнить содержимое полей. ДАННЫЕ В ОПЕРАТИВНОЙ ПАМЯТИ СОХРАНЯЮТСЯ ДО "
                       "ЗАКРЫТИЯ ПРОГРАММЫ !!!"));
    // The helper buttons never become the default when focused, so Enter keeps pressing "Готово".
    remember->setAutoDefault(false);
    auto* paste = new QPushButton(QStringLiteral("&Вставить запомненное"), this);
    paste->setObjectName(QStringLiteral("Button4"));
    paste->setToolTip(QStringLiteral("Вставить в поля запомненные данные"));
    paste->setAutoDefault(false);

    auto* done = new QPushButton(QStringLiteral("&Готово"), this);
    done->setObjectName(QStringLiteral("Button1"));
    done->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("&Отмена"), this);
    m_cancelButton->setObjectName(QStringLiteral("Button2"));
    m_cancelButton->setAutoDefault(false);

    // The lines on the left take what the window grows by; on the right the note, the two
    // clipboard buttons and, at the bottom, "Готово" and "Отмена".
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(done);
    buttons->addWidget(m_cancelButton);
    auto* right = new QVBoxLayout;
    right->addWidget(info);
    right->addWidget(remember);
    right->addWidget(paste);
    right->addStretch();
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    // Stretch factor 1 gives the lines' box all the width the window gains.
    layout->addWidget(lines, 1);
    layout->addLayout(right);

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
    // Lines{} holds only empty strings, so every field is emptied.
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
    // Going through the button runs cancel, so Esc asks the same question and restores the same
    // lines as "Отмена".
    m_cancelButton->click();
}

void AdditionalInfoDialog::closeEvent(QCloseEvent* event) {
    // Closes directly, past reject and cancel: no question is asked and the lines are not put back
    // to the snapshot.
    QDialog::done(QDialog::Rejected);
    event->accept();
}

void AdditionalInfoDialog::confirm() {
    // The signal goes out before the dialog finishes.
    emit projectModified();
    QDialog::done(QDialog::Accepted);
}

bool MayDropTyping(QWidget* window) {
    return AppDialogs().confirmYesNo(
        window, QStringLiteral("Закрыть без сохранения? Введённые данные будут потеряны."));
}

void AdditionalInfoDialog::cancel() {
    // Lines typed since the window opened are lost only when the clerk says so.
    if (lines() != m_openedInfo && !MayDropTyping(this))
        return;
    // Restoring after done leaves the fields as they were at opening, so the next showing starts
    // from them.
    QDialog::done(QDialog::Rejected);
    setLines(m_openedInfo);
}

void AdditionalInfoDialog::rememberLines() {
    m_rememberedInfo = lines();
    AppDialogs().information(this,
                             QStringLiteral("Данные полей спешно запомнены в оперативной памяти"));
}

void AdditionalInfoDialog::pasteRememberedLines() {
    // Before any "Запомнить" the remembered lines are all empty, so pasting then clears every
    // field.
    setLines(m_rememberedInfo);
}
