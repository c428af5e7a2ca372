// The check of a whole class: every graduate's pages in list order, what concerns all of them
// listed once and first.
#include <QSet>
#include <algorithm>

#include "print/measuringprintdevice.h"
#include "print/pagecheck.h"
#include "print/pagefields.h"
#include "print/printcheck.h"
#include "records/graduaterecord.h"

namespace {

// Adds `more` to `all`, what concerns every graduate only the first time it is found.
void merge(QVector<CheckFinding>& all, QSet<QString>& shared, const QVector<CheckFinding>& more) {
    for (const CheckFinding& f : more) {
        if (f.graduate == 0) {
            const QString key = QString::number(int(f.kind)) + u'|' + f.text();
            if (shared.contains(key))
                continue;
            shared.insert(key);
        }
        all.append(f);
    }
}

void schoolFirst(QVector<CheckFinding>& findings) {
    std::stable_partition(findings.begin(), findings.end(),
                          [](const CheckFinding& f) { return f.graduate == 0; });
}

// Each graduate's pages in list order, the findings about the school's own texts first.
template <typename Pages>
QVector<CheckFinding> checkGraduates(const Pages& pages, const PrintInputs& inputs,
                                     const QVector<GraduateEntry>& graduates,
                                     const CheckPrinter& printer,
                                     const CheckProgress& progress = {}) {
    QVector<CheckFinding> all;
    QSet<QString> shared;
    PrintInputs one = inputs;
    const std::unique_ptr<MeasuringPrintDevice> device = MeasuringDeviceFor(printer);
    SharedPageLayouts layouts;
    for (int i = 0; i < graduates.size(); ++i) {
        one.row = graduates.at(i);
        const GraduateRecord record = ParseRecordLine(one.row.recordLine);
        for (PageKind page : pages)
            merge(all, shared, CheckPageOn(*device, page, one, record, i + 1, layouts));
        if (progress && !progress(i + 1))
            return {};
    }
    schoolFirst(all);
    return all;
}

}  // namespace

QVector<CheckFinding> CheckClass(PageKind page, const PrintInputs& inputs,
                                 const QVector<GraduateEntry>& graduates,
                                 const CheckPrinter& printer) {
    const PageKind pages[] = {page};
    return checkGraduates(pages, inputs, graduates, printer);
}

QVector<CheckFinding> CheckEveryPage(const PrintInputs& inputs,
                                     const QVector<GraduateEntry>& graduates,
                                     const CheckPrinter& printer, const CheckProgress& progress) {
    return checkGraduates(kPageKinds, inputs, graduates, printer, progress);
}
