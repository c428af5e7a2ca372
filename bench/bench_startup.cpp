// Starts the program as separate processes and reports each run's processor time (user + system)
// and wall time: `blankoved --help`, `blankoved --print-pdf` of a class of 30 (every title page,
// the whole run), and the desktop program up to its first window on the offscreen platform,
// without a class and with a class of 300 graduates given as base=. Run it from a Release build
// (./bench.sh).
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sstream>

#include "benchclass.h"
#include "benchtiming.h"

namespace {

constexpr int kRuns = 9;

bool runHelp(std::vector<bench::Sample>& runs) {
    const bench::ChildRun run =
        bench::RunChild({BLANKOVED_PROGRAM, "--help"}, {"QT_QPA_PLATFORM=offscreen"});
    runs.push_back(run.time);
    return run.exitStatus == 0;
}

bool runPrintPdf(const QString& project, const QString& pdf, std::vector<bench::Sample>& runs) {
    const bench::ChildRun run = bench::RunChild(
        {BLANKOVED_PROGRAM, ("--print-pdf=" + pdf).toStdString(), "--page=title-ordinary",
         "--graduate=all", ("base=" + project).toStdString()},
        {"QT_QPA_PLATFORM=offscreen"});
    runs.push_back(run.time);
    return run.exitStatus == 0;
}

bool runFirstWindow(const std::vector<std::string>& arguments, std::vector<bench::Sample>& runs) {
    std::vector<std::string> command = {BENCH_FIRST_WINDOW};
    command.insert(command.end(), arguments.begin(), arguments.end());
    char spawn[64];
    std::snprintf(spawn, sizeof spawn, "BENCH_SPAWN_MS=%.3f", bench::WallMs());
    const bench::ChildRun run =
        bench::RunChild(command, {spawn, "QT_QPA_PLATFORM=offscreen", "BLANKOVED_UPDATE_HOST="});
    bench::Sample s;
    std::istringstream in(run.output);
    if (run.exitStatus != 0 || !(in >> s.cpuMs >> s.wallMs))
        return false;
    runs.push_back(s);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("класс.blv"));
    WriteProject(project, bench::MakeClass(300, 25));
    const QString smallClass = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(smallClass, bench::MakeClass(30, 25));
    const QString pdf = dir.filePath(QStringLiteral("9а.pdf"));

    std::vector<bench::Sample> help, print, empty, withClass;
    for (int i = 0; i < kRuns; ++i) {
        if (!runHelp(help) || !runPrintPdf(smallClass, pdf, print) || !runFirstWindow({}, empty) ||
            !runFirstWindow({("base=" + project).toStdString()}, withClass)) {
            std::fprintf(stderr, "a start of the program failed\n");
            return 1;
        }
    }
    bench::PrintRow("blankoved --help (whole run)", "run", bench::Summarise(help), 40);
    bench::PrintRow("blankoved --print-pdf, class of 30 (whole run)", "run",
                    bench::Summarise(print), 80);
    bench::PrintRow("start to first window, no class (offscreen)", "start", bench::Summarise(empty),
                    250);
    bench::PrintRow("start to first window, class of 300 (offscreen)", "start",
                    bench::Summarise(withClass));
    return 0;
}
