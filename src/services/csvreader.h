#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Reading a table that a spreadsheet or the school's electronic journal saved as CSV.

// The code page a CSV file was found to be written in.
enum class CsvEncoding { Utf8, Windows1251 };

// The file's bytes as text. A UTF-8 byte-order mark, or bytes that are valid UTF-8 throughout,
// mean UTF-8 (the mark is dropped); anything else is read as Windows-1251, whose Russian text is
// never valid UTF-8 as a whole. Plain ASCII reads the same either way and counts as UTF-8.
QString DecodeCsvBytes(const QByteArray& bytes, CsvEncoding* encoding = nullptr);

// One row of the table: its cells as written, and the file line it begins on (1-based; a cell
// with line breaks inside its quotes makes the next row begin further down).
struct CsvRow {
    int line = 0;
    QStringList cells;
    bool unclosedQuote = false;  // a quoted cell ran to the end of the file
};

// Splits the text into rows and cells the usual CSV way: a cell that begins with a double quote
// runs to the matching closing quote, with "" standing for one quote inside and the delimiter and
// line breaks kept as part of the cell; text after the closing quote up to the delimiter is kept
// too. Rows end at CR LF, LF or a lone CR. A final line break adds no empty row. At most
// `maxRows` rows are read when it is positive.
QVector<CsvRow> SplitCsvRows(const QString& text, QChar delimiter, int maxRows = 0);
