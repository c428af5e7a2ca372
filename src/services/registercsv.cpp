/*
 * Produces the register as CSV lines. The single grades column is replaced by one column per
 * subject, and each graduate's grades are placed by subject name into that span.
 */
#include "services/registercsv.h"

#include <QHash>

#include "services/csvexport.h"

QStringList RegisterCsvLines(const RegisterInputs& inputs) {
    const QStringList subjects = RegisterSubjects(inputs);
    const QStringList titles = RegisterColumnTitles();
    // The school line comes from the first class, or from default settings when there are no
    // classes.
    const QString school = RegisterSchoolLine(
        inputs.classes.isEmpty() ? SchoolSettings() : inputs.classes.first().settings);
    QStringList lines = {
        JoinCsvFields({RegisterTitle(), school}), QString(),
        JoinCsvFields(titles.mid(0, kGradesColumn) + subjects + titles.mid(kGradesColumn + 1))};
    const QVector<RegisterEntry> entries = RegisterEntries(inputs);
    const QVector<RegisterRow> rows = RegisterRows(inputs);
    QHash<QString, int> column;  // each subject's place among the grade columns
    for (int k = 0; k < subjects.size(); ++k)
        column.insert(subjects.at(k), k);
    for (int i = 0; i < rows.size(); ++i) {
        const RegisterClass& c = inputs.classes.at(entries.at(i).classIndex);
        QStringList grades(subjects.size());
        for (const auto& [subject, grade] :
             RegisterGrades(c.subjects, c.graduates.at(entries.at(i).graduateIndex).recordLine))
            grades[column.value(subject)] = grade;
        const QStringList cells(rows.at(i).begin(), rows.at(i).end());
        // This is the same splice as the title line, so grades sit under their subjects. For
        // example, with 3 subjects and kGradesColumn 4, the line holds cells 0–3, then three
        // grades, then the cells after 4.
        lines << JoinCsvFields(cells.mid(0, kGradesColumn) + grades + cells.mid(kGradesColumn + 1));
    }
    return lines;
}

void ExportRegisterCsv(const QString& path, const RegisterInputs& inputs) {
    WriteCsvFile(path, RegisterCsvLines(inputs));
}
