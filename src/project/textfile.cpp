#include "project/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "project/apperror.h"
#include "project/paths.h"

namespace {

constexpr char kEndOfFile = 0x1A;

QString describeChar(char32_t c) {
    return QStringLiteral("«%1» (U+%2)")
        .arg(QString::fromUcs4(&c, 1), QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
}

}  // namespace

QStringList DecodeTextLines(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251");
    QStringList lines;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && data[end] != '\r' && data[end] != '\n' && data[end] != kEndOfFile)
            ++end;
        lines.append(decoder.decode(QByteArrayView(data + pos, end - pos)));
        if (end >= size || data[end] == kEndOfFile)
            break;
        // Move past the next LF: a lone CR skips everything up to it.
        while (end < size && data[end] != '\n' && data[end] != kEndOfFile)
            ++end;
        if (end < size && data[end] == kEndOfFile)
            break;
        pos = end + 1;
    }
    return lines;
}

QByteArray EncodeTextLines(const QStringList& lines, const QString& pathForMessages) {
    QStringEncoder encoder("windows-1251");
    QByteArray out;
    for (const QString& line : lines) {
        QByteArray encoded = encoder.encode(line);
        if (encoder.hasError()) {
            // Find the first character that does not survive, to name it to the clerk.
            for (char32_t c : line.toUcs4()) {
                QStringEncoder probe("windows-1251");
                probe.encode(QString::fromUcs4(&c, 1));
                if (probe.hasError()) {
                    throw AppError(
                        QStringLiteral("Не удалось сохранить файл \"%1\": символ %2 нельзя "
                                       "записать в кодировке Windows-1251. Замените или удалите "
                                       "его и сохраните снова.")
                            .arg(QDir::toNativeSeparators(pathForMessages), describeChar(c)));
                }
            }
            throw AppError(QStringLiteral("Не удалось сохранить файл \"%1\": текст нельзя записать "
                                          "в кодировке Windows-1251.")
                               .arg(QDir::toNativeSeparators(pathForMessages)));
        }
        out += encoded;
        out += "\r\n";
    }
    return out;
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw AppError(QStringLiteral("Не удалось создать файл \"%1\": %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw AppError(QStringLiteral("Не удалось записать файл \"%1\": %2")
                           .arg(QDir::toNativeSeparators(path), reason));
    }
}

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        throw AppError(QStringLiteral("Не удалось открыть файл \"%1\": это папка, а не файл")
                           .arg(QDir::toNativeSeparators(path)));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        const QString reason =
            file.exists() ? file.errorString() : QStringLiteral("файл не найден");
        throw AppError(QStringLiteral("Не удалось открыть файл \"%1\": %2")
                           .arg(QDir::toNativeSeparators(path), reason));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw AppError(QStringLiteral("Не удалось прочитать файл \"%1\": %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return bytes;
}

TextLineReader TextLineReader::open(const QString& path) {
    return TextLineReader(DecodeTextLines(ReadWholeFile(path)));
}
