// The check before printing over a class of 1,000 graduates with 25 grades each: every page kind
// of every graduate, as "Проверить бланки..." runs it, on a 600 dots-per-inch printer with real
// font widths. Reports the processor and wall milliseconds of the whole check. Run it from a
// Release build (./bench.sh).
#include <QGuiApplication>
#include <cstdio>

#include "benchclass.h"
#include "benchtiming.h"
#include "print/printcheck.h"

namespace {

constexpr int kGraduates = 1000;
constexpr int kRuns = 5;
constexpr double kTargetMs = 300;

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const ProjectData data = bench::MakeClass(kGraduates, 25);
    PrintInputs inputs;
    inputs.subjects = SubjectLines(data.subjectsText);
    inputs.settings = data.settings;
    CheckPrinter printer;
    printer.leftMm = printer.topMm = printer.rightMm = printer.bottomMm = 4;
    int found = 0;
    const bench::Summary s = bench::MeasureRuns(
        kRuns, [&] { found = int(CheckEveryPage(inputs, data.graduates, printer).size()); });
    std::fprintf(stderr, "bench_check: %d findings\n", found);
    bench::PrintRow("Check, 1000 graduates × every page kind", "class", s, kTargetMs);
    return 0;
}
