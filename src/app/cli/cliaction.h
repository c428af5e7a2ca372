#pragma once

#include <QTextStream>
#include <memory>

#include "app/cli/clioptions.h"

// Where an action writes: `out` is what a clerk's script reads (a table, a name, a count), `err`
// takes the notes and the errors.
struct CliOutput {
    QTextStream& out;
    QTextStream& err;
};

// What of Qt an action needs before it runs.
enum class CliNeeds {
    Nothing,  // no application object: the usage, the version, a name in the dative
    Files,    // the core application: files read and written
    Fonts,    // a GUI application on the offscreen platform: texts measured in the printer's fonts
    Pages,    // the same, for a run that prints pages one after another
};

// One thing the command line without a window does, built from the options read and run once.
class CliAction {
  public:
    explicit CliAction(HeadlessOptions given) : m_options(std::move(given)) {}
    virtual ~CliAction() = default;
    CliAction(const CliAction&) = delete;
    CliAction& operator=(const CliAction&) = delete;

    virtual CliNeeds needs() const = 0;
    // Does what was asked and returns the exit status: 0, or 3 for a check with findings. Throws
    // AppError for whatever stops it.
    virtual int run(CliOutput& output) = 0;

  protected:
    const HeadlessOptions& options() const { return m_options; }

  private:
    HeadlessOptions m_options;
};

// The action the options name.
std::unique_ptr<CliAction> MakeCliAction(const HeadlessOptions& options);

// Runs the action: its status, or 1 with the error said on `err` by ReportCliError.
int RunCliAction(CliAction& action, CliOutput& output);
