#include "base/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <array>
#include <cerrno>
#include <cstring>

#include "base/apperror.h"
#include "base/bytescan.h"
#include "base/codepage.h"
#include "base/russianplural.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr char kEndOfFile = 0x1A;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool startsWithByteOrderMark(const char* data, qsizetype size) {
    return size >= 3 && std::memcmp(data, kByteOrderMark, 3) == 0;
}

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
    if (const qsizetype line = scan.mixedEncodingLine(); line > 0) {
        const QString where = scan.startsInUtf8()
                                  ? QStringLiteral(
                                        "он начинается в кодировке UTF-8, а в строке %1 записан в "
                                        "другой кодировке")
                                  : QStringLiteral(
                                        "он записан в кодировке Windows-1251, а строка %1 — в "
                                        "кодировке UTF-8");
        throw AppError(QStringLiteral("Не удалось прочитать файл \"%1\": %2. Сохраните его "
                                      "целиком в одной кодировке (Windows-1251 или UTF-8) и "
                                      "откройте снова.")
                           .arg(QDir::toNativeSeparators(path), where.arg(line)));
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
    return DecodeWindows1251(data, size);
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

// A file is written only when it reads back as written. Windows-1251 text made only of such
// letter pairs as "Р°" or "РЎ" is also valid UTF-8 of other, ordinary text ("а", "С"), and
// would be read as that: such a file is refused, naming the line, rather than changed unseen.
void refuseMisreadBack(const QByteArray& bytes, const QStringList& lines, const QString& path) {
    ByteScan scan;
    scan.feed(bytes.constData(), bytes.size());
    scan.finish();
    if (scan.encoding() == TextEncoding::Windows1251 && scan.mixedEncodingLine() == 0)
        return;
    const qsizetype line = scan.firstUtf8Line();
    const QString text = line > 0 && line <= lines.size() ? lines.at(line - 1) : QString();
    QByteArray written(text.size(), Qt::Uninitialized);
    EncodeWindows1251(text, written.data());
    throw AppError(QStringLiteral("Не удалось сохранить файл \"%1\": текст строки %2 («%3») "
                                  "записывается в кодировке Windows-1251 теми же байтами, что "
                                  "и «%4» в кодировке UTF-8, и файл прочитался бы неверно. "
                                  "Измените эту строку и сохраните снова.")
                       .arg(shown(path))
                       .arg(line)
                       .arg(VisibleText(text), VisibleText(QString::fromUtf8(written))));
}

}  // namespace

bool ReadsBackAsWritten(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    EncodeWindows1251(text, bytes.data());
    ByteScan scan;
    scan.feed(bytes.constData(), bytes.size());
    scan.finish();
    return scan.encoding() == TextEncoding::Windows1251 && scan.mixedEncodingLine() == 0;
}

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
        if (!HeldByWindows1251(c))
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
    ByteScan scan;
    scan.feed(bytes.constData(), bytes.size());
    scan.finish();
    return scan.encoding();
}

QByteArray ReadTextFile(const QString& path, qint64 maxSize, QStringList* convertedFiles,
                        QVector<ReadProblem>* problems) {
    QByteArray bytes = ReadWholeFile(path, maxSize);
    ByteScan scan;
    scan.feed(bytes.constData(), bytes.size());
    acceptScan(path, scan, convertedFiles, problems);
    return bytes;
}

void RefuseLineCount(const QStringList& lines, qsizetype expected, const QString& path,
                     const QString& what) {
    const qsizetype count = lines.size();
    if (count == expected || (count == expected + 1 && lines.constLast().isEmpty()))
        return;
    const auto linesText = [](qsizetype n) {
        return CountText(n, QStringLiteral("строка"), QStringLiteral("строки"),
                         QStringLiteral("строк"));
    };
    throw AppError(QStringLiteral("%1 \"%2\" не прочитан: в нём %3 вместо %4. После "
                                  "пропущенной или лишней строки значения попали бы не в свои "
                                  "поля. Исправьте файл (например, в текстовом редакторе) и "
                                  "повторите.")
                       .arg(what, shown(path), linesText(count), QString::number(expected)));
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
    // One buffer for the whole file: a class list runs to megabytes.
    QByteArray bytes(length, Qt::Uninitialized);
    char* out = bytes.data();
    for (const QString& line : lines) {
        if (!EncodeWindows1251(line, out)) {
            const char32_t c = FirstUnencodableChar(line);
            throw AppError(
                QStringLiteral("Не удалось сохранить файл \"%1\": символ %2 нельзя "
                               "записать в кодировке Windows-1251. Замените или удалите его "
                               "и сохраните снова.")
                    .arg(shown(pathForMessages), c ? DescribeChar(c) : QStringLiteral("в тексте")));
        }
        out += line.size();
        *out++ = '\r';
        *out++ = '\n';
    }
    refuseMisreadBack(bytes, lines, pathForMessages);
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
