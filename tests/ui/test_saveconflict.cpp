#include <QtTest>

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "records/graduaterecord.h"
#include "support/samples.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowtest.h"
#include "ui/main/mainwindow.h"
#include "ui/main/projectcommands.h"
#include "ui/main/windowset.h"

// One class open in two windows: each window's save, its notice on coming back and its opening
// tell what the other did, Enter never writes over the other's work, and the two windows' changes
// are merged when they touched different graduates.

namespace {

// A graduate's record line with the given name and certificate number.
QString line(const QString& surname, const QString& name, const QString& patronymic,
             const QString& number = QStringLiteral("0001")) {
    GraduateRecord r = samples::ivanov();
    r.surnameNom = surname;
    r.firstNameNom = name;
    r.patronymicNom = patronymic;
    r.certNumber = number;
    return FormatRecordLine(r);
}

GraduateRecord belov() {
    GraduateRecord r = samples::ivanov();
    r.surnameNom = QStringLiteral("Белов");
    r.firstNameNom = QStringLiteral("Иван");
    r.patronymicNom = QStringLiteral("Петрович");
    return r;
}

// The class "9а" of three graduates in `folder`; its project file.
QString writeClass(const QString& folder) {
    samples::writeClassFiles(folder, samples::schoolFileLines(), {"Алгебра"},
                             {line("Азов", "Олег", "Ильич"), line("Орлова", "Анна", "Сергеевна"),
                              line("Титов", "Ян", "Ильич")});
    return folder + QStringLiteral("/9а.blv");
}

bool graduatesFileHas(const QString& folder, const QString& surname) {
    return readFile(folder + QStringLiteral("/9а.blvb")).contains(cp1251(surname + u'|'));
}

// The real message boxes, each answered by Enter as soon as it is shown; what each said and the
// captions of its buttons are kept.
class EnterAtEveryQuestion : public QObject {
  public:
    EnterAtEveryQuestion() {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            QStringList captions;
            for (QAbstractButton* b : box->buttons())
                captions << b->text().remove(u'&');
            texts << box->text().remove(QChar(0x200B)) + u'|' + captions.join(u'/');
            QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(focus, Qt::Key_Return);
        });
        m_timer.start(10);
    }
    QStringList texts;

  private:
    QTimer m_timer;
};

}  // namespace

class SaveConflictTest : public WindowTest {
    Q_OBJECT

  private slots:
    void enterNeverWritesOverTheOtherWindow();
    void mergeKeepsBothWindowsChanges_data();
    void mergeKeepsBothWindowsChanges();
};

// Window A and window B on one class: B adds Белов and saves; A deletes a graduate and presses
// Ctrl+S, comes back to the window and closes, Enter at every question. Белов is still in the
// files, and each question said what differs.
void SaveConflictTest::enterNeverWritesOverTheOtherWindow() {
    QTemporaryDir dir;
    const QString path = writeClass(dir.path());
    EnterAtEveryQuestion enter;
    auto a = CreateWindows({});
    a->show();
    a->projectCommands().openProjectFile(path);
    QCOMPARE(enter.texts, QStringList());
    auto b = CreateWindows({});
    b->show();
    b->projectCommands().openProjectFile(path);
    // B is told at opening that the class is open elsewhere.
    QCOMPARE(enter.texts.size(), 1);
    QVERIFY2(enter.texts.first().contains("уже открыт в другой копии программы"),
             qPrintable(enter.texts.first()));
    b->document().addGraduate(belov());
    QVERIFY(b->projectCommands().saveProject());
    QVERIFY(graduatesFileHas(dir.path(), "Белов"));

    enter.texts.clear();
    a->document().removeGraduate(1);
    // Coming back to window A: the notice of the other program's save (shown once, whether the
    // window system brought the window back or not); then "Сохранить".
    a->projectCommands().noticeChangesOnDisk();
    QCOMPARE(enter.texts.filter("Не перечитывать").size(), 1);
    a->findChild<QAction*>("N3")->trigger();
    QVERIFY(graduatesFileHas(dir.path(), "Белов"));
    QVERIFY(!a->close());
    QVERIFY(graduatesFileHas(dir.path(), "Белов"));
    QVERIFY(graduatesFileHas(dir.path(), "Орлова"));
    QCOMPARE(a->document().graduateCount(), 2);
    QVERIFY(a->document().isModified());

    const QStringList saves = enter.texts.filter("Сохранить поверх/");
    QCOMPARE(saves.size(), 2);  // Ctrl+S, and the save the closing question asked for
    for (const QString& text : saves) {
        QVERIFY2(text.contains("На диске 4 выпускника, в окне 2 выпускника."), qPrintable(text));
        QVERIFY2(text.contains("Другая программа: добавлен Белов И. П."), qPrintable(text));
        QVERIFY2(text.contains("В этом окне: удалён Орлова А. С."), qPrintable(text));
        QVERIFY2(text.endsWith("|Сохранить поверх/Перечитать с диска/Объединить/Отмена"),
                 qPrintable(text));
    }
    QCOMPARE(enter.texts.filter("Сохранить перед закрытием?").size(), 1);
    const QString notice = enter.texts.filter("Не перечитывать").first();
    QVERIFY2(notice.contains("Другая программа: добавлен Белов И. П."), qPrintable(notice));
    QVERIFY2(notice.endsWith("|Перечитать с диска/Объединить/Не перечитывать"), qPrintable(notice));
    a->document().undoStack().setClean();
}

// "Объединить": the files keep the other window's graduate and get this window's change; when
// both windows changed one graduate, no merge is offered and the question says why.
void SaveConflictTest::mergeKeepsBothWindowsChanges_data() {
    QTest::addColumn<bool>("sameGraduate");
    QTest::newRow("different graduates") << false;
    QTest::newRow("the same graduate") << true;
}

void SaveConflictTest::mergeKeepsBothWindowsChanges() {
    QFETCH(bool, sameGraduate);
    QTemporaryDir dir;
    const QString path = writeClass(dir.path());
    ScriptedDialogs dialogs;
    auto a = CreateWindows({});
    a->projectCommands().openProjectFile(path);
    auto b = CreateWindows({});
    b->projectCommands().openProjectFile(path);
    b->document().addGraduate(belov());
    GraduateRecord changed = b->document().graduate(0);
    changed.certNumber = QStringLiteral("0777");
    b->document().replaceGraduate(0, changed);
    QVERIFY(b->projectCommands().saveProject());

    if (sameGraduate) {
        GraduateRecord mine = a->document().graduate(0);
        mine.certNumber = QStringLiteral("0555");
        a->document().replaceGraduate(0, mine);
    } else {
        a->document().removeGraduate(2);
    }
    dialogs.calls.clear();
    dialogs.answer("Объединить");
    a->projectCommands().saveProject();
    QCOMPARE(dialogs.questions.size(), 1);
    const Dialogs::Question& question = dialogs.questions.first();
    // Enter and Esc keep both the files and the window.
    QCOMPARE(question.buttons.value(question.defaultButton), QStringLiteral("Отмена"));
    QCOMPARE(question.escapeButton, question.defaultButton);
    QVERIFY(graduatesFileHas(dir.path(), "Белов"));
    if (sameGraduate) {
        QVERIFY(!question.buttons.contains("&Объединить"));
        QVERIFY2(question.text.contains("Объединить нельзя: Азов О. И. изменён и здесь, и в "
                                        "другой программе"),
                 qPrintable(question.text));
        QVERIFY(a->document().isModified());
        a->document().undoStack().setClean();
        return;
    }
    QVERIFY(!a->document().isModified());
    QVERIFY(!graduatesFileHas(dir.path(), "Титов"));
    QVERIFY(readFile(dir.path() + "/9а.blvb").contains("|0777|"));
    const QStringList names{"Азов Олег Ильич", "Орлова Анна Сергеевна", "Белов Иван Петрович"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(a->document().graduateName(i).simplified(), names.at(i));
    // B's next save is asked about in turn, with nothing of B's own to lose.
    QVERIFY(!b->document().changedFiles().isEmpty());
}

QTEST_MAIN(SaveConflictTest)
#include "test_saveconflict.moc"
