/*
 * Tests the register dialog as driven by RunRegisterCommand. init writes two class project files
 * into a temporary folder, and gives only 9б a stored register order. Each test registers a
 * whenShown handler that works the dialog's controls by object name. It then runs the command with
 * a printer lambda whose call count and result decide whether anything is printed. Afterwards it
 * checks the recording printer's texts, the orders read back beside each class file and the
 * RegisterSetup fields, and resets ModalSteps::problems to zero.
 */
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "print/recordingprintdevice.h"
#include "project/registerorder.h"
#include "records/graduaterecord.h"
#include "support/controls.h"
#include "support/modalsteps.h"
#include "support/samples.h"
#include "support/scripteddialogs.h"
#include "ui/main/registercommand.h"

// The register's window: the book of several classes set up in the dialog, printed on the
// recording printer, and the orders remembered beside the classes.

namespace {

ProjectData schoolClass(const QStringList& surnames) {
    ProjectData data;
    data.settings = samples::school(QStringLiteral("2025"), QStringLiteral("МБОУ «Школа № 5»"));
    data.subjectsText = QStringLiteral("Алгебра\nФизика");
    for (const QString& surname : surnames)
        data.graduates.append(samples::entry(samples::graduate(
            {surname, QStringLiteral("Ян"), {}}, {}, {{}, {}, QStringLiteral("1")},
            {{QStringLiteral("Физика"), QStringLiteral("5")}})));
    return data;
}

// Precondition: every row has an item in column c.
QStringList column(QTableWidget* table, int c) {
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << table->item(r, c)->text();
    return texts;
}

}  // namespace

class TestRegisterDialog : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void bookOfTwoClasses();
    void cancelPrintsNothing_data();
    void cancelPrintsNothing();

  private:
    // The folder lives as long as the test object, so init clears it before each test function.
    QTemporaryDir m_dir;
    QString m_open;   // 9а, open in the window
    QString m_other;  // 9б, added in the dialog
    ProjectData m_openData;
};

void TestRegisterDialog::init() {
    QVERIFY(m_dir.isValid());
    // Removes files an earlier test left, such as an order file written by the dialog, so each
    // test starts with only the two projects and 9б's order.
    for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
        QFile::remove(m_dir.filePath(name));
    m_open = m_dir.filePath(QStringLiteral("9а.blv"));
    m_other = m_dir.filePath(QStringLiteral("9б.blv"));
    m_openData = schoolClass({"Петров", "Андреев"});
    WriteProject(m_open, m_openData);
    WriteProject(m_other, schoolClass({"Яковлев", "Борисов", "Ершов"}));
    WriteRegisterOrder(m_other, {QStringLiteral("21.06.2025"), QStringLiteral("46")});
}

// The clerk adds 9б, moves it first, types 9а's order, ticks a duplicate; the window shows the
// book's order and numbers as they will be printed, and the book comes out so.
void TestRegisterDialog::bookOfTwoClasses() {
    ScriptedDialogs dialogs;
    dialogs.answer(m_other);
    QWidget window;
    auto printer = std::make_shared<RecordingPrintDevice>();
    int printersAsked = 0;
    // The handler must be registered before RunRegisterCommand, which shows the dialog modally and
    // runs it there.
    whenShown(&window, QStringLiteral("RegisterForm"), [&](QDialog* form) {
        control<QSpinBox>(form, "SpinEdit1")->setValue(117);
        control<QPushButton>(form, "Button3")->click();  // "Добавить класс..."
        auto* classes = control<QTableWidget>(form, "Grid1");
        QCOMPARE(column(classes, 0), (QStringList{"9а", "9б"}));
        QCOMPARE(column(classes, 2), (QStringList{"", "от 21.06.2025 № 46"}));
        QCOMPARE(control<QLineEdit>(form, "Edit1")->text(), QStringLiteral("21.06.2025"));
        control<QPushButton>(form, "Button5")->click();  // "Выше": 9б first
        // After the move, 9а is row 1; selecting it sends the typed order to 9а, whose empty boxes
        // take the text as typed.
        classes->setCurrentCell(1, 0);
        QTest::keyClicks(control<QLineEdit>(form, "Edit1"), QStringLiteral("20.06.2025"));
        QTest::keyClicks(control<QLineEdit>(form, "Edit2"), QStringLiteral("45/1"));
        QCOMPARE(classes->item(1, 2)->text(), QStringLiteral("от 20.06.2025 № 45/1"));

        auto* book = control<QTableWidget>(form, "Grid2");
        // Classes come in the grid's order and surnames are sorted within each class: 9б's three,
        // then 9а's two.
        QCOMPARE(column(book, 2),
                 (QStringList{"Борисов Ян", "Ершов Ян", "Яковлев Ян", "Андреев Ян", "Петров Ян"}));
        book->item(3, 4)->setCheckState(Qt::Checked);  // Андреев's duplicate
        // Five rows numbered from 117 give 117 to 121; the duplicate takes the next number after
        // them, 122, so the book has 6 lines.
        QCOMPARE(column(book, 1), (QStringList{"117", "118", "119", "120, 122 (дубликат)", "121"}));
        QCOMPARE(control<QLabel>(form, "Label6")->text(),
                 QStringLiteral("В книге 6 строк: регистрационные номера с 117 по 122."));
        // The screenshot is only saved for viewing; nothing checks it.
        form->grab().save(QDir::temp().filePath(QStringLiteral("register-dialog.png")));
        control<QPushButton>(form, "Button1")->click();
    });
    RegisterSetup setup;
    RunRegisterCommand(
        &window, m_open, m_openData, std::nullopt,
        [&] {
            ++printersAsked;
            return std::optional<RegisterPrinter>(RegisterPrinter{printer, RegisterPaper::A4});
        },
        setup);
    QCOMPARE(std::exchange(ModalSteps::problems(), 0), 0);
    QCOMPARE(printersAsked, 1);
    const QStringList texts = printer->textsPerDocument().value(0);
    // The printed texts carry no-break spaces around the dash, so each expected text is converted
    // before the lookup.
    for (const char* text :
         {"117", "122 (дубликат)", "Яковлев Ян", "Физика — 5", "от 20.06.2025 № 45/1"})
        QVERIFY2(texts.contains(QString::fromUtf8(text).replace(" — ", "\u00A0—\u00A0")), text);
    QCOMPARE(ReadRegisterOrder(m_open), (RegisterOrder{"20.06.2025", "45/1"}));
    // 9б's order stays as stored, because only 9а's order was typed in this run.
    QCOMPARE(ReadRegisterOrder(m_other), (RegisterOrder{"21.06.2025", "46"}));
    QCOMPARE(setup.firstNumber, 117);
    // 9б comes first by its path; the open class 9а is listed as an empty string.
    QCOMPARE(setup.classPaths, (QStringList{m_other, QString()}));

    // Opened again after 9б's files went away: the book without it, and a word about it.
    QVERIFY(QFile::remove(m_other));
    whenShown(&window, QStringLiteral("RegisterForm"), [&](QDialog* form) {
        // The same setup is passed again, so the dialog opens with the first number 117 kept from
        // the previous run.
        QCOMPARE(control<QSpinBox>(form, "SpinEdit1")->value(), 117);
        QCOMPARE(column(control<QTableWidget>(form, "Grid1"), 0), QStringList{"9а"});
        // Button2 leaves without printing, and the printer lambda would return nothing in any
        // case.
        control<QPushButton>(form, "Button2")->click();
    });
    RunRegisterCommand(
        &window, m_open, m_openData, std::nullopt, [&] { return std::optional<RegisterPrinter>(); },
        setup);
    QCOMPARE(std::exchange(ModalSteps::problems(), 0), 0);
    QCOMPARE(dialogs.callsOf("information").size(), 1);
    QVERIFY(
        dialogs.callsOf("information")
            .first()
            .startsWith(QStringLiteral("Классы, которые не удалось прочитать, убраны из книги:")));
    // Closing without printing leaves the setup's class list as it was, with 9б still in it.
    QCOMPARE(setup.classPaths, (QStringList{m_other, QString()}));
}

void TestRegisterDialog::cancelPrintsNothing_data() {
    QTest::addColumn<bool>("inDialog");
    // true presses Esc in the dialog, so no printer is asked for; false confirms, and the printer
    // lambda returns an empty optional, as when the printer dialog is cancelled.
    QTest::newRow("the register's window") << true;
    QTest::newRow("the printer dialog") << false;
}

// Cancelled, in the window or at the printer: nothing printed, no order remembered.
void TestRegisterDialog::cancelPrintsNothing() {
    QFETCH(bool, inDialog);
    ScriptedDialogs dialogs;
    QWidget window;
    int printersAsked = 0;
    whenShown(&window, QStringLiteral("RegisterForm"), [&](QDialog* form) {
        QTest::keyClicks(control<QLineEdit>(form, "Edit1"), QStringLiteral("20.06.2025"));
        if (inDialog)
            QTest::keyClick(form, Qt::Key_Escape);
        else
            control<QPushButton>(form, "Button1")->click();
    });
    RegisterSetup setup;
    RunRegisterCommand(
        &window, m_open, m_openData, std::nullopt,
        [&] {
            ++printersAsked;
            return std::optional<RegisterPrinter>();
        },
        setup);
    QCOMPARE(std::exchange(ModalSteps::problems(), 0), 0);
    QCOMPARE(printersAsked, inDialog ? 0 : 1);
    // The date typed in Edit1 must not reach an order file when nothing was printed.
    QVERIFY(!QFile::exists(RegisterOrderPath(m_open)));
}

QTEST_MAIN(TestRegisterDialog)
#include "test_registerdialog.moc"
