#include <QtTest>

#include <QAction>
#include <QMenu>

#include "support/classviews.h"
#include "support/printfixtures.h"
#include "support/privatecups.h"
#include "support/scripteddialogs.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/subjectlistpanel.h"
#include "ui/main/windowset.h"

// The window printing on a real print queue: a private cupsd whose queues take a job and then do
// not print it. The clerk is told, after the command, which sheet was not printed.

using namespace fixtures;

class TestPrintQueueWindow : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void sheetNotPrintedIsTold_data();
    void sheetNotPrintedIsTold();

  private:
    PrivateCups m_cups;
};

void TestPrintQueueWindow::initTestCase() {
    for (const char* program : {"cupsd", "lpadmin", "lpstat"})
        if (CupsTool(program).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is missing: scripts/install-deps.sh installs it")
                                 .arg(QLatin1String(program))));
    if (!m_cups.start())
        QSKIP("cupsd cannot start on this machine");
    // The program's printing system talks to this server alone.
    qputenv("CUPS_SERVER", m_cups.socket().toLocal8Bit());
    const QString ppd = QStringLiteral(BLANKOVED_TEST_DATA "/printqueue/");
    QVERIFY(m_cups.addQueue(QStringLiteral("blanks"), QStringLiteral("file:///dev/null"),
                            ppd + QStringLiteral("margins.ppd")));
    QVERIFY(m_cups.addQueue(QStringLiteral("failing"), QStringLiteral("file:///dev/null"),
                            ppd + QStringLiteral("failing.ppd")));
}

void TestPrintQueueWindow::sheetNotPrintedIsTold_data() {
    QTest::addColumn<QString>("queue");
    QTest::addColumn<bool>("told");
    QTest::newRow("printed") << "blanks" << false;
    QTest::newRow("the filter fails") << "failing" << true;
}

// A control list sent to a queue whose filter fails: once the command is done the window looks
// at its job and tells the clerk; a sheet that is printed is not mentioned.
void TestPrintQueueWindow::sheetNotPrintedIsTold() {
    QFETCH(QString, queue);
    QFETCH(bool, told);
    ScriptedDialogs dialogs;
    dialogs.printerName = queue;
    dialogs.answer(true);
    auto main = CreateWindows({});
    setSchoolSettings(*main, settings(UnusedFieldMode::ZCentredEachLine));
    setSubjects(*main, subjects(3).join(u'\n'));
    setGraduates(*main, {entry(record(1))});
    for (QAction* a : main->printCommands().printMenu()->actions())
        if (a->objectName() == QLatin1String("N16"))
            a->trigger();
    QCOMPARE(dialogs.callsOf(QStringLiteral("printer")).size(), 1);

    const QString notPrinted = QStringLiteral("очереди «%1»").arg(queue);
    const auto toldOfIt = [&] {
        for (const QString& text : dialogs.callsOf(QStringLiteral("message")))
            if (text.contains(notPrinted) && text.contains(QStringLiteral("ещё раз")))
                return true;
        return false;
    };
    if (told) {
        QTRY_VERIFY_WITH_TIMEOUT(toldOfIt(), 30000);
    } else {
        // The job of the good queue is printed within the watch's minute; nothing is said.
        QTest::qWait(3000);
        QVERIFY2(!toldOfIt(), qPrintable(dialogs.calls.join(u'\n')));
    }
    QCOMPARE(dialogs.callsOf(QStringLiteral("error")), QStringList());
}

QTEST_MAIN(TestPrintQueueWindow)
#include "test_printqueuewindow.moc"
