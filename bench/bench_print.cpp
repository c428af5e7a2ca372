// Prints every page kind for a class of 300 graduates with 25 grades each into one PDF per kind,
// as `blankoved --print-pdf=... --page=KIND --graduate=all` does, and reports the processor and
// wall milliseconds per page. Run it from a Release build (./bench.sh).
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

#include "benchclass.h"
#include "benchtiming.h"
#include "print/printpage.h"
#include "print/qtprintdevice.h"

namespace {

constexpr int kGraduates = 300;
constexpr int kRuns = 5;

struct Kind {
    PageKind page;
    const char* name;
    double target;  // processor milliseconds per page
};

const Kind kKinds[] = {
    {PageKind::TitleOrdinary, "title-ordinary", 0.4},
    {PageKind::TitleSpecial, "title-special", 0.4},
    {PageKind::SupplementTitle, "supplement-title", 0.4},
    {PageKind::SupplementGrades, "supplement-grades", 0.7},
    {PageKind::ControlList, "control-list", 0},
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const ProjectData data = bench::MakeClass(kGraduates, 25);
    PrintInputs inputs;
    inputs.subjects = SubjectLines(data.subjectsText);
    inputs.settings = data.settings;

    for (const Kind& kind : kKinds) {
        std::vector<bench::Sample> runs;
        for (int run = 0; run < kRuns; ++run) {
            runs.push_back(bench::Measure([&] {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(dir.filePath(QStringLiteral("bench.pdf")));
                printer.setResolution(600);
                printer.setPageSize(QPageSize(QPageSize::A4));
                QtPrintDevice device(printer);
                device.setCollectPages(true);
                PrintData pageData;
                for (const GraduateEntry& g : data.graduates) {
                    inputs.row = g;
                    PrintPage(device, kind.page, inputs, pageData);
                }
                device.finishOutput();
                if (device.pagesPrinted() != kGraduates)
                    std::fprintf(stderr, "%s: %d pages\n", kind.name, device.pagesPrinted());
            }));
        }
        const QByteArray what = QStringLiteral("PDF %1, 300 graduates").arg(kind.name).toUtf8();
        bench::PrintRow(what.constData(), "page", bench::Summarise(runs, kGraduates), kind.target);
    }
    return 0;
}
