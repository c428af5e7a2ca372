#include <QtTest>
#include <algorithm>
#include <numeric>

#include "../../bench/benchclass.h"
#include "records/nameorder.h"

#if __has_include(<unicode/uversion.h>)
#include <unicode/uversion.h>
// The built-in tables were taken from this version of the library's collation (Debian 12's).
// Later versions moved some punctuation (ICU 76 orders the quotation marks differently); the
// letters, digits, blanks and accents of names stayed where they were.
constexpr bool kTablesFromThisLibrary = U_ICU_VERSION_MAJOR_NUM == 72;
#else
constexpr bool kTablesFromThisLibrary = false;
#endif

namespace {

// The collations this build has: the built-in one always, ICU's where it is linked.
QList<NameCollation> collations() {
    QList<NameCollation> list{NameCollation::Builtin};
    if (DefaultNameCollation() == NameCollation::Library)
        list << NameCollation::Library;
    return list;
}

// Runs `check` (QCOMPARE and the like) for every collation of this build; a failure names the
// collation it failed with.
template <typename Check>
void forEachCollation(Check&& check) {
    for (NameCollation collation : collations()) {
        check(collation);
        if (QTest::currentTestFailed()) {
            qWarning("with the %s collation",
                     collation == NameCollation::Library ? "ICU" : "built-in");
            return;
        }
    }
}

QStringList sortedBy(const QStringList& names, NameCollation collation) {
    QStringList result;
    for (int i : SortedNameOrder(names, collation))
        result << names.at(i);
    return result;
}

// The names of a list in an order far from the sorted one: every other name from the end
// backwards, then the rest from the start.
QStringList scrambled(const QStringList& names) {
    QStringList out;
    for (int i = int(names.size()) - 1; i >= 0; i -= 2)
        out << names.at(i);
    for (int i = int(names.size()) % 2; i < names.size(); i += 2)
        out << names.at(i);
    return out;
}

// The characters the built-in collation orders exactly as ICU's Russian collation: blanks,
// punctuation and symbols, digits, Latin and Cyrillic letters with their accents, the combining
// accents and the characters the collation ignores. Left out are the few it only puts in an
// order of its own: characters that stand for two or three others (ĳ, ŉ, ŀ, ‼, …, ″),
// fractions and the micro sign.
// Only the characters whose order every version of the library keeps, unless the built-in tables
// were taken from the very version linked: then every character is held against it.
QString whereVersionsAgree(const QString& chars) {
    if (kTablesFromThisLibrary)
        return chars;
    QString kept;
    for (QChar c : chars)
        if (c.isLetterOrNumber() || c.isSpace() || c.isMark())
            kept += c;
    return kept;
}

QString repertoire() {
    QString chars;
    const auto add = [&chars](char32_t first, char32_t last) {
        for (char32_t c = first; c <= last; ++c)
            chars += QChar(char16_t(c));
    };
    add(0x0009, 0x000D);
    add(0x0020, 0x007E);
    add(0x0085, 0x0085);
    add(0x00A0, 0x017F);
    add(0x02B9, 0x02BA);
    add(0x02BC, 0x02BC);
    add(0x0300, 0x0362);
    add(0x0400, 0x0481);
    add(0x048A, 0x052F);
    add(0x2000, 0x2046);
    add(0x2060, 0x2060);
    add(0x2212, 0x2212);
    add(0x3000, 0x3000);
    add(0xFEFF, 0xFEFF);
    for (const char16_t c :
         {0x00B5, 0x00BC, 0x00BD, 0x00BE, 0x0132, 0x0133, 0x013F, 0x0140, 0x0149, 0x2025, 0x2026,
          0x2033, 0x2034, 0x2036, 0x2037, 0x203C, 0x2047, 0x2048, 0x2049})
        chars.remove(QChar(c));
    return chars;
}

}  // namespace

class TestNameOrder : public QObject {
    Q_OBJECT
  private slots:
    void sorted_data();
    void sorted();
    void compare_data();
    void compare();
    void sortAgreesWithComparison();
    void builtinAgreesWithLibrary_data();
    void builtinAgreesWithLibrary();
};

void TestNameOrder::sorted_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    // Names that are hard to order, each row written in its order and given to the sort
    // scrambled.
    const auto addOrder = [](const char* row, const QStringList& order) {
        QTest::newRow(row) << scrambled(order) << order;
    };

    QTest::newRow("blank before letter")
        << QStringList{"Соколова Анна Петровна", "Соколов Пётр Ильич", "Абрамов Олег Ильич"}
        << QStringList{"Абрамов Олег Ильич", "Соколов Пётр Ильич", "Соколова Анна Петровна"};
    QTest::newRow("hyphen carries no weight")
        << QStringList{"Петрова Вера Ивановна", "Петров-Водкин Кузьма Сергеевич",
                       "Петров Иван Иванович", "Петровский Олег Ильич"}
        << QStringList{"Петров Иван Иванович", "Петрова Вера Ивановна",
                       "Петров-Водкин Кузьма Сергеевич", "Петровский Олег Ильич"};
    QTest::newRow("apostrophe carries no weight")
        << QStringList{"Д'Артаньян Шарль", "Дарья Иванова", "Даль Владимир"}
        << QStringList{"Даль Владимир", "Д'Артаньян Шарль", "Дарья Иванова"};
    QTest::newRow("Russian alphabet, ё after е")
        << QStringList{"Яковлев", "Ёлкин", "Жуков", "Елисеев", "Эрдман"}
        << QStringList{"Елисеев", "Ёлкин", "Жуков", "Эрдман", "Яковлев"};
    QTest::newRow("already in order") << QStringList{"Абрамов", "Борисов", "Васильев"}
                                      << QStringList{"Абрамов", "Борисов", "Васильев"};
    QTest::newRow("empty and single") << QStringList{} << QStringList{};
    // Keys far longer than an ordinary name's: the room kept for them has to grow. (By code
    // points "И" would go before "а".)
    const QString longSurname(300, QChar(0x0436));
    QTest::newRow("names far longer than usual")
        << QStringList{longSurname + " Иван", "Яковлев", longSurname + "-" + longSurname,
                       longSurname + " анна"}
        << QStringList{longSurname + " анна", longSurname + " Иван",
                       longSurname + "-" + longSurname, "Яковлев"};

    // Е and Ё are one letter until the names are otherwise alike; then е goes first, and
    // case counts only after that.
    addOrder("ё is е until the rest is alike",
             {"Алена", "АЛЕНА", "Алёна", "АЛЁНА", "Алеша", "Алёша", "Алешин", "ЁЖ", "Елисеев",
              "Ёлкин", "Еськов", "Федоров Пётр", "Фёдоров Петр", "Фёдоров Пётр"});
    addOrder("case counts last", {"иванов", "Иванов", "ИВАНОВ", "иванова", "Иванова",
                                  "Иванова Анна", "ИВАНОВА АННА", "иВанова Анну"});
    // A tab goes before a blank, a non-breaking blank just after an ordinary one.
    addOrder("blanks count",
             {" Соколов", "Соколов", "Соколов\tП", "Соколов ", "Соколов  П", "Соколов П",
              "Соколов\u00A0П", "Соколов Пётр", "Соколова А", "Соколова Анна", "СоколоваА"});
    // Without them alike, the forms of hyphens and apostrophes tell the names apart; the
    // modifier letter apostrophe is a letter after the Latin ones.
    addOrder("hyphens and apostrophes",
             {"Д'Артаньян", "Д\u2019Артаньян", "ДАртаньян", "Д\u02BCАртаньян", "Дарья", "Ибн-Сина",
              "Петров", "Петрова", "Петров-Водкин", "Петров\u2010Водкин", "Петров\u2011Водкин",
              "ПетровВодкин", "Римский Корсаков", "Римский-Корсаков"});
    // Cyrillic before Latin, even for a Latin С that looks Cyrillic; Latin accents as ё.
    addOrder("Latin among Cyrillic",
             {"Иванов Иван", "Иванов Ivan", "Иванова", "Cергеев", "Lukasz", "Łukasz", "Mueller",
              "Muller", "Müller", "Müllerová", "Oberg", "Øberg", "Strasse", "Straße", "Zoë"});
    addOrder("digits", {"1 Иванов", "10 Иванов", "2 Иванов", "Иванов 1", "Иванов 10", "Иванов 2",
                        "Иванов Иван", "Иванов1", "ИвановА"});
    addOrder("a name and its start",
             {"Иван", "Иван Петров", "Иванов", "Иванов Иван", "Иванова", "Иванова Ивановна"});
    // The numero sign counts as the Latin letters N and o.
    addOrder("empty names and names of marks",
             {"", "-", "\u200B", " ", ".", "«Иванов»", "(Иванов)", "Иванов", "Иванов (мл.)",
              "Иванов, Иван", "Иванов.", "Иванов/Петров", "№"});
    addOrder("the alphabets of other peoples",
             {"Әлфия", "Гаврилюк", "Ґалаґан", "Гөлназ", "Гүзәл", "Єременко", "Іван", "Ігнатенко",
              "Їжакевич", "Йовенко", "Өмір", "Ўладзімір", "Һади"});
    const QString longName = QStringLiteral("Александров-Константинопольский ").repeated(12);
    addOrder("long names alike up to the end",
             {longName + "анна", longName + "Анна", longName + "Елка", longName + "Ёлка",
              longName + "Пётр"});
}

void TestNameOrder::sorted() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    QStringList result;
    for (int i : SortedNameOrder(names))
        result << names.at(i);
    QCOMPARE(result, expected);
    forEachCollation(
        [&](NameCollation collation) { QCOMPARE(sortedBy(names, collation), expected); });
}

void TestNameOrder::compare_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");

    QTest::newRow("same") << "Иванов Иван"
                          << "Иванов Иван" << 0;
    QTest::newRow("case counts") << "иванов"
                                 << "Иванов" << -1;
    QTest::newRow("hyphen only tells apart otherwise alike names") << "Петров-Водкин"
                                                                   << "ПетровВодкин" << -1;
    QTest::newRow("digits after blank") << "Иванов 2"
                                        << "Иванов Иван" << -1;
}

void TestNameOrder::compare() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int result = CompareDisplayNames(a, b);
    QCOMPARE((result > 0) - (result < 0), sign);
    const int reverse = CompareDisplayNames(b, a);
    QCOMPARE((reverse > 0) - (reverse < 0), -sign);
    forEachCollation([&](NameCollation collation) {
        const int forth = CompareDisplayNames(a, b, collation);
        QCOMPARE((forth > 0) - (forth < 0), sign);
        const int back = CompareDisplayNames(b, a, collation);
        QCOMPARE((back > 0) - (back < 0), -sign);
    });
}

// The sort works on collation keys made once per name; whatever the names hold, it must give the
// order of a stable sort under CompareDisplayNames itself. Names from a small alphabet of letters
// that collate alike or nearly so (case, е/ё, Latin look-alikes), blanks, digits, punctuation and
// every form of hyphen and apostrophe, and a character the collation ignores altogether (a
// zero-width space, so that some names collate like an empty one); many repeated or empty.
void TestNameOrder::sortAgreesWithComparison() {
    const QString alphabet = QStringLiteral("аАеЕёЁжЖaA 1.,-'") + QChar(0x00AD) + QChar(0x02BC) +
                             QChar(0x2010) + QChar(0x2011) + QChar(0x2019) + QChar(0x200B);
    quint32 state = 7;
    auto next = [&state](int bound) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % quint32(bound));
    };
    QStringList names;
    for (int i = 0; i < 600; ++i) {
        QString name;
        for (int length = next(6); length > 0; --length)
            name += alphabet.at(next(alphabet.size()));
        names << name;
    }
    names << names.mid(0, 50);

    forEachCollation([&](NameCollation collation) {
        QVector<int> expected(names.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](int x, int y) {
            return CompareDisplayNames(names.at(x), names.at(y), collation) < 0;
        });
        QCOMPARE(SortedNameOrder(names, collation), expected);
    });
}

// Where ICU is linked, the built-in collation must give its order: on every character it knows,
// alone and beside others, on random texts of them, and on a large class of ordinary names.
void TestNameOrder::builtinAgreesWithLibrary_data() {
    QTest::addColumn<QStringList>("names");
    const QString chars = whereVersionsAgree(repertoire());

    QStringList single;
    for (QChar c : chars)
        single << QString(c) << QString(c) + u'а' << u'Е' + QString(c) + u'ж'
               << QString(c) + QChar(0x0301) + u'б';
    QTest::newRow("every character, alone and among letters") << single;

    // Pairs of characters that collate alike or nearly so, and accents before and after them.
    const QString close = whereVersionsAgree(
        QStringLiteral("еЕёЁeEéÉиИйЙгґѓsſßaæÆ \u00A0-\u2011.\u2024'\u2019") + QChar(0x0306) +
        QChar(0x0308) + QChar(0x0323) + QChar(0x200B));
    QStringList pairs;
    for (QChar x : close)
        for (QChar y : close)
            pairs << QString(x) + y << QString(x) + y + u'а';
    QTest::newRow("pairs of characters that collate alike") << pairs;

    bench::Lcg random{11u};
    QStringList texts;
    for (int i = 0; i < 4000; ++i) {
        QString text;
        for (int length = random.next(9); length > 0; --length)
            text += chars.at(random.next(int(chars.size())));
        texts << text;
    }
    QTest::newRow("random texts of those characters") << texts;

    QStringList classNames;
    for (const GraduateEntry& g : bench::MakeClass(10000, 0).graduates)
        classNames << g.displayName;
    QTest::newRow("a class of ten thousand") << classNames;
}

void TestNameOrder::builtinAgreesWithLibrary() {
    if (DefaultNameCollation() != NameCollation::Library)
        QSKIP("Built without ICU: nothing to compare the built-in collation with");
    QFETCH(QStringList, names);
    const QStringList library = sortedBy(names, NameCollation::Library);
    QCOMPARE(sortedBy(names, NameCollation::Builtin), library);
    // The comparison of two names gives the same verdict as the sort.
    for (int i = 1; i < library.size(); ++i) {
        const int verdict =
            CompareDisplayNames(library.at(i - 1), library.at(i), NameCollation::Builtin);
        const int expected =
            CompareDisplayNames(library.at(i - 1), library.at(i), NameCollation::Library);
        QCOMPARE((verdict > 0) - (verdict < 0), (expected > 0) - (expected < 0));
    }
}

QTEST_APPLESS_MAIN(TestNameOrder)
#include "test_nameorder.moc"
