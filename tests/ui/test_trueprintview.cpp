#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QWheelEvent>

#include "print/markuppage.h"
#include "print/printpage.h"
#include "print/qtprintdevice.h"
#include "print/recordingprintdevice.h"
#include "support/classviews.h"
#include "support/controls.h"
#include "support/ink.h"
#include "support/modalsteps.h"
#include "support/pdfprinter.h"
#include "support/printfixtures.h"
#include "support/printingprogram.h"
#include "support/scripteddialogs.h"
#include "support/windowtest.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/subjectlistpanel.h"
#include "ui/main/windowset.h"
#include "ui/preview/printpreviewdialog.h"
#include "ui/preview/screenprintdevice.h"
#include "ui/preview/trueprintview.h"

Q_DECLARE_METATYPE(PageKind)

namespace {

// A recording printer whose texts are as wide as on the screen device, so that the centred texts
// of both start at the same dot.
class MeasuredRecordingDevice : public RecordingPrintDevice {
  public:
    MeasuredRecordingDevice(int dpi, int marginDots, double marginMm)
        : RecordingPrintDevice(dpi, marginDots, marginDots),
          m_measure(dpi, marginMm, marginMm, marginMm, marginMm) {}
    void setFont(const QString& family, int pointSize) override {
        RecordingPrintDevice::setFont(family, pointSize);
        m_measure.setFont(family, pointSize);
    }
    int textWidth(const QString& text) const override { return m_measure.textWidth(text); }

  private:
    ScreenPrintDevice m_measure;
};

// The drawing operations of a log: texts, pen moves and lines.
QStringList drawing(const QStringList& log) {
    QStringList out;
    for (const QString& op : log)
        if (op.startsWith(QLatin1String("text ")) || op.startsWith(QLatin1String("move ")) ||
            op.startsWith(QLatin1String("line ")))
            out << op;
    return out;
}

// The program with a class of three, as the preview tests set it up.
struct Program : PrintingProgram {
    Program()
        : PrintingProgram(std::make_shared<RecordingPrintDevice>(),
                          {fixtures::entry(fixtures::record(1, QStringLiteral("5"), 1))}) {}
    QLabel* sheet() const { return control<QLabel>(preview(), "TruePrintSheet"); }
};

}  // namespace

class TruePrintViewTest : public WindowTest {
    Q_OBJECT

  private slots:
    void screenDrawsWhatThePrinterGets_data();
    void screenDrawsWhatThePrinterGets();
    void screenShowsThePrintedPage_data();
    void screenShowsThePrintedPage();
    void zoomAndRedraw();
    void overrunsAreMarked_data();
    void overrunsAreMarked();
};

void TruePrintViewTest::screenDrawsWhatThePrinterGets_data() {
    QTest::addColumn<PageKind>("page");
    QTest::addColumn<QSize>("sheet");  // at 150 dots per inch
    QTest::newRow("ordinary title") << PageKind::TitleOrdinary << QSize(1754, 1240);
    QTest::newRow("special title") << PageKind::TitleSpecial << QSize(1754, 1240);
    QTest::newRow("supplement title") << PageKind::SupplementTitle << QSize(1754, 1240);
    QTest::newRow("grades spread") << PageKind::SupplementGrades << QSize(1754, 1240);
    QTest::newRow("control list") << PageKind::ControlList << QSize(1240, 1754);
}

// The same page on the screen device and on a recording printer of the same resolution and
// margins: the same texts at the same dots, the same lines; the sheet at its real proportions
// with the unprintable margins shaded and the texts inked.
void TruePrintViewTest::screenDrawsWhatThePrinterGets() {
    QFETCH(PageKind, page);
    QFETCH(QSize, sheet);
    const PrintInputs inputs = fixtures::inputs(fixtures::record(3, QStringLiteral("4"), 2), 3,
                                                UnusedFieldMode::ZCentredEachLine);
    // 4 mm at 150 dots per inch is 23.6 dots: 24 on both.
    MeasuredRecordingDevice printer(150, 24, 4);
    ScreenPrintDevice screen(150, 4, 4, 4, 4);
    PrintData printed;
    PrintData shown;
    PrintPage(printer, page, inputs, printed);
    PrintPage(screen, page, inputs, shown);

    const QStringList expected = drawing(printer.log);
    QVERIFY(!printer.ops("text").isEmpty());
    QCOMPARE(drawing(screen.log), expected);

    const QImage image = screen.sheet();
    QCOMPARE(image.size(), sheet);
    QCOMPARE(image.pixelColor(5, 5), QColor(0xe4, 0xe4, 0xe4));  // an unprintable margin
    QCOMPARE(image.pixelColor(sheet.width() - 5, sheet.height() - 5), QColor(0xe4, 0xe4, 0xe4));
    QCOMPARE(image.pixelColor(sheet.width() / 2, 30), QColor(Qt::white));  // printable
    // Ink at the first text: somewhere in its first line of dots, below its top-left corner.
    const QStringList first = expected.first().split(u' ');
    const int x = first[1].toInt() + 24;
    const int y = first[2].toInt() + 24;
    bool inked = false;
    for (int dy = 0; dy < 30 && !inked; ++dy)
        for (int dx = 0; dx < 60 && !inked; ++dx)
            inked = qGray(image.pixel(x + dx, y + dy)) < 128;
    QVERIFY(inked);
}

// The switch between the label picture and the true view, the zoom, and the view kept for the
// next opening; screenshots at fit and 200 % in the temporary directory.
void TruePrintViewTest::screenShowsThePrintedPage_data() {
    QTest::addColumn<PageKind>("page");
    QTest::newRow("ordinary title") << PageKind::TitleOrdinary;
    QTest::newRow("special title") << PageKind::TitleSpecial;
    QTest::newRow("supplement title") << PageKind::SupplementTitle;
    QTest::newRow("grades spread") << PageKind::SupplementGrades;
    QTest::newRow("control list") << PageKind::ControlList;
}

// The view of a 600-dot printer at 150 dots per inch laid over the same page printed by Qt's
// printer into a PDF file and drawn by poppler at 150 dots per inch: every ink of either lies
// within a dot (0.17 mm) of ink of the other. The page is laid out in the printer's dots, so the
// Z marks, padded with blanks as wide as the printer makes them, stand where they are printed.
void TruePrintViewTest::screenShowsThePrintedPage() {
    QFETCH(PageKind, page);
    const PrintInputs inputs = fixtures::inputs(fixtures::record(3, QStringLiteral("4"), 2), 3,
                                                UnusedFieldMode::ZCentredEachLine);
    ScreenPrintDevice screen(150, 4, 4, 4, 4, 600);
    PrintData shown;
    PrintPage(screen, page, inputs, shown);
    const QImage onScreen = screen.sheet().convertToFormat(QImage::Format_Grayscale8);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printToPdf(printer, pdf);
        QtPrintDevice device(printer);
        device.setFixedMargins(4, 4);
        PrintData printed;
        PrintPage(device, page, inputs, printed);
    }
    const QImage inPdf = fixtures::PdfInk(pdf, 150);
    QVERIFY(qAbs(inPdf.width() - onScreen.width()) <= 1);
    QVERIFY(qAbs(inPdf.height() - onScreen.height()) <= 1);
    const double shownNotPrinted = fixtures::StrayInk(onScreen, inPdf);
    const double printedNotShown = fixtures::StrayInk(inPdf, onScreen);
    QVERIFY2(shownNotPrinted < 0.005 && printedNotShown < 0.005,
             qPrintable(QStringLiteral("%1 of the ink on screen and %2 of the printed ink stand "
                                       "alone")
                            .arg(shownNotPrinted)
                            .arg(printedNotShown)));
}

// The page opens fitted to the window and follows its size; the zoom buttons and Ctrl + wheel
// change its size, and the page is drawn anew when the class changed before the next opening. A
// screenshot of the window goes to BLANKOVED_SCREENSHOTS when it is set.
void TruePrintViewTest::zoomAndRedraw() {
    ScriptedDialogs dialogs;
    Program p;
    PrintPreviewDialog* w = p.preview();
    auto* view = control<TruePrintView>(w, "TruePrintView");

    const int screenDpi = view->logicalDpiX();
    QSize fit, real, twice, wheeled, grown, room;
    bool viewShown = false;
    QImage before;
    ModalSteps::whileOpen(w, [&] {
        viewShown = view->isVisibleTo(w);
        QCOMPARE(w->visiblePage(), std::optional<PageKind>(PageKind::TitleOrdinary));
        fit = p.sheet()->pixmap().size();
        room = control<QScrollArea>(w, "TruePrintScroll")->maximumViewportSize();
        if (const QString folder = qEnvironmentVariable("BLANKOVED_SCREENSHOTS"); !folder.isEmpty())
            w->grab().save(QDir(folder).filePath(QStringLiteral("preview-ordinary.png")));
        QVERIFY(!control<QLabel>(w, "TruePrintProblem")->isVisibleTo(w));
        QVERIFY(view->marks().isEmpty());
        before = p.sheet()->pixmap().toImage();
        p.press("Zoom200");
        twice = p.sheet()->pixmap().size();
        p.press("Zoom100");
        real = p.sheet()->pixmap().size();
        QWidget* viewport = control<QScrollArea>(w, "TruePrintScroll")->viewport();
        QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(viewport, &wheel);
        wheeled = p.sheet()->pixmap().size();
        p.press("ZoomFit");
        // Fitted to the window, the page follows it when it is made larger.
        w->resize(w->width() + 300, w->height() + 200);
        QApplication::processEvents();
        grown = p.sheet()->pixmap().size();
        w->resize(w->width() - 300, w->height() - 200);
        QApplication::processEvents();
        p.press("Button2");
    });
    p.command("N19");
    QVERIFY(viewShown);
    // 297 mm by 210 mm.
    QCOMPARE(real, QSize(qRound(297 / 25.4 * screenDpi), qRound(210 / 25.4 * screenDpi)));
    QCOMPARE(twice, QSize(qRound(297 / 25.4 * 2 * screenDpi), qRound(210 / 25.4 * 2 * screenDpi)));
    QVERIFY(wheeled.width() > real.width());
    QVERIFY(fit.width() <= room.width() && fit.height() <= room.height());
    QVERIFY(fit.width() > room.width() * 3 / 4 || fit.height() > room.height() * 3 / 4);
    QVERIFY2(grown.width() > fit.width(), qPrintable(QString::number(grown.width())));

    // Opened again, after the offsets changed: drawn anew.
    SchoolSettings settings = p.main->document().settings();
    settings.offsetY = QStringLiteral("10");
    setSchoolSettings(*p.main, settings);
    QImage after;
    ModalSteps::whileOpen(w, [&] {
        after = p.sheet()->pixmap().toImage();
        p.press("Button2");
    });
    p.command("N19");
    QCOMPARE(after.size(), before.size());
    QVERIFY(after != before);
    QCOMPARE(dialogs.calls, QStringList());
    QCOMPARE(p.printer->log, QStringList());
}

void TruePrintViewTest::overrunsAreMarked_data() {
    QTest::addColumn<PageKind>("page");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("field");     // of the mark
    QTest::addColumn<QString>("text");      // drawn whole
    QTest::addColumn<bool>("offTheSheet");  // the sheet lies on a desk with room for it

    const QString school = QStringLiteral(
        "муниципального бюджетного общеобразовательного учреждения средней школы № 1");
    const QString subject = QStringLiteral("Основы духовно-нравственной культуры народов России");
    QTest::newRow("school line past its line and the sheet")
        << PageKind::TitleOrdinary << "N19"
        << "Учреждение, 2-я строка" << school << true;
    QTest::newRow("subject over the grade")
        << PageKind::SupplementGrades << "N17"
        << QStringLiteral("Предмет «Основы духовно-нравственной культуры народов России»") << subject << false;
}

// A text too long for its line is drawn whole, where the printer puts it, and outlined in red at
// its place; one that runs off the sheet lies on the desk around it, drawn whole there too.
// Screenshots of the window go to BLANKOVED_SCREENSHOTS when it is set.
void TruePrintViewTest::overrunsAreMarked() {
    QFETCH(PageKind, page);
    QFETCH(QString, command);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, offTheSheet);

    ScriptedDialogs dialogs;
    Program p;
    SchoolSettings settings = p.main->document().settings();
    settings.institutionLine2 = text;
    setSchoolSettings(*p.main, settings);
    QStringList subjects = fixtures::subjects(3);
    subjects[0] = text;
    setSubjects(*p.main, subjects.join(u'\n'));
    GraduateRecord r = fixtures::record(1, QStringLiteral("5"), 1);
    r.grades[0].subject = text;
    setGraduates(*p.main, {fixtures::entry(r)});

    PrintPreviewDialog* w = p.preview();
    auto* view = control<TruePrintView>(w, "TruePrintView");
    QVector<PreviewMark> marks;
    QStringList drawn;
    QImage picture;
    QRect at;
    QString problem;
    std::optional<PageKind> shown;
    ModalSteps::whileOpen(w, [&] {
        shown = w->visiblePage();
        w->resize(1100, 800);
        QApplication::processEvents();
        marks = view->marks();
        drawn = view->drawnTexts();
        picture = p.sheet()->pixmap().toImage();
        problem = control<QLabel>(w, "TruePrintProblem")->text();
        for (const PreviewMark& m : marks)
            if (m.finding.field == field)
                at = view->pictureRect(m.areaMm);
        const QString folder = qEnvironmentVariable("BLANKOVED_SCREENSHOTS");
        if (!folder.isEmpty())
            w->grab().save(QDir(folder).filePath(
                QStringLiteral("preview-%1.png")
                    .arg(QString::fromLatin1(QTest::currentDataTag()).section(u' ', 0, 0))));
        p.press("Button2");
    });
    p.command(command);

    QStringList fields;
    for (const PreviewMark& m : marks)
        fields << m.finding.field + QStringLiteral(": ") + m.finding.problem;
    QCOMPARE(shown, std::optional<PageKind>(page));
    QVERIFY2(at.isValid(), qPrintable(fields.join(u'\n')));
    QVERIFY(problem.contains(field));
    // Drawn whole, not shrunk or cut.
    QVERIFY(drawn.contains(text));
    // The whole text is inside the picture: the desk grew around the sheet where it runs off.
    QVERIFY(QRect(QPoint(0, 0), picture.size()).contains(at));
    const QSize sheet = view->pictureRect(QRectF(0, 0, 297, 210)).size();
    QCOMPARE(picture.width() > sheet.width() + 2, offTheSheet);
    // The red outline around it.
    int red = 0;
    for (int x = at.left() - 4; x <= at.right() + 4; ++x)
        for (int y : {at.top() - 3, at.top() - 2, at.top() - 1, at.bottom() + 1, at.bottom() + 2,
                      at.bottom() + 3}) {
            const QColor c = picture.pixelColor(std::clamp(x, 0, picture.width() - 1),
                                                std::clamp(y, 0, picture.height() - 1));
            red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    QVERIFY2(red > at.width() / 2, qPrintable(QString::number(red)));
    QCOMPARE(dialogs.calls, QStringList());
}

QTEST_MAIN(TruePrintViewTest)
#include "test_trueprintview.moc"
