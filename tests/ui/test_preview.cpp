#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include "print/recordingprintdevice.h"
#include "support/classviews.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/printfixtures.h"
#include "support/printingprogram.h"
#include "support/scripteddialogs.h"
#include "support/windowtest.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/projectcommands.h"
#include "ui/main/schoolsettingspanel.h"
#include "ui/main/subjectlistpanel.h"
#include "ui/main/windowset.h"
#include "ui/preview/printpreviewdialog.h"
#include "ui/preview/trueprintview.h"

Q_DECLARE_METATYPE(UnusedFieldMode)
Q_DECLARE_METATYPE(GradeWordsMode)
Q_DECLARE_METATYPE(PageKind)

namespace {

const QString kEmptyList = QStringLiteral("Список выпускников пуст");

QString pad(int spaces) {
    return QString(spaces, u' ') + u'Z';
}

// The graduates of the tests: Иванов, Петров, Сидоров... each with one grade "5" for the first
// of three subjects and one line of additional information.
GraduateEntry graduate(const QString& surname, const QString& grade = QStringLiteral("5")) {
    GraduateRecord r = fixtures::record(1, grade, 1);
    r.surnameNom = surname;
    r.surnameDat = surname + u'у';
    return fixtures::entry(r);
}

QVector<GraduateEntry> graduates(int count) {
    const QString names[] = {"Иванов", "Петров", "Сидоров", "Орлов", "Зайцев", "Волков"};
    QVector<GraduateEntry> list;
    for (int i = 0; i < count; ++i)
        list << graduate(names[i]);
    return list;
}

// Where a template value lies in the template set.
int valueIndex(TemplatePage page, TemplateBox box) {
    int index = 0;
    for (const TemplateBoxRow& entry : TemplateBoxTable()) {
        if (entry.page == page && entry.box == box)
            return index;
        index += entry.valueCount;
    }
    return -1;
}

// The program's windows with a class, printing on one recording printer (600 dots per inch,
// unprintable margins of 100 dots).
struct Program : PrintingProgram {
    explicit Program(int graduateCount = 3,
                     UnusedFieldMode mode = UnusedFieldMode::ZCentredEachLine)
        : PrintingProgram(std::make_shared<RecordingPrintDevice>(600, 100, 100),
                          graduates(graduateCount), mode) {}
    // Per printed document: the texts drawn.
    QVector<QStringList> documents() const { return printer->textsPerDocument(); }
};

// The surname each control list was printed for.
QStringList controlListNames(const Program& p) {
    QStringList names;
    for (const QStringList& doc : p.documents())
        for (const QString& text : doc)
            if (text.startsWith(QStringLiteral("ФИО в именительном падеже: ")))
                names << text.section(u' ', 4, 4);
    return names;
}

}  // namespace

class PreviewTest : public WindowTest {
    Q_OBJECT

  private slots:
    void windowHasItsControls();
    void pageCommands_data();
    void pageCommands();
    void closingHidesEverything();
    void printFromPreview_data();
    void printFromPreview();
    void printFailures_data();
    void printFailures();
    void controlLists_data();
    void controlLists();
    void controlListsIntoOnePdf();
    void marginsOfThePrinterChosen();
    void controlListProgress_data();
    void controlListProgress();
    void emptyList_data();
    void emptyList();
    void printerKeptOneCopyNoRange();
    void tabAlongTheRowUnderThePage();
};

// The window holds one view of the page, the print buttons and nothing of a page until a page
// command fills it.
void PreviewTest::windowHasItsControls() {
    Program p;
    PrintPreviewDialog* w = p.preview();
    QCOMPARE(w->windowTitle(), QStringLiteral("Предпросмотр печати"));
    // The window opens with room for the whole page and may be made larger.
    QVERIFY(w->width() >= 819 && w->height() >= 636);
    QVERIFY(w->maximumWidth() > 1000 && w->maximumHeight() > 1000);
    QVERIFY(w->findChild<QPushButton*>("Button1")->isDefault());
    QCOMPARE(w->visiblePage(), std::nullopt);
    QVERIFY(w->pageView());
    QCOMPARE(w->pageView()->objectName(), QStringLiteral("TruePrintView"));
    for (const char* name : {"Button2", "Button3", "ZoomFit", "Zoom100", "Zoom200"})
        QVERIFY2(w->findChild<QPushButton*>(name), name);
    // No second view of the page: no label panels over a picture.
    QVERIFY(w->findChildren<QFrame*>(QRegularExpression("^Panel\\d$")).isEmpty());
    QVERIFY(!w->findChild<QLabel*>("Label141"));
}

void PreviewTest::pageCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<UnusedFieldMode>("mode");
    QTest::addColumn<GradeWordsMode>("words");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<PageKind>("page");
    QTest::addColumn<QStringList>("drawn");   // among the texts the page draws
    QTest::addColumn<QStringList>("absent");  // not among them

    using M = UnusedFieldMode;
    using G = GradeWordsMode;
    const QString info = QStringLiteral("Сведения 1");
    QTest::newRow("ordinary title")
        << "N19" << M::ZCentredEachLine << G::Abbreviated << false << PageKind::TitleOrdinary
        << QStringList{"Иванову", "Петру", "Сергеевичу", "муниципальное общеобразовательное",
                       "25",      "июня"}
        << QStringList{"Дубликат"};
    QTest::newRow("ordinary title, duplicate")
        << "N19" << M::ZOneForAll << G::Abbreviated << true << PageKind::TitleOrdinary
        << QStringList{"Иванову", "Дубликат"} << QStringList();
    QTest::newRow("special title, duplicate")
        << "N5" << M::ZCentredEachLine << G::Abbreviated << true << PageKind::TitleSpecial
        << QStringList{"Иванову", "муниципальное общеобразовательное", "Дубликат"} << QStringList();
    QTest::newRow("supplement title, left Z")
        << "N11" << M::ZLeftEachLine << G::Abbreviated << true << PageKind::SupplementTitle
        << QStringList{"Иванов", "Пётр", "Сергеевич", "марта", info, "Z"}
        << QStringList{"Дубликат"};
    QTest::newRow("spread, abbreviated words")
        << "N17" << M::ZNone << G::Abbreviated << false << PageKind::SupplementGrades
        << QStringList{"Предмет 1", "5 (отл.)"} << QStringList{"Z"};
    QTest::newRow("spread, full words")
        << "N17" << M::ZNone << G::Full << false << PageKind::SupplementGrades
        << QStringList{"Предмет 1", "5 (отлично)"} << QStringList{"5 (отл.)"};
}

// A page command shows its page drawn as the printer gets it: the graduate's texts, the grade
// words of the settings, "Дубликат" on the certificate title pages only when asked, and nothing
// reaches the printer.
void PreviewTest::pageCommands() {
    QFETCH(QString, command);
    QFETCH(UnusedFieldMode, mode);
    QFETCH(GradeWordsMode, words);
    QFETCH(bool, duplicate);
    QFETCH(PageKind, page);
    QFETCH(QStringList, drawn);
    QFETCH(QStringList, absent);

    ScriptedDialogs dialogs;
    Program p(3, mode);
    SchoolSettings settings = p.main->document().settings();
    settings.gradeWordsMode = words;
    setSchoolSettings(*p.main, settings);
    p.main->findChild<QCheckBox*>("CheckBox1")->setChecked(duplicate);

    std::optional<PageKind> shown;
    QStringList texts;
    ModalSteps::whileOpen(p.preview(), [&] {
        shown = p.preview()->visiblePage();
        texts = p.preview()->pageView()->drawnTexts();
        p.press("Button2");
    });
    p.command(command);

    QCOMPARE(shown, std::optional<PageKind>(page));
    QStringList trimmed;
    for (const QString& t : texts)
        trimmed << t.trimmed();
    for (const QString& text : drawn)
        QVERIFY2(trimmed.contains(text), qPrintable(text + " in " + trimmed.join(u'|')));
    for (const QString& text : absent)
        QVERIFY2(!trimmed.contains(text), qPrintable(text));
    QCOMPARE(p.preview()->visiblePage(), std::nullopt);
    QCOMPARE(dialogs.calls, QStringList());
    QCOMPARE(p.printer->log, QStringList());
}

// Special title with "Дубликат", closed, then the ordinary title without: that page, no mark.
void PreviewTest::closingHidesEverything() {
    ScriptedDialogs dialogs;
    Program p;
    auto* duplicate = p.main->findChild<QCheckBox*>("CheckBox1");
    duplicate->setChecked(true);
    ModalSteps::whileOpen(p.preview(), [&] { p.press("Button2"); });
    p.command("N5");
    QCOMPARE(p.preview()->visiblePage(), std::nullopt);

    duplicate->setChecked(false);
    std::optional<PageKind> shown;
    bool marked = true;
    ModalSteps::whileOpen(p.preview(), [&] {
        shown = p.preview()->visiblePage();
        marked = p.preview()->pageView()->drawnTexts().contains(QStringLiteral("Дубликат"));
        p.preview()->close();
    });
    p.command("N19");
    QCOMPARE(shown, std::optional<PageKind>(PageKind::TitleOrdinary));
    QVERIFY(!marked);
}

void PreviewTest::printFromPreview_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");  // drawn on the page

    // At 600 dots per inch with 50-dot spaces the 136 mm of the additional information take
    // round(3213 / 50 × 0.5 − 2) = 30 spaces, the 87 mm of the subjects round(2055 / 50 × 0.5 − 2)
    // = 19.
    QTest::newRow("ordinary title") << "N19"
                                    << "Титул аттестата немедальный, без отличия (обычный)"
                                    << "Иванову";
    QTest::newRow("special title") << "N5"
                                   << "Аттестат"
                                   << "Иванову";
    QTest::newRow("supplement title") << "N11"
                                      << "Титул приложения к аттестату" << pad(30);
    QTest::newRow("grades spread") << "N17"
                                   << "Оборотная сторона приложения к аттестату" << pad(19);
}

// "Печать..." prints the page shown, with the Z pads measured on the printer, and prints it
// again on a second press; the preview stays open until closed.
void PreviewTest::printFromPreview() {
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QString, text);

    ScriptedDialogs dialogs;
    dialogs.answer(true).answer(true);
    Program p;
    // Every subject of the list graded: the check before printing finds nothing.
    setSubjects(*p.main, fixtures::subject(0));
    p.printer->spaceWidth = 50;
    bool openAfterPrinting = false;
    ModalSteps::whileOpen(p.preview(), [&] {
        p.press("Button1");
        p.press("Button1");
        openAfterPrinting = p.preview()->isVisible();
        p.press("Button2");
    });
    p.command(command);

    QVERIFY(openAfterPrinting);
    QCOMPARE(dialogs.calls, (QStringList{"printer", "printer"}));
    QCOMPARE(p.printer->ops("title"), (QStringList{title, title}));
    QCOMPARE(p.printer->log.count("end"), 2);
    const QVector<QStringList> docs = p.documents();
    QCOMPARE(docs.size(), 2);
    QVERIFY2(docs[0].contains(text), qPrintable(docs[0].join(u'|')));
    QCOMPARE(docs[1], docs[0]);
}

void PreviewTest::printFailures_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("offsetX");
    QTest::addColumn<int>("pitchIndex");  // the template value made bad, -1 none
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("dialogShown");

    QTest::newRow("offset typed with a point")
        << "N19"
        << "1.5" << -1 << "«1.5» — не число миллиметров" << true;
    QTest::newRow("offset on the spread") << "N17"
                                          << "abc" << -1 << "«abc» — не число миллиметров" << true;
    QTest::newRow("row pitch, before the dialog")
        << "N17"
        << "0" << valueIndex(TemplatePage::SupplementGrades, TemplateBox::RowPitch)
        << "«8.625» — не число миллиметров" << false;
    QTest::newRow("line pitch, before the dialog")
        << "N11"
        << "0" << valueIndex(TemplatePage::SupplementTitle, TemplateBox::AdditionalInfo) + 3
        << "«8.625» — не число миллиметров" << false;
}

// A value that does not convert ends the print with a message naming it; nothing half-drawn
// reaches the printer and the preview stays open.
void PreviewTest::printFailures() {
    QFETCH(QString, command);
    QFETCH(QString, offsetX);
    QFETCH(int, pitchIndex);
    QFETCH(QString, error);
    QFETCH(bool, dialogShown);

    // A bad offset is listed by the check before the printer dialog; the clerk prints all the
    // same. A bad pitch stops the command before the check.
    ScriptedDialogs dialogs;
    dialogs.answer(true).answer(true);
    Program p;
    p.main->findChild<QLineEdit*>("Edit12")->setText(offsetX);
    if (pitchIndex >= 0)
        p.main->templates().value(pitchIndex) = QStringLiteral("8.625");
    bool open = false;
    ModalSteps::whileOpen(p.preview(), [&] {
        p.press("Button1");
        open = p.preview()->isVisible();
        p.press("Button2");
    });
    p.command(command);

    QVERIFY(open);
    QCOMPARE(dialogs.callsOf("error").size(), 1);
    QVERIFY2(dialogs.callsOf("error").at(0).contains(error),
             qPrintable(dialogs.callsOf("error").at(0)));
    QCOMPARE(dialogs.callsOf("printer").size(), dialogShown ? 1 : 0);
    QCOMPARE(dialogs.callsOf("findings").size(), dialogShown ? 1 : 0);
    if (dialogShown)
        QVERIFY(dialogs.callsOf("findings")[0].contains(
            QStringLiteral("Смещение печати по горизонтали: значение «%1» — не число")
                .arg(offsetX)));
    QCOMPARE(p.printer->log.count("end"), 0);
    QCOMPARE(p.printer->log.count("abort"), dialogShown ? 1 : 0);
}

void PreviewTest::controlLists_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QList<bool>>("answers");  // the printer dialog
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<int>("currentAfter");

    QTest::newRow("selected graduate")
        << 1 << QStringList{"N16"} << QList<bool>{true} << QStringList{"Петров"} << 1;
    QTest::newRow("all graduates, then the selected one")
        << 1 << QStringList{"N18", "N16"} << QList<bool>{true, true}
        << QStringList{"Иванов", "Петров", "Сидоров", "Сидоров"} << 2;
    QTest::newRow("all graduates cancelled, then the selected one")
        << 0 << QStringList{"N18", "N16"} << QList<bool>{false, true} << QStringList{"Иванов"} << 0;
    QTest::newRow("selected graduate cancelled")
        << 2 << QStringList{"N16"} << QList<bool>{false} << QStringList() << 2;
}

// One document per graduate, in list order, the selection moving to each and ending on the
// last row; the all-graduates mode ends with its command, also when the dialog is cancelled.
void PreviewTest::controlLists() {
    QFETCH(int, current);
    QFETCH(QStringList, commands);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, printed);
    QFETCH(int, currentAfter);

    ScriptedDialogs dialogs;
    for (bool a : answers)
        dialogs.answer(a);
    Program p;
    p.main->graduateList().setCurrentRow(current);
    for (const QString& c : commands) {
        p.command(c);
    }
    QCOMPARE(dialogs.calls.size(), commands.size());
    QCOMPARE(controlListNames(p), printed);
    QCOMPARE(p.printer->ops("title").size(), printed.size());
    QCOMPARE(p.printer->log.count("end"), printed.size());
    QCOMPARE(p.main->graduateList().currentRow(), currentAfter);
}

// The control lists of a whole class chosen into a PDF file become the pages of one output,
// finished after the last graduate, through the printer interface whatever device the job has.
void PreviewTest::controlListsIntoOnePdf() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    dialogs.printerOutputFile = dir.filePath("lists.pdf");
    dialogs.answer(true);
    Program p;
    p.command("N18");

    QStringList run;
    for (const QString& entry : p.printer->log)
        if (entry.startsWith("collect") || entry == "end" || entry == "finish")
            run << entry;
    QCOMPARE(run, (QStringList{"collect on", "end", "end", "end", "finish"}));
}

// Two printers of different margins: each job is printed with the margins of the printer chosen
// for it, the second choice too.
void PreviewTest::marginsOfThePrinterChosen() {
    ScriptedDialogs dialogs;
    dialogs.answer(true).answer(true);
    Program p;
    QVector<std::shared_ptr<RecordingPrintDevice>> made;
    p.main->printCommands().setPrintDeviceFactory([&made](QPrinter& printer) {
        // 4 mm margins on the first printer, 9 mm on the second (at 600 dots per inch).
        const int margin = printer.outputFileName().endsWith(QLatin1String("first.pdf")) ? 95 : 213;
        made << std::make_shared<RecordingPrintDevice>(600, margin, margin);
        return made.last();
    });
    dialogs.printerOutputFile = QStringLiteral("first.pdf");
    p.command(QStringLiteral("N16"));
    dialogs.printerOutputFile = QStringLiteral("second.pdf");
    p.command(QStringLiteral("N16"));
    QCOMPARE(made.size(), 2);
    const QStringList first = made[0]->ops(QStringLiteral("text"));
    const QStringList second = made[1]->ops(QStringLiteral("text"));
    QVERIFY(!first.isEmpty());
    QCOMPARE(first.size(), second.size());
    // Every text of the second job stands 5 mm (118.1 dots) further up and left.
    for (int i = 0; i < first.size(); ++i)
        for (int axis = 0; axis < 2; ++axis) {
            const int moved = first[i].section(u' ', axis, axis).toInt() -
                              second[i].section(u' ', axis, axis).toInt();
            QVERIFY2(moved == 118 || moved == 119, qPrintable(first[i] + " / " + second[i]));
        }
}

// Prints control lists and, after `cancelAfter` of them, presses "Отмена" of the progress box.
class CancellingPrinter : public RecordingPrintDevice {
  public:
    CancellingPrinter(MainWindow& main, int cancelAfter)
        : RecordingPrintDevice(600, 100, 100), m_main(main), m_cancelAfter(cancelAfter) {}
    void endDocument() override {
        RecordingPrintDevice::endDocument();
        auto* progress = m_main.findChild<QProgressDialog*>("ControlListProgress");
        if (progress && progress->isVisible())
            progressSeen = true;
        if (++m_documents == m_cancelAfter && progress)
            progress->cancel();
    }
    bool progressSeen = false;

  private:
    MainWindow& m_main;
    int m_cancelAfter;
    int m_documents = 0;
};

// The printer dialog opens on the printer chosen last in the run, and whatever copies and page
// range the clerk asks for there, one copy of the whole page reaches the printer.
void PreviewTest::printerKeptOneCopyNoRange() {
    QTemporaryDir dir;
    const QString chosen = dir.path() + "/бланки.pdf";
    ScriptedDialogs dialogs;
    dialogs.answer(true).answer(true).answer(true);
    dialogs.printerOutputFile = chosen;
    dialogs.printerCopies = 3;
    dialogs.printerFromPage = 2;
    dialogs.printerToPage = 3;
    Program p;
    QStringList reached;  // per print device: output file, copies, range, pages, collation
    p.main->printCommands().setPrintDeviceFactory([&](QPrinter& printer) {
        reached << QStringLiteral("%1 %2 %3 %4-%5 %6")
                       .arg(printer.outputFileName())
                       .arg(printer.copyCount())
                       .arg(int(printer.printRange()))
                       .arg(printer.fromPage())
                       .arg(printer.toPage())
                       .arg(printer.collateCopies());
        return p.printer;
    });
    p.command("N16");
    dialogs.printerOutputFile.clear();  // the clerk keeps the printer the dialog shows
    p.command("N18");
    p.main->printCommands().printPage(PageKind::TitleOrdinary);

    QCOMPARE(dialogs.printerOffered, (QStringList{QString(), chosen, chosen}));
    const QString oneCopy = chosen + QStringLiteral(" 1 %1 0-0 0").arg(int(QPrinter::AllPages));
    QCOMPARE(reached, QStringList(3, oneCopy));
}

void PreviewTest::controlListProgress_data() {
    QTest::addColumn<int>("graduates");
    QTest::addColumn<int>("cancelAfter");
    QTest::addColumn<int>("printed");
    QTest::addColumn<bool>("progress");

    QTest::newRow("three graduates: no progress box") << 3 << 0 << 3 << false;
    QTest::newRow("six graduates") << 6 << 0 << 6 << true;
    QTest::newRow("six graduates, stopped after two") << 6 << 2 << 2 << true;
}

// Control lists for a whole class show their progress and stop between two graduates when the
// clerk presses "Отмена"; the selection stays on the last one printed.
void PreviewTest::controlListProgress() {
    QFETCH(int, graduates);
    QFETCH(int, cancelAfter);
    QFETCH(int, printed);
    QFETCH(bool, progress);

    ScriptedDialogs dialogs;
    dialogs.answer(true);
    Program p(graduates);
    auto printer = std::make_shared<CancellingPrinter>(*p.main, cancelAfter);
    p.main->printCommands().setPrintDeviceFactory([printer](QPrinter&) { return printer; });
    p.command("N18");

    QCOMPARE(printer->log.count("end"), printed);
    QCOMPARE(printer->progressSeen, progress);
    QCOMPARE(p.main->graduateList().currentRow(), printed - 1);
    auto* box = p.main->findChild<QProgressDialog*>("ControlListProgress");
    QVERIFY(!box || !box->isVisible());
}

void PreviewTest::emptyList_data() {
    QTest::addColumn<QString>("command");
    for (const char* c : {"N19", "N5", "N11", "N17", "N16", "N18"})
        QTest::newRow(c) << c;
}

// With only the placeholder row nothing is previewed or printed: the clerk is told the list is
// empty, even when an earlier class left its graduate in the print data.
void PreviewTest::emptyList() {
    QFETCH(QString, command);
    ScriptedDialogs dialogs;
    Program p;
    ModalSteps::whileOpen(p.preview(), [&] { p.press("Button2"); });
    p.command("N19");  // the print data now holds Иванов
    setGraduates(*p.main, {});

    bool previewShown = false;
    QTimer::singleShot(0, p.preview(), [&] {
        previewShown = p.preview()->isVisible();
        if (previewShown)
            p.preview()->close();
    });
    p.command(command);
    QCoreApplication::processEvents();
    QVERIFY(!previewShown);
    QCOMPARE(dialogs.calls, QStringList{"message: " + kEmptyList});
    QCOMPARE(p.printer->log, QStringList());
}

// Tab goes along the buttons under the page from left to right, "Отмена" last.
void PreviewTest::tabAlongTheRowUnderThePage() {
    Program p;
    PrintPreviewDialog* w = p.preview();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWidget* at = w->findChild<QPushButton*>("Button1");
    QStringList order;
    for (int i = 0; i < 2; ++i) {
        at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisibleTo(w))
            at = at->nextInFocusChain();
        order << at->objectName();
    }
    QCOMPARE(order, (QStringList{"Button3", "Button2"}));
    w->close();
}

QTEST_MAIN(PreviewTest)
#include "test_preview.moc"
