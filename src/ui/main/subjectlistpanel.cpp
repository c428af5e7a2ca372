/*
 * Builds the subject list panel: a plain text box holding one subject per line, beside framed
 * notes on how to fill it in. Typing goes to the class at once through setSubjectsText, and the
 * class's subjectsChanged signal brings the text back through refresh, guarded by m_refreshing.
 * "Готово" checks the list with SubjectListProblem before emitting accepted, and "Отмена" reverts
 * the class to the step takeSnapshot recorded when the panel was shown.
 */
#include "ui/main/subjectlistpanel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "project/projectfiles.h"
#include "records/graduatefields.h"
#include "ui/common/dialogs.h"
#include "ui/common/runcommand.h"
#include "ui/common/windowstyle.h"
#include "ui/main/panelwidgets.h"

SubjectListPanel::SubjectListPanel(ClassDocument& document, QWidget* parent)
    : QGroupBox(parent), m_document(document) {
    SetUpPanel(this, "GroupBox2", QStringLiteral(" Список предметов  "));
    QGroupBox* box = this;
    m_subjectsEdit = new QPlainTextEdit(box);
    m_subjectsEdit->setObjectName(QStringLiteral("Memo1"));
    m_subjectsEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With no wrapping, each line seen in the box is one line of the text, that is one subject.
    m_subjectsEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A subject name holds no tab: Tab goes on to the buttons, as everywhere else.
    m_subjectsEdit->setTabChangesFocus(true);
    m_subjectsEdit->setMinimumWidth(240);
    auto* doneButton = MakeButton(box, 6, QStringLiteral("&Готово"));
    auto* cancelButton = MakeButton(box, 5, QStringLiteral("&Отмена"));
    // Goes through done(), which keeps the panel open when the list has a problem.
    ConnectCommand(doneButton, this, [this] { done(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        // Reverted before cancelled is emitted; the revert's subjectsChanged also puts the old
        // list back into the box through refresh.
        m_document.revertTo(m_snapshot);
        emit cancelled();
    });

    auto* left = new QVBoxLayout;
    left->addWidget(m_subjectsEdit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(doneButton);
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    left->addLayout(buttons);

    auto* rule = new QFrame(box);
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Sunken);

    const QColor red(255, 0, 0);
    // The labels are made on the panel and moved into the frame here, so each frame owns its
    // labels and lays them out one under another.
    auto framed = [box](const char* name, const QString& caption,
                        std::initializer_list<QLabel*> labels) {
        QGroupBox* frame = FramedBox(box, name, caption);
        auto* layout = new QVBoxLayout(frame);
        for (QLabel* label : labels) {
            label->setParent(frame);
            layout->addWidget(label);
        }
        return frame;
    };
    QGroupBox* info = framed(
        "GroupBox6", QStringLiteral(" Информация  "),
        {WrappedLabel(
             box, "Label13",
             QStringLiteral("В поле слева добавьте список предметов, по которым планируется "
                            "выставлять оценки выпускникам. Корректность написания предметов "
                            "указана в Приказе МинОбразования, регламентирующем правила "
                            "заполнения аттестата.")),
         WrappedLabel(box, "Label15",
                      QStringLiteral("В аттестате предметы будут расположены именно в том "
                                     "порядке, в каком они здесь указаны"))});
    QGroupBox* rules = framed(
        "GroupBox7", QStringLiteral(" Указание  "),
        {WrappedLabel(box, "Label14",
                      QStringLiteral("Каждый предмет необходимо размещать с новой строки! "
                                     "Пропуски строк не допускаются!"),
                      red),
         WrappedLabel(box, "Label16",
                      QStringLiteral("Названия предметов необходимо указывать с заглавной "
                                     "буквы.")),
         WrappedLabel(
             box, "Label20",
             QStringLiteral("В данном списке указывайте все предметы, которые будут фигурировать "
                            "в аттестатах. Если тот или иной предмет относится не ко всем "
                            "выпускникам, то такой предмет необходимо все равно указать в данном "
                            "списке. В данном случае оценку по этому предмету выпускнику "
                            "выставлять не нужно (тогда этот предмет не появится в "
                            "аттестате)."))});
    QGroupBox* warning = framed(
        "GroupBox4", QStringLiteral(" Предупреждение  "),
        {WrappedLabel(
            box, "Label2",
            QStringLiteral(
                "Запрещено исправлять существующие предметы (добавлять и удалять можно). В "
                "случае, если после того, как были выставлены оценки выпускнику, и Вы изменили "
                "один из существующих предметов (не удалили или добавили, а именно изменили "
                "существующий), то всем выпускникам, которым уже выставили оценку по измененному "
                "предмету, придется проставлять оценки по этому предмету заново. Будьте "
                "внимательны! Проверяйте список предметов на наличие орфографических ошибок до "
                "момента заполнения оценок! Именно в этом виде они будут распечатаны в "
                "аттестате!"))});
    QGroupBox* removal = framed(
        "GroupBox5", QStringLiteral(" Предупреждение  "),
        {WrappedLabel(box, "Label1",
                      QStringLiteral("Будьте осторожны с удалением предметов! В случае удаления "
                                     "предмета в аттестате он фигурировать не будет, даже если "
                                     "ранее была выставлена оценка! "))});
    auto* right = new QVBoxLayout;
    for (QGroupBox* frame : {info, rules, warning, removal})
        right->addWidget(frame);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(box);
    layout->addLayout(left, 5);
    layout->addWidget(rule);
    layout->addLayout(right, 6);

    SetPanelDefaultButton(box, doneButton);
    SetPanelEscapeButton(box, cancelButton);

    // The list goes to the class as it is typed; one stretch of typing is one step of
    // "Отменить".
    LeaveUndoToTheClass(m_subjectsEdit);
    // Every keystroke sends the whole text with the same SubjectsKey, so a stretch of typing can
    // be joined into one undo step; while refresh fills the box, its textChanged is ignored so the
    // class's own text is not sent back.
    connect(m_subjectsEdit, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_refreshing)
            m_document.setSubjectsText(m_subjectsEdit->toPlainText(), ClassDocument::SubjectsKey);
    });
    connect(&m_document, &ClassDocument::subjectsChanged, this, &SubjectListPanel::refresh);
    refresh();
}

// Returns early when the box already shows the class's text, which is the case for the echo of
// each keystroke; otherwise setPlainText would move the cursor to the start on every key.
void SubjectListPanel::refresh() {
    if (m_subjectsEdit->toPlainText() == m_document.subjectsText())
        return;
    m_refreshing = true;
    m_subjectsEdit->setPlainText(m_document.subjectsText());
    m_refreshing = false;
}

// Read by done() for the check before the panel is accepted.
QString SubjectListPanel::text() const {
    return m_subjectsEdit->toPlainText();
}

// Must run each time the panel is shown so that cancel returns to this step.
void SubjectListPanel::takeSnapshot() {
    m_snapshot = m_document.startEditing();
}

void SubjectListPanel::focusFirstField() {
    m_subjectsEdit->setFocus();
}

// An empty problem text means the list passes; otherwise the message is shown and the panel stays
// open, with the typed list still in the class, since nothing is reverted here.
void SubjectListPanel::done() {
    const QString problem = SubjectListProblem(text());
    if (!problem.isEmpty()) {
        AppDialogs().message(this, problem);
        return;
    }
    emit accepted();
}
