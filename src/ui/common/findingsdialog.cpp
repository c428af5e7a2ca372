/*
 * Shows the findings of the pre-print check in a sortable four-column table and reports what the
 * clerk picks. Each row's items carry the finding's index in the constructor's vector under
 * Qt::UserRole, so choose, markPutRight, currentFinding and the shortening button find the right
 * finding in any sort order. With askToPrint a chosen finding is stored and the dialog closes, for
 * WidgetDialogs::reviewFindings to read. Without it the window stays open and emits a signal per
 * choice; the caller may later pass the findings still found to markPutRight, which strikes out
 * the others and counts them in the heading. The table can be copied as tab-separated text or
 * printed as HTML.
 */
#include "ui/common/findingsdialog.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "base/russianplural.h"
#include "print/pagefields.h"
#include "ui/common/dialogs.h"

namespace {

// Shared by the table headers, the copied text and the printed table; the order must match
// columnsOf and the sort keys in the constructor.
const char* const kColumns[] = {"Выпускник", "Страница", "Поле", "Замечание"};

// Sorts by a key of its own rather than by the text: graduates by their place in the list (the
// findings for all of them first), pages in the print menu's order.
class KeyedItem : public QTableWidgetItem {
  public:
    KeyedItem(const QString& text, qint64 key) : QTableWidgetItem(text), m_key(key) {}
    // Keys decide only when both items are KeyedItem with different keys; equal keys fall back to
    // the text. Graduate 0 ("для всех выпускников") sorts first, and graduate 2 sorts before 12
    // although "12. ..." comes before "2. ..." as text.
    bool operator<(const QTableWidgetItem& other) const override {
        if (const auto* keyed = dynamic_cast<const KeyedItem*>(&other);
            keyed && m_key != keyed->m_key)
            return m_key < keyed->m_key;
        return QTableWidgetItem::operator<(other);
    }

  private:
    qint64 m_key;
};

QStringList columnsOf(const CheckFinding& f) {
    // The order here is the column order of kColumns.
    return {FindingGraduateText(f), PageKindName(f.page), f.field, f.problem};
}

}  // namespace

QString FindingGraduateText(const CheckFinding& finding) {
    // Graduate number 0 marks a finding for the whole class. Otherwise the number is followed by
    // the name with runs of blanks collapsed, as in "5. " and the name.
    return finding.graduate ? QStringLiteral("%1. %2")
                                  .arg(finding.graduate)
                                  .arg(finding.graduateName.simplified())
                            : QStringLiteral("для всех выпускников");
}

FindingsDialog::FindingsDialog(const QVector<CheckFinding>& findings, bool askToPrint,
                               QWidget* parent)
    : QDialog(parent),
      m_findings(findings),
      m_putRight(findings.size(), false),
      m_askToPrint(askToPrint) {
    setObjectName(QStringLiteral("FindingsDialog"));
    setWindowTitle(QStringLiteral("Проверка бланков"));
    resize(900, 460);
    auto* layout = new QVBoxLayout(this);
    const QString count = CountText(findings.size(), QStringLiteral("замечание"),
                                    QStringLiteral("замечания"), QStringLiteral("замечаний"));
    // The heading is kept apart from the label so that showHead can append the count of put-right
    // findings without appending it twice.
    m_headText =
        (askToPrint ? QStringLiteral("Перед печатью найдено %1. Бланк может быть испорчен.")
                    : QStringLiteral("Найдено %1 по бланкам класса."))
            .arg(count) +
        (askToPrint ? QStringLiteral(" Двойной щелчок (или Enter) по замечанию открывает место, "
                                     "где его исправить; «Показать на бланке» — его место на "
                                     "листе.")
                    : QStringLiteral(" Двойной щелчок (или Enter) по замечанию открывает место, "
                                     "где его исправить, а список остаётся открытым; "
                                     "исправленное отмечается в нём. «Показать на бланке» — "
                                     "место замечания на листе."));
    auto* head = new QLabel(m_headText, this);
    m_head = head;
    head->setObjectName(QStringLiteral("FindingsHead"));
    head->setTextFormat(Qt::PlainText);
    head->setWordWrap(true);
    layout->addWidget(head);

    m_table = new QTableWidget(int(findings.size()), 4, this);
    m_table->setObjectName(QStringLiteral("FindingsTable"));
    QStringList headers;
    for (const char* column : kColumns)
        headers << QString::fromUtf8(column);
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(true);
    m_table->verticalHeader()->hide();
    for (int row = 0; row < findings.size(); ++row) {
        const CheckFinding& f = findings.at(row);
        const QStringList texts = columnsOf(f);
        // Only the graduate and page columns are KeyedItem; the field and problem columns sort by
        // text, so their zero keys are never read.
        const qint64 keys[] = {f.graduate, qint64(f.page), 0, 0};
        for (int column = 0; column < 4; ++column) {
            auto* item = column < 2 ? new KeyedItem(texts.at(column), keys[column])
                                    : new QTableWidgetItem(texts.at(column));
            item->setData(Qt::UserRole, row);  // the finding, whatever the order shown
            item->setToolTip(texts.at(column));
            m_table->setItem(row, column, item);
        }
    }
    // Sorting is switched on only after every item is in place, because with sorting on each
    // setItem could move rows while the table is still being filled.
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(0, Qt::AscendingOrder);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->setSectionResizeMode(1, QHeaderView::Interactive);
    header->setSectionResizeMode(2, QHeaderView::Interactive);
    header->setStretchLastSection(true);
    m_table->setColumnWidth(0, 210);
    m_table->setColumnWidth(1, 170);
    m_table->setColumnWidth(2, 170);
    // Each row as high as its longest text wrapped in its column, as the columns are resized.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    head->setBuddy(m_table);
    layout->addWidget(m_table);
    // The row given is the row as shown, and choose maps it to the finding through UserRole.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row) { choose(row); });
    // A finding seen on its page in the preview: the button, or the row's context menu.
    auto* showAction = new QAction(QStringLiteral("Показать на бланке"), m_table);
    showAction->setObjectName(QStringLiteral("FindingsShowAction"));
    connect(showAction, &QAction::triggered, this, [this] {
        // With no current row currentRow() is -1 and nothing is shown.
        if (m_table->currentRow() >= 0)
            choose(m_table->currentRow(), true);
    });
    m_table->addAction(showAction);
    // The table's actions become its right-click menu, so "Показать на бланке" is there too.
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* show =
        buttons->addButton(QStringLiteral("Показать на &бланке"), QDialogButtonBox::ActionRole);
    show->setObjectName(QStringLiteral("FindingsShow"));
    // Buttons that are not auto-default do not take Enter when they get focus, so Enter on the
    // table reaches keyPressEvent.
    show->setAutoDefault(false);
    connect(show, &QPushButton::clicked, showAction, &QAction::trigger);
    // The shortening button exists only in the list mode and stays hidden until the current
    // finding has a shortening.
    if (!askToPrint) {
        m_shortenButton = buttons->addButton(QStringLiteral("Сокр&атить наименование"),
                                             QDialogButtonBox::ActionRole);
        m_shortenButton->setObjectName(QStringLiteral("FindingsShorten"));
        m_shortenButton->setAutoDefault(false);
        m_shortenButton->hide();
        connect(m_shortenButton, &QPushButton::clicked, this, [this] {
            // A signal is emitted only when ShorteningOf yields a shortening for the current
            // finding and the subjects last given to setSubjects.
            if (const CheckFinding* f = currentFinding())
                if (const auto shortening = ShorteningOf(*f, m_subjects))
                    emit subjectShortened(*shortening);
        });
        // The button's visibility and text are worked out again each time the current cell moves.
        connect(m_table, &QTableWidget::currentCellChanged, this, &FindingsDialog::showShortening);
    }
    QPushButton* copy =
        buttons->addButton(QStringLiteral("&Копировать"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("FindingsCopy"));
    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(tableText()); });
    QPushButton* print =
        buttons->addButton(QStringLiteral("Печать &списка..."), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("FindingsPrint"));
    connect(print, &QPushButton::clicked, this, &FindingsDialog::printTable);
    QPushButton* cancel = nullptr;
    if (askToPrint) {
        buttons->addButton(QStringLiteral("&Печатать"), QDialogButtonBox::AcceptRole)
            ->setAutoDefault(false);
        cancel = buttons->addButton(QStringLiteral("&Отмена"), QDialogButtonBox::RejectRole);
    } else {
        cancel = buttons->addButton(QStringLiteral("&Закрыть"), QDialogButtonBox::RejectRole);
    }
    copy->setAutoDefault(false);
    print->setAutoDefault(false);
    // Enter outside the table presses Отмена or Закрыть, never Печатать.
    cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_table->setFocus();
    // Selecting the first row gives Enter and the show button a finding to act on as soon as the
    // window opens.
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
}

void FindingsDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the table chooses the current finding. Any other key, and Enter elsewhere, keeps
    // the dialog's usual handling, which presses the default button.
    if (enter && m_table->hasFocus() && m_table->currentRow() >= 0) {
        choose(m_table->currentRow());
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FindingsDialog::event(QEvent* event) {
    // Emitted each time the window becomes active, so a listener can act when the clerk comes back
    // to the list.
    if (event->type() == QEvent::WindowActivate)
        emit activated();
    return QDialog::event(event);
}

void FindingsDialog::choose(int row, bool showOnBlank) {
    // Column 0 exists on every filled row; a null item means the row is out of range and the call
    // does nothing.
    const QTableWidgetItem* item = m_table->item(row, 0);
    if (!item)
        return;
    const CheckFinding& finding = m_findings.at(item->data(Qt::UserRole).toInt());
    if (!m_askToPrint) {
        // The list stays open for the next finding.
        emit(showOnBlank ? findingShown(finding) : findingOpened(finding));
        return;
    }
    m_chosen = finding;
    m_showOnBlank = showOnBlank;
    // Closing through reject rather than accept keeps print false in reviewFindings, so choosing a
    // finding never starts printing.
    reject();
}

void FindingsDialog::markPutRight(const QVector<CheckFinding>& stillFound) {
    // The problem text is left out of the comparison: a finding at the same kind, graduate, page
    // and field with a changed message still counts as not put right.
    const auto samePlace = [](const CheckFinding& a, const CheckFinding& b) {
        return a.kind == b.kind && a.graduate == b.graduate && a.page == b.page &&
               a.field == b.field;
    };
    for (int place = 0; place < m_findings.size(); ++place)
        m_putRight[place] =
            std::none_of(stillFound.begin(), stillFound.end(),
                         [&](const CheckFinding& f) { return samePlace(f, m_findings.at(place)); });
    const QString mark = QStringLiteral(" (исправлено)");
    const bool sorting = m_table->isSortingEnabled();
    // Column 3 sorts by its text, so changing that text while sorting is on could move rows under
    // the loop. Sorting is turned back on after the loop as it was.
    m_table->setSortingEnabled(false);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // The row as shown is mapped back to its finding, since sorting may have reordered the
        // rows.
        const int place = m_table->item(row, 0)->data(Qt::UserRole).toInt();
        const bool done = m_putRight.at(place);
        for (int column = 0; column < 4; ++column) {
            QTableWidgetItem* item = m_table->item(row, column);
            QFont font = item->font();
            font.setStrikeOut(done);
            item->setFont(font);
            // A put-right row is drawn with the disabled text colour and struck out; a row found
            // again goes back to the normal colour.
            item->setForeground(done ? palette().brush(QPalette::Disabled, QPalette::Text)
                                     : palette().brush(QPalette::Active, QPalette::Text));
        }
        QTableWidgetItem* problem = m_table->item(row, 3);
        // The text is rebuilt from the finding rather than read from the item, so the mark is
        // never appended twice and is removed when the finding comes back.
        const QString text = columnsOf(m_findings.at(place)).at(3);
        problem->setText(done ? text + mark : text);
    }
    m_table->setSortingEnabled(sorting);
    showHead();
}

void FindingsDialog::setSubjects(const QStringList& subjects) {
    m_subjects = subjects;
    // Refreshes the shortening button for the row already current, since the subjects may now
    // allow or forbid a shortening.
    showShortening();
}

const CheckFinding* FindingsDialog::currentFinding() const {
    // With no current row, item() gets -1 and returns null, so the result is nullptr.
    const QTableWidgetItem* item = m_table->item(m_table->currentRow(), 0);
    return item ? &m_findings.at(item->data(Qt::UserRole).toInt()) : nullptr;
}

void FindingsDialog::showShortening() {
    // In askToPrint mode there is no shortening button and nothing to update.
    if (!m_shortenButton)
        return;
    const CheckFinding* f = currentFinding();
    const auto shortening = f ? ShorteningOf(*f, m_subjects) : std::nullopt;
    m_shortenButton->setVisible(shortening.has_value());
    if (shortening)
        m_shortenButton->setText(QStringLiteral("Сокр&атить до «%1»").arg(shortening->shortName));
}

// Indexes into the findings in constructor order, not in table order.
QVector<int> FindingsDialog::putRightFindings() const {
    QVector<int> places;
    for (int place = 0; place < m_putRight.size(); ++place)
        if (m_putRight.at(place))
            places << place;
    return places;
}

void FindingsDialog::showHead() {
    const int done = int(putRightFindings().size());
    // For example, with 2 of 5 put right, " Исправлено 2 из 5." is appended to the heading.
    m_head->setText(
        done == 0 ? m_headText
                  : m_headText +
                        QStringLiteral(" Исправлено %1 из %2.").arg(done).arg(m_findings.size()));
}

// The rows come in their shown order with the "(исправлено)" marks, cells split by tabs and rows
// by line feeds, so they paste into a spreadsheet as columns.
QString FindingsDialog::tableText() const {
    QStringList lines;
    QStringList head;
    for (const char* column : kColumns)
        head << QString::fromUtf8(column);
    lines << head.join(u'\t');
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells << m_table->item(row, column)->text();
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n');
}

QString FindingsDialog::tableHtml() const {
    QString html = QStringLiteral(
        "<h3>Проверка бланков</h3><table border=\"1\" cellspacing=\"0\" "
        "cellpadding=\"3\" width=\"100%\"><tr>");
    for (const char* column : kColumns)
        html += QStringLiteral("<th>%1</th>").arg(QString::fromUtf8(column));
    html += QStringLiteral("</tr>");
    for (int row = 0; row < m_table->rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < 4; ++column)
            html += QStringLiteral("<td>%1</td>")
                        .arg(m_table->item(row, column)->text().toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void FindingsDialog::printTable() {
    QPrinter printer(QPrinter::HighResolution);
    // The printer dialog also resets copies and ranges (PrintEachSheetOnce); QTextDocument splits
    // the table across pages by itself.
    if (!AppDialogs().choosePrinter(this, printer))
        return;
    QTextDocument document;
    document.setHtml(tableHtml());
    document.print(&printer);
}
