#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Russian words after a number: "1 выпускник", "2 выпускника", "5 выпускников", "21 выпускник",
// "11 выпускников". `one` goes with 1, 21, 101 but not 11; `few` with 2 to 4, 22 to 24 but not
// 12 to 14; `many` with the rest (0, 5 to 20, 25...). A negative number takes its magnitude's form.
QString PluralForm(qint64 n, const QString& one, const QString& few, const QString& many);

// The number and its word, separated by a blank: CountText(21, "выпускник", "выпускника",
// "выпускников") is "21 выпускник".
QString CountText(qint64 n, const QString& one, const QString& few, const QString& many);

// "1 выпускник", "2 выпускника", "5 выпускников": the count the class's messages give.
QString GraduateCountText(qint64 n);

// "Петров П. С., Орлов П. С. и ещё 3": the first `shown` names, the rest counted, so that a
// message can show the list whole.
QString SomeNamesText(const QStringList& names, int shown);
