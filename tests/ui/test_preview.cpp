#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "print/recordingprintdevice.h"
#include "support/classviews.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/printfixtures.h"
#include "support/scripteddialogs.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/projectcommands.h"
#include "ui/main/schoolsettingspanel.h"
#include "ui/main/subjectlistpanel.h"
#include "ui/main/windowset.h"
#include "ui/preview/fittedlabel.h"
#include "ui/preview/printpreviewdialog.h"

Q_DECLARE_METATYPE(UnusedFieldMode)
Q_DECLARE_METATYPE(GradeWordsMode)

namespace {

const QString kEmptyList = QStringLiteral("Список выпускников пуст");

QString pad(int spaces) {
    return QString(spaces, u' ') + u'Z';
}

// The graduates of the tests: Иванов, Петров, Сидоров... each with one grade "5" for the first
// of three subjects and one line of additional information.
GraduateEntry graduate(const QString& surname, const QString& grade = QStringLiteral("5")) {
    GraduateRecord r = fixtures::record(1, grade, 1);
    r.SurnameNom = surname;
    r.SurnameDat = surname + u'у';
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
struct Program {
    explicit Program(int graduateCount = 3,
                     UnusedFieldMode mode = UnusedFieldMode::ZCentredEachLine)
        : main(CreateWindows({})) {
        setSchoolSettings(*main, fixtures::settings(mode));
        setSubjects(*main, fixtures::subjects(3).join(u'\n'));
        setGraduates(*main, graduates(graduateCount));
        main->printCommands().setPrintDeviceFactory([this](QPrinter&) { return printer; });
    }
    PrintPreviewDialog* preview() const { return main->windows().preview(); }
    void command(const QString& item) {
        for (QAction* a : main->printCommands().printMenu()->actions())
            if (a->objectName() == item)
                a->trigger();
    }
    QLabel* label(const QString& name) const { return control<QLabel>(preview(), name); }
    void press(const char* button) { control<QPushButton>(preview(), button)->click(); }
    QStringList visiblePanels() const {
        QStringList names;
        for (QFrame* panel : preview()->findChildren<QFrame*>(QRegularExpression("^Panel\\d$")))
            if (panel->isVisibleTo(preview()))
                names << panel->objectName();
        return names;
    }
    // Per printed document: the texts drawn.
    QVector<QStringList> documents() const { return printer->textsPerDocument(); }

    std::shared_ptr<RecordingPrintDevice> printer =
        std::make_shared<RecordingPrintDevice>(600, 100, 100);
    std::unique_ptr<MainWindow> main;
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

class PreviewTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() { QCOMPARE(std::exchange(ModalSteps::problems(), 0), 0); }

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
    void labelsHoldTheirTexts_data();
    void labelsHoldTheirTexts();
    void previewFont_data();
    void previewFont();
    void longTextsShrinkToFit_data();
    void longTextsShrinkToFit();
    void tabAlongTheRowUnderThePage();
};

// Every label of the four pages exists once, 19 pixels high, with its design caption.
void PreviewTest::windowHasItsControls() {
    Program p;
    PrintPreviewDialog* w = p.preview();
    QCOMPARE(w->windowTitle(), QStringLiteral("Предпросмотр печати"));
    // The window opens with room for the whole page and may be made larger.
    QVERIFY(w->width() >= 819 && w->height() >= 636);
    QVERIFY(w->maximumWidth() > 1000 && w->maximumHeight() > 1000);
    QVERIFY(w->findChild<QPushButton*>("Button1")->isDefault());
    QCOMPARE(p.visiblePanels(), QStringList());
    QCOMPARE(w->visiblePage(), std::nullopt);
    for (int n = 1; n <= 143; ++n) {
        const auto labels = w->findChildren<QLabel*>(QStringLiteral("Label%1").arg(n));
        QCOMPARE(labels.size(), 1);
        if (n != 141)
            QCOMPARE(labels[0]->height(), 19);
        if (n <= 140)
            QCOMPARE(labels[0]->text(), QStringLiteral("Автозаполнение"));
    }
    QCOMPARE(p.label("Label142")->text(), QStringLiteral("Дубликат"));
    QCOMPARE(p.label("Label143")->parentWidget()->objectName(), QStringLiteral("Panel1"));
    QCOMPARE(p.label("Label126")->geometry(), QRect(678, 519, 100, 19));
    QVERIFY(p.label("Label126")->alignment() & Qt::AlignLeft);
    QVERIFY(p.label("Label15")->alignment() & Qt::AlignHCenter);
    QCOMPARE(PrintPreviewDialog::blankPicture(PageKind::SupplementGrades).size(), QSize(800, 572));
}

void PreviewTest::pageCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<UnusedFieldMode>("mode");
    QTest::addColumn<GradeWordsMode>("words");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("texts");  // "LabelN=text"
    QTest::addColumn<QStringList>("shown");  // the labels shown outside the page's texts

    using M = UnusedFieldMode;
    using G = GradeWordsMode;
    const QString info = QStringLiteral("Сведения 1");
    QTest::newRow("ordinary title")
        << "N19" << M::ZCentredEachLine << G::Abbreviated << false << "Panel4"
        << QStringList{"Label127=Иванову",
                       "Label128=Петру",
                       "Label129=Сергеевичу",
                       "Label130=2011",
                       "Label131=муниципальное общеобразовательное",
                       "Label133=",
                       "Label137=25",
                       "Label138=июня",
                       "Label139=11",
                       "Label140="}
        << QStringList();
    QTest::newRow("ordinary title, duplicate")
        << "N19" << M::ZOneForAll << G::Abbreviated << true << "Panel4"
        << QStringList{"Label127=Иванову"} << QStringList{"Label142", "Label141"};
    QTest::newRow("special title, duplicate")
        << "N5" << M::ZCentredEachLine << G::Abbreviated << true << "Panel1"
        << QStringList{"Label1=Иванову", "Label4=2011", "Label5=муниципальное общеобразовательное",
                       "Label13=11", "Label14="}
        << QStringList{"Label143"};
    QTest::newRow("supplement title, centred Z")
        << "N11" << M::ZCentredEachLine << G::Abbreviated << true << "Panel2"
        << QStringList{"Label15=37  БС  0000011",
                       "Label16=Иванов",
                       "Label17=Пётр",
                       "Label18=Сергеевич",
                       "Label20=01",
                       "Label21=марта",
                       "Label19=1995",
                       "Label22=" + info,
                       "Label23=" + pad(48),
                       "Label38=" + pad(48),
                       "Label39=25",
                       "Label40=июня",
                       "Label41=11",
                       "Label42="}
        << QStringList();
    QTest::newRow("supplement title, left Z")
        << "N11" << M::ZLeftEachLine << G::Abbreviated << false << "Panel2"
        << QStringList{"Label22=" + info, "Label23=Z", "Label38=Z"} << QStringList();
    QTest::newRow("supplement title, one Z")
        << "N11" << M::ZOneForAll << G::Abbreviated << false << "Panel2"
        << QStringList{"Label23=", "Label38="} << QStringList{"Label141"};
    QTest::newRow("spread, two Z")
        << "N17" << M::ZTwoPerLine << G::Abbreviated << true << "Panel3"
        << QStringList{"Label50=Предмет 1",  "Label43=5 (отл.)",   "Label44=" + pad(28),
                       "Label45=" + pad(10), "Label83=" + pad(28), "Label87=" + pad(28),
                       "Label86=" + pad(10)}
        << QStringList();
    QTest::newRow("spread, centred Z, full words")
        << "N17" << M::ZCentredEachLine << G::Full << false << "Panel3"
        << QStringList{"Label43=5 (отлично)", "Label44=" + pad(28), "Label45="} << QStringList();
    QTest::newRow("spread, no Z") << "N17" << M::ZNone << G::PartlyAbbreviated << false << "Panel3"
                                  << QStringList{"Label43=5 (отлично)",
                                                 "Label44=", "Label45=", "Label87=", "Label86="}
                                  << QStringList();
}

// A page command fills its panel, places it at (5, 5) and shows it alone with the picture of its
// blank; "Дубликат" only on the certificate title pages when asked, the note only in ZOneForAll.
void PreviewTest::pageCommands() {
    QFETCH(QString, command);
    QFETCH(UnusedFieldMode, mode);
    QFETCH(GradeWordsMode, words);
    QFETCH(bool, duplicate);
    QFETCH(QString, panel);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, shown);

    ScriptedDialogs dialogs;
    Program p(3, mode);
    SchoolSettings settings = p.main->document().settings();
    settings.GradeWordsMode = words;
    setSchoolSettings(*p.main, settings);
    p.main->findChild<QCheckBox*>("CheckBox1")->setChecked(duplicate);

    QStringList panels;
    QStringList seen;
    QStringList extraShown;
    QPoint position;
    QSize picture;
    ModalSteps::whileOpen(p.preview(), [&] {
        panels = p.visiblePanels();
        auto* frame = control<QFrame>(p.preview(), panel);
        position = frame->pos();
        picture = control<QLabel>(frame, "Image" + panel.mid(5))->pixmap().size();
        for (const QString& entry : texts)
            seen << entry.section(u'=', 0, 0) + u'=' + p.label(entry.section(u'=', 0, 0))->text();
        for (const char* name : {"Label141", "Label142", "Label143"})
            if (p.label(name)->isVisibleTo(p.preview()))
                extraShown << QLatin1String(name);
        p.press("Button2");
    });
    p.command(command);

    QCOMPARE(panels, QStringList{panel});
    QCOMPARE(position, QPoint(5, 5));
    QCOMPARE(picture, QSize(800, 572));
    QCOMPARE(seen, texts);
    shown.sort();
    extraShown.sort();
    QCOMPARE(extraShown, shown);
    QCOMPARE(dialogs.calls, QStringList());
    QCOMPARE(p.printer->log, QStringList());
}

// Special title with "Дубликат", closed, then the ordinary title without: only Panel4, no mark.
void PreviewTest::closingHidesEverything() {
    ScriptedDialogs dialogs;
    Program p;
    auto* duplicate = p.main->findChild<QCheckBox*>("CheckBox1");
    duplicate->setChecked(true);
    ModalSteps::whileOpen(p.preview(), [&] { p.press("Button2"); });
    p.command("N5");
    QCOMPARE(p.visiblePanels(), QStringList());
    QVERIFY(!p.label("Label143")->isVisibleTo(p.preview()));

    duplicate->setChecked(false);
    QStringList panels;
    bool marked = true;
    ModalSteps::whileOpen(p.preview(), [&] {
        panels = p.visiblePanels();
        marked = p.label("Label142")->isVisibleTo(p.preview()) ||
                 p.label("Label143")->isVisibleTo(p.preview());
        p.preview()->close();
    });
    p.command("N19");
    QCOMPARE(panels, QStringList{"Panel4"});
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

void PreviewTest::labelsHoldTheirTexts_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("Times New Roman") << "Times New Roman";
    QTest::newRow("Bookman Old Style") << "Bookman Old Style";
}

// Every label of the four pictures shows the widest text its field usually holds uncut, in
// both print typefaces.
void PreviewTest::labelsHoldTheirTexts() {
    QFETCH(QString, family);
    const QString surname = QStringLiteral("Константинопольский");
    const QString dative = QStringLiteral("Константинопольскому");
    const QString school = QStringLiteral("муниципальное бюджетное общеобразовательное");
    const QString month = QStringLiteral("сентября");
    const QString info = QStringLiteral("Изучил(а) факультативно: черчение, астрономию, логику");
    const QString subject = QStringLiteral("Иностранный язык (английский)");
    const QString grade = QStringLiteral("2 (неудовл.)");
    // Label numbers and the widest text each usually shows.
    QVector<QPair<int, QString>> widest = {// The two certificate titles.
                                           {127, dative},
                                           {128, dative},
                                           {129, dative},
                                           {130, "2010"},
                                           {131, school},
                                           {137, "25"},
                                           {138, month},
                                           {139, "10"},
                                           {1, dative},
                                           {4, "2010"},
                                           {5, school},
                                           {11, "25"},
                                           {12, month},
                                           {13, "10"},
                                           // The supplement's title.
                                           {15, "37  БС  0000011"},
                                           {16, surname},
                                           {17, surname},
                                           {18, surname},
                                           {20, "02"},
                                           {21, month},
                                           {19, "2008"},
                                           {22, info},
                                           {38, info},
                                           {39, "25"},
                                           {40, month},
                                           {41, "10"},
                                           // The grades spread, both pages.
                                           {50, subject},
                                           {43, grade},
                                           {87, subject},
                                           {107, grade},
                                           {83, subject},
                                           {86, grade}};
    Program p;
    p.preview()->applyPreviewFont(family);
    QStringList cut;
    for (const auto& [number, text] : widest) {
        QLabel* label = p.label(QStringLiteral("Label%1").arg(number));
        const int needed = label->fontMetrics().horizontalAdvance(text);
        if (needed > label->contentsRect().width())
            cut << QStringLiteral("Label%1: \"%2\" needs %3 pixels, has %4")
                       .arg(number)
                       .arg(text)
                       .arg(needed)
                       .arg(label->contentsRect().width());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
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

void PreviewTest::previewFont_data() {
    QTest::addColumn<bool>("previewBuiltFirst");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    // The preview is built when first asked for: a typeface chosen before reaches it as well.
    for (const bool first : {true, false}) {
        const char* when = first ? "preview built first" : "preview built later";
        QTest::addRow("Bookman, %s", when)
            << first << QStringList{"RadioButton8"} << "Bookman Old Style" << 10;
        QTest::addRow("back to Times, %s", when)
            << first << QStringList{"RadioButton8", "RadioButton7"} << "Times New Roman" << 11;
    }
}

// The settings panel's typeface reaches Label1 to Label140; the note and both "Дубликат" labels
// keep their design fonts.
void PreviewTest::previewFont() {
    QFETCH(bool, previewBuiltFirst);
    QFETCH(QStringList, buttons);
    QFETCH(QString, family);
    QFETCH(int, points);
    Program p;
    if (previewBuiltFirst)
        QVERIFY(p.preview());
    for (const QString& b : buttons)
        p.main->findChild<QRadioButton*>(b)->click();
    for (int n = 1; n <= 140; ++n) {
        const QFont font = p.label(QStringLiteral("Label%1").arg(n))->font();
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSize(), points);
    }
    const PrintPreviewDialog design;
    for (int n = 141; n <= 143; ++n) {
        const QString name = QStringLiteral("Label%1").arg(n);
        QCOMPARE(p.label(name)->font(), control<QLabel>(&design, name)->font());
    }
}

void PreviewTest::longTextsShrinkToFit_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");  // shown whole in a smaller size, or cut with "…"
    const QString lifeSafety = QStringLiteral("Основы безопасности жизнедеятельности");
    QTest::newRow("long subject, left page") << "Times New Roman" << 50 << lifeSafety << true;
    QTest::newRow("long subject, right page") << "Bookman Old Style" << 87 << lifeSafety << true;
    QTest::newRow("grade in full words")
        << "Times New Roman" << 43 << QStringLiteral("3 (удовлетворительно)") << true;
    QTest::newRow("long school line in Bookman")
        << "Bookman Old Style" << 131
        << QStringLiteral("муниципального бюджетного общеобразовательного учреждения") << true;
    QTest::newRow("far too long") << "Times New Roman" << 130
                                  << QStringLiteral("две тысячи одиннадцатого") << false;
}

// A text longer than its line on the blank is drawn whole in a smaller size of the same font,
// and cut with "…" only when even two thirds of the size is too large; the label keeps the
// whole text and shows it in its tool tip. A text that fits is drawn as it is.
void PreviewTest::longTextsShrinkToFit() {
    QFETCH(QString, family);
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(bool, whole);
    Program p;
    p.preview()->applyPreviewFont(family);
    auto* label = dynamic_cast<FittedLabel*>(p.label(QStringLiteral("Label%1").arg(number)));
    QVERIFY(label);
    label->setText(QStringLiteral("2010"));
    QVERIFY(label->textFits());
    QCOMPARE(label->drawn().font, label->font());

    label->setText(text);
    QVERIFY(!label->textFits());
    const FittedLabel::Drawn drawn = label->drawn();
    QCOMPARE(drawn.font.family(), label->font().family());
    QVERIFY(drawn.font.pointSizeF() < label->font().pointSizeF());
    QVERIFY(drawn.font.pointSizeF() >= 2.0 / 3 * label->font().pointSizeF() - 0.01);
    QVERIFY(QFontMetricsF(drawn.font).horizontalAdvance(drawn.text) <=
            label->contentsRect().width());
    QCOMPARE(drawn.text == text, whole);
    if (!whole)
        QVERIFY(drawn.text.endsWith(u'…'));
    QCOMPARE(label->text(), text);
}

// Tab goes along the buttons under the page from left to right, "Отмена" last.
void PreviewTest::tabAlongTheRowUnderThePage() {
    Program p;
    PrintPreviewDialog* w = p.preview();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWidget* at = w->findChild<QPushButton*>("Button1");
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisibleTo(w))
            at = at->nextInFocusChain();
        order << at->objectName();
    }
    QCOMPARE(order, (QStringList{"Button3", "LabelViewButton", "TrueViewButton", "Button2"}));
    w->close();
}

QTEST_MAIN(PreviewTest)
#include "test_preview.moc"
