#include "ui/main/classprintdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/main/panelwidgets.h"

namespace {

// The pages a whole class can be printed on, in the print menu's order.
const struct {
    PageKind page;
    const char* caption;
} kClassPages[] = {
    {PageKind::TitleOrdinary, "Титульный лист аттестата (обычный)"},
    {PageKind::TitleSpecial, "Титульный лист аттестата (с отличием, серебро, золото)"},
    {PageKind::SupplementTitle, "Титульный лист приложения"},
    {PageKind::SupplementGrades, "Оборотная сторона приложения"},
    {PageKind::ControlList, "Контрольный лист"},
};

}  // namespace

ClassPrintDialog::ClassPrintDialog(const QStringList& names, QWidget* parent, PageKind startPage,
                                   int startRow)
    : QDialog(parent), m_names(names) {
    setObjectName(QStringLiteral("ClassPrintForm"));
    setWindowTitle(QStringLiteral("Печать для всего класса"));

    m_pageBox = new QComboBox(this);
    m_pageBox->setObjectName(QStringLiteral("ComboBox1"));
    for (const auto& item : kClassPages)
        m_pageBox->addItem(QString::fromUtf8(item.caption), int(item.page));
    m_pageBox->setCurrentIndex(qMax(0, m_pageBox->findData(int(startPage))));

    m_fromBox = new QSpinBox(this);
    m_fromBox->setObjectName(QStringLiteral("SpinEdit1"));
    m_fromBox->setRange(1, qMax(1, int(names.size())));
    m_fromBox->setValue(startRow + 1);
    m_firstNameLabel = new QLabel(this);
    m_firstNameLabel->setObjectName(QStringLiteral("Label2"));
    m_firstNameLabel->setTextFormat(Qt::PlainText);
    connect(m_fromBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &ClassPrintDialog::showFirstName);
    showFirstName();

    auto* form = new QFormLayout;
    auto* pageLabel = new QLabel(QStringLiteral("&Страница:"), this);
    pageLabel->setBuddy(m_pageBox);
    auto* fromLabel = new QLabel(QStringLiteral("С &выпускника №:"), this);
    fromLabel->setObjectName(QStringLiteral("Label1"));
    fromLabel->setBuddy(m_fromBox);
    form->addRow(pageLabel, m_pageBox);
    form->addRow(fromLabel, m_fromBox);
    form->addRow(QString(), m_firstNameLabel);

    QDialogButtonBox* buttons = AcceptCancelButtons(this, QStringLiteral("Печать..."));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_pageBox->setFocus();
}

void ClassPrintDialog::showFirstName() {
    const int row = m_fromBox->value() - 1;
    m_firstNameLabel->setText(row < m_names.size() ? m_names.at(row) : QString());
}

std::optional<ClassPrintDialog::Choice> ClassPrintDialog::ask() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Choice{PageKind(m_pageBox->currentData().toInt()), m_fromBox->value() - 1};
}
