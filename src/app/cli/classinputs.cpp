/*
 * Reads the classes named on the command line for the actions that need them. For most actions
 * that is the one project of base=, with whatever could not be read of it reported as a warning.
 * For the register it is every class of base=, with the order given on the command line taking the
 * place of each class's remembered order, and, with --duplicate, narrowed to the one row of the
 * named graduate. Two helpers keep the output from landing on any class's files and store the
 * given order beside each class once the register is made.
 */
#include "app/cli/classinputs.h"

#include "app/cli/clierror.h"
#include "base/paths.h"
#include "base/russianplural.h"
#include "project/registerorder.h"

// maket= counts only when it asked for templates to be loaded at start; otherwise the path is
// empty.
QString TemplatePathOf(const HeadlessOptions& options) {
    return options.files.loadTemplatesAtStart ? options.files.templatePath : QString();
}

void WarnOfReadProblems(QTextStream& err, const QVector<ReadProblem>& problems) {
    // Nothing is said when nothing was lost, so a clean read leaves `err` empty.
    if (problems.isEmpty())
        return;
    QStringList lines{
        QStringLiteral("внимание: часть класса не прочитана, и её нет в том, что "
                       "сделано сейчас:")};
    for (const ReadProblem& problem : problems)
        lines << problem.message();
    ReportCliError(err, lines.join(u'\n'));
}

ProjectData ReadClass(const HeadlessOptions& options, QTextStream& err) {
    ProjectData data;
    QVector<ReadProblem> problems;
    // Problems gathered here are only warned about, and the data read so far is still returned.
    ReadProject(options.files.projectPath, data, nullptr, &problems);
    WarnOfReadProblems(err, problems);
    return data;
}

RegisterInputs ReadRegisterInputs(const HeadlessOptions& options) {
    RegisterInputs inputs;
    for (int i = 0; i < options.registerProjects.size(); ++i) {
        const QString& path = options.registerProjects.at(i);
        // Each path is compared with all the earlier ones, so a class named twice fails at its
        // second mention: for the paths a, b, a the check fails at i = 2 against j = 0.
        for (int j = 0; j < i; ++j)
            if (IsSameFile(path, options.registerProjects.at(j)))
                CliFail(QStringLiteral("Класс «%1» указан дважды.").arg(path));
        RegisterClass c = ReadRegisterClass(path);
        // value_or keeps the remembered date when --order-date was not given; an "--order-date="
        // written empty replaces it with an empty string.
        c.order.date = options.orderDate.value_or(c.order.date).trimmed();
        c.order.number = options.orderNumber.value_or(c.order.number).trimmed();
        inputs.classes << c;
    }
    inputs.firstNumber = options.firstNumber;
    inputs.paper = options.paper;
    if (options.duplicate) {
        // The count runs over every class read so far, which here is the whole book.
        const int count = RegisterEntries(inputs).size();
        if (options.graduate > count)
            CliFail(QStringLiteral("В книге %1, выпускника с номером %2 нет.")
                        .arg(GraduateCountText(count))
                        .arg(options.graduate));
        // The 1-based number becomes a 0-based row: with 30 entries, --graduate=30 gives row 29,
        // and --graduate=31 has already failed above.
        inputs.duplicates = {options.graduate - 1};
        inputs.duplicatesOnly = true;
    }
    return inputs;
}

void RefuseOutputOverRegisterInputs(const HeadlessOptions& options) {
    for (const QString& project : options.registerProjects)
        RefuseOutputOverInputs(options.target, project, TemplatePathOf(options));
}

void RememberRegisterOrders(const HeadlessOptions& options) {
    for (const QString& path : options.registerProjects) {
        RegisterClass c;
        // Only the order is read; the class handed on carries nothing else.
        c.order = ReadRegisterOrder(path);
        ApplyRegisterOrder(path, c, options.orderDate, options.orderNumber);
    }
}
