/*
 * Builds the graduates panel and passes its commands to the ClassDocument. The list is a
 * QTableView over GraduateListModel. The buttons, the list's keys and context menu, and a
 * double-click all reach the same sortGraduates, addGraduate, editGraduate and deleteGraduate
 * methods; each asks the document for the change and then emits told for the status bar. The two
 * offset fields write into the document's settings as the clerk types, and are rewritten from the
 * settings on settingsChanged; m_showingOffsets stops the two directions from feeding each other.
 * setCurrentRow clamps every requested row into the document's range.
 */
#include "ui/main/graduatelistpanel.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "records/graduaterecord.h"
#include "ui/common/dialogs.h"
#include "ui/common/runcommand.h"
#include "ui/common/windowstyle.h"
#include "ui/editors/graduateeditordialog.h"
#include "ui/main/graduatelistmodel.h"
#include "ui/main/panelwidgets.h"

namespace {

const QString kOffsetHint = QStringLiteral(
    "В случае, если распечатанный текст \"не попадает\" в нужные поля, изменяйте эти значения. "
    "Значения берутся относительно горизонтально расположенного листа. Допустимы отрицательные "
    "значения (для смещения влево или вниз)");

}  // namespace

GraduateListPanel::GraduateListPanel(ClassDocument& document, QWidget* parent)
    : QGroupBox(parent), m_document(document) {
    SetUpPanel(this, "GroupBox3", QStringLiteral(" Список выпускников  "));
    QGroupBox* box = this;

    m_model = new GraduateListModel(document, this);
    m_list = new QTableView(box);
    m_list->setObjectName(QStringLiteral("StringGrid1"));
    m_list->setModel(m_model);
    m_list->horizontalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setMinimumSectionSize(18);
    // Every row is 18 px high and cannot be resized by dragging.
    m_list->verticalHeader()->setDefaultSectionSize(18);
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The scroll bar always takes its place, so the list's width does not jump once the class
    // outgrows the visible rows.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setWordWrap(false);
    // Tab leaves the list for the buttons; the arrows move in it.
    m_list->setTabKeyNavigation(false);
    m_list->setMinimumSize(300, 200);
    // The current row stays visibly selected when the list loses the focus.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_list->setPalette(palette);
    // A plain signal has no command wrapper, so the edit is run through RunCommand, as these
    // commands require.
    connect(m_list, &QTableView::doubleClicked, this,
            [this] { RunCommand(this, [this] { editGraduate(); }); });

    auto* button1 = MakeButton(box, 1, QStringLiteral("&Отсортировать"));
    auto* button7 = MakeButton(box, 7, QStringLiteral("&Добавить"));
    auto* button8 = MakeButton(box, 8, QStringLiteral("&Изменить"));
    auto* button9 = MakeButton(box, 9, QStringLiteral("&Удалить"));
    ConnectCommand(button1, this, [this] { sortGraduates(); });
    ConnectCommand(button7, this, [this] { addGraduate(); });
    ConnectCommand(button8, this, [this] { editGraduate(); });
    ConnectCommand(button9, this, [this] { deleteGraduate(); });
    // The same three commands from the keyboard while the list has the focus: Insert adds, Enter
    // changes, Delete deletes. The list's context menu shows them with their keys.
    const struct {
        const char* name;
        const char* caption;
        QList<QKeySequence> keys;
        void (GraduateListPanel::*command)();
    } listKeys[] = {
        {"AddGraduateItem", "Добавить", {Qt::Key_Insert}, &GraduateListPanel::addGraduate},
        {"EditGraduateItem",
         "Изменить",
         {Qt::Key_Return, Qt::Key_Enter},
         &GraduateListPanel::editGraduate},
        {"DeleteGraduateItem", "Удалить", {Qt::Key_Delete}, &GraduateListPanel::deleteGraduate},
    };
    for (const auto& key : listKeys) {
        auto* action = new QAction(QString::fromUtf8(key.caption), m_list);
        action->setObjectName(QLatin1String(key.name));
        action->setShortcuts(key.keys);
        // WidgetShortcut makes these keys work only while the list itself has the focus, so Delete
        // typed in an offset field edits its text instead of deleting a graduate.
        action->setShortcutContext(Qt::WidgetShortcut);
        // The member pointer is captured by value per entry and called on this panel, so each
        // action runs its own command.
        ConnectCommand(action, this, [this, command = key.command] { (this->*command)(); });
        m_list->addAction(action);
    }
    // The list's right-click menu consists of exactly the three actions added above.
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* panel = new QFrame(box);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    QLabel* label17 =
        MakeLabel(panel, "Label17", QStringLiteral("Смещение печати по гори&зонтали, мм"));
    label17->setWordWrap(true);
    m_offsetXEdit = MakeEdit(panel, 12, 81);
    QLabel* label18 =
        MakeLabel(panel, "Label18", QStringLiteral("Смещение печати по вер&тикали, мм"));
    label18->setWordWrap(true);
    m_offsetYEdit = MakeEdit(panel, 13, 81);
    // The labels carry the accelerator letters of their fields.
    label17->setTextFormat(Qt::AutoText);
    label18->setTextFormat(Qt::AutoText);
    label17->setBuddy(m_offsetXEdit);
    label18->setBuddy(m_offsetYEdit);
    for (QWidget* w :
         std::initializer_list<QWidget*>{label17, m_offsetXEdit, label18, m_offsetYEdit}) {
        w->setToolTip(kOffsetHint);
        w->setCursor(Qt::WhatsThisCursor);
    }
    m_duplicateCheck = new QCheckBox(QStringLiteral("Распе&чатать дубликат"), panel);
    m_duplicateCheck->setObjectName(QStringLiteral("CheckBox1"));
    m_duplicateCheck->setToolTip(
        QStringLiteral("На титульной странице в правом-верхнем углу появится "
                       "надпись \"Дубликат\""));
    m_printButton = MakeButton(panel, 2, QStringLiteral("Печать с просмот&ром..."));
    // This button does not print by itself; the window answers printMenuRequested and drops its
    // menu at printMenuPosition.
    connect(m_printButton, &QPushButton::clicked, this, &GraduateListPanel::printMenuRequested);
    auto* offsets = new QGridLayout(panel);
    offsets->addWidget(label17, 0, 0);
    offsets->addWidget(m_offsetXEdit, 1, 0);
    offsets->addWidget(label18, 0, 1);
    offsets->addWidget(m_offsetYEdit, 1, 1);
    offsets->addWidget(m_duplicateCheck, 0, 2);
    offsets->addWidget(m_printButton, 1, 2);
    offsets->setColumnStretch(3, 1);

    auto* button11 = MakeButton(box, 11, QStringLiteral("Печать для всего &класса..."));
    button11->setToolTip(QStringLiteral("Одна страница для каждого выпускника, по порядку списка"));
    connect(button11, &QPushButton::clicked, this, &GraduateListPanel::classPrintRequested);
    auto* button10 = MakeButton(box, 10, QStringLiteral("&Готово"));
    connect(button10, &QPushButton::clicked, this, &GraduateListPanel::finished);

    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_list, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(button1);
    listButtons->addStretch(1);
    listButtons->addWidget(button7);
    listButtons->addWidget(button8);
    listButtons->addWidget(button9);
    listButtons->addStretch(2);
    layout->addLayout(listButtons);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(panel, 1);
    auto* classButtons = new QVBoxLayout;
    classButtons->addWidget(button11);
    classButtons->addStretch(1);
    classButtons->addWidget(button10);
    bottom->addLayout(classButtons);
    layout->addLayout(bottom);

    SetPanelDefaultButton(box, button7);
    SetPanelEscapeButton(box, button10);

    // The offsets are the class's: typed into the class at once, one step per field typed in.
    LeaveUndoToTheClass(m_offsetXEdit);
    LeaveUndoToTheClass(m_offsetYEdit);
    connect(m_offsetXEdit, &QLineEdit::textChanged, this,
            [this] { sendOffsets(ClassDocument::OffsetXKey); });
    connect(m_offsetYEdit, &QLineEdit::textChanged, this,
            [this] { sendOffsets(ClassDocument::OffsetYKey); });
    connect(&m_document, &ClassDocument::settingsChanged, this, &GraduateListPanel::showOffsets);
    // The fields are filled from the document once now; after that, only settingsChanged fills
    // them.
    showOffsets();
    // A new graduate is selected; after a whole new list the first one is.
    connect(&m_document, &ClassDocument::graduatesReset, this, [this] { setCurrentRow(0); });
    // After a removal the same index holds the next graduate, clamped to the new last row. For
    // example, with 5 graduates, deleting row 4 leaves 4 and selects row 3. When the class becomes
    // empty, setCurrentRow does nothing.
    connect(&m_document, &ClassDocument::graduateRemoved, this,
            [this](int row) { setCurrentRow(qMin(row, m_document.graduateCount() - 1)); });
}

void GraduateListPanel::setEditor(std::function<GraduateEditorDialog*()> editor) {
    m_editor = std::move(editor);
}

void GraduateListPanel::sendOffsets(int mergeKey) {
    // showOffsets' setText also fires textChanged. Without this guard, text that came from the
    // document would be written back as a new undo step.
    if (m_showingOffsets)
        return;
    // The whole settings are copied and only the two offsets are replaced, so the other settings
    // pass through unchanged. Both fields are sent whichever one changed.
    SchoolSettings settings = m_document.settings();
    settings.offsetX = m_offsetXEdit->text();
    settings.offsetY = m_offsetYEdit->text();
    m_document.setSettings(settings, QStringLiteral("смещение печати"), mergeKey);
}

void GraduateListPanel::showOffsets() {
    m_showingOffsets = true;
    const SchoolSettings& settings = m_document.settings();
    // Equal text is left alone because setText moves the cursor to the end and drops the field's
    // own undo. If it did not, the document's echo of each keystroke would throw the cursor out of
    // the middle of the text being typed.
    if (m_offsetXEdit->text() != settings.offsetX)
        m_offsetXEdit->setText(settings.offsetX);
    if (m_offsetYEdit->text() != settings.offsetY)
        m_offsetYEdit->setText(settings.offsetY);
    m_showingOffsets = false;
}

bool GraduateListPanel::printDuplicate() const {
    return m_duplicateCheck->isChecked();
}

QPoint GraduateListPanel::printMenuPosition() const {
    return m_printButton->mapToGlobal(QPoint(0, m_printButton->height()));
}

void GraduateListPanel::repaintList() {
    constexpr qint64 kRepaintEveryMs = 40;
    // A timer that has not yet started lets the first call through. After that, calls come through
    // at least 40 ms apart, counted from the last repaint: calls at 0, 10, 25 and 45 ms repaint at
    // 0 and 45 only.
    if (m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < kRepaintEveryMs)
        return;
    // repaint() paints at once rather than scheduling a paint, so the selection shows even while
    // the walking command keeps the event loop busy.
    m_list->viewport()->repaint();
    m_sinceRepaint.start();
}

void GraduateListPanel::focusFirstField() {
    m_list->setFocus();
    if (currentRow() < 0)
        setCurrentRow(0);
}

int GraduateListPanel::currentRow() const {
    const int count = m_document.graduateCount();
    if (count == 0)
        return -1;
    // The view's current index may be invalid (row -1) or stale, so it is clamped into range. For
    // example, with no current index and 3 graduates the result is 0; a stale row 7 gives 2.
    return qBound(0, m_list->currentIndex().row(), count - 1);
}

void GraduateListPanel::setCurrentRow(int row) {
    if (m_document.graduateCount() == 0)
        return;
    // Any row is clamped: -1 becomes 0, and 10 with 3 graduates becomes 2. ClearAndSelect with
    // Rows replaces the whole selection with that one full row, and scrollTo brings it into view.
    const QModelIndex index = m_model->index(qBound(0, row, m_document.graduateCount() - 1));
    m_list->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

void GraduateListPanel::selectRows(int first, int last) {
    setCurrentRow(first);
    if (last <= first)
        return;
    // The first row is already current and selected. The rest of the range is added with Select,
    // which does not clear it, and the mode goes back to SingleSelection so the clerk's own clicks
    // again pick one row.
    m_list->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_list->selectionModel()->select(QItemSelection(m_model->index(first), m_model->index(last)),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
}

void GraduateListPanel::sortGraduates() {
    // The document sorts and returns the row to select afterwards, and that row becomes current.
    setCurrentRow(m_document.sortGraduates(currentRow()));
    emit told(QStringLiteral("Список выпускников упорядочен по алфавиту"));
}

void GraduateListPanel::addGraduate() {
    // Without an editor factory, or when the factory gives none, nothing happens.
    GraduateEditorDialog* editor = m_editor ? m_editor() : nullptr;
    if (!editor)
        return;
    const std::optional<GraduateRecord> graduate = editor->addGraduate(m_document.subjectNames());
    // An empty result leaves the class unchanged and nothing is reported.
    if (!graduate)
        return;
    // The document returns the new graduate's row, which is selected and scrolled into view.
    const int row = m_document.addGraduate(*graduate);
    setCurrentRow(row);
    emit told(
        QStringLiteral("Добавлен выпускник: %1").arg(m_document.graduateName(row).simplified()));
}

void GraduateListPanel::editGraduate() {
    editSelected(std::nullopt);
}

void GraduateListPanel::editGraduateAt(const RecordField& at) {
    editSelected(at);
}

void GraduateListPanel::editSelected(const std::optional<RecordField>& at) {
    GraduateEditorDialog* editor = m_editor ? m_editor() : nullptr;
    // The editor gets the subject names, the selected graduate's record and, if given, the field
    // to open at. An empty class (row -1) or a missing editor does nothing.
    const int row = currentRow();
    if (!editor || row < 0)
        return;
    const std::optional<GraduateRecord> graduate =
        editor->editGraduate(m_document.subjectNames(), m_document.graduate(row), at);
    if (!graduate)
        return;
    // The graduate keeps its row; the model's graduateReplaced handler refreshes only the
    // displayed name.
    m_document.replaceGraduate(row, *graduate);
    emit told(
        QStringLiteral("Изменён выпускник: %1").arg(m_document.graduateName(row).simplified()));
}

void GraduateListPanel::deleteGraduate() {
    const int row = currentRow();
    if (row < 0)
        return;
    const QString question = QStringLiteral("Действительно удалить выпускника «%1»?")
                                 .arg(m_document.graduateName(row).simplified());
    if (!AppDialogs().confirmYesNo(this, question))
        return;
    // The name is taken before the removal, because afterwards the row holds another graduate or
    // no longer exists. The constructor's graduateRemoved handler then moves the selection.
    const QString name = m_document.graduateName(row).simplified();
    m_document.removeGraduate(row);
    emit told(QStringLiteral("Удалён выпускник: %1").arg(name));
}
