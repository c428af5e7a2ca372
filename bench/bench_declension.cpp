// Declines a list of common full names (bench/declension_names.txt, or the file given as the first
// argument) and prints the share of names whose three dative words all match the list, each name
// that does not, and the milliseconds per 1000 names, wall-clock and processor time. Run it from a
// Release build.
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "records/declension.h"

namespace {

struct Sample {
    QString nominative;
    QStringList dative;  // one entry per word; a word usage allows in two forms reads "a/b"
};

std::vector<Sample> readSamples(const QString& path) {
    QFile file(path);
    std::vector<Sample> samples;
    if (!file.open(QIODevice::ReadOnly))
        return samples;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList sides = line.split(QStringLiteral(" = "));
        if (line.startsWith(u'#') || sides.size() != 2)
            continue;
        samples.push_back({sides.at(0).trimmed(), sides.at(1).simplified().split(u' ')});
    }
    return samples;
}

bool matches(const QString& proposal, const QStringList& dative) {
    const QStringList words = proposal.split(u' ');
    if (words.size() != dative.size())
        return false;
    for (qsizetype i = 0; i < words.size(); ++i)
        if (!dative.at(i).split(u'/').contains(words.at(i)))
            return false;
    return true;
}

// Processor time of this thread, user and system, in milliseconds.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

constexpr int kRuns = 15;

int main(int argc, char** argv) {
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(BLANKOVED_DECLENSION_NAMES);
    const std::vector<Sample> samples = readSamples(path);
    if (samples.empty()) {
        std::fprintf(stderr, "no names in %s\n", qPrintable(path));
        return 1;
    }

    int right = 0;
    for (const Sample& s : samples) {
        const QString proposal = DativeLine(s.nominative);
        if (matches(proposal, s.dative))
            ++right;
        else
            std::printf("differs: %s -> %s (list: %s)\n", qPrintable(s.nominative),
                        qPrintable(proposal), qPrintable(s.dative.join(u' ')));
    }
    std::printf("%d of %zu names right: %.1f %%\n", right, samples.size(),
                100.0 * right / samples.size());

    std::vector<double> wall, cpu;
    volatile qsizetype sink = 0;  // keeps the calls from being optimised away
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        const double cpuStart = cpuMs();
        timer.start();
        for (const Sample& s : samples)
            sink = sink + DativeLine(s.nominative).size();
        wall.push_back(timer.nsecsElapsed() / 1e6 * 1000 / samples.size());
        cpu.push_back((cpuMs() - cpuStart) * 1000 / samples.size());
    }
    std::printf("per 1000 names, median of %d runs: %.2f ms wall, %.2f ms cpu\n", kRuns,
                median(wall), median(cpu));
    return 0;
}
