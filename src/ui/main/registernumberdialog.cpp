#include "ui/main/registernumberdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

RegisterNumberDialog::RegisterNumberDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RegisterForm"));
    setWindowTitle(QStringLiteral("Книга учёта выданных аттестатов"));

    m_numberBox = new QSpinBox(this);
    m_numberBox->setObjectName(QStringLiteral("SpinEdit1"));
    m_numberBox->setRange(1, 99999999);
    m_numberBox->setValue(1);
    auto* label = new QLabel(QStringLiteral("&Регистрационный номер первого выпускника:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(m_numberBox);
    auto* form = new QFormLayout;
    form->addRow(label, m_numberBox);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print =
        buttons->addButton(QStringLiteral("Печать..."), QDialogButtonBox::AcceptRole);
    print->setObjectName(QStringLiteral("Button1"));
    print->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Button2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_numberBox->setFocus();
}

std::optional<int> RegisterNumberDialog::ask() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_numberBox->value();
}
