#pragma once

#include <functional>

#include "print/printpage.h"

// Finishes a print device's output when the command that printed on it ends. A run that went
// well calls finish(), and an error of the output itself reaches the clerk; a run that stopped
// with an error still has its output finished as the guard goes (the sheets printed before stay
// printed and a PDF keeps their pages), and the clerk is told of the first error only.
class OutputGuard {
  public:
    explicit OutputGuard(PrintDevice& device) : m_device(device) {}
    ~OutputGuard();
    OutputGuard(const OutputGuard&) = delete;
    OutputGuard& operator=(const OutputGuard&) = delete;
    void finish();

  private:
    PrintDevice& m_device;
    bool m_finished = false;
};

// Called before each sheet of a run with the graduate's row: false stops the run before that
// sheet (the clerk pressed "Отмена").
using BeforeSheet = std::function<bool(int row)>;

// The one loop over the class: prints one sheet of `page` for each graduate from `first` to
// `last` (0-based rows of `graduates`, both included) on `device`, in list order, each through
// PrintPage with `inputs` for that graduate. Returns the number of sheets printed; an error stops
// the run at the sheet that failed and is thrown on (AppError). The device's output is left to
// the caller (OutputGuard).
int PrintRun(PrintDevice& device, PageKind page, PrintInputs inputs,
             const QVector<GraduateEntry>& graduates, int first, int last,
             const BeforeSheet& beforeSheet = {});
