#include "project/classsession.h"

#include <algorithm>

void ClassPrintPlan::followInsert(int row, int count) {
    for (int& r : special)
        if (r >= row)
            r += count;
    if (nextRow >= row)
        nextRow += count;
}

void ClassPrintPlan::followRemove(int row, int countAfter) {
    special.removeAll(row);
    for (int& r : special)
        if (r > row)
            --r;
    // The graduate after the one removed takes his place as the next sheet.
    if (nextRow > row)
        --nextRow;
    nextRow = std::min(nextRow, countAfter - 1);
}

void ClassPrintPlan::followReplace(const QVector<GraduateEntry>& before,
                                   const QVector<GraduateEntry>& after) {
    // Each graduate is found again by his line; two equal lines are matched in order.
    QVector<bool> taken(after.size(), false);
    const auto placeOf = [&](int oldRow) {
        if (oldRow < 0 || oldRow >= before.size())
            return -1;
        for (int i = 0; i < after.size(); ++i)
            if (!taken.at(i) && after.at(i) == before.at(oldRow)) {
                taken[i] = true;
                return i;
            }
        return -1;
    };
    const int next = placeOf(nextRow);
    QVector<int> moved;
    for (int r : special)
        if (const int to = placeOf(r); to >= 0)
            moved << to;
    std::sort(moved.begin(), moved.end());
    special = moved;
    nextRow = next >= 0 ? next : std::min(nextRow, int(after.size()) - 1);
}
