#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QTest>

// Test files byte for byte, and the form of every file the program keeps: Windows-1251 text
// whose every line ends with CR LF.

// The text in Windows-1251.
inline QByteArray cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// The lines as the program writes them: Windows-1251, each ending with CR LF.
inline QByteArray crlfLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines)
        out += cp1251(line) + "\r\n";
    return out;
}

// The lines of a Windows-1251 file whose every line ends with CR LF; "<not CR LF>" when a line
// ends otherwise.
inline QStringList fileLines(const QByteArray& bytes) {
    if (!bytes.endsWith("\r\n") || bytes.count("\n") != bytes.count("\r\n") ||
        bytes.count("\r") != bytes.count("\r\n"))
        return {QStringLiteral("<not CR LF>")};
    QStringDecoder decoder("windows-1251");
    QStringList lines = QString(decoder.decode(bytes)).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// The whole file, or "<missing>" when it cannot be read.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Creates or replaces the file with exactly these bytes; a file that cannot be written fails the
// test.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}
