#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtGlobal>

#include "base/apperror.h"
#include "base/pendingfile.h"
#include "project/projectfiles.h"
#include "support/errors.h"
#include "support/samples.h"
#include "support/testfiles.h"

// The journal of a save cut short between its renames: it finishes the save wherever the class
// is opened from, and it names nothing but the class's own files and their temporaries in the
// class's folder. One that cannot be applied stops the class with a message and stays until the
// clerk removes it; it is never applied halfway, never deleted unapplied, and never reaches a
// file outside the class.

namespace {

ProjectData sampleClass(int count) {
    SchoolSettings settings;
    settings.graduationYear = QStringLiteral("2024");
    QStringList surnames;
    for (int i = 1; i <= count; ++i)
        surnames << QStringLiteral("Сидоров%1").arg(i);
    return samples::classOf(settings, QStringLiteral("Алгебра\nИстория"), surnames);
}

const QStringList kNames{"11Б.blv", "11Б.blvm", "11Б.blvs", "11Б.blvb"};

QList<QByteArray> classBytes(const QString& folder) {
    QList<QByteArray> bytes;
    for (const QString& name : kNames)
        bytes << readFile(folder + name);
    return bytes;
}

// Every file of the folder but the lock file, copied into `to`: the folder as a killed program
// left it at this moment.
void snapshot(const QString& from, const QString& to) {
    QVERIFY(QDir().mkpath(to));
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        if (!name.endsWith(QStringLiteral(".blankoved-lock")))
            QVERIFY(QFile::copy(from + u'/' + name, to + u'/' + name));
}

void makeOld(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                             QFileDevice::FileModificationTime));
}

}  // namespace

class TestSaveJournal : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void saveFinishedFromAnywhere_data();
    void saveFinishedFromAnywhere();
    void journalOutsideTheClassRefused_data();
    void journalOutsideTheClassRefused();

  private:
    const QString m_start = QDir::currentPath();
};

void TestSaveJournal::cleanup() {
    QDir::setCurrent(m_start);
    SetRenameGapForTesting(0);
}

void TestSaveJournal::saveFinishedFromAnywhere_data() {
    QTest::addColumn<QString>("current");  // the working folder, below the copy of the class
    QTest::addColumn<QString>("opened");   // the project path the class is opened by
    QTest::newRow("absolute path") << ""
                                   << "<absolute>";
    QTest::newRow("relative, from the folder above") << ""
                                                     << "rk/11Б.blv";
    QTest::newRow("relative, from inside") << "rk"
                                           << "11Б.blv";
    QTest::newRow("relative, through another folder") << "other"
                                                      << "../rk/11Б.blv";
}

// A save run with a relative path ("rk/11Б.blv") is caught between two of its renames, and the
// folder as it was then is copied elsewhere (a class on a stick, opened later on another
// computer or by another path): the copy opens as the new class, whole.
void TestSaveJournal::saveFinishedFromAnywhere() {
    QFETCH(QString, current);
    QFETCH(QString, opened);
    QTemporaryDir saved;
    QTemporaryDir copied;
    QVERIFY(QDir(saved.path()).mkdir(QStringLiteral("rk")));
    QVERIFY(QDir(copied.path()).mkdir(QStringLiteral("other")));
    QVERIFY(QDir::setCurrent(saved.path()));
    const ProjectData older = sampleClass(1);
    const ProjectData newer = sampleClass(3);
    WriteProject(QStringLiteral("rk/11Б.blv"), older);
    const QString journal = saved.filePath(QStringLiteral("rk/.11Б.blv.blankoved-journal"));

    SetRenameGapForTesting(500);
    QThread* saving = QThread::create([&] { WriteProject(QStringLiteral("rk/11Б.blv"), newer); });
    saving->start();
    for (int i = 0; i < 10000 && !QFile::exists(journal); ++i)
        QThread::usleep(500);
    QVERIFY(QFile::exists(journal));
    QThread::msleep(150);  // after the first rename, well before the second
    snapshot(saved.filePath(QStringLiteral("rk")), copied.filePath(QStringLiteral("rk")));
    QVERIFY(saving->wait(30000));
    delete saving;
    SetRenameGapForTesting(0);

    const QString folder = copied.filePath(QStringLiteral("rk")) + u'/';
    QVERIFY(QFile::exists(folder + QStringLiteral(".11Б.blv.blankoved-journal")));
    QVERIFY(QDir::setCurrent(copied.filePath(current)));
    ProjectData data;
    ReadProject(opened == u"<absolute>" ? folder + kNames.at(0) : opened, data);
    QCOMPARE(data.graduates, newer.graduates);
    QCOMPARE(classBytes(folder), classBytes(saved.filePath(QStringLiteral("rk/"))));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"11Б.blv", "11Б.blvb", "11Б.blvm", "11Б.blvs"}));
}

void TestSaveJournal::journalOutsideTheClassRefused_data() {
    // In the lines, O is a folder outside the class. The temporary the journal names is made as
    // `temporary` says: "file", "link" (to O/important.txt), "folder", or "" for none.
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("temporary");
    QTest::addColumn<QString>("reason");
    const QString end = QStringLiteral("\nend\n");
    const QString outside = QStringLiteral("O/.important.txt.blankoved-Abc123\t");
    const QString graduates = QStringLiteral(".11Б.blvb.blankoved-Abc123\t");
    QTest::newRow("temporary and target in another folder")
        << outside + "O/important.txt" + end << ""
        << "в другой папке";
    QTest::newRow("temporary in another folder") << outside + "11Б.blvb" + end << ""
                                                 << "в другой папке";
    QTest::newRow("target up a folder") << graduates + "../important.txt" + end << "file"
                                        << "вне папки класса";
    QTest::newRow("temporary is a link") << graduates + "11Б.blvb" + end << "link"
                                         << "ссылка или не файл";
    QTest::newRow("temporary is a folder") << graduates + "11Б.blvb" + end << "folder"
                                           << "ссылка или не файл";
    QTest::newRow("not a file of the class")
        << ".notes.txt.blankoved-Abc123\tnotes.txt" + end << "file"
        << "не файл класса";
    QTest::newRow("temporary made for another file")
        << ".11Б.blvm.blankoved-Abc123\t11Б.blvb" + end << "file"
        << "не временный файл для";
    QTest::newRow("not written to its end") << graduates + "11Б.blvb\n"
                                            << "file"
                                            << "не дописан до конца";
}

void TestSaveJournal::journalOutsideTheClassRefused() {
    QFETCH(QString, lines);
    QFETCH(QString, temporary);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString folder = dir.path() + u'/';
    const QString project = folder + kNames.at(0);
    WriteProject(project, sampleClass(2));
    const QString important = writeFileIn(outside, QStringLiteral("important.txt"), "important\n");
    writeFileIn(outside, QStringLiteral(".important.txt.blankoved-Abc123"), "replaced\n");
    writeFile(folder + QStringLiteral("notes.txt"), "notes\n");
    const QString named = lines.section(u'\t', 0, 0);
    if (temporary == u"file") {
        writeFile(folder + named, "replaced\n");
        makeOld(folder + named);  // older than the program: a stray unless a journal names it
    } else if (temporary == u"link") {
        QVERIFY(QFile::link(important, folder + named));
    } else if (temporary == u"folder") {
        QVERIFY(QDir(folder).mkdir(named));
    }
    const QString journal = folder + QStringLiteral(".11Б.blv.blankoved-journal");
    writeFile(journal, lines.replace(QStringLiteral("O/"), outside.path() + u'/').toUtf8());
    const QList<QByteArray> before = classBytes(folder);

    // The class is refused, saying why and which journal to remove once the clerk decides.
    ProjectData data;
    const QString message = errorOf([&] { ReadProject(project, data); });
    QVERIFY2(message.contains(QStringLiteral("было прервано")), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY2(message.contains(
                 QStringLiteral("удалите файл \"%1\"").arg(QDir::toNativeSeparators(journal))),
             qPrintable(message));
    QVERIFY(!errorOf([&] { WriteProject(project, sampleClass(5)); }).isEmpty());
    // Another file written into the folder (an export) does not apply it either.
    WriteFileAtomically(folder + QStringLiteral("export.csv"), "x\r\n");

    QCOMPARE(classBytes(folder), before);
    QCOMPARE(readFile(important), QByteArray("important\n"));
    QCOMPARE(readFile(folder + QStringLiteral("notes.txt")), QByteArray("notes\n"));
    QVERIFY(!QFileInfo(project + u'b').isSymLink());
    QVERIFY(QFile::exists(journal));
    if (!temporary.isEmpty())
        QVERIFY(QFileInfo::exists(folder + named) || QFileInfo(folder + named).isSymLink());

    // The clerk removes the journal: the class opens as it is.
    QVERIFY(QFile::remove(journal));
    ReadProject(project, data);
    QCOMPARE(data.graduates.size(), 2);
}

QTEST_GUILESS_MAIN(TestSaveJournal)
#include "test_savejournal.moc"
