#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

#include "print/printfonts.h"

// The blanks' typeface a computer lacks is printed in the stand-in shipped beside the program.
class TestPrintFonts : public QObject {
    Q_OBJECT
  private slots:
    void standIn_data();
    void standIn();
};

void TestPrintFonts::standIn_data() {
    QTest::addColumn<bool>("folderThere");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<bool>("mapped");
    // A family no computer has, standing for the missing Bookman Old Style.
    QTest::newRow("missing family, stand-in there") << true << "Бланковед Нет Такого"
                                                    << "URW Bookman" << true;
    // The computer has the family itself: it prints in its own font, not the stand-in.
    QTest::newRow("family installed") << true << "Liberation Serif" << "URW Bookman" << false;
    QTest::newRow("stand-in missing too") << true << "Бланковед Нет Такого 2"
                                          << "Бланковед Нет Замены" << false;
    // No folder beside the program (the Linux package): nothing changes.
    QTest::newRow("no folder") << false << "Бланковед Нет Такого 3" << "URW Bookman" << false;
}

void TestPrintFonts::standIn() {
    QFETCH(bool, folderThere);
    QFETCH(QString, wanted);
    QFETCH(QString, standIn);
    QFETCH(bool, mapped);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = folderThere ? dir.path() : dir.filePath(QStringLiteral("fonts"));

    QCOMPARE(UseShippedFonts(folder, {wanted, standIn, QFont::Light}), mapped);
    const QFont font = PrintTextFont(wanted, 14);
    QCOMPARE(font.pointSize(), 14);
    if (!mapped) {
        QCOMPARE(font.family(), wanted);
        return;
    }
    // The stand-in's face for ordinary text, the family as the font database names it (with its
    // foundry where two foundries share the family).
    const QFontInfo printed(font);
    QVERIFY2(printed.family().startsWith(standIn), qPrintable(printed.family()));
    QCOMPARE(printed.styleName(), QStringLiteral("Light"));
}

QTEST_MAIN(TestPrintFonts)
#include "test_printfonts.moc"
