#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "records/graduateentry.h"

// What the clerk set up in the class's print windows, kept with the open class for the session
// (never in its files): reopening a window finds it as it was left. Both are dropped when another
// class is opened or a new one begun.

// "Печать для всего класса" that has not run to its end: the page, "по итогам" with the two lists
// as the clerk left them, and the graduate the run goes on from. It is kept from the moment the
// clerk presses "Печать..." until the run has printed its last sheet or the clerk starts afresh.
// The graduates are held by their places in the list and follow the list as graduates are added,
// deleted or the list is sorted.
struct ClassPrintPlan {
    int page = 0;  // the page printed (the print menu's page kind, as a number)
    bool byTotals = false;
    QVector<int> special;  // by the totals: the rows on the special-issue blank, in list order
    int nextRow = 0;       // the graduate whose sheet comes next; -1 once the list is empty

    bool operator==(const ClassPrintPlan& o) const {
        return page == o.page && byTotals == o.byTotals && special == o.special &&
               nextRow == o.nextRow;
    }
    bool operator!=(const ClassPrintPlan& o) const { return !(*this == o); }

    // The list changed: `count` graduates inserted at `row`; the graduate at `row` removed; the
    // whole list replaced by `after` (sorted, or the sort undone), each graduate followed by his
    // line. A plan left without a graduate to go on from says so with nextRow -1.
    void followInsert(int row, int count);
    void followRemove(int row, int countAfter);
    void followReplace(const QVector<GraduateEntry>& before, const QVector<GraduateEntry>& after);
};

// "Книга регистрации выданных аттестатов": the first registration number and the classes of the book in
// their order. The open class stands in the list as an empty path (it is read from the window,
// saved or not); every other class by its project file, read again when the window opens.
struct RegisterSetup {
    int firstNumber = 1;
    QStringList classPaths = {QString()};

    bool operator==(const RegisterSetup& o) const {
        return firstNumber == o.firstNumber && classPaths == o.classPaths;
    }
};
