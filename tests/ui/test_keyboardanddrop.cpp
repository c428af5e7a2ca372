#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "support/classviews.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/printfixtures.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowtest.h"
#include "templates/templateset.h"
#include "ui/common/findingsdialog.h"
#include "ui/editors/graduateeditordialog.h"
#include "ui/help/helpdialog.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/projectcommands.h"
#include "ui/main/windowset.h"
#include "ui/preview/printpreviewdialog.h"

#include <QPlainTextEdit>

// The main window from the keyboard (accelerators and shortcuts) and files dropped on it.

Q_DECLARE_METATYPE(Dialogs::Answer)

namespace {

const QString kSaveTitle =
    QStringLiteral("save: Выберите файл для сохранения базы данных аттестатов");

// The program's windows with a class of two graduates, shown and active so that keys reach it.
struct Program {
    Program() : main(CreateWindows({})) {
        QVector<GraduateEntry> list;
        for (const char* surname : {"Иванов", "Петров"}) {
            GraduateRecord r = fixtures::record(1);
            r.surnameNom = QString::fromUtf8(surname);
            list << fixtures::entry(r);
        }
        setGraduates(*main, list);
        main->show();
        main->activateWindow();
    }
    QTableView* list() const { return control<QTableView>(main.get(), "StringGrid1"); }
    std::unique_ptr<MainWindow> main;
};

// A project "9а" of one graduate in `folder`.
void writeProject(const QString& folder) {
    samples::writeClassFiles(folder, samples::schoolFileLines(), {"Алгебра"},
                             {samples::sokolovaLine()});
}

void drop(MainWindow& window, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at(300, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &dropped);
    QVERIFY(dropped.isAccepted());
    QCoreApplication::processEvents();  // the opening runs after the drop
}

}  // namespace

class KeyboardAndDropTest : public WindowTest {
    Q_OBJECT

  private slots:
    void acceleratorsDoNotClash();
    void windowButtonsHaveOwnLetters_data();
    void windowButtonsHaveOwnLetters();
    void menuShortcuts_data();
    void menuShortcuts();
    void listKeys_data();
    void listKeys();
    void dropFiles_data();
    void dropFiles();
    void classTypedWithKeysOnly();
    void undoAndRedoInAField_data();
    void undoAndRedoInAField();
};

// Every menu and every item has one accelerator letter, and no two in one menu share it.
void KeyboardAndDropTest::acceleratorsDoNotClash() {
    ScriptedDialogs dialogs;
    Program p;
    auto letterOf = [](const QString& text) {
        const int at = text.indexOf(u'&');
        return at < 0 || text.indexOf(u'&', at + 1) >= 0 ? QChar() : text.at(at + 1).toLower();
    };
    QSet<QChar> menuLetters;
    for (QAction* menuAction : p.main->menuBar()->actions()) {
        const QChar letter = letterOf(menuAction->text());
        QVERIFY2(!letter.isNull(), qPrintable(menuAction->text()));
        QVERIFY2(!menuLetters.contains(letter), qPrintable(menuAction->text()));
        menuLetters << letter;
        QSet<QChar> itemLetters;
        for (QAction* item : menuAction->menu()->actions()) {
            if (item->isSeparator())
                continue;
            const QChar itemLetter = letterOf(item->text());
            QVERIFY2(!itemLetter.isNull(), qPrintable(item->text()));
            QVERIFY2(!itemLetters.contains(itemLetter), qPrintable(item->text()));
            itemLetters << itemLetter;
        }
    }
    QCOMPARE(menuLetters.size(), 6);
}

void KeyboardAndDropTest::windowButtonsHaveOwnLetters_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("preview") << "preview";
    QTest::newRow("findings before printing") << "findings to print";
    QTest::newRow("findings of the check") << "findings";
}

// In the windows with many buttons each button whose caption has a letter is pressed with Alt and
// a letter of its own.
void KeyboardAndDropTest::windowButtonsHaveOwnLetters() {
    QFETCH(QString, window);
    ScriptedDialogs dialogs;
    Program p;
    const QVector<CheckFinding> findings = {
        {FindingKind::MissingData, 1, QStringLiteral("Иванов Иван"), PageKind::TitleOrdinary,
         QStringLiteral("Номер аттестата"), QStringLiteral("не заполнено"), QRectF()}};
    std::unique_ptr<FindingsDialog> findingsWindow;
    QWidget* shown = nullptr;
    if (window == QLatin1String("preview")) {
        shown = p.main->windows().preview();
    } else {
        findingsWindow = std::make_unique<FindingsDialog>(
            findings, window == QLatin1String("findings to print"), nullptr);
        shown = findingsWindow.get();
    }
    QMap<QKeySequence, QString> taken;
    for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
        const QString caption = button->text();
        if (caption.isEmpty() ||
            std::none_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); }))
            continue;
        const QKeySequence key = QKeySequence::mnemonic(caption);
        QVERIFY2(!key.isEmpty(), qPrintable(caption));
        QVERIFY2(!taken.contains(key), qPrintable(caption + QStringLiteral(" / ") + taken[key]));
        taken[key] = caption;
    }
    QVERIFY(taken.size() >= 3);
}

void KeyboardAndDropTest::menuShortcuts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("call");  // what the command asked first

    QTest::newRow("Ctrl+N") << "N12" << QKeySequence("Ctrl+N") << true
                            << "warning: Сохранить текущую базу аттестатов перед созданием новой?";
    QTest::newRow("Ctrl+O") << "N2" << QKeySequence("Ctrl+O") << false
                            << "open: Базы данных аттестатов (*.blv)";
    QTest::newRow("Ctrl+S") << "N3" << QKeySequence("Ctrl+S") << false
                            << kSaveTitle + "|Базы данных аттестатов (*.blv)";
    QTest::newRow("Ctrl+Shift+S") << "N4" << QKeySequence("Ctrl+Shift+S") << false
                                  << kSaveTitle + "|Базы данных аттестатов (*.blv)";
    QTest::newRow("Ctrl+P") << "PrintPreviewItem" << QKeySequence("Ctrl+P") << false
                            << "confirmYesNo: Вы распечатываете дубликат аттестата. Это верно?";
    QTest::newRow("F1") << "N14" << QKeySequence("F1") << false << "help";
}

// The shortcuts stand beside their menu items and run them.
void KeyboardAndDropTest::menuShortcuts() {
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, modified);
    QFETCH(QString, call);

    ScriptedDialogs dialogs;
    Program p;
    QVERIFY(QTest::qWaitForWindowActive(p.main.get()));
    QCOMPARE(control<QAction>(p.main.get(), action)->shortcut(), keys);
    setModified(*p.main, modified);
    // "Печать с просмотром..." asks about a duplicate first when it prints one.
    control<QCheckBox>(p.main.get(), "CheckBox1")->setChecked(action == "PrintPreviewItem");
    bool helpShown = false;
    if (call == "help")
        ModalSteps::whileOpen(p.main->windows().help(), [&] {
            helpShown = true;
            p.main->windows().help()->close();
        });
    QTest::keySequence(p.main.get(), keys);
    if (call == "help")
        QVERIFY(helpShown);
    else
        QCOMPARE(dialogs.calls.value(0), call);
}

void KeyboardAndDropTest::listKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opens");  // the editor's state, or the question asked
    QTest::newRow("Insert adds") << int(Qt::Key_Insert) << "adding";
    QTest::newRow("Enter changes") << int(Qt::Key_Return) << "editing";
    QTest::newRow("keypad Enter changes") << int(Qt::Key_Enter) << "editing";
    QTest::newRow("Delete deletes")
        << int(Qt::Key_Delete) << "confirmYesNo: Действительно удалить выпускника «Петров";
}

// With the graduates list in focus, Insert, Enter and Delete are "Добавить", "Изменить" and
// "Удалить"; its context menu shows them with their keys.
void KeyboardAndDropTest::listKeys() {
    QFETCH(int, key);
    QFETCH(QString, opens);
    ScriptedDialogs dialogs;
    Program p;
    QVERIFY(QTest::qWaitForWindowActive(p.main.get()));
    p.main->showGraduatePanel();
    p.list()->setFocus();
    p.main->graduateList().setCurrentRow(1);
    QCOMPARE(p.list()->actions().size(), 3);
    QCOMPARE(control<QAction>(p.list(), "AddGraduateItem")->shortcut(), QKeySequence("Ins"));
    QCOMPARE(control<QAction>(p.list(), "DeleteGraduateItem")->shortcut(), QKeySequence("Del"));

    GraduateEditorDialog* editor = p.main->windows().graduateEditor();
    QString editorState;
    QString editorName;
    ModalSteps::whileOpen(editor, [&] {
        editorState =
            editor->editorMode() == GraduateEditorDialog::EditorMode::Adding ? "adding" : "editing";
        editorName = control<QLineEdit>(editor, "Edit1")->text();
        control<QPushButton>(editor, "Button1")->click();  // "Отмена"
    });
    QTest::keyClick(p.list(), Qt::Key(key));
    if (opens.startsWith("confirmYesNo")) {
        QVERIFY2(dialogs.calls.size() == 1 && dialogs.calls.first().startsWith(opens),
                 qPrintable(dialogs.calls.join(u'\n')));
        // The editor's steps never ran: take them off the count.
        QCoreApplication::processEvents();
        ModalSteps::problems() = 0;
        editor->hide();
        return;
    }
    QCOMPARE(editorState, opens);
    QCOMPARE(editorName, opens == "editing" ? QStringLiteral("Петров") : QString());
}

void KeyboardAndDropTest::dropFiles_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("project");    // the project file name afterwards
    QTest::addColumn<QString>("templates");  // the template file name afterwards

    const QString loaded = "message: Макет успешно загружен";
    const QString refused =
        "message: Сюда можно перетащить файл базы аттестатов (*.blv) и "
        "файл макетов (*.mkt), по одному.";
    const QString ask = "warning: Сохранить текущую базу аттестатов перед открытием другой?";
    QTest::newRow("project") << QStringList{"9а.blv"} << false << QStringList() << "9а.blv"
                             << "";
    QTest::newRow("project over unsaved changes, cancelled")
        << QStringList{"9а.blv"} << true << QStringList{ask} << ""
        << "";
    QTest::newRow("templates") << QStringList{"школа.mkt"} << false << QStringList{loaded} << ""
                               << "школа.mkt";
    QTest::newRow("both, any case")
        << QStringList{"школа.MKT", "9а.blv"} << false << QStringList{loaded} << "9а.blv"
        << "школа.MKT";
    QTest::newRow("another kind") << QStringList{"журнал.csv"} << false << QStringList{refused}
                                  << ""
                                  << "";
    QTest::newRow("a template file among others")
        << QStringList{"школа.mkt", "журнал.csv"} << false << QStringList{refused} << ""
        << "";
    QTest::newRow("two projects") << QStringList{"9а.blv", "9а.blv"} << false
                                  << QStringList{refused} << ""
                                  << "";
}

// A class database dropped on the window opens as "Открыть..." does (asking about unsaved
// changes first), a template file loads as "Загрузить макеты..." does, anything else is refused.
void KeyboardAndDropTest::dropFiles() {
    QFETCH(QStringList, files);
    QFETCH(bool, modified);
    QFETCH(QStringList, calls);
    QFETCH(QString, project);
    QFETCH(QString, templates);

    QTemporaryDir dir;
    writeProject(dir.path());
    WriteTemplateFile(dir.filePath("школа.mkt"), TemplateSet());
    QFile::copy(dir.filePath("школа.mkt"), dir.filePath("школа.MKT"));
    writeFile(dir.filePath("журнал.csv"), "Фамилия;Имя\r\n");
    QStringList paths;
    for (const QString& file : files)
        paths << dir.filePath(file);

    ScriptedDialogs dialogs;
    Program p;
    setModified(*p.main, modified);
    drop(*p.main, paths);
    QCOMPARE(dialogs.calls, calls);
    QCOMPARE(p.main->document().fileName(), project);
    QCOMPARE(p.main->state().templateFileName, templates);
    const QString first = graduateAt(*p.main, 0).displayName;
    QCOMPARE(first, project.isEmpty() ? QStringLiteral("Иванов Пётр Сергеевич")
                                      : QStringLiteral("Соколова Анна Петровна"));
}

namespace {

// Types `text` into `target` a key at a time, Russian letters too.
void typeInto(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// Types `text` where the keyboard's focus is, as the clerk would.
void type(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    typeInto(focus, text);
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, k, modifiers);
}

// A graduate typed into the editor that Insert opened: every field reached with Tab.
void typeGraduate(GraduateEditorDialog* editor, const QStringList& fields) {
    ModalSteps::whileOpen(editor, [editor, fields] {
        QVERIFY(QTest::qWaitForWindowActive(editor));
        for (int i = 0; i < fields.size(); ++i) {
            QLineEdit* field = control<QLineEdit>(editor, QStringLiteral("Edit%1").arg(i + 1));
            QTRY_VERIFY(field->hasFocus());
            field->selectAll();
            typeInto(field, fields.at(i));
            QTest::keyClick(field, Qt::Key_Tab);
        }
        // On over the button of the additional information into the grades: one a subject.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* grades = control<QTableWidget>(editor, "StringGrid1");
        for (const char* grade : {"5", "4"}) {
            QTRY_VERIFY(grades->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClicks(QApplication::focusWidget(), grade);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        control<QPushButton>(editor, "Button2")->click();  // "Сохранить"
    });
}

}  // namespace

// A new class from the keyboard: settings, subjects, three graduates, the offsets, save
// and open again. Every value is where it was typed and nothing else changed; closing with a
// changed offset asks; Ctrl+Z takes a deletion back.
void KeyboardAndDropTest::classTypedWithKeysOnly() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    auto main = CreateWindows({});
    MainWindow& w = *main;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);

    control<QAction>(&w, "N8")->trigger();
    type("2025");
    key(Qt::Key_Tab);
    type("МОУ СОШ № 7");
    auto* director = control<QLineEdit>(&w, "Edit10");
    for (int i = 0; i < 12 && !director->hasFocus(); ++i)
        key(Qt::Key_Tab);
    QVERIFY(director->hasFocus());
    type("И.И. Ладогин");
    key(Qt::Key_Return);  // "Готово"

    control<QAction>(&w, "N13")->trigger();
    type("Русский язык");
    key(Qt::Key_Return);
    type("Алгебра");
    key(Qt::Key_Tab);  // Tab leaves the list of subjects for its buttons
    QVERIFY(qobject_cast<QPushButton*>(QApplication::focusWidget()));
    key(Qt::Key_Return);

    control<QAction>(&w, "N9")->trigger();
    auto* list = control<QTableView>(&w.graduateList(), "StringGrid1");
    GraduateEditorDialog* editor = w.windows().graduateEditor();
    const QStringList names[] = {
        {"Соколова", "Анна", "Петровна"}, {"Абрамов", "Олег", "Ильич"}, {"Ветров", "Ян", "Ильич"}};
    for (const QStringList& name : names) {
        typeGraduate(editor, name + QStringList{"", "", "", "01", "мая", "2008", "11", "АА",
                                                "000" + QString::number(&name - names + 1)});
        QTest::keyClick(list, Qt::Key_Insert);
        // The window system gives the main window back its focus once the editor is closed.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_VERIFY(list->hasFocus());
    }
    QCOMPARE(w.document().graduateCount(), 3);
    // Tab leaves the list for the buttons and reaches the offsets.
    list->setFocus();
    auto* offsetX = control<QLineEdit>(&w.graduateList(), "Edit12");
    for (int i = 0; i < 12 && !offsetX->hasFocus(); ++i)
        key(Qt::Key_Tab);
    QVERIFY(offsetX->hasFocus());
    offsetX->selectAll();
    type("0,5");

    const QString path = dir.path() + "/9а.blv";
    dialogs.answer(path);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!w.document().isModified());

    auto again = CreateWindows({});
    dialogs.answer(path);
    again->projectCommands().openProject();
    const ClassDocument& d = again->document();
    QCOMPARE(d.settings().graduationYear, QStringLiteral("2025"));
    QCOMPARE(d.settings().institutionLine1, QStringLiteral("МОУ СОШ № 7"));
    QCOMPARE(d.settings().directorName, QStringLiteral("И.И. Ладогин"));
    QCOMPARE(d.settings().offsetX, QStringLiteral("0,5"));
    QCOMPARE(d.settings().offsetY, QStringLiteral("-2"));
    QCOMPARE(d.subjectsText(), QStringLiteral("Русский язык\nАлгебра"));
    QCOMPARE(d.graduateCount(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(d.graduateName(i), names[i].join(u' '));
    QCOMPARE(d.graduate(1).certNumber, QStringLiteral("0002"));

    // A changed offset is a change of the class: closing asks about it.
    offsetX->setFocus();
    offsetX->selectAll();
    type("1");
    dialogs.calls.clear();
    dialogs.answer(Dialogs::Answer::Cancel);
    QVERIFY(!w.close());
    QCOMPARE(dialogs.callsOf("warning").size(), 1);

    // Delete, then Ctrl+Z brings the graduate back in place.
    control<QAction>(&w, "N9")->trigger();
    w.graduateList().setCurrentRow(1);
    dialogs.answer(true);
    key(Qt::Key_Delete);
    QCOMPARE(w.document().graduateCount(), 2);
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.document().graduateCount(), 3);
    QCOMPARE(w.document().graduateName(1), QStringLiteral("Абрамов Олег Ильич"));
    setModified(w, false);
}

// Ctrl+Z in a field whose text goes to the class as it is typed takes the typing back as one
// step of the class, and "Повторить" (Ctrl+Y) does it again, as with the focus on the list.
void KeyboardAndDropTest::undoAndRedoInAField_data() {
    QTest::addColumn<QString>("menuItem");  // the panel's item of "База данных"
    QTest::addColumn<QString>("field");
    QTest::newRow("offset") << "N9"
                            << "Edit12";
    QTest::newRow("graduation year") << "N8"
                                     << "Edit11";
    QTest::newRow("subjects") << "N13"
                              << "Memo1";
}

void KeyboardAndDropTest::undoAndRedoInAField() {
    QFETCH(QString, menuItem);
    QFETCH(QString, field);
    ScriptedDialogs dialogs;
    Program program;
    MainWindow& w = *program.main;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    control<QAction>(&w, menuItem)->trigger();
    QWidget* edit = nullptr;
    for (QWidget* candidate : w.findChildren<QWidget*>(field))
        if (candidate->isVisible())
            edit = candidate;
    QVERIFY(edit);
    edit->setFocus();
    const auto text = [edit] {
        auto* line = qobject_cast<QLineEdit*>(edit);
        return line ? line->text() : qobject_cast<QPlainTextEdit*>(edit)->toPlainText();
    };
    const QString before = text();
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    type("2,5");
    const QString typed = text();
    QVERIFY(typed != before);
    auto* redo = control<QAction>(&w, "RedoItem");

    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(), before);
    QVERIFY(redo->isEnabled());
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(text(), typed);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(text(), typed);
    QVERIFY(w.document().isModified());
    setModified(w, false);
}

QTEST_MAIN(KeyboardAndDropTest)
#include "test_keyboardanddrop.moc"
