// Memory taken by reading a large class and exporting it to CSV, as the command line does
// (ReadProject, then WriteCsvFile with the class), for a graduates file of the size asked
// (bench_largeclass [MB], default 200). Each step runs in a fresh process of this program, which
// reports its peak resident memory; bench.sh's table shows it beside the file's size, with the
// processor and wall time of the step. Run it from a Release build.
#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

#include "benchtiming.h"

#include "project/projectfiles.h"
#include "base/textfile.h"
#include "services/csvexport.h"

namespace {

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A class whose graduates file has about `megabytes` MB: lines of about 700 bytes like a real
// graduate's with 20 grades, written a line at a time.
void makeClass(const QString& project, int megabytes) {
    QFile file(project + u'b');
    if (!file.open(QIODevice::WriteOnly))
        std::exit(1);
    const QStringList subjects = {
        "Русский язык", "Литература",      "Алгебра",     "Геометрия",  "Информатика",
        "История",      "Обществознание",  "География",   "Биология",   "Физика",
        "Химия",        "Английский язык", "Музыка",      "Технология", "Физическая культура",
        "ОБЖ",          "Черчение",        "Краеведение", "Астрономия", "Экономика"};
    QStringList lines;
    for (qint64 written = 0, i = 0; written < qint64(megabytes) << 20; ++i) {
        QString line = QStringLiteral(
                           "Ладожский%1|Глеб|Олегович|Ладожскому%1|Глебу|Олеговичу|02|"
                           "марта|1994|37|БС|%2|Профильное обучение по физике и "
                           "математике")
                           .arg(i)
                           .arg(i, 7, 10, QLatin1Char('0'));
        line += QString(16, u'|');
        for (int s = 0; s < subjects.size(); ++s)
            line += u'|' + subjects.at(s) + u'#' + QString::number(3 + (i + s) % 3);
        lines << line;
        if (lines.size() == 1000) {
            const QByteArray bytes = EncodeTextLines(lines, file.fileName());
            file.write(bytes);
            written += bytes.size();
            lines.clear();
        }
    }
    file.close();
    QFile projectFile(project);
    projectFile.open(QIODevice::WriteOnly);
    projectFile.write(ProjectFileBytes(project));
    QFile settings(project + u'm');
    settings.open(QIODevice::WriteOnly);
    QFile subjectsFile(project + u's');
    subjectsFile.open(QIODevice::WriteOnly);
    subjectsFile.write(EncodeTextLines(subjects, project + u's'));
}

// One step in this process: prints "peak-kB-before peak-kB cpu-ms wall-ms".
int runStep(const QString& step, const QString& project) {
    const long before = peakKb();
    const double cpu = cpuMs();
    QElapsedTimer wall;
    wall.start();
    ProjectData data;
    ReadProject(project, data);
    if (step == u"export")
        WriteCsvFile(project + QStringLiteral(".csv"), data.settings,
                     SubjectLines(data.subjectsText), data.graduates);
    std::printf("%ld %ld %.0f %lld\n", before, peakKb(), cpuMs() - cpu, wall.elapsed());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments.at(1) == u"--step")
        return runStep(arguments.at(2), arguments.at(3));

    const int megabytes = arguments.size() > 1 ? arguments.at(1).toInt() : 200;
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("класс.blv"));
    makeClass(project, megabytes);
    const double fileMb = QFileInfo(project + u'b').size() / 1048576.0;
    for (const char* step : {"read", "export"}) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--step"), QString::fromLatin1(step), project});
        child.waitForFinished(-1);
        long before = 0, peak = 0;
        double cpu = 0, wall = 0;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%ld %ld %lf %lf", &before,
                        &peak, &cpu, &wall) != 4) {
            std::fprintf(stderr, "step %s failed: %s\n", step,
                         child.readAllStandardError().constData());
            return 1;
        }
        // One row of bench.sh's table; the memory goes into the row's name: the peak resident
        // memory of the fresh process after the step, and as a multiple of the file's size
        // (what the program and its libraries take before the step is in the notes).
        char what[160];
        std::snprintf(what, sizeof what, "%s, %.0f MiB class: peak %.0f MiB (%.2f× file)",
                      step == QLatin1String("read") ? "Read" : "Read and export CSV", fileMb,
                      peak / 1024.0, peak / 1024.0 / fileMb);
        std::fprintf(stderr, "bench_largeclass %s: %.0f MiB resident before the step\n", step,
                     before / 1024.0);
        bench::Summary summary;
        summary.cpuMs = cpu;
        summary.wallMs = wall;
        summary.runs = 1;
        bench::PrintRow(what, "step", summary);
    }
    return 0;
}
