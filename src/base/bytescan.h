#pragma once

#include <QString>
#include <QVector>

#include "base/russianplural.h"
#include "base/textfile.h"

// A look over every byte of a file, a piece at a time, before its lines are taken: which
// encoding the whole file is in, whether it is text at all, and what would make the project
// files' line rule drop or cut a line (a lone CR, a 0x1A before the end).
class ByteScan {
  public:
    void feed(const char* data, qsizetype size) {
        const auto* bytes = reinterpret_cast<const uchar*>(data);
        for (qsizetype i = 0; i < size;) {
            // Plain text needs no note unless a lone CR, an end mark or a started UTF-8
            // character is waiting: most of a file passes here in a tight loop. In a file that is
            // not UTF-8 only the control characters need a look.
            if (m_need == 0 && !m_afterCr && m_endMarkLine == 0 && m_offset >= 3) {
                const qsizetype from = i;
                if (m_utf8) {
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
        m_need = 0;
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
