#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "base/pendingfile.h"

// Every file of the program is Windows-1251 text whose lines end with CR LF.
//
// Files are read only when they are regular files and not larger than the size their kind can
// sensibly have: a device, a pipe or a folder is refused at once, and so is a file above the size
// (the message names the file and its size).
constexpr qint64 kTextFileLimit = qint64(1) << 20;         // project, settings, subjects, templates
constexpr qint64 kGraduatesFileLimit = qint64(256) << 20;  // the list of graduates

// Where a line ends.
enum class LineRule {
    // The four project files: a line ends at the first CR, LF or byte 0x1A; the reader then moves
    // past the next LF, so whatever stands between a lone CR and the following LF is skipped;
    // 0x1A ends the file.
    ProjectFile,
    // Template files: a line ends at LF or at CR LF. A lone CR is part of the line, and 0x1A is
    // a character like any other.
    TemplateFile,
};

// The lines of a whole file, one after the other. Reading past the last line yields empty lines.
class TextLineReader {
  public:
    explicit TextLineReader(QStringList lines) : m_lines(std::move(lines)) {}
    // Opens and decodes the whole file (ReadTextFile); a file that cannot be opened, is larger
    // than `maxSize` or is no text throws AppError.
    static TextLineReader open(const QString& path, qint64 maxSize = kTextFileLimit,
                               LineRule rule = LineRule::ProjectFile);

    QString next() { return m_pos < m_lines.size() ? m_lines.at(m_pos++) : QString(); }
    bool atEnd() const { return m_pos >= m_lines.size(); }
    const QStringList& lines() const { return m_lines; }

  private:
    QStringList m_lines;
    int m_pos = 0;
};

// Something in a file that the reader would drop or cut: a lone CR in the middle of a line
// (the rest of the line is skipped), a 0x1A before the end (the file is read only up to it).
struct ReadProblem {
    QString path;
    qsizetype line = 0;  // counted from 1
    QString found;       // what was found there, in the clerk's words

    // "Файл \"9а.blvb\", строка 6: знак конца файла ..."
    QString message() const;
};

// What a text file is written in. The program writes Windows-1251 only; a file that another
// editor saved as UTF-8 is read as such, and the next save writes it in Windows-1251.
enum class TextEncoding { Windows1251, Utf8 };

// UTF-8 when the bytes start with a byte-order mark and are well-formed UTF-8, or when some line
// read as UTF-8 gives more ordinary text (Russian letters, digits, the punctuation of a Russian
// text) than read as Windows-1251 and no line the other way round; Windows-1251 otherwise. "Сёмин"
// in Windows-1251 begins with the UTF-8 of the rare letter «Ѹ»: such a file stays Windows-1251.
TextEncoding DetectTextEncoding(const QByteArray& bytes);

// Reads a whole text file as ReadWholeFile does, and refuses one that holds NUL bytes: it is no
// text ("не является текстовым файлом"), and one written in two encodings: one that begins in
// UTF-8 and goes on in another, or one in Windows-1251 with a line that reads as UTF-8 text (the
// message names the line). The encoding is decided from every byte of the file. A
// file in UTF-8 is added to `convertedFiles`, so the clerk can be told once that it was
// converted; what the project files' line rule would drop or cut is added to `problems`.
QByteArray ReadTextFile(const QString& path, qint64 maxSize = kTextFileLimit,
                        QStringList* convertedFiles = nullptr,
                        QVector<ReadProblem>* problems = nullptr);

// Throws AppError unless `lines` (a file's lines as read) are exactly `expected`; one empty line
// more at the end is allowed. A file of fixed lines with one missing or added would put every
// value after it into the wrong field: it is refused, naming the count ("в нём 15 строк вместо
// 16"), and so never written back shifted. `what` names the file's kind ("Файл настроек").
void RefuseLineCount(const QStringList& lines, qsizetype expected, const QString& path,
                     const QString& what);

// The notice to the clerk about files that were read as UTF-8 and will be saved in
// Windows-1251.
QString ConvertedFilesNotice(const QStringList& paths);

// Splits the bytes of a text (Windows-1251, or UTF-8 as DetectTextEncoding tells, without its
// byte-order mark) into decoded lines by the rule. A final line without a line break
// still counts; an empty input gives no lines. With `maxLines` at zero or above, no more lines
// than that are decoded.
QStringList DecodeTextLines(const QByteArray& bytes, LineRule rule = LineRule::ProjectFile,
                            qsizetype maxLines = -1);

// Reads a file by the project files' rule a piece at a time and hands over each line as it is
// decoded, so that a large list of graduates is never held twice. Every byte is looked at
// before the first line is handed over: the file is refused as ReadTextFile refuses it, the
// encoding is the whole file's, a file in UTF-8 is added to `convertedFiles` and what the line
// rule drops or cuts is added to `problems`. Throws AppError as TextLineReader::open does.
void ForEachTextLine(const QString& path, qint64 maxSize,
                     const std::function<void(const QString&)>& take,
                     QStringList* convertedFiles = nullptr,
                     QVector<ReadProblem>* problems = nullptr);

// Encodes lines as Windows-1251, each followed by CR LF. A character that Windows-1251 cannot
// hold throws AppError naming the file and the character; nothing is replaced by "?". So does a
// text the readers would take for UTF-8 (lines made only of such pairs as "РЎ", the UTF-8 of
// "С"), naming the line: a file is written only when it reads back as written.
QByteArray EncodeTextLines(const QStringList& lines, const QString& pathForMessages);

// The first character of the text that Windows-1251 cannot hold, as a code point, or 0 when it
// can hold all of it. A lone half of a surrogate pair counts as such a character too: the
// encoder would drop it without a word.
char32_t FirstUnencodableChar(const QString& text);

// Whether `text` (which Windows-1251 can hold), written as a line of a file of its own, reads
// back as written: false for text made only of such pairs as "РЎ", which the readers would take
// for UTF-8, and for a line that would begin the file with the bytes of a UTF-8 byte-order mark.
bool ReadsBackAsWritten(const QString& text);

// A character as the clerk's messages name it: «ﬁ» (U+FB01), or its code alone for a lone half
// of a surrogate pair.
QString DescribeChar(char32_t c);

// Reads a whole file of at most `maxSize` bytes; throws AppError naming the file when it cannot
// be opened or read, or is larger.
QByteArray ReadWholeFile(const QString& path, qint64 maxSize = kTextFileLimit);

// A text read from a file, fit to be quoted in a message: control characters (a stray CR, a tab,
// byte 0x1A) are shown as \r, \n, \t or \xHH instead of acting on the screen or the terminal.
QString VisibleText(const QString& text);

// VisibleText for a text of several lines: each line's control characters are shown, the line
// breaks between them stay. What the command line writes to the terminal goes through this.
QString VisibleLines(const QString& text);

// A size of a file for the clerk, in kilobytes or more: "1 МБ", "2,5 ГБ", "0,5 КБ".
QString ShownFileSize(qint64 bytes);
