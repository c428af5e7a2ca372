#include <QTest>

#include "print/markuppage.h"
#include "print/pagefields.h"
#include "print/printgeometry.h"
#include "print/printpage.h"
#include "print/recordingprintdevice.h"
#include "support/printfixtures.h"

namespace {

// The pairs "move x y" / "line x y" of the log as "x1 y1 x2 y2".
QStringList segments(const RecordingPrintDevice& device) {
    QStringList out;
    QString from;
    for (const QString& op : device.log) {
        if (op.startsWith(QLatin1String("move ")))
            from = op.mid(5);
        else if (op.startsWith(QLatin1String("line ")))
            out << from + u' ' + op.mid(5);
    }
    return out;
}

}  // namespace

class TestMarkupPage : public QObject {
    Q_OBJECT
  private slots:
    void boxLines_data();
    void boxLines();
    void tickOnTheCentredText();
    void noGraduateData();
};

void TestMarkupPage::boxLines_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("offsetX");
    QTest::addColumn<QString>("offsetY");
    QTest::addColumn<QString>("segment");  // one of the drawn lines, in dots

    // 600 dots per inch, 100-dot margins (4 mm). The surname of the ordinary certificate title:
    // Left 155,5, Length 125, Top 49; x = 155,5 + 7 − 4 = 158,5 mm = 3744 dots to
    // 283,5 mm = 6697 dots, y = 49 − 2 − 4 = 43 mm = 1016 dots.
    QTest::newRow("surname") << int(PageKind::TitleOrdinary) << "0"
                             << "-2"
                             << "3744 1016 6697 1016";
    // With 1,5 mm to the right and no vertical offset: 160 mm = 3780 to 285 mm = 6732, 45 mm =
    // 1063.
    QTest::newRow("surname, offsets") << int(PageKind::TitleOrdinary) << "1,5"
                                      << "0"
                                      << "3780 1063 6732 1063";
    // The 21st row of the right subjects: Left 150,5, Length 87, Top 19 + 21 × 8,625 = 200,125;
    // x 153,5 mm = 3626 to 240,5 mm = 5681, y 194,125 mm = 4586.
    QTest::newRow("last grade row") << int(PageKind::SupplementGrades) << "0"
                                    << "-2"
                                    << "3626 4586 5681 4586";
    // The 17th additional-information line: Left 4, Length 136, Top 20 + 16 × 8 = 148;
    // x 7 mm = 165 to 143 mm = 3378, y 142 mm = 3354.
    QTest::newRow("last information line") << int(PageKind::SupplementTitle) << "0"
                                           << "-2"
                                           << "165 3354 3378 3354";
}

void TestMarkupPage::boxLines() {
    QFETCH(int, page);
    QFETCH(QString, offsetX);
    QFETCH(QString, offsetY);
    QFETCH(QString, segment);

    RecordingPrintDevice device(600, 100, 100);
    SchoolSettings settings = fixtures::settings(UnusedFieldMode::ZNone, offsetY);
    settings.offsetX = offsetX;
    PrintMarkupPage(device, PageKind(page), TemplateSet(), settings);
    QVERIFY2(segments(device).contains(segment), qPrintable(segments(device).join(u'|')));
    QCOMPARE(device.ops("orientation"), QStringList{"landscape"});
    QCOMPARE(device.log.count("end"), 1);
}

// The tick of a centred box stands where the page puts the middle of the box's text, and the box
// line lies 1 mm under the top of the text's cell.
void TestMarkupPage::tickOnTheCentredText() {
    const PrintInputs in = fixtures::inputs(fixtures::record(1), 1, UnusedFieldMode::ZNone);
    RecordingPrintDevice page(600, 100, 100);
    PrintData data;
    PrintPage(page, PageKind::TitleOrdinary, in, data);
    RecordingPrintDevice markup(600, 100, 100);
    PrintMarkupPage(markup, PageKind::TitleOrdinary, in.templates, in.settings);

    QString surname;
    for (const QString& text : page.ops("text"))
        if (text.endsWith(QStringLiteral(" Иванову")))
            surname = text;
    QVERIFY(!surname.isEmpty());
    const int textX = surname.section(u' ', 0, 0).toInt();
    const int textY = surname.section(u' ', 1, 1).toInt();
    const int middle = textX + 7 * page.charWidth / 2;
    const PrinterMetrics m = ReadPrinterMetrics(page);
    const int lineY = textY + MmToDotsY(m, 1);
    bool ticked = false;
    for (const QString& s : segments(markup)) {
        const QStringList v = s.split(u' ');
        ticked = ticked || (v[0].toInt() == middle && v[2].toInt() == middle &&
                            v[1].toInt() < lineY && v[3].toInt() > lineY);
    }
    QVERIFY2(ticked, qPrintable(QString::number(middle)));
    QVERIFY(segments(markup).contains(QStringLiteral("3744 %1 6697 %1").arg(lineY)));
}

// Only the boxes' names and the ruler's numbers are written, in small type.
void TestMarkupPage::noGraduateData() {
    RecordingPrintDevice device;
    PrintMarkupPage(device, PageKind::SupplementTitle, TemplateSet(),
                    fixtures::settings(UnusedFieldMode::ZNone));
    const QStringList texts = device.ops("text");
    QVERIFY(texts.size() > 11);
    for (const QString& t : texts) {
        const QString text = t.section(u' ', 2);
        bool number = false;
        text.toInt(&number);
        bool boxName = false;
        for (const PageField& field : PageFields(PageKind::SupplementTitle))
            boxName = boxName || text == TemplateBoxName(field.box);
        QVERIFY2(number || boxName, qPrintable(text));
    }
    QVERIFY(texts.contains(QStringLiteral("%1 %2 Код, серия, номер")
                               .arg(MmToDotsX({600, 600, 0, 0}, 187 + 7))
                               .arg(MmToDotsY({600, 600, 0, 0}, 65.5 - 2 - 3))));
    QCOMPARE(device.ops("font"), QStringList{"Times New Roman 6"});
}

QTEST_MAIN(TestMarkupPage)
#include "test_markuppage.moc"
