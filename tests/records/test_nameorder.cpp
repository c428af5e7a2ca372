#include <QtTest>
#include <algorithm>
#include <numeric>

#include "records/nameorder.h"

class TestNameOrder : public QObject {
    Q_OBJECT
  private slots:
    void sorted_data();
    void sorted();
    void compare_data();
    void compare();
    void sortAgreesWithComparison();
};

void TestNameOrder::sorted_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");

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
}

void TestNameOrder::sorted() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    QStringList result;
    for (int i : SortedNameOrder(names))
        result << names.at(i);
    QCOMPARE(result, expected);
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

    QVector<int> expected(names.size());
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(), [&names](int x, int y) {
        return CompareDisplayNames(names.at(x), names.at(y)) < 0;
    });
    QCOMPARE(SortedNameOrder(names), expected);
}

QTEST_APPLESS_MAIN(TestNameOrder)
#include "test_nameorder.moc"
