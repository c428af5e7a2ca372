#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/entry.h"
#include "app/headlessoptions.h"
#include "print/markuppage.h"
#include "print/printerqueue.h"
#include "print/printrun.h"
#include "print/qtprintdevice.h"
#include "print/registerpage.h"
#include "base/apperror.h"
#include "base/classlock.h"
#include "base/paths.h"
#include "base/pendingfile.h"
#include "project/projectfiles.h"
#include "base/russianplural.h"
#include "records/declension.h"
#include "services/checkcommand.h"
#include "services/classsummary.h"
#include "services/csvexport.h"
#include "services/csvimportcommand.h"
#include "services/registerbook.h"
#include "services/registercsv.h"
#include "services/summarypage.h"

namespace {

// Printing a class frees and takes back the same few megabytes for every page: the page's texts,
// Qt's laid-out lines and the compressed page stream. glibc returns freed memory above 128 KiB at
// the top of the heap to the system and serves large blocks from fresh mappings, so each page
// asked the kernel again for what the page before had just given back. A command-line run lives
// only as long as its print job, so it keeps that memory until it exits: this lowers the
// processor time per page and changes nothing in the output. The desktop program keeps glibc's
// defaults, since it stays open for the whole working day.
void keepFreedMemoryForPages() {
#ifdef __GLIBC__
    constexpr int kKeep = 64 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKeep);
    mallopt(M_TOP_PAD, kKeep);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);  // the largest glibc accepts
#endif
}

// How long a run that prints on a queue waits for its sheets to come out before it leaves them
// to the queue.
constexpr int kQueueWaitMs = 60000;

[[noreturn]] void fail(const QString& message) {
    throw AppError(message);
}

QString templatePathOf(const HeadlessOptions& o) {
    return o.files.loadTemplatesAtStart ? o.files.templatePath : QString();
}

void printError(const QString& message);

// What reading the class dropped or cut is said on standard error: the pages and tables of this
// run lack it.
void warnOfReadProblems(const QVector<ReadProblem>& problems) {
    if (problems.isEmpty())
        return;
    QStringList lines{QStringLiteral("внимание: часть класса не прочитана, и её нет в том, что "
                                     "сделано сейчас:")};
    for (const ReadProblem& problem : problems)
        lines << problem.message();
    printError(lines.join(u'\n'));
}

ProjectData readProject(const HeadlessOptions& o) {
    ProjectData data;
    QVector<ReadProblem> problems;
    ReadProject(o.files.projectPath, data, nullptr, &problems);
    warnOfReadProblems(problems);
    return data;
}

void exportCsv(const HeadlessOptions& o) {
    RefuseOutputOverInputs(o.target, o.files.projectPath, QString());
    // The graduates go from their file to the table one at a time, never held as a list; the
    // class's lock keeps another program's save from coming between its files.
    const ClassLock lock(o.files.projectPath);
    ProjectData project;
    QVector<ReadProblem> problems;
    const QString graduatesPath =
        ReadProjectExceptGraduates(o.files.projectPath, project, nullptr, &problems);
    WriteCsvFileFrom(o.target, project.settings, SubjectLines(project.subjectsText),
                     [&](const std::function<void(const QString&)>& take) {
                         ForEachGraduateLine(graduatesPath, take, nullptr, &problems);
                     });
    warnOfReadProblems(problems);
}

// Nothing is written over a file of any class of the book, its order's file included.
void refuseOutputOverRegisterInputs(const HeadlessOptions& o) {
    for (const QString& project : o.registerProjects) {
        RefuseOutputOverInputs(o.target, project, templatePathOf(o));
        if (IsSameFile(o.target, RegisterOrderPath(project)))
            fail(QStringLiteral("Нельзя записать файл \"%1\": это файл приказа класса \"%2\". "
                                "Выберите другое имя файла.")
                     .arg(o.target, project));
    }
}

// Every class named, the order given on the command line taking the place of the remembered one.
RegisterInputs registerInputs(const HeadlessOptions& o) {
    RegisterInputs inputs;
    for (int i = 0; i < o.registerProjects.size(); ++i) {
        const QString& path = o.registerProjects.at(i);
        for (int j = 0; j < i; ++j)
            if (IsSameFile(path, o.registerProjects.at(j)))
                fail(QStringLiteral("Класс «%1» указан дважды.").arg(path));
        RegisterClass c = ReadRegisterClass(path);
        c.order.date = o.orderDate.value_or(c.order.date).trimmed();
        c.order.number = o.orderNumber.value_or(c.order.number).trimmed();
        inputs.classes << c;
    }
    inputs.firstNumber = o.firstNumber;
    inputs.paper = o.paper;
    if (o.duplicate) {
        const int count = RegisterEntries(inputs).size();
        if (o.graduate > count)
            fail(QStringLiteral("В книге %1, выпускника с номером %2 нет.")
                     .arg(GraduateCountText(count))
                     .arg(o.graduate));
        inputs.duplicates = {o.graduate - 1};
        inputs.duplicatesOnly = true;
    }
    return inputs;
}

// The order given on the command line is remembered beside every class named, once the book is
// made.
void rememberOrders(const HeadlessOptions& o) {
    for (const QString& path : o.registerProjects) {
        RegisterClass c;
        c.order = ReadRegisterOrder(path);
        ApplyRegisterOrder(path, c, o.orderDate, o.orderNumber);
    }
}

void exportRegisterCsv(const HeadlessOptions& o) {
    refuseOutputOverRegisterInputs(o);
    ExportRegisterCsv(o.target, registerInputs(o));
    rememberOrders(o);
}

// The graduates of the group by the class summary, in class order, one page each.
void printGroup(const HeadlessOptions& o, const ProjectData& project, PrintInputs& inputs,
                PrintDevice& device) {
    const ClassSummary summary = SummariseClass(inputs.subjects, project.graduates);
    const bool qualified = o.group == GraduateGroup::Qualified;
    const QVector<int>& group = qualified ? summary.qualified : summary.others;
    if (group.isEmpty())
        fail(qualified ? QStringLiteral("Ни у одного выпускника оценки не дают аттестат с "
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

// The pages asked for, one per graduate from the first to the last (0-based) on one device.
void printPages(const HeadlessOptions& o, PrintDevice& device) {
    if (o.registerPage) {
        PrintRegister(device, registerInputs(o));
        return;
    }
    const ProjectData project = readProject(o);
    PrintInputs inputs = ProjectPrintInputs(project, o.files, o.duplicate);
    if (o.markup) {
        PrintMarkupPage(device, *o.page, inputs.templates, inputs.settings);
        return;
    }

    const int count = project.graduates.size();
    if (count == 0)
        fail(QStringLiteral("В проекте «%1» нет выпускников: печатать нечего.")
                 .arg(o.files.projectPath));
    if (o.group) {
        printGroup(o, project, inputs, device);
        return;
    }
    const int wanted = o.graduate ? o.graduate : o.from;
    if (wanted > count)
        fail(QStringLiteral("В проекте %1, выпускника с номером %2 нет.")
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

// The class summary: as a text table on the standard output, or its sheet as a PDF file.
void printSummarySheet(const HeadlessOptions& o, PrintDevice& device) {
    const ProjectData project = readProject(o);
    PrintClassSummary(device, project.settings,
                      SummariseClass(SubjectLines(project.subjectsText), project.graduates));
}

void printSummaryText(const HeadlessOptions& o) {
    const ProjectData project = readProject(o);
    const ClassSummary summary =
        SummariseClass(SubjectLines(project.subjectsText), project.graduates);
    QTextStream out(stdout);
    for (const QString& line : ClassSummaryText(project.settings, summary))
        out << line << '\n';
}

void renderPdf(const HeadlessOptions& o, const QString& outputPath) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outputPath);
    printer.setResolution(o.resolution);
    printer.setPageSize(QPageSize(sheetSize(o)));

    QtPrintDevice device(printer);
    // The margins this PDF "printer" leaves, exactly as given, on the sheet as it is printed.
    device.setFixedMargins(o.marginLeftMm, o.marginTopMm);
    device.setCollectPages(true);
    if (o.action == HeadlessAction::Summary)
        printSummarySheet(o, device);
    else
        printPages(o, device);
    device.finishOutput();
}

// The PDF is rendered into a temporary file beside the target, made before anything is rendered
// (so a folder that takes no files is found at once), and then renamed over the target in one
// step: a failure leaves no partial file and an existing file stays as it was.
void printPdf(const HeadlessOptions& o) {
    RefuseOutputOverInputs(o.target, o.files.projectPath, templatePathOf(o));
    if (o.registerPage)
        refuseOutputOverRegisterInputs(o);
    PendingFile pdf(o.target);
    pdf.handOver();
    renderPdf(o, pdf.temporaryPath());
    pdf.commit();
    if (o.registerPage)
        rememberOrders(o);
}

// Every sheet is a print job of its own on the CUPS queue, as the window prints them.
void printToPrinter(const HeadlessOptions& o) {
    const QString queue = CheckPrinterQueue(o.target);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queue);
    if (printer.printerName() != queue)
        fail(QStringLiteral("Принтер «%1» недоступен.").arg(queue));
    printer.setResolution(o.resolution);
    printer.setPageSize(QPageSize(sheetSize(o)));
    QtPrintDevice device(printer);
    const int before = NewestQueueJob(queue);
    printPages(o, device);
    if (o.registerPage)
        rememberOrders(o);
    // Qt hands each sheet to the queue without a word about what the queue did with it: the
    // run looks at its jobs itself, so that a sheet the queue aborted or stopped is no success.
    if (!WaitForQueueJobs(queue, before, kQueueWaitMs))
        std::fprintf(stderr, "%s\n",
                     QStringLiteral("blankoved: листы переданы в очередь «%1», печать ещё идёт.")
                         .arg(queue)
                         .toLocal8Bit()
                         .constData());
}

int printDative(const HeadlessOptions& o) {
    QTextStream(stdout) << VisibleLines(DativeLine(o.target)) << Qt::endl;
    return 0;
}

int importCsv(const HeadlessOptions& o) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunCsvImport(o.target, o.files.projectPath, out, err);
}

// Names and file contents quoted in a message reach the terminal with their control characters
// shown, never as escape sequences the terminal would act on.
void printError(const QString& message) {
    std::fprintf(stderr, "blankoved: %s\n", VisibleLines(message).toLocal8Bit().constData());
}

}  // namespace

bool IsHeadlessCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--", 2) == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

int RunHeadlessCommand(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // The check before printing reads its own arguments: one finding a line, exit status 3 when
    // there are findings. It measures texts in the printer's fonts, so it needs them loaded.
    if (arguments.contains(QLatin1String("--check"))) {
        CheckOptions check;
        try {
            check = ParseCheckArguments(arguments);
        } catch (const AppError& e) {
            printError(e.message());
            std::fputs(HeadlessUsage().toLocal8Bit().constData(), stderr);
            return 1;
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        int appArgc = 1;
        QGuiApplication app(appArgc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return RunCheckCommand(check, out, err);
    }

    HeadlessOptions options;
    try {
        options = ParseHeadlessOptions(arguments);
    } catch (const AppError& e) {
        printError(e.message());
        std::fputs(HeadlessUsage().toLocal8Bit().constData(), stderr);
        return 1;
    }
    switch (options.action) {
        case HeadlessAction::Help:
            std::fputs(HeadlessUsage().toLocal8Bit().constData(), stdout);
            return 0;
        case HeadlessAction::Version:
            std::printf("blankoved %s\n", BLANKOVED_VERSION);
            return 0;
        case HeadlessAction::Dative:
            return printDative(options);
        default:
            break;
    }

    // Only a page to print needs fonts and the printing system, and no window is ever shown, so
    // no display is needed; files alone need no more than the core application.
    int appArgc = 1;
    std::unique_ptr<QCoreApplication> app;
    if (options.drawsSheets()) {
        keepFreedMemoryForPages();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(appArgc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(appArgc, argv);
    }
    try {
        switch (options.action) {
            case HeadlessAction::ImportCsv:
                return importCsv(options);
            case HeadlessAction::ExportCsv:
                exportCsv(options);
                break;
            case HeadlessAction::ExportRegisterCsv:
                exportRegisterCsv(options);
                break;
            case HeadlessAction::PrintToPrinter:
                printToPrinter(options);
                break;
            case HeadlessAction::Summary:
                if (options.target.isEmpty())
                    printSummaryText(options);
                else
                    printPdf(options);
                break;
            default:
                printPdf(options);
                break;
        }
        return 0;
    } catch (const AppError& e) {
        printError(e.message());
        return 1;
    }
}
