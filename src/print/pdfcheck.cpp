/*
 * Checks that a PDF file is whole by following its own pointers. The tail's startxref offset must
 * lead to an "xref 0 N" header, and N fixed-size entries after that header must end exactly at
 * "trailer".
 */
#include "print/pdfcheck.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The end of a whole file: "startxref", the table's offset, "%%EOF" and the line's end.
constexpr qint64 kTailBytes = 64;
// One entry of the table: "0000000015 00000 n \n".
constexpr qint64 kEntryBytes = 20;

}  // namespace

bool IsWholePdfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size < kTailBytes || !file.seek(size - kTailBytes))
        return false;
    static const QRegularExpression tail(QStringLiteral("startxref\\s+(\\d{1,12})\\s+%%EOF\\s*$"));
    const auto end = tail.match(QString::fromLatin1(file.read(kTailBytes)));
    if (!end.hasMatch())
        return false;
    const qint64 tableAt = end.captured(1).toLongLong();
    if (tableAt >= size || !file.seek(tableAt))
        return false;
    static const QRegularExpression head(QStringLiteral("^xref\\s+0 (\\d{1,9})\\s*\\n"));
    const auto table = head.match(QString::fromLatin1(file.read(32)));
    if (!table.hasMatch())
        return false;
    // Latin-1 keeps one character per byte, so the captured lengths are byte counts. A table at
    // 1000 with the header "xref\n0 12\n" puts the trailer at 1000 + 10 + 12 × 20 = 1250.
    const qint64 trailerAt =
        tableAt + table.capturedLength(0) + table.captured(1).toLongLong() * kEntryBytes;
    return trailerAt < size && file.seek(trailerAt) && file.read(7) == "trailer";
}
