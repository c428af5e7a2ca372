// The actions that read and write files only: the class and the register as CSV, and the
// journal's table added to the class.
#include <QDir>

#include "app/cli/actions.h"
#include "app/cli/classinputs.h"
#include "app/cli/clierror.h"
#include "base/classlock.h"
#include "base/textfile.h"
#include "services/csvexport.h"
#include "services/csvimportcommand.h"
#include "services/registercsv.h"

int ExportCsvAction::run(CliOutput& output) {
    const HeadlessOptions& o = options();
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
    WarnOfReadProblems(output.err, problems);
    return 0;
}

int ExportRegisterCsvAction::run(CliOutput&) {
    RefuseOutputOverRegisterInputs(options());
    ExportRegisterCsv(options().target, ReadRegisterInputs(options()));
    RememberRegisterOrders(options());
    return 0;
}

// Prints "Добавлено выпускников: N"; columns the class has no place for are named on `err`. With
// any problem in the table nothing is added, and every problem is named.
int ImportCsvAction::run(CliOutput& output) {
    const QString& csvPath = options().target;
    const CsvImport import = ImportCsvIntoProject(csvPath, options().files.projectPath);
    if (!import.ignoredColumns.isEmpty()) {
        QStringList quoted;
        for (const QString& column : import.ignoredColumns)
            quoted << QStringLiteral("«%1»").arg(VisibleText(column));
        output.err
            << QStringLiteral("Не загружены столбцы: %1").arg(quoted.join(QStringLiteral(", ")))
            << '\n';
    }
    if (!import.ok()) {
        QStringList lines{QStringLiteral("Выпускники из файла \"%1\" не добавлены:")
                              .arg(QDir::toNativeSeparators(csvPath))};
        lines += import.problemMessages();
        CliFail(lines.join(u'\n'));
    }
    output.out << QStringLiteral("Добавлено выпускников: %1").arg(import.graduates.size()) << '\n';
    return 0;
}
