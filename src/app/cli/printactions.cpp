// The actions that draw sheets: the pages of the blanks, the markup sheet, the register and the
// class summary, to a PDF file or a CUPS queue.
#include <QPageSize>
#include <QPrinter>
#include <functional>

#include "app/cli/actions.h"
#include "app/cli/classinputs.h"
#include "app/cli/clierror.h"
#include "base/russianplural.h"
#include "print/markuppage.h"
#include "print/printerqueue.h"
#include "print/printpage.h"
#include "print/printrun.h"
#include "print/qtprintdevice.h"
#include "print/registerpage.h"
#include "services/classsummary.h"
#include "services/summarypage.h"

namespace {

// How long a run that prints on a queue waits for its sheets to come out before it leaves them
// to the queue.
constexpr int kQueueWaitMs = 60000;

// The graduates of the group by the class summary, in class order, one page each.
void printGroup(const HeadlessOptions& o, const ProjectData& project, PrintInputs& inputs,
                PrintDevice& device) {
    const ClassSummary summary = SummariseClass(inputs.subjects, project.graduates);
    const bool qualified = o.group == GraduateGroup::Qualified;
    const QVector<int>& group = qualified ? summary.qualified : summary.others;
    if (group.isEmpty())
        CliFail(qualified ? QStringLiteral("Ни у одного выпускника оценки не дают аттестат с "
                                           "отличием: печатать нечего.")
                          : QStringLiteral("Оценки всех выпускников дают аттестат с отличием: "
                                           "печатать нечего."));
    QVector<GraduateEntry> rows;
    for (int i : group)
        rows << project.graduates.at(i);
    inputs.row = rows.first();
    CheckPageValues(*o.page, inputs);
    PrintRun(device, *o.page, inputs, rows, 0, rows.size() - 1);
}

// A blank's page for each graduate asked for, from the first to the last (0-based) on one device.
void printBlanks(const HeadlessOptions& o, PrintDevice& device, QTextStream& err) {
    const ProjectData project = ReadClass(o, err);
    PrintInputs inputs = ProjectPrintInputs(project, o.files, o.duplicate);
    const int count = project.graduates.size();
    if (count == 0)
        CliFail(QStringLiteral("В проекте «%1» нет выпускников: печатать нечего.")
                    .arg(o.files.projectPath));
    if (o.group) {
        printGroup(o, project, inputs, device);
        return;
    }
    const int wanted = o.graduate ? o.graduate : o.from;
    if (wanted > count)
        CliFail(QStringLiteral("В проекте %1, выпускника с номером %2 нет.")
                    .arg(GraduateCountText(count))
                    .arg(wanted));
    // Every page's values are converted before the first sheet goes out.
    inputs.row = project.graduates.at(wanted - 1);
    CheckPageValues(*o.page, inputs);

    const int last = o.graduate ? o.graduate - 1 : count - 1;
    PrintRun(device, *o.page, inputs, project.graduates, wanted - 1, last);
}

// The blanks are A4; the register may be printed on A3.
QPageSize::PageSizeId sheetSize(const HeadlessOptions& o) {
    return o.registerPage && o.paper == RegisterPaper::A3 ? QPageSize::A3 : QPageSize::A4;
}

using DrawSheets = std::function<void(PrintDevice&)>;

// The PDF is rendered into a temporary file beside the target (the device makes it before
// anything is rendered, so a folder that takes no files is found at once) and renamed over the
// target in one step once it is whole: a failure leaves no partial file and an existing file
// stays as it was. `done` runs once the file is complete, before it replaces the target, so
// that a failure there leaves no PDF behind either.
void writePdf(const HeadlessOptions& o, const DrawSheets& draw, const std::function<void()>& done) {
    RefuseOutputOverInputs(o.target, o.files.projectPath, TemplatePathOf(o));
    if (o.registerPage)
        RefuseOutputOverRegisterInputs(o);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(o.target);
    printer.setResolution(o.resolution);
    printer.setPageSize(QPageSize(sheetSize(o)));

    QtPrintDevice device(printer);
    // The margins this PDF "printer" leaves, exactly as given, on the sheet as it is printed.
    device.setFixedMargins(o.marginLeftMm, o.marginTopMm);
    device.setCollectPages(true);
    device.setBeforeFileReplaced(done);
    draw(device);
    device.finishOutput();
}

// Every sheet is a print job of its own on the CUPS queue, as the window prints them. `sent` runs
// once every sheet is handed to the queue, before the run waits for them to come out.
void printOnQueue(const HeadlessOptions& o, QTextStream& err, const DrawSheets& draw,
                  const std::function<void()>& sent) {
    const QString queue = CheckPrinterQueue(o.target);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queue);
    if (printer.printerName() != queue)
        CliFail(QStringLiteral("Принтер «%1» недоступен.").arg(queue));
    printer.setResolution(o.resolution);
    printer.setPageSize(QPageSize(sheetSize(o)));
    QtPrintDevice device(printer);
    const int before = NewestQueueJob(queue);
    draw(device);
    sent();
    // Qt hands each sheet to the queue without a word about what the queue did with it: the
    // run looks at its jobs itself, so that a sheet the queue aborted or stopped is no success.
    if (!WaitForQueueJobs(queue, before, kQueueWaitMs))
        ReportCliError(
            err, QStringLiteral("листы переданы в очередь «%1», печать ещё идёт.").arg(queue));
}

// The sheets go where the options send them: to the queue of --printer, or else to the PDF file.
// `done` runs once they are out of the program's hands (a PDF file: once it is complete, just
// before it replaces the file).
void printSheets(
    const HeadlessOptions& o, QTextStream& err, const DrawSheets& draw,
    const std::function<void()>& done = [] {}) {
    if (o.action == HeadlessAction::PrintToPrinter) {
        printOnQueue(o, err, draw, done);
        return;
    }
    writePdf(o, draw, done);
}

}  // namespace

int PrintBlanksAction::run(CliOutput& output) {
    printSheets(options(), output.err,
                [&](PrintDevice& device) { printBlanks(options(), device, output.err); });
    return 0;
}

int PrintMarkupAction::run(CliOutput& output) {
    printSheets(options(), output.err, [&](PrintDevice& device) {
        const HeadlessOptions& o = options();
        const PrintInputs inputs =
            ProjectPrintInputs(ReadClass(o, output.err), o.files, o.duplicate);
        PrintMarkupPage(device, *o.page, inputs.templates, inputs.settings);
    });
    return 0;
}

int PrintRegisterAction::run(CliOutput& output) {
    printSheets(
        options(), output.err,
        [&](PrintDevice& device) { PrintRegister(device, ReadRegisterInputs(options())); },
        [&] { RememberRegisterOrders(options()); });
    return 0;
}

int PrintSummaryAction::run(CliOutput& output) {
    printSheets(options(), output.err, [&](PrintDevice& device) {
        const ProjectData project = ReadClass(options(), output.err);
        PrintClassSummary(device, project.settings,
                          SummariseClass(SubjectLines(project.subjectsText), project.graduates));
    });
    return 0;
}
