// The whole program run over classes of hostile sizes that its readers accept: a graduate whose
// surname is 2,560,000 letters long (a 2.5 MB graduates file), and a subject list of 100,000
// subjects (under the 1 MiB a subject list may take) for three graduates of 100 grades each.
// Every headless command is timed as a child process, start-up and reading included, so that
// each shows it finishes in seconds rather than minutes. Run it from a Release build
// (./bench.sh bench_hostile).
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "benchtiming.h"
#include "project/projectfiles.h"
#include "records/graduaterecord.h"

namespace {

constexpr int kLongSurname = 2560000;
constexpr int kSubjects = 100000;
constexpr int kRuns = 3;
// What any command may take on such a class, in processor milliseconds.
constexpr double kTargetMs = 5000;

GraduateRecord graduate(const QString& surname) {
    GraduateRecord r;
    r.surnameNom = surname;
    r.firstNameNom = QStringLiteral("Глеб");
    r.patronymicNom = QStringLiteral("Олегович");
    r.surnameDat = QStringLiteral("Ладожскому");
    r.firstNameDat = QStringLiteral("Глебу");
    r.patronymicDat = QStringLiteral("Олеговичу");
    r.birthDay = QStringLiteral("02");
    r.birthMonth = QStringLiteral("марта");
    r.birthYear = QStringLiteral("1994");
    r.certCode = QStringLiteral("37");
    r.certSeries = QStringLiteral("БС");
    r.certNumber = QStringLiteral("0000011");
    return r;
}

ProjectData school() {
    ProjectData data;
    data.settings.graduationYear = QStringLiteral("2010");
    data.settings.institutionLine1 = QStringLiteral("МОУ СОШ № 7");
    data.settings.issueDay = QStringLiteral("02");
    data.settings.issueMonth = QStringLiteral("июня");
    data.settings.issueYear = QStringLiteral("10");
    data.settings.directorName = QStringLiteral("И.И. Ладогин");
    return data;
}

// One graduate with an endless surname and two ordinary grades.
ProjectData longSurnameClass() {
    ProjectData data = school();
    data.subjectsText = QStringLiteral("Алгебра\r\nИстория");
    GraduateRecord r = graduate(QString(kLongSurname, u'ж'));
    r.grades = {{QStringLiteral("Алгебра"), QStringLiteral("5")},
                {QStringLiteral("История"), QStringLiteral("4")}};
    data.graduates = {{DisplayName(r), FormatRecordLine(r)}};
    return data;
}

// Three graduates, each graded in every thousandth subject of a list of 100,000.
ProjectData manySubjectsClass() {
    ProjectData data = school();
    QStringList subjects;
    for (int i = 0; i < kSubjects; ++i)
        subjects << QStringLiteral("П%1").arg(i);
    data.subjectsText = subjects.join(QStringLiteral("\r\n"));
    GraduateRecord r = graduate(QStringLiteral("Ладожский"));
    for (int i = 0; i < kSubjects; i += kSubjects / 100)
        r.grades.append({subjects.at(i), QStringLiteral("5")});
    data.graduates = QVector<GraduateEntry>(3, {DisplayName(r), FormatRecordLine(r)});
    return data;
}

struct Command {
    const char* name;
    QStringList options;  // the output file, where there is one, is named by "%1"
};

const Command kCommands[] = {
    {"--check", {"--check"}},
    {"PDF control list", {"--print-pdf=%1.pdf", "--page=control-list"}},
    {"PDF supplement title", {"--print-pdf=%1.pdf", "--page=supplement-title"}},
    {"PDF supplement grades", {"--print-pdf=%1.pdf", "--page=supplement-grades"}},
    {"PDF title page", {"--print-pdf=%1.pdf", "--page=title-ordinary"}},
    {"PDF register", {"--print-pdf=%1.pdf", "--page=register"}},
    {"--export-csv", {"--export-csv=%1.csv"}},
    {"--export-register-csv", {"--export-register-csv=%1.csv"}},
    {"--summary", {"--summary=%1.pdf"}},
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const struct {
        const char* name;
        ProjectData data;
    } classes[] = {{"2,560,000-letter name", longSurnameClass()},
                   {"100,000 subjects", manySubjectsClass()}};
    for (const auto& c : classes) {
        const QString project = dir.filePath(QStringLiteral("class%1.blv").arg(&c - classes));
        WriteProject(project, c.data);
        for (const Command& command : kCommands) {
            std::vector<std::string> args = {BLANKOVED_PROGRAM};
            for (const QString& option : command.options)
                args.push_back((option.contains(u'%') ? option.arg(dir.filePath("out")) : option)
                                   .toStdString());
            args.push_back(("base=" + project).toStdString());
            std::vector<bench::Sample> runs;
            int status = -1;
            for (int i = 0; i < kRuns; ++i) {
                const bench::ChildRun run = bench::RunChild(args, {"QT_QPA_PLATFORM=offscreen"});
                status = run.exitStatus;
                runs.push_back(run.time);
            }
            // The exit status tells what the command made of the class: 0 done, 1 refused, 3
            // findings.
            std::fprintf(stderr, "bench_hostile: %s, %s: exit status %d\n", c.name, command.name,
                         status);
            const std::string what = std::string(command.name) + ", " + c.name;
            bench::PrintRow(what.c_str(), "run", bench::Summarise(runs), kTargetMs);
        }
    }
    return 0;
}
