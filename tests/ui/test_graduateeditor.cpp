#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>

#include "records/graduatefields.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/samples.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "ui/editors/additionalinfodialog.h"
#include "ui/editors/graduateeditordialog.h"

namespace {

const QString kNoGrades = QStringLiteral(
    "confirmOkCancel: Оценки не заполнены. Нажмите «ОК» для сохранения выпускника без оценок "
    "или «Отмена» для продолжения ввода.");
const QString kDiscard =
    QStringLiteral("confirmYesNo: Закрыть без сохранения? Введённые данные будут потеряны.");

// The editor with its additional-information window, as the program creates them.
struct Editor {
    AdditionalInfoDialog info;
    GraduateEditorDialog form;
    QSignalSpy modified{&form, &GraduateEditorDialog::projectModified};
    Editor() { form.setAdditionalInfoWindow(&info); }

    QLineEdit* edit(int n) const {
        return control<QLineEdit>(form, QStringLiteral("Edit%1").arg(n));
    }
    QLineEdit* infoLine(int n) const {
        return control<QLineEdit>(info, QStringLiteral("Edit%1").arg(n));
    }
    QTableWidget* grid() const { return control<QTableWidget>(form, "StringGrid1"); }
    void click(const char* button) const { control<QPushButton>(form, button)->click(); }
    // Types the twelve personal fields; an empty text leaves the field empty.
    void fill(const QStringList& texts) const {
        for (int i = 0; i < texts.size(); ++i)
            edit(i + 1)->setText(texts.at(i));
    }
    QStringList subjects() const {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << grid()->item(r, 0)->text();
        return out;
    }
    QStringList grades() const {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << grid()->item(r, 1)->text();
        return out;
    }
};

const QStringList kGlebFields = samples::ladozhskyFields();

// The graduate the editor returned, as a line of the graduates file, or "none".
QString lineOf(const std::optional<GraduateRecord>& record) {
    return record ? FormatRecordLine(*record) : QStringLiteral("none");
}

const QString kGlebPrefix = QStringLiteral(
    "Ладожский|Глеб|Олегович|Ладожскому|Глебу|Олеговичу|02|марта|1994|37|БС|0000011|");

// Shows the editor as the clerk has it, with the keyboard focus inside, so that leaving a field
// is a real change of focus.
void showForTyping(GraduateEditorDialog& form) {
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// Types `text` into a field and leaves it for the next one.
void typeAndLeave(QLineEdit* field, QLineEdit* next, const QString& text) {
    field->setFocus();
    field->selectAll();
    field->insert(text);  // as typed (the test keyboard has no Cyrillic letters)
    next->setFocus();
}

}  // namespace

class GraduateEditorTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() {
        const int problems = std::exchange(ModalSteps::problems(), 0);
        QCOMPARE(problems, 0);
    }

    void proposesDatives_data();
    void proposesDatives();
    void proposalKeepsTheClerksForms();

    // Every button has its own accelerator letter.
    void accelerators() {
        Editor e;
        for (QDialog* window : {static_cast<QDialog*>(&e.form), static_cast<QDialog*>(&e.info)}) {
            QList<QKeySequence> keys;
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                const QKeySequence key = QKeySequence::mnemonic(button->text());
                QVERIFY2(!key.isEmpty() && !keys.contains(key), qPrintable(button->text()));
                keys << key;
            }
        }
    }

    void windowHasItsControls() {
        Editor e;
        QCOMPARE(e.form.windowTitle(), QStringLiteral("Выпускник"));
        QCOMPARE(e.edit(1)->toolTip(), QStringLiteral("(напр., Ладожский)"));
        QCOMPARE(e.edit(12)->toolTip(), QStringLiteral("(например, 0000011)"));
        QCOMPARE(e.grid()->columnWidth(1), 60);
        // The subjects take the grid's width beside the grades, also when the window grows.
        e.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.form));
        QCOMPARE(e.grid()->columnWidth(0) + 60, e.grid()->viewport()->width());
        const QSize grid = e.grid()->size();
        e.form.resize(e.form.size() + QSize(300, 200));
        QTRY_COMPARE(e.grid()->columnWidth(0) + 60, e.grid()->viewport()->width());
        QVERIFY(e.grid()->width() > grid.width() && e.grid()->height() > grid.height());
        e.form.hide();
        QCOMPARE(e.grid()->verticalHeader()->defaultSectionSize(), 18);
        QCOMPARE(e.grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Предметы"));
        QCOMPARE(e.grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Оценки"));
        QVERIFY(e.form.findChild<QPushButton*>("Button2")->isDefault());
        QCOMPARE(e.info.windowTitle(), QStringLiteral("Дополнительные сведения"));
    }

    // A full graduate: the fields, one grade typed into the cell editor, one set directly, a
    // subject left without a grade, and two lines of additional information.
    void addSavesTheExactLine() {
        ScriptedDialogs dialogs;
        Editor e;
        ModalSteps::whileOpen(&e.form, [&] {
            QCOMPARE(e.subjects(), QStringList({"Алгебра", "Химия", "История"}));
            QCOMPARE(e.grades(), QStringList({"", "", ""}));
            e.fill(kGlebFields);
            // The first grade cell has its editor open as soon as the grid has the focus.
            e.grid()->setFocus();
            QTRY_VERIFY(e.grid()->indexWidget(e.grid()->model()->index(0, 1)));
            QTest::keyClicks(e.grid()->indexWidget(e.grid()->model()->index(0, 1)), "5");
            // Enter takes the grade and opens the next one; it does not save the graduate.
            QTest::keyClick(e.grid()->indexWidget(e.grid()->model()->index(0, 1)), Qt::Key_Return);
            QCOMPARE(e.grid()->item(0, 1)->text(), QStringLiteral("5"));
            QVERIFY(e.form.isVisible());
            QTRY_VERIFY(e.grid()->indexWidget(e.grid()->model()->index(1, 1)));
            e.grid()->item(2, 1)->setText(QStringLiteral("4"));
            ModalSteps::whileOpen(&e.info, [&] {
                e.infoLine(1)->setText(QStringLiteral("Изучил(а) факультативно"));
                e.infoLine(17)->setText(QStringLiteral("черчение"));
                e.info.findChild<QPushButton*>("Button1")->click();
            });
            e.click("Button3");
            e.click("Button2");
        });
        const auto record = e.form.addGraduate({"Алгебра", "Химия", "История"});
        QCOMPARE(lineOf(record), kGlebPrefix + "Изучил(а) факультативно" + QString(16, u'|') +
                                     "черчение|Алгебра#5|История#4");
        QCOMPARE(dialogs.calls, QStringList());
        QCOMPARE(e.modified.count(), 2);  // "Готово" of the 17 lines and "Сохранить"
        // The grade cells are emptied on closing; the fields keep their texts.
        QCOMPARE(e.grades(), QStringList({"", "", ""}));
        QCOMPARE(e.edit(1)->text(), QStringLiteral("Ладожский"));
    }

    // Only the seven required fields and no grade: OK saves a line of empty pieces, Cancel
    // keeps the window open.
    void addWithoutGrades() {
        ScriptedDialogs dialogs;
        dialogs.answer(false).answer(true);
        Editor e;
        e.fill(kGlebFields);  // "Добавить" empties what an earlier graduate left behind
        ModalSteps::whileOpen(&e.form, [&] {
            QCOMPARE(e.edit(1)->text(), QString());
            e.fill({"Ладожский", "Глеб", "", "Ладожскому", "Глебу", "", "02", "марта", "1994"});
            e.click("Button2");
            QVERIFY(e.form.isVisible());
            e.click("Button2");
        });
        const auto record = e.form.addGraduate({"Алгебра"});
        // 29 pieces, so 28 separators and none trailing.
        QCOMPARE(lineOf(record), QStringLiteral("Ладожский|Глеб||Ладожскому|Глебу||02|марта|1994") +
                                     QString(20, u'|'));
        QCOMPARE(dialogs.calls, QStringList({kNoGrades, kNoGrades}));
        QCOMPARE(e.modified.count(), 2);
    }

    // The message names every required field left empty and the focus goes to the first.
    void missingRequiredField_data() {
        QTest::addColumn<QList<int>>("emptyEdits");
        QTest::addColumn<QString>("names");
        for (int n : {1, 2, 4, 5, 7, 8, 9})
            QTest::addRow("Edit%d", n) << QList<int>{n} << PersonalFieldName(n - 1);
        QTest::newRow("dative first name and birth year")
            << QList<int>{9, 5} << "Имя (в дательном падеже), Год рождения";
    }
    void missingRequiredField() {
        QFETCH(QList<int>, emptyEdits);
        QFETCH(QString, names);
        ScriptedDialogs dialogs;
        dialogs.answer(true);  // leave without saving
        Editor e;
        QWidget* focused = nullptr;
        ModalSteps::whileOpen(&e.form, [&] {
            e.fill(kGlebFields);
            for (int n : emptyEdits)
                e.edit(n)->clear();
            e.grid()->item(0, 1)->setText(QStringLiteral("5"));
            e.click("Button2");
            QVERIFY(e.form.isVisible());
            QCOMPARE(e.grid()->item(0, 1)->text(), QStringLiteral("5"));
            focused = e.form.focusWidget();
            e.form.close();
        });
        QVERIFY(!e.form.addGraduate({"Алгебра"}).has_value());
        QCOMPARE(dialogs.calls,
                 QStringList(
                     {"message: Минимальный набор полей не заполнен: " + names + ".", kDiscard}));
        QCOMPARE(focused, e.edit(*std::min_element(emptyEdits.begin(), emptyEdits.end())));
        QCOMPARE(e.modified.count(), 1);  // marked also when the save is refused
    }

    // A birth month typed as its number becomes the word when the clerk leaves the field, or at
    // the latest when he saves; what is no date is refused with the field to correct focused.
    void birthDate_data() {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownOnLeaving");
        QTest::addColumn<QString>("refusal");  // empty: saved
        QTest::addColumn<QString>("stored");
        QTest::newRow("month 3") << 8 << "3"
                                 << "марта"
                                 << ""
                                 << "02|марта|1994";
        QTest::newRow("month 11") << 8 << "11"
                                  << "ноября"
                                  << ""
                                  << "02|ноября|1994";
        QTest::newRow("month 13") << 8 << "13"
                                  << "13"
                                  << "Дата рождения: «13» — не месяц: месяц пишется словом в "
                                     "родительном падеже, например «марта»."
                                  << "";
        QTest::newRow("year with a letter O")
            << 9 << "199O"
            << "199O"
            << "Дата рождения: «199O» — не год: год пишется четырьмя цифрами, например «2007»."
            << "";
        QTest::newRow("day 0") << 7 << "0"
                               << "0"
                               << "Дата рождения: «0» — не день: день пишется числом от 1 до 31."
                               << "";
    }
    void birthDate() {
        QFETCH(int, edit);
        QFETCH(QString, typed);
        QFETCH(QString, shownOnLeaving);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        for (bool leaving : {true, false}) {
            ScriptedDialogs dialogs;
            dialogs.answer(true);  // leave without saving after a refusal
            Editor e;
            QString shown;
            QWidget* focused = nullptr;
            ModalSteps::whileOpen(&e.form, [&] {
                e.fill(kGlebFields);
                e.grid()->item(0, 1)->setText(QStringLiteral("5"));
                if (leaving) {
                    e.form.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&e.form));
                    typeAndLeave(e.edit(edit), e.edit(edit == 9 ? 8 : 9), typed);
                    shown = e.edit(edit)->text();
                } else {
                    e.edit(edit)->setText(typed);
                }
                e.click("Button2");
                if (e.form.isVisible()) {
                    focused = e.form.focusWidget();
                    e.form.close();
                }
            });
            const auto record = e.form.addGraduate({"Алгебра"});
            if (leaving)
                QCOMPARE(shown, shownOnLeaving);
            if (refusal.isEmpty()) {
                QVERIFY(lineOf(record).contains("|" + stored + "|"));
                QCOMPARE(dialogs.calls, QStringList());
            } else {
                QVERIFY(!record);
                QCOMPARE(dialogs.calls, QStringList({"message: " + refusal, kDiscard}));
                QCOMPARE(focused, e.edit(edit));
            }
        }
    }

    // A field that would shift every later piece of the line is refused, named, and the
    // window stays open.
    void refusesSeparators_data() {
        QTest::addColumn<int>("edit");       // personal field, or 0
        QTest::addColumn<int>("infoLine");   // additional line, or 0
        QTest::addColumn<QString>("grade");  // grade of the first subject
        QTest::addColumn<QString>("expected");
        const QString tail = QStringLiteral(
            "\": этим знаком в базе выпускников разделяются поля, поэтому сохранить его нельзя. "
            "Уберите этот знак и сохраните снова.");
        QTest::newRow("surname") << 1 << 0 << "5"
                                 << "Поле \"Фамилия (в именительном падеже)\" содержит знак \"|" +
                                        tail;
        QTest::newRow("optional series") << 11 << 0 << "5"
                                         << "Поле \"Серия аттестата\" содержит знак \"|" + tail;
        QTest::newRow("additional line")
            << 0 << 17 << "5"
            << "Строка 17 дополнительных сведений содержит знак \"|" + tail;
        QTest::newRow("grade with bar")
            << 0 << 0 << "5|4"
            << "Оценка по предмету \"Алгебра\" содержит знак \"|" + tail;
        QTest::newRow("grade with hash")
            << 0 << 0 << "5#"
            << "Оценка по предмету \"Алгебра\" содержит знак \"#" + tail;
    }
    void refusesSeparators() {
        QFETCH(int, edit);
        QFETCH(int, infoLine);
        QFETCH(QString, grade);
        QFETCH(QString, expected);
        ScriptedDialogs dialogs;
        dialogs.answer(true);  // leave without saving
        Editor e;
        ModalSteps::whileOpen(&e.form, [&] {
            e.fill(kGlebFields);
            if (edit)
                e.edit(edit)->setText(e.edit(edit)->text() + "|x");
            if (infoLine)
                e.infoLine(infoLine)->setText("a|b");
            e.grid()->item(0, 1)->setText(grade);
            e.click("Button2");
            QVERIFY(e.form.isVisible());
            e.click("Button1");
        });
        QVERIFY(!e.form.addGraduate({"Алгебра"}).has_value());
        QCOMPARE(dialogs.calls, QStringList({"message: " + expected, kDiscard}));
    }

    // The grid follows the current subject list: a grade for a subject no longer listed is
    // not shown and is gone after saving; a subject listed twice shows its grade in both rows
    // and is written twice; a later entry for the same subject wins.
    void editFollowsTheSubjectList() {
        ScriptedDialogs dialogs;
        Editor e;
        const QString stored = kGlebPrefix + "строка 1" + QString(16, u'|') +
                               "|Физика#3|Алгебра#4|Черчение#5|Алгебра#5";
        ModalSteps::whileOpen(&e.form, [&] {
            QCOMPARE(e.edit(3)->text(), QStringLiteral("Олегович"));
            QCOMPARE(e.edit(12)->text(), QStringLiteral("0000011"));
            QCOMPARE(e.infoLine(1)->text(), QStringLiteral("строка 1"));
            QCOMPARE(e.subjects(), QStringList({"Алгебра", "История", "Физика", "Алгебра"}));
            QCOMPARE(e.grades(), QStringList({"5", "", "3", "5"}));
            e.click("Button2");
        });
        const auto record = e.form.editGraduate({"Алгебра", "История", "Физика", "Алгебра"},
                                                ParseRecordLine(stored));
        QCOMPARE(e.form.editorMode(), GraduateEditorDialog::EditorMode::Editing);
        QCOMPARE(lineOf(record),
                 kGlebPrefix + "строка 1" + QString(16, u'|') + "|Алгебра#5|Физика#3|Алгебра#5");
        QCOMPARE(dialogs.calls, QStringList());
    }

    // "Отмена" (button or Esc) empties every field and the 17 lines and returns nothing; the
    // close box returns nothing too but keeps the fields.
    void cancelAndCloseBox_data() {
        QTest::addColumn<int>("how");  // 0 "Отмена", 1 Esc, 2 close box, 3 Esc in a grade cell
        QTest::newRow("Отмена") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
        QTest::newRow("Esc in a grade cell") << 3;
    }
    void cancelAndCloseBox() {
        QFETCH(int, how);
        ScriptedDialogs dialogs;
        dialogs.answer(true);
        Editor e;
        const QString stored = kGlebPrefix + "строка 1" + QString(16, u'|') + "|Алгебра#4";
        ModalSteps::whileOpen(&e.form, [&] {
            e.edit(1)->setText(QStringLiteral("Другой"));
            e.grid()->item(0, 1)->setText(QStringLiteral("2"));
            if (how == 0)
                e.click("Button1");
            else if (how == 1)
                QTest::keyClick(e.edit(1), Qt::Key_Escape);
            else if (how == 2)
                e.form.close();
            else {
                e.grid()->setFocus();
                const QModelIndex cell = e.grid()->model()->index(0, 1);
                QTRY_VERIFY(e.grid()->indexWidget(cell));
                QTest::keyClick(e.grid()->indexWidget(cell), Qt::Key_Escape);
                QTRY_VERIFY(!e.form.isVisible());
            }
        });
        QVERIFY(!e.form.editGraduate({"Алгебра"}, ParseRecordLine(stored)).has_value());
        QCOMPARE(e.grades(), QStringList({""}));
        QCOMPARE(e.edit(1)->text(), how == 2 ? QStringLiteral("Другой") : QString());
        QCOMPARE(e.infoLine(1)->text(), how == 2 ? QStringLiteral("строка 1") : QString());
        QCOMPARE(e.modified.count(), 0);
        QCOMPARE(dialogs.calls, QStringList({kDiscard}));
    }

    // Leaving the window asks only when something was typed since it opened; "Нет" keeps the
    // window open with everything typed.
    void discardQuestion_data() {
        QTest::addColumn<int>("how");  // 0 "Отмена", 1 Esc, 2 close box, 3 Esc in a grade cell
        QTest::addColumn<int>("change");  // 0 none, 1 a field, 2 a grade, 3 typed and undone
        for (int how = 0; how < 4; ++how) {
            const char* names[] = {"Отмена", "Esc", "close box", "Esc in a grade cell"};
            for (int change = 0; change < 4; ++change)
                QTest::addRow("%s, change %d", names[how], change) << how << change;
        }
    }
    void discardQuestion() {
        QFETCH(int, how);
        QFETCH(int, change);
        ScriptedDialogs dialogs;
        dialogs.answer(false).answer(true);
        Editor e;
        const auto leave = [&] {
            if (how == 0)
                e.click("Button1");
            else if (how == 1)
                QTest::keyClick(e.edit(2), Qt::Key_Escape);
            else if (how == 2)
                e.form.close();
            else {
                e.grid()->setCurrentCell(1, 1);
                e.grid()->setFocus();
                const QModelIndex cell = e.grid()->model()->index(1, 1);
                QTRY_VERIFY(e.grid()->indexWidget(cell));
                QTest::keyClick(e.grid()->indexWidget(cell), Qt::Key_Escape);
            }
            QTest::qWait(0);
        };
        const bool changed = change == 1 || change == 2;
        ModalSteps::whileOpen(&e.form, [&] {
            if (change == 1 || change == 3)
                QTest::keyClicks(e.edit(2), "Gleb");
            if (change == 2)
                e.grid()->item(0, 1)->setText(QStringLiteral("5"));
            if (change == 3)
                e.edit(2)->clear();
            leave();
            if (changed) {
                // "Нет": the window stays with what was typed; then "Да" leaves.
                QVERIFY(e.form.isVisible());
                QCOMPARE(e.edit(2)->text(), change == 1 ? QStringLiteral("Gleb") : QString());
                QCOMPARE(e.grid()->item(0, 1)->text(),
                         change == 2 ? QStringLiteral("5") : QString());
                leave();
            }
            QTRY_VERIFY(!e.form.isVisible());
        });
        QVERIFY(!e.form.addGraduate({"Алгебра", "Химия"}).has_value());
        QCOMPARE(dialogs.calls, changed ? QStringList({kDiscard, kDiscard}) : QStringList());
    }

    // The keyboard goes through the window in reading order, through the grid and out of it:
    // Tab and Shift+Tab from grade to grade and past the first and last one, Enter and Down to
    // the next grade, Enter from the last one to "Сохранить", which Enter then presses; a key
    // with Alt or Ctrl types nothing into a grade.
    void keyboardThroughTheGrid() {
        ScriptedDialogs dialogs;
        Editor e;
        const auto cellEditor = [&](int row) {
            return e.grid()->indexWidget(e.grid()->model()->index(row, 1));
        };
        auto* more = control<QPushButton>(e.form, "Button3");
        auto* save = control<QPushButton>(e.form, "Button2");
        ModalSteps::whileOpen(&e.form, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&e.form));
            e.fill(kGlebFields);
            QCOMPARE(e.form.focusWidget(), e.edit(1));
            for (int n = 1; n < 12; ++n) {
                QTest::keyClick(e.edit(n), Qt::Key_Tab);
                QCOMPARE(e.form.focusWidget(), e.edit(n + 1));
            }
            QTest::keyClick(e.edit(12), Qt::Key_Tab);
            QCOMPARE(e.form.focusWidget(), more);
            QTest::keyClick(more, Qt::Key_Tab);
            QVERIFY(e.grid()->isAncestorOf(e.form.focusWidget()) ||
                    e.form.focusWidget() == e.grid());
            QTRY_VERIFY(cellEditor(0));
            QTest::keyClicks(cellEditor(0), "5");
            QTest::keyClick(cellEditor(0), Qt::Key_Tab);
            QTRY_VERIFY(cellEditor(1));
            QCOMPARE(e.grid()->item(0, 1)->text(), QStringLiteral("5"));
            QTest::keyClick(cellEditor(1), Qt::Key_Backtab, Qt::ShiftModifier);
            QTRY_VERIFY(cellEditor(0));
            // Alt+S and Ctrl+D over the selected "5" change nothing.
            QTest::keyClick(cellEditor(0), Qt::Key_S, Qt::AltModifier);
            QTest::keyClick(cellEditor(0), Qt::Key_D, Qt::ControlModifier);
            QTest::keyClick(cellEditor(0), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(e.form.focusWidget(), more);
            QCOMPARE(e.grid()->item(0, 1)->text(), QStringLiteral("5"));
            // Back in and down to the last grade: Tab leaves forwards.
            QTest::keyClick(more, Qt::Key_Tab);
            QTRY_VERIFY(cellEditor(0));
            QTest::keyClick(cellEditor(0), Qt::Key_Down);
            QTRY_VERIFY(cellEditor(1));
            QTest::keyClick(cellEditor(1), Qt::Key_Tab);
            QCOMPARE(e.form.focusWidget(), save);
            QTest::keyClick(save, Qt::Key_Tab);
            QCOMPARE(e.form.focusWidget(), control<QPushButton>(e.form, "Button1"));
            // Enter on the last grade goes to "Сохранить".
            QTest::keyClick(e.form.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(e.form.focusWidget(), save);
            QTest::keyClick(save, Qt::Key_Backtab, Qt::ShiftModifier);
            QTRY_VERIFY(cellEditor(1));
            QTest::keyClicks(cellEditor(1), "4");
            QTest::keyClick(cellEditor(1), Qt::Key_Return);
            QTRY_COMPARE(e.form.focusWidget(), save);
            QVERIFY(e.form.isVisible());
            QTest::keyClick(e.form.focusWidget(), Qt::Key_Return);
        });
        const auto record = e.form.addGraduate({"Алгебра", "Химия"});
        QCOMPARE(lineOf(record), kGlebPrefix + QString(16, u'|') + "|Алгебра#5|Химия#4");
        QCOMPARE(dialogs.calls, QStringList());
    }
};

// The additional-information window on its own.
class AdditionalInfoTest : public QObject {
    Q_OBJECT

    static void setAll(AdditionalInfoDialog& w, const QString& prefix) {
        AdditionalInfoDialog::Lines lines;
        for (int i = 0; i < kAdditionalInfoLines; ++i)
            lines[i] = prefix + QString::number(i + 1);
        w.setLines(lines);
    }
    static void click(AdditionalInfoDialog& w, const char* button) {
        control<QPushButton>(w, button)->click();
    }

  private slots:
    void cleanup() {
        const int problems = std::exchange(ModalSteps::problems(), 0);
        QCOMPARE(problems, 0);
    }

    void controls() {
        AdditionalInfoDialog w;
        // The 17 lines share the width of their box, and grow with the window.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int width = w.findChild<QLineEdit*>("Edit1")->width();
        QVERIFY(width >= 300);
        w.resize(w.width() + 200, w.height());
        for (int i = 1; i <= kAdditionalInfoLines; ++i)
            QTRY_COMPARE(w.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i))->width(),
                         width + 200);
        w.hide();
        QVERIFY(w.findChild<QPushButton*>("Button1")->isDefault());
        QCOMPARE(w.findChild<QPushButton*>("Button4")->toolTip(),
                 QStringLiteral("Вставить в поля запомненные данные"));
    }

    // Remember on one graduate, paste on the next; a paste before any remember empties; a
    // cancel does not undo a remember.
    void rememberAndPaste() {
        ScriptedDialogs dialogs;
        AdditionalInfoDialog w;
        setAll(w, "старое ");
        ModalSteps::whileOpen(&w, [&] {
            click(w, "Button4");
            click(w, "Button1");
        });
        w.exec();
        QCOMPARE(w.lines(), AdditionalInfoDialog::Lines{});

        setAll(w, "строка ");
        ModalSteps::whileOpen(&w, [&] {
            click(w, "Button3");
            click(w, "Button2");
        });
        w.exec();
        QCOMPARE(dialogs.calls, QStringList({"information: Данные полей спешно запомнены в "
                                             "оперативной памяти"}));
        w.clearLines();
        ModalSteps::whileOpen(&w, [&] {
            click(w, "Button4");
            click(w, "Button1");
        });
        w.exec();
        QCOMPARE(w.lines()[0], QStringLiteral("строка 1"));
        QCOMPARE(w.lines()[16], QStringLiteral("строка 17"));
        QCOMPARE(w.rememberedInfo(), w.lines());
    }

    // Leaving with "Отмена" or Esc after typing asks the graduate editor's question: "Нет" (the
    // default) keeps the window open with the typing, "Да" puts back the lines shown on opening.
    // With nothing typed since the opening there is no question.
    void discardQuestion_data() {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("typed");
        QTest::newRow("Отмена after typing") << false << true;
        QTest::newRow("Esc after typing") << true << true;
        QTest::newRow("Отмена, nothing typed") << false << false;
        QTest::newRow("Esc, nothing typed") << true << false;
    }
    void discardQuestion() {
        QFETCH(bool, escape);
        QFETCH(bool, typed);
        ScriptedDialogs dialogs;
        dialogs.answer(false).answer(true);
        AdditionalInfoDialog w;
        setAll(w, "принято ");
        ModalSteps::whileOpen(&w, [&] {
            QLineEdit* line = w.findChild<QLineEdit*>("Edit5");
            const auto leave = [&] {
                if (escape)
                    QTest::keyClick(line, Qt::Key_Escape);
                else
                    click(w, "Button2");
                QTest::qWait(0);
            };
            if (typed)
                line->setText(QStringLiteral("набрано"));
            leave();
            if (typed) {
                QVERIFY(w.isVisible());
                QCOMPARE(line->text(), QStringLiteral("набрано"));
                leave();
            }
            QTRY_VERIFY(!w.isVisible());
        });
        w.exec();
        QCOMPARE(w.lines()[4], QStringLiteral("принято 5"));
        QCOMPARE(dialogs.calls, typed ? QStringList({kDiscard, kDiscard}) : QStringList());
    }

    // "Отмена" and Esc (once the question is answered "Да") put back the lines shown on opening,
    // also those accepted earlier; the close box keeps the typing; only "Готово" marks the
    // project.
    void cancelRestoresOpenedLines_data() {
        QTest::addColumn<int>("how");  // 0 "Отмена", 1 Esc, 2 close box
        QTest::newRow("Отмена") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelRestoresOpenedLines() {
        QFETCH(int, how);
        ScriptedDialogs dialogs;
        dialogs.answer(true);
        AdditionalInfoDialog w;
        QSignalSpy modified(&w, &AdditionalInfoDialog::projectModified);
        ModalSteps::whileOpen(&w, [&] {
            setAll(w, "принято ");
            click(w, "Button1");
        });
        w.exec();
        QCOMPARE(modified.count(), 1);
        ModalSteps::whileOpen(&w, [&] {
            setAll(w, "набрано ");
            QLineEdit* line = w.findChild<QLineEdit*>("Edit5");
            if (how == 0)
                click(w, "Button2");
            else if (how == 1)
                QTest::keyClick(line, Qt::Key_Escape);
            else
                w.close();
        });
        w.exec();
        QCOMPARE(w.lines()[4],
                 how == 2 ? QStringLiteral("набрано 5") : QStringLiteral("принято 5"));
        QCOMPARE(modified.count(), 1);
    }
};

void GraduateEditorTest::proposesDatives_data() {
    QTest::addColumn<QStringList>("nominative");
    QTest::addColumn<QStringList>("typedDative");  // typed before the nominative
    QTest::addColumn<QStringList>("dative");
    QTest::addColumn<bool>("note");

    const QStringList none = {"", "", ""};
    QTest::newRow("male") << QStringList{"Ладожский", "Глеб", "Олегович"} << none
                          << QStringList{"Ладожскому", "Глебу", "Олеговичу"} << true;
    QTest::newRow("female") << QStringList{"Соколова", "Анна", "Петровна"} << none
                            << QStringList{"Соколовой", "Анне", "Петровне"} << true;
    QTest::newRow("a typed surname stays")
        << QStringList{"Ладожский", "Глеб", "Олегович"} << QStringList{"Ладожски", "", ""}
        << QStringList{"Ладожски", "Глебу", "Олеговичу"} << true;
    QTest::newRow("all typed: nothing proposed")
        << QStringList{"Ладожский", "Глеб", "Олегович"}
        << QStringList{"Ладожскому", "Глебу", "Олеговичу"}
        << QStringList{"Ладожскому", "Глебу", "Олеговичу"} << false;
}

// Leaving a nominative field fills the dative fields that are empty, and only those; the note
// beside the dative group shows while a proposed form stands there.
void GraduateEditorTest::proposesDatives() {
    QFETCH(QStringList, nominative);
    QFETCH(QStringList, typedDative);
    QFETCH(QStringList, dative);
    QFETCH(bool, note);
    Editor e;
    e.form.clearFields();
    showForTyping(e.form);
    auto* noteLabel = control<QLabel>(e.form, "Label16");
    QVERIFY(!noteLabel->isVisibleTo(&e.form));
    for (int i = 0; i < 3; ++i)
        if (!typedDative[i].isEmpty())
            typeAndLeave(e.edit(4 + i), e.edit(7), typedDative[i]);
    for (int i = 0; i < 3; ++i)
        typeAndLeave(e.edit(1 + i), e.edit(2 + i), nominative[i]);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(e.edit(4 + i)->text(), dative[i]);
    QCOMPARE(noteLabel->isVisibleTo(&e.form), note);
    QVERIFY(noteLabel->text().contains(QStringLiteral("проверьте"), Qt::CaseInsensitive));
    e.form.hide();
}

// A proposal follows the nominative while it stands unchanged; a form the clerk changed, and
// the forms of a saved graduate, are never overwritten.
void GraduateEditorTest::proposalKeepsTheClerksForms() {
    Editor e;
    e.form.clearFields();
    showForTyping(e.form);
    typeAndLeave(e.edit(1), e.edit(2), "Соколова");
    typeAndLeave(e.edit(2), e.edit(3), "Анастасия");
    typeAndLeave(e.edit(3), e.edit(4), "Петровна");
    QCOMPARE(e.edit(5)->text(), QStringLiteral("Анастасии"));
    typeAndLeave(e.edit(2), e.edit(3), "Анна");
    QCOMPARE(e.edit(5)->text(), QStringLiteral("Анне"));  // the proposal follows

    typeAndLeave(e.edit(5), e.edit(6), "Ане");  // the clerk's own form
    typeAndLeave(e.edit(2), e.edit(3), "Анастасия");
    QCOMPARE(e.edit(5)->text(), QStringLiteral("Ане"));
    QCOMPARE(e.edit(4)->text(), QStringLiteral("Соколовой"));
    QVERIFY(control<QLabel>(e.form, "Label16")->isVisibleTo(&e.form));  // two still proposed
    e.form.hide();

    // A saved graduate's forms are the clerk's, even when the rules would say otherwise.
    const QString line = QStringLiteral(
        "Ладожский|Глеб|Олегович|Ладожски|Глебу|Олеговичу|02|марта|1994|37|БС|0000011|");
    QString surnameDative;
    bool noteShown = true;
    ModalSteps::whileOpen(&e.form, [&] {
        e.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.form));
        typeAndLeave(e.edit(2), e.edit(3), "Глеб");
        surnameDative = e.edit(4)->text();
        noteShown = control<QLabel>(e.form, "Label16")->isVisibleTo(&e.form);
        e.click("Button1");
    });
    e.form.editGraduate({}, ParseRecordLine(line));
    QCOMPARE(surnameDative, QStringLiteral("Ладожски"));
    QVERIFY(!noteShown);
}

int main(int argc, char** argv) {
    return runTestClasses<GraduateEditorTest, AdditionalInfoTest>(argc, argv);
}

#include "test_graduateeditor.moc"
