#pragma once

#include <QString>
#include <QStringList>

#include "print/registertable.h"

// The register of issued certificates as a table for a spreadsheet, in the shape of the class's
// CSV export: the register's title and the school with the graduation year, an empty line, the
// column titles, then one line per row of the printed book, in its order. The grades stand in
// one column per subject instead of one cell: the subjects of every class, in order of first
// appearance (a subject a class does not have stays empty for its graduates). Fields are quoted
// by the export's rule.
QStringList RegisterCsvLines(const RegisterInputs& inputs);

// Writes the register to a file in Windows-1251 with CR LF, replacing the file only when
// complete (`--export-register-csv=OUT`). Throws AppError.
void ExportRegisterCsv(const QString& path, const RegisterInputs& inputs);
