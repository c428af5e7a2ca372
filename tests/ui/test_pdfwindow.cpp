#include <QtGlobal>
#include <QtTest>
#ifdef Q_OS_UNIX
#include <sys/resource.h>

#include <csignal>
#endif
#include <QDir>
#include <QTemporaryDir>

#include "base/pendingfile.h"
#include "print/qtprintdevice.h"
#include "support/printingprogram.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowtest.h"

// A PDF chosen in the window's printer dialog is written as the command line writes it: whole,
// or not at all. The disk refuses more than 8 KB (a file size limit, as a full disk would), and
// the clerk is told which file was not written while the file that was there stays.

namespace {

QVector<GraduateEntry> threeGraduates() {
    QVector<GraduateEntry> list;
    for (const char* surname : {"Иванов", "Петров", "Сидоров"}) {
        GraduateRecord r = fixtures::record(1, QStringLiteral("5"), 1);
        r.surnameNom = QString::fromUtf8(surname);
        list << fixtures::entry(r);
    }
    return list;
}

}  // namespace

class PdfWindowTest : public WindowTest {
    Q_OBJECT
  private slots:
    void pdfOnAFullDisk_data();
    void pdfOnAFullDisk();
};

void PdfWindowTest::pdfOnAFullDisk_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("one control list") << "N16";
    QTest::newRow("the control lists of the class, one file") << "N18";
}

void PdfWindowTest::pdfOnAFullDisk() {
#ifndef Q_OS_UNIX
    QSKIP("needs a file size limit to cut the write short");
#else
    QFETCH(QString, command);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("листы.pdf"));
    writeFile(path, "%PDF-1.4 the lists printed before\n");
    ScriptedDialogs dialogs;
    dialogs.printerOutputFile = path;
    dialogs.answer(true).answer(true);
    PrintingProgram p(nullptr, threeGraduates());
    p.main->printCommands().setPrintDeviceFactory(
        [](QPrinter& printer) { return std::make_shared<QtPrintDevice>(printer); });

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 8192;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    p.command(command);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    const QStringList errors = dialogs.callsOf(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(
        errors.first().contains(
            QStringLiteral("Не удалось записать файл \"%1\"").arg(QDir::toNativeSeparators(path))),
        qPrintable(errors.first()));
    QCOMPARE(readFile(path), QByteArray("%PDF-1.4 the lists printed before\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("листы.pdf")});

    // With room on the disk the same command writes the file whole.
    p.command(command);
    QVERIFY(readFile(path).startsWith("%PDF"));
    QVERIFY(readFile(path).size() > 8192);
#endif
}

QTEST_MAIN(PdfWindowTest)
#include "test_pdfwindow.moc"
