#include "records/nameorder.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace {

const QCollator& russianCollator() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Russian, QLocale::Russia));
        c.setCaseSensitivity(Qt::CaseSensitive);
        c.setIgnorePunctuation(false);  // blanks must count: "Соколов П" before "Соколова А"
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

// Hyphens and apostrophes in the forms a clerk may type them.
bool isHyphenOrApostrophe(QChar c) {
    switch (c.unicode()) {
        case u'-':
        case u'\'':
        case 0x00AD:  // soft hyphen
        case 0x02BC:  // modifier letter apostrophe
        case 0x2010:  // hyphen
        case 0x2011:  // non-breaking hyphen
        case 0x2019:  // right single quotation mark, the typographic apostrophe
            return true;
        default:
            return false;
    }
}

QString withoutHyphensAndApostrophes(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (QChar c : name)
        if (!isHyphenOrApostrophe(c))
            out.append(c);
    return out;
}

}  // namespace

int CompareDisplayNames(const QString& a, const QString& b) {
    const QCollator& collator = russianCollator();
    const int first =
        collator.compare(withoutHyphensAndApostrophes(a), withoutHyphensAndApostrophes(b));
    if (first != 0)
        return first;
    const int full = collator.compare(a, b);
    if (full != 0)
        return full;
    // Texts the collation cannot tell apart are still ordered the same way every time.
    return QString::compare(a, b);
}

QVector<int> SortedNameOrder(const QStringList& names) {
    QVector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&names](int x, int y) {
        return CompareDisplayNames(names.at(x), names.at(y)) < 0;
    });
    return order;
}
