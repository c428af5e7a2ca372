/*
 * Builds and runs the modal window for one graduate: twelve personal edits in four framed boxes, a
 * grid of subjects and grades, and buttons for the 17 additional lines, saving and cancelling.
 * addGraduate and editGraduate fill the controls and rebuild the grid from the subject names, then
 * call run. run records the input as it stood on opening and blocks in exec until save, cancel or
 * closing ends it through finish. save reads the controls into a GraduateRecord, checks it with
 * FindGraduateRecordProblem and stores it in m_saved, which run returns. The
 * additional-information window must be set first, since clearFields, editGraduate, save and
 * enteredInput all use it.
 */
#include "ui/editors/graduateeditordialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "records/dates.h"
#include "records/graduatefields.h"
#include "records/graduaterecord.h"
#include "ui/common/dialogs.h"
#include "ui/common/windowstyle.h"
#include "ui/editors/additionalinfodialog.h"
#include "ui/editors/dativeproposal.h"
#include "ui/editors/gradegrid.h"

namespace {

// Caption and tooltip for one personal edit. The table's index is the edit's index in
// m_personalFieldEdits, and the constructor's loop picks the box from it: 0–2 nominative, 3–5
// dative, 6–8 birth date, 9–11 certificate.
struct PersonalField {
    const char* caption;  // the label above the edit
    // Shown as the edit's tooltip, not as text inside the edit.
    const char* hint;
};

// Edit1 to Edit12: record fields 1 to 12.
const std::array<PersonalField, 12> kPersonalFields = {{
    {"Фамилия", "(напр., Ладожский)"},
    {"Имя", "(напр., Глеб)"},
    {"Отчество", "(напр., Олегович)"},
    {"Фамилия", "(напр., Ладожскому)"},
    {"Имя", "(напр., Глебу)"},
    {"Отчество", "(напр., Олеговичу)"},
    {"День", "(например, 02)"},
    {"Месяц", "(например, марта)"},
    {"Год", "(например, 1994)"},
    {"Код", "(например, 37)"},
    {"Серия", "(например, БС)"},
    {"Номер", "(например, 0000011)"},
}};

// The inner spacing of a framed box: room at the top for the caption set into the frame.
void setBoxMargins(QLayout* layout) {
    layout->setContentsMargins(10, 16, 10, 10);
}

// Creates a framed box owned by parent; the object name is what the dialog's style sheet selects
// on for GroupBox2 and GroupBox3.
QGroupBox* groupBox(QWidget* parent, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromUtf8(name));
    return box;
}

// Word-wrapped, top-left-aligned label for explanatory text; callers then give it a minimum width
// through SetNoteMinimumWidth.
QLabel* noteLabel(QWidget* parent, const char* name, const QString& text) {
    auto* note = new QLabel(text, parent);
    note->setObjectName(QString::fromUtf8(name));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return note;
}

}  // namespace

// Builds every control once; each later addGraduate or editGraduate reuses them and only rebuilds
// the grid's rows.
GraduateEditorDialog::GraduateEditorDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Выпускник"));
    SetupLaidOutWindow(this);
    // The nominative in blue, the dative in red; every other caption in the usual colour,
    // whatever the main window colours for its own boxes of the same names.
    setStyleSheet(styleSheet() +
                  QStringLiteral("QGroupBox::title { color: palette(window-text); }"
                                 "QGroupBox#GroupBox2::title, QGroupBox#GroupBox2 QLabel "
                                 "{ color: #0000ff; }"
                                 "QGroupBox#GroupBox3::title, QGroupBox#GroupBox3 QLabel "
                                 "{ color: #ff0000; }"));

    // GroupBox1 is the parent of the four field boxes and the dative note, which its own grid lays
    // out further down.
    QGroupBox* graduate = groupBox(this, "GroupBox1", QStringLiteral(" Данные выпускника  "));
    QGroupBox* nominative =
        groupBox(graduate, "GroupBox2", QStringLiteral(" В именительном падеже  "));
    QGroupBox* dative = groupBox(graduate, "GroupBox3", QStringLiteral(" В дательном падеже  "));
    QGroupBox* birth = groupBox(graduate, "GroupBox4", QStringLiteral(" Дата рождения  "));
    QGroupBox* certificate =
        groupBox(graduate, "GroupBox5", QStringLiteral(" Код, серия и номер аттестата  "));
    // Under the dative group: the forms there were proposed by the program.
    QLabel* dativeNote = noteLabel(graduate, "Label16",
                                   QStringLiteral("Формы предложены программой, проверьте их."));
    dativeNote->setStyleSheet(QStringLiteral("color: #505050; font-style: italic;"));
    SetNoteMinimumWidth(dativeNote, 170);
    // The note keeps its room while hidden, so the boxes below do not jump.
    QSizePolicy keepRoom = dativeNote->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    dativeNote->setSizePolicy(keepRoom);

    QLabel* birthNote = noteLabel(
        birth, "Label13",
        QStringLiteral("День и год указываются арабскими цифрами, месяц указывается прописью в "
                       "родительном падеже."));
    SetNoteMinimumWidth(birthNote, 330);

    // Each edit with its caption above it: three stacked in the name boxes, three side by side
    // in the date and certificate boxes.
    auto* nominativeLayout = new QVBoxLayout(nominative);
    auto* dativeLayout = new QVBoxLayout(dative);
    auto* birthLayout = new QGridLayout(birth);
    auto* certificateLayout = new QGridLayout(certificate);
    // The note takes row 0 across all three columns, which is why the birth captions and edits
    // start at row 1 below.
    birthLayout->addWidget(birthNote, 0, 0, 1, 3);
    for (QLayout* layout : std::initializer_list<QLayout*>{nominativeLayout, dativeLayout,
                                                           birthLayout, certificateLayout})
        setBoxMargins(layout);
    // Creates Label1–Label12 and Edit1–Edit12. For example, i = 7 goes to the birth box, column 7
    // % 3 = 1, with its caption in row 1 and its edit in row 2.
    for (int i = 0; i < 12; ++i) {
        const PersonalField& field = kPersonalFields[i];
        QWidget* box = i < 3 ? nominative : i < 6 ? dative : i < 9 ? birth : certificate;
        auto* label = new QLabel(QString::fromUtf8(field.caption), box);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setToolTip(QString::fromUtf8(field.hint));
        label->setBuddy(edit);
        if (i < 6) {
            QVBoxLayout* column = i < 3 ? nominativeLayout : dativeLayout;
            column->addWidget(label);
            column->addWidget(edit);
            // Six pixels after the first two fields of a column and none after the third, which is
            // followed by the stretch instead.
            column->addSpacing(i % 3 < 2 ? 6 : 0);
        } else {
            QGridLayout* row = i < 9 ? birthLayout : certificateLayout;
            // Certificate rows start at 0 because that box has no note above its fields.
            const int top = i < 9 ? 1 : 0;
            row->addWidget(label, top, i % 3);
            row->addWidget(edit, top + 1, i % 3);
        }
        // The array order is the record's field order; save, editGraduate and enteredInput all
        // index it that way.
        m_personalFieldEdits[i] = edit;
    }
    // The stretches keep the name fields packed at the top when a name box is taller than its
    // content.
    nominativeLayout->addStretch();
    dativeLayout->addStretch();

    auto* dataLayout = new QGridLayout(graduate);
    setBoxMargins(dataLayout);
    dataLayout->addWidget(nominative, 0, 0);
    dataLayout->addWidget(dative, 0, 1);
    // The note sits in the row under the dative box only, so column 0 of that row stays empty.
    dataLayout->addWidget(dativeNote, 1, 1);
    dataLayout->addWidget(birth, 2, 0, 1, 2);
    dataLayout->addWidget(certificate, 3, 0, 1, 2);
    // Row 4 is empty and takes the spare height, so the boxes stay at the top of GroupBox1.
    dataLayout->setRowStretch(4, 1);

    QGroupBox* grades = groupBox(this, "GroupBox6", QStringLiteral(" Оценки выпускника  "));
    QLabel* gradesNote = noteLabel(
        grades, "Label15",
        QStringLiteral("Список предметов автоматически подставляется из сохраненного ранее "
                       "списка. В случае, если здесь присутствуют предметы, которые отсутствуют "
                       "у того или иного выпускника, то оценку за предмет ставить не нужно - в "
                       "этом случае предмет не будет указан в аттестате."));
    SetNoteMinimumWidth(gradesNote, 220);

    // The grades in a column of 60 pixels; the subjects take the rest of the grid's width.
    m_gradeGrid = new GradeGrid(0, 2, grades);
    m_gradeGrid->setObjectName(QStringLiteral("StringGrid1"));
    m_gradeGrid->setMinimumSize(230, 160);
    m_gradeGrid->setHorizontalHeaderLabels({QStringLiteral("Предметы"), QStringLiteral("Оценки")});
    m_gradeGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Fixed keeps the grade column at the 60 pixels set below, while the stretched subject column
    // takes the rest.
    m_gradeGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_gradeGrid->horizontalHeader()->setSectionsClickable(false);
    m_gradeGrid->horizontalHeader()->setHighlightSections(false);
    m_gradeGrid->setColumnWidth(1, 60);
    m_gradeGrid->verticalHeader()->hide();
    // Rows are fixed at 18 pixels. The minimum section size is lowered too, or the default height
    // would be held at the style's minimum.
    m_gradeGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_gradeGrid->verticalHeader()->setMinimumSectionSize(18);
    m_gradeGrid->verticalHeader()->setDefaultSectionSize(18);
    m_gradeGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // AllEditTriggers opens the editor as soon as a grade cell is clicked or typed into.
    m_gradeGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Tab leaves the grid for the next control in the tab order instead of moving between cells.
    m_gradeGrid->setTabKeyNavigation(false);
    m_gradeGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // m_gradeGrid is declared as a QTableWidget, so GradeGrid's callbacks are reached through a
    // cast. Esc inside the grid goes to reject, that is, to the cancel button.
    static_cast<GradeGrid*>(m_gradeGrid)->escapePressed = [this] { reject(); };
    auto* gradesLayout = new QVBoxLayout(grades);
    setBoxMargins(gradesLayout);
    gradesLayout->addWidget(gradesNote);
    gradesLayout->addWidget(m_gradeGrid, 1);

    auto* more = new QPushButton(QStringLiteral("Заполнить &дополнительные сведения"), this);
    m_additionalInfoButton = more;
    more->setObjectName(QStringLiteral("Button3"));
    // Not auto-default, so it does not become the default button while it has the focus; Enter
    // keeps meaning Сохранить.
    more->setAutoDefault(false);

    auto* save = new QPushButton(QStringLiteral("&Сохранить"), this);
    save->setObjectName(QStringLiteral("Button2"));
    // Default: Enter in any of the edits presses Сохранить.
    save->setDefault(true);
    // Once the last grade is entered, the focus moves on to Сохранить.
    static_cast<GradeGrid*>(m_gradeGrid)->lastGradeEntered = [save] { save->setFocus(); };
    m_cancelButton = new QPushButton(QStringLiteral("&Отмена"), this);
    m_cancelButton->setObjectName(QStringLiteral("Button1"));
    m_cancelButton->setAutoDefault(false);

    // The graduate's data and the button of the 17 lines on the left, the grades on the right,
    // "Сохранить" and "Отмена" under the grades. The grades take what the window grows by.
    auto* left = new QVBoxLayout;
    left->addWidget(graduate, 1);
    left->addWidget(more);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(m_cancelButton);
    auto* right = new QVBoxLayout;
    right->addWidget(grades, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    // Tab in reading order: the names, the date, the certificate, the 17 lines' button, the
    // grades, then the two buttons.
    QVector<QWidget*> tabOrder(m_personalFieldEdits.begin(), m_personalFieldEdits.end());
    tabOrder << more << m_gradeGrid << save << m_cancelButton;
    // Chains each neighbouring pair, for example Edit12 before Button3 and Button3 before the
    // grid.
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Takes the three nominative edits, then the three dative edits, then the note Label16;
    // editGraduate and clearFields call its reset.
    m_dativeProposal = new DativeProposal(
        {m_personalFieldEdits[0], m_personalFieldEdits[1], m_personalFieldEdits[2]},
        {m_personalFieldEdits[3], m_personalFieldEdits[4], m_personalFieldEdits[5]}, dativeNote,
        this);
    // A month typed as its number becomes the word the blank wants once the clerk leaves it.
    QLineEdit* month = m_personalFieldEdits[7];
    connect(month, &QLineEdit::editingFinished, this, [month] {
        // Comparing first skips a needless setText, which would also clear the edit's undo history
        // when MonthAsWord returns the text unchanged.
        const QString word = MonthAsWord(month->text());
        if (word != month->text())
            month->setText(word);
    });

    connect(save, &QPushButton::clicked, this, &GraduateEditorDialog::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &GraduateEditorDialog::cancel);
    connect(more, &QPushButton::clicked, this, &GraduateEditorDialog::openAdditionalInfo);
}

// Drops every connection from the previous window to this dialog, so a replaced window no longer
// forwards its signal. The new window's projectModified is relayed as this dialog's own.
void GraduateEditorDialog::setAdditionalInfoWindow(AdditionalInfoDialog* window) {
    if (m_additionalInfoDialog)
        disconnect(m_additionalInfoDialog, nullptr, this, nullptr);
    m_additionalInfoDialog = window;
    connect(m_additionalInfoDialog, &AdditionalInfoDialog::projectModified, this,
            &GraduateEditorDialog::projectModified);
}

// Centres the window over its owner each time it is shown, after Qt has shown it.
void GraduateEditorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOverOwner(this);
}

// The fields are emptied, the mode set, and the grid rebuilt with empty grade cells; run then
// records this empty state as the opening input.
std::optional<GraduateRecord> GraduateEditorDialog::addGraduate(const QStringList& subjectNames) {
    clearFields();
    m_mode = EditorMode::Adding;
    buildGrid(subjectNames);
    return run();
}

std::optional<GraduateRecord> GraduateEditorDialog::editGraduate(
    const QStringList& subjectNames, const GraduateRecord& record,
    const std::optional<RecordField>& at) {
    // Does not call clearFields: all twelve fields and the 17 lines are overwritten below, and
    // buildGrid gives fresh, empty grade cells.
    m_mode = EditorMode::Editing;
    buildGrid(subjectNames);
    // The elements refer to the record's twelve fields in edit order and are dereferenced to reach
    // the text.
    const auto fields = record.personalFields();
    for (int i = 0; i < 12; ++i) {
        m_personalFieldEdits[i]->setText(*fields[i]);
        // Puts the cursor at the start, so a long value shows its beginning.
        m_personalFieldEdits[i]->setCursorPosition(0);
    }
    m_dativeProposal->reset();  // the saved forms are the clerk's
    AdditionalInfoDialog::Lines lines;
    std::copy(record.additionalInfo.begin(), record.additionalInfo.end(), lines.begin());
    m_additionalInfoDialog->setLines(lines);
    // Grades find their rows by the subject's exact text; a subject no longer listed has no
    // row, and a later entry for the same subject wins.
    for (const GradeEntry& grade : record.grades)
        for (int row = 0; row < m_gradeGrid->rowCount(); ++row)
            if (m_gradeGrid->item(row, 0)->text() == grade.subject)
                m_gradeGrid->item(row, 1)->setText(grade.grade);
    return run(at);
}

void GraduateEditorDialog::clearFields() {
    for (QLineEdit* edit : m_personalFieldEdits)
        edit->clear();
    m_dativeProposal->reset();
    emptyGradeCells();
    m_additionalInfoDialog->clearLines();
}

void GraduateEditorDialog::buildGrid(const QStringList& subjectNames) {
    // A grade editor still open on an old cell is discarded before the rows it belongs to are
    // removed.
    static_cast<GradeGrid*>(m_gradeGrid)->discardOpenEditor();
    // Setting the count to 0 first deletes every old item, so no row keeps a subject or grade from
    // the previous graduate even when the count is unchanged.
    m_gradeGrid->setRowCount(0);
    m_gradeGrid->setRowCount(subjectNames.size());
    // The subject cells take the button colours to look like a fixed column; clearFieldMark puts
    // back this same Button brush after a mark.
    const QBrush fixedBackground = palette().brush(QPalette::Button);
    const QBrush fixedText = palette().brush(QPalette::ButtonText);
    for (int row = 0; row < subjectNames.size(); ++row) {
        auto* subject = new QTableWidgetItem(subjectNames.at(row));
        // Not enabled: the clerk can neither type into nor land on the subject column.
        subject->setFlags(Qt::NoItemFlags);
        // A subject name too long for its column, as wide as the window now is, is cut at the
        // edge; its hint shows it whole.
        subject->setToolTip(subjectNames.at(row));
        subject->setBackground(fixedBackground);
        subject->setForeground(fixedText);
        m_gradeGrid->setItem(row, 0, subject);
        // Every grade cell gets an empty item, so item(row, 1) is never null in save, enteredInput
        // or editGraduate.
        m_gradeGrid->setItem(row, 1, new QTableWidgetItem());
    }
}

// Resets m_saved so that a window left without saving returns nothing; only save sets it before
// finish ends exec.
std::optional<GraduateRecord> GraduateEditorDialog::run(const std::optional<RecordField>& at) {
    m_saved.reset();
    clearFieldMark();
    // Row 0's grade cell is made current, so Tab into the grid lands on the first grade.
    if (m_gradeGrid->rowCount() > 0)
        m_gradeGrid->setCurrentCell(0, 1);
    // The surname takes the focus unless `at` names another field, in which case focusField
    // overrides it.
    m_personalFieldEdits[0]->setFocus();
    if (at)
        focusField(*at);
    // Taken after all loading and before exec. mayLeaveWithoutSaving compares against it, so the
    // loaded record itself does not count as typing.
    m_openedInput = enteredInput();
    exec();
    return m_saved;
}

// Personal fields map by their enum value to the edit array; a grade falls through to the search
// of the grid.
QWidget* GraduateEditorDialog::controlOf(const RecordField& field) {
    switch (field.kind) {
        case RecordField::Kind::Personal:
            return m_personalFieldEdits[static_cast<std::size_t>(field.personal)];
        case RecordField::Kind::AdditionalInfo:
            return m_additionalInfoButton;
        case RecordField::Kind::Grade:
            break;
    }
    // With no rows there is no grade cell to land on, so the surname is returned instead.
    if (m_gradeGrid->rowCount() == 0)
        return m_personalFieldEdits[0];
    // Row 0 is used when no subject matches exactly, for example a subject removed from the list
    // since the record was saved.
    int row = 0;
    for (int r = 0; r < m_gradeGrid->rowCount(); ++r)
        if (m_gradeGrid->item(r, 0)->text() == field.subject) {
            row = r;
            break;
        }
    m_gradeGrid->setCurrentCell(row, 1);
    m_gradeGrid->scrollToItem(m_gradeGrid->item(row, 1));
    return m_gradeGrid;
}

void GraduateEditorDialog::focusField(const RecordField& field) {
    // A soft yellow that reads on both the white edit and the grey subject cell.
    const QColor mark(0xff, 0xec, 0x8b);
    QWidget* control = controlOf(field);
    control->setFocus(Qt::OtherFocusReason);
    // A personal field is marked by a style sheet on the edit itself. The additional-information
    // button gets the focus but no mark.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(mark.name()));
        m_markedControl = edit;
    } else if (control == m_gradeGrid) {
        // The grade cell's editor covers the cell: the subject beside it carries the mark.
        m_markedGradeRow = m_gradeGrid->currentRow();
        m_gradeGrid->item(m_markedGradeRow, 0)->setBackground(mark);
    }
}

// With nothing marked, the null pointer and row -1 make both steps do nothing, because item(-1, 0)
// returns null.
void GraduateEditorDialog::clearFieldMark() {
    if (m_markedControl)
        m_markedControl->setStyleSheet(QString());
    m_markedControl = nullptr;
    if (QTableWidgetItem* subject = m_gradeGrid->item(m_markedGradeRow, 0))
        subject->setBackground(palette().brush(QPalette::Button));
    m_markedGradeRow = -1;
}

// Every closing path goes through here. done ends exec's event loop, and the cells are emptied
// before control returns to it.
void GraduateEditorDialog::finish(int result) {
    clearFieldMark();
    QDialog::done(result);
    // Whatever way the window closes, the grade cells are emptied.
    emptyGradeCells();
}

void GraduateEditorDialog::emptyGradeCells() {
    // An open editor is dropped rather than committed, so a grade still being typed is lost.
    static_cast<GradeGrid*>(m_gradeGrid)->discardOpenEditor();
    for (int row = 0; row < m_gradeGrid->rowCount(); ++row)
        if (QTableWidgetItem* grade = m_gradeGrid->item(row, 1))
            grade->setText(QString());
}

// Commits an open grade editor first, so a grade still being typed is read below.
void GraduateEditorDialog::save() {
    static_cast<GradeGrid*>(m_gradeGrid)->commitOpenEditor();
    emit projectModified();
    // A month typed as a number and never left is turned into its word all the same.
    QLineEdit* month = m_personalFieldEdits[7];
    if (const QString word = MonthAsWord(month->text()); word != month->text())
        month->setText(word);

    GraduateRecord record;
    // The elements point into the fresh record, so writing through them fills it.
    const auto fields = record.personalFields();
    for (int i = 0; i < 12; ++i)
        *fields[i] = m_personalFieldEdits[i]->text();
    const AdditionalInfoDialog::Lines lines = m_additionalInfoDialog->lines();
    std::copy(lines.begin(), lines.end(), record.additionalInfo.begin());
    // An empty grade cell gives no grade.
    for (int row = 0; row < m_gradeGrid->rowCount(); ++row) {
        const QString grade = m_gradeGrid->item(row, 1)->text();
        if (!grade.isEmpty())
            record.grades.append({m_gradeGrid->item(row, 0)->text(), grade});
    }

    // An empty message means the record passed. field is an edit index, or negative when the
    // problem has no edit to point to.
    const RecordProblem problem = FindGraduateRecordProblem(record);
    if (!problem.message.isEmpty()) {
        AppDialogs().message(this, problem.message);
        if (problem.field >= 0) {
            m_personalFieldEdits[problem.field]->setFocus(Qt::OtherFocusReason);
            m_personalFieldEdits[problem.field]->selectAll();
        }
        return;
    }
    // Asks only when not a single grade was entered. Cancel keeps the window open with nothing
    // saved.
    if (record.grades.isEmpty() &&
        !AppDialogs().confirmOkCancel(
            this, QStringLiteral("Оценки не заполнены. Нажмите «ОК» для сохранения выпускника без "
                                 "оценок или «Отмена» для продолжения ввода.")))
        return;
    m_saved = record;

    m_personalFieldEdits[0]->setFocus();
    finish(QDialog::Accepted);
}

// Order: the twelve fields, one grade per grid row, then the lines. A different value at any
// place, or a different number of rows, makes the two lists differ.
QStringList GraduateEditorDialog::enteredInput() const {
    QStringList input;
    for (const QLineEdit* edit : m_personalFieldEdits)
        input << edit->text();
    for (int row = 0; row < m_gradeGrid->rowCount(); ++row)
        input << m_gradeGrid->item(row, 1)->text();
    for (const QString& line : m_additionalInfoDialog->lines())
        input << line;
    return input;
}

// The open editor is committed first, so a grade typed but not yet confirmed counts as a change.
bool GraduateEditorDialog::mayLeaveWithoutSaving() {
    static_cast<GradeGrid*>(m_gradeGrid)->commitOpenEditor();
    // MayDropTyping is asked only when something differs from the opening input.
    return enteredInput() == m_openedInput || MayDropTyping(this);
}

// Clears the fields only after the clerk has agreed, so a refusal leaves everything as it was.
void GraduateEditorDialog::cancel() {
    if (!mayLeaveWithoutSaving())
        return;
    clearFields();
    m_personalFieldEdits[0]->setFocus();
    finish(QDialog::Rejected);
}

void GraduateEditorDialog::openAdditionalInfo() {
    m_additionalInfoDialog->exec();
}

// Sends Esc and every other reject through the cancel button, so the same question and the same
// clearing apply.
void GraduateEditorDialog::reject() {
    m_cancelButton->click();
}

// Unlike cancel, this does not call clearFields. finish still empties the grade cells, and the
// next addGraduate or editGraduate overwrites the rest.
void GraduateEditorDialog::closeEvent(QCloseEvent* event) {
    if (!mayLeaveWithoutSaving()) {
        event->ignore();
        return;
    }
    finish(QDialog::Rejected);
    event->accept();
}
