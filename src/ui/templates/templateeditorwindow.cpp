#include "ui/templates/templateeditorwindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "print/millimetres.h"
#include "base/apperror.h"
#include "ui/common/dialogs.h"
#include "ui/common/windowstyle.h"

namespace {

// What each page's window looks like beyond its field boxes.
struct PageWindow {
    TemplatePage page;
    const char* objectName;
    const char* caption;
};

const PageWindow kPageWindows[] = {
    {TemplatePage::TitleOrdinary, "Form7", "Макет Титульного листа бланка обычного аттестата"},
    {TemplatePage::TitleSpecial, "Form8",
     "Макет Титульного листа бланка аттестата \"особого образца\" (С отличием, золото, серебро)"},
    {TemplatePage::SupplementTitle, "Form9", "Макет Титульного листа Приложения"},
    {TemplatePage::SupplementGrades, "Form10", "Макет листа Приложения с оценками"},
};

const PageWindow& pageWindow(TemplatePage page) {
    return *std::find_if(std::begin(kPageWindows), std::end(kPageWindows),
                         [page](const PageWindow& w) { return w.page == page; });
}

// The captions of a box's edit boxes, in value order.
const char* const kMemberCaptions[] = {"Слева", "Сверху", "Длина", "Интервал между строками"};

// How to measure the row pitch of the grades spread, under its edit box.
const char* const kPitchExplanations[] = {
    "Найдите точные пересечения миллиметровой шкалы линейки с двумя строками бланка, далее "
    "получившуюся длину делим на количество строк, которые входя в эту длину.",
    "У нас получилось 8.625 мм: 69 мм - высота 8-ми строк"};

// A value that does not convert is framed in red; its hint says why.
const char* const kRefusedValueStyle = "QLineEdit { border: 1px solid #ff0000; }";

}  // namespace

TemplateEditorWindow::TemplateEditorWindow(TemplatePage page, TemplateSet& templates,
                                           QWidget* parent)
    : QDialog(parent),
      m_page(page),
      m_templates(templates),
      m_firstValue(TemplatePageOffset(page)) {
    const PageWindow& window = pageWindow(page);
    setObjectName(QString::fromUtf8(window.objectName));
    setWindowTitle(QString::fromUtf8(window.caption));
    SetupLaidOutWindow(this);
    // The warning in red; the box captions in the usual colour, whatever the main window colours
    // for its own boxes of the same names.
    setStyleSheet(styleSheet() + QStringLiteral("QGroupBox::title { color: palette(window-text); }"
                                                "QLabel#Label2, QLabel#ProblemLabel "
                                                "{ color: #ff0000; }"));

    auto* rule = new QLabel(
        QStringLiteral("Расстояния в мм считаются от левого и верхнего краев бланка до линий "
                       "полей при горизонтальном расположении листа. Именно от самого края "
                       "листа."),
        this);
    rule->setObjectName(QStringLiteral("Label1"));
    rule->setWordWrap(true);
    SetNoteMinimumWidth(rule, 600);
    auto* warning = new QLabel(
        QStringLiteral(
            "Разделителем дробной части является запятая! Иначе при печати появится ошибка."),
        this);
    warning->setObjectName(QStringLiteral("Label2"));

    // A value is a few digits: its edit box is as wide as "0000,000" in the window's font.
    const QFontMetrics metrics(font());
    const int editWidth = metrics.horizontalAdvance(QStringLiteral("000,00")) + 12;
    const int pitchEditWidth = metrics.horizontalAdvance(QStringLiteral("0000,000")) + 12;

    // The pages whose boxes stand three in a row have a middle column; the others two columns.
    bool threeColumns = false;
    for (const TemplateBoxRow& field : TemplateBoxTable())
        threeColumns =
            threeColumns || (field.page == page && field.valueCount == 3 && field.column == 1);
    const int columns = threeColumns ? 3 : 2;

    // The field boxes, walked from the template table: rows top to bottom, columns left, middle
    // and right; a box alone in the middle of its row stands centred over the whole row. Labels
    // are numbered on from the two above.
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(12);
    boxes->setVerticalSpacing(8);
    struct Placed {
        int row;
        int column;
        QVector<QLineEdit*> edits;
    };
    QVector<Placed> placed;
    int labelNumber = 3;
    int boxNumber = 1;
    for (const TemplateBoxRow& field : TemplateBoxTable()) {
        if (field.page != page)
            continue;
        auto* box = new QGroupBox(QString::fromUtf8(field.caption), this);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(boxNumber++));
        box->setToolTip(QString::fromUtf8(field.hint));
        Placed here{field.row, field.column, {}};

        auto addEdit = [&](int part, int width) {
            auto* edit = new QLineEdit(box);
            const int valueIndex = m_firstValue + m_valueEdits.size();
            edit->setObjectName(QStringLiteral("Edit%1").arg(m_valueEdits.size() + 1));
            edit->setFixedWidth(width);
            edit->setText(m_templates.value(valueIndex));
            // The box's text is the value: typing changes the template set at once, and the
            // value is checked as it is typed.
            const int editIndex = m_valueEdits.size();
            connect(edit, &QLineEdit::textChanged, this,
                    [this, valueIndex, editIndex](const QString& text) {
                        m_templates.value(valueIndex) = text;
                        showValueProblem(editIndex);
                    });
            m_valueEdits.append(edit);
            m_valueParts.append({field.box, part});
            here.edits.append(edit);
            return edit;
        };

        if (field.valueCount == 1) {
            auto* pitch = new QVBoxLayout(box);
            pitch->setContentsMargins(10, 16, 10, 10);
            pitch->addWidget(addEdit(3, pitchEditWidth), 0, Qt::AlignLeft);
            for (const char* text : kPitchExplanations) {
                auto* label = new QLabel(QString::fromUtf8(text), box);
                label->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
                label->setWordWrap(true);
                SetNoteMinimumWidth(label, 280);
                pitch->addWidget(label);
            }
        } else {
            // The captioned edit boxes side by side, the free room spread between them.
            auto* values = new QHBoxLayout(box);
            values->setContentsMargins(10, 16, 10, 8);
            values->addStretch(1);
            for (int k = 0; k < field.valueCount; ++k) {
                if (k > 0)
                    values->addStretch(1);
                auto* label = new QLabel(QString::fromUtf8(kMemberCaptions[k]), box);
                label->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
                values->addWidget(label);
                values->addSpacing(3);
                label->setBuddy(addEdit(k, editWidth));
                values->addWidget(m_valueEdits.last());
            }
            values->addStretch(1);
        }

        const bool alone = field.column == 1 &&
                           std::none_of(TemplateBoxTable().begin(), TemplateBoxTable().end(),
                                        [&](const TemplateBoxRow& other) {
                                            return other.page == page && other.row == field.row &&
                                                   other.column != 1;
                                        });
        if (alone)
            boxes->addWidget(box, field.row, 0, 1, columns, Qt::AlignHCenter);
        else
            boxes->addWidget(box, field.row, threeColumns ? field.column : field.column / 2);
        placed.append(here);
    }
    for (int column = 0; column < columns; ++column)
        boxes->setColumnStretch(column, 1);

    m_problemLabel = new QLabel(this);
    m_problemLabel->setObjectName(QStringLiteral("ProblemLabel"));
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setTextFormat(Qt::PlainText);
    // Room for a message of three lines when the window is at its narrowest.
    m_problemLabel->setMinimumHeight(m_problemLabel->fontMetrics().lineSpacing() * 3);

    // "Сохранить" on the left, "Отмена" on the right.
    auto* save = new QPushButton(QStringLiteral("&Сохранить"), this);
    save->setObjectName(QStringLiteral("Button1"));
    save->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("&Отмена"), this);
    m_cancelButton->setObjectName(QStringLiteral("Button2"));
    m_cancelButton->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TemplateEditorWindow::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &TemplateEditorWindow::cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(rule);
    layout->addWidget(warning);
    layout->addSpacing(4);
    layout->addLayout(boxes);
    layout->addStretch();
    layout->addWidget(m_problemLabel);
    layout->addLayout(buttons);

    // Tab in reading order: row by row, left to right, then the two buttons.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    QWidget* previous = nullptr;
    for (const Placed& p : placed)
        for (QLineEdit* edit : p.edits) {
            if (previous)
                setTabOrder(previous, edit);
            previous = edit;
        }
    setTabOrder(previous, save);
    setTabOrder(save, m_cancelButton);

    m_backup = pageValues();
    for (int i = 0; i < m_valueEdits.size(); ++i)
        showValueProblem(i);
}

void TemplateEditorWindow::openFromMenu() {
    m_backup = QVector<QString>(m_valueEdits.size());
    for (int i = 0; i < m_valueEdits.size(); ++i)
        m_backup[i] = m_templates.value(m_firstValue + i);
    showTemplateValues();
    // The file named in the messages may have changed since the window was last open.
    for (int i = 0; i < m_valueEdits.size(); ++i)
        showValueProblem(i);
    exec();
}

void TemplateEditorWindow::showTemplateValues() {
    for (int i = 0; i < m_valueEdits.size(); ++i)
        if (m_valueEdits[i]->text() != m_templates.value(m_firstValue + i))
            m_valueEdits[i]->setText(m_templates.value(m_firstValue + i));
}

QVector<QString> TemplateEditorWindow::pageValues() const {
    QVector<QString> values(m_valueEdits.size());
    for (int i = 0; i < m_valueEdits.size(); ++i)
        values[i] = m_templates.value(m_firstValue + i);
    return values;
}

QString TemplateEditorWindow::valueProblem(int editIndex) const {
    const ValuePart& part = m_valueParts.at(editIndex);
    try {
        ParseTemplateMm(m_templates.value(m_firstValue + editIndex), m_templates, m_page, part.box,
                        part.part);
    } catch (const AppError& e) {
        return e.message();
    }
    return QString();
}

void TemplateEditorWindow::showValueProblem(int editIndex) {
    QLineEdit* edit = m_valueEdits.at(editIndex);
    const QString problem = valueProblem(editIndex);
    edit->setStyleSheet(problem.isEmpty() ? QString() : QString::fromUtf8(kRefusedValueStyle));
    edit->setToolTip(problem);
    // The line above the buttons tells the first value still to correct.
    QString first;
    for (const QLineEdit* other : m_valueEdits)
        if (!other->toolTip().isEmpty()) {
            first = other->toolTip();
            break;
        }
    m_problemLabel->setText(first);
    m_problemLabel->setVisible(!first.isEmpty());
}

bool TemplateEditorWindow::refuseValueThatIsNoNumber() {
    for (int i = 0; i < m_valueEdits.size(); ++i) {
        // A value the window opened with (a template file may hold an empty or older value) is
        // shown framed but does not stop the window: only a value typed now must be a number.
        if (i < m_backup.size() && m_templates.value(m_firstValue + i) == m_backup[i])
            continue;
        const QString problem = valueProblem(i);
        if (problem.isEmpty())
            continue;
        AppDialogs().error(this, problem);
        m_valueEdits[i]->setFocus(Qt::OtherFocusReason);
        m_valueEdits[i]->selectAll();
        return true;
    }
    return false;
}

void TemplateEditorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOverOwner(this);
}

void TemplateEditorWindow::save() {
    if (refuseValueThatIsNoNumber())
        return;
    QDialog::done(QDialog::Accepted);
    emit templatesModified();
}

void TemplateEditorWindow::cancel() {
    QDialog::done(QDialog::Rejected);
    for (int i = 0; i < m_valueEdits.size() && i < m_backup.size(); ++i)
        m_valueEdits[i]->setText(m_backup[i]);
}

void TemplateEditorWindow::reject() {
    m_cancelButton->click();
}

void TemplateEditorWindow::closeEvent(QCloseEvent* event) {
    // The close box keeps what was typed; a change then counts as a change to save, so that
    // the closing question protects it. A value typed now that is no number is not kept: the
    // window stays open on it.
    const bool changed = pageValues() != m_backup;
    if (refuseValueThatIsNoNumber()) {
        event->ignore();
        return;
    }
    QDialog::done(QDialog::Rejected);
    event->accept();
    if (changed)
        emit templatesModified();
}
