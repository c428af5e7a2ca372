#include "print/pdfblanks.h"

#include <QFile>
#include <QList>

namespace {

constexpr char kTab[] = "<0009>";
constexpr char kBlank[] = "<0020>";
constexpr qsizetype kCodeLength = 6;

// The tokens of a character map's section: hexadecimal strings "<...>" and the brackets of an
// array, each by its place in the PDF.
struct Token {
    qsizetype at;
    qsizetype length;
    char kind;  // '<', '[' or ']'
};

QList<Token> tokens(const QByteArray& pdf, qsizetype from, qsizetype to) {
    QList<Token> out;
    for (qsizetype i = from; i < to;) {
        const char c = pdf.at(i);
        if (c == '<') {
            const qsizetype end = pdf.indexOf('>', i);
            if (end < 0 || end >= to)
                break;
            out.append({i, end + 1 - i, '<'});
            i = end + 1;
        } else if (c == '[' || c == ']') {
            out.append({i, 1, c});
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

bool isTab(const QByteArray& pdf, const Token& t) {
    return t.kind == '<' && t.length == kCodeLength &&
           QByteArrayView(pdf)
                   .sliced(t.at, kCodeLength)
                   .compare(QByteArrayView(kTab), Qt::CaseInsensitive) == 0;
}

// The places of the tabs to become blanks.
using Places = QList<qsizetype>;

// "<glyph> <character>" pairs.
void tabsInChars(const QByteArray& pdf, const QList<Token>& list, Places& tabs) {
    for (qsizetype i = 1; i < list.size(); i += 2)
        if (isTab(pdf, list.at(i)))
            tabs.append(list.at(i).at);
}

// "<first glyph> <last glyph> <character>" gives the glyphs characters from that one on;
// "<first glyph> <last glyph> [<character> ...]" one each. A tab that starts a run of several
// characters is left: the characters after it would move with it.
void tabsInRanges(const QByteArray& pdf, const QList<Token>& list, Places& tabs) {
    for (qsizetype i = 0; i + 2 < list.size();) {
        const Token& first = list.at(i);
        const Token& last = list.at(i + 1);
        const Token& target = list.at(i + 2);
        if (target.kind == '[') {
            qsizetype j = i + 3;
            for (; j < list.size() && list.at(j).kind != ']'; ++j)
                if (isTab(pdf, list.at(j)))
                    tabs.append(list.at(j).at);
            i = j + 1;
            continue;
        }
        const bool single = QByteArrayView(pdf).sliced(first.at, first.length) ==
                            QByteArrayView(pdf).sliced(last.at, last.length);
        if (single && isTab(pdf, target))
            tabs.append(target.at);
        i += 3;
    }
}

// Every section "begin<name> ... end<name>" of the PDF's character maps, searched by `find`.
template <typename Find>
void forEachSection(const QByteArray& pdf, const char* begin, const char* end, Find find,
                    Places& tabs) {
    for (qsizetype at = pdf.indexOf(begin); at >= 0; at = pdf.indexOf(begin, at)) {
        at += qstrlen(begin);
        const qsizetype stop = pdf.indexOf(end, at);
        if (stop < 0)
            return;
        find(pdf, tokens(pdf, at, stop), tabs);
        at = stop;
    }
}

Places tabsToChange(const QByteArray& pdf) {
    Places tabs;
    forEachSection(pdf, "beginbfchar", "endbfchar", tabsInChars, tabs);
    forEachSection(pdf, "beginbfrange", "endbfrange", tabsInRanges, tabs);
    return tabs;
}

}  // namespace

int GiveBlanksTheirCode(QByteArray& pdf) {
    const Places tabs = tabsToChange(pdf);
    for (const qsizetype at : tabs)
        pdf.replace(at, kCodeLength, kBlank, kCodeLength);
    return int(tabs.size());
}

bool GiveBlanksTheirCodeInFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // Only the changed codes are written, where they stand.
    for (const qsizetype at : tabsToChange(file.readAll()))
        if (!file.seek(at) || file.write(kBlank, kCodeLength) != kCodeLength)
            return false;
    return file.flush();
}
