#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "print/printdata.h"
#include "project/projectfiles.h"

// The class as a semicolon-separated table for a spreadsheet: the school settings, an empty line,
// the column titles, then one line per graduate made from the graduate's print data as the
// preview shows it (grades as typed, Z marks with the preview's pads). A field holding ";", a
// double quote or a line break is put in double quotes with its quotes doubled, so that a
// spreadsheet keeps every column; every other field stands exactly as it is.

// The texts as one line: joined by ";", each quoted by the rule above.
QString JoinCsvFields(const QStringList& texts);

// Lines 1 to 4.
QStringList CsvHeaderLines(const SchoolSettings& settings);

// The line of one graduate: 104 fields.
QString CsvGraduateLine(const PrintData& data);

// The whole file's lines: the header, then one line per graduate in list order. A class without
// graduates gives the four header lines only.
QStringList CsvLines(const SchoolSettings& settings, const QStringList& subjects,
                     const QVector<GraduateEntry>& graduates);

// Writes the lines in Windows-1251, each ended by CR LF, replacing the file only when complete.
// Throws AppError.
void WriteCsvFile(const QString& path, const QStringList& lines);

// Writes the same lines as CsvLines gives, made, encoded and written a few at a time, so that the
// whole table is never held in memory; the file is replaced only when complete. Throws AppError.
void WriteCsvFile(const QString& path, const SchoolSettings& settings, const QStringList& subjects,
                  const QVector<GraduateEntry>& graduates);
