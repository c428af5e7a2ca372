#include "records/builtincollation.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>

namespace {

// The weights of a key's bytes. Each level of a key ends with a byte below every weight of that
// level, so that a text that is the start of another goes first.
constexpr uint8_t kLevelEnd = 0x01;
constexpr uint8_t kKeyEnd = 0x00;
constexpr uint8_t kFirstPrimary = 0x03;
constexpr uint8_t kCommon = 0x05;  // the second and third level of a plain lowercase letter
constexpr uint8_t kFirstAccent = 0x80;
// A character the tables do not know: this byte, then its code in three bytes.
constexpr uint8_t kByCode = 0xFF;

// The characters with a first-level weight of their own, in the collation's order: blanks,
// punctuation, symbols and digits; Cyrillic; Latin. A lowercase letter brings its uppercase with
// it, the same weight at the first level and the next one at the third. The weights of the first
// string take one byte of a key, those of a letter two: the alphabet's byte, then the letter's.
constexpr char16_t kSymbolOrder[] =
    u"\t\n\v\f\r\u0085\u2028\u2029 "
    u"\u203E_\u2017-\u2010\u2012\u2013\u2014\u2015,;\u204F:!\u00A1?\u00BF\u203D.\u00B7"
    u"'\u2018\u2019\u201A\u201B\u2039\u203A\"\u201C\u201D\u201E\u201F\u00AB\u00BB()[]{}"
    u"\u2045\u2046\u2016\u00A7\u00B6\u204B@*\u204E/\\&\u204A#%\u2030\u2031\u2020\u2021"
    u"\u2022\u2023\u2027\u2043\u204C\u204D\u2032\u2035\u2038\u203B\u203F\u2040\u2041\u2042"
    u"`\u00B4^\u00AF\u00A8\u00B8\u02B9\u02BA\u00B0\u00A9\u00AE+\u00B1\u00F7\u00D7<=>\u00AC|"
    u"\u00A6~\u2212\u2044\u00A4\u00A2$\u00A3\u00A5"
    u"0123456789";
// Russian and the other alphabets written in Cyrillic (Ukrainian, Belarusian, Tatar, Bashkir,
// Kazakh, Yakut...), and the old letters.
// clang-format off
constexpr char16_t kCyrillicOrder[] =
    u"аәӕбвгғӻҕӷдԁђԃҙеєжԫҗзԅԑѕӡԇиҋійјкқӄҡҟҝԟԛлӆԯԓԡљԉԕ"
    u"мӎнԩӊңӈԣҥњԋоөпԥҧҁрҏԗсԍҫтԏҭћуүұѹфхӽӿҳһԧѡѿѽѻцҵчԭҷӌ"
    u"ҹҽҿџшщъыьҍѣэюяԙѥѧѫѩѭѯѱѳѵҩԝӏ";
// clang-format on
constexpr char16_t kLatinOrder[] = u"abcdefghi\u0131jklmn\u014Bopqĸrstŧuvwxyzþʼ";

struct Alphabet {
    const char16_t* order;
    uint16_t firstWeight;
};
constexpr Alphabet kAlphabets[] = {
    {kSymbolOrder, kFirstPrimary}, {kCyrillicOrder, 0x8003}, {kLatinOrder, 0x8103}};

// Blanks and marks that differ from another character at the third level only: a wide blank,
// the typographic blanks, the non-breaking ones after the ordinary blank; the non-breaking hyphen
// after the hyphen; the one-dot leader after the full stop; the superscript digits after the
// digits, the ordinal indicators after the capitals.
struct Variant {
    char16_t c;
    char16_t base;
    uint8_t rank;  // 1 just after the base, 2 after that...
};
constexpr Variant kThirdLevelVariants[] = {
    {0x3000, ' ', 1}, {0x2000, ' ', 2}, {0x2001, ' ', 2}, {0x2002, ' ', 2}, {0x2003, ' ', 2},
    {0x2004, ' ', 2}, {0x2005, ' ', 2}, {0x2006, ' ', 2}, {0x2008, ' ', 2}, {0x2009, ' ', 2},
    {0x200A, ' ', 2}, {0x00A0, ' ', 3}, {0x2007, ' ', 3}, {0x202F, ' ', 3}, {0x2011, 0x2010, 1},
    {0x2024, '.', 1}, {0x00B9, '1', 1}, {0x00B2, '2', 1}, {0x00B3, '3', 1}, {0x00AA, 'a', 2},
    {0x00BA, 'o', 2},
};

// The combining accents at the second level, in the collation's order: those of one string weigh
// the same. A letter with an accent of its own (ё, é) weighs as its letter followed by the accent.
constexpr const char16_t* kAccentOrder[] = {
    u"\u0332",
    u"\u0313\u0343",
    u"\u0314",
    u"\u0301\u0341",
    u"\u0300\u0340",
    u"\u0306",
    u"\u0302",
    u"\u030C",
    u"\u030A",
    u"\u0342",
    u"\u0308",
    u"\u030B",
    u"\u0303",
    u"\u0307",
    u"\u0338",
    u"\u0327",
    u"\u0328",
    u"\u0304",
    u"\u030D\u030E\u0312\u0315\u031A\u033D\u033E\u033F\u0346\u034A\u034B\u034C\u0350\u0351"
    u"\u0352\u0357\u035B\u035D\u035E",
    u"\u0316\u0317\u0318\u0319\u031C\u031D\u031E\u031F\u0320\u0329\u032A\u032B\u032C\u032F"
    u"\u0333\u033A\u033B\u033C\u0347\u0348\u0349\u034D\u034E\u0353\u0354\u0355\u0356\u0359"
    u"\u035A\u035C\u035F\u0362",
    u"\u0336\u0337",
    u"\u0335",
    u"\u0305",
    u"\u0309",
    u"\u030F",
    u"\u0310",
    u"\u0311",
    u"\u031B",
    u"\u0321",
    u"\u0322",
    u"\u0323",
    u"\u0324",
    u"\u0325",
    u"\u0326",
    u"\u032D",
    u"\u032E",
    u"\u0330",
    u"\u0331",
    u"\u0334",
    u"\u0339",
    u"\u0345",
    u"\u0358",
    u"\u0360",
    u"\u0361"};

// What a character collates as: its weights at the three levels, one set for each letter or
// accent it stands for (ё: е and the diaeresis; ß: two s), none for a character the collation
// ignores (a soft hyphen, a zero-width space).
struct Weight {
    uint16_t primary = 0;  // none for an accent; two bytes for a letter
    uint8_t secondary = kCommon;
    uint8_t tertiary = kCommon;
};
struct Elements {
    bool known = false;
    uint8_t count = 0;
    std::array<Weight, 3> weights{};
};

// The characters the collation knows, up to the end of the Cyrillic blocks, the typographic
// punctuation, the minus sign and the wide blank; every other code goes through rules
// (decomposition, category).
class WeightTable {
  public:
    WeightTable() {
        for (const Alphabet& alphabet : kAlphabets) {
            uint16_t primary = alphabet.firstWeight;
            for (const char16_t* p = alphabet.order; *p; ++p) {
                const char32_t c = *p;
                set(c, {primary, kCommon, kCommon});
                const char32_t upper = QChar::toUpper(c);
                if (upper != c && !find(upper)->known)
                    set(upper, {primary, kCommon, kCommon + 1});
                ++primary;
            }
            // A weight of one byte stays below the alphabets' bytes, a letter's within its own.
            Q_ASSERT(primary <
                     (alphabet.firstWeight < 0x100 ? 0x80 : (alphabet.firstWeight | 0xFF)));
        }

        for (const Variant& v : kThirdLevelVariants) {
            Weight w = find(v.base)->weights[0];
            w.tertiary = uint8_t(kCommon + v.rank);
            set(v.c, w);
        }

        uint8_t accent = kFirstAccent;
        for (const char16_t* group : kAccentOrder) {
            for (const char16_t* p = group; *p; ++p)
                set(*p, {0, accent, kCommon});
            ++accent;
        }

        // Letters that are another letter at the second level: ґ beside г, ð beside d, the long s.
        setSecondaryVariant(u'ґ', u'г', 0x70);
        setSecondaryVariant(u'ð', u'd', 0x70);
        setSecondaryVariant(u'ſ', u's', 0x74);
        // Letters with a stroke, which weigh as their letter and a stroke accent.
        setWithAccent(u'ø', u'o', 0x0338);
        setWithAccent(u'ł', u'l', 0x0335);
        setWithAccent(u'đ', u'd', 0x0335);
        setWithAccent(u'ħ', u'h', 0x0335);
        // Ligatures that weigh as two letters, told from them at the second level.
        setLigature(u'ß', 0, u's', u's');
        setLigature(u'æ', u'Æ', u'a', u'e');
        setLigature(u'œ', u'Œ', u'o', u'e');

        m_entries[0x00AD].known = true;  // the soft hyphen: ignored altogether
        m_entries[0x034F].known = true;  // the combining grapheme joiner: ignored altogether

        // Letters with accents of their own, from their canonical decompositions.
        for (char32_t c = 0; c < kEnd; ++c)
            if (!find(c)->known && QChar::decompositionTag(c) == QChar::Canonical)
                setFromDecomposition(c);
    }

    // The entry of `c`, unknown beyond the characters the table covers.
    const Elements* find(char32_t c) const {
        static const Elements unknown;
        const std::size_t i = index(c);
        return i < m_entries.size() ? &m_entries[i] : &unknown;
    }

  private:
    static constexpr char32_t kEnd = 0x0530;  // Latin and Cyrillic
    static constexpr char32_t kPunctuationStart = 0x2000;
    static constexpr char32_t kPunctuationEnd = 0x2070;

    static std::size_t index(char32_t c) {
        if (c < kEnd)
            return c;
        if (c >= kPunctuationStart && c < kPunctuationEnd)
            return kEnd + (c - kPunctuationStart);
        if (c == 0x2212)  // the minus sign
            return kEnd + (kPunctuationEnd - kPunctuationStart);
        if (c == 0x3000)  // the wide blank
            return kEnd + (kPunctuationEnd - kPunctuationStart) + 1;
        return std::size_t(-1);
    }

    void set(char32_t c, Weight w) {
        const std::size_t i = index(c);
        Q_ASSERT(i < m_entries.size());
        m_entries[i] = Elements{true, 1, {w, {}, {}}};
    }

    void setSecondaryVariant(char16_t c, char16_t base, uint8_t secondary) {
        Weight w = find(base)->weights[0];
        w.secondary = secondary;
        set(c, w);
        const char32_t upper = QChar::toUpper(char32_t(c));
        if (upper != c && !find(upper)->known) {
            w.tertiary = kCommon + 1;
            set(upper, w);
        }
    }

    void setWithAccent(char16_t c, char16_t base, char16_t accent) {
        const Weight a = find(accent)->weights[0];
        m_entries[c] = Elements{true, 2, {find(base)->weights[0], a, {}}};
        const char32_t upper = QChar::toUpper(char32_t(c));
        m_entries[upper] =
            Elements{true, 2, {find(QChar::toUpper(char32_t(base)))->weights[0], a, {}}};
    }

    // A ligature weighs as its two letters, the first marked at the second level; the third
    // level tells the ligature from its capital, if it has one (`upper` not 0).
    void setLigature(char16_t lower, char16_t upper, char16_t first, char16_t second) {
        Weight a = find(first)->weights[0];
        Weight b = find(second)->weights[0];
        a.secondary = 0x70;
        b.tertiary = kCommon + 2;
        m_entries[lower] = Elements{true, 2, {a, b, {}}};
        if (upper) {
            a.tertiary = kCommon + 1;
            b.tertiary = kCommon + 3;
            m_entries[upper] = Elements{true, 2, {a, b, {}}};
        }
    }

    void setFromDecomposition(char32_t c) {
        Elements e;
        const QString parts = QChar::decomposition(c);
        for (int i = 0; i < parts.size(); ++i) {
            const Elements* part = find(parts.at(i).unicode());
            if (!part->known || e.count + part->count > e.weights.size())
                return;  // left to the rules at run time
            for (uint8_t k = 0; k < part->count; ++k)
                e.weights[e.count++] = part->weights[k];
        }
        e.known = true;
        m_entries[c] = e;
    }

    std::array<Elements, kEnd + (kPunctuationEnd - kPunctuationStart) + 2> m_entries{};
};

const WeightTable& weightTable() {
    static const WeightTable table;
    return table;
}

void appendCode(std::vector<uint8_t>& level, char32_t c) {
    level.push_back(kByCode);
    level.push_back(uint8_t(c >> 16));
    level.push_back(uint8_t(c >> 8));
    level.push_back(uint8_t(c));
}

// Whether the text holds combining accents, which may compose with the letter before them (и and
// a breve make й) or stand in another order than the collation reads them.
bool hasCombiningMarks(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x0300 && (c.unicode() < 0x0400 || c.unicode() > 0x045F) &&
               c.isMark();
    });
}

// Calls `f` with every code point of `text`, a lone surrogate as a code of its own.
template <typename F>
void forEachCodePoint(QStringView text, F&& f) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            f(QChar::surrogateToUcs4(text[i], text[i + 1]));
            ++i;
        } else {
            f(char32_t(text[i].unicode()));
        }
    }
}

}  // namespace

char32_t BuiltinCollation::withBreve(std::size_t i) {
    const char32_t c = m_chars[i];
    if (c != U'и' && c != U'И')
        return c;
    // И with a breve is the letter й, even with other accents between them, unless one of those
    // sits where the breve does (above the letter).
    for (std::size_t j = i + 1; j < m_chars.size(); ++j) {
        const int place = QChar::combiningClass(m_chars[j]);
        if (m_chars[j] == 0x0306) {
            m_chars.erase(m_chars.begin() + static_cast<std::ptrdiff_t>(j));
            return c == U'и' ? U'й' : U'Й';
        }
        if (place == 0 || place >= QChar::combiningClass(char32_t(0x0306)))
            break;
    }
    return c;
}

void BuiltinCollation::appendChar(char32_t c) {
    const Elements* e = weightTable().find(c);
    if (e->known) {
        for (uint8_t i = 0; i < e->count; ++i) {
            const Weight& w = e->weights[i];
            if (w.primary > 0xFF)
                m_primary.push_back(static_cast<uint8_t>(w.primary >> 8));
            if (w.primary)
                m_primary.push_back(static_cast<uint8_t>(w.primary));
            m_secondary.push_back(w.secondary);
            m_tertiary.push_back(w.tertiary);
        }
        return;
    }
    switch (QChar::category(c)) {
        case QChar::Other_Format:
        case QChar::Other_Control:
            return;  // ignored altogether, like the soft hyphen
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            appendCode(m_secondary, c);
            m_tertiary.push_back(kCommon);
            return;
        default:
            break;
    }
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        forEachCodePoint(QChar::decomposition(c), [this](char32_t part) { appendChar(part); });
        return;
    }
    const char32_t lower = QChar::toLower(c);
    appendCode(m_primary, lower);
    m_secondary.push_back(kCommon);
    m_tertiary.push_back(lower == c ? kCommon : kCommon + 1);
}

void BuiltinCollation::appendKey(QStringView text, std::vector<uint8_t>& key) {
    m_primary.clear();
    m_secondary.clear();
    m_tertiary.clear();
    if (!hasCombiningMarks(text)) {
        // Each letter with an accent of its own is looked up whole.
        forEachCodePoint(text, [this](char32_t c) { appendChar(c); });
    } else {
        // The accents taken apart and put in their canonical order, as the collation reads them.
        m_chars.clear();
        forEachCodePoint(text.toString().normalized(QString::NormalizationForm_D),
                         [this](char32_t c) { m_chars.push_back(c); });
        for (std::size_t i = 0; i < m_chars.size(); ++i)
            appendChar(withBreve(i));
    }
    key.insert(key.end(), m_primary.begin(), m_primary.end());
    key.push_back(kLevelEnd);
    key.insert(key.end(), m_secondary.begin(), m_secondary.end());
    key.push_back(kLevelEnd);
    key.insert(key.end(), m_tertiary.begin(), m_tertiary.end());
    key.push_back(kKeyEnd);
}
