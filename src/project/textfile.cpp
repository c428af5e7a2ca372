#include "project/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cstring>

#include "project/apperror.h"

namespace {

constexpr char kEndOfFile = 0x1A;
constexpr const char* kCodePage = "windows-1251";

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Windows-1251 gives every byte one character, so the whole code page is one table, built once
// by the decoder and then used for files of any size: a class list runs to megabytes, and each
// line gets a string of exactly its length.
const std::array<char16_t, 256>& decodingTable() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QByteArray bytes(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            bytes[b] = char(b);
        QStringDecoder decoder(kCodePage);
        const QString chars = decoder.decode(bytes);
        // Without a Windows-1251 decoder every byte reads as the replacement character rather
        // than as a wrong letter; saving refuses such a build outright (see EncodeTextLines).
        for (int b = 0; b < 256; ++b)
            t[b] = chars.size() == 256 ? chars.at(b).unicode() : (b < 0x80 ? b : 0xFFFD);
        return t;
    }();
    return table;
}

QString decodeLine(const char* data, qsizetype size) {
    const std::array<char16_t, 256>& table = decodingTable();
    QString line(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(line.data());
    for (qsizetype i = 0; i < size; ++i)
        out[i] = table[uchar(data[i])];
    return line;
}

// Takes the line from one piece of a file that runs up to and including an LF (or to the end of
// the file). The line ends at the first CR, LF or 0x1A, so whatever stands between a lone CR and
// the LF is skipped. Returns false when the piece holds a 0x1A: the file ends there, and a 0x1A
// at the very start of the piece ends it before this line.
bool takeLine(const char* data, qsizetype size, QStringList& lines) {
    qsizetype end = 0;
    while (end < size && data[end] != '\r' && data[end] != '\n' && data[end] != kEndOfFile)
        ++end;
    if (end < size && data[end] == kEndOfFile && end == 0)
        return false;
    lines.append(decodeLine(data, end));
    return std::memchr(data + end, kEndOfFile, size - end) == nullptr;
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

QString DescribeChar(char32_t c) {
    const QString code = QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
    // A lone half of a surrogate pair cannot be shown; its code says enough.
    if (QChar::isSurrogate(c))
        return QStringLiteral("с кодом U+%1").arg(code);
    return QStringLiteral("«%1» (U+%2)").arg(QString::fromUcs4(&c, 1), code);
}

char32_t FirstUnencodableChar(const QString& text) {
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

QStringList DecodeTextLines(const QByteArray& bytes) {
    QStringList lines;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    for (qsizetype pos = 0; pos < size;) {
        const char* lf = static_cast<const char*>(std::memchr(data + pos, '\n', size - pos));
        const qsizetype next = lf ? lf - data + 1 : size;
        if (!takeLine(data + pos, next - pos, lines))
            break;
        pos = next;
    }
    return lines;
}

QByteArray EncodeTextLines(const QStringList& lines, const QString& pathForMessages) {
    qsizetype length = 0;
    for (const QString& line : lines)
        length += line.size() + 2;
    QStringEncoder encoder(kCodePage);
    if (!encoder.isValid()) {
        throw AppError(QStringLiteral("Не удалось сохранить файл \"%1\": в этой сборке программы "
                                      "нет кодировки Windows-1251.")
                           .arg(shown(pathForMessages)));
    }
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
        const char32_t c = FirstUnencodableChar(lines.join(QString()));
        throw AppError(
            QStringLiteral("Не удалось сохранить файл \"%1\": символ %2 нельзя "
                           "записать в кодировке Windows-1251. Замените или удалите его "
                           "и сохраните снова.")
                .arg(shown(pathForMessages), c ? DescribeChar(c) : QStringLiteral("в тексте")));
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
