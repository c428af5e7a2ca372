#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every file of the program is Windows-1251 text whose lines end with CR LF.
//
// Reading: a line ends at the first CR, LF or byte 0x1A; the reader then moves past the next LF,
// so whatever stands between a lone CR and the following LF is skipped; 0x1A ends the file.
// Reading past the last line yields empty lines.
class TextLineReader {
  public:
    explicit TextLineReader(QStringList lines) : m_lines(std::move(lines)) {}
    // Opens and decodes the whole file; a file that cannot be opened throws AppError.
    static TextLineReader open(const QString& path);

    QString next() { return m_pos < m_lines.size() ? m_lines.at(m_pos++) : QString(); }
    bool atEnd() const { return m_pos >= m_lines.size(); }
    const QStringList& lines() const { return m_lines; }

  private:
    QStringList m_lines;
    int m_pos = 0;
};

// Splits Windows-1251 bytes into decoded lines by the reading rules above. A final line without
// a line break still counts; an empty input gives no lines.
QStringList DecodeTextLines(const QByteArray& bytes);

// Encodes lines as Windows-1251, each followed by CR LF. A character that Windows-1251 cannot
// hold throws AppError naming the file and the character; nothing is replaced by "?".
QByteArray EncodeTextLines(const QStringList& lines, const QString& pathForMessages);

// The first character of the text that Windows-1251 cannot hold, as a code point, or 0 when it
// can hold all of it. A lone half of a surrogate pair counts as such a character too: the
// encoder would drop it without a word.
char32_t FirstUnencodableChar(const QString& text);

// A character as the clerk's messages name it: «ﬁ» (U+FB01), or its code alone for a lone half
// of a surrogate pair.
QString DescribeChar(char32_t c);

// Writes the bytes through a temporary file that replaces the target only when complete, so a
// failed write leaves the previous file as it was. Throws AppError on failure.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Reads a whole file; throws AppError naming the file when it cannot be opened or read.
QByteArray ReadWholeFile(const QString& path);
