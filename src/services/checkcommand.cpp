/*
 * Runs the check before printing without a window open. It reads the class project, or for the
 * register every class named, and sets up a measuring printer at 600 dpi with the given margins.
 * It then turns every finding into one text line. The register check takes its own path and
 * returns before any project is read. Otherwise the reading problems come first, followed by the
 * findings for one graduate's pages, for one page kind across the class, or for every page.
 */
#include "services/checkcommand.h"

#include "base/apperror.h"
#include "base/russianplural.h"
#include "print/measuringprintdevice.h"
#include "print/pagefields.h"
#include "print/printcheck.h"
#include "print/printpage.h"
#include "print/registerpage.h"
#include "project/projectfiles.h"
#include "services/registerbook.h"

namespace {

// The check prints no page: it measures at the resolution the PDF output uses by default.
constexpr int kCheckResolution = 600;

// The register of every class named, laid out as the PDF printer lays it out.
QStringList checkRegister(const CheckOptions& options) {
    RegisterInputs inputs;
    for (const QString& path : options.registerProjects)
        inputs.classes << ReadRegisterClass(path);
    const SheetMargins& m = options.margins;
    MeasuringPrintDevice device(kCheckResolution, m.left, m.top, m.right, m.bottom);
    return CheckRegister(device, inputs);
}

}  // namespace

QStringList CheckFindingLines(const CheckOptions& options) {
    if (options.registerPage)
        return checkRegister(options);
    ProjectData project;
    QVector<ReadProblem> problems;
    ReadProject(options.files.projectPath, project, nullptr, &problems);
    PrintInputs inputs = ProjectPrintInputs(project, options.files, options.duplicate);
    // options.graduate is 1-based, so a value equal to the class size is the last graduate and
    // only larger values are refused: with 30 graduates, 31 throws, while 0 passes and means the
    // whole class.
    if (options.graduate > project.graduates.size())
        throw AppError(QStringLiteral("В проекте %1, выпускника с номером %2 нет.")
                           .arg(GraduateCountText(project.graduates.size()))
                           .arg(options.graduate));

    CheckPrinter printer;
    printer.dpi = kCheckResolution;
    printer.leftMm = options.margins.left;
    printer.topMm = options.margins.top;
    printer.rightMm = options.margins.right;
    printer.bottomMm = options.margins.bottom;

    QVector<CheckFinding> findings = ReadProblemFindings(problems);
    if (options.graduate > 0) {
        // The 1-based number becomes an index here: graduate 3 is project.graduates[2].
        inputs.row = project.graduates.at(options.graduate - 1);
        for (PageKind page : kPageKinds)
            if (!options.page || *options.page == page)
                findings += CheckPage(page, inputs, printer, options.graduate);
    } else if (options.page) {
        findings += CheckClass(*options.page, inputs, project.graduates, printer);
    } else {
        findings += CheckEveryPage(inputs, project.graduates, printer);
    }
    QStringList lines;
    for (const CheckFinding& f : findings)
        lines << f.text();
    return lines;
}
