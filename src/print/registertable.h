#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "project/schoolsettings.h"
#include "records/graduateentry.h"

// "Книга учёта выданных аттестатов", the register of issued certificates every school keeps: one
// row per graduate of the class, with a registration number that runs on from the next free
// number of the school's book, and an empty cell for the graduate's signature.

// What the register is made from.
struct RegisterInputs {
    SchoolSettings settings;
    QVector<GraduateEntry> graduates;  // in list order
    int firstNumber = 1;               // the registration number of the first graduate
};

// The register's columns, left to right: the title of each and its width on the printed sheet.
struct RegisterColumn {
    const char* title;
    double widthMm;
    bool centred;  // short values stand in the middle of the cell, texts at its left
};
constexpr int kRegisterColumnCount = 7;
extern const std::array<RegisterColumn, kRegisterColumnCount> kRegisterColumns;

// The column titles in order.
QStringList RegisterColumnTitles();

// One row's cells in column order.
using RegisterRow = std::array<QString, kRegisterColumnCount>;

// "Книга учёта выданных аттестатов".
QString RegisterTitle();

// The school's name (its six lines joined, blanks tidied) and the graduation year:
// "МБОУ «Средняя школа № 5», выпуск 2025 года".
QString RegisterSchoolLine(const SchoolSettings& settings);

// The rows of the graduates in list order: the serial number from 1, the registration number
// from the first number on, the full name, the birth date ("01 марта 2005"), the certificate's
// code, series and number, the issue date of the school settings ("25 июня 2025") and an empty
// signature cell. Missing parts of a name or date leave no double blanks.
QVector<RegisterRow> RegisterRows(const RegisterInputs& inputs);
