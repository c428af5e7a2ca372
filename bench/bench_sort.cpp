// Sorts the graduates list by name as the list's sort button does (SortedNameOrder), for classes
// of 10,000 and 300 graduates whose names repeat, carry hyphens, apostrophes and "ё", and stand in
// no order: through ICU's collation where the build has it, and through the built-in one that
// the Windows build sorts by. Run it from a Release build (./bench.sh).
#include <QStringList>
#include <cstdio>

#include "benchclass.h"
#include "benchtiming.h"
#include "records/nameorder.h"

int main() {
    volatile int sink = 0;  // keeps the sorting from being optimised away
    struct Size {
        int graduates;
        int runs;
        double target;  // processor milliseconds
    };
    for (const Size& size : {Size{10000, 15, 20.0}, Size{300, 51, 0.0}}) {
        const int graduates = size.graduates;
        const ProjectData data = bench::MakeClass(graduates, 0);
        QStringList names;
        for (const GraduateEntry& g : data.graduates)
            names << g.displayName;
        const struct {
            NameCollation collation;
            const char* how;
        } collations[] = {{NameCollation::Library, ""},
                          {NameCollation::Builtin, ", built-in order"}};
        for (const auto& c : collations) {
            if (c.collation == NameCollation::Library &&
                DefaultNameCollation() != NameCollation::Library)
                continue;  // built without ICU
            const bench::Summary s = bench::MeasureRuns(
                size.runs, [&] { sink = sink + SortedNameOrder(names, c.collation).front(); });
            const QByteArray what =
                QStringLiteral("sort %1 names%2").arg(graduates).arg(QLatin1String(c.how)).toUtf8();
            bench::PrintRow(what.constData(), "list", s, size.target);
        }
    }
    return 0;
}
