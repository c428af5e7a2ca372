// Exports a class of 10,000 graduates with 25 grades each to CSV: in this process from the class
// in memory (the lines, their encoding and the file), and as the whole `blankoved --export-csv`
// run, start-up and reading the project included. Run it from a Release build (./bench.sh).
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "benchclass.h"
#include "benchtiming.h"
#include "base/textfile.h"
#include "services/csvexport.h"

constexpr int kGraduates = 10000;
constexpr int kGrades = 25;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // The class is built once, and the same data feeds every export below, so all three CSV files
    // can be compared byte for byte.
    const ProjectData data = bench::MakeClass(kGraduates, kGrades);
    const QString project = dir.filePath(QStringLiteral("класс.blv"));
    // The project is written to disk only for the child runs, which read it back through base=.
    WriteProject(project, data);
    const QStringList subjects = SubjectLines(data.subjectsText);

    const QString inProcess = dir.filePath(QStringLiteral("в процессе.csv"));
    bench::PrintRow("CSV 10000 × 25: CsvLines, then WriteCsvFile", "file",
                    bench::MeasureRuns(9, [&] {
                        // Each of the 9 runs rebuilds the lines and rewrites the same file, so the
                        // file left behind comes from the last run.
                        WriteCsvFile(inProcess, CsvLines(data.settings, subjects, data.graduates));
                    }));

    const QString oneCall = dir.filePath(QStringLiteral("одним вызовом.csv"));
    bench::PrintRow("CSV 10000 × 25: WriteCsvFile with the class", "file",
                    bench::MeasureRuns(9, [&] {
                        WriteCsvFile(oneCall, data.settings, subjects, data.graduates);
                    }));
    // Both files are read with the same size limit and must be equal. Otherwise the two timings
    // would cover different outputs, so the bench exits with 1.
    if (ReadWholeFile(oneCall, kGraduatesFileLimit) !=
        ReadWholeFile(inProcess, kGraduatesFileLimit)) {
        std::fprintf(stderr, "the two ways of the export give different files\n");
        return 1;
    }
    const QString byProgram = dir.filePath(QStringLiteral("программой.csv"));
    const std::vector<std::string> command = {BLANKOVED_PROGRAM,
                                              ("--export-csv=" + byProgram).toStdString(),
                                              ("base=" + project).toStdString()};
    std::vector<bench::Sample> runs;
    for (int i = 0; i < 9; ++i) {
        // A failing child stops the bench before the row for the whole run is printed.
        const bench::ChildRun run = bench::RunChild(command, {"QT_QPA_PLATFORM=offscreen"});
        if (run.exitStatus != 0) {
            std::fprintf(stderr, "blankoved --export-csv failed\n");
            return 1;
        }
        runs.push_back(run.time);
    }
    // The last child's file must match the in-process one, so the timed runs did the same export.
    if (ReadWholeFile(byProgram, kGraduatesFileLimit) !=
        ReadWholeFile(inProcess, kGraduatesFileLimit)) {
        std::fprintf(stderr, "the program's CSV differs from the one made in this process\n");
        return 1;
    }
    // 150 is the target handed to PrintRow, in the place where the other benches pass their
    // processor-millisecond targets.
    bench::PrintRow("blankoved --export-csv, 10000 × 25 (whole run)", "run", bench::Summarise(runs),
                    150);
    return 0;
}
