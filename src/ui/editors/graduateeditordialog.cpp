#include "ui/editors/graduateeditordialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <functional>

#include "records/graduatefields.h"
#include "records/graduaterecord.h"
#include "ui/common/dialogs.h"
#include "ui/common/windowstyle.h"
#include "ui/editors/additionalinfodialog.h"
#include "ui/editors/dativeproposal.h"

namespace {

// The grade grid: the subject column is fixed and only the grade cells take typing; the grade
// cell that is current always has its editor open while the grid has the focus, so the clerk
// just types the grade. Tab and Shift+Tab go from grade to grade and leave the grid after the
// last and before the first one, like any other control of the window.
class GradeGrid : public QTableWidget {
  public:
    using QTableWidget::edit;
    using QTableWidget::QTableWidget;

    // What Esc pressed in a grade cell does.
    std::function<void()> escapePressed;
    // What Enter on the last grade does.
    std::function<void()> lastGradeEntered;

    // Puts what the clerk is typing into the cell, so "Сохранить" sees it.
    void commitOpenEditor() {
        if (QWidget* editor = indexWidget(currentIndex()))
            commitData(editor);
    }
    // Closes an open editor without taking its text.
    void discardOpenEditor() {
        if (QWidget* editor = indexWidget(currentIndex()))
            QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

  protected:
    // Enter takes the grade and goes on to the next subject, as the clerk goes down the list;
    // it does not save the graduate half graded. After the last grade it goes on to
    // "Сохранить".
    void keyPressEvent(QKeyEvent* event) override {
        if (typesWithModifier(event)) {
            event->ignore();
            return;
        }
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            QTableWidget::keyPressEvent(event);
            return;
        }
        event->accept();
        commitOpenEditor();
        if (currentRow() + 1 < rowCount())
            setCurrentCell(currentRow() + 1, 1);
        else if (lastGradeEntered)
            lastGradeEntered();
    }
    // A key pressed with Alt or Ctrl (a shortcut missed, Alt+S) never types into a grade.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (event && event->type() == QEvent::KeyPress &&
            typesWithModifier(static_cast<QKeyEvent*>(event)))
            return false;
        const bool editing = QTableWidget::edit(index, trigger, event);
        if (QWidget* editor = indexWidget(index))
            editor->installEventFilter(this);
        return editing;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) &&
            typesWithModifier(static_cast<QKeyEvent*>(event)))
            return true;
        return QTableWidget::eventFilter(watched, event);
    }
    void focusInEvent(QFocusEvent* event) override {
        QTableWidget::focusInEvent(event);
        openCurrentEditor();
    }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        if (hint == QAbstractItemDelegate::EditNextItem ||
            hint == QAbstractItemDelegate::EditPreviousItem) {
            // Tab or Shift+Tab in a grade cell: the grade is taken (the cell's editor committed
            // it), then the next or previous grade opens, or the focus leaves the grid.
            const bool forward = hint == QAbstractItemDelegate::EditNextItem;
            const int row = currentRow() + (forward ? 1 : -1);
            const bool leaving = row < 0 || row >= rowCount();
            m_leaving = leaving;
            QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_leaving = false;
            if (leaving) {
                leaveGrid(forward);
            } else {
                setCurrentCell(row, 1);
                openCurrentEditorLater();
            }
            return;
        }
        QTableWidget::closeEditor(editor, hint);
        if (hint == QAbstractItemDelegate::RevertModelCache) {
            // Esc in a grade cell is Esc of the window: the cell editor, always open, would
            // otherwise swallow it every time and "Отмена" could not be reached by the key.
            QMetaObject::invokeMethod(
                this, [this] { escapePressed(); }, Qt::QueuedConnection);
            return;
        }
        // Enter finished a grade: keep the editor shown on the current cell.
        openCurrentEditorLater();
    }

  private:
    static bool typesWithModifier(const QKeyEvent* event) {
        if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
            return false;
        // Copy, paste and the other editing keys of a line still work in a grade cell.
        for (const QKeySequence::StandardKey key :
             {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
              QKeySequence::Redo, QKeySequence::SelectAll})
            if (event->matches(key))
                return false;
        return !event->text().isEmpty() && event->text().at(0).isPrint();
    }
    // Gives the focus to the control before or after the grid in the window's Tab order.
    void leaveGrid(bool forward) {
        QWidget* next = this;
        do
            next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        while (next != this && (isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) ||
                                !next->isVisibleTo(window()) || !next->isEnabled()));
        if (next != this)
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    void openCurrentEditorLater() {
        QMetaObject::invokeMethod(
            this, [this] { openCurrentEditor(); }, Qt::QueuedConnection);
    }
    void openCurrentEditor() {
        const QModelIndex current = currentIndex();
        if (!m_leaving && hasFocus() && isVisible() && current.isValid() && current.column() == 1 &&
            state() != EditingState)
            edit(current);
    }

    bool m_leaving = false;  // Tab or Shift+Tab is taking the focus out of the grid
};

struct PersonalField {
    const char* caption;  // the label above the edit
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

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& title, QRect geometry) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(geometry);
    return box;
}

}  // namespace

GraduateEditorDialog::GraduateEditorDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Оценки выпускника"));
    SetupSecondaryWindow(this, 751, 560);
    // The nominative in blue, the dative in red; every other caption in the usual colour,
    // whatever the main window colours for its own boxes of the same names.
    setStyleSheet(styleSheet() +
                  QStringLiteral("QGroupBox::title { color: palette(window-text); }"
                                 "QGroupBox#GroupBox2::title, QGroupBox#GroupBox2 QLabel "
                                 "{ color: #0000ff; }"
                                 "QGroupBox#GroupBox3::title, QGroupBox#GroupBox3 QLabel "
                                 "{ color: #ff0000; }"));

    QGroupBox* data =
        groupBox(this, "GroupBox1", QStringLiteral(" Данные выпускника  "), QRect(8, 4, 458, 470));
    QGroupBox* nominative = groupBox(data, "GroupBox2", QStringLiteral(" В именительном падеже  "),
                                     QRect(10, 24, 214, 182));
    QGroupBox* dative = groupBox(data, "GroupBox3", QStringLiteral(" В дательном падеже  "),
                                 QRect(234, 24, 214, 182));
    QGroupBox* birth =
        groupBox(data, "GroupBox4", QStringLiteral(" Дата рождения  "), QRect(10, 238, 438, 126));
    QGroupBox* certificate =
        groupBox(data, "GroupBox5", QStringLiteral(" Код, серия и номер аттестата  "),
                 QRect(10, 370, 438, 92));
    // Under the dative group: the forms there were proposed by the program.
    auto* dativeNote = new QLabel(
        QStringLiteral("Формы предложены программой, проверьте их."), data);
    dativeNote->setObjectName(QStringLiteral("Label16"));
    dativeNote->setWordWrap(true);
    dativeNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dativeNote->setStyleSheet(QStringLiteral("color: #505050; font-style: italic;"));
    dativeNote->setGeometry(238, 207, 210, 30);

    auto* birthNote = new QLabel(
        QStringLiteral("День и год указываются арабскими цифрами, месяц указывается прописью в "
                       "родительном падеже."),
        birth);
    birthNote->setObjectName(QStringLiteral("Label13"));
    birthNote->setWordWrap(true);
    birthNote->setGeometry(10, 24, 418, 40);

    // Each edit with its caption above it: three stacked in the name boxes, three side by side
    // in the date and certificate boxes.
    int labelNumber = 1;
    for (int i = 0; i < 12; ++i) {
        const PersonalField& field = kPersonalFields[i];
        QWidget* box = i < 3 ? nominative : i < 6 ? dative : i < 9 ? birth : certificate;
        QPoint at;
        int width = 0;
        if (i < 6) {
            at = QPoint(10, 26 + (i % 3) * 52);
            width = 194;
        } else {
            at = QPoint(10 + (i % 3) * 142, i < 9 ? 76 : 30);
            width = 130;
        }
        auto* label = new QLabel(QString::fromUtf8(field.caption), box);
        label->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
        label->setGeometry(at.x(), at.y(), width, 18);
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setToolTip(QString::fromUtf8(field.hint));
        edit->setGeometry(at.x(), at.y() + 19, width, 24);
        label->setBuddy(edit);
        m_personalFieldEdits[i] = edit;
    }

    QGroupBox* grades = groupBox(this, "GroupBox6", QStringLiteral(" Оценки выпускника  "),
                                 QRect(476, 4, 267, 512));
    auto* gradesNote = new QLabel(
        QStringLiteral("Список предметов автоматически подставляется из сохраненного ранее "
                       "списка. В случае, если здесь присутствуют предметы, которые отсутствуют "
                       "у того или иного выпускника, то оценку за предмет ставить не нужно - в "
                       "этом случае предмет не будет указан в аттестате."),
        grades);
    gradesNote->setObjectName(QStringLiteral("Label15"));
    gradesNote->setWordWrap(true);
    gradesNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    gradesNote->setGeometry(10, 24, 247, gradesNote->heightForWidth(247));
    const int gridTop = gradesNote->geometry().bottom() + 10;

    // The grades in a column of 60 pixels; the subjects take the rest of the grid's width.
    m_gradeGrid = new GradeGrid(0, 2, grades);
    m_gradeGrid->setObjectName(QStringLiteral("StringGrid1"));
    m_gradeGrid->setGeometry(10, gridTop, 247, 502 - gridTop);
    m_gradeGrid->setHorizontalHeaderLabels({QStringLiteral("Предметы"), QStringLiteral("Оценки")});
    m_gradeGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_gradeGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_gradeGrid->horizontalHeader()->setSectionsClickable(false);
    m_gradeGrid->horizontalHeader()->setHighlightSections(false);
    m_gradeGrid->setColumnWidth(1, 60);
    m_gradeGrid->verticalHeader()->hide();
    m_gradeGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_gradeGrid->verticalHeader()->setMinimumSectionSize(18);
    m_gradeGrid->verticalHeader()->setDefaultSectionSize(18);
    m_gradeGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_gradeGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_gradeGrid->setTabKeyNavigation(false);
    m_gradeGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    static_cast<GradeGrid*>(m_gradeGrid)->escapePressed = [this] { reject(); };

    auto* more = new QPushButton(QStringLiteral("Заполнить дополнительные сведения"), this);
    more->setObjectName(QStringLiteral("Button3"));
    more->setAutoDefault(false);
    more->setGeometry(8, 482, 458, 30);

    auto* save = new QPushButton(QStringLiteral("Сохранить"), this);
    save->setObjectName(QStringLiteral("Button2"));
    save->setDefault(true);
    static_cast<GradeGrid*>(m_gradeGrid)->lastGradeEntered = [save] { save->setFocus(); };
    save->setGeometry(555, 524, 90, 28);
    m_cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancelButton->setObjectName(QStringLiteral("Button1"));
    m_cancelButton->setAutoDefault(false);
    m_cancelButton->setGeometry(653, 524, 90, 28);

    m_dativeProposal = new DativeProposal(
        {m_personalFieldEdits[0], m_personalFieldEdits[1], m_personalFieldEdits[2]},
        {m_personalFieldEdits[3], m_personalFieldEdits[4], m_personalFieldEdits[5]}, dativeNote,
        this);

    connect(save, &QPushButton::clicked, this, &GraduateEditorDialog::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &GraduateEditorDialog::cancel);
    connect(more, &QPushButton::clicked, this, &GraduateEditorDialog::openAdditionalInfo);
}

void GraduateEditorDialog::setAdditionalInfoWindow(AdditionalInfoDialog* window) {
    if (m_additionalInfoDialog)
        disconnect(m_additionalInfoDialog, nullptr, this, nullptr);
    m_additionalInfoDialog = window;
    connect(m_additionalInfoDialog, &AdditionalInfoDialog::projectModified, this,
            &GraduateEditorDialog::projectModified);
}

void GraduateEditorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOverOwner(this);
}

std::optional<GraduateRecord> GraduateEditorDialog::addGraduate(const QStringList& subjectNames) {
    clearFields();
    m_mode = EditorMode::Adding;
    buildGrid(subjectNames);
    return run();
}

std::optional<GraduateRecord> GraduateEditorDialog::editGraduate(const QStringList& subjectNames,
                                                                 const GraduateRecord& record) {
    m_mode = EditorMode::Editing;
    buildGrid(subjectNames);
    const auto fields = record.personalFields();
    for (int i = 0; i < 12; ++i) {
        m_personalFieldEdits[i]->setText(*fields[i]);
        m_personalFieldEdits[i]->setCursorPosition(0);
    }
    m_dativeProposal->reset();  // the saved forms are the clerk's
    AdditionalInfoDialog::Lines lines;
    std::copy(record.AdditionalInfo.begin(), record.AdditionalInfo.end(), lines.begin());
    m_additionalInfoDialog->setLines(lines);
    // Grades find their rows by the subject's exact text; a subject no longer listed has no
    // row, and a later entry for the same subject wins.
    for (const GradeEntry& grade : record.Grades)
        for (int row = 0; row < m_gradeGrid->rowCount(); ++row)
            if (m_gradeGrid->item(row, 0)->text() == grade.Subject)
                m_gradeGrid->item(row, 1)->setText(grade.Grade);
    return run();
}

void GraduateEditorDialog::clearFields() {
    for (QLineEdit* edit : m_personalFieldEdits)
        edit->clear();
    m_dativeProposal->reset();
    emptyGradeCells();
    m_additionalInfoDialog->clearLines();
}

void GraduateEditorDialog::buildGrid(const QStringList& subjectNames) {
    static_cast<GradeGrid*>(m_gradeGrid)->discardOpenEditor();
    m_gradeGrid->setRowCount(0);
    m_gradeGrid->setRowCount(subjectNames.size());
    const QBrush fixedBackground = palette().brush(QPalette::Button);
    const QBrush fixedText = palette().brush(QPalette::ButtonText);
    // The subject column's width once shown, with room left for a scroll bar.
    const int subjectWidth = m_gradeGrid->maximumViewportSize().width() -
                             m_gradeGrid->columnWidth(1) -
                             m_gradeGrid->verticalScrollBar()->sizeHint().width();
    for (int row = 0; row < subjectNames.size(); ++row) {
        auto* subject = new QTableWidgetItem(subjectNames.at(row));
        // Not enabled: the clerk can neither type into nor land on the subject column.
        subject->setFlags(Qt::NoItemFlags);
        // A subject name too long for its column is cut at the edge; its hint shows it whole.
        if (m_gradeGrid->fontMetrics().horizontalAdvance(subjectNames.at(row)) + 8 > subjectWidth)
            subject->setToolTip(subjectNames.at(row));
        subject->setBackground(fixedBackground);
        subject->setForeground(fixedText);
        m_gradeGrid->setItem(row, 0, subject);
        m_gradeGrid->setItem(row, 1, new QTableWidgetItem());
    }
}

std::optional<GraduateRecord> GraduateEditorDialog::run() {
    m_savedRecord.reset();
    if (m_gradeGrid->rowCount() > 0)
        m_gradeGrid->setCurrentCell(0, 1);
    m_personalFieldEdits[0]->setFocus();
    m_openedInput = enteredInput();
    exec();
    return m_savedRecord;
}

void GraduateEditorDialog::finish(int result) {
    QDialog::done(result);
    // Whatever way the window closes, the grade cells are emptied.
    emptyGradeCells();
}

void GraduateEditorDialog::emptyGradeCells() {
    static_cast<GradeGrid*>(m_gradeGrid)->discardOpenEditor();
    for (int row = 0; row < m_gradeGrid->rowCount(); ++row)
        if (QTableWidgetItem* grade = m_gradeGrid->item(row, 1))
            grade->setText(QString());
}

void GraduateEditorDialog::save() {
    static_cast<GradeGrid*>(m_gradeGrid)->commitOpenEditor();
    emit projectModified();

    GraduateRecord record;
    const auto fields = record.personalFields();
    for (int i = 0; i < 12; ++i)
        *fields[i] = m_personalFieldEdits[i]->text();
    const AdditionalInfoDialog::Lines lines = m_additionalInfoDialog->lines();
    std::copy(lines.begin(), lines.end(), record.AdditionalInfo.begin());
    // An empty grade cell gives no grade.
    for (int row = 0; row < m_gradeGrid->rowCount(); ++row) {
        const QString grade = m_gradeGrid->item(row, 1)->text();
        if (!grade.isEmpty())
            record.Grades.append({m_gradeGrid->item(row, 0)->text(), grade});
    }

    const QString problem = GraduateRecordProblem(record);
    if (!problem.isEmpty()) {
        AppDialogs().message(this, problem);
        return;
    }
    if (record.Grades.isEmpty() &&
        !AppDialogs().confirmOkCancel(
            this, QStringLiteral("Оценки не заполнены. Нажмите ОК для сохранения выпускника без "
                                 "оценок или Cancel для продолжения ввода.")))
        return;
    m_savedRecord = record;

    m_personalFieldEdits[0]->setFocus();
    finish(QDialog::Accepted);
}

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

bool GraduateEditorDialog::mayLeaveWithoutSaving() {
    static_cast<GradeGrid*>(m_gradeGrid)->commitOpenEditor();
    return enteredInput() == m_openedInput ||
           AppDialogs().confirmYesNo(this, QStringLiteral("Закрыть без сохранения? Введённые "
                                                          "данные будут потеряны."));
}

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

void GraduateEditorDialog::reject() {
    m_cancelButton->click();
}

void GraduateEditorDialog::closeEvent(QCloseEvent* event) {
    if (!mayLeaveWithoutSaving()) {
        event->ignore();
        return;
    }
    finish(QDialog::Rejected);
    event->accept();
}
