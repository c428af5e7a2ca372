// Reads and writes a whole class through the project files (four files, each flushed to the disk
// when written), 10,000 graduates with 20 grades each unless other class sizes are given as
// arguments, so that the cost per graduate can be compared between sizes. Run it from a Release
// build (./bench.sh).
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "benchclass.h"
#include "benchtiming.h"

constexpr int kRuns = 15;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes.push_back(10000);

    const QString path = dir.filePath(QStringLiteral("класс.blv"));
    for (int graduates : sizes) {
        const ProjectData data = bench::MakeClass(graduates, 20);
        std::vector<bench::Sample> writes, reads;
        for (int run = 0; run < kRuns; ++run) {
            writes.push_back(bench::Measure([&] { WriteProject(path, data); }));
            ProjectData back;
            reads.push_back(bench::Measure([&] { ReadProject(path, back); }));
            if (back.graduates != data.graduates) {
                std::fprintf(stderr, "the class read back differs from the one written\n");
                return 1;
            }
        }
        const QByteArray what = QStringLiteral("%1 graduates × 20 grades").arg(graduates).toUtf8();
        bench::PrintRow(("project write, " + what).constData(), "class", bench::Summarise(writes));
        bench::PrintRow(("project read, " + what).constData(), "class", bench::Summarise(reads));
    }
    return 0;
}
