#pragma once

#include <QString>
#include <QTextStream>

#include "services/csvimport.h"

// Adds the graduates of a CSV file to a class saved on disk: reads the project, checks the file
// against its subject list and, only when every row is sound, appends the graduates after those
// already listed and saves the project through the same safe write as every save. When the file
// has any problem no file is written. Throws AppError when a file cannot be read or written.
CsvImport ImportCsvIntoProject(const QString& csvPath, const QString& projectPath);

// The command line's `--import-csv=IN.csv base=PROJECT.blv`: prints "Добавлено выпускников: N"
// and returns 0, or writes every problem (or the file error) to `err` and returns 1, leaving
// every file as it was. Columns left out are named on `err` too.
int RunCsvImport(const QString& csvPath, const QString& projectPath, QTextStream& out,
                 QTextStream& err);
