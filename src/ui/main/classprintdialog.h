#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>

#include "print/pagedrawers.h"

class QComboBox;
class QLabel;
class QSpinBox;

// "Печать для всего класса": which page to print for every graduate, and from which graduate on
// (after a paper jam the clerk starts again at the graduate whose blank was spoiled).
class ClassPrintDialog : public QDialog {
    Q_OBJECT
  public:
    struct Choice {
        PageKind page = PageKind::TitleOrdinary;
        int firstRow = 0;  // 0-based place in the list of the first graduate printed
    };

    // `names`: the graduates' names in list order; `startPage`, `startRow`: what is offered first
    // (after a run that stopped, the graduate to go on from).
    ClassPrintDialog(const QStringList& names, QWidget* parent,
                     PageKind startPage = PageKind::TitleOrdinary, int startRow = 0);

    // Runs the window; the clerk's choice, or nothing when cancelled.
    std::optional<Choice> ask();

  private:
    void showFirstName();

    QStringList m_names;
    QComboBox* m_pageBox = nullptr;      // ComboBox1
    QSpinBox* m_fromBox = nullptr;       // SpinEdit1
    QLabel* m_firstNameLabel = nullptr;  // Label2: the graduate the run begins with
};
