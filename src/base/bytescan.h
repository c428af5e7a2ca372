#pragma once

#include <QString>
#include <QVector>
#include <array>

#include "base/codepage.h"
#include "base/russianplural.h"
#include "base/textfile.h"

// A look over every byte of a file, a piece at a time, before its lines are taken: which
// encoding the whole file is in, whether it is text at all, and what would make the project
// files' line rule drop or cut a line (a lone CR, a 0x1A before the end).
//
// Russian text in Windows-1251 is almost never valid UTF-8, but a few letters are: "Сё" is the
// UTF-8 of the rare letter «Ѹ» (U+0478), "Р°" that of «а». So a file is not taken for UTF-8 just
// because its bytes allow it: each line is read both ways, and the reading that gives ordinary
// text (Russian letters, digits, the punctuation of a Russian text) wins; a tie goes to
// Windows-1251, the program's own encoding. A line that is no UTF-8 at all is Windows-1251. A file
// is in UTF-8 when some line reads better so and none better as Windows-1251; with lines of
// both kinds it is in two encodings, and refused.
class ByteScan {
  public:
    void feed(const char* data, qsizetype size) {
        const auto* bytes = reinterpret_cast<const uchar*>(data);
        for (qsizetype i = 0; i < size;) {
            // Plain text needs no note unless a lone CR, an end mark or a started UTF-8
            // character is waiting: most of a file passes here in a tight loop. In a line that is
            // already no UTF-8 only the control characters need a look.
            if (m_need == 0 && !m_afterCr && m_endMarkLine == 0 && m_offset >= 3) {
                const qsizetype from = i;
                if (!m_lineBroken) {
                    while (i < size && bytes[i] >= 0x20 && bytes[i] < 0x80)
                        ++i;
                } else {
                    while (i < size && bytes[i] >= 0x20)
                        ++i;
                }
                m_offset += i - from;
                if (i == size)
                    break;
            }
            take(bytes[i]);
            ++i;
            ++m_offset;
        }
    }
    void finish() {
        if (m_need > 0)
            breakUtf8();
        closeLine();
    }

    bool hasNul() const { return m_nul; }
    TextEncoding encoding() const {
        if (bom())
            return m_broken ? TextEncoding::Windows1251 : TextEncoding::Utf8;
        return m_first1251Line == 0 && m_firstUtf8Line > 0 ? TextEncoding::Utf8
                                                           : TextEncoding::Windows1251;
    }
    // The line a file written in two encodings is refused at: where a file that begins in
    // UTF-8 (a byte-order mark, or lines that read as UTF-8 text) stops being UTF-8, or the first
    // line in UTF-8 of a file in Windows-1251; 0 when the file is in one encoding.
    qsizetype mixedEncodingLine() const {
        if (bom())
            return m_broken ? m_firstBrokenLine : 0;
        if (m_first1251Line == 0 || m_firstUtf8Line == 0)
            return 0;
        return startsInUtf8() ? m_first1251Line : m_firstUtf8Line;
    }
    // Whether such a file begins in UTF-8 rather than in Windows-1251.
    bool startsInUtf8() const {
        return bom() || (m_firstUtf8Line > 0 && m_firstUtf8Line <= m_first1251Line);
    }
    // The first line that reads better as UTF-8 than as Windows-1251; 0 when none does.
    qsizetype firstUtf8Line() const { return m_firstUtf8Line; }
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

    // Whether a character belongs to ordinary Russian text: ASCII, the Russian letters, the
    // no-break space and the punctuation a Russian text uses.
    static bool ordinaryChar(char32_t c) {
        if (c < 0x80 || (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451)
            return true;
        switch (c) {
            case 0xA0:    // no-break space
            case 0xAB:    // «
            case 0xBB:    // »
            case 0xB0:    // °
            case 0x2013:  // –
            case 0x2014:  // —
            case 0x2018:  // ‘
            case 0x2019:  // ’
            case 0x201A:  // ‚
            case 0x201C:  // “
            case 0x201D:  // ”
            case 0x201E:  // „
            case 0x2026:  // …
            case 0x2116:  // №
                return true;
            default:
                return false;
        }
    }

  private:
    static constexpr int kMaxLoneCrs = 20;

    bool bom() const { return m_offset >= 3 && m_bom; }

    // How unusual each byte is read as Windows-1251: 1 for a character outside ordinary text.
    static const std::array<uchar, 256>& cost1251() {
        static const std::array<uchar, 256> costs = [] {
            std::array<uchar, 256> c{};
            for (int b = 0; b < 256; ++b)
                c[size_t(b)] = ordinaryChar(Windows1251Char(uchar(b))) ? 0 : 1;
            return c;
        }();
        return costs;
    }

    // The line is no UTF-8 from here on: it is Windows-1251, and the rest of it needs no look.
    void breakUtf8() {
        m_need = 0;
        if (m_lineBroken)
            return;
        m_lineBroken = true;
        if (!m_broken) {
            m_broken = true;
            m_firstBrokenLine = m_line;
        }
    }

    // What the line just ended tells of the file's encoding. A line that is no UTF-8 is
    // Windows-1251; the part of it before that still counts, so a line that begins with UTF-8
    // Cyrillic and goes on in Windows-1251 is in both.
    void closeLine() {
        if ((m_lineBroken || m_lineCost1251 < m_lineCostUtf8) && m_first1251Line == 0)
            m_first1251Line = m_line;
        if (m_lineCostUtf8 < m_lineCost1251 && m_firstUtf8Line == 0)
            m_firstUtf8Line = m_line;
        m_lineCostUtf8 = m_lineCost1251 = 0;
        m_lineBroken = false;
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
        if (!m_lineBroken)
            takeUtf8(b);
        if (b == '\n') {
            closeLine();
            ++m_line;
        }
    }

    void takeUtf8(uchar b) {
        if (m_need > 0) {
            if (b < m_low || b > m_high)
                return breakUtf8();
            m_low = 0x80;
            m_high = 0xBF;
            m_char = (m_char << 6) | (b & 0x3F);
            m_charCost1251 += cost1251()[b];
            if (--m_need == 0) {
                m_lineCostUtf8 += ordinaryChar(m_char) || m_char == 0xFEFF ? 0 : 1;
                m_lineCost1251 += m_charCost1251;
            }
            return;
        }
        if (b < 0x80)
            return;
        m_charCost1251 = cost1251()[b];
        m_low = 0x80;
        m_high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            m_need = 1;
            m_char = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_need = 2;
            m_char = b & 0x0F;
            m_low = b == 0xE0 ? 0xA0 : 0x80;
            m_high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_need = 3;
            m_char = b & 0x07;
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
    // The UTF-8 reading of the file: whether any line is no UTF-8, and the first such line.
    bool m_broken = false;
    qsizetype m_firstBrokenLine = 0;
    // The line being read: no UTF-8 from some byte on, and how unusual its UTF-8 characters
    // read either way.
    bool m_lineBroken = false;
    qint64 m_lineCostUtf8 = 0;
    qint64 m_lineCost1251 = 0;
    // The first line each encoding reads better (a line that is no UTF-8 counts for
    // Windows-1251).
    qsizetype m_firstUtf8Line = 0;
    qsizetype m_first1251Line = 0;
    // The UTF-8 character being read.
    int m_need = 0;
    char32_t m_char = 0;
    int m_charCost1251 = 0;
    uchar m_low = 0x80;
    uchar m_high = 0xBF;
    bool m_afterCr = false;
    qsizetype m_endMarkLine = 0;
    qint64 m_textAfterEndMark = 0;
    QVector<ReadProblem> m_loneCrs;
};
