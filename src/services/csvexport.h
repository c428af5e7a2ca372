#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "print/printdata.h"
#include "project/projectfiles.h"

// The class as a semicolon-separated table for a spreadsheet: the school settings, an empty line,
// the column titles, then one line per graduate made from the graduate's print data as the
// preview shows it (grades as typed, Z marks with the preview's pads). A field holding ";", ",",
// a tab, a double quote or a line break is put in double quotes with its quotes doubled, so that a
// spreadsheet keeps every column whichever of the three separators it splits on. A field that a
// spreadsheet would run as a formula (beginning with "=", "+", "-", "@", a tab or a CR, and not a
// plain number such as "-1,5") gets a leading apostrophe, so that it is shown as text. Every other
// field stands exactly as it is. A row without a graduate (the empty list's placeholder, whose
// shown name is empty) gives no line.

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

// The same lines as one text, each line ended by CR LF: what the file holds, before encoding.
// Each graduate's record line is read once, straight from the entry, and its CSV line written
// into the one text. `onRow`, when given, is called with each row's position in `graduates`
// before its line is made (the main window moves its selection down the class with it).
QString CsvFileText(const SchoolSettings& settings, const QStringList& subjects,
                    const QVector<GraduateEntry>& graduates,
                    const std::function<void(int row)>& onRow = {});

// Writes CsvFileText's text (or any text whose lines end with CR LF) in Windows-1251, replacing
// the file only when complete. A character that Windows-1251 cannot hold throws AppError naming
// the file and the character, and the file stays as it was.
void WriteCsvText(const QString& path, const QString& text);

// Writes the lines in Windows-1251, each ended by CR LF, replacing the file only when complete.
// Throws AppError.
void WriteCsvFile(const QString& path, const QStringList& lines);

// Where the export takes the graduates from: a call that hands each graduate's record line to
// `take` in list order (from the list in memory, or straight from the graduates file).
using GraduateLineSource =
    std::function<void(const std::function<void(const QString& recordLine)>& take)>;

// The whole export written as it is made, the same bytes as CsvFileText written by
// WriteCsvText: the header, then each graduate's line as the source hands it over. The file
// replaces the old one only when complete; a character that Windows-1251 cannot hold throws
// AppError naming the file and the character, and so does a failure of the source (its own
// AppError), and the old file stays as it was.
void WriteCsvFileFrom(const QString& path, const SchoolSettings& settings,
                      const QStringList& subjects, const GraduateLineSource& forEachLine);

// The same from the list in memory.
void WriteCsvFile(const QString& path, const SchoolSettings& settings, const QStringList& subjects,
                  const QVector<GraduateEntry>& graduates);
