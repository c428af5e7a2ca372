#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/entry.h"
#include "print/printpage.h"
#include "print/qtprintdevice.h"
#include "project/apperror.h"
#include "project/commandline.h"
#include "project/pendingfile.h"
#include "project/projectfiles.h"
#include "services/checkcommand.h"
#include "services/csvexport.h"
#include "templates/templateset.h"

namespace {

const char* const kUsage =
    "Использование:\n"
    "  blankoved --print-pdf=ФАЙЛ.pdf --page=СТРАНИЦА [--graduate=N|all] [--resolution=DPI]\n"
    "            [--margins=ММ] [--duplicate] base=ПРОЕКТ.blv [maket=МАКЕТЫ.mkt]\n"
    "  blankoved --export-csv=ФАЙЛ.csv base=ПРОЕКТ.blv\n"
    "  blankoved --check [--page=СТРАНИЦА] [--graduate=N|all] [--margins=ММ] [--duplicate]\n"
    "            base=ПРОЕКТ.blv [maket=МАКЕТЫ.mkt]\n"
    "СТРАНИЦА: title-ordinary, title-special, supplement-title, supplement-grades, "
    "control-list.\n";

struct PageName {
    const char* name;
    PageKind page;
};

const PageName kPageNames[] = {
    {"title-ordinary", PageKind::TitleOrdinary},
    {"title-special", PageKind::TitleSpecial},
    {"supplement-title", PageKind::SupplementTitle},
    {"supplement-grades", PageKind::SupplementGrades},
    {"control-list", PageKind::ControlList},
};

struct Options {
    QString pdfPath;
    QString csvPath;
    std::optional<PageKind> page;
    int graduate = 0;  // 1-based; 0 prints every graduate
    int resolution = 600;
    double margins = 0;
    bool duplicate = false;
    bool help = false;
    CommandLine files;
};

[[noreturn]] void fail(const QString& message) {
    throw AppError(message);
}

int parseGraduate(const QString& value) {
    if (value == QLatin1String("all"))
        return 0;
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 1)
        fail(QStringLiteral("Номер выпускника должен быть целым числом от 1 или all: «%1».")
                 .arg(value));
    return n;
}

Options parseOptions(const QStringList& arguments) {
    Options o;
    QStringList seen;
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1String("--")))
            continue;
        const int eq = argument.indexOf(u'=');
        const QString name = eq < 0 ? argument : argument.left(eq);
        const QString value = eq < 0 ? QString() : argument.mid(eq + 1);
        static const QStringList withValue = {"--print-pdf", "--export-csv", "--page",
                                              "--graduate",  "--resolution", "--margins"};
        static const QStringList withoutValue = {"--duplicate", "--help"};
        const bool takesValue = withValue.contains(name);
        if (!takesValue && !withoutValue.contains(name))
            fail(QStringLiteral("Неизвестный параметр: %1").arg(name));
        if (seen.contains(name))
            fail(QStringLiteral("Параметр %1 указан дважды.").arg(name));
        seen << name;
        if (takesValue && (eq < 0 || value.isEmpty()))
            fail(QStringLiteral("У параметра %1 нет значения.").arg(name));
        if (!takesValue && eq >= 0)
            fail(QStringLiteral("Параметр %1 пишется без значения.").arg(name));

        if (name == QLatin1String("--print-pdf")) {
            o.pdfPath = value;
        } else if (name == QLatin1String("--export-csv")) {
            o.csvPath = value;
        } else if (name == QLatin1String("--page")) {
            for (const PageName& p : kPageNames)
                if (value == QLatin1String(p.name))
                    o.page = p.page;
            if (!o.page)
                fail(QStringLiteral("Неизвестная страница: «%1».").arg(value));
        } else if (name == QLatin1String("--graduate")) {
            o.graduate = parseGraduate(value);
        } else if (name == QLatin1String("--resolution")) {
            bool ok = false;
            o.resolution = value.toInt(&ok);
            if (!ok || o.resolution < 72 || o.resolution > 4800)
                fail(QStringLiteral("Разрешение должно быть целым числом от 72 до 4800 точек на "
                                    "дюйм: «%1».")
                         .arg(value));
        } else if (name == QLatin1String("--margins")) {
            bool ok = false;
            o.margins = QString(value).replace(u',', u'.').toDouble(&ok);
            if (!ok || !(o.margins >= 0) || o.margins > 50)
                fail(QStringLiteral("Поля должны быть числом миллиметров от 0 до 50: «%1».")
                         .arg(value));
        } else if (name == QLatin1String("--duplicate")) {
            o.duplicate = true;
        } else if (name == QLatin1String("--help")) {
            o.help = true;
        }
    }
    if (o.help)
        return o;

    o.files = ParseCommandLine(arguments);
    if (o.pdfPath.isEmpty() == o.csvPath.isEmpty())
        fail(QStringLiteral(
            "Укажите одно из двух: --print-pdf=ФАЙЛ.pdf или --export-csv=ФАЙЛ.csv."));
    if (!o.csvPath.isEmpty()) {
        for (const char* printOnly :
             {"--page", "--graduate", "--resolution", "--margins", "--duplicate"})
            if (seen.contains(QLatin1String(printOnly)))
                fail(QStringLiteral("Параметр %1 относится только к --print-pdf.")
                         .arg(QLatin1String(printOnly)));
    } else if (!o.page) {
        fail(QStringLiteral("Не указана страница: --page=СТРАНИЦА."));
    }
    if (!o.files.openProjectAtStart || o.files.projectPath.isEmpty())
        fail(QStringLiteral("Не указан файл проекта: base=ПРОЕКТ.blv."));
    return o;
}

ProjectData readProject(const Options& o) {
    ProjectData data;
    ReadProject(o.files.projectPath, data);
    return data;
}

void exportCsv(const Options& o) {
    RefuseOutputOverInputs(o.csvPath, o.files.projectPath, QString());
    const ProjectData project = readProject(o);
    WriteCsvFile(o.csvPath, project.settings, SubjectLines(project.subjectsText),
                 project.graduates);
}

void renderPdf(const Options& o, const QString& outputPath) {
    const ProjectData project = readProject(o);
    PrintInputs inputs;
    inputs.subjects = SubjectLines(project.subjectsText);
    inputs.settings = project.settings;
    inputs.duplicate = o.duplicate;
    if (o.files.loadTemplatesAtStart)
        ReadTemplateFile(o.files.templatePath, inputs.templates);

    if (project.graduates.isEmpty())
        fail(QStringLiteral("В проекте «%1» нет выпускников: печатать нечего.")
                 .arg(o.files.projectPath));
    if (o.graduate > project.graduates.size())
        fail(QStringLiteral("В проекте %1 выпускников, выпускника с номером %2 нет.")
                 .arg(project.graduates.size())
                 .arg(o.graduate));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outputPath);
    printer.setResolution(o.resolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(false);
    if (!printer.setPageMargins(QMarginsF(o.margins, o.margins, o.margins, o.margins),
                                QPageLayout::Millimeter))
        fail(QStringLiteral("Поля %1 мм не помещаются на лист A4.").arg(o.margins));

    QtPrintDevice device(printer);
    device.setCollectPages(true);
    PrintData data;
    const int first = o.graduate ? o.graduate - 1 : 0;
    const int last = o.graduate ? o.graduate - 1 : project.graduates.size() - 1;
    for (int i = first; i <= last; ++i) {
        inputs.row = project.graduates.at(i);
        PrintPage(device, *o.page, inputs, data);
    }
    device.finishOutput();
}

// The PDF is rendered into a temporary file beside the target, made before anything is rendered
// (so a folder that takes no files is found at once), and then renamed over the target in one
// step: a failure leaves no partial file and an existing file stays as it was.
void printPdf(const Options& o) {
    RefuseOutputOverInputs(o.pdfPath, o.files.projectPath,
                           o.files.loadTemplatesAtStart ? o.files.templatePath : QString());
    PendingFile pdf(o.pdfPath);
    pdf.handOver();
    renderPdf(o, pdf.temporaryPath());
    pdf.commit();
}

void printError(const QString& message) {
    std::fprintf(stderr, "blankoved: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

bool IsHeadlessCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--", 2) == 0)
            return true;
    return false;
}

int RunHeadlessCommand(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // No window is ever shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);

    // The check before printing: one finding a line, exit 3 when there are findings.
    if (arguments.contains(QLatin1String("--check"))) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        CheckOptions check;
        try {
            check = ParseCheckArguments(arguments);
        } catch (const AppError& e) {
            printError(e.message());
            std::fputs(kUsage, stderr);
            return 1;
        }
        return RunCheckCommand(check, out, err);
    }

    Options options;
    try {
        options = parseOptions(arguments);
    } catch (const AppError& e) {
        printError(e.message());
        std::fputs(kUsage, stderr);
        return 1;
    }
    try {
        if (options.help) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (!options.csvPath.isEmpty())
            exportCsv(options);
        else
            printPdf(options);
        return 0;
    } catch (const AppError& e) {
        printError(e.message());
        return 1;
    }
}
