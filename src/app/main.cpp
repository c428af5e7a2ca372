#include <QtGlobal>

#include "app/entry.h"

#ifdef Q_OS_UNIX
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

// Names, file paths and messages are Russian, and Qt reads and writes them as UTF-8. A computer
// whose environment names no locale (LANG unset, as under cron, a service or a bare ssh) runs in
// "C", where Qt would switch to UTF-8 itself but first print a warning in English on every run.
// The switch is made here, quietly: only the character type changes.
void UseUtf8Characters() {
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0)
        return;
    // LC_ALL outranks LC_CTYPE, so a locale named there ("C", "POSIX") gets the same switch.
    if (const char* all = std::getenv("LC_ALL"); all && *all)
        setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
}

}  // namespace
#endif

#ifdef Q_OS_WIN
#include <windows.h>

#include <cstdio>

namespace {

// The Windows program is a windowed one: starting it opens no console. A command-line run writes
// to the console of the prompt it was started from, in UTF-8 like every other text of the
// program; output sent to a file or a pipe already has somewhere to go and is left as it is.
void WriteToThePromptsConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    SetConsoleOutputCP(CP_UTF8);
    if (_fileno(stdout) < 0)
        std::freopen("CONOUT$", "w", stdout);
    if (_fileno(stderr) < 0)
        std::freopen("CONOUT$", "w", stderr);
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef Q_OS_UNIX
    UseUtf8Characters();
#endif
    if (IsHeadlessCommand(argc, argv)) {
#ifdef Q_OS_WIN
        WriteToThePromptsConsole();
#endif
        return RunHeadlessCommand(argc, argv);
    }
    return RunDesktop(argc, argv);
}
