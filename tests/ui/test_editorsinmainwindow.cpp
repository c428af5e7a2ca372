/*
 * Drives the graduate editor and the template editor windows from a full set of windows made by
 * CreateWindows, clicking the main window's buttons, list and menu actions as a user would. In
 * each test a ScriptedDialogs object is created first. It answers each question from a queue given
 * in advance and records every message as "kind: text" in calls, which the test compares at the
 * end. ModalSteps::whileOpen is always set up before the click or action that opens a modal
 * window, so that its steps run inside that window's modal loop. cleanup then fails any test in
 * which such a step reported a problem.
 */
#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "base/textfile.h"
#include "support/classviews.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/samples.h"
#include "support/scripteddialogs.h"
#include "ui/editors/additionalinfodialog.h"
#include "ui/editors/graduateeditordialog.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/projectcommands.h"
#include "ui/main/schoolsettingspanel.h"
#include "ui/main/subjectlistpanel.h"
#include "ui/main/windowset.h"
#include "ui/templates/templateeditorwindow.h"

// The graduate editor and the template windows reached the way the clerk reaches them: through
// the main window's buttons, list and menu.

namespace {

// Caption suffix; the window title is the loaded template file name, then " - ", then this text.
const QString kTitle = QStringLiteral("Бланковед - Заполнение школьных аттестатов");
// The template closing question as ScriptedDialogs records it, with its "warning: " kind prefix.
const QString kTemplatesQuestion =
    QStringLiteral("warning: Изменения в макете не сохранены. Сохранить перед закрытием?");

const QString kGleb = samples::ladozhskyLine();

// Looks up the line edit named EditN in the given window, so n counts from 1 as the control names
// do.
QLineEdit* edit(QWidget* window, int n) {
    return control<QLineEdit>(window, QStringLiteral("Edit%1").arg(n));
}

// Types a graduate into the open editor: the twelve fields and a grade per grid row.
void typeGraduate(GraduateEditorDialog* form, const QStringList& fields,
                  const QStringList& grades) {
    // Field i goes into Edit(i+1); a shorter list leaves the later edits as they are, which the
    // second graduate relies on with only nine fields.
    for (int i = 0; i < fields.size(); ++i)
        edit(form, i + 1)->setText(fields.at(i));
    // Column 1 of the grid holds the grades in the grid's subject order; grades must not outnumber
    // the grid rows, or item() has no cell to return.
    auto* grid = control<QTableWidget>(form, "StringGrid1");
    for (int row = 0; row < grades.size(); ++row)
        grid->item(row, 1)->setText(grades.at(row));
}

const QStringList kGlebFields = samples::ladozhskyFields();

}  // namespace

class TestEditorsInMainWindow : public QObject {
    Q_OBJECT

  private slots:
    // Modal editors are hidden and closed over and over, so the application must not quit when its
    // last visible window goes away.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() {
        // problems() is reset through the reference it returns, so a failure in one test is not
        // counted again in the next.
        const int problems = std::exchange(ModalSteps::problems(), 0);
        QCOMPARE(problems, 0);
    }

    // The first graduate takes the placeholder row's place, the second gets a row of its own;
    // both are saved with the exact record line and the name built from it.
    void addFirstAndSecondGraduate() {
        ScriptedDialogs dialogs;
        const auto w = CreateWindows({});
        // The blank line and the trailing newline add no subjects, so the grid shows two rows
        // (Алгебра, История), as checked below.
        setSubjects(*w, "Алгебра\n\nИстория\n");
        GraduateEditorDialog* form = w->windows().graduateEditor();
        // A fresh set of windows starts unmodified, so the flag checked after saving can only come
        // from the editor.
        QVERIFY(!w->document().isModified());

        // These steps run once Button7 below opens the editor modally; Button2 saves and closes
        // it.
        ModalSteps::whileOpen(form, [&] {
            QCOMPARE(control<QTableWidget>(form, "StringGrid1")->rowCount(), 2);
            typeGraduate(form, kGlebFields, {"5", "4"});
            control<QPushButton>(form, "Button2")->click();
        });
        control<QPushButton>(w.get(), "Button7")->click();
        QCOMPARE(listRows(*w), 1);
        // The list name joins surname, first name and patronymic with spaces, taken from the
        // record line.
        QCOMPARE(graduateAt(*w, 0),
                 (GraduateEntry{QStringLiteral("Ладожский Глеб Олегович"), kGleb}));
        QVERIFY(w->document().isModified());

        ModalSteps::whileOpen(form, [&] {
            QCOMPARE(edit(form, 1)->text(), QString());  // "Добавить" starts empty
            typeGraduate(form,
                         {"Абрамов", "Олег", "", "Абрамову", "Олегу", "", "01", "мая", "1994"},
                         {"", "3"});
            control<QPushButton>(form, "Button2")->click();
        });
        control<QPushButton>(w.get(), "Button7")->click();
        QCOMPARE(listRows(*w), 2);
        QCOMPARE(graduateAt(*w, 0).recordLine, kGleb);
        // Empty patronymic leaves a trailing space in the name. 21 separators follow the ninth
        // piece: 3 for the empty Edit10 to Edit12, 17 for the additional lines, and 1 before the
        // grades piece. Алгебра has no grade, so only История#3 is written.
        QCOMPARE(graduateAt(*w, 1),
                 (GraduateEntry{QStringLiteral("Абрамов Олег "),
                                QStringLiteral("Абрамов|Олег||Абрамову|Олегу||01|мая|1994") +
                                    QString(21, u'|') + "История#3"}));
        QCOMPARE(w->graduateList().currentRow(), 1);  // the new graduate is selected
        QCOMPARE(dialogs.calls, QStringList());
    }

    // A double-click on a graduate edits that graduate in its row; a grade for a subject that
    // is no longer listed is not shown and is gone after saving. The 17 lines come with it.
    void doubleClickEditsTheGraduateInPlace() {
        ScriptedDialogs dialogs;
        const auto w = CreateWindows({});
        setSubjects(*w, "История\nАлгебра");
        const QString other = QStringLiteral("Абрамов|Олег|||||||||||||||||||||||||||");
        const QString stored = QStringLiteral(
                                   "Ладожский|Глеб|Олегович|Ладожскому|Глебу|Олеговичу|02|марта|"
                                   "1994|37|БС|0000011|Изучал") +
                               QString(16, u'|') + "|Черчение#5|Алгебра#4";
        setGraduates(*w, {{"Абрамов Олег ", other}, {"Ладожский Глеб Олегович", stored}});
        GraduateEditorDialog* form = w->windows().graduateEditor();

        // The mouse clicks below need real on-screen geometry, so the window must be shown and
        // exposed first.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        control<QAction>(w.get(), "N9")->trigger();
        auto* list = control<QTableView>(w.get(), "StringGrid1");
        const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
        // The single click only selects the second row; the double-click further down is what
        // opens the editor.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);

        ModalSteps::whileOpen(form, [&] {
            QCOMPARE(edit(form, 1)->text(), QStringLiteral("Ладожский"));
            // The additional-information window is filled from the same record: its first line is
            // the 13th piece.
            QCOMPARE(edit(w->windows().additionalInfo(), 1)->text(), QStringLiteral("Изучал"));
            auto* grid = control<QTableWidget>(form, "StringGrid1");
            // Row 0 is История, which has no grade in the stored line, and the Черчение grade has
            // no row at all.
            QCOMPARE(grid->item(0, 1)->text(), QString());
            QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("4"));
            edit(form, 3)->setText("Олегович-младший");
            control<QPushButton>(form, "Button2")->click();
        });
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(listRows(*w), 2);
        // Editing in place leaves the first row's record exactly as it was.
        QCOMPARE(graduateAt(*w, 0).recordLine, other);
        QCOMPARE(graduateAt(*w, 1),
                 (GraduateEntry{
                     QStringLiteral("Ладожский Глеб Олегович-младший"),
                     QStringLiteral("Ладожский|Глеб|Олегович-младший|Ладожскому|Глебу|Олеговичу|"
                                    "02|марта|1994|37|БС|0000011|Изучал") +
                         QString(16, u'|') + "|Алгебра#4"}));
        QCOMPARE(dialogs.calls, QStringList());
    }

    // "Изменить" on the placeholder row opens nothing; "Отмена" and the close box leave the
    // list and the project flag as they were.
    void nothingChangesWithoutSaving() {
        ScriptedDialogs dialogs;
        // Two "leave without saving" answers, one for each typed-and-abandoned pass of the loop
        // below.
        dialogs.answer(true).answer(true);  // leave without saving, twice
        const auto w = CreateWindows({});
        GraduateEditorDialog* form = w->windows().graduateEditor();
        bool opened = false;
        // Had Button8 opened the editor modally, this timer would fire inside its loop and hide
        // it. Otherwise it fires during processEvents, with the form still hidden, so opened stays
        // false.
        QTimer::singleShot(0, form, [&] {
            opened = form->isVisible();
            form->hide();
        });
        // The list holds only its placeholder row here, so this click must open nothing.
        control<QPushButton>(w.get(), "Button8")->click();
        QCoreApplication::processEvents();
        QVERIFY(!opened);

        setGraduates(*w, {{"Ладожский Глеб Олегович", kGleb}});
        // false leaves with "Отмена" (Button1), true with the close box; both are asked the
        // discard question because a field was typed.
        for (bool closeBox : {false, true}) {
            ModalSteps::whileOpen(form, [&] {
                edit(form, 1)->setText("Другой");
                if (closeBox)
                    form->close();
                else
                    control<QPushButton>(form, "Button1")->click();
            });
            control<QPushButton>(w.get(), "Button8")->click();
            QCOMPARE(w->document().projectData().graduates,
                     (QVector<GraduateEntry>{{"Ладожский Глеб Олегович", kGleb}}));
        }
        // Closed with nothing typed, so no question is asked and nothing is added.
        ModalSteps::whileOpen(form, [&] { form->close(); });
        control<QPushButton>(w.get(), "Button7")->click();
        QCOMPARE(listRows(*w), 1);
        QVERIFY(!w->document().isModified());
        // Exactly two questions: the untouched close and the placeholder click asked none.
        QCOMPARE(dialogs.calls,
                 QStringList(2,
                             "confirmYesNo: Закрыть без сохранения? Введённые данные будут "
                             "потеряны."));
    }

    // The template windows open from the menu on the one template set: "Отмена" restores,
    // "Сохранить" and a changed value left through the close box make the closing question ask.
    void templateWindowsFromTheMenu() {
        ScriptedDialogs dialogs;
        const auto w = CreateWindows({});
        TemplateEditorWindow* special = w->windows().templateEditor(TemplatePage::TitleSpecial);
        ModalSteps::whileOpen(special, [&] {
            // Escape acts as "Отмена": both edited values return to what they were on opening (51
            // and 5), and the modified flag stays clear.
            edit(special, 2)->setText("60");
            edit(special, 41)->setText("9");
            QTest::keyClick(edit(special, 41), Qt::Key_Escape);
        });
        control<QAction>(w.get(), "N23")->trigger();
        QCOMPARE(w->templates().value(TemplatePage::TitleSpecial, 2), QStringLiteral("51"));
        QCOMPARE(w->templates().value(TemplatePage::TitleSpecial, 41), QStringLiteral("5"));
        QVERIFY(!w->state().templateModified);
        // With nothing modified, closeQuestions lets the program close without asking anything.
        QVERIFY(w->closeQuestions());

        TemplateEditorWindow* ordinary = w->windows().templateEditor(TemplatePage::TitleOrdinary);
        ModalSteps::whileOpen(ordinary, [&] {
            // Leaving through the close box keeps the typed value and marks the templates
            // modified.
            edit(ordinary, 2)->setText("50");
            ordinary->close();
        });
        control<QAction>(w.get(), "N22")->trigger();
        QCOMPARE(w->templates().value(TemplatePage::TitleOrdinary, 2), QStringLiteral("50"));
        QVERIFY(w->state().templateModified);

        // The flag is cleared by hand to show that Button1 marks it again on its own, without any
        // change of value.
        w->state().templateModified = false;
        ModalSteps::whileOpen(ordinary,
                              [&] { control<QPushButton>(ordinary, "Button1")->click(); });
        control<QAction>(w.get(), "N22")->trigger();
        QVERIFY(w->state().templateModified);
        // "No" to the closing question still allows closing, without saving; it is the only
        // question asked in this test.
        dialogs.answer(Dialogs::Answer::No);
        QVERIFY(w->closeQuestions());
        QCOMPARE(dialogs.calls, QStringList({kTemplatesQuestion}));
    }

    // Load and save through the menu: the caption names the file, an editor opened afterwards
    // shows the loaded values, and the closing question's Yes saves through Save as.
    void templateFileCommandsFromTheMenu() {
        QTemporaryDir dir;
        const QString loaded = dir.filePath("школа.mkt");
        TemplateSet file;
        file.value(0) = QStringLiteral("150");
        file.value(1) = QStringLiteral("48,5");
        file.value(2) = QStringLiteral("120");
        // Writes values 0 to 2 to the file that the open dialog below is answered with.
        WriteTemplateFile(loaded, file);
        ScriptedDialogs dialogs;
        const auto w = CreateWindows({});
        // Queued answer for the open-file dialog that the menu action raises.
        dialogs.answer(loaded);
        control<QAction>(w.get(), "N27")->trigger();
        QCOMPARE(w->windowTitle(), "школа.mkt - " + kTitle);
        TemplateEditorWindow* ordinary = w->windows().templateEditor(TemplatePage::TitleOrdinary);
        ModalSteps::whileOpen(ordinary, [&] {
            QCOMPARE(edit(ordinary, 1)->text(), QStringLiteral("150"));
            QCOMPARE(edit(ordinary, 4)->text(), QStringLiteral("155,5"));
            control<QPushButton>(ordinary, "Button1")->click();
        });
        // Button1 in the ordinary template editor marks the templates modified even though the
        // loaded values were not touched.
        control<QAction>(w.get(), "N22")->trigger();
        QVERIFY(w->state().templateModified);

        // Yes to the closing question saves under a new name, chosen in the save dialog.
        w->state().templatePath.clear();
        // The name is given without an extension; the saved file gets ".mkt" added, as the read
        // below shows.
        dialogs.answer(Dialogs::Answer::Yes).answer(dir.filePath("новый"));
        QVERIFY(w->closeQuestions());
        // Values are written one per line with CRLF endings: 3 + 2 + 4 + 2 + 3 = 14 bytes cover
        // the first three.
        QCOMPARE(ReadWholeFile(dir.filePath("новый.mkt")).left(14),
                 QByteArray("150\r\n48,5\r\n120"));
        // A successful save clears the modified flag and renames the caption after the new file.
        QVERIFY(!w->state().templateModified);
        QCOMPARE(w->windowTitle(), "новый.mkt - " + kTitle);
        QCOMPARE(dialogs.calls, QStringList({"open: Файлы макетов аттестатов (*.mkt)",
                                             "message: Макет успешно загружен", kTemplatesQuestion,
                                             "save: Выберите файл для сохранения базы данных "
                                             "аттестатов|Файлы макетов аттестатов (*.mkt)"}));
    }
};

QTEST_MAIN(TestEditorsInMainWindow)
#include "test_editorsinmainwindow.moc"
