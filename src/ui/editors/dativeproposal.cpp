/*
 * Fills the dative name fields with forms declined from the nominative ones and remembers, per
 * field, what it proposed, so it can tell its own text from the clerk's. The note is shown while
 * any field still holds a proposal.
 */
#include "ui/editors/dativeproposal.h"

#include <QLabel>
#include <QLineEdit>

#include "records/declension.h"

DativeProposal::DativeProposal(const std::array<QLineEdit*, 3>& nominative,
                               const std::array<QLineEdit*, 3>& dative, QLabel* note,
                               QObject* parent)
    : QObject(parent), m_nominative(nominative), m_dative(dative), m_note(note) {
    for (QLineEdit* edit : m_nominative)
        connect(edit, &QLineEdit::editingFinished, this, &DativeProposal::propose);
    for (QLineEdit* edit : m_dative)
        connect(edit, &QLineEdit::textChanged, this, &DativeProposal::showNote);
    showNote();
}

void DativeProposal::reset() {
    m_proposed = {};
    showNote();
}

void DativeProposal::propose() {
    const DativeName name =
        DeclineToDative(m_nominative[0]->text(), m_nominative[1]->text(), m_nominative[2]->text());
    const std::array<QString, 3> forms = {name.surname, name.firstName, name.patronymic};
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const QString typed = m_dative[i]->text();
        // A field is skipped when it holds text other than the last proposal: if "Иванову" was
        // proposed and the clerk changed it, the change stays.
        if (!typed.isEmpty() && typed != m_proposed[i])
            continue;  // the clerk's own form
        m_proposed[i] = forms[i];
        if (typed != forms[i])
            m_dative[i]->setText(forms[i]);
    }
    showNote();
}

void DativeProposal::showNote() {
    bool proposed = false;
    for (std::size_t i = 0; i < m_dative.size(); ++i)
        proposed |= !m_proposed[i].isEmpty() && m_dative[i]->text() == m_proposed[i];
    m_note->setVisible(proposed);
}
