#pragma once

#include <QString>

#include "services/csvimport.h"

// Adds the graduates of a CSV file to a class saved on disk: reads the project, checks the file
// against its subject list and, only when every row is sound, appends the graduates after those
// already listed and saves the project through the same safe write as every save. When the file
// has any problem no file is written, and the result lists the problems. Throws AppError when a
// file cannot be read or written, or when the class's files were not read whole.
CsvImport ImportCsvIntoProject(const QString& csvPath, const QString& projectPath);
