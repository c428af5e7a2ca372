#include "records/nameorder.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string_view>
#include <vector>

#ifdef BLANKOVED_HAVE_ICU
#include <unicode/ucol.h>
#endif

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

#ifdef BLANKOVED_HAVE_ICU
// The collation of russianCollator() as ICU itself holds it, set up as Qt sets up its collator,
// so that its sort keys compare as the collator compares texts; null when ICU has no collation
// for Russian.
const UCollator* russianIcuCollator() {
    static const std::unique_ptr<UCollator, void (*)(UCollator*)> collator(
        [] {
            UErrorCode status = U_ZERO_ERROR;
            UCollator* c = ucol_open("ru_RU", &status);
            ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
            ucol_setAttribute(c, UCOL_STRENGTH, UCOL_TERTIARY, &status);  // case counts
            ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
            ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
            if (U_FAILURE(status) && c) {
                ucol_close(c);
                c = nullptr;
            }
            return c;
        }(),
        [](UCollator* c) { ucol_close(c); });
    return collator.get();
}

// The collation keys of every name of a list, made once for the whole sort and kept end to end
// in one buffer, so that the sort compares bytes in one block of memory. A name keeps its key
// without hyphens and apostrophes and, when it has any, the key of the name as typed; a name
// without them uses its one key for both steps. An empty text has an empty key.
class NameKeys {
  public:
    NameKeys(const UCollator* collator, const QStringList& names) : m_collator(collator) {
        m_names.reserve(std::size_t(names.size()));
        // Some 40 bytes of key for a graduate's full name.
        m_bytes.resize(std::size_t(names.size()) * 48);
        QString bare;  // one buffer for the names that have hyphens or apostrophes
        for (const QString& name : names) {
            Name keys;
            keys.bareOnly = std::none_of(name.begin(), name.end(),
                                         [](QChar c) { return isHyphenOrApostrophe(c); });
            if (keys.bareOnly) {
                keys.bare = keys.full = append(name);
            } else {
                bare.clear();
                for (QChar c : name)
                    if (!isHyphenOrApostrophe(c))
                        bare.append(c);
                keys.bare = append(bare);
                keys.full = append(name);
            }
            m_names.push_back(keys);
        }
    }

    // CompareDisplayNames from the keys, up to the last step: a negative, zero or positive
    // verdict of the collation, zero for names it finds alike in every respect. Two names without
    // hyphens and apostrophes that the first step finds alike are alike for the second as well.
    int compare(int a, int b) const {
        const Name& x = m_names[std::size_t(a)];
        const Name& y = m_names[std::size_t(b)];
        if (const int first = compareKeys(x.bare, y.bare))
            return first;
        if (x.bareOnly && y.bareOnly)
            return 0;
        return compareKeys(x.full, y.full);
    }

    // False for keys beyond 4 GiB, which the places of the keys cannot reach.
    bool complete() const { return m_complete; }

  private:
    // A place in the buffer; complete() tells whether the buffer stayed within their reach.
    struct Key {
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    struct Name {
        Key bare;
        Key full;
        bool bareOnly = true;  // no hyphens or apostrophes: one key for both steps
    };

    Key append(const QString& text) {
        Key key{uint32_t(m_used), 0};
        if (text.isEmpty())
            return key;
        const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
        for (;;) {
            const std::size_t room = std::min<std::size_t>(m_bytes.size() - m_used, INT32_MAX);
            const int32_t length = ucol_getSortKey(m_collator, chars, int32_t(text.size()),
                                                   m_bytes.data() + m_used, int32_t(room));
            if (length <= 0)
                return key;  // ICU refused the text: it goes with the empty ones
            if (std::size_t(length) <= room) {
                m_complete = m_complete && m_used + std::size_t(length) <= UINT32_MAX;
                key.length = uint32_t(length);
                m_used += key.length;
                return key;
            }
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + std::size_t(length)));
        }
    }

    // The collator's verdict from two keys. An empty text goes before any other, as in the
    // collator's own comparison, even before a text of characters the collation ignores
    // altogether; the keys of other texts end with a zero byte, their only one.
    int compareKeys(const Key& a, const Key& b) const {
        if (a.length == 0 || b.length == 0)
            return int(b.length == 0) - int(a.length == 0);
        const auto* bytes = reinterpret_cast<const char*>(m_bytes.data());
        return std::string_view(bytes + a.offset, a.length)
            .compare(std::string_view(bytes + b.offset, b.length));
    }

    const UCollator* m_collator;
    std::vector<uint8_t> m_bytes;
    std::size_t m_used = 0;
    bool m_complete = true;
    std::vector<Name> m_names;
};
#endif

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
#ifdef BLANKOVED_HAVE_ICU
    if (const UCollator* collator = russianIcuCollator()) {
        // Each name's keys are made once; the sort then only compares bytes, and the names
        // themselves only where the collation finds them alike.
        const NameKeys keys(collator, names);
        if (keys.complete()) {
            std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
                if (const int collated = keys.compare(x, y))
                    return collated < 0;
                return QString::compare(names.at(x), names.at(y)) < 0;
            });
            return order;
        }
    }
#endif
    std::stable_sort(order.begin(), order.end(), [&names](int x, int y) {
        return CompareDisplayNames(names.at(x), names.at(y)) < 0;
    });
    return order;
}
