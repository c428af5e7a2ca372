#include "ui/main/registernumberdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/main/panelwidgets.h"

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

    QDialogButtonBox* buttons = AcceptCancelButtons(this, QStringLiteral("Печать..."));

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
