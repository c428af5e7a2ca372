#include "services/csvimportcommand.h"

#include <QDir>

#include "base/apperror.h"
#include "base/classlock.h"
#include "project/projectfiles.h"
#include "base/textfile.h"

CsvImport ImportCsvIntoProject(const QString& csvPath, const QString& projectPath) {
    // The class is read, added to and saved under its lock: another import (or a window's save)
    // of the same class waits, and then adds to what this one saved.
    const ClassLock lock(projectPath);
    ProjectData project;
    ClearProject(project);
    QVector<ReadProblem> problems;
    ReadProject(projectPath, project, nullptr, &problems);
    if (!problems.isEmpty())
        throw AppError(ReadProblemsRefusal(projectPath, problems));
    CsvImport import = ReadGraduatesCsv(csvPath, SubjectLines(project.subjectsText));
    if (!import.ok())
        return import;
    project.graduates += GraduateEntriesOf(import.graduates);
    WriteProject(projectPath, project);
    return import;
}

int RunCsvImport(const QString& csvPath, const QString& projectPath, QTextStream& out,
                 QTextStream& err) {
    try {
        const CsvImport import = ImportCsvIntoProject(csvPath, projectPath);
        if (!import.ignoredColumns.isEmpty()) {
            QStringList quoted;
            for (const QString& column : import.ignoredColumns)
                quoted << QStringLiteral("«%1»").arg(VisibleText(column));
            err << QStringLiteral("Не загружены столбцы: %1").arg(quoted.join(QStringLiteral(", ")))
                << Qt::endl;
        }
        if (!import.ok()) {
            err << QStringLiteral("Выпускники из файла \"%1\" не добавлены:")
                       .arg(QDir::toNativeSeparators(csvPath))
                << Qt::endl;
            for (const QString& message : import.problemMessages())
                err << message << Qt::endl;
            return 1;
        }
        out << QStringLiteral("Добавлено выпускников: %1").arg(import.graduates.size()) << Qt::endl;
        return 0;
    } catch (const AppError& e) {
        err << VisibleLines(e.message()) << Qt::endl;
        return 1;
    }
}
