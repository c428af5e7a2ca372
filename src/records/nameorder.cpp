#include "records/nameorder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <string_view>
#include <vector>

#include "records/builtincollation.h"

#ifdef BLANKOVED_HAVE_ICU
#include <unicode/ucol.h>
#endif

namespace {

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

bool hasHyphenOrApostrophe(const QString& name) {
    return std::any_of(name.begin(), name.end(), isHyphenOrApostrophe);
}

QString withoutHyphensAndApostrophes(const QString& name) {
    if (!hasHyphenOrApostrophe(name))
        return name;
    QString out;
    out.reserve(name.size());
    for (QChar c : name)
        if (!isHyphenOrApostrophe(c))
            out.append(c);
    return out;
}

#ifdef BLANKOVED_HAVE_ICU
// ICU's Russian collation, set up as Qt sets up its collator for the same order (case counts,
// blanks and punctuation count); null when ICU has no collation for Russian.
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

// Writes ICU's collation key of a text at `used` in `bytes`, making room as needed; its length,
// or 0 where ICU refuses the text, which then goes with the empty ones.
class IcuKeys {
  public:
    explicit IcuKeys(const UCollator* collator) : m_collator(collator) {}

    std::size_t operator()(const QString& text, std::vector<uint8_t>& bytes,
                           std::size_t used) const {
        const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
        for (;;) {
            const std::size_t room = std::min<std::size_t>(bytes.size() - used, INT32_MAX);
            const int32_t length =
                ucol_getSortKey(m_collator, chars, static_cast<int32_t>(text.size()),
                                bytes.data() + used, static_cast<int32_t>(room));
            if (length <= 0)
                return 0;
            if (static_cast<std::size_t>(length) <= room)
                return static_cast<std::size_t>(length);
            bytes.resize(std::max(bytes.size() * 2, used + static_cast<std::size_t>(length)));
        }
    }

  private:
    const UCollator* m_collator;
};
#endif

// Writes the built-in collation's key of a text at `used` in `bytes`, the same way.
class BuiltinKeys {
  public:
    std::size_t operator()(const QString& text, std::vector<uint8_t>& bytes, std::size_t used) {
        m_key.clear();
        m_collation.appendKey(text, m_key);
        if (bytes.size() - used < m_key.size())
            bytes.resize(std::max(bytes.size() * 2, used + m_key.size()));
        std::memcpy(bytes.data() + used, m_key.data(), m_key.size());
        return m_key.size();
    }

  private:
    BuiltinCollation m_collation;
    std::vector<uint8_t> m_key;
};

// The collation keys of every name of a list, made once for the whole sort and kept end to end
// in one buffer, so that the sort compares bytes in one block of memory. A name keeps its key
// without hyphens and apostrophes and, when it has any, the key of the name as typed; a name
// without them uses its one key for both steps. An empty text has an empty key.
class NameKeys {
  public:
    template <typename MakeKey>
    NameKeys(MakeKey&& makeKey, const QStringList& names) {
        m_names.reserve(static_cast<std::size_t>(names.size()));
        // Some 40 bytes of key for a graduate's full name.
        m_bytes.resize(static_cast<std::size_t>(names.size()) * 48);
        for (const QString& name : names) {
            Name keys;
            keys.bareOnly = !hasHyphenOrApostrophe(name);
            if (keys.bareOnly) {
                keys.bare = keys.full = append(makeKey, name);
            } else {
                keys.bare = append(makeKey, withoutHyphensAndApostrophes(name));
                keys.full = append(makeKey, name);
            }
            m_names.push_back(keys);
        }
    }

    // CompareDisplayNames from the keys, up to the last step: a negative, zero or positive
    // verdict of the collation, zero for names it finds alike in every respect. Two names without
    // hyphens and apostrophes that the first step finds alike are alike for the second as well.
    int compare(int a, int b) const {
        const Name& x = m_names[static_cast<std::size_t>(a)];
        const Name& y = m_names[static_cast<std::size_t>(b)];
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

    template <typename MakeKey>
    Key append(MakeKey& makeKey, const QString& text) {
        Key key{static_cast<uint32_t>(m_used), 0};
        if (text.isEmpty())
            return key;
        const std::size_t length = makeKey(text, m_bytes, m_used);
        m_complete = m_complete && m_used + length <= UINT32_MAX;
        key.length = static_cast<uint32_t>(length);
        m_used += length;
        return key;
    }

    // The collator's verdict from two keys. An empty text goes before any other, as in the
    // collator's own comparison, even before a text of characters the collation ignores
    // altogether, whose key is not empty.
    int compareKeys(const Key& a, const Key& b) const {
        if (a.length == 0 || b.length == 0)
            return int(b.length == 0) - int(a.length == 0);
        const auto* bytes = reinterpret_cast<const char*>(m_bytes.data());
        return std::string_view(bytes + a.offset, a.length)
            .compare(std::string_view(bytes + b.offset, b.length));
    }

    std::vector<uint8_t> m_bytes;
    std::size_t m_used = 0;
    bool m_complete = true;
    std::vector<Name> m_names;
};

// The two steps of CompareDisplayNames through one collation's verdict on two texts.
template <typename Collate>
int compareNames(const QString& a, const QString& b, Collate&& collate) {
    if (const int first = collate(withoutHyphensAndApostrophes(a), withoutHyphensAndApostrophes(b)))
        return first;
    if (const int full = collate(a, b))
        return full;
    // Texts the collation cannot tell apart are still ordered the same way every time.
    return QString::compare(a, b);
}

// The built-in collation's verdict on two texts, an empty one before any other.
int collateBuiltin(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return int(b.isEmpty()) - int(a.isEmpty());
    thread_local BuiltinCollation collation;
    thread_local std::vector<uint8_t> x, y;
    x.clear();
    y.clear();
    collation.appendKey(a, x);
    collation.appendKey(b, y);
    const int order = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
    return order ? order : int(x.size() > y.size()) - int(x.size() < y.size());
}

bool useLibrary(NameCollation collation) {
#ifdef BLANKOVED_HAVE_ICU
    return collation == NameCollation::Library && russianIcuCollator();
#else
    Q_UNUSED(collation);
    return false;
#endif
}

}  // namespace

NameCollation DefaultNameCollation() {
    return useLibrary(NameCollation::Library) ? NameCollation::Library : NameCollation::Builtin;
}

int CompareDisplayNames(const QString& a, const QString& b) {
    return CompareDisplayNames(a, b, DefaultNameCollation());
}

QVector<int> SortedNameOrder(const QStringList& names) {
    return SortedNameOrder(names, DefaultNameCollation());
}

int CompareDisplayNames(const QString& a, const QString& b, NameCollation collation) {
#ifdef BLANKOVED_HAVE_ICU
    if (useLibrary(collation)) {
        return compareNames(a, b, [](const QString& x, const QString& y) {
            // As Qt's collator compares: an empty text before any other.
            if (x.isEmpty() || y.isEmpty())
                return int(y.isEmpty()) - int(x.isEmpty());
            return int(ucol_strcoll(russianIcuCollator(), reinterpret_cast<const UChar*>(x.utf16()),
                                    static_cast<int32_t>(x.size()),
                                    reinterpret_cast<const UChar*>(y.utf16()),
                                    static_cast<int32_t>(y.size())));
        });
    }
#endif
    Q_UNUSED(collation);
    return compareNames(a, b, collateBuiltin);
}

QVector<int> SortedNameOrder(const QStringList& names, NameCollation collation) {
    QVector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    // Each name's keys are made once; the sort then only compares bytes, and the names
    // themselves only where the collation finds them alike. False, with nothing sorted, for keys
    // beyond the reach of NameKeys.
    const auto sortByKeys = [&](const NameKeys& keys) {
        if (!keys.complete())
            return false;
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            if (const int collated = keys.compare(x, y))
                return collated < 0;
            return QString::compare(names.at(x), names.at(y)) < 0;
        });
        return true;
    };
    const bool library = useLibrary(collation);
#ifdef BLANKOVED_HAVE_ICU
    if (library && sortByKeys(NameKeys(IcuKeys(russianIcuCollator()), names)))
        return order;
#endif
    if (!library && sortByKeys(NameKeys(BuiltinKeys(), names)))
        return order;
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return CompareDisplayNames(names.at(x), names.at(y), collation) < 0;
    });
    return order;
}
