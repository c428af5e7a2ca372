#include <QApplication>

#include "app/entry.h"

int RunDesktop(int argc, char** argv) {
    QApplication app(argc, argv);
    return 0;
}
