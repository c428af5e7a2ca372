#pragma once

#include <QObject>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;

// The graduate editor's proposal of the dative forms (records/declension.h): when the clerk
// leaves a nominative field, every dative field that is empty or still holds the last proposal
// unchanged gets the form proposed from the three nominative ones. A dative the clerk typed is
// never overwritten. The note says the forms were proposed and should be checked while any
// dative field still holds its proposal.
class DativeProposal : public QObject {
    Q_OBJECT
  public:
    // Surname, first name and patronymic: the nominative fields, the dative fields.
    DativeProposal(const std::array<QLineEdit*, 3>& nominative,
                   const std::array<QLineEdit*, 3>& dative, QLabel* note, QObject* parent);

    // Forgets the last proposal: the fields now hold a graduate's saved forms or nothing.
    void reset();

  private:
    void propose();
    void showNote();

    std::array<QLineEdit*, 3> m_nominative;
    std::array<QLineEdit*, 3> m_dative;
    QLabel* m_note;
    std::array<QString, 3> m_proposed;  // what each dative field got last, empty when nothing
};
