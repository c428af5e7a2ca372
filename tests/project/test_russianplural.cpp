/*
 * Table-driven Qt test checking that CountText joins a count to the right Russian noun form: the
 * first form after 1, 21, 101, 121 or 1001, the second after 2–4, 22, 24 or 102, and the third
 * otherwise, including 11, 12, 14, 111, 112 and 1011. countText_data builds one row per count, and
 * countText calls CountText once per row and compares the whole string, number included.
 */
#include <QtTest>
#include <limits>

#include "base/russianplural.h"

class TestRussianPlural : public QObject {
    Q_OBJECT
  private slots:
    void countText_data();
    void countText();
};

void TestRussianPlural::countText_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("expected");

    // The qint64 extremes check the widest counts and the sign; min has no positive counterpart
    // within qint64.
    const qint64 min = std::numeric_limits<qint64>::min();
    const qint64 max = std::numeric_limits<qint64>::max();
    const struct {
        qint64 n;
        const char* text;
    } rows[] = {
        {0, "0 выпускников"},
        {1, "1 выпускник"},
        {2, "2 выпускника"},
        {3, "3 выпускника"},
        {4, "4 выпускника"},
        {5, "5 выпускников"},
        {10, "10 выпускников"},
        {11, "11 выпускников"},
        {12, "12 выпускников"},
        {14, "14 выпускников"},
        {15, "15 выпускников"},
        {21, "21 выпускник"},
        {22, "22 выпускника"},
        {24, "24 выпускника"},
        {25, "25 выпускников"},
        {100, "100 выпускников"},
        {101, "101 выпускник"},
        {102, "102 выпускника"},
        {111, "111 выпускников"},
        {112, "112 выпускников"},
        {121, "121 выпускник"},
        {1001, "1001 выпускник"},
        {1011, "1011 выпускников"},
        {-1, "-1 выпускник"},
        {-12, "-12 выпускников"},
        {-22, "-22 выпускника"},
        {min, "-9223372036854775808 выпускников"},
        {max, "9223372036854775807 выпускников"},
    };
    // Each row is named by its count, e.g. "-22", so a failure reports which number broke.
    for (const auto& row : rows)
        QTest::newRow(QByteArray::number(row.n).constData())
            << row.n << QString::fromUtf8(row.text);
}

void TestRussianPlural::countText() {
    QFETCH(qint64, n);
    QFETCH(QString, expected);
    // The forms are passed in the order for 1, for 2, for 5.
    QCOMPARE(CountText(n, QStringLiteral("выпускник"), QStringLiteral("выпускника"),
                       QStringLiteral("выпускников")),
             expected);
}

// No application object is created, since CountText needs no event loop.
QTEST_APPLESS_MAIN(TestRussianPlural)
#include "test_russianplural.moc"
