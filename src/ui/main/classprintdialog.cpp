/*
 * The window where the clerk picks the page to print for the whole class and the place to start
 * from; on the certificate's two title pages it can also split the class into a special-issue list
 * and an ordinary list. The constructor fills the lists from a kept run's special rows or from the
 * qualified rows, and showMode then shows or hides them. Every list item carries its graduate's
 * row under Qt::UserRole, which moveGraduate uses to keep each list in row order and specialRows
 * reads back. ask runs the window modally and turns its controls into a Choice, whose runOrder
 * puts the special rows first and then the rest.
 */
#include "ui/main/classprintdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/main/panelwidgets.h"

namespace {

// The pages a whole class can be printed on, in the print menu's order.
const struct {
    // Stored in the combo box as int item data; ask and showMode cast it back to PageKind.
    PageKind page;
    const char* caption;
} kClassPages[] = {
    {PageKind::TitleOrdinary, "Титульный лист аттестата (обычный)"},
    {PageKind::TitleSpecial, "Титульный лист аттестата (с отличием, серебро, золото)"},
    {PageKind::SupplementTitle, "Титульный лист приложения"},
    {PageKind::SupplementGrades, "Оборотная сторона приложения"},
    {PageKind::ControlList, "Контрольный лист"},
};

// Only these two pages can be printed by the totals; showMode enables the checkbox by this test.
bool isCertificateTitle(PageKind page) {
    return page == PageKind::TitleOrdinary || page == PageKind::TitleSpecial;
}

// Each of the two side-by-side lists has the same minimum size, so both stay usable when the
// window shrinks.
QListWidget* GroupList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setMinimumSize(230, 140);
    return list;
}

}  // namespace

// Every row from 0 to graduateCount - 1 that is not in special, ascending: with 5 graduates and
// special {3, 1}, this gives {0, 2, 4}.
QVector<int> ClassPrintDialog::Choice::ordinary(int graduateCount) const {
    QVector<int> rows;
    for (int row = 0; row < graduateCount; ++row)
        if (!special.contains(row))
            rows << row;
    return rows;
}

// special keeps its own order and is not sorted: with special {3, 1} and 5 graduates the order is
// {3, 1, 0, 2, 4}, so place 2 is row 0.
QVector<int> ClassPrintDialog::Choice::runOrder(int graduateCount) const {
    return special + ordinary(graduateCount);
}

ClassPrintDialog::ClassPrintDialog(const QStringList& names, const QVector<int>& qualified,
                                   QWidget* parent, const Choice& start, bool goingOn)
    : QDialog(parent), m_names(names), m_qualified(qualified) {
    setObjectName(QStringLiteral("ClassPrintForm"));
    setWindowTitle(QStringLiteral("Печать для всего класса"));

    m_pageBox = new QComboBox(this);
    m_pageBox->setObjectName(QStringLiteral("ComboBox1"));
    for (const auto& item : kClassPages)
        m_pageBox->addItem(QString::fromUtf8(item.caption), int(item.page));
    // findData returns -1 for a page that is not in kClassPages; qMax turns that into the first
    // entry.
    m_pageBox->setCurrentIndex(qMax(0, m_pageBox->findData(int(start.page))));

    m_byTotalsBox = new QCheckBox(
        QStringLiteral("по &итогам: с отличием — на бланке особого образца, остальные — на "
                       "обычном"),
        this);
    m_byTotalsBox->setObjectName(QStringLiteral("ByTotalsBox"));
    m_byTotalsBox->setChecked(start.byTotals);

    m_fromBox = new QSpinBox(this);
    m_fromBox->setObjectName(QStringLiteral("SpinEdit1"));
    // The maximum is at least 1, so an empty name list still gives the valid range 1..1; setValue
    // below is clamped to that range.
    m_fromBox->setRange(1, qMax(1, int(names.size())));
    m_fromBox->setValue(start.firstRow + 1);
    m_firstNameLabel = new QLabel(this);
    m_firstNameLabel->setObjectName(QStringLiteral("Label2"));
    m_firstNameLabel->setTextFormat(Qt::PlainText);

    // The two lists of "по итогам", side by side.
    m_groups = new QWidget(this);
    m_groups->setObjectName(QStringLiteral("GroupsPanel"));
    m_specialLabel = new QLabel(m_groups);
    m_specialLabel->setObjectName(QStringLiteral("SpecialLabel"));
    m_ordinaryLabel = new QLabel(m_groups);
    m_ordinaryLabel->setObjectName(QStringLiteral("OrdinaryLabel"));
    m_specialList = GroupList(m_groups, "SpecialList");
    m_ordinaryList = GroupList(m_groups, "OrdinaryList");
    m_specialLabel->setBuddy(m_specialList);
    m_ordinaryLabel->setBuddy(m_ordinaryList);
    auto* note = new QLabel(
        QStringLiteral("Списки составлены по итоговым оценкам. Галочка — аттестат с отличием: "
                       "поставьте или снимите её, и выпускник перейдёт в другой список. Сначала "
                       "печатаются бланки с отличием, затем программа попросит вставить обычные."),
        m_groups);
    note->setObjectName(QStringLiteral("GroupsNote"));
    note->setWordWrap(true);
    auto* groupsLayout = new QGridLayout(m_groups);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    groupsLayout->addWidget(note, 0, 0, 1, 2);
    groupsLayout->addWidget(m_specialLabel, 1, 0);
    groupsLayout->addWidget(m_ordinaryLabel, 1, 1);
    groupsLayout->addWidget(m_specialList, 2, 0);
    groupsLayout->addWidget(m_ordinaryList, 2, 1);
    // A kept by-totals run brings back the clerk's own lists; otherwise the rows the summary
    // qualifies start ticked.
    fillLists(start.byTotals ? start.special : qualified);
    // Connected only after fillLists has built the items, and fillLists blocks the signals as
    // well, so building the lists queues no moves.
    for (QListWidget* list : {m_specialList, m_ordinaryList})
        connect(list, &QListWidget::itemChanged, this, &ClassPrintDialog::moveGraduate);

    auto* form = new QFormLayout;
    auto* pageLabel = new QLabel(QStringLiteral("&Страница:"), this);
    pageLabel->setBuddy(m_pageBox);
    m_fromLabel = new QLabel(this);
    m_fromLabel->setObjectName(QStringLiteral("Label1"));
    m_fromLabel->setBuddy(m_fromBox);
    form->addRow(pageLabel, m_pageBox);
    form->addRow(QString(), m_byTotalsBox);
    form->addRow(m_fromLabel, m_fromBox);
    form->addRow(QString(), m_firstNameLabel);

    QDialogButtonBox* buttons = AcceptCancelButtons(this, QStringLiteral("Печать..."));

    // A run kept unfinished: said above everything, and the way to start afresh.
    m_goingOnNote = new QLabel(
        QStringLiteral("Печать класса не закончена: страница, списки и лист, с которого "
                       "продолжать, — как их оставили. «Начать заново» составит списки по "
                       "итоговым оценкам снова и начнёт с первого листа."),
        this);
    m_goingOnNote->setObjectName(QStringLiteral("GoingOnNote"));
    m_goingOnNote->setWordWrap(true);
    // The note and the afresh button appear only when the window continues a kept run.
    m_goingOnNote->setVisible(goingOn);
    if (goingOn) {
        QPushButton* afresh =
            buttons->addButton(QStringLiteral("Начать &заново"), QDialogButtonBox::ResetRole);
        afresh->setObjectName(QStringLiteral("StartAfresh"));
        // With auto-default off, the button does not become the default when it has focus, so
        // Enter does not throw away the kept lists.
        afresh->setAutoDefault(false);
        connect(afresh, &QPushButton::clicked, this, &ClassPrintDialog::startAfresh);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_goingOnNote);
    layout->addLayout(form);
    layout->addWidget(m_groups, 1);
    layout->addWidget(buttons);

    connect(m_fromBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &ClassPrintDialog::showFirstName);
    connect(m_pageBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ClassPrintDialog::showMode);
    connect(m_byTotalsBox, &QCheckBox::toggled, this, &ClassPrintDialog::showMode);
    // Run once by hand so the enabled state, the caption and the visibility of the lists match
    // `start` before any signal fires.
    showMode();
    m_pageBox->setFocus();
}

bool ClassPrintDialog::byTotals() const {
    // A tick counts only while the box is enabled, so choosing a page other than a title page
    // ignores the lists but keeps the tick for when a title page is chosen again.
    return m_byTotalsBox->isEnabled() && m_byTotalsBox->isChecked();
}

void ClassPrintDialog::showMode() {
    m_byTotalsBox->setEnabled(isCertificateTitle(PageKind(m_pageBox->currentData().toInt())));
    const bool groups = byTotals();
    // By the totals the lists choose each graduate's blank; the page box, which names one of
    // the two, says nothing then and rests until the clerk unticks.
    m_pageBox->setEnabled(!groups);
    // By the totals the run goes group by group, so the first sheet is counted in its order.
    m_fromLabel->setText(groups ? QStringLiteral("С &листа №:")
                                : QStringLiteral("С &выпускника №:"));
    // isHidden() equal to `groups` means the panel is in the wrong state; the window is resized
    // only when visibility really changes.
    if (m_groups->isHidden() == groups) {
        m_groups->setVisible(groups);
        adjustSize();
    }
    showFirstName();
}

void ClassPrintDialog::showFirstName() {
    // The spin box is 1-based; place is 0-based.
    const int place = m_fromBox->value() - 1;
    if (!byTotals()) {
        // place can reach past the names when the list is empty and the range is 1..1.
        m_firstNameLabel->setText(place < m_names.size() ? m_names.at(place) : QString());
        return;
    }
    Choice groups;
    groups.special = specialRows();
    // The order is worked out from the lists as they are now, so ticking and unticking changes who
    // place N is.
    const QVector<int> order = groups.runOrder(int(m_names.size()));
    if (place >= order.size()) {
        m_firstNameLabel->clear();
        return;
    }
    const int row = order.at(place);
    m_firstNameLabel->setText(QStringLiteral("%1 — %2").arg(
        m_names.at(row), place < groups.special.size() ? QStringLiteral("бланк с отличием")
                                                       : QStringLiteral("обычный бланк")));
}

void ClassPrintDialog::fillLists(const QVector<int>& special) {
    // Without these blockers, setCheckState below would emit itemChanged and queue a move for
    // every item.
    const QSignalBlocker blockSpecial(m_specialList);
    const QSignalBlocker blockOrdinary(m_ordinaryList);
    for (int row = 0; row < m_names.size(); ++row) {
        const bool ticked = special.contains(row);
        auto* item = new QListWidgetItem(QStringLiteral("%1. %2").arg(row + 1).arg(m_names.at(row)),
                                         ticked ? m_specialList : m_ordinaryList);
        // The row is stored on the item because the item's position changes as it moves between
        // lists.
        item->setData(Qt::UserRole, row);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    showCounts();
}

// The afresh button stays, so the clerk can reset again; the going-on note is hidden for good.
void ClassPrintDialog::startAfresh() {
    m_specialList->clear();
    m_ordinaryList->clear();
    fillLists(m_qualified);
    m_fromBox->setValue(1);
    m_goingOnNote->hide();
    showFirstName();
}

// itemChanged fires while the list is still handling the click or key, so the move is queued to
// run after it returns; the tick at that moment decides the target list.
void ClassPrintDialog::moveGraduate(QListWidgetItem* item) {
    // Moved once the list has finished with the click or the key that ticked it; where to, by
    // the tick it has then.
    QMetaObject::invokeMethod(
        this,
        [this, item] {
            QListWidget* from = item->listWidget();
            QListWidget* to = item->checkState() == Qt::Checked ? m_specialList : m_ordinaryList;
            if (from == to)
                return;
            const int row = item->data(Qt::UserRole).toInt();
            // Blocked so that taking and inserting the item triggers no further queued move.
            const QSignalBlocker blockFrom(from);
            const QSignalBlocker blockTo(to);
            // takeItem removes the item without deleting it, so the same item, with its tick and
            // row, goes into the other list.
            from->takeItem(from->row(item));
            int at = 0;
            // Inserts the item before the first item with a larger row, so each list stays sorted
            // by row: row 4 moving into a list holding rows 1, 3 and 6 goes in at index 2.
            while (at < to->count() && to->item(at)->data(Qt::UserRole).toInt() < row)
                ++at;
            to->insertItem(at, item);
            to->setCurrentItem(item);
            showCounts();
            showFirstName();
        },
        Qt::QueuedConnection);
}

void ClassPrintDialog::showCounts() {
    m_specialLabel->setText(
        QStringLiteral("&Бланк с отличием (особого образца): %1").arg(m_specialList->count()));
    m_ordinaryLabel->setText(QStringLiteral("Об&ычный бланк: %1").arg(m_ordinaryList->count()));
}

// Returned in the special list's order, which fillLists and moveGraduate keep ascending by row.
QVector<int> ClassPrintDialog::specialRows() const {
    QVector<int> rows;
    for (int i = 0; i < m_specialList->count(); ++i)
        rows << m_specialList->item(i)->data(Qt::UserRole).toInt();
    return rows;
}

std::optional<ClassPrintDialog::Choice> ClassPrintDialog::ask() {
    // exec blocks until the window closes; anything other than Accepted counts as cancelled.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    Choice choice{
        PageKind(m_pageBox->currentData().toInt()), m_fromBox->value() - 1, byTotals(), {}};
    // special is filled only by the totals; for one page for everybody it stays empty.
    if (choice.byTotals)
        choice.special = specialRows();
    return choice;
}
