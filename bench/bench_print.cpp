// Prints every page kind for a class of 300 graduates with 25 grades each into one PDF per kind,
// as `blankoved --print-pdf=... --page=KIND --graduate=all` does, and reports the processor and
// wall milliseconds per page. Run it from a Release build (./bench.sh). Given a folder, it leaves
// the PDF of each page kind there (KIND.pdf), to compare the text positions of two builds.
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// The allocator settings of `blankoved --print-pdf` (src/app/headless.cpp): glibc keeps freed
// memory instead of handing it back to the system after every page. BENCH_GLIBC_DEFAULTS=1 leaves
// glibc's defaults, to see what they cost.
void keepFreedMemoryLikeTheHeadlessRun() {
#ifdef __GLIBC__
    if (!qEnvironmentVariableIsEmpty("BENCH_GLIBC_DEFAULTS"))
        return;
    constexpr int kKeep = 64 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKeep);
    mallopt(M_TOP_PAD, kKeep);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    keepFreedMemoryLikeTheHeadlessRun();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString keepIn = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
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
        if (!keepIn.isEmpty()) {
            const QString kept = keepIn + QLatin1Char('/') + QLatin1String(kind.name) + ".pdf";
            QFile::remove(kept);
            QFile::copy(dir.filePath(QStringLiteral("bench.pdf")), kept);
        }
        const QByteArray what = QStringLiteral("PDF %1, 300 graduates").arg(kind.name).toUtf8();
        bench::PrintRow(what.constData(), "page", bench::Summarise(runs, kGraduates), kind.target);
    }
    return 0;
}
