#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "base/apperror.h"
#include "base/textfile.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "ui/main/mainwindow.h"
#include "ui/main/windowset.h"
#include "ui/templates/templatecommands.h"
#include "ui/templates/templateeditorwindow.h"

namespace {

std::unique_ptr<TemplateEditorWindow> makeWindow(int form, TemplateSet& templates) {
    switch (form) {
        case 7:
            return std::make_unique<TemplateEditorWindow>(TemplatePage::TitleOrdinary, templates);
        case 8:
            return std::make_unique<TemplateEditorWindow>(TemplatePage::TitleSpecial, templates);
        case 9:
            return std::make_unique<TemplateEditorWindow>(TemplatePage::SupplementTitle, templates);
        default:
            return std::make_unique<TemplateEditorWindow>(TemplatePage::SupplementGrades,
                                                          templates);
    }
}

QLineEdit* edit(QWidget* w, int n) {
    return control<QLineEdit>(w, QStringLiteral("Edit%1").arg(n));
}

void click(QWidget* w, const char* button) {
    control<QPushButton>(w, button)->click();
}

}  // namespace

class TemplateWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() {
        const int problems = std::exchange(ModalSteps::problems(), 0);
        QCOMPARE(problems, 0);
    }

    // Each window is built from the template table: its boxes, their captions and its edit
    // boxes showing the page's values in file order.
    void windowsFollowTheTable_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("lastBoxCaption");
        QTest::newRow("Form7") << 7 << int(TemplatePage::TitleOrdinary)
                               << "Макет Титульного листа бланка обычного аттестата" << 14
                               << " \"Дубликат\"  ";
        QTest::newRow("Form8")
            << 8 << int(TemplatePage::TitleSpecial)
            << "Макет Титульного листа бланка аттестата \"особого образца\" (С отличием, "
               "золото, серебро)"
            << 14 << " \"Дубликат\"  ";
        QTest::newRow("Form9") << 9 << int(TemplatePage::SupplementTitle)
                               << "Макет Титульного листа Приложения" << 11 << " Год выдачи  ";
        QTest::newRow("Form10") << 10 << int(TemplatePage::SupplementGrades)
                                << "Макет листа Приложения с оценками" << 5
                                << " Расстояние между строками  ";
    }
    void windowsFollowTheTable() {
        QFETCH(int, form);
        QFETCH(int, page);
        QFETCH(QString, caption);
        QFETCH(int, boxes);
        QFETCH(QString, lastBoxCaption);
        TemplateSet templates;
        auto w = makeWindow(form, templates);
        QCOMPARE(w->objectName(), QStringLiteral("Form%1").arg(form));
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->page(), TemplatePage(page));
        const QList<QGroupBox*> groupBoxes = w->findChildren<QGroupBox*>();
        QCOMPARE(groupBoxes.size(), boxes);
        QCOMPARE(w->findChild<QGroupBox*>(QStringLiteral("GroupBox%1").arg(boxes))->title(),
                 lastBoxCaption);
        const int values = TemplatePageValueCount(TemplatePage(page));
        QCOMPARE(w->findChildren<QLineEdit*>().size(), values);
        for (int n = 1; n <= values; ++n)
            QCOMPARE(edit(w.get(), n)->text(), templates.value(TemplatePage(page), n));
        // Laid out at the least size and larger: no box reaches into another or past the
        // window, no caption is cut, every edit has room for a value.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        for (const QSize size : {w->minimumSize(), w->minimumSize() + QSize(300, 200)}) {
            w->resize(size);
            QTRY_COMPARE(w->size(), size);
            QTest::qWait(0);
            for (QGroupBox* a : groupBoxes) {
                QVERIFY(w->rect().contains(a->geometry()));
                for (QGroupBox* b : groupBoxes)
                    QVERIFY(a == b || !a->geometry().intersects(b->geometry()));
                for (QLabel* label : a->findChildren<QLabel*>())
                    QVERIFY2(label->width() >= label->minimumSizeHint().width(),
                             qPrintable(label->text()));
                for (QLineEdit* e : a->findChildren<QLineEdit*>())
                    QVERIFY(e->width() > e->fontMetrics().horizontalAdvance("000,00"));
            }
        }
        w->hide();
        QLabel* warning = w->findChild<QLabel*>("Label2");
        warning->ensurePolished();
        QCOMPARE(warning->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(w->findChild<QPushButton*>("Button1")->isDefault());
    }

    void specialBoxes() {
        TemplateSet templates;
        TemplateEditorWindow supplement(TemplatePage::SupplementTitle, templates);
        QCOMPARE(edit(&supplement, 25)->text(), QStringLiteral("8"));
        TemplateEditorWindow grades(TemplatePage::SupplementGrades, templates);
        QCOMPARE(edit(&grades, 13)->text(), QStringLiteral("8,625"));
        QVERIFY(grades.findChild<QLabel*>("Label16")->text().startsWith("У нас получилось"));
        TemplateEditorWindow ordinary(TemplatePage::TitleOrdinary, templates);
        QCOMPARE(ordinary.findChild<QGroupBox*>("GroupBox14")->toolTip(),
                 QStringLiteral("В правом-верхем углу страницы. Точное расположение в "
                                "документах не регламентировано."));
    }

    // Tab goes through the values row by row, left to right, then to the two buttons; each
    // button has its accelerator letter.
    void keyboard() {
        TemplateSet templates;
        TemplateEditorWindow w(TemplatePage::TitleOrdinary, templates);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        edit(&w, 1)->setFocus();
        // Фамилия, Имя, Отчество on the first row, then the year of graduation.
        const int order[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        for (int n : order) {
            QCOMPARE(w.focusWidget(), edit(&w, n));
            QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        }
        edit(&w, 42)->setFocus();
        QTest::keyClick(edit(&w, 42), Qt::Key_Tab);
        QCOMPARE(w.focusWidget(), control<QPushButton>(&w, "Button1"));
        QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        QCOMPARE(w.focusWidget(), control<QPushButton>(&w, "Button2"));
        for (const char* button : {"Button1", "Button2"})
            QVERIFY(!QKeySequence::mnemonic(control<QPushButton>(&w, button)->text()).isEmpty());
        w.hide();
    }

    // A value is checked as it is typed: one that is no number of millimetres is framed and
    // named, with the page, field and part, above the buttons; a good one clears it.
    void valueCheckedAsTyped() {
        TemplateSet templates;
        TemplateEditorWindow w(TemplatePage::SupplementTitle, templates);
        auto* problem = control<QLabel>(&w, "ProblemLabel");
        QVERIFY(!problem->isVisibleTo(&w));
        edit(&w, 5)->setText("12O");
        QVERIFY(problem->isVisibleTo(&w));
        QCOMPARE(problem->text(),
                 QStringLiteral("Макет «Титульный лист приложения», поле «Фамилия», «Сверху» "
                                "(стандартные макеты): «12O» — не число миллиметров (дробную "
                                "часть отделяйте запятой, например 155,5)."));
        QCOMPARE(edit(&w, 5)->toolTip(), problem->text());
        edit(&w, 5)->setText("12,5");
        QVERIFY(!problem->isVisibleTo(&w));
        QCOMPARE(edit(&w, 5)->toolTip(), QString());
    }

    // "Отмена" and Esc put back what the window showed when the menu opened it; the values
    // typed meanwhile had reached the template set at once.
    void cancelRestores_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("firstEdit");
        QTest::addColumn<QString>("firstStart");
        QTest::addColumn<int>("secondEdit");
        QTest::addColumn<QString>("secondStart");
        QTest::addColumn<bool>("escape");
        QTest::newRow("Form7 Отмена") << 7 << 2 << "49" << 41 << "5" << false;
        QTest::newRow("Form7 Esc") << 7 << 2 << "49" << 41 << "5" << true;
        QTest::newRow("Form8 Esc") << 8 << 2 << "51" << 41 << "5" << true;
        QTest::newRow("Form9 Отмена") << 9 << 25 << "8" << 34 << "8" << false;
        QTest::newRow("Form10 Esc") << 10 << 1 << "8,5" << 13 << "8,625" << true;
    }
    void cancelRestores() {
        QFETCH(int, form);
        QFETCH(int, firstEdit);
        QFETCH(QString, firstStart);
        QFETCH(int, secondEdit);
        QFETCH(QString, secondStart);
        QFETCH(bool, escape);
        TemplateSet templates;
        auto w = makeWindow(form, templates);
        QSignalSpy modified(w.get(), &TemplateEditorWindow::templatesModified);
        const TemplatePage page = w->page();
        ModalSteps::whileOpen(w.get(), [&] {
            edit(w.get(), firstEdit)->selectAll();
            QTest::keyClicks(edit(w.get(), firstEdit), "60");
            edit(w.get(), secondEdit)->setText("7,5");
            QCOMPARE(templates.value(page, firstEdit), QStringLiteral("60"));
            QCOMPARE(templates.value(page, secondEdit), QStringLiteral("7,5"));
            if (escape)
                QTest::keyClick(edit(w.get(), secondEdit), Qt::Key_Escape);
            else
                click(w.get(), "Button2");
        });
        w->openFromMenu();
        QCOMPARE(edit(w.get(), firstEdit)->text(), firstStart);
        QCOMPARE(edit(w.get(), secondEdit)->text(), secondStart);
        QVERIFY(templates == TemplateSet());
        QCOMPARE(modified.count(), 0);
    }

    // "Сохранить" (button or Enter) reports a change even when nothing changed; the close box
    // keeps the values and reports only a real change. A value that is no number is refused.
    void howTheWindowCloses_data() {
        QTest::addColumn<int>("how");  // 0 "Сохранить", 1 Enter, 2 close box
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("reports");
        QTest::newRow("Сохранить unchanged") << 0 << QString() << 1;
        QTest::newRow("Enter with a decimal comma") << 1 << "8,625" << 1;
        QTest::newRow("close box unchanged") << 2 << QString() << 0;
        QTest::newRow("close box changed") << 2 << "50" << 1;
        QTest::newRow("close box changed back") << 2 << "49" << 0;
    }
    void howTheWindowCloses() {
        QFETCH(int, how);
        QFETCH(QString, typed);
        QFETCH(int, reports);
        TemplateSet templates;
        TemplateEditorWindow w(TemplatePage::TitleOrdinary, templates);
        QSignalSpy modified(&w, &TemplateEditorWindow::templatesModified);
        ModalSteps::whileOpen(&w, [&] {
            if (!typed.isEmpty()) {
                edit(&w, 2)->setText("1");
                edit(&w, 2)->setText(typed);
            }
            if (how == 0)
                click(&w, "Button1");
            else if (how == 1)
                QTest::keyClick(edit(&w, 2), Qt::Key_Return);
            else
                w.close();
        });
        w.openFromMenu();
        QCOMPARE(modified.count(), reports);
        QCOMPARE(templates.value(TemplatePage::TitleOrdinary, 2),
                 typed.isEmpty() ? QStringLiteral("49") : typed);
    }

    // "Сохранить", Enter and the close box refuse a value that is no number: the message
    // names the value and the template file really loaded, the focus goes to the value, and
    // once it is corrected the window closes.
    void refusesValueThatIsNoNumber_data() {
        QTest::addColumn<int>("how");  // 0 "Сохранить", 1 Enter, 2 close box
        QTest::addColumn<QString>("typed");
        QTest::newRow("Сохранить, letter O") << 0 << "12O";
        QTest::newRow("Enter, decimal point") << 1 << "8.625";
        QTest::newRow("close box, empty") << 2 << "";
    }
    void refusesValueThatIsNoNumber() {
        QFETCH(int, how);
        QFETCH(QString, typed);
        QTemporaryDir dir;
        const QString file = dir.filePath("школа.mkt");
        WriteTemplateFile(file, TemplateSet());
        ScriptedDialogs dialogs;
        dialogs.answer(file);
        TemplateSet templates;
        TemplateFileState state;
        TemplateCommands(templates, state, nullptr, {}).loadTemplates();
        dialogs.calls.clear();

        TemplateEditorWindow w(TemplatePage::TitleOrdinary, templates);
        QSignalSpy modified(&w, &TemplateEditorWindow::templatesModified);
        const auto leave = [&] {
            if (how == 0)
                click(&w, "Button1");
            else if (how == 1)
                QTest::keyClick(edit(&w, 2), Qt::Key_Return);
            else
                w.close();
        };
        bool stayed = false;
        QWidget* focused = nullptr;
        ModalSteps::whileOpen(&w, [&] {
            edit(&w, 38)->setText(typed);
            leave();
            stayed = w.isVisible();
            focused = w.focusWidget();
            edit(&w, 38)->setText("146");
            leave();
        });
        w.openFromMenu();
        QVERIFY(stayed);
        QCOMPARE(focused, edit(&w, 38));
        QCOMPARE(dialogs.calls,
                 QStringList({"error: Макет «Титульный лист обычного аттестата», поле «Год "
                              "выдачи», «Сверху» (файл макетов «школа.mkt»): «" +
                              typed +
                              "» — не число миллиметров (дробную часть отделяйте запятой, "
                              "например 155,5)."}));
        QCOMPARE(modified.count(), 1);
        QCOMPARE(templates.value(TemplatePage::TitleOrdinary, 38), QStringLiteral("146"));
    }

    // A value the window opened with (from a short or older file) is framed and named but does
    // not keep the clerk from confirming the rest of the page.
    void valueFromTheFileIsOnlyFramed() {
        ScriptedDialogs dialogs;
        TemplateSet templates;
        templates.value(TemplatePage::SupplementGrades, 13) = QString();
        TemplateEditorWindow w(TemplatePage::SupplementGrades, templates);
        QSignalSpy modified(&w, &TemplateEditorWindow::templatesModified);
        bool named = false;
        ModalSteps::whileOpen(&w, [&] {
            named = control<QLabel>(&w, "ProblemLabel")->isVisibleTo(&w);
            edit(&w, 1)->setText("9");
            click(&w, "Button1");
        });
        w.openFromMenu();
        QVERIFY(named);
        QCOMPARE(modified.count(), 1);
        QCOMPARE(dialogs.calls, QStringList());
    }

    // Saved under a new name, the values are that file's: the messages name it.
    void messagesNameTheFileSavedAs() {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        dialogs.answer(dir.filePath("новый"));
        TemplateSet templates;
        TemplateFileState state;
        QVERIFY(TemplateCommands(templates, state, nullptr, {}).saveTemplatesAs());
        TemplateEditorWindow w(TemplatePage::SupplementGrades, templates);
        edit(&w, 13)->setText("x");
        QVERIFY(control<QLabel>(&w, "ProblemLabel")->text().contains("файл макетов «новый.mkt»"));
    }

    // A file loaded while the window was closed shows on opening, and "Отмена" goes back to it.
    void openingShowsLoadedValues() {
        TemplateSet templates;
        TemplateEditorWindow w(TemplatePage::SupplementGrades, templates);
        templates.value(TemplatePage::SupplementGrades, 13) = QStringLiteral("9");
        ModalSteps::whileOpen(&w, [&] {
            QCOMPARE(edit(&w, 13)->text(), QStringLiteral("9"));
            edit(&w, 13)->setText("10");
            click(&w, "Button2");
        });
        w.openFromMenu();
        QCOMPARE(templates.rowPitch(), QStringLiteral("9"));
    }
};

// The load and save commands of the "Макет" menu.
class TemplateCommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

  private slots:
    // A whole file loads over edits not saved once the clerk says so; the values are then the
    // file's, not changed ones.
    void wholeFileLoads() {
        ScriptedDialogs dialogs;
        const QString file = path("три.mkt");
        TemplateSet written;
        written.value(0) = QStringLiteral("150");
        written.value(1) = QStringLiteral("48,5");
        written.value(2) = QStringLiteral("120");
        WriteTemplateFile(file, written);
        dialogs.answer(true).answer(file);
        TemplateSet templates;
        TemplateFileState state;
        state.templateModified = true;
        int captions = 0;
        TemplateCommands commands(templates, state, nullptr, [&] { ++captions; });
        commands.loadTemplates();
        const FieldBox surname = templates.box(TemplatePage::TitleOrdinary, TemplateBox::Surname);
        QCOMPARE(surname.left, QStringLiteral("150"));
        QCOMPARE(surname.top, QStringLiteral("48,5"));
        QCOMPARE(surname.length, QStringLiteral("120"));
        QVERIFY(templates == written);
        QCOMPARE(state.templatePath, file);
        QCOMPARE(state.templateFileName, QStringLiteral("три.mkt"));
        QVERIFY(!state.templateModified);
        QCOMPARE(captions, 1);
        QCOMPARE(dialogs.calls.size(), 3);
        QCOMPARE(dialogs.calls.mid(1), QStringList({"open: Файлы макетов аттестатов (*.mkt)",
                                                    "message: Макет успешно загружен"}));
    }

    void dismissedLoadChangesNothing() {
        ScriptedDialogs dialogs;
        TemplateSet templates;
        TemplateFileState state;
        state.templatePath = "старый.mkt";
        TemplateCommands commands(templates, state, nullptr, {});
        commands.loadTemplates();
        QCOMPARE(state.templatePath, QStringLiteral("старый.mkt"));
        QVERIFY(templates == TemplateSet());
        QCOMPARE(dialogs.calls.size(), 1);
    }

    // "maket=" on the command line: no dialog, and the flag is cleared before reading, so a
    // missing file is reported once and nothing else changes.
    void loadAtStart() {
        ScriptedDialogs dialogs;
        TemplateSet templates;
        TemplateFileState state;
        state.loadTemplatesAtStart = true;
        state.templatePath = path("нет.mkt");
        state.templateFileName = "прежний.mkt";
        int captions = 0;
        TemplateCommands commands(templates, state, nullptr, [&] { ++captions; });
        QVERIFY_THROWS_EXCEPTION(AppError, commands.loadTemplates());
        QVERIFY(!state.loadTemplatesAtStart);
        QCOMPARE(state.templateFileName, QStringLiteral("прежний.mkt"));
        QVERIFY(templates == TemplateSet());
        QCOMPARE(captions, 0);
        QCOMPARE(dialogs.calls, QStringList());

        const QString file = path("старт.mkt");
        WriteTemplateFile(file, TemplateSet());
        state.loadTemplatesAtStart = true;
        state.templatePath = file;
        commands.loadTemplates();
        QCOMPARE(state.templateFileName, QStringLiteral("старт.mkt"));
        QCOMPARE(dialogs.calls, QStringList({"message: Макет успешно загружен"}));
    }

    void saveAsNames_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("t") << "t"
                           << "t.mkt";
        QTest::newRow("t.mkt") << "t.mkt"
                               << "t.mkt";
        QTest::newRow("t.MKT") << "t.MKT"
                               << "t.MKT.mkt";
        QTest::newRow("a.mkt.old") << "a.mkt.old"
                                   << "a.mkt.old.mkt";
    }
    void saveAsNames() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        dialogs.answer(dir.filePath(chosen));
        TemplateSet templates;
        TemplateFileState state;
        state.templateModified = true;
        int captions = 0;
        TemplateCommands commands(templates, state, nullptr, [&] { ++captions; });
        QVERIFY(commands.saveTemplatesAs());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({written}));
        QCOMPARE(state.templatePath, dir.filePath(written));
        QCOMPARE(state.templateFileName, written);
        QVERIFY(!state.templateModified);
        QCOMPARE(captions, 1);
        QCOMPARE(dialogs.calls, QStringList({"save: Выберите файл для сохранения базы данных "
                                             "аттестатов|Файлы макетов аттестатов (*.mkt)"}));
        const QByteArray bytes = ReadWholeFile(dir.filePath(written));
        QVERIFY(bytes.startsWith("155,5\r\n49\r\n125\r\n"));
        QVERIFY(bytes.endsWith("237,5\r\n19\r\n45\r\n8,625\r\n"));
    }

    // The dialog only asked about "t"; an existing "t.mkt" is replaced only when the clerk says
    // so, and keeping it leaves the command not completed with nothing changed.
    void saveAsAsksBeforeReplacingTheCompletedName_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("replace") << true;
        QTest::newRow("keep") << false;
    }
    void saveAsAsksBeforeReplacingTheCompletedName() {
        QFETCH(bool, replace);
        QTemporaryDir dir;
        const QString existing = dir.filePath("t.mkt");
        WriteFileAtomically(existing, "old\r\n");
        ScriptedDialogs dialogs;
        dialogs.answer(dir.filePath("t")).answer(replace);
        TemplateSet templates;
        TemplateFileState state;
        state.templateModified = true;
        TemplateCommands commands(templates, state, nullptr, {});
        QCOMPARE(commands.saveTemplatesAs(), replace);
        QCOMPARE(dialogs.callsOf("confirmYesNo"),
                 QStringList({"Файл \"t.mkt\" уже существует. Заменить его?"}));
        QCOMPARE(ReadWholeFile(existing).startsWith("155,5\r\n"), replace);
        QCOMPARE(state.templateModified, !replace);
        QCOMPARE(state.templatePath.isEmpty(), !replace);
    }

    // Save without a file name is Save as; dismissing its dialog is "not completed" and keeps
    // the flag. With a name it writes without asking.
    void save() {
        ScriptedDialogs dialogs;
        TemplateSet templates;
        TemplateFileState state;
        state.templateModified = true;
        TemplateCommands commands(templates, state, nullptr, {});
        QVERIFY(!commands.saveTemplates());
        QVERIFY(state.templateModified);
        QCOMPARE(dialogs.calls.size(), 1);

        state.templatePath = path("школа.mkt");
        templates.value(0) = "8.625";  // kept as typed; only printing converts it
        QVERIFY(commands.saveTemplates());
        QVERIFY(!state.templateModified);
        QCOMPARE(state.templateFileName, QStringLiteral("школа.mkt"));
        QCOMPARE(dialogs.calls.size(), 1);
        TemplateSet reread;
        ReadTemplateFile(state.templatePath, reread);
        QVERIFY(reread == templates);

        // A file that cannot be written: not completed, the flag stays.
        state.templateModified = true;
        state.templatePath = path("нет/такой/папки.mkt");
        QVERIFY_THROWS_EXCEPTION(AppError, commands.saveTemplates());
        QVERIFY(state.templateModified);
    }
};

// "Макет → Загрузить макеты..." in the main window: a file that is not whole or holds a value
// that is not a number is refused naming the line and changes nothing; unsaved template edits
// are given up only when the clerk says so; "успешно" only when the file was loaded.
class TemplateLoadInWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // A template file whose line `line` (from 1) is `value` and the rest the start values.
    QString fileWith(int line, const QString& value) {
        TemplateSet templates;
        if (line > 0)
            templates.value(line - 1) = value;
        const QString file = m_dir.filePath(QStringLiteral("школа%1.mkt").arg(line));
        WriteTemplateFile(file, templates);
        return file;
    }

    static void load(MainWindow& w) { control<QAction>(w, "N27")->trigger(); }

  private slots:
    void cleanup() { QCOMPARE(std::exchange(ModalSteps::problems(), 0), 0); }

    void brokenFileRefusedNamingTheLine_data() {
        QTest::addColumn<QByteArray>("bytes");  // empty: the start values with line 38 "146"
        QTest::addColumn<QString>("refusal");   // empty: loaded
        TemplateSet whole;
        whole.value(TemplatePage::TitleOrdinary, 38) = QStringLiteral("146");
        QTest::newRow("whole") << TemplateFileBytes(whole, "t.mkt") << "";
        QTest::newRow("only \"hello\"") << QByteArray("hello\r\n") << "в нём 1 строка вместо 131";
        TemplateSet letter;
        letter.value(4) = QStringLiteral("12O");
        QTest::newRow("letter O on line 5")
            << TemplateFileBytes(letter, "t.mkt") << "в строке 5 записано «12O»";
        TemplateSet empty;
        empty.value(130) = QString();
        QTest::newRow("empty last value")
            << TemplateFileBytes(empty, "t.mkt") << "в строке 131 записано «»";
        TemplateSet point;
        point.value(60) = QStringLiteral("8.625");
        QTest::newRow("decimal point on line 61")
            << TemplateFileBytes(point, "t.mkt") << "в строке 61 записано «8.625»";
    }
    void brokenFileRefusedNamingTheLine() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        const QString file = m_dir.filePath(QStringLiteral("загружаемый.mkt"));
        WriteFileAtomically(file, bytes);
        ScriptedDialogs dialogs;
        MainWindow w({});
        const QString title = w.windowTitle();
        dialogs.answer(file);
        load(w);
        if (refusal.isEmpty()) {
            QCOMPARE(dialogs.calls, QStringList({"open: Файлы макетов аттестатов (*.mkt)",
                                                 "message: Макет успешно загружен"}));
            QCOMPARE(w.templates().value(TemplatePage::TitleOrdinary, 38), QStringLiteral("146"));
            QCOMPARE(w.state().templatePath, file);
            return;
        }
        QCOMPARE(dialogs.calls.size(), 2);
        QVERIFY2(dialogs.calls.at(1).startsWith("error: ") && dialogs.calls.at(1).contains(refusal),
                 qPrintable(dialogs.calls.at(1)));
        QVERIFY2(dialogs.calls.at(1).contains(QDir::toNativeSeparators(file)),
                 qPrintable(dialogs.calls.at(1)));
        QVERIFY(w.templates() == TemplateSet());
        QCOMPARE(w.state().templatePath, QString());
        QCOMPARE(w.windowTitle(), title);
    }

    // Edits made in a template window and not saved: "Нет" (the default) keeps them and asks
    // for no file; "Да" loads the file, and the loaded values are not "changed".
    void unsavedEditsKeptUnlessTheClerkSaysSo() {
        const QString file = fileWith(0, QString());
        ScriptedDialogs dialogs;
        const std::unique_ptr<MainWindow> main = CreateWindows({});
        MainWindow& w = *main;
        TemplateEditorWindow& editor = *w.windows().templateEditor(TemplatePage::TitleOrdinary);
        ModalSteps::whileOpen(&editor, [&] {
            edit(&editor, 38)->setText("146");
            click(&editor, "Button1");
        });
        control<QAction>(w, "N22")->trigger();
        QVERIFY(w.state().templateModified);
        dialogs.calls.clear();

        dialogs.answer(false);
        load(w);
        QCOMPARE(dialogs.calls.size(), 1);
        QVERIFY2(dialogs.calls.at(0).startsWith("confirmYesNo: Изменения в макете не сохранены"),
                 qPrintable(dialogs.calls.at(0)));
        QCOMPARE(w.templates().value(TemplatePage::TitleOrdinary, 38), QStringLiteral("146"));
        QVERIFY(w.state().templateModified);

        dialogs.calls.clear();
        dialogs.answer(true).answer(file);
        load(w);
        QCOMPARE(dialogs.calls.size(), 3);
        QCOMPARE(dialogs.calls.at(2), QStringLiteral("message: Макет успешно загружен"));
        QVERIFY(w.templates() == TemplateSet());
        QVERIFY(!w.state().templateModified);
    }
};

int main(int argc, char** argv) {
    return runTestClasses<TemplateWindowsTest, TemplateCommandsTest, TemplateLoadInWindowTest>(
        argc, argv);
}

#include "test_templatewindows.moc"
