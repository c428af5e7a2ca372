#include "print/printrun.h"

OutputGuard::~OutputGuard() {
    if (m_finished)
        return;
    // The run is ending with an error of its own, which is the one the clerk must see.
    try {
        m_device.finishOutput();
    } catch (...) {
    }
}

void OutputGuard::finish() {
    m_finished = true;
    m_device.finishOutput();
}

int PrintRun(PrintDevice& device, PageKind page, PrintInputs inputs,
             const QVector<GraduateEntry>& graduates, int first, int last,
             const BeforeSheet& beforeSheet) {
    int printed = 0;
    for (int row = first; row <= last && row < graduates.size(); ++row) {
        if (beforeSheet && !beforeSheet(row))
            break;
        inputs.row = graduates.at(row);
        PrintPage(device, page, inputs);
        ++printed;
    }
    return printed;
}
