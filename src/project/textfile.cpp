#include "project/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "project/apperror.h"

namespace {

constexpr char kEndOfFile = 0x1A;
constexpr const char* kCodePage = "windows-1251";

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString describeChar(char32_t c) {
    const QString code = QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
    // A lone half of a surrogate pair cannot be shown; its code says enough.
    if (QChar::isSurrogate(c))
        return QStringLiteral("с кодом U+%1").arg(code);
    return QStringLiteral("«%1» (U+%2)").arg(QString::fromUcs4(&c, 1), code);
}

// The first character of the text that Windows-1251 cannot hold, as a code point. A lone half of
// a surrogate pair counts as such a character too: the encoder would drop it without a word.
char32_t firstUnencodable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (c < 0x80)
            continue;
        QStringEncoder probe(kCodePage);
        const QByteArray bytes = probe.encode(QString::fromUcs4(&c, 1));
        if (probe.hasError() || bytes.size() != 1)
            return c;
    }
    return 0;
}

// Why a file could not be opened for reading, in the clerk's words.
QString readFailure(const QString& path, const QFile& file) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("файл не найден");
    if (info.isDir())
        return QStringLiteral("это папка, а не файл");
    if (!info.isReadable())
        return QStringLiteral("нет доступа к файлу");
    return QStringLiteral("ошибка чтения (%1)").arg(file.errorString());
}

// Why a file could not be created or replaced, in the clerk's words.
QString writeFailure(const QString& path, const QSaveFile& file) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("папка \"%1\" не найдена").arg(shown(folder.filePath()));
    if (info.isDir())
        return QStringLiteral("на этом месте находится папка с тем же именем");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("файл защищён от записи");
    if (!folder.isWritable())
        return QStringLiteral("нет прав на запись в папку \"%1\"").arg(shown(folder.filePath()));
    return QStringLiteral("ошибка записи (%1)").arg(file.errorString());
}

}  // namespace

QStringList DecodeTextLines(const QByteArray& bytes) {
    QStringDecoder decoder(kCodePage);
    QStringList lines;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && data[end] != '\r' && data[end] != '\n' && data[end] != kEndOfFile)
            ++end;
        // A 0x1A at the start of a line ends the file before that line.
        if (end == pos && end < size && data[end] == kEndOfFile)
            break;
        lines.append(decoder.decode(QByteArrayView(data + pos, end - pos)));
        // Move past the next LF: whatever stands between a lone CR and that LF is skipped.
        while (end < size && data[end] != '\n' && data[end] != kEndOfFile)
            ++end;
        if (end >= size || data[end] == kEndOfFile)
            break;
        pos = end + 1;
    }
    return lines;
}

QByteArray EncodeTextLines(const QStringList& lines, const QString& pathForMessages) {
    qsizetype length = 0;
    for (const QString& line : lines)
        length += line.size() + 2;
    QStringEncoder encoder(kCodePage);
    // One encoder and one buffer for the whole file: a class list runs to megabytes.
    QByteArray bytes(encoder.requiredSpace(length), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QString& line : lines) {
        out = encoder.appendToBuffer(out, line);
        *out++ = '\r';
        *out++ = '\n';
    }
    bytes.truncate(out - bytes.constData());
    // Windows-1251 has one byte per character: anything else means a character was lost.
    if (encoder.hasError() || bytes.size() != length) {
        const char32_t c = firstUnencodable(lines.join(QString()));
        throw AppError(
            QStringLiteral("Не удалось сохранить файл \"%1\": символ %2 нельзя "
                           "записать в кодировке Windows-1251. Замените или удалите его "
                           "и сохраните снова.")
                .arg(shown(pathForMessages), c ? describeChar(c) : QStringLiteral("в тексте")));
    }
    return bytes;
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw AppError(QStringLiteral("Не удалось сохранить файл \"%1\": %2")
                           .arg(shown(path), writeFailure(path, file)));
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw AppError(QStringLiteral("Не удалось записать файл \"%1\": ошибка записи (%2)")
                           .arg(shown(path), reason));
    }
}

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        throw AppError(QStringLiteral("Не удалось открыть файл \"%1\": %2")
                           .arg(shown(path), readFailure(path, file)));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw AppError(QStringLiteral("Не удалось прочитать файл \"%1\": ошибка чтения (%2)")
                           .arg(shown(path), file.errorString()));
    }
    return bytes;
}

TextLineReader TextLineReader::open(const QString& path) {
    return TextLineReader(DecodeTextLines(ReadWholeFile(path)));
}
