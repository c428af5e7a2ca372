#include "ui/main/subjectlistpanel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "project/projectfiles.h"
#include "records/graduatefields.h"
#include "ui/common/dialogs.h"
#include "ui/common/runcommand.h"
#include "ui/common/windowstyle.h"
#include "ui/main/panelwidgets.h"

SubjectListPanel::SubjectListPanel(QWidget* parent) : QGroupBox(parent) {
    SetUpPanel(this, "GroupBox2", QStringLiteral(" Список предметов  "), 561);
    QGroupBox* box = this;
    m_subjectsEdit = new QPlainTextEdit(box);
    m_subjectsEdit->setObjectName(QStringLiteral("Memo1"));
    m_subjectsEdit->setGeometry(16, 24, 281, 473);
    m_subjectsEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_subjectsEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* doneButton = MakeButton(box, 6, QStringLiteral("Готово"), QRect(32, 520, 75, 25));
    auto* cancelButton = MakeButton(box, 5, QStringLiteral("Отмена"), QRect(208, 520, 75, 25));
    ConnectCommand(doneButton, this, [this] { done(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        setText(m_snapshot);
        emit cancelled();
    });

    auto* rule = new QFrame(box);
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(309, 16, 2, 529);

    const QColor red(255, 0, 0);
    const int x = 8;
    const int width = 321;
    QGroupBox* info =
        FramedBox(box, "GroupBox6", QStringLiteral(" Информация  "), QRect(320, 16, 337, 113));
    int y = PlaceWrappedLabel(
        info, "Label13",
        QStringLiteral("В поле слева добавьте список предметов, по которым планируется "
                       "выставлять оценки выпускникам. Корректность написания предметов указана в "
                       "Приказе МинОбразования, регламентирующем правила заполнения аттестата."),
        x, 17, width);
    PlaceWrappedLabel(info, "Label15",
                      QStringLiteral("В аттестате предметы будут расположены именно в том "
                                     "порядке, в каком они здесь указаны"),
                      x, y + 4, width);

    QGroupBox* rules =
        FramedBox(box, "GroupBox7", QStringLiteral(" Указание  "), QRect(320, 136, 337, 169));
    y = PlaceWrappedLabel(rules, "Label14",
                          QStringLiteral("Каждый предмет необходимо размещать с новой строки! "
                                         "Пропуски строк не допускаются!"),
                          x, 17, width, red);
    y = PlaceWrappedLabel(rules, "Label16",
                          QStringLiteral("Названия предметов необходимо указывать с заглавной "
                                         "буквы."),
                          x, y + 4, width);
    PlaceWrappedLabel(
        rules, "Label20",
        QStringLiteral("В данном списке указывайте все предметы, которые будут фигурировать в "
                       "аттестатах. Если тот или иной предмет относится не ко всем выпускникам, "
                       "то такой предмет необходимо все равно указать в данном списке. В данном "
                       "случае оценку по этому предмету выпускнику выставлять не нужно (тогда "
                       "этот предмет не появится в аттестате)."),
        x, y + 4, width);

    QGroupBox* warning =
        FramedBox(box, "GroupBox4", QStringLiteral(" Предупреждение  "), QRect(320, 312, 337, 161));
    PlaceWrappedLabel(
        warning, "Label2",
        QStringLiteral(
            "Запрещено исправлять существующие предметы (добавлять и удалять можно). В случае, "
            "если после того, как были выставлены оценки выпускнику, и Вы изменили один из "
            "существующих предметов (не удалили или добавили, а именно изменили существующий), "
            "то всем выпускникам, которым уже выставили оценку по измененному предмету, придется "
            "проставлять оценки по этому предмету заново. Будьте внимательны! Проверяйте список "
            "предметов на наличие орфографических ошибок до момента заполнения оценок! Именно в "
            "этом виде они будут распечатаны в аттестате!"),
        x, 17, width);
    QGroupBox* removal =
        FramedBox(box, "GroupBox5", QStringLiteral(" Предупреждение  "), QRect(320, 480, 337, 65));
    PlaceWrappedLabel(removal, "Label1",
                      QStringLiteral("Будьте осторожны с удалением предметов! В случае удаления "
                                     "предмета в аттестате он фигурировать не будет, даже если "
                                     "ранее была выставлена оценка! "),
                      x, 17, width);

    SetPanelDefaultButton(box, doneButton);
    hide();
}

QString SubjectListPanel::text() const {
    return m_subjectsEdit->toPlainText();
}

void SubjectListPanel::setText(const QString& text) {
    m_subjectsEdit->setPlainText(text);
}

QStringList SubjectListPanel::subjectNames() const {
    return SubjectLines(text());
}

void SubjectListPanel::takeSnapshot() {
    m_snapshot = m_baseline = text();
}

void SubjectListPanel::noteSaved() {
    m_baseline = text();
}

bool SubjectListPanel::changedSinceBaseline() const {
    return text() != m_baseline;
}

void SubjectListPanel::done() {
    const QString problem = SubjectListProblem(text());
    if (!problem.isEmpty()) {
        AppDialogs().message(this, problem);
        return;
    }
    emit accepted();
}
