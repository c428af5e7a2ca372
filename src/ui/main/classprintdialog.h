#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>
#include <optional>

#include "print/pagedrawers.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSpinBox;
class QWidget;

// "Печать для всего класса": which page to print for every graduate, and from which graduate on
// (after a paper jam the clerk starts again at the graduate whose blank was spoiled).
//
// For the certificate's title page the window also offers "по итогам": the graduates whose final
// grades earn the certificate with distinction are printed first on the special-issue blank,
// then, once the clerk has loaded the ordinary blanks, everybody else on the ordinary one. The
// two lists are shown before anything prints, and ticking a graduate moves him from one to the
// other (a tick is the special-issue blank). The lists start from the class summary's rule; the
// window decides nothing itself.
class ClassPrintDialog : public QDialog {
    Q_OBJECT
  public:
    struct Choice {
        PageKind page = PageKind::TitleOrdinary;
        // One page for all: the 0-based place in the list of the first graduate printed. By the
        // totals: the 0-based place of the first sheet in the run's order, the special-issue
        // group first.
        int firstRow = 0;
        bool byTotals = false;
        QVector<int> special;  // by the totals: the graduates of the special-issue blank

        // By the totals: everybody not on the special-issue blank, in list order.
        QVector<int> ordinary(int graduateCount) const;
        // By the totals: the rows in the order they are printed, the special-issue group first.
        QVector<int> runOrder(int graduateCount) const;
    };

    // `names`: the graduates' names in list order; `qualified`: the rows whose grades earn the
    // special-issue blank (the class summary's); `start`: what is offered first. With
    // `goingOn`, `start` is a run the class kept unfinished (the place to go on from, with the
    // lists as the clerk left them): the window says so and offers "Начать заново", which puts
    // the lists back as the summary makes them and the first sheet at 1.
    ClassPrintDialog(const QStringList& names, const QVector<int>& qualified, QWidget* parent,
                     const Choice& start, bool goingOn = false);

    // Runs the window; the clerk's choice, or nothing when cancelled.
    std::optional<Choice> ask();

  private:
    bool byTotals() const;
    // Shows the lists and the caption of the first sheet for the page and mode chosen.
    void showMode();
    void showFirstName();
    void fillLists(const QVector<int>& special);
    // A graduate ticked or unticked: moves to the other list, in list order.
    void moveGraduate(QListWidgetItem* item);
    void showCounts();
    QVector<int> specialRows() const;
    void startAfresh();

    QStringList m_names;
    QVector<int> m_qualified;
    QComboBox* m_pageBox = nullptr;         // ComboBox1
    QCheckBox* m_byTotalsBox = nullptr;     // ByTotalsBox
    QLabel* m_fromLabel = nullptr;          // Label1
    QSpinBox* m_fromBox = nullptr;          // SpinEdit1
    QLabel* m_firstNameLabel = nullptr;     // Label2: the graduate the run begins with
    QWidget* m_groups = nullptr;            // GroupsPanel: the two lists
    QLabel* m_specialLabel = nullptr;       // SpecialLabel
    QLabel* m_ordinaryLabel = nullptr;      // OrdinaryLabel
    QListWidget* m_specialList = nullptr;   // SpecialList: ticked
    QListWidget* m_ordinaryList = nullptr;  // OrdinaryList: not ticked
    QLabel* m_goingOnNote = nullptr;        // GoingOnNote: the run kept unfinished
};
