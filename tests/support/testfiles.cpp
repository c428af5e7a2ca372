/*
 * Builds and checks test files byte for byte: text is encoded to Windows-1251 with CR LF after
 * each line, and decoded back only when every line break in the bytes is a CR LF pair.
 */
#include "support/testfiles.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

QByteArray cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

QByteArray crlfLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines)
        out += cp1251(line) + "\r\n";
    return out;
}

QStringList fileLines(const QByteArray& bytes) {
    // Any LF or CR outside a CR LF pair, or a last line without a break, rejects the whole file;
    // empty bytes also read as "<not CR LF>", since they do not end with CR LF.
    if (!bytes.endsWith("\r\n") || bytes.count("\n") != bytes.count("\r\n") ||
        bytes.count("\r") != bytes.count("\r\n"))
        return {QStringLiteral("<not CR LF>")};
    QStringDecoder decoder("windows-1251");
    QStringList lines = QString(decoder.decode(bytes)).split(QStringLiteral("\r\n"));
    // Split leaves one empty piece after the final CR LF, which is not a line.
    lines.removeLast();
    return lines;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

QString writeFileIn(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    writeFile(path, bytes);
    return path;
}
