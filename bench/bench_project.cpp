// Reads and writes a whole class of graduates through the project files and prints the time each
// way, for classes of 5,000, 10,000 and 20,000 graduates with 20 grades each, so that the cost per
// graduate can be compared between the sizes. Run it from a Release build.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "project/projectfiles.h"
#include "records/graduaterecord.h"

namespace {

ProjectData makeClass(int graduates) {
    static const char* const subjects[20] = {"Русский язык",
                                             "Литература",
                                             "Алгебра",
                                             "Геометрия",
                                             "Информатика и ИКТ",
                                             "История России",
                                             "Всеобщая история",
                                             "Обществознание",
                                             "География",
                                             "Биология",
                                             "Физика",
                                             "Химия",
                                             "Английский язык",
                                             "Музыка",
                                             "Изобразительное искусство",
                                             "Технология",
                                             "Физическая культура",
                                             "ОБЖ",
                                             "Черчение",
                                             "Краеведение"};
    ProjectData data;
    QStringList subjectLines;
    for (const char* s : subjects)
        subjectLines.append(QString::fromUtf8(s));
    data.subjectsText = subjectLines.join(u'\n');
    data.settings.GraduationYear = QStringLiteral("2011");
    data.settings.InstitutionLine1 = QStringLiteral("муниципальное общеобразовательное учреждение");
    data.graduates.reserve(graduates);
    for (int i = 0; i < graduates; ++i) {
        GraduateRecord r;
        r.SurnameNom = QStringLiteral("Ладожский%1").arg(i);
        r.FirstNameNom = QStringLiteral("Глеб");
        r.PatronymicNom = QStringLiteral("Олегович");
        r.SurnameDat = QStringLiteral("Ладожскому%1").arg(i);
        r.FirstNameDat = QStringLiteral("Глебу");
        r.PatronymicDat = QStringLiteral("Олеговичу");
        r.BirthDay = QStringLiteral("02");
        r.BirthMonth = QStringLiteral("марта");
        r.BirthYear = QStringLiteral("1994");
        r.CertCode = QStringLiteral("37");
        r.CertSeries = QStringLiteral("БС");
        r.CertNumber = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        r.AdditionalInfo[0] = QStringLiteral("Профильное обучение по физике и математике");
        for (int s = 0; s < 20; ++s)
            r.Grades.append({subjectLines.at(s), QString::number(3 + (i + s) % 3)});
        const QString line = FormatRecordLine(r);
        data.graduates.append({DisplayName(r), line});
    }
    return data;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double best(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// Processor time of this thread, user and system, in milliseconds: steadier than the clock on the
// wall when other programs share the machine.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Wall and processor milliseconds of one call.
struct Timing {
    double wall;
    double cpu;
};
template <typename F>
Timing timed(F&& call) {
    QElapsedTimer timer;
    const double cpu = cpuMs();
    timer.start();
    call();
    return {timer.nsecsElapsed() / 1e6, cpuMs() - cpu};
}

}  // namespace

constexpr int kRuns = 15;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString path = dir.filePath(QStringLiteral("класс.blv"));
    std::printf(
        "Milliseconds per whole project (four files), %d runs each way. \"first\" is the first\n"
        "run of a size (its memory is new to the process and costs page faults); \"best\" and\n"
        "\"median\" are wall-clock times, \"cpu\" the median processor time and \"per 1000\" the\n"
        "median per 1000 graduates. Writing includes flushing each file to the disk.\n\n",
        kRuns);
    std::printf("%9s %5s | %-38s | %-38s\n", "", "", "write", "read");
    std::printf("%9s %5s |%7s%7s%7s%7s%10s |%7s%7s%7s%7s%10s\n", "graduates", "MB", "first", "best",
                "median", "cpu", "per 1000", "first", "best", "median", "cpu", "per 1000");
    for (int graduates : {5000, 10000, 20000}) {
        const ProjectData data = makeClass(graduates);
        std::vector<double> writeWall, writeCpu, readWall, readCpu;
        for (int run = 0; run < kRuns; ++run) {
            const Timing w = timed([&] { WriteProject(path, data); });
            ProjectData back;
            const Timing r = timed([&] { ReadProject(path, back); });
            if (back.graduates != data.graduates) {
                std::fprintf(stderr, "read back differs\n");
                return 1;
            }
            writeWall.push_back(w.wall);
            writeCpu.push_back(w.cpu);
            readWall.push_back(r.wall);
            readCpu.push_back(r.cpu);
        }
        const double mb = QFileInfo(path + u'b').size() / 1e6;
        std::printf("%9d %5.2f |%7.2f%7.2f%7.2f%7.2f%10.2f |%7.2f%7.2f%7.2f%7.2f%10.2f\n",
                    graduates, mb, writeWall.front(), best(writeWall), median(writeWall),
                    median(writeCpu), median(writeWall) * 1000 / graduates, readWall.front(),
                    best(readWall), median(readWall), median(readCpu),
                    median(readWall) * 1000 / graduates);
    }
    return 0;
}
