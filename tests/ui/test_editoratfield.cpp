/*
 * Checks that the graduate editor opens focused and marked on the field a problem concerns, then
 * starts clean when opened again. Each row builds three graduates from the print fixtures and
 * spoils the second with one kDefects entry. readAndCancel arms ModalSteps::whileOpen to read the
 * editor's focus with focusOf and cancel it. For a finding, CheckPage runs on the spoiled record
 * under the same settings and subjects as the window. For the summary, the modal summary dialog is
 * handled from a zero timer queued before its action is triggered.
 */
#include <QtTest>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <map>

#include "print/printcheck.h"
#include "support/classviews.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/printfixtures.h"
#include "support/scripteddialogs.h"
#include "support/windowtest.h"
#include "ui/editors/graduateeditordialog.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/windowset.h"

// The graduate editor opened at the field to put right: from a finding of the check (the
// findings table's double-click ends in MainWindow::openFinding) and from a line of the class
// summary's list of what the records lack.

namespace {

// What is wrong with the second of three graduates, each graded "5" in three subjects.
const std::map<QString, std::function<void(GraduateRecord&)>> kDefects = {
    {"no dative surname", [](GraduateRecord& r) { r.surnameDat.clear(); }},
    {"no dative first name", [](GraduateRecord& r) { r.firstNameDat.clear(); }},
    {"long dative first name", [](GraduateRecord& r) { r.firstNameDat = QString(90, u'Ж'); }},
    {"long surname", [](GraduateRecord& r) { r.surnameNom = QString(90, u'Ж'); }},
    {"no number", [](GraduateRecord& r) { r.certNumber.clear(); }},
    {"month as a number", [](GraduateRecord& r) { r.birthMonth = QStringLiteral("3"); }},
    {"no birth month", [](GraduateRecord& r) { r.birthMonth.clear(); }},
    {"long additional line 3", [](GraduateRecord& r) { r.additionalInfo[2] = QString(150, u'Ж'); }},
    {"long second grade", [](GraduateRecord& r) { r.grades[1].grade = QString(40, u'Ж'); }},
    {"empty second grade", [](GraduateRecord& r) { r.grades[1].grade.clear(); }},
    {"no grades", [](GraduateRecord& r) { r.grades.clear(); }},
};

// std::map::at throws on an unknown defect name, so a mistyped data row ends the test instead of
// passing unnoticed.
GraduateRecord defective(const QString& defect) {
    GraduateRecord r = fixtures::record(3);
    kDefects.at(defect)(r);
    return r;
}

// The first finding of the check about the graduate: what the findings table would list.
std::optional<CheckFinding> checkFinding(PageKind page, const GraduateRecord& record) {
    // Uses the same settings and three subjects that openedAtTheField gives the window.
    PrintInputs inputs;
    inputs.row = fixtures::entry(record);
    inputs.subjects = fixtures::subjects(3);
    inputs.settings = fixtures::settings(UnusedFieldMode::ZCentredEachLine);
    CheckPrinter printer;
    printer.fixedCharWidth = 40;  // about 1.7 mm a character
    // Keeps the first finding for graduate 2, the spoiled second of the three.
    for (const CheckFinding& f : CheckPage(page, inputs, printer, 2))
        if (f.graduate == 2)
            return f;
    // nullopt when the check finds nothing for that graduate, which the caller's QVERIFY turns
    // into a failure.
    return std::nullopt;
}

// The editor's focus as the test names it: "Edit8", "Button3", "StringGrid1 row 2", with
// " marked" when the field carries the mark (an edit: coloured, its text selected; a grade: its
// subject coloured).
QString focusOf(GraduateEditorDialog* editor) {
    QWidget* focus = editor->focusWidget();
    auto* grid = control<QTableWidget>(editor, "StringGrid1");
    // Focus on the grid or on a cell editor inside it both count as the grid.
    if (focus == grid || grid->isAncestorOf(focus)) {
        const int row = grid->currentRow();
        // A grade row counts as marked when its subject cell's background differs from the
        // palette's Button colour.
        const bool marked =
            grid->item(row, 0)->background().color() != editor->palette().color(QPalette::Button);
        // Rows are shown from 1: current row 1 reads "StringGrid1 row 2".
        return QStringLiteral("StringGrid1 row %1").arg(row + 1) +
               (marked ? QStringLiteral(" marked") : QString());
    }
    const auto* edit = qobject_cast<QLineEdit*>(focus);
    // Only a line edit can be marked: it needs a style sheet and all of its text selected. Buttons
    // and other widgets never carry " marked".
    const bool marked =
        edit && !edit->styleSheet().isEmpty() && edit->selectedText() == edit->text();
    // "nothing" when no widget in the editor has focus.
    return (focus ? focus->objectName() : QStringLiteral("nothing")) +
           (marked ? QStringLiteral(" marked") : QString());
}

}  // namespace

class TestEditorAtField : public WindowTest {
    Q_OBJECT

  private slots:
    void openedAtTheField_data();
    void openedAtTheField();
};

void TestEditorAtField::openedAtTheField_data() {
    QTest::addColumn<bool>("fromSummary");  // else from a finding of the check of `page`
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("defect");
    QTest::addColumn<QString>("focus");

    const auto finding = [](const char* name, PageKind page, const char* defect,
                            const char* focus) {
        QTest::newRow(name) << false << int(page) << QString::fromUtf8(defect)
                            << QString::fromUtf8(focus);
    };
    // Summary rows carry page 0, which the test does not use.
    const auto summary = [](const char* name, const char* defect, const char* focus) {
        QTest::newRow(name) << true << 0 << QString::fromUtf8(defect) << QString::fromUtf8(focus);
    };
    finding("check: dative surname missing", PageKind::TitleOrdinary, "no dative surname",
            "Edit4 marked");
    finding("check: title page's first name too long", PageKind::TitleSpecial,
            "long dative first name", "Edit5 marked");
    finding("check: supplement's surname too long", PageKind::SupplementTitle, "long surname",
            "Edit1 marked");
    finding("check: number missing", PageKind::SupplementTitle, "no number", "Edit12 marked");
    finding("check: month typed as a number", PageKind::SupplementTitle, "month as a number",
            "Edit8 marked");
    // The long third additional line leads to Button3, which focusOf never reports as marked.
    finding("check: additional line too long", PageKind::SupplementTitle, "long additional line 3",
            "Button3");
    finding("check: second subject's grade too long", PageKind::SupplementGrades,
            "long second grade", "StringGrid1 row 2 marked");
    finding("check: no grade at all", PageKind::SupplementGrades, "no grades",
            "StringGrid1 row 1 marked");
    summary("summary: birth date", "no birth month", "Edit8 marked");
    summary("summary: number", "no number", "Edit12 marked");
    summary("summary: dative name", "no dative first name", "Edit5 marked");
    summary("summary: a grade", "empty second grade", "StringGrid1 row 2 marked");
    summary("summary: no grade at all", "no grades", "StringGrid1 row 1 marked");
}

void TestEditorAtField::openedAtTheField() {
    QFETCH(bool, fromSummary);
    QFETCH(int, page);
    QFETCH(QString, defect);
    QFETCH(QString, focus);

    ScriptedDialogs dialogs;
    const auto main = CreateWindows({});
    MainWindow& w = *main;
    setSchoolSettings(w, fixtures::settings(UnusedFieldMode::ZCentredEachLine));
    setSubjects(w, fixtures::subjects(3).join(u'\n'));
    const GraduateRecord second = defective(defect);
    setGraduates(w, {fixtures::entry(fixtures::record(3)), fixtures::entry(second),
                     fixtures::entry(fixtures::record(3))});
    // The same editor object is read at both openings.
    GraduateEditorDialog* editor = w.windows().graduateEditor();

    QString opened;
    // Arms the steps before the call that opens the modal editor, so they run while it is open.
    // Arming them afterwards would leave the editor waiting.
    const auto readAndCancel = [&] {
        ModalSteps::whileOpen(editor, [&] {
            opened = focusOf(editor);
            control<QPushButton>(editor, "Button1")->click();  // "Отмена": nothing was typed
        });
    };
    if (fromSummary) {
        // The summary dialog is modal and its trigger returns only once it closes. Its steps are
        // therefore queued on a zero timer beforehand.
        QTimer::singleShot(0, &w, [&] {
            auto* summaryWindow = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(summaryWindow && summaryWindow->objectName() == "SummaryForm");
            auto* gaps = control<QListWidget>(summaryWindow, "MissingList");
            QCOMPARE(gaps->count(), 1);  // the second graduate's gap alone
            // Armed before activating the item, because activation opens the editor.
            readAndCancel();
            emit gaps->itemActivated(gaps->item(0));
            // Closing the summary lets the trigger call return.
            summaryWindow->reject();
        });
        control<QAction>(&w, "SummaryItem")->trigger();
    } else {
        const std::optional<CheckFinding> found = checkFinding(PageKind(page), second);
        QVERIFY(found);
        readAndCancel();
        w.openFinding(*found);
    }
    QCOMPARE(opened, focus);
    // Opening at a field also selects the second graduate in the list.
    QCOMPARE(w.graduateList().currentRow(), 1);

    // Opened again as "Изменить" does, the editor starts at the surname with no mark left.
    readAndCancel();
    // Opens the editor as "Изменить" does; readAndCancel was armed just before.
    w.graduateList().editGraduate();
    QCOMPARE(opened, QStringLiteral("Edit1"));
    // Each field named Edit plus digits must have lost its style sheet, so the mark from the first
    // opening is gone.
    for (const QLineEdit* field :
         editor->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^Edit\\d+$"))))
        QVERIFY2(field->styleSheet().isEmpty(), qPrintable(field->objectName()));
    // No message box appeared on either path.
    QCOMPARE(dialogs.calls, QStringList());
}

QTEST_MAIN(TestEditorAtField)
#include "test_editoratfield.moc"
