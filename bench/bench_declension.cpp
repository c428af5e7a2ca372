// Declines a list of common full names (bench/declension_names.txt, or the file given as the first
// argument). On standard error it prints each name whose three dative words do not all match the
// list and the share of names that do; on standard output the table row of ./bench.sh: processor
// and wall milliseconds per 1000 names. Run it from a Release build.
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <vector>

#include "benchtiming.h"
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
            std::fprintf(stderr, "differs: %s -> %s (list: %s)\n", qPrintable(s.nominative),
                         qPrintable(proposal), qPrintable(s.dative.join(u' ')));
    }
    std::fprintf(stderr, "%d of %zu names right: %.1f %%\n", right, samples.size(),
                 100.0 * right / samples.size());

    volatile qsizetype sink = 0;  // keeps the calls from being optimised away
    const bench::Summary s = bench::MeasureRuns(
        kRuns,
        [&] {
            for (const Sample& sample : samples)
                sink = sink + DativeLine(sample.nominative).size();
        },
        samples.size() / 1000.0);
    bench::PrintRow("dative of common full names", "1000 names", s);
    return 0;
}
