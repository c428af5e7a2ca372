#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

#include "support/printfixtures.h"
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

QString tool(const char* name) {
    QString path = QStandardPaths::findExecutable(QLatin1String(name));
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            QLatin1String(name), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

// Ink of a page as black pixels; a landscape page printed on the upright sheet is turned back.
QImage ink(const QString& pdf, bool turnBack) {
    QProcess p;
    const QString prefix = pdf + QStringLiteral(".ink");
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-mono"),
             QStringLiteral("-singlefile"), pdf, prefix});
    p.waitForFinished(60000);
    QImage image(prefix + QStringLiteral(".pbm"));
    image = image.convertToFormat(QImage::Format_Grayscale8);
    if (turnBack)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

bool inkNear(const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() &&
                image.constScanLine(ny)[nx] < 128)
                return true;
        }
    return false;
}

// The share of `a`'s ink that has no ink of `b` within one pixel (0.1 mm) of the same place moved
// by (shiftX, shiftY) pixels.
double strayInk(const QImage& a, const QImage& b, int shiftX = 0, int shiftY = 0) {
    qint64 total = 0;
    qint64 stray = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* row = a.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            if (row[x] >= 128)
                continue;
            ++total;
            if (!inkNear(b, x + shiftX, y + shiftY))
                ++stray;
        }
    }
    return total ? double(stray) / double(total) : 1.0;
}

}  // namespace

class TestPrintQueue : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageThroughQueue_data();
    void pageThroughQueue();
    void queueErrors();
    void failedJobsAreReported_data();
    void failedJobsAreReported();

  private:
    int run(const QStringList& arguments, QString* errors = nullptr);
    bool cups(const char* program, const QStringList& arguments);
    QTemporaryDir m_dir;
    QString m_socket;
    QString m_project;
    QString m_jobFile;
    std::unique_ptr<QProcess> m_cupsd;
};

bool TestPrintQueue::cups(const char* program, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), m_socket);
    p.setProcessEnvironment(env);
    p.start(tool(program), arguments);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void TestPrintQueue::initTestCase() {
    for (const char* program : {"cupsd", "lpadmin", "lpstat", "gs", "pdftoppm"})
        if (tool(program).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is missing: scripts/install-deps.sh installs it")
                                 .arg(QLatin1String(program))));
    QVERIFY(m_dir.isValid());
    const QDir dir(m_dir.path());
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "out"})
        QVERIFY(dir.mkpath(QLatin1String(sub)));
    // The filters run as an unprivileged user and write the job file.
    for (const char* open : {"tmp", "out"})
        QFile::setPermissions(dir.filePath(QLatin1String(open)), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(m_dir.path(), QFileDevice::Permissions(0x7755));
    m_socket = dir.filePath(QStringLiteral("cups.sock"));
    m_jobFile = dir.filePath(QStringLiteral("out/job.ps"));

    QFile files(dir.filePath(QStringLiteral("cups-files.conf")));
    QVERIFY(files.open(QIODevice::WriteOnly));
    const QString root = m_dir.path();
    files.write(QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                               "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
                               "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                               "Printcap %1/printcap\nFileDevice Yes\n")
                    .arg(root)
                    .toUtf8());
    files.close();
    QFile config(dir.filePath(QStringLiteral("cupsd.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                "DefaultAuthType None\n<Location />\nOrder allow,deny\nAllow all\n"
                                "</Location>\n<Policy default>\n<Limit All>\nOrder deny,allow\n"
                                "</Limit>\n</Policy>\n")
                     .arg(m_socket)
                     .toUtf8());
    config.close();

    m_cupsd = std::make_unique<QProcess>();
    m_cupsd->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_cupsd->start(tool("cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), config.fileName(),
                                   QStringLiteral("-s"), files.fileName()});
    bool running = m_cupsd->waitForStarted(5000);
    for (int i = 0; running && i < 100 && !cups("lpstat", {QStringLiteral("-r")}); ++i) {
        QThread::msleep(100);
        running = m_cupsd->state() == QProcess::Running;
    }
    if (!running || !cups("lpstat", {QStringLiteral("-r")}))
        QSKIP("cupsd cannot start on this machine");

    QVERIFY(cups("lpadmin",
                 {QStringLiteral("-p"), QStringLiteral("blanks"), QStringLiteral("-E"),
                  QStringLiteral("-v"), QStringLiteral("file://") + m_jobFile, QStringLiteral("-P"),
                  QStringLiteral(BLANKOVED_TEST_DATA "/printqueue/margins.ppd")}));
    QVERIFY(cups("lpadmin", {QStringLiteral("-p"), QStringLiteral("stopped"), QStringLiteral("-v"),
                             QStringLiteral("file:///dev/null"), QStringLiteral("-P"),
                             QStringLiteral(BLANKOVED_TEST_DATA "/printqueue/margins.ppd")}));

    // Two queues that take a job and do not print it: one cannot write its device, the other's
    // filter fails.
    QVERIFY(cups(
        "lpadmin",
        {QStringLiteral("-p"), QStringLiteral("unwritable"), QStringLiteral("-E"),
         QStringLiteral("-v"),
         QStringLiteral("file://") + dir.filePath(QStringLiteral("none/job.ps")),
         QStringLiteral("-P"), QStringLiteral(BLANKOVED_TEST_DATA "/printqueue/margins.ppd")}));
    QVERIFY(cups("lpadmin",
                 {QStringLiteral("-p"), QStringLiteral("failing"), QStringLiteral("-E"),
                  QStringLiteral("-v"), QStringLiteral("file:///dev/null"), QStringLiteral("-P"),
                  QStringLiteral(BLANKOVED_TEST_DATA "/printqueue/failing.ppd")}));

    ProjectData data;
    data.settings = settings(UnusedFieldMode::ZCentredEachLine);
    data.subjectsText = QStringLiteral("Алгебра\r\nФизика\r\nХимия");
    GraduateRecord graduate = record(0);
    graduate.Grades = {{"Алгебра", "5"}, {"Физика", "4"}};
    data.graduates = {entry(graduate)};
    m_project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(m_project, data);
}

void TestPrintQueue::cleanupTestCase() {
    if (m_cupsd && m_cupsd->state() == QProcess::Running) {
        m_cupsd->terminate();
        if (!m_cupsd->waitForFinished(10000))
            m_cupsd->kill();
        m_cupsd->waitForFinished(5000);
    }
}

int TestPrintQueue::run(const QStringList& arguments, QString* errors) {
    const ProgramRun run = RunProgram(arguments, {{QStringLiteral("CUPS_SERVER"), m_socket}});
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
    const QDir dir(m_dir.path());
    QFile::remove(m_jobFile);
    QStringList arguments{"--page=" + page, "base=" + m_project};
    if (page != u"register")
        arguments << QStringLiteral("--graduate=1");
    QString errors;
    QCOMPARE(run(QStringList{"--printer=blanks"} + arguments, &errors), 0);
    QVERIFY2(errors.isEmpty() || !errors.contains(QStringLiteral("blankoved:")),
             qPrintable(errors));
    // The job is done when the queue is empty again and its file is written.
    for (int i = 0; i < 200; ++i) {
        QProcess lpstat;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), m_socket);
        lpstat.setProcessEnvironment(env);
        lpstat.start(tool("lpstat"), {QStringLiteral("-o"), QStringLiteral("blanks")});
        lpstat.waitForFinished(10000);
        if (lpstat.readAllStandardOutput().trimmed().isEmpty() && QFileInfo(m_jobFile).size() > 0)
            break;
        QThread::msleep(100);
    }
    QVERIFY2(QFileInfo(m_jobFile).size() > 0, "the queue wrote no job");
    const QString printed = dir.filePath(page + QStringLiteral("-queue.pdf"));
    QProcess gs;
    gs.start(tool("gs"),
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

    QImage queueInk = ink(printed, landscape);
    QImage referenceInk = ink(reference, false);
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
            const double stray = strayInk(referenceInk, queueInk, dx, dy);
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
    QVERIFY(cups("cupsdisable", {QStringLiteral("stopped")}));
    const QStringList page{QStringLiteral("--page=control-list"), "base=" + m_project};
    QString errors;
    QCOMPARE(run(QStringList{"--printer=no-such-queue"} + page, &errors), 1);
    QVERIFY2(errors.contains(QStringLiteral("Нет принтера «no-such-queue».")), qPrintable(errors));
    QCOMPARE(run(QStringList{"--printer=stopped"} + page, &errors), 1);
    QVERIFY2(errors.contains(QStringLiteral("Принтер «stopped» остановлен.")), qPrintable(errors));
}

void TestPrintQueue::failedJobsAreReported_data() {
    QTest::addColumn<QString>("queue");
    QTest::newRow("the device cannot be written") << "unwritable";
    QTest::newRow("the filter fails") << "failing";
}

// A sheet the queue took but did not print is no success: the run waits for its jobs and names
// what happened to them.
void TestPrintQueue::failedJobsAreReported() {
    QFETCH(QString, queue);
    QString errors;
    QCOMPARE(run({"--printer=" + queue, "--page=control-list", "--graduate=1", "base=" + m_project},
                 &errors),
             1);
    QVERIFY2(errors.contains(QStringLiteral("очереди «%1»").arg(queue)) &&
                 errors.contains(QStringLiteral("лист не напечатан")),
             qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestPrintQueue)
#include "test_printqueue.moc"
