#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "print/printdevice.h"
#include "print/printgeometry.h"
#include "print/registertable.h"

// The register of issued certificates printed on plain paper in landscape (A4, or A3 when the
// clerk prints on it), Times New Roman: on every sheet the title with the school and the
// graduation year, the table's header, as many rows as fit whole (each at least 12 mm high, room
// for a signature) and "Лист N из M" at the bottom. A text too long for its cell wraps onto
// further lines inside it, at blanks or after a hyphen, and the row grows to hold it; a row
// taller than a whole sheet is cut at the sheet's foot, with a note under the table saying which
// cell was cut. Positions are millimetres from the sheet's edges; the clerk's print offsets,
// which correct the blanks, do not apply to plain paper.

// The register laid out for one printer: every cell's lines and every row's height, and which
// rows go on which sheet.
struct RegisterLayout {
    struct Row {
        std::array<QStringList, kRegisterColumnCount> lines;
        double heightMm = 0;
        QStringList cutColumns;  // the titles of the cells cut to fit the sheet
    };
    struct Sheet {
        int firstRow = 0;
        int rowCount = 0;
        QStringList notes;  // under the table: the rows of this sheet that were cut
    };

    PrinterMetrics metrics;
    double sheetWidthMm = 297;
    double sheetHeightMm = 210;
    QStringList schoolLines;  // the school and the year, wrapped to the table's width
    Row header;               // the column titles
    QVector<Row> rows;
    QVector<Sheet> sheets;  // at least one, even for a book without rows
    double tableTopMm = 0;
};

// Measures the texts on the device (setting its fonts) and splits the rows into sheets. Sets the
// document's title and the landscape orientation first, so that the metrics are those of the
// sheet as it is printed.
RegisterLayout LayOutRegister(PrintDevice& device, const RegisterInputs& inputs);

// Prints one sheet (0-based) of the layout as one document; a failure aborts the document.
void PrintRegisterSheet(PrintDevice& device, const RegisterLayout& layout, int sheet);

// Lays out and prints every sheet in order; returns the number of sheets.
int PrintRegister(PrintDevice& device, const RegisterInputs& inputs);

// What the clerk should see to before printing the book, one line each in the manner of the
// check before printing ("3. Иванов Пётр — Книга регистрации выданных аттестатов — Номер
// аттестата: не заполнено"): a graduate without a name, a birth date, a certificate number or
// grades, a class without its order's date or number, a row cut to fit a sheet. Lays the book out
// on the device to find the cut rows.
QStringList CheckRegister(PrintDevice& device, const RegisterInputs& inputs);
