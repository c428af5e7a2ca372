#include "services/csvimportcommand.h"

#include "base/apperror.h"
#include "base/classlock.h"
#include "project/projectfiles.h"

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
