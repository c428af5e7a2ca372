#include "app/entry.h"

int main(int argc, char** argv) {
    if (IsHeadlessCommand(argc, argv))
        return RunHeadlessCommand(argc, argv);
    return RunDesktop(argc, argv);
}
