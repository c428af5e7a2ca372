#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstring>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/cli/cliaction.h"
#include "app/cli/clierror.h"
#include "app/entry.h"
#include "base/apperror.h"
#include "print/printfonts.h"

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

// Printing a class frees and takes back the same few megabytes for every page: the page's texts,
// Qt's laid-out lines and the compressed page stream. glibc returns freed memory above 128 KiB at
// the top of the heap to the system and serves large blocks from fresh mappings, so each page
// asked the kernel again for what the page before had just given back. A command-line run lives
// only as long as its print job, so it keeps that memory until it exits: this lowers the
// processor time per page and changes nothing in the output. The desktop program keeps glibc's
// defaults, since it stays open for the whole working day.
void keepFreedMemoryForPages() {
#ifdef __GLIBC__
    constexpr int kKeep = 64 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKeep);
    mallopt(M_TOP_PAD, kKeep);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);  // the largest glibc accepts
#endif
}

// Only what draws a sheet or measures a text needs fonts and the printing system, and no window
// is ever shown, so no display is needed; files alone need no more than the core application.
std::unique_ptr<QCoreApplication> applicationFor(CliNeeds needs, int& argc, char** argv) {
    switch (needs) {
        case CliNeeds::Nothing:
            return nullptr;
        case CliNeeds::Files:
            return std::make_unique<QCoreApplication>(argc, argv);
        case CliNeeds::Pages:
            keepFreedMemoryForPages();
            [[fallthrough]];
        case CliNeeds::Fonts: {
#ifndef Q_OS_WIN
            // Windows' own platform needs no display and knows the system's fonts; elsewhere
            // the offscreen platform reads them through fontconfig.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
            auto app = std::make_unique<QGuiApplication>(argc, argv);
            UseShippedFonts(ShippedFontsFolder(), BookmanStandIn());
            return app;
        }
    }
    return nullptr;
}

// The arguments as the clerk typed them. On Windows `argv` is in the system's ANSI code page,
// which cannot hold every name a path may have; the command line itself is UTF-16.
QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
#ifdef Q_OS_WIN
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
        return arguments;
    }
#endif
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace

bool IsHeadlessCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--", 2) == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

int RunHeadlessCommand(int argc, char** argv) {
    const QStringList arguments = argumentsOf(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    HeadlessOptions options;
    try {
        options = ParseHeadlessOptions(arguments);
    } catch (const AppError& e) {
        ReportCliError(err, e.message());
        err << HeadlessUsage();
        return 1;
    }
    const std::unique_ptr<CliAction> action = MakeCliAction(options);
    int appArgc = 1;
    const std::unique_ptr<QCoreApplication> app = applicationFor(action->needs(), appArgc, argv);
    CliOutput output{out, err};
    return RunCliAction(*action, output);
}
