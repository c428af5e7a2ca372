// The actions that answer on the standard output: the usage, the version, a name in the dative
// and the class summary as a table.
#include "app/cli/actions.h"
#include "app/cli/classinputs.h"
#include "base/textfile.h"
#include "records/declension.h"
#include "services/classsummary.h"

int HelpAction::run(CliOutput& output) {
    output.out << HeadlessUsage();
    return 0;
}

int VersionAction::run(CliOutput& output) {
    output.out << "blankoved " << BLANKOVED_VERSION << '\n';
    return 0;
}

int DativeAction::run(CliOutput& output) {
    output.out << VisibleLines(DativeLine(options().target)) << '\n';
    return 0;
}

int SummaryTextAction::run(CliOutput& output) {
    const ProjectData project = ReadClass(options(), output.err);
    const ClassSummary summary =
        SummariseClass(SubjectLines(project.subjectsText), project.graduates);
    for (const QString& line : ClassSummaryText(project.settings, summary))
        output.out << line << '\n';
    return 0;
}
