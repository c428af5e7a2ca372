#pragma once

#include <QString>

// The order on issuing the certificates ("приказ о выдаче аттестатов"): its date and number, as
// the school's register of issued certificates records them for every graduate of the class.
// They are entered once per class and kept in a small file beside the class's four files, named
// after the project file with "o" appended (9а.blv → 9а.blvo): two lines, the date and the
// number, Windows-1251 with CR LF. The four files know nothing of it, so a class without it
// opens and saves exactly as before.
struct RegisterOrder {
    QString date;    // "20.06.2025", as the clerk typed it
    QString number;  // "45-о"

    bool isEmpty() const { return date.trimmed().isEmpty() && number.trimmed().isEmpty(); }
    bool operator==(const RegisterOrder& o) const { return date == o.date && number == o.number; }
    bool operator!=(const RegisterOrder& o) const { return !(*this == o); }
};

// "9а.blvo" beside "9а.blv".
QString RegisterOrderPath(const QString& projectPath);

// The order remembered for the class; empty when the class has no such file. A file that cannot
// be read, is larger than 1 MiB, is no text, or is a symbolic link leading out of the class's
// folder throws AppError.
RegisterOrder ReadRegisterOrder(const QString& projectPath);

// Remembers the order for the class, replacing the file in one step. An empty order removes the
// file, so the class is left as a class that never had one. A character that Windows-1251 cannot
// hold throws AppError before anything is written.
void WriteRegisterOrder(const QString& projectPath, const RegisterOrder& order);

// The order as the register prints it: "от 20.06.2025 № 45-о"; only what is known.
QString RegisterOrderText(const RegisterOrder& order);
