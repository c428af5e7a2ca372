/*
 * Builds the modal editor for one template page's print positions: a fixed-size dialog whose field
 * boxes and edit boxes are laid out from the page's entry in kPageWindows and from the box specs
 * of that page. Each edit box is bound to one value of the shared TemplateSet, m_firstValue plus
 * its creation index, and writes every keystroke straight into it. Saving closes and reports the
 * change. Cancelling, by button or Escape, writes the values remembered in m_backup back through
 * the edits. The close box keeps what was typed.
 */
#include "templates/templateeditorwindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// What each page's window looks like beyond its field boxes.
struct PageWindow {
    TemplatePage page;
    // objectName and caption become the dialog's object name and title; clientSize's height is the
    // least height the buttons are pushed down to.
    const char* objectName;
    const char* caption;
    QSize clientSize;  // at the least; a larger desktop font makes the window taller
    int boxWidth;      // the width of an ordinary field box
};

const PageWindow kPageWindows[] = {
    {TemplatePage::TitleOrdinary, "TForm7", "Макет Титульного листа бланка обычного аттестата",
     QSize(862, 432), 273},
    {TemplatePage::TitleSpecial, "TForm8",
     "Макет Титульного листа бланка аттестата \"особого образца\" (С отличием, золото, серебро)",
     QSize(862, 432), 273},
    {TemplatePage::SupplementTitle, "TForm9", "Макет Титульного листа Приложения", QSize(862, 390),
     273},
    {TemplatePage::SupplementGrades, "TForm10", "Макет листа Приложения с оценками",
     QSize(733, 370), 345},
};

// Returns the kPageWindows entry whose page matches, found by a linear search over the table.
const PageWindow& pageWindow(TemplatePage page) {
    return *std::find_if(std::begin(kPageWindows), std::end(kPageWindows),
                         [page](const PageWindow& w) { return w.page == page; });
}

// The captions of a box's edit boxes, in value order.
const char* const kMemberCaptions[] = {"Слева", "Сверху", "Длина", "Интервал между строками"};

constexpr int kMargin = 8;
constexpr int kBoxHeight = 49;
constexpr int kRowGap = 8;
constexpr int kEditWidth = 41;
// The additional-information box holds a fourth value and is wider; the row pitch box holds one
// value with two labels explaining how to measure it.
constexpr int kWideBoxWidth = 465;
constexpr QSize kPitchBoxSize(305, 129);
constexpr int kPitchEditWidth = 65;

}  // namespace

// m_firstValue is the page's first index in the flat template values, so the n-th edit box created
// (counting from 0) shows and edits value m_firstValue + n; the box walk below must therefore meet
// the page's values in their stored order.
TemplateEditorWindow::TemplateEditorWindow(TemplatePage page, TemplateSet& templates,
                                           QWidget* parent)
    : QDialog(parent),
      m_page(page),
      m_templates(templates),
      m_firstValue(TemplatePageOffset(page)) {
    const PageWindow& window = pageWindow(page);
    setObjectName(QString::fromUtf8(window.objectName));
    setWindowTitle(QString::fromUtf8(window.caption));
    // A fixed-size dialog with a title, a system menu and a close button; no minimise or maximise
    // buttons are requested.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const int width = window.clientSize.width();

    auto* rule = new QLabel(
        QStringLiteral("Расстояния в мм считаются от левого и верхнего краев бланка до линий "
                       "полей при горизонтальном расположении листа. Именно от самого края "
                       "листа."),
        this);
    rule->setObjectName(QStringLiteral("Label1"));
    rule->setWordWrap(true);
    // The wrapped rule's height comes from heightForWidth at the label's full width, so a larger
    // font makes it taller and pushes everything below it down.
    rule->setGeometry(kMargin, kMargin, width - 2 * kMargin,
                      rule->heightForWidth(width - 2 * kMargin));
    auto* warning = new QLabel(
        QStringLiteral(
            "Разделителем дробной части является запятая! Иначе при печати появится ошибка."),
        this);
    warning->setObjectName(QStringLiteral("Label2"));
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(red);
    warning->setGeometry(kMargin, rule->geometry().bottom() + 4, width - 2 * kMargin,
                         warning->sizeHint().height());

    // The field boxes, walked from the template table: rows top to bottom, columns left, middle
    // (or centred) and right. Labels are numbered on from the two above.
    const int firstRowTop = warning->geometry().bottom() + 10;
    // Labels 1 and 2 are the two above; boxes and edits are numbered from 1 in the order they are
    // created.
    int labelNumber = 3;
    int boxNumber = 1;
    int bottom = firstRowTop;
    for (const TemplateBoxSpec& spec : TemplateBoxSpecs()) {
        if (spec.page != page)
            continue;
        QSize size(window.boxWidth, kBoxHeight);
        // A four-value box widens to kWideBoxWidth; a one-value box takes the fixed pitch size of
        // 305 by 129.
        if (spec.valueCount == 4)
            size.setWidth(kWideBoxWidth);
        else if (spec.valueCount == 1)
            size = kPitchBoxSize;
        // Column 0 hugs the left margin, column 2 the right, and anything else is centred: with
        // width 862 and a 273-wide box, column 1 starts at (862 - 273) / 2 = 294 and column 2 at
        // 862 - 8 - 273 = 581.
        const int left = spec.column == 0   ? kMargin
                         : spec.column == 2 ? width - kMargin - size.width()
                                            : (width - size.width()) / 2;
        // Rows count from 1 and lie 57 px apart (box height 49 plus gap 8), so row 3 sits 114 px
        // below the first row.
        const int top = firstRowTop + (spec.row - 1) * (kBoxHeight + kRowGap);

        auto* box = new QGroupBox(QString::fromUtf8(spec.caption), this);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(boxNumber++));
        box->setToolTip(QString::fromUtf8(spec.hint));
        box->setGeometry(QRect(QPoint(left, top), size));
        // bottom tracks the lowest box edge, so the buttons land below the tallest column.
        bottom = std::max(bottom, box->geometry().bottom());

        auto addEdit = [&](int x, int y, int editWidth) {
            auto* edit = new QLineEdit(box);
            // Read before the edit is appended, so the index is the edit's position in m_edits.
            const int valueIndex = m_firstValue + m_edits.size();
            edit->setObjectName(QStringLiteral("Edit%1").arg(m_edits.size() + 1));
            edit->setGeometry(x, y, editWidth, 22);
            edit->setText(m_templates.value(valueIndex));
            // The box's text is the value: typing changes the template set at once.
            connect(edit, &QLineEdit::textChanged, this, [this, valueIndex](const QString& text) {
                // valueIndex is captured by value, so each edit writes only its own slot.
                m_templates.value(valueIndex) = text;
            });
            m_edits.append(edit);
        };

        if (spec.valueCount == 1) {
            addEdit(10, 22, kPitchEditWidth);
            const char* const explanations[] = {
                "Найдите точные пересечения миллиметровой шкалы линейки с двумя строками "
                "бланка, далее получившуюся длину делим на количество строк, которые входя в "
                "эту длину.",
                "У нас получилось 8.625 мм: 69 мм - высота 8-ми строк"};
            // The explanation labels stack from y 50 under the edit, each 4 px below the previous
            // label's bottom, at the box width less 20.
            int y = 50;
            for (const char* text : explanations) {
                auto* label = new QLabel(QString::fromUtf8(text), box);
                label->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
                label->setWordWrap(true);
                const int labelWidth = size.width() - 20;
                label->setGeometry(10, y, labelWidth, label->heightForWidth(labelWidth));
                y = label->geometry().bottom() + 4;
            }
            // The pitch box has no captioned edits, so the general layout below is skipped.
            continue;
        }
        // The captioned edit boxes side by side, spread evenly over the box.
        const int slot = (size.width() - 2 * 6) / spec.valueCount;
        // Each slot is (width - 12) / valueCount wide; the edit sits 4 px inside the slot's right
        // end, and its label is right-aligned 3 px before it. For a 273-wide box with 3 values the
        // slot is 87 wide, and the first edit starts at 6 + 87 - 4 - 41 = 48.
        for (int k = 0; k < spec.valueCount; ++k) {
            auto* label = new QLabel(QString::fromUtf8(kMemberCaptions[k]), box);
            label->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
            const int slotRight = 6 + (k + 1) * slot;
            const int editLeft = slotRight - 4 - kEditWidth;
            const int labelWidth = label->sizeHint().width();
            label->setGeometry(editLeft - 3 - labelWidth, 20, labelWidth, 22);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            addEdit(editLeft, 20, kEditWidth);
            label->setBuddy(m_edits.last());
        }
    }

    // "Сохранить" on the left, "Отмена" on the right.
    const int buttonsTop = std::max(bottom + 12, window.clientSize.height() - kMargin - 27);
    // buttonsTop is the larger of 12 px under the boxes and the client height less margin and
    // button height (432 - 8 - 27 = 397), so the window is never shorter than clientSize.
    auto* save = new QPushButton(QStringLiteral("Сохранить"), this);
    save->setObjectName(QStringLiteral("Button1"));
    save->setDefault(true);
    save->setGeometry(kMargin, buttonsTop, 90, 27);
    m_cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancelButton->setObjectName(QStringLiteral("Button2"));
    // Enter triggers the save button; auto-default is off here so that a focused cancel button
    // does not become the Enter button.
    m_cancelButton->setAutoDefault(false);
    m_cancelButton->setGeometry(width - kMargin - 90, buttonsTop, 90, 27);
    connect(save, &QPushButton::clicked, this, &TemplateEditorWindow::Button1Click);
    connect(m_cancelButton, &QPushButton::clicked, this, &TemplateEditorWindow::Button2Click);

    // The height ends 8 px below the buttons, and the fixed size stops resizing.
    setFixedSize(width, buttonsTop + 27 + kMargin);
    // The first backup holds the values at construction; openFromMenu replaces it on each opening.
    m_backup = pageValues();
}

// Remembers the page's current values for cancelling, shows them in the edits, then runs the
// dialog modally and returns when it closes.
void TemplateEditorWindow::openFromMenu() {
    m_backup = QVector<QString>(m_edits.size());
    for (int i = 0; i < m_edits.size(); ++i)
        m_backup[i] = m_templates.value(m_firstValue + i);
    showTemplateValues();
    exec();
}

// Only edits whose text differs are set, because setText on an edit feeds back into the template
// set through its textChanged handler.
void TemplateEditorWindow::showTemplateValues() {
    for (int i = 0; i < m_edits.size(); ++i)
        if (m_edits[i]->text() != m_templates.value(m_firstValue + i))
            m_edits[i]->setText(m_templates.value(m_firstValue + i));
}

QVector<QString> TemplateEditorWindow::pageValues() const {
    QVector<QString> values(m_edits.size());
    for (int i = 0; i < m_edits.size(); ++i)
        values[i] = m_templates.value(m_firstValue + i);
    return values;
}

// The edits have already written every keystroke into the template set, so saving only closes the
// dialog and then signals templatesModified.
void TemplateEditorWindow::Button1Click() {
    QDialog::done(QDialog::Accepted);
    emit templatesModified();
}

// The dialog is closed first, then each edit is set back to its backup text; the edits' handlers
// carry those texts into the template set, undoing the typing. The loop stops at the shorter of
// the two vectors.
void TemplateEditorWindow::Button2Click() {
    QDialog::done(QDialog::Rejected);
    for (int i = 0; i < m_edits.size() && i < m_backup.size(); ++i)
        m_edits[i]->setText(m_backup[i]);
}

// Escape and any other rejection go through the cancel button, so they restore the backup too.
void TemplateEditorWindow::reject() {
    m_cancelButton->click();
}

void TemplateEditorWindow::closeEvent(QCloseEvent* event) {
    // The close box keeps what was typed; a change then counts as a change to save, so that
    // the closing question protects it.
    const bool changed = pageValues() != m_backup;
    // QDialog's own close handler is not called, because it would call reject() and so restore the
    // backup; the dialog is ended here directly.
    QDialog::done(QDialog::Rejected);
    event->accept();
    if (changed)
        emit templatesModified();
}
