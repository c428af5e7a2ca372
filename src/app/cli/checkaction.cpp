#include "app/cli/actions.h"
#include "services/checkcommand.h"

int CheckAction::run(CliOutput& output) {
    const HeadlessOptions& o = options();
    CheckOptions check;
    check.page = o.page;
    check.registerPage = o.registerPage;
    check.registerProjects = o.registerProjects;
    check.graduate = o.graduate;
    check.duplicate = o.duplicate;
    check.files = o.files;
    // A printer's unprintable margins are about the same on the opposite sides: "--margins=4" is
    // 4 mm on every side, "--margins=4.23,4.43" 4.23 mm at the left and the right and 4.43 mm at
    // the top and the bottom.
    check.margins = {o.marginLeftMm, o.marginTopMm, o.marginLeftMm, o.marginTopMm};
    const QStringList findings = CheckFindingLines(check);
    for (const QString& finding : findings)
        output.out << finding << '\n';
    return findings.isEmpty() ? 0 : 3;
}
