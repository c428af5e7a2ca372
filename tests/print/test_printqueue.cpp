#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "support/ink.h"
#include "support/printfixtures.h"
#include "support/privatecups.h"
#include "support/programrun.h"

using namespace fixtures;

// A real print queue: a private cupsd of the test's own (its configuration, spool and socket in
// a temporary folder) with a PostScript queue whose PPD leaves unequal margins and whose device
// is a file. Every page kind printed to it through --printer must land where the same page lands
// in a PDF made with --print-pdf and that printer's margins.
namespace {

// The PPD's imageable area "12 18 580.28 829.33" on a 595.28 × 841.89 point sheet: the margins
// of the upright sheet, in millimetres.
constexpr double kLeft = 12 * 25.4 / 72;
constexpr double kBottom = 18 * 25.4 / 72;
constexpr double kRight = 15 * 25.4 / 72;
constexpr double kTop = (841.89 - 829.33) * 25.4 / 72;

// 254 dots per inch: a pixel is 0.1 mm.
constexpr int kDpi = 254;

}  // namespace

class TestPrintQueue : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void pageThroughQueue_data();
    void pageThroughQueue();
    void queueErrors();
    void failedJobsAreReported_data();
    void failedJobsAreReported();

  private:
    int run(const QStringList& arguments, QString* errors = nullptr);
    PrivateCups m_cups;
    QString m_project;
    QString m_jobFile;
};

void TestPrintQueue::initTestCase() {
    for (const char* program : {"cupsd", "lpadmin", "lpstat", "gs", "pdftoppm"})
        if (CupsTool(program).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is missing: scripts/install-deps.sh installs it")
                                 .arg(QLatin1String(program))));
    if (!m_cups.start())
        QSKIP("cupsd cannot start on this machine");
    const QDir dir(m_cups.path());
    m_jobFile = dir.filePath(QStringLiteral("out/job.ps"));

    const QString ppd = QStringLiteral(BLANKOVED_TEST_DATA "/printqueue/margins.ppd");
    QVERIFY(m_cups.addQueue(QStringLiteral("blanks"), QStringLiteral("file://") + m_jobFile, ppd));
    QVERIFY(
        m_cups.addQueue(QStringLiteral("stopped"), QStringLiteral("file:///dev/null"), ppd, false));
    // Two queues that take a job and do not print it: one cannot write its device, the other's
    // filter fails.
    QVERIFY(m_cups.addQueue(QStringLiteral("unwritable"),
                            QStringLiteral("file://") + dir.filePath(QStringLiteral("none/job.ps")),
                            ppd));
    QVERIFY(m_cups.addQueue(QStringLiteral("failing"), QStringLiteral("file:///dev/null"),
                            QStringLiteral(BLANKOVED_TEST_DATA "/printqueue/failing.ppd")));

    ProjectData data;
    data.settings = settings(UnusedFieldMode::ZCentredEachLine);
    data.subjectsText = QStringLiteral("Алгебра\r\nФизика\r\nХимия");
    GraduateRecord graduate = record(0);
    graduate.grades = {{"Алгебра", "5"}, {"Физика", "4"}};
    data.graduates = {entry(graduate)};
    m_project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(m_project, data);
}

int TestPrintQueue::run(const QStringList& arguments, QString* errors) {
    const ProgramRun run =
        RunProgram(arguments, {{QStringLiteral("CUPS_SERVER"), m_cups.socket()}});
    if (errors)
        *errors = run.err;
    return run.status;
}

void TestPrintQueue::pageThroughQueue_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("control list") << "control-list" << false;
    QTest::newRow("ordinary title") << "title-ordinary" << true;
    QTest::newRow("special title") << "title-special" << true;
    QTest::newRow("supplement title") << "supplement-title" << true;
    QTest::newRow("supplement grades") << "supplement-grades" << true;
    QTest::newRow("register") << "register" << true;
}

void TestPrintQueue::pageThroughQueue() {
    QFETCH(QString, page);
    QFETCH(bool, landscape);
    const QDir dir(m_cups.path());
    QFile::remove(m_jobFile);
    QStringList arguments{"--page=" + page, "base=" + m_project};
    if (page != u"register")
        arguments << QStringLiteral("--graduate=1");
    QString errors;
    QCOMPARE(run(QStringList{"--printer=blanks"} + arguments, &errors), 0);
    QVERIFY2(errors.isEmpty() || !errors.contains(QStringLiteral("blankoved:")),
             qPrintable(errors));
    // The run waits until its job is printed: the file is written when it returns.
    QVERIFY2(QFileInfo(m_jobFile).size() > 0, "the queue wrote no job");
    const QString printed = dir.filePath(page + QStringLiteral("-queue.pdf"));
    QProcess gs;
    gs.start(CupsTool("gs"),
             {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
              QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=pdfwrite"),
              QStringLiteral("-dAutoRotatePages=/None"), QStringLiteral("-sOutputFile=") + printed,
              m_jobFile});
    QVERIFY(gs.waitForFinished(60000) && gs.exitCode() == 0);

    // The same page as a PDF with the printer's margins of the sheet as the page is printed.
    const double left = landscape ? kBottom : kLeft;
    const double top = landscape ? kLeft : kTop;
    const QString reference = dir.filePath(page + QStringLiteral("-reference.pdf"));
    QCOMPARE(run(QStringList{
                     "--print-pdf=" + reference,
                     QStringLiteral("--margins=%1,%2").arg(left, 0, 'f', 4).arg(top, 0, 'f', 4)} +
                 arguments),
             0);

    QImage queueInk = PdfInk(printed, kDpi, landscape);
    QImage referenceInk = PdfInk(reference, kDpi);
    // Ghostscript's A4 and Qt's differ by a fraction of a point: a last row of pixels at most.
    QVERIFY(qAbs(queueInk.width() - referenceInk.width()) <= 1);
    QVERIFY(qAbs(queueInk.height() - referenceInk.height()) <= 1);
    const QRect common(0, 0, qMin(queueInk.width(), referenceInk.width()),
                       qMin(queueInk.height(), referenceInk.height()));
    queueInk = queueInk.copy(common);
    referenceInk = referenceInk.copy(common);
    // The queue's page matches the reference best where it is not moved at all.
    double best = 2;
    QPoint bestShift;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const double stray = StrayInk(referenceInk, queueInk, dx, dy);
            if (stray < best) {
                best = stray;
                bestShift = QPoint(dx, dy);
            }
        }
    qInfo("%s: best match moved by (%d, %d) × 0.1 mm, %.4f of the ink unmatched", qPrintable(page),
          bestShift.x(), bestShift.y(), best);
    // Within a pixel (0.1 mm) each way, and then every text is there: a text out of place leaves
    // its strokes unmatched.
    QVERIFY2(qAbs(bestShift.x()) <= 1 && qAbs(bestShift.y()) <= 1, qPrintable(page));
    QVERIFY2(best < 0.01, qPrintable(page));
    Q_UNUSED(kRight);
}

void TestPrintQueue::queueErrors() {
    QVERIFY(m_cups.run("cupsdisable", {QStringLiteral("stopped")}));
    const QStringList page{QStringLiteral("--page=control-list"), "base=" + m_project};
    QString errors;
    QCOMPARE(run(QStringList{"--printer=no-such-queue"} + page, &errors), 1);
    QVERIFY2(errors.contains(QStringLiteral("Нет принтера «no-such-queue».")), qPrintable(errors));
    QCOMPARE(run(QStringList{"--printer=stopped"} + page, &errors), 1);
    QVERIFY2(errors.contains(QStringLiteral("Принтер «stopped» остановлен.")), qPrintable(errors));
}

void TestPrintQueue::failedJobsAreReported_data() {
    QTest::addColumn<QString>("queue");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QStringList>("said");  // what the message says of the sheets
    QTest::newRow("the device cannot be written")
        << "unwritable" << 1 << QStringList{"лист не напечатан"};
    QTest::newRow("the filter fails") << "failing" << 1 << QStringList{"лист не напечатан"};
    // A failing filter stops one job and the queue goes on to the next, which fails the same way:
    // the run waits for all three and names each, and promises none for later.
    QTest::newRow("three sheets, the filter fails")
        << "failing" << 3
        << QStringList{"(остановлено)", "(остановлено) и ", "листы не напечатаны",
                       "Напечатано 0 из 3 листов."};
}

// A sheet the queue took but did not print is no success: the run waits for its jobs and names
// what happened to them.
void TestPrintQueue::failedJobsAreReported() {
    QFETCH(QString, queue);
    QFETCH(int, sheets);
    QFETCH(QStringList, said);
    // A queue a failed job stopped takes jobs again.
    QVERIFY(m_cups.run("cupsenable", {queue}));
    QString project = m_project;
    if (sheets > 1) {
        project = QFileInfo(m_project).dir().filePath(QStringLiteral("три.blv"));
        ProjectData data;
        data.settings = settings(UnusedFieldMode::ZCentredEachLine);
        for (int i = 0; i < sheets; ++i)
            data.graduates.append(entry(record(0)));
        WriteProject(project, data);
    }
    QString errors;
    QCOMPARE(run({"--printer=" + queue, "--page=control-list", "--graduate=all", "base=" + project},
                 &errors),
             1);
    QVERIFY2(errors.contains(QStringLiteral("очереди «%1»").arg(queue)), qPrintable(errors));
    for (const QString& words : said)
        QVERIFY2(errors.contains(words), qPrintable(errors));
    // The printer was not stopped: nothing may say that a sheet will print once it is started.
    QVERIFY2(!errors.contains(QStringLiteral("когда принтер снова запустят")), qPrintable(errors));
    // The sheets left behind are taken out of the private queue for the next case.
    m_cups.run("cancel", {"-a", queue});
}

QTEST_GUILESS_MAIN(TestPrintQueue)
#include "test_printqueue.moc"
