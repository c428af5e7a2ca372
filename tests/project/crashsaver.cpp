// The crash test's helper: saves the two classes of crashclass.h in turn into the folder it is
// given, for ever, until the test kills it. It says "ready" once both are built. With "once"
// after the folder it saves the second class once and ends.
#include <QString>
#include <cstdio>

#include "crashclass.h"

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const QString project = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/9а.blv");
    const ProjectData classes[2] = {CrashTestClass(0), CrashTestClass(1)};
    if (argc > 2) {
        WriteProject(project, classes[1]);
        return 0;
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (unsigned n = 1;; ++n)
        WriteProject(project, classes[n % 2]);
}
