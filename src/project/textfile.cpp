#include "project/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "project/apperror.h"
#include "project/russianplural.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// Whether the bytes are well-formed UTF-8 (no overlong forms, no halves of surrogate pairs,
// nothing above U+10FFFF); `cyrillic` is set when a character of the Cyrillic block appears.
// With `openEnd`, a character cut off by the end of the bytes counts as well-formed: the rest
// of it comes with the next piece of the file.
bool isUtf8(const char* data, qsizetype size, bool openEnd, bool* cyrillic) {
    const auto* bytes = reinterpret_cast<const uchar*>(data);
    for (qsizetype i = 0; i < size;) {
        const uchar lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uchar low = 0x80;
        uchar high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            if (i + k >= size)
                return openEnd;
            const uchar next = bytes[i + k];
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return false;
        }
        // U+0400 to U+04FF.
        if (cyrillic && lead >= 0xD0 && lead <= 0xD3)
            *cyrillic = true;
        i += length;
    }
    return true;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool startsWithByteOrderMark(const char* data, qsizetype size) {
    return size >= 3 && std::memcmp(data, kByteOrderMark, 3) == 0;
}

// The encoding of a file that starts with these bytes: UTF-8 when they are well-formed UTF-8
// and either start with a byte-order mark or hold Cyrillic letters (Windows-1251 Russian text
// is never well-formed UTF-8: its small letters are bytes that UTF-8 never puts side by side).
TextEncoding detectEncoding(const char* data, qsizetype size, bool openEnd) {
    bool cyrillic = false;
    const bool bom = startsWithByteOrderMark(data, size);
    if (isUtf8(data, size, openEnd, &cyrillic) && (bom || cyrillic))
        return TextEncoding::Utf8;
    return TextEncoding::Windows1251;
}

// A look over every byte of a file, a piece at a time, before its lines are taken: which
// encoding the whole file is in, whether it is text at all, and what would make the project
// files' line rule drop or cut a line (a lone CR, a 0x1A before the end).
class ByteScan {
  public:
    void feed(const char* data, qsizetype size) {
        const auto* bytes = reinterpret_cast<const uchar*>(data);
        for (qsizetype i = 0; i < size; ++i, ++m_offset)
            take(bytes[i]);
    }
    void finish() {
        if (m_need > 0)
            breakUtf8();
    }

    bool hasNul() const { return m_nul; }
    TextEncoding encoding() const {
        return m_utf8 && (bom() || m_cyrillic) ? TextEncoding::Utf8 : TextEncoding::Windows1251;
    }
    // The line where a file that begins in UTF-8 (a byte-order mark, or Cyrillic letters
    // written in UTF-8 before anything else) stops being UTF-8; 0 when it does not.
    qsizetype mixedEncodingLine() const {
        return !m_utf8 && (bom() || m_cyrillicBeforeBreak) ? m_breakLine : 0;
    }
    // What the project files' line rule would drop or cut, by line.
    QVector<ReadProblem> problems() const {
        QVector<ReadProblem> found = m_loneCrs;
        if (m_endMarkLine > 0 && m_textAfterEndMark > 0) {
            found.append(
                {QString(), m_endMarkLine,
                 QStringLiteral("знак конца файла (байт 0x1A), после которого в файле ещё %1 "
                                "— программа читает файл только до этого знака")
                     .arg(PluralForm(m_textAfterEndMark, QStringLiteral("%1 байт"),
                                     QStringLiteral("%1 байта"), QStringLiteral("%1 байт"))
                              .arg(m_textAfterEndMark))});
        }
        return found;
    }

  private:
    static constexpr int kMaxLoneCrs = 20;

    bool bom() const { return m_offset >= 3 && m_bom; }

    void breakUtf8() {
        if (!m_utf8)
            return;
        m_utf8 = false;
        m_breakLine = m_line;
        m_cyrillicBeforeBreak = m_cyrillic;
    }

    void take(uchar b) {
        if (b == 0)
            m_nul = true;
        // A lone CR ends the line early: whatever follows it up to the LF is never read.
        if (m_afterCr && b != '\n' && b != '\r' && b != 0x1A && m_endMarkLine == 0 &&
            m_loneCrs.size() < kMaxLoneCrs) {
            m_loneCrs.append({QString(), m_line,
                              QStringLiteral("знак CR (возврат каретки) посреди строки — текст "
                                             "после него в этой строке не читается")});
        }
        m_afterCr = b == '\r';
        if (m_endMarkLine > 0 && b != '\r' && b != '\n' && b != 0x1A)
            ++m_textAfterEndMark;
        if (b == 0x1A && m_endMarkLine == 0)
            m_endMarkLine = m_line;
        if (m_offset < 3)
            m_bom = m_bom && b == uchar(kByteOrderMarkBytes[m_offset]);
        if (m_utf8)
            takeUtf8(b);
        if (b == '\n')
            ++m_line;
    }

    void takeUtf8(uchar b) {
        if (m_need > 0) {
            if (b < m_low || b > m_high)
                return breakUtf8();
            m_low = 0x80;
            m_high = 0xBF;
            // U+0400 to U+04FF.
            if (--m_need == 0 && m_lead >= 0xD0 && m_lead <= 0xD3)
                m_cyrillic = true;
            return;
        }
        if (b < 0x80)
            return;
        m_lead = b;
        m_low = 0x80;
        m_high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            m_need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_need = 2;
            m_low = b == 0xE0 ? 0xA0 : 0x80;
            m_high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_need = 3;
            m_low = b == 0xF0 ? 0x90 : 0x80;
            m_high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            breakUtf8();
        }
    }

    static constexpr char kByteOrderMarkBytes[] = "\xEF\xBB\xBF";
    qint64 m_offset = 0;
    qsizetype m_line = 1;
    bool m_nul = false;
    bool m_bom = true;
    bool m_utf8 = true;
    bool m_cyrillic = false;
    bool m_cyrillicBeforeBreak = false;
    qsizetype m_breakLine = 0;
    int m_need = 0;
    uchar m_lead = 0;
    uchar m_low = 0x80;
    uchar m_high = 0xBF;
    bool m_afterCr = false;
    qsizetype m_endMarkLine = 0;
    qint64 m_textAfterEndMark = 0;
    QVector<ReadProblem> m_loneCrs;
};

// Refuses what the scan of a whole file found no text, or text in two encodings; hands over what
// the line rule would drop.
void acceptScan(const QString& path, ByteScan& scan, QStringList* convertedFiles,
                QVector<ReadProblem>* problems);

[[noreturn]] void failNotText(const QString& path) {
    throw AppError(QStringLiteral("Не удалось открыть файл \"%1\": он не является текстовым "
                                  "файлом")
                       .arg(QDir::toNativeSeparators(path)));
}

void acceptScan(const QString& path, ByteScan& scan, QStringList* convertedFiles,
                QVector<ReadProblem>* problems) {
    scan.finish();
    if (scan.hasNul())
        failNotText(path);
    // A byte-order mark alone is no reason for a bad byte later.
    if (const qsizetype line = scan.mixedEncodingLine(); line > 0) {
        throw AppError(QStringLiteral("Не удалось прочитать файл \"%1\": он начинается в "
                                      "кодировке UTF-8, а в строке %2 записан в другой кодировке. "
                                      "Сохраните его целиком в одной кодировке (Windows-1251 или "
                                      "UTF-8) и откройте снова.")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(line));
    }
    if (convertedFiles && scan.encoding() == TextEncoding::Utf8)
        convertedFiles->append(path);
    if (problems) {
        for (ReadProblem problem : scan.problems()) {
            problem.path = path;
            problems->append(problem);
        }
    }
}

QString decodeLine(const char* data, qsizetype size, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(data, size);
    const std::array<char16_t, 256>& table = decodingTable();
    QString line(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(line.data());
    for (qsizetype i = 0; i < size; ++i)
        out[i] = table[uchar(data[i])];
    return line;
}

// Takes the line from one piece of a file that runs up to and including an LF (or to the end of
// the file). By the project files' rule the line ends at the first CR, LF or 0x1A, so whatever
// stands between a lone CR and the LF is skipped, and the function returns false when the piece
// holds a 0x1A: the file ends there, and a 0x1A at the very start of the piece ends it before
// this line. By the template files' rule the line is the piece without its LF or CR LF.
template <typename Take>
bool takeLine(const char* data, qsizetype size, LineRule rule, TextEncoding encoding, Take&& take) {
    if (rule == LineRule::TemplateFile) {
        qsizetype end = size;
        if (end > 0 && data[end - 1] == '\n') {
            --end;
            if (end > 0 && data[end - 1] == '\r')
                --end;
        }
        take(decodeLine(data, end, encoding));
        return true;
    }
    qsizetype end = 0;
    while (end < size && data[end] != '\r' && data[end] != '\n' && data[end] != kEndOfFile)
        ++end;
    if (end < size && data[end] == kEndOfFile && end == 0)
        return false;
    take(decodeLine(data, end, encoding));
    return std::memchr(data + end, kEndOfFile, size - end) == nullptr;
}

// Why a file could not be opened for reading, in the clerk's words.
QString readFailure(const QString& path, const QString& error) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("файл не найден");
    if (info.isDir())
        return QStringLiteral("это папка, а не файл");
    if (!info.isFile())
        return QStringLiteral("это не файл, а устройство или канал");
    if (!info.isReadable())
        return QStringLiteral("нет доступа к файлу");
    return QStringLiteral("ошибка чтения (%1)").arg(error);
}

[[noreturn]] void failOpen(const QString& path, const QString& reason) {
    throw AppError(QStringLiteral("Не удалось открыть файл \"%1\": %2").arg(shown(path), reason));
}

[[noreturn]] void failTooLarge(const QString& path, qint64 size, qint64 maxSize) {
    const QLocale russian(QLocale::Russian);
    failOpen(path, QStringLiteral("его размер %1 (%2 %3), а файл такого рода бывает не больше %4")
                       .arg(ShownFileSize(size), russian.toString(size),
                            PluralForm(size, QStringLiteral("байт"), QStringLiteral("байта"),
                                       QStringLiteral("байт")),
                            ShownFileSize(maxSize)));
}

// Opens a file for reading only when it is a regular file of at most `maxSize` bytes. A pipe or
// a device is looked at without waiting for a writer and refused before a byte is read.
void openForReading(const QString& path, qint64 maxSize, QFile& file) {
#ifdef Q_OS_UNIX
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failOpen(path, readFailure(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        failOpen(path, S_ISDIR(info.st_mode)
                           ? QStringLiteral("это папка, а не файл")
                           : QStringLiteral("это не файл, а устройство или канал"));
    }
    if (info.st_size > maxSize) {
        ::close(fd);
        failTooLarge(path, info.st_size, maxSize);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        failOpen(path, readFailure(path, file.errorString()));
    }
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        failOpen(path, readFailure(path, QString()));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        failOpen(path, readFailure(path, file.errorString()));
    if (file.isSequential())
        failOpen(path, QStringLiteral("это не файл, а устройство или канал"));
    if (file.size() > maxSize)
        failTooLarge(path, file.size(), maxSize);
#endif
}

[[noreturn]] void failRead(const QString& path, const QFile& file) {
    throw AppError(QStringLiteral("Не удалось прочитать файл \"%1\": ошибка чтения (%2)")
                       .arg(shown(path), file.errorString()));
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

QStringList DecodeTextLines(const QByteArray& bytes, LineRule rule, qsizetype maxLines) {
    QStringList lines;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    const TextEncoding encoding = DetectTextEncoding(bytes);
    const auto take = [&lines](QString&& line) { lines.append(std::move(line)); };
    qsizetype pos = 0;
    if (encoding == TextEncoding::Utf8 && startsWithByteOrderMark(data, size))
        pos = 3;
    while (pos < size && lines.size() != maxLines) {
        const char* lf = static_cast<const char*>(std::memchr(data + pos, '\n', size - pos));
        const qsizetype next = lf ? lf - data + 1 : size;
        if (!takeLine(data + pos, next - pos, rule, encoding, take))
            break;
        pos = next;
    }
    return lines;
}

TextEncoding DetectTextEncoding(const QByteArray& bytes) {
    return detectEncoding(bytes.constData(), bytes.size(), false);
}

QByteArray ReadTextFile(const QString& path, qint64 maxSize, QStringList* convertedFiles,
                        QVector<ReadProblem>* problems) {
    QByteArray bytes = ReadWholeFile(path, maxSize);
    ByteScan scan;
    scan.feed(bytes.constData(), bytes.size());
    acceptScan(path, scan, convertedFiles, problems);
    return bytes;
}

QString ConvertedFilesNotice(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths)
        names << QStringLiteral("\"%1\"").arg(QFileInfo(path).fileName());
    if (names.size() == 1) {
        return QStringLiteral(
                   "Файл %1 записан в кодировке UTF-8, а не Windows-1251. Он прочитан "
                   "и будет сохранён в кодировке Windows-1251.")
            .arg(names.first());
    }
    return QStringLiteral(
               "Файлы %1 записаны в кодировке UTF-8, а не Windows-1251. Они "
               "прочитаны и будут сохранены в кодировке Windows-1251.")
        .arg(names.join(QStringLiteral(", ")));
}

void ForEachTextLine(const QString& path, qint64 maxSize,
                     const std::function<void(const QString&)>& take, QStringList* convertedFiles,
                     QVector<ReadProblem>* problems) {
    QFile file;
    openForReading(path, maxSize, file);
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    // Room for the whole file at once, so a file of one long line never grows the buffer by
    // copying; only the part that is used takes memory, since the unfinished line is moved back
    // to the buffer's start after each piece.
    QByteArray buffer;
    buffer.reserve(qsizetype(qMin(file.size(), maxSize)) + kPiece);

    // First every byte is looked at: the encoding is the whole file's, and a file that is no
    // text or changes its encoding halfway is refused before a line is handed over.
    ByteScan scan;
    qint64 total = 0;
    for (;;) {
        buffer.resize(kPiece);
        const qint64 got = file.read(buffer.data(), kPiece);
        if (got < 0)
            failRead(path, file);
        if (got == 0)
            break;
        total += got;
        if (total > maxSize)
            failTooLarge(path, total, maxSize);
        scan.feed(buffer.constData(), got);
    }
    acceptScan(path, scan, convertedFiles, problems);
    const TextEncoding encoding = scan.encoding();
    if (!file.seek(0))
        failRead(path, file);

    const auto handOver = [&take](QString&& line) { take(line); };
    const auto takeOne = [&](const char* line, qsizetype size) {
        return takeLine(line, size, LineRule::ProjectFile, encoding, handOver);
    };
    buffer.clear();
    bool first = true;
    qint64 read = 0;
    for (;;) {
        const qsizetype kept = buffer.size();
        // Never more than the scan saw: a file that grows meanwhile is read as it was.
        const qint64 want = qMin<qint64>(kPiece, total - read);
        buffer.resize(kept + want);
        const qint64 got = want > 0 ? file.read(buffer.data() + kept, want) : 0;
        if (got < 0)
            failRead(path, file);
        buffer.resize(kept + got);
        read += got;
        const char* data = buffer.constData();
        qsizetype start = 0;
        if (first) {
            first = false;
            if (encoding == TextEncoding::Utf8 && startsWithByteOrderMark(data, buffer.size()))
                start = 3;
        }
        if (got == 0) {
            if (kept > start)
                takeOne(data + start, kept - start);
            return;
        }
        // Whole lines are handed over; the start of an unfinished one waits for the next piece.
        for (qsizetype pos = kept;;) {
            const char* lf =
                static_cast<const char*>(std::memchr(data + pos, '\n', buffer.size() - pos));
            if (!lf)
                break;
            const qsizetype next = lf - data + 1;
            if (!takeOne(data + start, next - start))
                return;
            start = pos = next;
        }
        // Moved by hand: QByteArray::remove() would only step the buffer's start forward, and
        // the pieces would walk through (and occupy) the whole reserved room.
        const qsizetype rest = buffer.size() - start;
        std::memmove(buffer.data(), buffer.constData() + start, size_t(rest));
        buffer.resize(rest);
    }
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

QByteArray ReadWholeFile(const QString& path, qint64 maxSize) {
    QFile file;
    openForReading(path, maxSize, file);
    // At most one byte more than allowed: a file that grows while it is read is refused too.
    QByteArray bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        failRead(path, file);
    if (bytes.size() > maxSize)
        failTooLarge(path, bytes.size(), maxSize);
    return bytes;
}

TextLineReader TextLineReader::open(const QString& path, qint64 maxSize, LineRule rule) {
    return TextLineReader(DecodeTextLines(ReadTextFile(path, maxSize), rule));
}

QString VisibleText(const QString& text) {
    QString shownText;
    shownText.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && (u < 0x7F || u > 0x9F)) {
            shownText += c;
            continue;
        }
        switch (u) {
            case u'\r':
                shownText += QLatin1String("\\r");
                break;
            case u'\n':
                shownText += QLatin1String("\\n");
                break;
            case u'\t':
                shownText += QLatin1String("\\t");
                break;
            default:
                shownText += QLatin1String("\\x") +
                             QString::number(uint(u), 16).toUpper().rightJustified(2, u'0');
        }
    }
    return shownText;
}

QString VisibleLines(const QString& text) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = VisibleText(line);
    return lines.join(u'\n');
}

QString ShownFileSize(qint64 bytes) {
    static const char* const units[] = {"КБ", "МБ", "ГБ", "ТБ"};
    double value = double(bytes) / 1024;
    int unit = 0;
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    const bool whole = value == double(qint64(value));
    return QLocale(QLocale::Russian).toString(value, 'f', whole ? 0 : 1) + u' ' +
           QString::fromUtf8(units[unit]);
}

QString ReadProblem::message() const {
    return QStringLiteral("Файл \"%1\", строка %2: %3")
        .arg(QDir::toNativeSeparators(path))
        .arg(line)
        .arg(found);
}
