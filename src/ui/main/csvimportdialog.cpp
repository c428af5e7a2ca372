/*
 * Shows a CsvImport before anything is added: a label with the number of graduates to append, a
 * read-only table with one row per graduate and one column per entry of kColumns, a label naming
 * the file's ignored columns, and the accept and cancel buttons. The constructor fills every
 * widget once from the import, and nothing is read back from them afterwards. confirm() runs the
 * window modally and only reports the clerk's answer; the caller acts on it, and the dialog itself
 * never touches the class.
 */
#include "ui/main/csvimportdialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "services/csvimport.h"
#include "ui/main/panelwidgets.h"

namespace {

// The table's columns: the title and what a graduate shows in it.
const struct {
    const char* title;
    // Each column's text is a plain function of one record. The header titles and the table's
    // column count both follow std::size(kColumns), so a column is added or removed here alone.
    QString (*text)(const GraduateRecord&);
} kColumns[] = {
    {"Фамилия", [](const GraduateRecord& r) { return r.surnameNom; }},
    {"Имя", [](const GraduateRecord& r) { return r.firstNameNom; }},
    {"Отчество", [](const GraduateRecord& r) { return r.patronymicNom; }},
    {"В дательном падеже",
     [](const GraduateRecord& r) {
         // The parts are joined with spaces and then simplified(), so empty parts leave no stray
         // gaps. For example, "Иванову", "" and "" give "Иванову" rather than "Иванову  ".
         return QStringList{r.surnameDat, r.firstNameDat, r.patronymicDat}.join(u' ').simplified();
     }},
    {"Дата рождения",
     [](const GraduateRecord& r) {
         // Day, month and year are joined in the same way, so a date missing its day still reads
         // cleanly, e.g. "05 2007".
         return QStringList{r.birthDay, r.birthMonth, r.birthYear}.join(u' ').simplified();
     }},
    {"Код, серия, номер",
     [](const GraduateRecord& r) {
         return QStringList{r.certCode, r.certSeries, r.certNumber}.join(u' ').simplified();
     }},
    {"Оценок", [](const GraduateRecord& r) { return QString::number(r.grades.size()); }},
};

// The list of graduates to add opens wide enough for its columns (up to a limit) and some
// twelve rows high; the window may then be made smaller or larger.
class ImportTable : public QTableWidget {
  public:
    using QTableWidget::QTableWidget;
    QSize sizeHint() const override {
        // The width is the frame on both sides, the row header and a vertical scroll bar, plus
        // every column's width as resizeColumnsToContents left it. It is capped at 160 average
        // character widths; with 7 px characters the cap is 1120 px, so a 1500 px table opens at
        // 1120 px and scrolls across.
        int width = 2 * frameWidth() + verticalHeader()->sizeHint().width() +
                    verticalScrollBar()->sizeHint().width();
        for (int column = 0; column < columnCount(); ++column)
            width += columnWidth(column);
        const int rowHeight = verticalHeader()->defaultSectionSize();
        // The height is the header plus twelve rows at the default row height plus both frames,
        // whatever the number of rows.
        return {std::min(width, fontMetrics().averageCharWidth() * 160),
                horizontalHeader()->sizeHint().height() + 12 * rowHeight + 2 * frameWidth()};
    }
};

}  // namespace

CsvImportDialog::CsvImportDialog(const CsvImport& import, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CsvImportForm"));
    setWindowTitle(QStringLiteral("Импорт выпускников из CSV"));

    auto* count = new QLabel(
        QStringLiteral("В конец списка будет добавлено выпускников: %1. Проверьте имена и формы "
                       "в дательном падеже.")
            .arg(import.graduates.size()),
        this);
    count->setObjectName(QStringLiteral("Label1"));
    count->setTextFormat(Qt::PlainText);
    count->setWordWrap(true);

    // The grid is sized up front, one row per imported graduate in file order, so the loop below
    // fills cells that already exist.
    m_table = new ImportTable(int(import.graduates.size()), int(std::size(kColumns)), this);
    m_table->setObjectName(QStringLiteral("StringGrid1"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the list for the buttons; the arrows go through it.
    m_table->setTabKeyNavigation(false);
    QStringList titles;
    for (const auto& column : kColumns)
        titles << QString::fromUtf8(column.title);
    m_table->setHorizontalHeaderLabels(titles);
    for (int row = 0; row < import.graduates.size(); ++row)
        for (int column = 0; column < int(std::size(kColumns)); ++column)
            m_table->setItem(row, column,
                             new QTableWidgetItem(kColumns[column].text(import.graduates.at(row))));
    // Columns are sized after the items are set, because sizeHint adds up these widths; sized
    // earlier, the widths would be the empty defaults.
    m_table->resizeColumnsToContents();

    // With no ignored columns a fixed sentence is shown. Otherwise the names are joined with
    // commas and closed with a period, e.g. "Класс" and "Пол" give "Не учитываются столбцы: Класс,
    // Пол."
    auto* ignored = new QLabel(import.ignoredColumns.isEmpty()
                                   ? QStringLiteral("Все столбцы файла учтены.")
                                   : QStringLiteral("Не учитываются столбцы: ") +
                                         import.ignoredColumns.join(QStringLiteral(", ")) + u'.',
                               this);
    ignored->setObjectName(QStringLiteral("Label2"));
    // The column names come from the file; PlainText shows characters such as "<" as typed instead
    // of reading them as markup.
    ignored->setTextFormat(Qt::PlainText);
    ignored->setWordWrap(true);

    QDialogButtonBox* buttons = AcceptCancelButtons(this, QStringLiteral("Добавить"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(count);
    layout->addWidget(m_table);
    layout->addWidget(ignored);
    layout->addWidget(buttons);
}

// exec() blocks until the window closes. Only Accepted counts as yes, so Escape, "Отмена" or
// closing the frame all mean the class stays unchanged.
bool CsvImportDialog::confirm() {
    return exec() == QDialog::Accepted;
}
