#pragma once

#include "app/cli/cliaction.h"

// Every action of the command line without a window, one class each; MakeCliAction picks the one
// the options name.

// --help, -h: the usage on the standard output.
class HelpAction final : public CliAction {
  public:
    using CliAction::CliAction;
    CliNeeds needs() const override { return CliNeeds::Nothing; }
    int run(CliOutput& output) override;
};

// --version: "blankoved 1.2.3".
class VersionAction final : public CliAction {
  public:
    using CliAction::CliAction;
    CliNeeds needs() const override { return CliNeeds::Nothing; }
    int run(CliOutput& output) override;
};

// --dative="Фамилия Имя Отчество": the name in the dative, as the program proposes it.
class DativeAction final : public CliAction {
  public:
    using CliAction::CliAction;
    CliNeeds needs() const override { return CliNeeds::Nothing; }
    int run(CliOutput& output) override;
};

// --summary: the class's results as a text table.
class SummaryTextAction final : public CliAction {
  public:
    using CliAction::CliAction;
    CliNeeds needs() const override { return CliNeeds::Files; }
    int run(CliOutput& output) override;
};

// --export-csv=OUT.csv: the class as a table for a spreadsheet.
class ExportCsvAction final : public CliAction {
  public:
    using CliAction::CliAction;
    CliNeeds needs() const override { return CliNeeds::Files; }
    int run(CliOutput& output) override;
};

// --export-register-csv=OUT.csv: the register of the classes named (or a duplicate's row).
class ExportRegisterCsvAction final : public CliAction {
  public:
    using CliAction::CliAction;
    CliNeeds needs() const override { return CliNeeds::Files; }
    int run(CliOutput& output) override;
};

// --import-csv=IN.csv: the graduates of a journal's table added to the class and saved.
class ImportCsvAction final : public CliAction {
  public:
    using CliAction::CliAction;
    CliNeeds needs() const override { return CliNeeds::Files; }
    int run(CliOutput& output) override;
};

// --check: the check before printing, one finding a line; exit status 3 when there are any.
class CheckAction final : public CliAction {
  public:
    using CliAction::CliAction;
    CliNeeds needs() const override { return CliNeeds::Fonts; }
    int run(CliOutput& output) override;
};

// The sheets below go to a PDF file (--print-pdf=OUT.pdf, written in one step) or to a CUPS queue
// (--printer=QUEUE, a print job a sheet).

// --page=PAGE: a blank's page for each graduate asked for.
class PrintBlanksAction final : public CliAction {
  public:
    using CliAction::CliAction;
    CliNeeds needs() const override { return CliNeeds::Pages; }
    int run(CliOutput& output) override;
};

// --markup --page=PAGE: the blank's markup sheet for calibrating a printer, no graduate's data.
class PrintMarkupAction final : public CliAction {
  public:
    using CliAction::CliAction;
    CliNeeds needs() const override { return CliNeeds::Pages; }
    int run(CliOutput& output) override;
};

// --page=register: the register of the classes named; the order given is remembered beside each.
class PrintRegisterAction final : public CliAction {
  public:
    using CliAction::CliAction;
    CliNeeds needs() const override { return CliNeeds::Pages; }
    int run(CliOutput& output) override;
};

// --summary=OUT.pdf: the class summary's sheet (to a PDF file only).
class PrintSummaryAction final : public CliAction {
  public:
    using CliAction::CliAction;
    CliNeeds needs() const override { return CliNeeds::Pages; }
    int run(CliOutput& output) override;
};
