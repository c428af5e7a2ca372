#include "records/nameorder.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <vector>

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
    if (std::none_of(name.begin(), name.end(), isHyphenOrApostrophe))
        return name;
    QString out;
    out.reserve(name.size());
    for (QChar c : name)
        if (!isHyphenOrApostrophe(c))
            out.append(c);
    return out;
}

// A name with its collation keys, computed once for the whole sort. The keys compare as the
// collator compares the texts (they are the collation's own sort keys). A name without hyphens
// and apostrophes shares one key for both steps.
struct NameKey {
    explicit NameKey(const QString& name)
        : name(name),
          bare(withoutHyphensAndApostrophes(name)),
          bareKey(russianCollator().sortKey(bare)),
          fullKey(bare.size() == name.size() ? bareKey : russianCollator().sortKey(name)) {}

    QString name;
    QString bare;
    QCollatorSortKey bareKey;
    QCollatorSortKey fullKey;
};

// The collator's verdict from the keys. An empty text goes before any other, as in the
// collator's own comparison, even before a text of characters the collation ignores altogether.
int compareKeyed(const QString& a, const QString& b, const QCollatorSortKey& aKey,
                 const QCollatorSortKey& bKey) {
    if (a.isEmpty() || b.isEmpty())
        return int(b.isEmpty()) - int(a.isEmpty());
    return aKey.compare(bKey);
}

// CompareDisplayNames on the keys. Two names without hyphens and apostrophes that the first
// step finds alike are alike for the second as well.
int compareNames(const NameKey& a, const NameKey& b) {
    if (const int first = compareKeyed(a.bare, b.bare, a.bareKey, b.bareKey))
        return first;
    const bool bothBare = a.bare.size() == a.name.size() && b.bare.size() == b.name.size();
    if (!bothBare)
        if (const int full = compareKeyed(a.name, b.name, a.fullKey, b.fullKey))
            return full;
    return QString::compare(a.name, b.name);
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
    // Each name's keys are made once; the sort then only compares bytes.
    std::vector<NameKey> keys;
    keys.reserve(names.size());
    for (const QString& name : names)
        keys.emplace_back(name);
    QVector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int x, int y) { return compareNames(keys[x], keys[y]) < 0; });
    return order;
}
