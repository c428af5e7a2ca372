#include <QtTest>

#include "records/nameorder.h"

class TestNameOrder : public QObject {
    Q_OBJECT
  private slots:
    void sorted_data();
    void sorted();
    void compare_data();
    void compare();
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

QTEST_APPLESS_MAIN(TestNameOrder)
#include "test_nameorder.moc"
