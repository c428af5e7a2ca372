#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "project/registerorder.h"
#include "project/schoolsettings.h"
#include "records/graduateentry.h"

// "Книга регистрации выданных аттестатов", the register of issued certificates a school keeps for
// the whole school year: the graduates of the year class by class, alphabetically within each
// class, numbered on from the next free number of the book; for each the certificate, the final
// grades, the order on issuing the certificates, the issue date and room for two signatures. A
// duplicate issued later is entered again as a row of its own, marked as a duplicate.

// One class of the book, as its files hold it.
struct RegisterClass {
    QString name;  // "9а": the project file's name without ".blv"
    SchoolSettings settings;
    QStringList subjects;              // the subject list, in certificate order
    QVector<GraduateEntry> graduates;  // as the class lists them
    RegisterOrder order;
};

// The sheet the register is printed on, in landscape.
enum class RegisterPaper { A4, A3 };

// What the register is made from.
struct RegisterInputs {
    QVector<RegisterClass> classes;  // in the book's order; the first gives the school's name
    int firstNumber = 1;             // the registration number of the book's first row
    // Graduates entered again as duplicates, by their place in the book's order (0-based, see
    // RegisterEntries), after the year's rows.
    QVector<int> duplicates;
    // Only the duplicates' rows: a duplicate issued after the year's sheets were printed gets
    // the book's next free number.
    bool duplicatesOnly = false;
    RegisterPaper paper = RegisterPaper::A4;
};

// The register's columns, left to right.
enum RegisterColumnIndex {
    kSerialColumn,
    kNumberColumn,
    kNameColumn,
    kBirthColumn,
    kCertificateColumn,
    kGradesColumn,
    kOrderColumn,
    kIssueDateColumn,
    kIssuedByColumn,
    kRecipientColumn,
    kRegisterColumnCount
};

// Each column's title, its width on an A4 sheet (an A3 sheet widens every column alike) and the
// size of its type.
struct RegisterColumn {
    const char* title;
    double widthMm;
    bool centred;  // short values stand in the middle of the cell, texts at its left
    int pointSize;
};
extern const std::array<RegisterColumn, kRegisterColumnCount> kRegisterColumns;

// The column titles in order.
QStringList RegisterColumnTitles();

// One row's cells in column order.
using RegisterRow = std::array<QString, kRegisterColumnCount>;

// "Книга регистрации выданных аттестатов".
QString RegisterTitle();

// The school's name (its six lines joined, blanks tidied) and the graduation year:
// "МБОУ «Средняя школа № 5», выпуск 2025 года".
QString RegisterSchoolLine(const SchoolSettings& settings);

// One graduate's place in the book.
struct RegisterEntry {
    int classIndex = 0;
    int graduateIndex = 0;  // in the class's list
    bool duplicate = false;
};

// The book's order: every class in turn, its graduates sorted by name (CompareDisplayNames,
// stable), then the duplicates in the order given. With `duplicatesOnly` only the duplicates.
// A duplicate's place outside the book is ignored.
QVector<RegisterEntry> RegisterEntries(const RegisterInputs& inputs);

// The final grades of a graduate in the class's subject order, a subject without the graduate's
// grade left out: {subject, grade} pairs.
QVector<std::pair<QString, QString>> RegisterGrades(const QStringList& subjects,
                                                    const QString& recordLine);

// The subjects of every class, each once, in order of first appearance.
QStringList RegisterSubjects(const RegisterInputs& inputs);

// The rows of the book in its order: the serial number from 1, the registration number from the
// first number on (a duplicate's with "(дубликат)"), the full name, the birth date ("01 марта
// 2005"), the certificate's code, series and number, the grades ("Русский язык — 5,
// Литература — 4", no-break spaces around each dash), the order ("от 20.06.2025 № 45-о"), the
// class's issue date ("25 июня 2025") and two empty signature cells. A duplicate's order and issue
// date are left to be written by hand: it is issued later, by an order of its own. Missing parts of
// a name or date leave no double blanks.
QVector<RegisterRow> RegisterRows(const RegisterInputs& inputs);

// A class's name as the register shows it: the project file's name without its folder and
// ".blv".
QString RegisterClassName(const QString& projectPath);
