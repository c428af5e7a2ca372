#include "print/textwrap.h"

#include <QHash>
#include <QVector>
#include <algorithm>

#include "print/printdevice.h"

namespace {

// One word, or the part of a word up to and including a hyphen: the places a line may start.
struct Piece {
    qsizetype start;
    qsizetype end;
};

// Widths of stretches of one text. The sum of its characters' own widths tells at once whether a
// stretch is far too wide; only a stretch about a line long is measured by the device, whose
// width of a whole text (kerning included) is the one that counts.
class StretchWidths {
  public:
    StretchWidths(const PrintDevice& device, const QString& text, int widthDots)
        : m_device(device), m_text(text), m_width(widthDots), m_sums(text.size() + 1, 0) {
        QHash<char16_t, int> charWidths;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            auto found = charWidths.constFind(c);
            if (found == charWidths.constEnd())
                found = charWidths.insert(c, std::max(1, device.textWidth(QString(QChar(c)))));
            m_sums[i + 1] = m_sums[i] + *found;
        }
    }

    bool fits(qsizetype from, qsizetype to) const {
        if (to - from <= 1)
            return to == from || m_device.textWidth(m_text.mid(from, 1)) <= m_width;
        // Kerning takes away far less than half a line.
        if (m_sums[to] - m_sums[from] > 2 * qint64(m_width))
            return false;
        return m_device.textWidth(m_text.mid(from, to - from)) <= m_width;
    }

    // The end of the longest stretch from `from` (before `end`) that fits, at least one
    // character.
    qsizetype breakAfter(qsizetype from, qsizetype end) const {
        const qint64 limit = m_sums[from] + m_width;
        qsizetype to =
            std::upper_bound(m_sums.begin() + from + 1, m_sums.begin() + end + 1, limit) -
            m_sums.begin() - 1;
        to = std::max(to, from + 1);
        while (to > from + 1 && !fits(from, to))
            --to;
        while (to < end && fits(from, to + 1))
            ++to;
        return to;
    }

  private:
    const PrintDevice& m_device;
    const QString& m_text;
    const int m_width;
    QVector<qint64> m_sums;  // the widths of the characters before each place, added up
};

}  // namespace

QStringList WrapText(const PrintDevice& device, const QString& text, int widthDots) {
    // The words joined by single blanks: every line is then one stretch of this text.
    const QString flat = text.split(u' ', Qt::SkipEmptyParts).join(u' ');
    QVector<Piece> pieces;
    for (qsizetype start = 0; start < flat.size();) {
        qsizetype end = start;
        while (end < flat.size() && flat.at(end) != u' ' && flat.at(end) != u'-')
            ++end;
        if (end < flat.size() && flat.at(end) == u'-')
            ++end;
        pieces.append({start, end});
        start = end < flat.size() && flat.at(end) == u' ' ? end + 1 : end;
    }

    const StretchWidths widths(device, flat, widthDots);
    QStringList lines;
    qsizetype lineStart = -1;
    qsizetype lineEnd = -1;
    for (const Piece& piece : pieces) {
        if (lineStart >= 0 && widths.fits(lineStart, piece.end)) {
            lineEnd = piece.end;
            continue;
        }
        if (lineStart >= 0)
            lines << flat.mid(lineStart, lineEnd - lineStart);
        qsizetype from = piece.start;
        while (piece.end - from > 1 && !widths.fits(from, piece.end)) {
            const qsizetype to = widths.breakAfter(from, piece.end);
            lines << flat.mid(from, to - from);
            from = to;
        }
        lineStart = from;
        lineEnd = piece.end;
    }
    if (lineStart >= 0)
        lines << flat.mid(lineStart, lineEnd - lineStart);
    if (lines.isEmpty())
        lines << QString();
    return lines;
}
