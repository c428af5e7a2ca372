#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "project/projectfiles.h"
#include "project/registerorder.h"
#include "support/programrun.h"
#include "support/samples.h"
#include "support/testfiles.h"

// Every file the command line prints to is whole or not there: a PDF the disk could not take
// in full is reported with exit status 1 and its file named, and the file that was there before
// stays as it was. The disks are made to fail for real: a small private tmpfs filled up to the
// last 8 KB (the program run in a mount namespace of its own), a file size limit, or the class's
// folder on a read-only mount.

using namespace fixtures;

namespace {

// Runs the program as `sh` sets it up: $D is the output folder, $C the class's folder, and
// `setup` may make either fail. After the run the output folder's entries and its "out.pdf"
// are copied beside it, so that a test sees them once the private mount is gone.
struct ConfinedRun {
    ProgramRun run;
    QByteArray pdfAfter;
    QStringList entriesAfter;
    QByteArray orderAfter;
};

const char kScript[] = R"(D=$1; C=$2; shift 2
cp "$D.old" "$D/out.pdf" || exit 90
eval "$SETUP" || exit 91
( eval "$LIMIT"; exec "$@" ) >"$D.out" 2>"$D.err"; status=$?
cp "$D/out.pdf" "$D.after" 2>/dev/null
ls -A "$D" >"$D.entries"
cp "$C/9а.blvo" "$D.order" 2>/dev/null
exit $status
)";

ConfinedRun runConfined(const QString& folder, const QString& setup, const QString& limit,
                        bool privateMounts, const QStringList& arguments) {
    const QString out = folder + QStringLiteral("/out");
    const QString cls = folder + QStringLiteral("/class");
    QStringList command{QStringLiteral("sh"),
                        QStringLiteral("-c"),
                        QString::fromUtf8(kScript),
                        QStringLiteral("sh"),
                        out,
                        cls,
                        QStringLiteral(BLANKOVED_EXECUTABLE)};
    command += arguments;
    if (privateMounts)
        command = QStringList{QStringLiteral("-rm")} + command;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("SETUP"), setup);
    env.insert(QStringLiteral("LIMIT"), limit);
    if (!env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.start(privateMounts ? QStringLiteral("unshare") : command.takeFirst(), command);
    ConfinedRun r;
    if (!p.waitForFinished(120000))
        return r;
    r.run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.run.out = QString::fromUtf8(readFile(out + QStringLiteral(".out")));
    r.run.err = QString::fromUtf8(readFile(out + QStringLiteral(".err"))) +
                QString::fromUtf8(p.readAllStandardError());
    r.pdfAfter = readFile(out + QStringLiteral(".after"));
    r.entriesAfter = QString::fromUtf8(readFile(out + QStringLiteral(".entries")))
                         .split(u'\n', Qt::SkipEmptyParts);
    r.orderAfter = readFile(out + QStringLiteral(".order"));
    return r;
}

bool privateMountsWork() {
    return QProcess::execute(QStringLiteral("unshare"),
                             {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                              QStringLiteral("mount -t tmpfs tmpfs /mnt")}) == 0;
}

// The tmpfs of 400 KB over the output folder, filled to its last 8 KB.
const QString kFullDisk = QStringLiteral(
    "cp \"$D/out.pdf\" \"$D.keep\" && mount -t tmpfs -o size=400k tmpfs \"$D\" && "
    "cp \"$D.keep\" \"$D/out.pdf\" && { dd if=/dev/zero of=\"$D/fill\" bs=4k 2>/dev/null; "
    "truncate -s -8k \"$D/fill\"; }");
// Files of the program may grow to 8 KB (16 blocks of 512 bytes in sh); beyond that a write
// fails as on a full disk.
const QString kSizeLimit = QStringLiteral("trap '' XFSZ; ulimit -f 16");
// The class's folder mounted again, read-only.
const QString kReadOnlyClass =
    QStringLiteral("mount --bind \"$C\" \"$C\" && mount -o remount,bind,ro \"$C\"");

}  // namespace

class TestOutputSafety : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void pdfOnFailingDisk_data();
    void pdfOnFailingDisk();
    void registerOrderOnReadOnlyClass();

  private:
    QStringList argumentsFor(const QString& output) const;
    QTemporaryDir m_dir;
    QByteArray m_oldPdf;
    bool m_privateMounts = false;
};

void TestOutputSafety::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_privateMounts = privateMountsWork();
}

// A fresh class and output folder for every case, with a good PDF of the class as "out.pdf".
void TestOutputSafety::init() {
    for (const QString& name :
         QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        QFileInfo(m_dir.filePath(name)).isDir()
            ? void(QDir(m_dir.filePath(name)).removeRecursively())
            : void(QFile::remove(m_dir.filePath(name)));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("out")));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("class")));
    WriteProject(
        m_dir.filePath(QStringLiteral("class/9а.blv")),
        samples::classOf(samples::school(QStringLiteral("2011"), QStringLiteral("МОУ СОШ № 7")),
                         QStringLiteral("Алгебра\r\nФизика"),
                         {QStringLiteral("Иванов"), QStringLiteral("Петрова")}));
    if (m_oldPdf.isEmpty()) {
        const QString first = m_dir.filePath(QStringLiteral("first.pdf"));
        QCOMPARE(RunProgram({"--print-pdf=" + first, "--page=control-list", "--graduate=1",
                             "base=" + m_dir.filePath(QStringLiteral("class/9а.blv"))})
                     .status,
                 0);
        m_oldPdf = readFile(first);
        QVERIFY(m_oldPdf.size() > 8192);
    }
    writeFile(m_dir.filePath(QStringLiteral("out.old")), m_oldPdf);
}

QStringList TestOutputSafety::argumentsFor(const QString& output) const {
    const QString pdf = m_dir.filePath(QStringLiteral("out/out.pdf"));
    const QString base = "base=" + m_dir.filePath(QStringLiteral("class/9а.blv"));
    if (output == u"blanks")
        return {"--print-pdf=" + pdf, "--page=control-list", "--graduate=all", base};
    if (output == u"summary")
        return {"--summary=" + pdf, base};
    if (output == u"register")
        return {"--print-pdf=" + pdf, "--page=register", "--order-date=20.06.2011",
                "--order-number=45-о", base};
    return {"--print-pdf=" + pdf, "--markup", "--page=title-ordinary", base};
}

void TestOutputSafety::pdfOnFailingDisk_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("fullDisk");  // a full tmpfs, or else a file size limit
    for (const char* output : {"blanks", "summary", "register", "markup"}) {
        QTest::addRow("%s, full disk", output) << QString::fromLatin1(output) << true;
        QTest::addRow("%s, file size limit", output) << QString::fromLatin1(output) << false;
    }
}

void TestOutputSafety::pdfOnFailingDisk() {
    QFETCH(QString, output);
    QFETCH(bool, fullDisk);
    if (fullDisk && !m_privateMounts)
        QSKIP("no private mounts here (unshare -rm refused)");
    const ConfinedRun r =
        runConfined(m_dir.path(), fullDisk ? kFullDisk : QString(),
                    fullDisk ? QString() : kSizeLimit, fullDisk, argumentsFor(output));
    QCOMPARE(r.run.status, 1);
    const QString pdf = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("out/out.pdf")));
    QVERIFY2(r.run.err.contains(QStringLiteral("Не удалось записать файл \"%1\"").arg(pdf)),
             qPrintable(r.run.err));
    // The PDF that was there is kept byte for byte, and no temporary stays behind.
    QCOMPARE(r.pdfAfter, m_oldPdf);
    QStringList expected{QStringLiteral("out.pdf")};
    if (fullDisk)
        expected.prepend(QStringLiteral("fill"));
    QCOMPARE(r.entriesAfter, expected);
    // The book that was not printed does not remember its order either.
    QCOMPARE(r.orderAfter, QByteArray("<missing>"));
}

// The order cannot be remembered beside a class on a read-only disk: the run fails, and the
// register it printed does not stay behind as if it had succeeded.
void TestOutputSafety::registerOrderOnReadOnlyClass() {
    if (!m_privateMounts)
        QSKIP("no private mounts here (unshare -rm refused)");
    const ConfinedRun r = runConfined(m_dir.path(), kReadOnlyClass, QString(), true,
                                      argumentsFor(QStringLiteral("register")));
    QCOMPARE(r.run.status, 1);
    QVERIFY2(r.run.err.contains(QStringLiteral("9а.blvo")), qPrintable(r.run.err));
    QCOMPARE(r.pdfAfter, m_oldPdf);
    QCOMPARE(r.entriesAfter, QStringList{QStringLiteral("out.pdf")});

    // Where the folder takes it, the book and its order are both written.
    const ConfinedRun written = runConfined(m_dir.path(), QString(), QString(), false,
                                            argumentsFor(QStringLiteral("register")));
    QCOMPARE(written.run.status, 0);
    QVERIFY(written.pdfAfter != m_oldPdf);
    QCOMPARE(fileLines(written.orderAfter), (QStringList{"20.06.2011", "45-о"}));
}

QTEST_GUILESS_MAIN(TestOutputSafety)
#include "test_outputsafety.moc"
