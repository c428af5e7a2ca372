/*
 * Lets the clerk arrange a register book: its classes and their order, each class's order of
 * issue, the first registration number, and which graduates get a duplicate line. m_book keeps the
 * classes and their project paths side by side, and m_duplicates keeps one set of ticked graduate
 * indexes per class. Every add, remove and move therefore changes all three lists at the same
 * index. showClasses redraws the class table and then calls showOrder and showBook. m_filling
 * marks those redraws so the table signals they raise are not taken as the clerk's edits.
 */
#include "ui/main/registernumberdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/apperror.h"
#include "base/paths.h"
#include "base/russianplural.h"
#include "records/graduaterecord.h"
#include "services/registerbook.h"
#include "ui/common/dialogs.h"
#include "ui/common/runcommand.h"
#include "ui/main/panelwidgets.h"

namespace {

const QString kProjectFilter = QStringLiteral("Базы данных аттестатов (*.blv)");

// The columns of the book's table in the window.
enum BookColumn { kBookSerial, kBookNumber, kBookName, kBookClass, kBookDuplicate };

// A read-only table that selects one whole row at a time and has no row numbers; its last column
// stretches unless the caller changes that.
QTableWidget* makeTable(QWidget* parent, const char* name, const QStringList& titles) {
    auto* table = new QTableWidget(0, titles.size(), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(titles);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// A cell the clerk can select but not edit.
QTableWidgetItem* textItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // With auto-default off, a class button does not become the default button when it has focus,
    // so Enter does not press it.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

namespace {

// A book of just the open class at place 0.
RegisterNumberDialog::Book BookOf(const RegisterClass& openClass, const QString& projectPath) {
    RegisterNumberDialog::Book book;
    book.inputs.classes = {openClass};
    book.projectPaths = {projectPath};
    return book;
}

}  // namespace

RegisterNumberDialog::RegisterNumberDialog(QWidget* parent, const RegisterClass& openClass,
                                           const QString& projectPath,
                                           std::optional<int> duplicateRow)
    : RegisterNumberDialog(parent, BookOf(openClass, projectPath), 0, duplicateRow) {}

RegisterNumberDialog::RegisterNumberDialog(QWidget* parent, const Book& start, int openPlace,
                                           std::optional<int> duplicateRow)
    : QDialog(parent) {
    setObjectName(QStringLiteral("RegisterForm"));
    setWindowTitle(RegisterTitle());
    m_book = start;
    m_duplicates = QVector<QSet<int>>(start.inputs.classes.size());
    // The duplicate row is ticked only when both the class place and the row are in range. An
    // openPlace of -1 means the open class is not in the book, and the row is ignored.
    if (duplicateRow && openPlace >= 0 && openPlace < start.inputs.classes.size() &&
        *duplicateRow >= 0 && *duplicateRow < start.inputs.classes.at(openPlace).graduates.size())
        m_duplicates[openPlace].insert(*duplicateRow);

    m_numberBox = new QSpinBox(this);
    m_numberBox->setObjectName(QStringLiteral("SpinEdit1"));
    m_numberBox->setRange(1, 99999999);
    // The spin box accepts 1 to 99999999. A stored first number of 0 or below starts at 1.
    m_numberBox->setValue(qMax(1, start.inputs.firstNumber));
    auto* numberLabel = new QLabel(QStringLiteral("&Регистрационный номер первой строки:"), this);
    numberLabel->setObjectName(QStringLiteral("Label1"));
    numberLabel->setBuddy(m_numberBox);
    auto* numberRow = new QFormLayout;
    numberRow->addRow(numberLabel, m_numberBox);

    // The classes of the book and the order of the one selected.
    auto* classes = new QGroupBox(QStringLiteral("Классы книги"), this);
    classes->setObjectName(QStringLiteral("GroupBox1"));
    m_classTable = makeTable(classes, "Grid1",
                             {QStringLiteral("Класс"), QStringLiteral("Выпускников"),
                              QStringLiteral("Приказ о выдаче")});
    m_addButton = button(classes, "Button3", QStringLiteral("Доб&авить класс..."));
    m_removeButton = button(classes, "Button4", QStringLiteral("&Убрать класс"));
    m_upButton = button(classes, "Button5", QStringLiteral("В&ыше"));
    m_downButton = button(classes, "Button6", QStringLiteral("&Ниже"));
    auto* classButtons = new QVBoxLayout;
    for (QPushButton* b : {m_addButton, m_removeButton, m_upButton, m_downButton})
        classButtons->addWidget(b);
    classButtons->addStretch();
    m_orderDateEdit = new QLineEdit(classes);
    m_orderDateEdit->setObjectName(QStringLiteral("Edit1"));
    m_orderDateEdit->setPlaceholderText(QStringLiteral("20.06.2025"));
    m_orderNumberEdit = new QLineEdit(classes);
    m_orderNumberEdit->setObjectName(QStringLiteral("Edit2"));
    m_orderNumberEdit->setPlaceholderText(QStringLiteral("45-о"));
    auto* dateLabel = new QLabel(QStringLiteral("&Дата приказа о выдаче аттестатов:"), classes);
    dateLabel->setObjectName(QStringLiteral("Label2"));
    dateLabel->setBuddy(m_orderDateEdit);
    auto* numberOfOrderLabel = new QLabel(QStringLiteral("Н&омер приказа:"), classes);
    numberOfOrderLabel->setObjectName(QStringLiteral("Label3"));
    numberOfOrderLabel->setBuddy(m_orderNumberEdit);
    auto* orderForm = new QFormLayout;
    orderForm->addRow(dateLabel, m_orderDateEdit);
    orderForm->addRow(numberOfOrderLabel, m_orderNumberEdit);
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(m_classTable, 1);
    classRow->addLayout(classButtons);
    auto* classLayout = new QVBoxLayout(classes);
    classLayout->addLayout(classRow);
    classLayout->addLayout(orderForm);

    // The book's order as it will be printed.
    auto* book = new QGroupBox(QStringLiteral("Порядок записей в книге"), this);
    book->setObjectName(QStringLiteral("GroupBox2"));
    m_bookTable = makeTable(book, "Grid2",
                            {QStringLiteral("№"), QStringLiteral("Рег. номер"),
                             QStringLiteral("Фамилия, имя, отчество"), QStringLiteral("Класс"),
                             QStringLiteral("Дубликат")});
    m_bookTable->horizontalHeader()->setStretchLastSection(false);
    m_bookTable->horizontalHeader()->setSectionResizeMode(kBookName, QHeaderView::Stretch);
    auto* bookLabel = new QLabel(
        QStringLiteral("&Выпускники (отметьте «Дубликат» у получивших дубликат):"), book);
    bookLabel->setObjectName(QStringLiteral("Label4"));
    bookLabel->setBuddy(m_bookTable);
    m_duplicatesOnlyBox = new QCheckBox(QStringLiteral("&Печатать только строки дубликатов"), book);
    m_duplicatesOnlyBox->setObjectName(QStringLiteral("CheckBox1"));
    // The box starts checked whenever a duplicate row was passed in.
    m_duplicatesOnlyBox->setChecked(duplicateRow.has_value());
    m_summary = new QLabel(book);
    m_summary->setObjectName(QStringLiteral("Label6"));
    m_summary->setWordWrap(true);
    auto* bookLayout = new QVBoxLayout(book);
    bookLayout->addWidget(bookLabel);
    bookLayout->addWidget(m_bookTable, 1);
    bookLayout->addWidget(m_duplicatesOnlyBox);
    bookLayout->addWidget(m_summary);

    QDialogButtonBox* buttons = AcceptCancelButtons(this, QStringLiteral("Пе&чать..."));
    // The button whose object name is Button2 gets the cancel caption.
    for (QAbstractButton* b : buttons->buttons())
        if (b->objectName() == QLatin1String("Button2"))
            b->setText(QStringLiteral("О&тмена"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numberRow);
    layout->addWidget(classes);
    layout->addWidget(book, 1);
    layout->addWidget(buttons);
    resize(760, 620);

    connect(m_numberBox, qOverload<int>(&QSpinBox::valueChanged), this, [this] { showBook(); });
    connect(m_duplicatesOnlyBox, &QCheckBox::toggled, this, [this] { showBook(); });
    // Ignored while showClasses fills the table, because showClasses calls showOrder itself once
    // it has filled it.
    connect(m_classTable, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            showOrder();
    });
    connect(m_orderDateEdit, &QLineEdit::textEdited, this, [this] { orderEdited(); });
    connect(m_orderNumberEdit, &QLineEdit::textEdited, this, [this] { orderEdited(); });
    ConnectCommand(m_addButton, this, [this] { addClass(); });
    ConnectCommand(m_removeButton, this, [this] { removeClass(); });
    ConnectCommand(m_upButton, this, [this] { moveClass(-1); });
    ConnectCommand(m_downButton, this, [this] { moveClass(1); });
    connect(m_bookTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() != kBookDuplicate)
            return;
        // Each tick carries its (class, graduate) pair, so a toggle updates the right set even
        // though the rows are in book order. showBook then renumbers everything.
        const QPoint place = item->data(Qt::UserRole).toPoint();
        if (item->checkState() == Qt::Checked)
            m_duplicates[place.x()].insert(place.y());
        else
            m_duplicates[place.x()].remove(place.y());
        showBook();
    });

    showClasses();
    m_numberBox->setFocus();
}

// No current row reads as class 0. Callers index the classes with this value, so it relies on the
// book holding at least one class, which removeClass preserves.
int RegisterNumberDialog::currentClass() const {
    const int row = m_classTable->currentRow();
    return row < 0 ? 0 : row;
}

RegisterInputs RegisterNumberDialog::inputs() const {
    RegisterInputs in = m_book.inputs;
    in.firstNumber = m_numberBox->value();
    in.duplicatesOnly = m_duplicatesOnlyBox->isChecked();
    in.duplicates.clear();
    // Turns the per-class sets into positions in the entry list. For example, if position 4 is
    // graduate 2 of class 1 and m_duplicates[1] holds 2, then 4 is added to duplicates.
    const QVector<RegisterEntry> year = RegisterEntries(in);
    for (int place = 0; place < year.size(); ++place)
        if (m_duplicates.at(year.at(place).classIndex).contains(year.at(place).graduateIndex))
            in.duplicates << place;
    return in;
}

void RegisterNumberDialog::showClasses() {
    const int current = currentClass();
    m_filling = true;
    const QVector<RegisterClass>& classes = m_book.inputs.classes;
    m_classTable->setRowCount(classes.size());
    for (int c = 0; c < classes.size(); ++c) {
        m_classTable->setItem(c, 0, textItem(classes.at(c).name));
        m_classTable->setItem(c, 1, textItem(QString::number(classes.at(c).graduates.size())));
        m_classTable->setItem(c, 2, textItem(RegisterOrderText(classes.at(c).order)));
    }
    // Keeps the same row selected where it still exists. After the last class is removed, the new
    // last class becomes current.
    m_classTable->setCurrentCell(std::min(current, int(classes.size()) - 1), 0);
    m_filling = false;
    // The remove button is disabled while the book has a single class, matching the guard in
    // removeClass.
    m_removeButton->setEnabled(classes.size() > 1);
    showOrder();
    showBook();
}

void RegisterNumberDialog::showOrder() {
    const RegisterOrder& order = m_book.inputs.classes.at(currentClass()).order;
    m_orderDateEdit->setText(order.date);
    m_orderNumberEdit->setText(order.number);
    m_upButton->setEnabled(currentClass() > 0);
    m_downButton->setEnabled(currentClass() + 1 < m_book.inputs.classes.size());
}

void RegisterNumberDialog::orderEdited() {
    // Edits go straight into m_book, and the class table's order column is updated to mirror them.
    RegisterOrder& order = m_book.inputs.classes[currentClass()].order;
    order.date = m_orderDateEdit->text();
    order.number = m_orderNumberEdit->text();
    m_classTable->item(currentClass(), 2)->setText(RegisterOrderText(order));
}

void RegisterNumberDialog::showBook() {
    const RegisterInputs in = inputs();
    const QVector<RegisterEntry> book = RegisterEntries(in);
    // The registration number each graduate gets, and a duplicate's number.
    QHash<QPair<int, int>, QStringList> numbers;
    for (int i = 0; i < book.size(); ++i) {
        const QString number = QString::number(qint64(in.firstNumber) + i);
        numbers[{book.at(i).classIndex, book.at(i).graduateIndex}]
            << (book.at(i).duplicate ? number + QStringLiteral(" (дубликат)") : number);
    }
    // The table lists every graduate once, in year order, with no duplicate rows or filter
    // applied. A graduate left out of the printed book still appears with "—" and can be ticked.
    RegisterInputs yearOnly = in;
    yearOnly.duplicates.clear();
    yearOnly.duplicatesOnly = false;
    const QVector<RegisterEntry> year = RegisterEntries(yearOnly);

    // setItem raises itemChanged for every cell, and m_filling keeps those calls from being read
    // as ticks.
    m_filling = true;
    m_bookTable->setRowCount(year.size());
    for (int place = 0; place < year.size(); ++place) {
        const RegisterEntry& e = year.at(place);
        const RegisterClass& c = in.classes.at(e.classIndex);
        const GraduateRecord r = ParseRecordLine(c.graduates.at(e.graduateIndex).recordLine);
        const QStringList shown = numbers.value({e.classIndex, e.graduateIndex});
        m_bookTable->setItem(place, kBookSerial, textItem(QString::number(place + 1)));
        m_bookTable->setItem(
            place, kBookNumber,
            textItem(shown.isEmpty() ? QStringLiteral("—") : shown.join(QStringLiteral(", "))));
        m_bookTable->setItem(place, kBookName,
                             textItem(QStringList{r.surnameNom, r.firstNameNom, r.patronymicNom}
                                          .join(u' ')
                                          .simplified()));
        m_bookTable->setItem(place, kBookClass, textItem(c.name));
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(
            m_duplicates.at(e.classIndex).contains(e.graduateIndex) ? Qt::Checked : Qt::Unchecked);
        tick->setData(Qt::UserRole, QPoint(e.classIndex, e.graduateIndex));
        m_bookTable->setItem(place, kBookDuplicate, tick);
    }
    m_bookTable->resizeColumnsToContents();
    m_filling = false;

    QString summary;
    // With first number 100 and 25 entries, the summary reads "с 100 по 124"; qint64 keeps that
    // sum in a wider type.
    if (book.isEmpty())
        summary = QStringLiteral(
            "В книге нет ни одной строки: отметьте дубликаты или снимите "
            "«Печатать только строки дубликатов».");
    else
        summary = QStringLiteral("В книге %1: регистрационные номера с %2 по %3.")
                      .arg(CountText(book.size(), QStringLiteral("строка"),
                                     QStringLiteral("строки"), QStringLiteral("строк")))
                      .arg(in.firstNumber)
                      .arg(qint64(in.firstNumber) + book.size() - 1);
    m_summary->setText(summary);
}

void RegisterNumberDialog::addClass() {
    const QString path = AppDialogs().openFile(this, kProjectFilter);
    if (path.isEmpty())
        return;
    // A class already in the book is refused with AppError before anything changes. The empty path
    // of an unsaved open class is never compared.
    for (const QString& known : m_book.projectPaths)
        if (!known.isEmpty() && IsSameFile(known, path))
            throw AppError(QStringLiteral("Класс «%1» уже есть в книге.").arg(path));
    m_book.inputs.classes << ReadRegisterClass(path);
    m_book.projectPaths << path;
    m_duplicates << QSet<int>();
    // Once the table is filled again, the class just added becomes current.
    m_classTable->setCurrentCell(-1, 0);
    showClasses();
    m_classTable->setCurrentCell(m_book.inputs.classes.size() - 1, 0);
}

void RegisterNumberDialog::removeClass() {
    const int c = currentClass();
    // The last class in the book is never removed.
    if (m_book.inputs.classes.size() < 2)
        return;
    m_book.inputs.classes.removeAt(c);
    m_book.projectPaths.removeAt(c);
    m_duplicates.removeAt(c);
    showClasses();
}

void RegisterNumberDialog::moveClass(int by) {
    const int from = currentClass();
    const int to = from + by;
    if (to < 0 || to >= m_book.inputs.classes.size())
        return;
    // All three parallel lists swap together, and the current row follows the moved class.
    m_book.inputs.classes.swapItemsAt(from, to);
    m_book.projectPaths.swapItemsAt(from, to);
    m_duplicates.swapItemsAt(from, to);
    m_classTable->setCurrentCell(to, 0);
    showClasses();
}

std::optional<RegisterNumberDialog::Book> RegisterNumberDialog::ask() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // inputs() is read again so the number, the filter box and the ticks are taken exactly as
    // shown when the clerk accepted.
    Book book = m_book;
    book.inputs = inputs();
    return book;
}
