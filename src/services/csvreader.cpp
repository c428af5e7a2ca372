/*
 * Turns a CSV file's bytes into text and the text into rows of cells. DecodeCsvBytes picks one
 * code page for the whole file, and SplitCsvRows walks the decoded text with a single cursor,
 * counting file lines as it goes so that each row knows where it began.
 */
#include "services/csvreader.h"

#include <QStringDecoder>

#include "base/codepage.h"

namespace {

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

// Moves past one line break (CR LF counts as one) and returns the position after it.
qsizetype skipLineBreak(const QString& text, qsizetype i) {
    if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
        return i + 2;
    return i + 1;
}

}  // namespace

QString DecodeCsvBytes(const QByteArray& bytes, CsvEncoding* encoding) {
    static const QByteArray kUtf8Mark("\xEF\xBB\xBF");
    // The decoder drops a leading byte-order mark by itself.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // A file that starts with the UTF-8 mark stays UTF-8 even if later bytes fail to decode; only
    // an unmarked file with a decoding error is read as Windows-1251.
    if (!utf8.hasError() || bytes.startsWith(kUtf8Mark)) {
        if (encoding)
            *encoding = CsvEncoding::Utf8;
        return text;
    }
    if (encoding)
        *encoding = CsvEncoding::Windows1251;
    return DecodeWindows1251(bytes);
}

QVector<CsvRow> SplitCsvRows(const QString& text, QChar delimiter, int maxRows) {
    QVector<CsvRow> rows;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    // Empty text gives no rows. After a final line break the cursor equals n, so the loop stops
    // there without adding an empty row.
    while (i < n && (maxRows <= 0 || rows.size() < maxRows)) {
        CsvRow row;
        row.line = line;
        bool rowEnded = false;
        // Each pass reads one cell. A delimiter continues the row, and a line break or the end of
        // the text ends it. For example, "a," gives two cells, "a" and an empty one.
        while (!rowEnded) {
            QString cell;
            if (i < n && text.at(i) == u'"') {
                ++i;
                for (;;) {
                    if (i >= n) {
                        row.unclosedQuote = true;
                        break;
                    }
                    const QChar c = text.at(i);
                    if (c == u'"') {
                        if (i + 1 < n && text.at(i + 1) == u'"') {
                            cell += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // A break inside quotes stays in the cell as written and still advances the
                    // line counter, so later rows keep their true line numbers.
                    if (isLineBreak(c)) {
                        const qsizetype next = skipLineBreak(text, i);
                        cell += text.mid(i, next - i);
                        i = next;
                        ++line;
                        continue;
                    }
                    cell += c;
                    ++i;
                }
            }
            // An unquoted cell, or what follows a closing quote, runs to the delimiter or the
            // end of the line.
            const qsizetype start = i;
            while (i < n && text.at(i) != delimiter && !isLineBreak(text.at(i)))
                ++i;
            cell += text.mid(start, i - start);
            row.cells << cell;
            if (i < n && text.at(i) == delimiter) {
                ++i;
                continue;
            }
            if (i < n) {
                i = skipLineBreak(text, i);
                ++line;
            }
            rowEnded = true;
        }
        rows << row;
    }
    return rows;
}
