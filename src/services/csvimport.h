#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include "records/graduateentry.h"
#include "records/graduaterecord.h"
#include "services/csvreader.h"

// Graduates read from the class list that the school's electronic journal exports as CSV.
//
// The header row names the columns, in any order, compared without case and without blanks
// around them: "Фамилия", "Имя", "Отчество", "Дата рождения" (ДД.ММ.ГГГГ) must be there;
// "Фамилия (дат. п.)", "Имя (дат. п.)", "Отчество (дат. п.)", "Код", "Серия" and "Номер" may be;
// a column named like a subject of the class's subject list holds that subject's grades (an
// empty cell is no grade). Every other column is left out and named as such. The delimiter is
// ";", "," or a tab, whichever makes the most of the header's names known.

// Something that keeps the file from being imported, where it stands in the file.
struct CsvImportProblem {
    int line = 0;    // 1-based line of the file the row begins on; 0 for the file as a whole
    QString column;  // the column's header as the file writes it; empty for the whole row
    QString text;    // what is wrong, in the clerk's words
};

// The problem as one line for the clerk: "Строка 5, столбец «Дата рождения»: ...".
QString CsvImportProblemMessage(const CsvImportProblem& problem);

struct CsvImport {
    CsvEncoding encoding = CsvEncoding::Utf8;
    QChar delimiter = u';';
    // The graduates in file order, ready to append; empty whenever there is any problem.
    QVector<GraduateRecord> graduates;
    // The headers of the columns left out (a column without a header as «столбец N»).
    QStringList ignoredColumns;
    QVector<CsvImportProblem> problems;

    bool ok() const { return problems.isEmpty(); }
    // Every problem as CsvImportProblemMessage gives it.
    QStringList problemMessages() const;
};

// Checks every row of the file's bytes against the columns and the subject list (the class's
// non-empty subject lines) and builds the graduates. A row is refused when its surname or first
// name is empty, its birth date is not a date, or a cell holds what a graduate's record cannot
// store (a "|", a "#" in a grade, a line break or other control character, a character that
// Windows-1251 cannot hold); then no graduate at all is returned, and every problem of every row
// is listed. Rows with every cell empty are skipped. Dative forms the file leaves empty are
// proposed by the declension of the nominative ones. A grade's subject is written as the subject
// list writes it; grades follow the subject list's order.
CsvImport ParseGraduatesCsv(const QByteArray& bytes, const QStringList& subjects);

// Reads and checks a CSV file. Throws AppError when the file cannot be read.
CsvImport ReadGraduatesCsv(const QString& path, const QStringList& subjects);

// The graduates as rows of the graduates list.
QVector<GraduateEntry> GraduateEntriesOf(const QVector<GraduateRecord>& graduates);
