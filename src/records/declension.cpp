#include "records/declension.h"

#include <QStringList>
#include <QStringView>
#include <cstddef>

namespace {

// How the end of a word changes in the dative: `cut` letters go and `add` follows what is left.
// {0, u""} keeps the word as typed.
struct Change {
    int cut;
    const char16_t* add;
};
constexpr Change kKeep{0, u""};

// A word's ending (in small letters) and its change for a man and for a woman. The empty ending
// stands for any consonant. In a table of whole words, `ending` is the whole word.
struct EndingRule {
    const char16_t* ending;
    Change male;
    Change female;
};

// The ending of a word and the sex it tells.
struct SexRule {
    const char16_t* ending;
    Sex sex;
};

// Surnames by their ending; the longest ending that fits wins.
constexpr EndingRule kSurnameRules[] = {
    // Any consonant: a man's surname takes "-у" (Петров, Пушкин, Шмидт, Петросян, Ковальчук), a
    // woman's does not change (Шмидт, Петросян).
    {u"", {0, u"у"}, kKeep},
    {u"ь", {1, u"ю"}, kKeep},  // Гоголь
    {u"й", {1, u"ю"}, kKeep},  // Гайдай, Соловей; also a noun-like "-ий"
    // A woman's Russian surname in "-ова", "-ина" declines as an adjective; a man's noun-like
    // surname in "-а" (Сова) as a noun.
    {u"ова", {1, u"е"}, {1, u"ой"}},
    {u"ева", {1, u"е"}, {1, u"ой"}},
    {u"ёва", {1, u"е"}, {1, u"ой"}},
    {u"ина", {1, u"е"}, {1, u"ой"}},
    {u"ына", {1, u"е"}, {1, u"ой"}},
    // Adjectives: a man's "-ский", "-ой", "-ый" and a woman's "-ая", "-яя". After "ж", "ш",
    // "ч", "щ" and a soft "н" the adjective takes "е" (Рыжему, Рыжей; Синему, Синей).
    {u"ый", {2, u"ому"}, kKeep},
    {u"ой", {2, u"ому"}, kKeep},
    {u"кий", {2, u"ому"}, kKeep},
    {u"гий", {2, u"ому"}, kKeep},
    {u"хий", {2, u"ому"}, kKeep},
    {u"жий", {2, u"ему"}, kKeep},
    {u"ший", {2, u"ему"}, kKeep},
    {u"чий", {2, u"ему"}, kKeep},
    {u"щий", {2, u"ему"}, kKeep},
    {u"ний", {2, u"ему"}, kKeep},
    {u"ая", {1, u"е"}, {2, u"ой"}},
    {u"жая", {1, u"е"}, {2, u"ей"}},
    {u"шая", {1, u"е"}, {2, u"ей"}},
    {u"чая", {1, u"е"}, {2, u"ей"}},
    {u"щая", {1, u"е"}, {2, u"ей"}},
    {u"яя", {1, u"е"}, {2, u"ей"}},
    // A surname that is a noun in "-ой" (Прибой, Герой, Конвой) declines as the noun does, like
    // Гайдай: Прибою, not Прибому. An ending alone cannot tell such a noun from an adjective (Рябой
    // and Прибой, Густой and Устой, Кислой and Слой), so the table names the nouns whole, each
    // long enough that no adjective ends in it.
    {u"прибой", {1, u"ю"}, kKeep},
    {u"разбой", {1, u"ю"}, kKeep},
    {u"перебой", {1, u"ю"}, kKeep},
    {u"отбой", {1, u"ю"}, kKeep},
    {u"герой", {1, u"ю"}, kKeep},
    {u"конвой", {1, u"ю"}, kKeep},
    {u"покой", {1, u"ю"}, kKeep},
    {u"настрой", {1, u"ю"}, kKeep},
    // Old genitive plurals never change (Черных, Долгих, Синих). Other surnames in "-их" are
    // foreign nouns (Рерих, Дитрих) and follow the consonant rule.
    {u"ых", kKeep, kKeep},
    {u"их", {0, u"у"}, kKeep},
    {u"ких", kKeep, kKeep},
    {u"гих", kKeep, kKeep},
    {u"хих", kKeep, kKeep},
    {u"жих", kKeep, kKeep},
    {u"ших", kKeep, kKeep},
    {u"чих", kKeep, kKeep},
    {u"щих", kKeep, kKeep},
    {u"них", kKeep, kKeep},
    // "-а" and "-я" decline for both sexes (Глинка, Зозуля), "-ия" takes "-ии" (Данелия); after a
    // vowel the "-а" does not change (Гулиа, Моруа).
    {u"а", {1, u"е"}, {1, u"е"}},
    {u"я", {1, u"е"}, {1, u"е"}},
    {u"ия", {1, u"и"}, {1, u"и"}},
    {u"иа", kKeep, kKeep},
    {u"уа", kKeep, kKeep},
    {u"оа", kKeep, kKeep},
    {u"еа", kKeep, kKeep},
    // Other vowels never change: "-о" takes in "-ко", "-енко", "-аго", "-яго", "-ово".
    {u"о", kKeep, kKeep},
    {u"е", kKeep, kKeep},
    {u"и", kKeep, kKeep},
    {u"у", kKeep, kKeep},
    {u"ю", kKeep, kKeep},
    {u"э", kKeep, kKeep},
    {u"ы", kKeep, kKeep},
};

// Whole surnames that the endings above would get wrong.
constexpr EndingRule kSurnameWords[] = {
    // A Korean surname that looks like an adjective but is a noun.
    {u"цой", {1, u"ю"}, kKeep},
    // French surnames stressed on their last "-а" or "-я" (Dumas, Zola, Degas) keep it, as every
    // foreign surname in a stressed vowel does; a Russian or Ukrainian surname in "-а" or "-я"
    // (Глинка, Зозуля) declines. The stress is not in the spelling, so these are named whole.
    {u"дюма", kKeep, kKeep},
    {u"тома", kKeep, kKeep},
    {u"люка", kKeep, kKeep},
    {u"дега", kKeep, kKeep},
    {u"петипа", kKeep, kKeep},
    {u"ферма", kKeep, kKeep},
    {u"тальма", kKeep, kKeep},
    {u"золя", kKeep, kKeep},
    {u"труайя", kKeep, kKeep},
};

// A part of a compound surname before the last declines only when it is a surname by itself:
// one with a surname's ending (Салтыков-Щедрин, Римский-Корсаков, Немирович-Данченко,
// Голенищева-Кутузова). Other leading parts are titles, particles and given names (Тер-, Бонч-,
// Мелик-, Гасан-, Шах-, де, фон, ван, ибн), or a word of a place (Семенов-Тян-Шанский), and stay.
constexpr const char16_t* kSurnameOnItsOwn[] = {
    u"ов", u"ев",  u"ёв",  u"ин",  u"ын",  u"ий",  u"ый", u"ой", u"ич", u"ук",
    u"юк", u"ова", u"ева", u"ёва", u"ина", u"ына", u"ая", u"яя", u"ия",
};

// First names by their ending.
constexpr EndingRule kFirstNameRules[] = {
    {u"", {0, u"у"}, kKeep},  // Олег → Олегу; Кармен, Гульшат do not change
    {u"а", {1, u"е"}, {1, u"е"}},
    {u"я", {1, u"е"}, {1, u"е"}},  // Илья → Илье, Дарья → Дарье, Галатея → Галатее
    {u"ия", {1, u"и"}, {1, u"и"}},
    // A man's name in "-й" (Андрей, Георгий) takes "-ю"; a woman's (Сатаней, Гульней) stays.
    {u"й", {1, u"ю"}, kKeep},
    {u"ь", {1, u"ю"}, {1, u"и"}},  // Игорь → Игорю, Любовь → Любови
    // After a vowel "-а" does not change, as in surnames (Лиа, Ноа).
    {u"иа", kKeep, kKeep},
    {u"уа", kKeep, kKeep},
    {u"оа", kKeep, kKeep},
    {u"еа", kKeep, kKeep},
    // Other vowels never change (Нелли, Нино, Алсу).
};

// First names whose vowel drops, and "Ия" whose "и" is no ending.
constexpr EndingRule kFirstNameWords[] = {
    {u"павел", {2, u"лу"}, {2, u"лу"}},
    {u"лев", {2, u"ьву"}, {2, u"ьву"}},
    {u"пётр", {3, u"етру"}, {3, u"етру"}},
    {u"ия", {1, u"е"}, {1, u"е"}},
};

// Patronymics by their ending, whatever the sex ("-ыч" as in Силыч). A Turkic patronymic
// ("Мамед оглы", "Вагиф кызы") keeps every word.
constexpr EndingRule kPatronymicRules[] = {
    {u"ич", {0, u"у"}, {0, u"у"}}, {u"ыч", {0, u"у"}, {0, u"у"}}, {u"на", {1, u"е"}, {1, u"е"}},
    {u"оглы", kKeep, kKeep},       {u"улы", kKeep, kKeep},        {u"уулу", kKeep, kKeep},
    {u"кызы", kKeep, kKeep},       {u"гызы", kKeep, kKeep},
};

// The sex told by a patronymic's last word. "-ич" takes in "-ович" and "-евич", "-ична" takes in
// "-инична".
constexpr SexRule kPatronymicSex[] = {
    {u"ич", Sex::Male},     {u"ыч", Sex::Male},     {u"овна", Sex::Female}, {u"евна", Sex::Female},
    {u"ична", Sex::Female}, {u"оглы", Sex::Male},   {u"улы", Sex::Male},    {u"уулу", Sex::Male},
    {u"кызы", Sex::Female}, {u"гызы", Sex::Female},
};

// The sex told by a first name's ending: a consonant or "-й" a man's, "-а", "-я" a woman's;
// "-ь" tells nothing (Игорь, Любовь).
constexpr SexRule kFirstNameSex[] = {
    {u"", Sex::Male},
    {u"й", Sex::Male},
    {u"а", Sex::Female},
    {u"я", Sex::Female},
};

// First names whose ending does not tell their sex: men's names in "-а", "-я", "-ь", women's in
// "-ь" and in a consonant, and names given to both.
constexpr const char16_t* kMenNames[] = {
    u"никита",  u"илья",   u"фома",    u"лука",    u"кузьма", u"савва",   u"данила",
    u"гаврила", u"фока",   u"иона",    u"муса",    u"иса",    u"мустафа", u"хамза",
    u"яхья",    u"шота",   u"игорь",   u"лазарь",  u"эмиль",  u"шамиль",  u"рамиль",
    u"наиль",   u"камиль", u"рафаэль", u"марсель", u"рауль",  u"виль",
};
constexpr const char16_t* kWomenNames[] = {
    u"любовь",  u"нинель",  u"адель",  u"ассоль", u"рахиль",  u"юдифь",   u"эсфирь",  u"руфь",
    u"гузель",  u"айгуль",  u"асель",  u"жизель", u"изабель", u"севиль",  u"кармен",  u"ирэн",
    u"ирен",    u"элен",    u"эстер",  u"анаит",  u"лилит",   u"гульшат", u"гульназ", u"гульнар",
    u"гульнур", u"айгерим", u"лейсан", u"айнур",  u"патимат", u"сатаней", u"гульней",
};
constexpr const char16_t* kNamesForBoth[] = {u"саша", u"женя", u"валя", u"шура"};

bool isRussianLetter(QChar c) {
    const char16_t u = c.toLower().unicode();
    return (u >= u'а' && u <= u'я') || u == u'ё';
}

bool isConsonant(QChar c) {
    static const QString notConsonants = QStringLiteral("аеёиоуыэюяьъй");
    return isRussianLetter(c) && !notConsonants.contains(c.toLower());
}

// Whether the lower-case `word` ends with the rule's ending; the empty ending needs a consonant.
bool endsWith(QStringView word, const char16_t* ending) {
    const QStringView e(ending);
    if (e.isEmpty())
        return !word.isEmpty() && isConsonant(word.back());
    return word.size() >= e.size() && word.endsWith(e);
}

// The rule with the longest ending that `word` (in small letters) ends with, or nullptr.
template <typename Rule, size_t N>
const Rule* longestEnding(QStringView word, const Rule (&rules)[N]) {
    const Rule* best = nullptr;
    for (const Rule& rule : rules)
        if (endsWith(word, rule.ending) &&
            (!best || QStringView(rule.ending).size() > QStringView(best->ending).size()))
            best = &rule;
    return best;
}

// The rule naming `word` (in small letters) itself, or nullptr.
template <typename Rule, size_t N>
const Rule* wholeWord(QStringView word, const Rule (&rules)[N]) {
    for (const Rule& rule : rules)
        if (word == QStringView(rule.ending))
            return &rule;
    return nullptr;
}

// Whether `word` (in small letters) is one of `list`.
template <size_t N>
bool listed(QStringView word, const char16_t* const (&list)[N]) {
    for (const char16_t* entry : list)
        if (word == QStringView(entry))
            return true;
    return false;
}

// The change for the sex; for an unknown sex only a change both sexes share.
Change changeFor(const EndingRule& rule, Sex sex) {
    switch (sex) {
        case Sex::Male:
            return rule.male;
        case Sex::Female:
            return rule.female;
        case Sex::Unknown:
            break;
    }
    const bool same = rule.male.cut == rule.female.cut &&
                      QStringView(rule.male.add) == QStringView(rule.female.add);
    return same ? rule.male : kKeep;
}

// The word with its end changed. The new letters are capitals when the word's last letter is one,
// so "ИВАНОВ" becomes "ИВАНОВУ" and "Иванов" "Иванову"; the rest of the word stays as typed.
QString applyChange(const QString& word, Change change) {
    QString add = QString::fromUtf16(change.add);
    if (word.isEmpty() || (change.cut == 0 && add.isEmpty()) || change.cut > word.size())
        return word;
    if (word.back().isUpper())
        add = add.toUpper();
    return word.left(word.size() - change.cut) + add;
}

template <size_t N, size_t M>
QString declineWord(const QString& word, Sex sex, const EndingRule (&words)[N],
                    const EndingRule (&endings)[M]) {
    const QString lower = word.toLower();
    const EndingRule* rule = wholeWord(lower, words);
    if (!rule)
        rule = longestEnding(lower, endings);
    return rule ? applyChange(word, changeFor(*rule, sex)) : word;
}

bool isPartSeparator(QChar c) {
    return c == u' ' || c == u'-' || c == QChar(0x2010) || c == QChar(0x2011);
}

// A compound name ("Петров-Водкин", "Анна-Мария", "де Голль") cut at its blanks and hyphens:
// the parts, and the blank or hyphen after each part but the last.
struct NameParts {
    QStringList parts;
    QString separators;
};

NameParts splitParts(const QString& name) {
    NameParts split;
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isPartSeparator(name.at(i))) {
            split.parts.append(name.mid(start, i - start));
            split.separators.append(name.at(i));
            start = i + 1;
        }
    }
    split.parts.append(name.mid(start));
    return split;
}

// Whether `word` (in small letters) ends with one of `endings`.
template <size_t N>
bool endsWithOneOf(QStringView word, const char16_t* const (&endings)[N]) {
    for (const char16_t* ending : endings)
        if (endsWith(word, ending))
            return true;
    return false;
}

// Each part declined by `declinePart`, joined as typed. In a surname a part before the last that
// is no surname by itself stays.
template <typename Decline>
QString declineParts(const QString& name, Decline declinePart, bool surname) {
    const NameParts split = splitParts(name);
    QString out;
    for (qsizetype i = 0; i < split.parts.size(); ++i) {
        const QString& part = split.parts.at(i);
        const bool last = i + 1 == split.parts.size();
        const bool stays = surname && !last && !endsWithOneOf(part.toLower(), kSurnameOnItsOwn);
        out += stays ? part : declinePart(part);
        if (!last)
            out += split.separators.at(i);
    }
    return out;
}

QString lastWord(const QString& text) {
    return text.mid(text.lastIndexOf(u' ') + 1);
}

}  // namespace

Sex SexOfName(const QString& firstName, const QString& patronymic) {
    if (const SexRule* rule =
            longestEnding(lastWord(patronymic.simplified().toLower()), kPatronymicSex))
        return rule->sex;
    // A compound first name ("Жан-Мари", "Анна-Мария") tells its sex by its first part that does.
    for (const QString& part : splitParts(firstName.toLower()).parts) {
        if (listed(part, kMenNames))
            return Sex::Male;
        if (listed(part, kWomenNames))
            return Sex::Female;
        if (listed(part, kNamesForBoth))
            continue;
        if (const SexRule* rule = longestEnding(part, kFirstNameSex))
            return rule->sex;
    }
    return Sex::Unknown;
}

QString DativeSurname(const QString& surname, Sex sex) {
    return declineParts(
        surname.simplified(),
        [sex](const QString& part) { return declineWord(part, sex, kSurnameWords, kSurnameRules); },
        true);
}

QString DativeFirstName(const QString& firstName, Sex sex) {
    return declineParts(
        firstName.simplified(),
        [sex](const QString& part) {
            return declineWord(part, sex, kFirstNameWords, kFirstNameRules);
        },
        false);
}

QString DativePatronymic(const QString& patronymic) {
    // Only the last word declines; a Turkic patronymic's last word keeps the whole as typed.
    const QString text = patronymic.simplified();
    const qsizetype lastStart = text.lastIndexOf(u' ') + 1;
    const QString last = text.mid(lastStart);
    const EndingRule* rule = longestEnding(QStringView(last.toLower()), kPatronymicRules);
    return rule ? text.left(lastStart) + applyChange(last, rule->male) : text;
}

DativeName DeclineToDative(const QString& surname, const QString& firstName,
                           const QString& patronymic) {
    DativeName name;
    name.sex = SexOfName(firstName, patronymic);
    name.surname = DativeSurname(surname, name.sex);
    name.firstName = DativeFirstName(firstName, name.sex);
    name.patronymic = DativePatronymic(patronymic);
    return name;
}

QString DativeLine(const QString& fullName) {
    QStringList words = fullName.simplified().split(u' ', Qt::SkipEmptyParts);
    while (words.size() < 3)
        words.append(QString());
    const QString patronymic = words.mid(2).join(u' ');
    const DativeName dative = DeclineToDative(words.at(0), words.at(1), patronymic);
    QStringList out{dative.surname, dative.firstName, dative.patronymic};
    out.removeAll(QString());
    return out.join(u' ');
}

namespace {

// A word's ending replaced, each new letter in the case of the one it replaces.
QString withEnding(const QString& word, const QString& ending) {
    QString out = word.left(word.size() - ending.size());
    for (qsizetype i = 0; i < ending.size(); ++i) {
        const QChar old = word.at(word.size() - ending.size() + i);
        out += old.isUpper() ? ending.at(i).toUpper() : ending.at(i);
    }
    return out;
}

QString nominativePart(const QString& part) {
    // The accusative ending of a feminine word and its nominative.
    static const std::pair<const char16_t*, const char16_t*> kEndings[] = {
        {u"ую", u"ая"}, {u"юю", u"яя"}, {u"ию", u"ия"}};
    const QString lower = part.toLower();
    if (lower == QStringLiteral("школу"))
        return withEnding(part, QStringLiteral("а"));
    if (part.size() < 4)
        return part;
    for (const auto& [accusative, nominative] : kEndings)
        if (lower.endsWith(QStringView(accusative)))
            return withEnding(part, QString::fromUtf16(nominative));
    return part;
}

}  // namespace

QString NominativeSchoolName(const QString& accusative) {
    QStringList words = accusative.simplified().split(u' ');
    for (QString& word : words) {
        // A word between quotes or before a comma keeps its marks.
        qsizetype start = 0;
        while (start < word.size() && !word.at(start).isLetter())
            ++start;
        qsizetype end = word.size();
        while (end > start && !word.at(end - 1).isLetter())
            --end;
        QStringList parts = word.mid(start, end - start).split(u'-');
        for (QString& part : parts)
            part = nominativePart(part);
        word = word.left(start) + parts.join(u'-') + word.mid(end);
    }
    QString name = words.join(u' ');
    for (QChar& c : name)
        if (c.isLetter()) {
            c = c.toUpper();
            break;
        }
    return name;
}
