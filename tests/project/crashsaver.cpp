// The crash test's helper: saves the two classes of crashclass.h in turn into the folder it is
// given, for ever, until the test kills it. It says "ready" once both are built. With "once"
// after the folder it saves the second class once and ends; with a number of milliseconds
// instead, every save pauses that long between two renames, so that a kill falls there often.
#include <QString>
#include <cstdio>

#include "crashclass.h"
#include "base/pendingfile.h"

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const QString project = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/9а.blv");
    const ProjectData classes[2] = {CrashTestClass(0), CrashTestClass(1)};
    const QString option = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (option == u"once") {
        WriteProject(project, classes[1]);
        return 0;
    }
    SetRenameGapForTesting(option.toInt());
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (unsigned n = 1;; ++n)
        WriteProject(project, classes[n % 2]);
}
