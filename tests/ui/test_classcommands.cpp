#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "base/apperror.h"
#include "print/recordingprintdevice.h"
#include "project/projectfiles.h"
#include "support/classviews.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/printfixtures.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowtest.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/subjectlistpanel.h"
#include "ui/main/windowset.h"

// The whole-class commands of the main window: one page for every graduate, the register of
// issued certificates and the import of graduates from CSV.

namespace {

const QStringList kSurnames = {"Иванов", "Петров", "Сидоров", "Орлов", "Зайцев"};

GraduateEntry graduate(const QString& surname, const QString& grade = QStringLiteral("5")) {
    GraduateRecord r = fixtures::record(1, grade);
    r.surnameNom = surname;
    r.surnameDat = surname + u'у';
    return fixtures::entry(r);
}

// Prints on a recording printer and, after `cancelAfter` sheets, presses "Отмена" of the
// progress box; from sheet `failAt` on (1-based) the printer fails.
class CancellingPrinter : public RecordingPrintDevice {
  public:
    CancellingPrinter(MainWindow& main, int cancelAfter)
        : RecordingPrintDevice(600, 100, 100), m_main(main), m_cancelAfter(cancelAfter) {}
    int failAt = 0;
    void beginDocument() override {
        if (failAt > 0 && m_sheets + 1 >= failAt)
            throw AppError(QStringLiteral("Принтер не отвечает."));
        RecordingPrintDevice::beginDocument();
    }
    void endDocument() override {
        RecordingPrintDevice::endDocument();
        auto* progress = m_main.findChild<QProgressDialog*>("ClassPrintProgress");
        if (++m_sheets == m_cancelAfter && progress)
            progress->cancel();
    }

  private:
    MainWindow& m_main;
    int m_cancelAfter;
    int m_sheets = 0;
};

// The program's windows with a class of five, printing on one recording printer.
struct Program {
    // `fours`: the graduates with a "4", who miss the certificate with distinction.
    explicit Program(int cancelAfter = 0, const QStringList& fours = {}) : main(CreateWindows({})) {
        setSchoolSettings(*main, fixtures::settings(UnusedFieldMode::ZCentredEachLine));
        setSubjects(*main, fixtures::subjects(3).join(u'\n'));
        QVector<GraduateEntry> list;
        for (const QString& surname : kSurnames)
            list << graduate(surname, fours.contains(surname) ? "4" : "5");
        setGraduates(*main, list);
        printer = std::make_shared<CancellingPrinter>(*main, cancelAfter);
        main->printCommands().setPrintDeviceFactory([this](QPrinter&) { return printer; });
    }
    void trigger(const char* action) { control<QAction>(main.get(), action)->trigger(); }
    // Per printed sheet: the texts drawn.
    QVector<QStringList> sheets() const { return printer->textsPerDocument(); }
    // The graduates whose title page was printed, in order (by the dative surname).
    QStringList titleNames() const {
        QStringList names;
        for (const QStringList& sheet : sheets())
            for (const QString& surname : kSurnames)
                if (sheet.contains(surname + u'у'))
                    names << surname;
        return names;
    }

    // The title pages printed, in order: "special Иванов", "ordinary Петров".
    QStringList titleSheets() const {
        const QStringList titles = printer->ops("title");
        const QVector<QStringList> texts = sheets();
        QStringList out;
        for (int i = 0; i < texts.size() && i < titles.size(); ++i)
            for (const QString& surname : kSurnames)
                if (texts.at(i).contains(surname + u'у'))
                    out << (titles.at(i) == QStringLiteral("Аттестат") ? "special " : "ordinary ") +
                               surname;
        return out;
    }

    std::unique_ptr<MainWindow> main;
    std::shared_ptr<CancellingPrinter> printer;
};

// The surnames of a list of the whole-class window, with the tick of each: "Иванов+", "Петров-".
QStringList listed(QDialog* form, const char* list) {
    QStringList out;
    auto* widget = control<QListWidget>(form, list);
    for (int i = 0; i < widget->count(); ++i)
        out << widget->item(i)->text().section(u' ', 1, 1) +
                   (widget->item(i)->checkState() == Qt::Checked ? u'+' : u'-');
    return out;
}

void writeCsv(const QString& path, const QString& text) {
    writeFile(path, text.toUtf8());
}

}  // namespace

class ClassCommandsTest : public WindowTest {
    Q_OBJECT

  private slots:
    void classPrint_data();
    void classPrint();
    void stoppedRunOffersTheNext_data();
    void stoppedRunOffersTheNext();
    void byTotals_data();
    void byTotals();
    void keptAfterStop_data();
    void keptAfterStop();
    void specialForAllWarns_data();
    void specialForAllWarns();
    void classPrintIntoOnePdf();
    void classPrintFromTheButton();
    void registerPrint();
    void importCsv_data();
    void importCsv();
    void importWithProblems();
    void statusBarSaysWhatWasDone_data();
    void statusBarSaysWhatWasDone();
    void classPrintKeepsThePageChosen();
};

void ClassCommandsTest::classPrint_data() {
    QTest::addColumn<bool>("chosen");     // "Печать..." in the choice window
    QTest::addColumn<int>("from");        // "С выпускника №"
    QTest::addColumn<bool>("duplicate");  // "Распечатать дубликат"
    // Duplicate question, the check's findings (the "Дубликат" mark at its start position lies
    // above the printable area), printer dialog.
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("cancelAfter");
    QTest::addColumn<QStringList>("printed");

    const QStringList all = kSurnames;
    QTest::newRow("whole class") << true << 1 << false << QList<bool>{true} << 0 << all;
    QTest::newRow("from the third on")
        << true << 3 << false << QList<bool>{true} << 0 << all.mid(2);
    QTest::newRow("from the last") << true << 5 << false << QList<bool>{true} << 0 << all.mid(4);
    QTest::newRow("duplicate asked once")
        << true << 1 << true << QList<bool>{true, true, true} << 0 << all;
    QTest::newRow("duplicate refused")
        << true << 1 << true << QList<bool>{false} << 0 << QStringList();
    QTest::newRow("printer dialog dismissed")
        << true << 1 << false << QList<bool>{false} << 0 << QStringList();
    QTest::newRow("choice cancelled") << false << 1 << false << QList<bool>{} << 0 << QStringList();
}

// One title page per graduate in list order, from the chosen graduate on, one job per sheet;
// the duplicate question and the printer dialog come once for the whole run, and "Отмена"
// stops between two sheets.
void ClassCommandsTest::classPrint() {
    QFETCH(bool, chosen);
    QFETCH(int, from);
    QFETCH(bool, duplicate);
    QFETCH(QList<bool>, answers);
    QFETCH(int, cancelAfter);
    QFETCH(QStringList, printed);

    ScriptedDialogs dialogs;
    for (bool a : answers)
        dialogs.answer(a);
    Program p(cancelAfter);
    control<QCheckBox>(p.main.get(), "CheckBox1")->setChecked(duplicate);
    whenShown(p.main.get(), "ClassPrintForm", [&](QDialog* form) {
        auto* pages = control<QComboBox>(form, "ComboBox1");
        QCOMPARE(pages->count(), 5);
        pages->setCurrentIndex(0);  // the ordinary certificate's title page
        auto* spin = control<QSpinBox>(form, "SpinEdit1");
        QCOMPARE(spin->maximum(), kSurnames.size());
        spin->setValue(from);
        QCOMPARE(control<QLabel>(form, "Label2")->text().section(u' ', 0, 0),
                 kSurnames.at(from - 1));
        control<QPushButton>(form, chosen ? "Button1" : "Button2")->click();
    });
    p.trigger("ClassPrintItem");

    QCOMPARE(p.titleNames(), printed);
    QCOMPARE(p.printer->log.count("begin"), printed.size());
    QCOMPARE(p.printer->log.count("end"), printed.size());
    QCOMPARE(dialogs.callsOf("confirmYesNo").size(), chosen && duplicate ? 1 : 0);
    // The check runs once for the whole run.
    QCOMPARE(dialogs.callsOf("findings").size(), chosen && duplicate && answers.value(0) ? 1 : 0);
    QCOMPARE(dialogs.callsOf("printer").size(), chosen && (!duplicate || answers.value(0)) ? 1 : 0);
    QCOMPARE(dialogs.callsOf("error"), QStringList());
    QCOMPARE(dialogs.unanswered, 0);
    if (!printed.isEmpty()) {
        QCOMPARE(p.printer->log.last(), QStringLiteral("finish"));
        QCOMPARE(p.main->graduateList().currentRow(), from - 1 + printed.size() - 1);
    }
    auto* progress = p.main->findChild<QProgressDialog*>("ClassPrintProgress");
    QVERIFY(!progress || !progress->isVisible());
}

void ClassCommandsTest::stoppedRunOffersTheNext_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("cancelAfter");
    QTest::addColumn<int>("failAt");
    QTest::addColumn<bool>("goOn");  // the answer to "Продолжить с выпускника ...?"
    QTest::addColumn<QString>("question");

    QTest::newRow("cancelled after two, not going on")
        << 1 << 2 << 0 << false
        << "Напечатано 2 листа из 5. Продолжить с выпускника 3 (Сидоров П. С.)?";
    QTest::newRow("cancelled after one, going on")
        << 2 << 1 << 0 << true
        << "Напечатан 1 лист из 4. Продолжить с выпускника 3 (Сидоров П. С.)?";
    QTest::newRow("printer failed at the fourth sheet")
        << 1 << 0 << 4 << true
        << "Принтер не отвечает.\n\nНапечатано 3 листа из 5. Продолжить с выпускника 4 "
           "(Орлов П. С.)?";
    QTest::newRow("printer failed at once")
        << 1 << 0 << 1 << false
        << "Принтер не отвечает.\n\nНапечатано 0 листов из 5. Продолжить с выпускника 1 "
           "(Иванов П. С.)?";
}

// A run that stops early says how far it came and offers the whole-class window again with the
// first graduate left without a sheet and the same page.
void ClassCommandsTest::stoppedRunOffersTheNext() {
    QFETCH(int, from);
    QFETCH(int, cancelAfter);
    QFETCH(int, failAt);
    QFETCH(bool, goOn);
    QFETCH(QString, question);

    ScriptedDialogs dialogs;
    dialogs.answer(true).answer(goOn);
    Program p(cancelAfter);
    p.printer->failAt = failAt;
    whenShown(p.main.get(), "ClassPrintForm", [&](QDialog* form) {
        control<QComboBox>(form, "ComboBox1")->setCurrentIndex(2);  // the supplement's title
        control<QSpinBox>(form, "SpinEdit1")->setValue(from);
        control<QPushButton>(form, "Button1")->click();
        if (goOn)
            whenShownAgain(p.main.get(), "ClassPrintForm", [&](QDialog* again) {
                QCOMPARE(control<QComboBox>(again, "ComboBox1")->currentIndex(), 2);
                const int next = question.section(u'(', 0, 0).section(u' ', -2, -2).toInt();
                QCOMPARE(control<QSpinBox>(again, "SpinEdit1")->value(), next);
                QCOMPARE(control<QLabel>(again, "Label2")->text().section(u' ', 0, 0),
                         kSurnames.at(next - 1));
                control<QPushButton>(again, "Button2")->click();
            });
    });
    p.trigger("ClassPrintItem");

    QCOMPARE(dialogs.callsOf("confirmYesNo"), QStringList{question});
    QCOMPARE(dialogs.callsOf("error"), QStringList());
    QCOMPARE(dialogs.unanswered, 0);
    QCOMPARE(p.printer->log.count("finish"), 1);
}

void ClassCommandsTest::byTotals_data() {
    QTest::addColumn<QStringList>("ticks");    // graduates ticked or unticked before printing
    QTest::addColumn<QList<bool>>("answers");  // printer dialog, ordinary blanks loaded, go on
    QTest::addColumn<int>("cancelAfter");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("asked");  // questions and messages after the printer dialog

    const QString load =
        "confirmOkCancel: Бланки с отличием напечатаны: 3 листа. Вставьте в "
        "принтер обычные бланки аттестата (2 бланка) и нажмите ОК.";
    const QStringList all = {"special Иванов", "special Сидоров", "special Зайцев",
                             "ordinary Петров", "ordinary Орлов"};
    QTest::newRow("the qualified, the question, the others")
        << QStringList() << QList<bool>{true, true} << 0 << all << QStringList{load};
    QTest::newRow("ticks move two graduates")
        << QStringList{"Сидоров", "Петров"} << QList<bool>{true, true} << 0
        << QStringList{"special Иванов", "special Петров", "special Зайцев", "ordinary Сидоров",
                       "ordinary Орлов"}
        << QStringList{load};
    QTest::newRow("cancelled at the question")
        << QStringList() << QList<bool>{true, false, false} << 0 << all.mid(0, 3)
        << QStringList{load,
                       "confirmYesNo: Напечатано 3 листа на бланках с отличием. Обычные "
                       "бланки не печатались: без листа остались 2 выпускника.\n\nСписки и "
                       "лист, с которого продолжать, сохранены до конца печати класса. "
                       "Продолжить сейчас с листа 4 (Петров П. С., обычный бланк)?"};
    QTest::newRow("nobody ticked: no question")
        << QStringList{"Иванов", "Сидоров", "Зайцев"} << QList<bool>{true} << 0
        << QStringList{"ordinary Иванов", "ordinary Петров", "ordinary Сидоров", "ordinary Орлов",
                       "ordinary Зайцев"}
        << QStringList();
    QTest::newRow("stopped among the qualified")
        << QStringList() << QList<bool>{true, false} << 2 << all.mid(0, 2)
        << QStringList{
               "confirmYesNo: Напечатано 2 листа из 3 на бланках с отличием. Продолжить "
               "с выпускника 5 (Зайцев П. С.)?"};
    QTest::newRow("stopped among the others, going on")
        << QStringList() << QList<bool>{true, true, true} << 4 << all.mid(0, 4)
        << QStringList{load,
                       "confirmYesNo: Напечатан 1 лист из 2 на обычных бланках. "
                       "Продолжить с выпускника 4 (Орлов П. С.)?"};
}

// "по итогам": the two lists come from the grades and a tick moves a graduate between them; the
// special-issue blanks print first, then, once the clerk has loaded the ordinary blanks, the
// others. A run that stops says on which blanks, and going on opens the window again at the next
// sheet with the lists as they were.
void ClassCommandsTest::byTotals() {
    QFETCH(QStringList, ticks);
    QFETCH(QList<bool>, answers);
    QFETCH(int, cancelAfter);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, asked);

    ScriptedDialogs dialogs;
    for (bool a : answers)
        dialogs.answer(a);
    Program p(cancelAfter, {"Петров", "Орлов"});
    QStringList special, ordinary;
    whenShown(p.main.get(), "ClassPrintForm", [&](QDialog* form) {
        auto* byTotals = control<QCheckBox>(form, "ByTotalsBox");
        auto* pages = control<QComboBox>(form, "ComboBox1");
        pages->setCurrentIndex(2);  // the supplement's title has one blank for all
        QVERIFY(!byTotals->isEnabled());
        pages->setCurrentIndex(0);
        byTotals->setChecked(true);
        QVERIFY(control<QWidget>(form, "GroupsPanel")->isVisible());
        QCOMPARE(listed(form, "SpecialList"), (QStringList{"Иванов+", "Сидоров+", "Зайцев+"}));
        QCOMPARE(listed(form, "OrdinaryList"), (QStringList{"Петров-", "Орлов-"}));
        for (const QString& surname : ticks)
            for (auto* list : form->findChildren<QListWidget*>())
                for (QListWidgetItem* item : list->findItems(surname, Qt::MatchContains))
                    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked
                                                                          : Qt::Checked);
        QCoreApplication::processEvents();  // the ticked graduates move
        special = listed(form, "SpecialList");
        ordinary = listed(form, "OrdinaryList");
        QCOMPARE(control<QLabel>(form, "Label2")->text(),
                 special.isEmpty() ? QStringLiteral("Иванов Пётр Сергеевич — обычный бланк")
                                   : special.first().chopped(1) +
                                         QStringLiteral(" Пётр Сергеевич — бланк с отличием"));
        control<QPushButton>(form, "Button1")->click();
        if (answers.size() == 3 && answers.last())  // going on: the window again at the next sheet
            whenShownAgain(p.main.get(), "ClassPrintForm", [&](QDialog* again) {
                QVERIFY(control<QCheckBox>(again, "ByTotalsBox")->isChecked());
                QCOMPARE(control<QSpinBox>(again, "SpinEdit1")->value(), 5);
                QCOMPARE(control<QLabel>(again, "Label2")->text(),
                         QStringLiteral("Орлов Пётр Сергеевич — обычный бланк"));
                QCOMPARE(listed(again, "SpecialList"), special);
                control<QPushButton>(again, "Button2")->click();
            });
    });
    p.trigger("ClassPrintItem");

    for (const QString& sheet : printed)
        QVERIFY2((sheet.startsWith("special") ? special : ordinary)
                     .contains(sheet.section(u' ', 1) + (sheet.startsWith("special") ? '+' : '-')),
                 qPrintable(sheet));
    QCOMPARE(p.titleSheets(), printed);
    QStringList after = dialogs.calls.mid(dialogs.calls.indexOf("printer") + 1);
    QCOMPARE(after, asked);
    QCOMPARE(dialogs.callsOf("printer").size(), 1);
    QCOMPARE(dialogs.unanswered, 0);
    QCOMPARE(p.printer->log.count("finish"), 1);
    QCOMPARE(p.printer->log.last(), QStringLiteral("finish"));
}

void ClassCommandsTest::keptAfterStop_data() {
    // Printer dialog, the ordinary blanks loaded, going on now.
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("cancelAfter");
    QTest::addColumn<QString>("question");  // the last question of the first run
    QTest::addColumn<int>("next");          // "С листа №" when the window is opened again
    QTest::addColumn<QStringList>("rest");  // what the run from there prints

    QTest::newRow("cancelled at the ordinary blanks, going on later")
        << QList<bool>{true, false, false} << 0
        << "Напечатано 4 листа на бланках с отличием. Обычные бланки не печатались: без листа "
           "остался 1 выпускник.\n\nСписки и лист, с которого продолжать, сохранены до конца "
           "печати класса. Продолжить сейчас с листа 5 (Орлов П. С., обычный бланк)?"
        << 5 << QStringList{"ordinary Орлов"};
    QTest::newRow("stopped among the special-issue blanks, going on later")
        << QList<bool>{true, false} << 2
        << "Напечатано 2 листа из 4 на бланках с отличием. Продолжить с выпускника 3 "
           "(Сидоров П. С.)?"
        << 3 << QStringList{"special Сидоров", "special Зайцев", "ordinary Орлов"};
    QTest::newRow("printer dialog dismissed")
        << QList<bool>{false} << 0 << QString() << 1
        << QStringList{"special Иванов", "special Петров", "special Сидоров", "special Зайцев",
                       "ordinary Орлов"};
}

// "по итогам" with a graduate moved by hand: a run that stops (at the change of stock, in a
// group, or before the printer) keeps the lists, the tick and the sheet to go on from with the
// class. The window, opened again later from the menu, says so and prints only the rest; once
// the run has come to its end, the window starts afresh.
void ClassCommandsTest::keptAfterStop() {
    QFETCH(QList<bool>, answers);
    QFETCH(int, cancelAfter);
    QFETCH(QString, question);
    QFETCH(int, next);
    QFETCH(QStringList, rest);

    ScriptedDialogs dialogs;
    for (bool a : answers)
        dialogs.answer(a);
    Program p(cancelAfter, {"Петров", "Орлов"});
    const QStringList special = {"Иванов+", "Петров+", "Сидоров+", "Зайцев+"};
    whenShown(p.main.get(), "ClassPrintForm", [&](QDialog* form) {
        QVERIFY(!control<QLabel>(form, "GoingOnNote")->isVisible());
        control<QCheckBox>(form, "ByTotalsBox")->setChecked(true);
        auto* ordinary = control<QListWidget>(form, "OrdinaryList");
        ordinary->findItems("Петров", Qt::MatchContains).first()->setCheckState(Qt::Checked);
        QCoreApplication::processEvents();  // Петров moves to the special-issue blank
        QCOMPARE(listed(form, "SpecialList"), special);
        control<QPushButton>(form, "Button1")->click();
    });
    p.trigger("ClassPrintItem");
    QCOMPARE(dialogs.calls.last(),
             question.isEmpty() ? QStringLiteral("printer") : "confirmYesNo: " + question);
    QCOMPARE(dialogs.unanswered, 0);
    const int printedBefore = int(p.titleSheets().size());

    // Later, from the menu: the run as it was left.
    p.printer->log.clear();
    dialogs.answer(true);  // the printer dialog
    if (next <= special.size())
        dialogs.answer(true);  // the ordinary blanks loaded
    whenShown(p.main.get(), "ClassPrintForm", [&](QDialog* form) {
        QVERIFY(control<QLabel>(form, "GoingOnNote")->isVisible());
        QVERIFY(control<QCheckBox>(form, "ByTotalsBox")->isChecked());
        QCOMPARE(listed(form, "SpecialList"), special);
        QCOMPARE(listed(form, "OrdinaryList"), QStringList{"Орлов-"});
        QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), next);
        if (const QString folder = qEnvironmentVariable("BLANKOVED_SCREENSHOTS");
            !folder.isEmpty() && next == 5)
            form->grab().save(QDir(folder).filePath(QStringLiteral("class-print-kept.png")));
        control<QPushButton>(form, "Button1")->click();
    });
    p.trigger("ClassPrintItem");
    QCOMPARE(p.titleSheets(), rest);
    QCOMPARE(printedBefore + rest.size(), 5);
    QCOMPARE(dialogs.unanswered, 0);

    // The run has come to its end: the window starts afresh.
    whenShown(p.main.get(), "ClassPrintForm", [&](QDialog* form) {
        QVERIFY(!control<QLabel>(form, "GoingOnNote")->isVisible());
        QVERIFY(!control<QCheckBox>(form, "ByTotalsBox")->isChecked());
        QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 1);
        control<QPushButton>(form, "Button2")->click();
    });
    p.trigger("ClassPrintItem");
}

void ClassCommandsTest::specialForAllWarns_data() {
    QTest::addColumn<QStringList>("fours");  // the graduates the summary does not qualify
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<bool>>("answers");  // the warning (when asked), the printer dialog
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("printed");

    const QString two =
        "По итоговым оценкам аттестат с отличием не положен:\nПетров П. С., Орлов П. С.\n\nВсё "
        "равно печатать им титульный лист аттестата с отличием? Чтобы каждый получил свой "
        "бланк, отметьте «по итогам».";
    QTest::newRow("two not qualified: Enter prints nothing")
        << QStringList{"Петров", "Орлов"} << 1 << QList<bool>{false} << two << 0;
    QTest::newRow("two not qualified, printed all the same")
        << QStringList{"Петров", "Орлов"} << 1 << QList<bool>{true, true} << two << 5;
    QTest::newRow("one left among those printed")
        << QStringList{"Петров", "Орлов"} << 3 << QList<bool>{false}
        << "По итоговым оценкам аттестат с отличием не положен:\nОрлов П. С.\n\nВсё равно "
           "печатать ему титульный лист аттестата с отличием? Чтобы каждый получил свой "
           "бланк, отметьте «по итогам»."
        << 0;
    QTest::newRow("only the qualified printed: no warning")
        << QStringList{"Петров", "Орлов"} << 5 << QList<bool>{true} << QString() << 1;
    QTest::newRow("all qualified: no warning")
        << QStringList() << 1 << QList<bool>{true} << QString() << 5;
}

// The special-issue title page for the whole class, without "по итогам", first names those the
// class summary does not qualify; the default answer prints nothing.
void ClassCommandsTest::specialForAllWarns() {
    QFETCH(QStringList, fours);
    QFETCH(int, from);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, warning);
    QFETCH(int, printed);

    ScriptedDialogs dialogs;
    for (bool a : answers)
        dialogs.answer(a);
    Program p(0, fours);
    whenShown(p.main.get(), "ClassPrintForm", [&](QDialog* form) {
        control<QComboBox>(form, "ComboBox1")->setCurrentIndex(1);  // with distinction
        control<QSpinBox>(form, "SpinEdit1")->setValue(from);
        control<QPushButton>(form, "Button1")->click();
    });
    p.trigger("ClassPrintItem");
    QCOMPARE(dialogs.callsOf("confirmYesNo"),
             warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(p.printer->log.count("end"), printed);
    QCOMPARE(dialogs.unanswered, 0);
}

// A PDF "printer" collects the sheets of the run into one file.
void ClassCommandsTest::classPrintIntoOnePdf() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    dialogs.printerOutputFile = dir.filePath("класс.pdf");
    dialogs.answer(true);
    Program p;
    whenShown(p.main.get(), "ClassPrintForm", [](QDialog* form) {
        control<QComboBox>(form, "ComboBox1")->setCurrentIndex(4);  // the control list
        control<QPushButton>(form, "Button1")->click();
    });
    p.trigger("ClassPrintItem");
    QCOMPARE(p.printer->log.first(), QStringLiteral("collect on"));
    QCOMPARE(p.printer->log.count("end"), kSurnames.size());
    QCOMPARE(p.printer->log.count("finish"), 1);
    QCOMPARE(p.printer->log.last(), QStringLiteral("finish"));
    QCOMPARE(p.sheets().size(), kSurnames.size());
    QVERIFY(p.sheets().last().join(u' ').contains(kSurnames.last()));
}

// The button beside "Печать с просмотром..." runs the same command; with an empty list it only
// says so.
void ClassCommandsTest::classPrintFromTheButton() {
    ScriptedDialogs dialogs;
    dialogs.answer(true);
    Program p;
    whenShown(p.main.get(), "ClassPrintForm",
              [](QDialog* form) { control<QPushButton>(form, "Button1")->click(); });
    control<QPushButton>(p.main.get(), "Button11")->click();
    QCOMPARE(p.titleNames(), kSurnames);

    setGraduates(*p.main, {});
    control<QPushButton>(p.main.get(), "Button11")->click();
    QCOMPARE(dialogs.callsOf("message"), QStringList{"Список выпускников пуст"});
    QCOMPARE(p.printer->log.count("end"), kSurnames.size());
}

// The register asks for the first registration number, then for the printer, and numbers the
// graduates on from it; cancelling the number asks for no printer. Opened again, the window has
// the classes, their order and the first number the clerk printed with (a reprint after a jam).
void ClassCommandsTest::registerPrint() {
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("9б.blv"));
    ScriptedDialogs dialogs;
    dialogs.answer(other).answer(true);
    Program p;
    ProjectData otherClass = p.main->document().projectData();
    otherClass.graduates = {graduate(QStringLiteral("Яковлев"))};
    WriteProject(other, otherClass);
    const auto classes = [](QDialog* form) {
        QStringList names;
        auto* table = control<QTableWidget>(form, "Grid1");
        for (int row = 0; row < table->rowCount(); ++row)
            names << table->item(row, 0)->text();
        return names;
    };
    whenShown(p.main.get(), "RegisterForm", [&](QDialog* form) {
        control<QSpinBox>(form, "SpinEdit1")->setValue(120);
        control<QPushButton>(form, "Button3")->click();  // "Добавить класс...": 9б
        control<QPushButton>(form, "Button5")->click();  // "Выше": 9б first
        QCOMPARE(classes(form), (QStringList{"9б", "без имени"}));
        control<QPushButton>(form, "Button1")->click();
    });
    p.trigger("RegisterItem");
    QCOMPARE(dialogs.callsOf("printer").size(), 1);
    QVERIFY(p.printer->log.contains("orientation landscape"));
    QCOMPARE(p.sheets().size(), 1);
    const QStringList texts = p.sheets().first();
    for (const char* number : {"120", "125"})
        QVERIFY2(texts.contains(number), qPrintable(number));
    QVERIFY(!texts.contains("126"));
    QVERIFY(texts.contains(QStringLiteral("Лист 1 из 1")));

    // Opened again: as printed. A change made and cancelled is not kept.
    p.printer->log.clear();
    for (int round = 0; round < 2; ++round) {
        whenShown(p.main.get(), "RegisterForm", [&](QDialog* form) {
            QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 120);
            QCOMPARE(classes(form), (QStringList{"9б", "без имени"}));
            control<QSpinBox>(form, "SpinEdit1")->setValue(7);
            control<QPushButton>(form, "Button2")->click();
        });
        p.trigger("RegisterItem");
    }
    QCOMPARE(dialogs.callsOf("printer").size(), 1);
    QCOMPARE(p.printer->log, QStringList());
    QCOMPARE(dialogs.unanswered, 0);

    // Another class opened: its own register, from 1.
    p.main->document().clear();
    setGraduates(*p.main, {graduate(QStringLiteral("Орлов"))});
    whenShown(p.main.get(), "RegisterForm", [&](QDialog* form) {
        QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 1);
        QCOMPARE(classes(form), QStringList{"без имени"});
        control<QPushButton>(form, "Button2")->click();
    });
    p.trigger("RegisterItem");
}

void ClassCommandsTest::importCsv_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("refused") << false;
}

// The import shows the graduates it will add and the columns it leaves out; confirmed, they
// follow the graduates already listed and the class counts as changed; refused, nothing changes.
void ClassCommandsTest::importCsv() {
    QFETCH(bool, confirm);
    QTemporaryDir dir;
    const QString csv = dir.filePath("журнал.csv");
    writeCsv(csv, QStringLiteral("Фамилия;Имя;Отчество;Дата рождения;Предмет 1;Примечание\r\n"
                                 "Соколова;Анна;Петровна;01.03.2005;5;староста\r\n"
                                 "Абрамов;Олег;Ильич;12.11.2004;4;\r\n"));
    ScriptedDialogs dialogs;
    dialogs.answer(csv);
    Program p;
    const QVector<GraduateEntry> before = p.main->document().projectData().graduates;
    whenShown(p.main.get(), "CsvImportForm", [&](QDialog* form) {
        auto* table = control<QTableWidget>(form, "StringGrid1");
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Соколова"));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Абрамов"));
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("Абрамову Олегу Ильичу"));
        QVERIFY(control<QLabel>(form, "Label1")->text().contains(u'2'));
        QVERIFY(control<QLabel>(form, "Label2")->text().contains(QStringLiteral("Примечание")));
        control<QPushButton>(form, confirm ? "Button1" : "Button2")->click();
    });
    p.trigger("CsvImportItem");

    QCOMPARE(dialogs.callsOf("open"), QStringList{"Файлы CSV (*.csv)"});
    const QVector<GraduateEntry> after = p.main->document().projectData().graduates;
    QCOMPARE(p.main->document().isModified(), confirm);
    if (!confirm) {
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(after.mid(0, before.size()), before);
    QCOMPARE(after.size(), before.size() + 2);
    QCOMPARE(after.at(before.size()).displayName, QStringLiteral("Соколова Анна Петровна"));
    const GraduateRecord abramov = ParseRecordLine(after.last().recordLine);
    QCOMPARE(abramov.birthMonth, QStringLiteral("ноября"));
    QCOMPARE(abramov.grades, (QVector<GradeEntry>{{"Предмет 1", "4"}}));
}

// A file with a problem is not imported: the problems are listed with their lines, and the
// table of graduates is not shown.
void ClassCommandsTest::importWithProblems() {
    QTemporaryDir dir;
    const QString csv = dir.filePath("журнал.csv");
    writeCsv(csv, QStringLiteral("Фамилия;Имя;Отчество;Дата рождения\r\n"
                                 "Соколова;Анна;Петровна;01.03.2005\r\n"
                                 "Абрамов;;Ильич;31.02.2004\r\n"));
    ScriptedDialogs dialogs;
    dialogs.answer(csv);
    Program p;
    const QVector<GraduateEntry> before = p.main->document().projectData().graduates;
    p.trigger("CsvImportItem");
    const QStringList errors = dialogs.callsOf("error");
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains(QStringLiteral("Строка 3")));
    QVERIFY(errors.first().contains(QStringLiteral("Дата рождения")));
    QVERIFY(!p.main->findChild<QDialog*>("CsvImportForm"));
    QCOMPARE(p.main->document().projectData().graduates, before);
    QVERIFY(!p.main->document().isModified());
}

QTEST_MAIN(ClassCommandsTest)
void ClassCommandsTest::statusBarSaysWhatWasDone_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("told");  // in the status bar after the command
    QTest::addColumn<QString>("step");  // the step "Правка" then offers to take back
    QTest::newRow("delete") << "delete"
                            << "Удалён выпускник: Петров Пётр Сергеевич"
                            << "удаление выпускника";
    QTest::newRow("sort") << "sort"
                          << "Список выпускников упорядочен по алфавиту"
                          << "сортировка списка";
    QTest::newRow("import") << "import"
                            << "Добавлено выпускников: 1"
                            << "импорт выпускников из CSV";
    QTest::newRow("class print") << "print"
                                 << "Записано в файл «класс.pdf»: 5 листов"
                                 << "";
}

// Each command says in the status bar what it did, and so does taking it back: the undo item
// names the step, and once it is taken back the status bar no longer tells what was undone.
void ClassCommandsTest::statusBarSaysWhatWasDone() {
    QFETCH(QString, command);
    QFETCH(QString, told);
    QFETCH(QString, step);
    QTemporaryDir dir;
    const QString csv = dir.filePath("журнал.csv");
    writeCsv(csv, QStringLiteral("Фамилия;Имя;Отчество;Дата рождения\r\n"
                                 "Соколова;Анна;Петровна;01.03.2005\r\n"));
    ScriptedDialogs dialogs;
    dialogs.printerOutputFile = dir.filePath("класс.pdf");
    Program p;
    QStatusBar* bar = p.main->statusBar();
    if (command == QLatin1String("delete")) {
        dialogs.answer(true);
        p.main->graduateList().setCurrentRow(1);
        control<QPushButton>(p.main.get(), "Button9")->click();
    } else if (command == QLatin1String("sort")) {
        control<QPushButton>(p.main.get(), "Button1")->click();
    } else if (command == QLatin1String("import")) {
        dialogs.answer(csv);
        whenShown(p.main.get(), "CsvImportForm",
                  [](QDialog* form) { control<QPushButton>(form, "Button1")->click(); });
        p.trigger("CsvImportItem");
    } else {
        dialogs.answer(true);
        whenShown(p.main.get(), "ClassPrintForm",
                  [](QDialog* form) { control<QPushButton>(form, "Button1")->click(); });
        p.trigger("ClassPrintItem");
    }
    QCOMPARE(dialogs.callsOf("error"), QStringList());
    QCOMPARE(bar->currentMessage(), told);
    auto* undo = control<QAction>(p.main.get(), "UndoItem");
    if (step.isEmpty()) {
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Отменить"));
        return;
    }
    QCOMPARE(undo->text(), QStringLiteral("&Отменить: ") + step);
    undo->trigger();
    QCOMPARE(bar->currentMessage(), QStringLiteral("Отменено: ") + step);
    auto* redo = control<QAction>(p.main.get(), "RedoItem");
    QCOMPARE(redo->text(), QStringLiteral("&Повторить: ") + step);
    redo->trigger();
    QCOMPARE(bar->currentMessage(), QStringLiteral("Повторено: ") + step);
}

// The whole-class window opens on the page chosen last.
void ClassCommandsTest::classPrintKeepsThePageChosen() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    dialogs.printerOutputFile = dir.filePath("класс.pdf");
    dialogs.answer(true);
    Program p;
    whenShown(p.main.get(), "ClassPrintForm", [](QDialog* form) {
        auto* pages = control<QComboBox>(form, "ComboBox1");
        QCOMPARE(pages->currentIndex(), 0);
        pages->setCurrentIndex(2);
        control<QPushButton>(form, "Button1")->click();
    });
    p.trigger("ClassPrintItem");
    int shown = -1;
    whenShown(p.main.get(), "ClassPrintForm", [&](QDialog* form) {
        shown = control<QComboBox>(form, "ComboBox1")->currentIndex();
        control<QPushButton>(form, "Button2")->click();
    });
    p.trigger("ClassPrintItem");
    QCOMPARE(shown, 2);
    QCOMPARE(dialogs.unanswered, 0);
}

#include "test_classcommands.moc"
