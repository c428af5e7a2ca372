/*
 * Turns the parsed options into the one action object that carries them out, then runs it. The
 * print actions branch three ways, by --page=register and by --markup. The summary branches two
 * ways, by whether a file was given. An AppError from the run becomes exit status 1, with its
 * message said on `err`.
 */
#include "app/cli/cliaction.h"

#include "app/cli/actions.h"
#include "app/cli/clierror.h"
#include "base/apperror.h"

std::unique_ptr<CliAction> MakeCliAction(const HeadlessOptions& options) {
    switch (options.action) {
        case HeadlessAction::Help:
            return std::make_unique<HelpAction>(options);
        case HeadlessAction::Version:
            return std::make_unique<VersionAction>(options);
        case HeadlessAction::Dative:
            return std::make_unique<DativeAction>(options);
        case HeadlessAction::PrintPdf:
        case HeadlessAction::PrintToPrinter:
            // The register is tested before markup, so the register action is chosen whenever
            // --page=register is set.
            if (options.registerPage)
                return std::make_unique<PrintRegisterAction>(options);
            if (options.markup)
                return std::make_unique<PrintMarkupAction>(options);
            return std::make_unique<PrintBlanksAction>(options);
        case HeadlessAction::ExportCsv:
            return std::make_unique<ExportCsvAction>(options);
        case HeadlessAction::ExportRegisterCsv:
            return std::make_unique<ExportRegisterCsvAction>(options);
        case HeadlessAction::ImportCsv:
            return std::make_unique<ImportCsvAction>(options);
        case HeadlessAction::Summary:
            // A bare "--summary" reaches here with an empty target, so the summary goes to `out`
            // as text rather than to a PDF.
            if (options.target.isEmpty())
                return std::make_unique<SummaryTextAction>(options);
            return std::make_unique<PrintSummaryAction>(options);
        case HeadlessAction::Check:
            return std::make_unique<CheckAction>(options);
    }
    // This is reached only if the action holds a value outside the enumerators, because every case
    // above returns.
    return std::make_unique<HelpAction>(options);
}

int RunCliAction(CliAction& action, CliOutput& output) {
    try {
        const int status = action.run(output);
        // Both streams are flushed before the status goes back, so everything written is out
        // before the caller exits.
        output.out.flush();
        output.err.flush();
        return status;
    } catch (const AppError& e) {
        // `out` is flushed first, so whatever the action wrote before failing appears ahead of the
        // error. Only AppError is caught here; any other exception passes on.
        output.out.flush();
        ReportCliError(output.err, e.message());
        return 1;
    }
}
