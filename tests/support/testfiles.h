#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTemporaryDir;

// Test files byte for byte, and the form of every file the program keeps: Windows-1251 text
// whose every line ends with CR LF.

// The text in Windows-1251.
QByteArray cp1251(const QString& text);

// The lines as the program writes them: Windows-1251, each ending with CR LF.
QByteArray crlfLines(const QStringList& lines);

// The lines of a Windows-1251 file whose every line ends with CR LF; "<not CR LF>" when a line
// ends otherwise.
QStringList fileLines(const QByteArray& bytes);

// The whole file, or "<missing>" when it cannot be read.
QByteArray readFile(const QString& path);

// Creates or replaces the file with exactly these bytes; a file that cannot be written fails the
// test.
void writeFile(const QString& path, const QByteArray& bytes);

// Writes the file `name` of exactly these bytes in the folder and returns its path.
QString writeFileIn(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
