#include "services/checkcommand.h"

#include "print/measuringprintdevice.h"
#include "print/pagefields.h"
#include "print/printcheck.h"
#include "print/printpage.h"
#include "print/registerpage.h"
#include "base/apperror.h"
#include "project/projectfiles.h"
#include "base/russianplural.h"
#include "services/registerbook.h"

namespace {

// The check prints no page: it measures at the resolution the PDF output uses by default.
constexpr int kCheckResolution = 600;

[[noreturn]] void fail(const QString& message) {
    throw AppError(message);
}

int report(const QStringList& findings, QTextStream& out) {
    for (const QString& f : findings)
        out << f << '\n';
    out.flush();
    return findings.isEmpty() ? 0 : 3;
}

// The register of every class named, laid out as the PDF printer lays it out.
int checkRegister(const CheckOptions& options, QTextStream& out) {
    RegisterInputs inputs;
    for (const QString& path : options.registerProjects)
        inputs.classes << ReadRegisterClass(path);
    MeasuringPrintDevice device(kCheckResolution, options.margins, options.margins, options.margins,
                                options.margins);
    return report(CheckRegister(device, inputs), out);
}

}  // namespace

CheckOptions ParseCheckArguments(const QStringList& arguments) {
    CheckOptions o;
    QStringList seen;
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1String("--")))
            continue;
        const int eq = argument.indexOf(u'=');
        const QString name = eq < 0 ? argument : argument.left(eq);
        const QString value = eq < 0 ? QString() : argument.mid(eq + 1);
        const bool flag = name == QLatin1String("--check") || name == QLatin1String("--duplicate");
        if (!flag && name != QLatin1String("--page") && name != QLatin1String("--graduate") &&
            name != QLatin1String("--margins"))
            fail(QStringLiteral("Параметр %1 не относится к --check.").arg(name));
        if (seen.contains(name))
            fail(QStringLiteral("Параметр %1 указан дважды.").arg(name));
        seen << name;
        if (flag && eq >= 0)
            fail(QStringLiteral("Параметр %1 пишется без значения.").arg(name));
        if (!flag && value.isEmpty())
            fail(QStringLiteral("У параметра %1 нет значения.").arg(name));

        if (name == QLatin1String("--page")) {
            o.registerPage = value == QLatin1String("register");
            o.page = PageKindOfKey(value);
            if (!o.page && !o.registerPage)
                fail(QStringLiteral("Неизвестная страница: «%1».").arg(value));
        } else if (name == QLatin1String("--graduate")) {
            o.graduate = ParseGraduateNumber(value);
        } else if (name == QLatin1String("--margins")) {
            bool ok = false;
            o.margins = QString(value).replace(u',', u'.').toDouble(&ok);
            if (!ok || !(o.margins >= 0) || o.margins > 50)
                fail(QStringLiteral("Поля должны быть числом миллиметров от 0 до 50: «%1».")
                         .arg(value));
        } else if (name == QLatin1String("--duplicate")) {
            o.duplicate = true;
        }
    }
    o.files = ParseCommandLine(arguments);
    if (!o.files.openProjectAtStart || o.files.projectPath.isEmpty())
        fail(QStringLiteral("Не указан файл проекта: base=ПРОЕКТ.blv."));
    if (o.registerPage) {
        if (seen.contains(QStringLiteral("--graduate")) || o.duplicate)
            fail(
                QStringLiteral("Книга регистрации проверяется для всех выпускников: --graduate и "
                               "--duplicate к ней не относятся."));
        o.registerProjects = RegisterProjectsOf(arguments);
    }
    return o;
}

int RunCheckCommand(const CheckOptions& options, QTextStream& out, QTextStream& err) {
    try {
        if (options.registerPage)
            return checkRegister(options, out);
        ProjectData project;
        ReadProject(options.files.projectPath, project);
        PrintInputs inputs = ProjectPrintInputs(project, options.files, options.duplicate);
        if (options.graduate > project.graduates.size())
            fail(QStringLiteral("В проекте %1, выпускника с номером %2 нет.")
                     .arg(GraduateCountText(project.graduates.size()))
                     .arg(options.graduate));

        CheckPrinter printer;
        printer.dpi = kCheckResolution;
        printer.leftMm = printer.topMm = printer.rightMm = printer.bottomMm = options.margins;

        QVector<CheckFinding> findings;
        if (options.graduate > 0) {
            inputs.row = project.graduates.at(options.graduate - 1);
            for (PageKind page : kPageKinds)
                if (!options.page || *options.page == page)
                    findings += CheckPage(page, inputs, printer, options.graduate);
        } else if (options.page) {
            findings = CheckClass(*options.page, inputs, project.graduates, printer);
        } else {
            findings = CheckEveryPage(inputs, project.graduates, printer);
        }
        QStringList lines;
        for (const CheckFinding& f : findings)
            lines << f.text();
        return report(lines, out);
    } catch (const AppError& e) {
        err << "blankoved: " << e.message() << '\n';
        err.flush();
        return 1;
    }
}
