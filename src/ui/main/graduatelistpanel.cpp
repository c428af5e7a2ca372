#include "ui/main/graduatelistpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "records/graduaterecord.h"
#include "records/nameorder.h"
#include "ui/common/dialogs.h"
#include "ui/common/runcommand.h"
#include "ui/common/windowstyle.h"
#include "ui/editors/graduateeditordialog.h"
#include "ui/main/panelwidgets.h"

namespace {

const QString kOffsetHint = QStringLiteral(
    "В случае, если распечатанный текст \"не попадает\" в нужные поля, изменяйте эти значения. "
    "Значения берутся относительно горизонтально расположенного листа. Допустимы отрицательные "
    "значения (для смещения влево или вниз)");

}  // namespace

GraduateListPanel::GraduateListPanel(QWidget* parent) : QGroupBox(parent) {
    SetUpPanel(this, "GroupBox3", QStringLiteral(" Список выпускников  "), 561);
    QGroupBox* box = this;

    m_list = new QTableWidget(box);
    m_list->setObjectName(QStringLiteral("StringGrid1"));
    m_list->setGeometry(8, 24, 489, 425);
    m_list->horizontalHeader()->hide();
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setMinimumSectionSize(18);
    m_list->verticalHeader()->setDefaultSectionSize(18);
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setWordWrap(false);
    // The current row stays visibly selected when the list loses the focus.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_list->setPalette(palette);
    connect(m_list, &QTableWidget::cellDoubleClicked, this,
            [this] { RunCommand(this, [this] { editGraduate(); }); });

    auto* button1 = MakeButton(box, 1, QStringLiteral("Отсортировать"), QRect(16, 456, 97, 25));
    auto* button7 = MakeButton(box, 7, QStringLiteral("Добавить"), QRect(160, 456, 75, 25));
    auto* button8 = MakeButton(box, 8, QStringLiteral("Изменить"), QRect(248, 456, 75, 25));
    auto* button9 = MakeButton(box, 9, QStringLiteral("Удалить"), QRect(336, 456, 75, 25));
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
        action->setShortcutContext(Qt::WidgetShortcut);
        ConnectCommand(action, this, [this, command = key.command] { (this->*command)(); });
        m_list->addAction(action);
    }
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* panel = new QFrame(box);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(8, 488, 497, 65);
    QLabel* label17 =
        MakeLabel(panel, "Label17", QStringLiteral("Смещение печати по горизонтали, мм"));
    label17->setWordWrap(true);
    label17->setGeometry(19, 6, 122, 30);
    m_offsetXEdit = MakeEdit(panel, 12, 24, 37, 81);
    m_offsetXEdit->setText(QStringLiteral("0"));
    QLabel* label18 =
        MakeLabel(panel, "Label18", QStringLiteral("Смещение печати по вертикали, мм"));
    label18->setWordWrap(true);
    label18->setGeometry(156, 7, 122, 30);
    m_offsetYEdit = MakeEdit(panel, 13, 160, 37, 81);
    m_offsetYEdit->setText(QStringLiteral("-2"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{label17, m_offsetXEdit, label18, m_offsetYEdit}) {
        w->setToolTip(kOffsetHint);
        w->setCursor(Qt::WhatsThisCursor);
    }
    m_duplicateCheck = new QCheckBox(QStringLiteral("Распечатать дубликат"), panel);
    m_duplicateCheck->setObjectName(QStringLiteral("CheckBox1"));
    m_duplicateCheck->setGeometry(350, 8, 140, 17);
    m_duplicateCheck->setToolTip(
        QStringLiteral("На титульной странице в правом-верхнем углу появится "
                       "надпись \"Дубликат\""));
    auto* button2 =
        MakeButton(panel, 2, QStringLiteral("Печать с просмотром..."), QRect(350, 32, 131, 25));
    connect(button2, &QPushButton::clicked, this, &GraduateListPanel::printMenuRequested);
    auto* button11 =
        MakeButton(box, 11, QStringLiteral("Печать для всего класса..."), QRect(513, 488, 146, 25));
    button11->setToolTip(QStringLiteral("Одна страница для каждого выпускника, по порядку списка"));
    connect(button11, &QPushButton::clicked, this, &GraduateListPanel::classPrintRequested);

    auto* button10 = MakeButton(box, 10, QStringLiteral("Готово"), QRect(576, 528, 75, 25));
    connect(button10, &QPushButton::clicked, this, &GraduateListPanel::finished);
    SetPanelDefaultButton(box, button7);
    m_list->setColumnCount(1);
    m_list->setColumnWidth(0, 470);
    setGraduates({});
    hide();
}

void GraduateListPanel::setEditor(std::function<GraduateEditorDialog*()> editor,
                                  std::function<QStringList()> subjectNames) {
    m_editor = std::move(editor);
    m_subjectNames = std::move(subjectNames);
}

QString GraduateListPanel::offsetX() const {
    return m_offsetXEdit->text();
}

QString GraduateListPanel::offsetY() const {
    return m_offsetYEdit->text();
}

void GraduateListPanel::setOffsets(const QString& offsetX, const QString& offsetY) {
    m_offsetXEdit->setText(offsetX);
    m_offsetYEdit->setText(offsetY);
}

bool GraduateListPanel::printDuplicate() const {
    return m_duplicateCheck->isChecked();
}

void GraduateListPanel::repaintList() {
    constexpr qint64 kRepaintEveryMs = 40;
    if (m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < kRepaintEveryMs)
        return;
    m_list->viewport()->repaint();
    m_sinceRepaint.start();
}

int GraduateListPanel::rowCount() const {
    return m_list->rowCount();
}

GraduateEntry GraduateListPanel::graduateAt(int row) const {
    const QTableWidgetItem* item = m_list->item(row, 0);
    if (!item)
        return {};
    return {item->text(), item->data(Qt::UserRole).toString()};
}

QVector<GraduateEntry> GraduateListPanel::graduates() const {
    QVector<GraduateEntry> entries;
    for (int row = 0; row < rowCount(); ++row) {
        GraduateEntry entry = graduateAt(row);
        if (!entry.RecordLine.isEmpty())
            entries.append(std::move(entry));
    }
    return entries;
}

void GraduateListPanel::replaceGraduate(int row, const GraduateEntry& entry) {
    // Both texts of a row change together, in one item.
    auto* item = new QTableWidgetItem(entry.DisplayName);
    item->setData(Qt::UserRole, entry.RecordLine);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_list->setItem(row, 0, item);
}

int GraduateListPanel::appendGraduate(const GraduateEntry& entry) {
    const int current = currentRow();
    // A list whose first row holds no graduate is the placeholder row alone.
    if (!graduateAt(0).RecordLine.isEmpty())
        m_list->setRowCount(m_list->rowCount() + 1);
    const int row = m_list->rowCount() - 1;
    replaceGraduate(row, entry);
    setCurrentRow(current);
    return row;
}

void GraduateListPanel::setGraduates(const QVector<GraduateEntry>& entries) {
    m_list->setRowCount(qMax(1, int(entries.size())));
    if (entries.isEmpty())
        replaceGraduate(0, {});
    for (int row = 0; row < entries.size(); ++row)
        replaceGraduate(row, entries.at(row));
    setCurrentRow(0);
}

int GraduateListPanel::currentRow() const {
    return qMax(0, m_list->currentRow());
}

void GraduateListPanel::setCurrentRow(int row) {
    m_list->setCurrentCell(qBound(0, row, m_list->rowCount() - 1), 0);
}

void GraduateListPanel::sortGraduates() {
    const int rows = rowCount();
    QStringList names;
    QVector<GraduateEntry> entries;
    for (int row = 0; row < rows; ++row) {
        entries.append(graduateAt(row));
        names.append(entries.last().DisplayName);
    }
    const int current = currentRow();
    const QVector<int> order = SortedNameOrder(names);
    int newCurrent = 0;
    for (int row = 0; row < rows; ++row) {
        replaceGraduate(row, entries.at(order.at(row)));
        if (order.at(row) == current)
            newCurrent = row;
    }
    setCurrentRow(newCurrent);
    emit modified();
}

void GraduateListPanel::addGraduate() {
    GraduateEditorDialog* editor = m_editor ? m_editor() : nullptr;
    if (!editor)
        return;
    const std::optional<GraduateRecord> record = editor->addGraduate(m_subjectNames());
    if (record)
        appendGraduate({DisplayName(*record), FormatRecordLine(*record)});
}

void GraduateListPanel::editGraduate() {
    GraduateEditorDialog* editor = m_editor ? m_editor() : nullptr;
    if (!editor)
        return;
    const QStringList subjects = m_subjectNames();
    const int selectedRow = currentRow();
    const GraduateEntry entry = graduateAt(selectedRow);
    // The placeholder row of an empty list holds no graduate to edit.
    if (entry.DisplayName.isEmpty())
        return;
    const std::optional<GraduateRecord> record =
        editor->editGraduate(subjects, ParseRecordLine(entry.RecordLine));
    if (record)
        replaceGraduate(selectedRow, {DisplayName(*record), FormatRecordLine(*record)});
}

void GraduateListPanel::deleteGraduate() {
    if (!AppDialogs().confirmYesNo(this, QStringLiteral("Действительно удалить?")))
        return;
    if (rowCount() <= 1)
        replaceGraduate(0, {});
    else
        m_list->removeRow(currentRow());
    setCurrentRow(rowCount() - 1);
    emit modified();
}
