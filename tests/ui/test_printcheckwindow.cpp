#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "print/markuppage.h"
#include "print/recordingprintdevice.h"
#include "support/classviews.h"
#include "support/modalsteps.h"
#include "support/printfixtures.h"
#include "support/scripteddialogs.h"
#include "ui/common/findingsdialog.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/schoolsettingspanel.h"
#include "ui/main/subjectlistpanel.h"
#include "ui/main/windowset.h"
#include "ui/preview/printpreviewdialog.h"
#include "ui/preview/trueprintview.h"

namespace {

// The program's windows with a class of two graduates graded in each of the three subjects,
// printing on a recording printer.
struct Program {
    explicit Program(const QVector<GraduateRecord>& records) : main(CreateWindows({})) {
        setSchoolSettings(*main, fixtures::settings(UnusedFieldMode::ZCentredEachLine));
        setSubjects(*main, fixtures::subjects(3).join(u'\n'));
        QVector<GraduateEntry> list;
        for (const GraduateRecord& r : records)
            list << fixtures::entry(r);
        setGraduates(*main, list);
        main->printCommands().setPrintDeviceFactory([this](QPrinter&) { return printer; });
    }
    std::shared_ptr<RecordingPrintDevice> printer = std::make_shared<RecordingPrintDevice>();
    std::unique_ptr<MainWindow> main;
};

// The list of findings of "Проверить бланки...", open beside the main window (null when not).
FindingsDialog* findingsList(MainWindow& main) {
    auto* list = main.findChild<FindingsDialog*>(QStringLiteral("FindingsDialog"));
    return list && list->isVisible() ? list : nullptr;
}

// The table's row of the finding at `place` in the list the check gave.
int rowOfFinding(FindingsDialog& list, int place) {
    auto* table = list.findChild<QTableWidget*>(QStringLiteral("FindingsTable"));
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->data(Qt::UserRole).toInt() == place)
            return row;
    return -1;
}

QVector<GraduateRecord> twoGraduates() {
    GraduateRecord second = samples::ladozhsky();
    second.grades = fixtures::record(3, QStringLiteral("4")).grades;
    return {fixtures::record(3), second};
}

}  // namespace

class PrintCheckWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void printAfterCheck_data();
    void printAfterCheck();
    void checkAllBlanks();
    void findingOpensItsPlace_data();
    void findingOpensItsPlace();
    void findingsMarkedPutRight_data();
    void findingsMarkedPutRight();
    void findingOpenedBeforePrinting();
    void subjectShortened_data();
    void subjectShortened();
    void findingsTable();
    void findingShownOnTheBlank_data();
    void findingShownOnTheBlank();
    void markupFromPreview();
};

void PrintCheckWindowTest::printAfterCheck_data() {
    QTest::addColumn<bool>("numberMissing");
    QTest::addColumn<bool>("printAnyway");  // the answer to the findings
    QTest::addColumn<QStringList>("calls");

    const QString finding = QStringLiteral(
        "findings: Найдено 1 замечание:\n1. Иванов Пётр Сергеевич — Титульный лист приложения — "
        "Номер аттестата: не заполнено");
    QTest::newRow("clean page goes to the printer dialog")
        << false << false << QStringList{"printer"};
    QTest::newRow("cancel at the findings") << true << false << QStringList{finding};
    QTest::newRow("print all the same") << true << true << QStringList{finding, "printer"};
}

// The print command checks the page before the printer dialog; with findings the clerk decides.
void PrintCheckWindowTest::printAfterCheck() {
    QFETCH(bool, numberMissing);
    QFETCH(bool, printAnyway);
    QFETCH(QStringList, calls);

    QVector<GraduateRecord> records = twoGraduates();
    if (numberMissing)
        records[0].certNumber.clear();
    ScriptedDialogs dialogs;
    if (numberMissing)
        dialogs.answer(printAnyway);
    dialogs.answer(true);
    Program p(records);
    p.main->printCommands().printPage(PageKind::SupplementTitle);

    QCOMPARE(dialogs.calls, calls);
    QCOMPARE(p.printer->log.count("end"), calls.contains("printer") ? 1 : 0);
}

// "Проверить бланки..." lists what every page of every graduate shows, or says there is nothing.
void PrintCheckWindowTest::checkAllBlanks() {
    {
        ScriptedDialogs dialogs;
        Program p(twoGraduates());
        p.main->findChild<QAction*>("N30")->trigger();
        QCOMPARE(dialogs.calls,
                 QStringList{"information: Замечаний нет: все бланки класса в порядке."});
    }
    QVector<GraduateRecord> records = twoGraduates();
    records[1].grades.append({QStringLiteral("Черчение"), QStringLiteral("5")});
    ScriptedDialogs dialogs;
    Program p(records);
    SchoolSettings settings = p.main->document().settings();
    settings.issueDay.clear();
    setSchoolSettings(*p.main, settings);
    p.main->findChild<QAction*>("N30")->trigger();
    FindingsDialog* list = findingsList(*p.main);
    QVERIFY(list);
    QVERIFY(!list->isModal());
    QCOMPARE(
        FindingsReport(list->findings()),
        QStringLiteral(
            "Найдено 4 замечания:\n"
            "Все выпускники — Титульный лист аттестата (обычный) — День выдачи: не заполнено\n"
            "Все выпускники — Титульный лист аттестата (с отличием) — День выдачи: не заполнено\n"
            "Все выпускники — Титульный лист приложения — День выдачи: не заполнено\n"
            "2. Ладожский Глеб Олегович — Оборотная сторона приложения — Предмет «Черчение»: "
            "оценка «5» не будет напечатана: такого предмета нет в списке предметов"));
    QCOMPARE(dialogs.calls, QStringList());
    QCOMPARE(p.printer->log.size(), 0);
}

void PrintCheckWindowTest::findingOpensItsPlace_data() {
    QTest::addColumn<QList<int>>("findings");  // opened one after the other, by their place
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("a school date: the settings") << QList<int>{0} << QStringList{"settings"};
    QTest::newRow("a grade of the second graduate: the editor")
        << QList<int>{3} << QStringList{"Form2"};
    QTest::newRow("one after the other from the same list")
        << QList<int>{3, 0, 3} << QStringList{"Form2", "settings", "Form2"};
}

// A finding the clerk opens from the list leads to the window where it is put right, and the
// list stays open beside it for the next one.
void PrintCheckWindowTest::findingOpensItsPlace() {
    QFETCH(QList<int>, findings);
    QFETCH(QStringList, opened);

    QVector<GraduateRecord> records = twoGraduates();
    records[1].grades.append({QStringLiteral("Черчение"), QStringLiteral("5")});
    ScriptedDialogs dialogs;
    Program p(records);
    p.main->graduateList().setCurrentRow(0);
    SchoolSettings settings = p.main->document().settings();
    settings.issueDay.clear();
    setSchoolSettings(*p.main, settings);
    p.main->findChild<QAction*>("N30")->trigger();
    FindingsDialog* list = findingsList(*p.main);
    QVERIFY(list);
    auto* table = list->findChild<QTableWidget*>("FindingsTable");
    auto* panels = p.main->findChild<QStackedWidget*>("Panels");
    for (int i = 0; i < findings.size(); ++i) {
        p.main->showGraduatePanel();
        QString editorShown;
        int editedRow = -1;
        // The editor is modal: it is looked for between two events until it shows.
        int rounds = 0;
        std::function<void()> closeEditor = [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w);
                    d && d->isVisible() && d->objectName() == QLatin1String("Form2")) {
                    editorShown = d->objectName();
                    editedRow = p.main->graduateList().currentRow();
                    d->reject();
                    return;
                }
            if (++rounds < 200)
                QTimer::singleShot(1, p.main.get(), closeEditor);
        };
        if (opened.at(i) == QLatin1String("Form2"))
            QTimer::singleShot(0, p.main.get(), closeEditor);
        emit table->cellDoubleClicked(rowOfFinding(*list, findings.at(i)), 0);

        if (opened.at(i) == QLatin1String("settings")) {
            QVERIFY(panels->currentWidget()->findChild<SchoolSettingsPanel*>());
            QCOMPARE(editorShown, QString());
        } else {
            QCOMPARE(editorShown, opened.at(i));
            QCOMPARE(editedRow, 1);
        }
        QCOMPARE(findingsList(*p.main), list);
    }
}

void PrintCheckWindowTest::findingsMarkedPutRight_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<int>>("putRight");  // the findings marked, by their place
    QTest::addColumn<QString>("head");
    QTest::newRow("the issue day typed: three findings")
        << "issue day" << QList<int>{0, 1, 2} << "Исправлено 3 из 4.";
    QTest::newRow("the subject added to the list: one")
        << "subject" << QList<int>{3} << "Исправлено 1 из 4.";
    QTest::newRow("the grade's subject put right, then undone: none")
        << "subject undone" << QList<int>{} << "";
}

// What the clerk puts right while the list is open is marked in it as done.
void PrintCheckWindowTest::findingsMarkedPutRight() {
    QFETCH(QString, change);
    QFETCH(QList<int>, putRight);
    QFETCH(QString, head);

    QVector<GraduateRecord> records = twoGraduates();
    records[1].grades.append({QStringLiteral("Черчение"), QStringLiteral("5")});
    ScriptedDialogs dialogs;
    Program p(records);
    SchoolSettings settings = p.main->document().settings();
    const SchoolSettings filled = settings;
    settings.issueDay.clear();
    setSchoolSettings(*p.main, settings);
    p.main->findChild<QAction*>("N30")->trigger();
    FindingsDialog* list = findingsList(*p.main);
    QVERIFY(list);
    ClassDocument& document = p.main->document();
    if (change == QLatin1String("issue day")) {
        document.setSettings(filled, QStringLiteral("правка"));
    } else {
        document.setSubjectsText(document.subjectsText() + QStringLiteral("\nЧерчение"));
        if (change.endsWith(QLatin1String("undone"))) {
            QTRY_COMPARE(list->putRightFindings().size(), 1);
            document.undoStack().undo();
        }
    }
    QTRY_COMPARE(list->putRightFindings(), QVector<int>(putRight.begin(), putRight.end()));
    auto* table = list->findChild<QTableWidget*>("FindingsTable");
    for (int place = 0; place < 4; ++place)
        QCOMPARE(table->item(rowOfFinding(*list, place), 3)->text().endsWith("(исправлено)"),
                 putRight.contains(place));
    QCOMPARE(list->findChild<QLabel*>("FindingsHead")->text().contains(head), true);
}

// A finding opened from the check before printing: nothing is printed, and the findings stay
// open as the list beside the window where they are put right.
void PrintCheckWindowTest::findingOpenedBeforePrinting() {
    QVector<GraduateRecord> records = twoGraduates();
    records[0].certNumber.clear();
    ScriptedDialogs dialogs;
    dialogs.openFinding = 0;
    Program p(records);
    p.main->graduateList().setCurrentRow(0);
    int rounds = 0;
    std::function<void()> closeEditor = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w);
                d && d->isVisible() && d->objectName() == QLatin1String("Form2")) {
                d->reject();
                return;
            }
        if (++rounds < 200)
            QTimer::singleShot(1, p.main.get(), closeEditor);
    };
    QTimer::singleShot(0, p.main.get(), closeEditor);
    p.main->printCommands().printPage(PageKind::SupplementTitle);
    QCOMPARE(dialogs.callsOf("printer").size(), 0);
    FindingsDialog* list = findingsList(*p.main);
    QVERIFY(list);
    QCOMPARE(list->findings(), dialogs.lastFindings);
}

void PrintCheckWindowTest::subjectShortened_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("shortName");
    QTest::newRow("ОБЖ") << "Основы безопасности жизнедеятельности"
                         << "ОБЖ";
    QTest::newRow("Обществознание") << "Обществознание (включая экономику и право)"
                                    << "Обществознание";
}

// A standard subject's name longer than its row: the finding names the short name the rules
// allow, and the list offers it; taken, it goes into the subject list and every graduate's
// grades as one step, and the finding is marked put right.
void PrintCheckWindowTest::subjectShortened() {
    QFETCH(QString, subject);
    QFETCH(QString, shortName);

    QVector<GraduateRecord> records = twoGraduates();
    for (GraduateRecord& r : records)
        r.grades.append({subject, QStringLiteral("5")});
    ScriptedDialogs dialogs;
    Program p(records);
    ClassDocument& document = p.main->document();
    setSubjects(*p.main, document.subjectsText() + u'\n' + subject);
    p.main->findChild<QAction*>("N30")->trigger();
    FindingsDialog* list = findingsList(*p.main);
    QVERIFY(list);
    int place = -1;
    for (int i = 0; i < list->findings().size(); ++i)
        if (list->findings().at(i).kind == FindingKind::TooWide)
            place = i;
    QVERIFY2(place >= 0, qPrintable(FindingsReport(list->findings())));
    QVERIFY2(list->findings().at(place).problem.endsWith(
                 QStringLiteral(": правила заполнения допускают краткое наименование «%1»")
                     .arg(shortName)),
             qPrintable(list->findings().at(place).problem));
    auto* shorten = list->findChild<QPushButton*>("FindingsShorten");
    list->findChild<QTableWidget*>("FindingsTable")->selectRow(rowOfFinding(*list, place));
    QVERIFY(shorten->isVisibleTo(list));
    QCOMPARE(shorten->text(), QStringLiteral("Сокр&атить до «%1»").arg(shortName));
    const int steps = document.undoStack().count();
    shorten->click();
    QCOMPARE(document.subjectNames().last(), shortName);
    for (int row = 0; row < document.graduateCount(); ++row)
        QCOMPARE(document.graduate(row).grades.last().subject, shortName);
    QTRY_VERIFY(list->putRightFindings().contains(place));
    QVERIFY(!shorten->isVisibleTo(list));
    QCOMPARE(document.undoStack().count(), steps + 1);
    document.undoStack().undo();
    QCOMPARE(document.subjectNames().last(), subject);
    QCOMPARE(document.graduate(1).grades.last().subject, subject);
}

// The table lists what concerns all graduates once at its head, sorts by any column, gives the
// whole table to copy (no blank left at a name's end), and a double-click closes it with the
// finding chosen.
void PrintCheckWindowTest::findingsTable() {
    const auto finding = [](int graduate, PageKind page, const char* field, const char* problem) {
        return CheckFinding{FindingKind::MissingData, graduate,
                            // A graduate without a patronymic: the name ends in a blank.
                            graduate ? QStringLiteral("Выпускник %1 ").arg(graduate) : QString(),
                            page, QString::fromUtf8(field), QString::fromUtf8(problem), QRectF()};
    };
    const QVector<CheckFinding> findings = {
        finding(10, PageKind::SupplementTitle, "Номер аттестата", "не заполнено"),
        finding(2, PageKind::SupplementTitle, "Имя", "не заполнено"),
        finding(0, PageKind::TitleOrdinary, "День выдачи", "а не заполнено"),
    };
    FindingsDialog dialog(findings, true, nullptr);
    auto* table = dialog.findChild<QTableWidget*>("FindingsTable");
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 3);
    // By graduate, in list order (10 after 2), the shared one first.
    QCOMPARE(dialog.tableText(),
             QStringLiteral("Выпускник\tСтраница\tПоле\tЗамечание\n"
                            "для всех выпускников\tТитульный лист аттестата (обычный)\tДень "
                            "выдачи\tа не заполнено\n"
                            "2. Выпускник 2\tТитульный лист приложения\tИмя\tне заполнено\n"
                            "10. Выпускник 10\tТитульный лист приложения\tНомер "
                            "аттестата\tне заполнено"));
    table->sortByColumn(2, Qt::AscendingOrder);
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("День выдачи"));
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("Номер аттестата"));

    dialog.show();
    emit table->cellDoubleClicked(2, 0);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.chosen().has_value());
    QVERIFY(*dialog.chosen() == findings[0]);
    QVERIFY(!dialog.showOnBlank());

    // "Показать на бланке" closes it with the selected finding, to be seen in the preview.
    dialog.show();
    if (const QString folder = qEnvironmentVariable("BLANKOVED_SCREENSHOTS"); !folder.isEmpty())
        dialog.grab().save(QDir(folder).filePath(QStringLiteral("findings-table.png")));
    table->selectRow(0);
    dialog.findChild<QPushButton*>("FindingsShow")->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.showOnBlank());
    QVERIFY(*dialog.chosen() == findings[2]);
}

void PrintCheckWindowTest::findingShownOnTheBlank_data() {
    QTest::addColumn<bool>("issueDayEmpty");
    QTest::addColumn<bool>("secondNumberEmpty");
    QTest::addColumn<int>("finding");   // its place in the list of the check
    QTest::addColumn<int>("selected");  // the graduate selected before
    QTest::addColumn<QString>("field");
    QTest::addColumn<QPointF>("at");  // the field's line on the sheet, millimetres
    QTest::addColumn<int>("shownRow");

    // The supplement's title: the issue day's box at 28 mm (and the blank's 7), 161 mm down
    // (the text's cell 1 mm higher, and the class's offset 2 mm up); the number's at 187 mm,
    // 65,5 mm down.
    QTest::newRow("a date of the school: on the selected graduate's page")
        << true << false << 2 << 1 << "День выдачи" << QPointF(35, 158) << 1;
    QTest::newRow("the second graduate's number: on that graduate's page")
        << false << true << 0 << 0 << "Номер аттестата" << QPointF(194, 62.5) << 1;
}

// "Показать на бланке" in the findings of "Проверить бланки..." opens the preview of the
// finding's graduate and page with its field marked as the one chosen; the list's selection
// moves to that graduate, so that "Печать..." prints the page shown.
void PrintCheckWindowTest::findingShownOnTheBlank() {
    QFETCH(bool, issueDayEmpty);
    QFETCH(bool, secondNumberEmpty);
    QFETCH(int, finding);
    QFETCH(int, selected);
    QFETCH(QString, field);
    QFETCH(QPointF, at);
    QFETCH(int, shownRow);

    QVector<GraduateRecord> records = twoGraduates();
    if (secondNumberEmpty)
        records[1].certNumber.clear();
    ScriptedDialogs dialogs;
    Program p(records);
    if (issueDayEmpty) {
        SchoolSettings settings = p.main->document().settings();
        settings.issueDay.clear();
        setSchoolSettings(*p.main, settings);
    }
    p.main->graduateList().setCurrentRow(selected);
    PrintPreviewDialog* preview = p.main->windows().preview();
    std::optional<PageKind> shown;
    QVector<PreviewMark> marks;
    int row = -1;
    ModalSteps::whileOpen(preview, [&] {
        shown = preview->visiblePage();
        marks = preview->pageView()->marks();
        row = p.main->graduateList().currentRow();
        if (const QString folder = qEnvironmentVariable("BLANKOVED_SCREENSHOTS"); !folder.isEmpty())
            preview->grab().save(QDir(folder).filePath(
                QStringLiteral("finding-shown-%1.png")
                    .arg(QString::fromLatin1(QTest::currentDataTag()).section(u' ', 1, 1))));
        preview->close();
    });
    p.main->findChild<QAction*>("N30")->trigger();
    FindingsDialog* list = findingsList(*p.main);
    QVERIFY(list);
    list->findChild<QTableWidget*>("FindingsTable")->selectRow(rowOfFinding(*list, finding));
    list->findChild<QPushButton*>("FindingsShow")->click();

    QCOMPARE(shown, std::optional<PageKind>(PageKind::SupplementTitle));
    QCOMPARE(row, shownRow);
    const PreviewMark* chosen = nullptr;
    for (const PreviewMark& m : marks)
        if (m.chosen)
            chosen = &m;
    QVERIFY(chosen);
    QCOMPARE(chosen->finding.field, field);
    QVERIFY2(
        qAbs(chosen->areaMm.left() - at.x()) < 0.01 && qAbs(chosen->areaMm.top() - at.y()) < 0.01,
        qPrintable(QStringLiteral("%1 %2").arg(chosen->areaMm.left()).arg(chosen->areaMm.top())));
    QCOMPARE(std::exchange(ModalSteps::problems(), 0), 0);
    QCOMPARE(p.printer->log.size(), 0);
}

// "Печать разметки..." prints the markup sheet of the blank shown, through the current template
// and offsets, and the preview stays open.
void PrintCheckWindowTest::markupFromPreview() {
    ScriptedDialogs dialogs;
    dialogs.answer(true);
    Program p(twoGraduates());
    PrintPreviewDialog* preview = p.main->windows().preview();
    bool open = false;
    ModalSteps::whileOpen(preview, [&] {
        preview->findChild<QPushButton*>("Button3")->click();
        open = preview->isVisible();
        preview->close();
    });
    for (QAction* a : p.main->printCommands().printMenu()->actions())
        if (a->objectName() == QLatin1String("N11"))
            a->trigger();

    QVERIFY(open);
    QCOMPARE(dialogs.calls, QStringList{"printer"});
    RecordingPrintDevice expected;
    PrintMarkupPage(expected, PageKind::SupplementTitle, p.main->templates(),
                    p.main->document().settings());
    QCOMPARE(p.printer->log, expected.log);
    QCOMPARE(std::exchange(ModalSteps::problems(), 0), 0);
}

QTEST_MAIN(PrintCheckWindowTest)
#include "test_printcheckwindow.moc"
