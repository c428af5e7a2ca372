#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The order of graduates' names in the list: Russian collation whatever the computer's locale,
// case-sensitive, blanks and punctuation before letters and digits. Hyphens and apostrophes carry
// no weight at first, so Петров-Водкин sorts as ПетровВодкин; only when two names are otherwise
// alike do they tell the names apart. Negative, zero or positive like QString::compare; zero
// only for names that are alike in every respect.
int CompareDisplayNames(const QString& a, const QString& b);

// The positions of `names` in sorted order: a stable sort under CompareDisplayNames, so equal
// names keep the order they had. The result's i-th element is the old position of the name that
// goes to position i.
QVector<int> SortedNameOrder(const QStringList& names);

// Where the Russian collation comes from. The library's is ICU's, where the program is built with
// ICU (the Linux builds); the built-in one (records/builtincollation.h) gives the same order for
// the names of a Russian school and stands in where ICU is not there (the Windows build).
enum class NameCollation { Library, Builtin };

// The collation the two functions above use: the library's where the program has it.
NameCollation DefaultNameCollation();

// The same two, through the collation named; Library without the library is Builtin.
int CompareDisplayNames(const QString& a, const QString& b, NameCollation collation);
QVector<int> SortedNameOrder(const QStringList& names, NameCollation collation);
