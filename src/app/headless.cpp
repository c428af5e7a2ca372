#include <cstdio>
#include <cstring>

#include "app/entry.h"

bool IsHeadlessCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--", 2) == 0)
            return true;
    return false;
}

int RunHeadlessCommand(int, char**) {
    std::fprintf(stderr, "blankoved: the command line is not available yet\n");
    return 1;
}
