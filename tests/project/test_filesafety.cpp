/*
 * Checks the guards that keep the clerk's files whole, by driving one reader or writer per case
 * against a fixture built in a QTemporaryDir. The helpers in the anonymous namespace make those
 * fixtures: sparse files of any size, named pipes, backdated files and exact-size graduate lists.
 * Refusals are caught as message text by errorOf, and each test compares that text with the
 * expected reason and then inspects what is left on disk. The disk checks cover whether a target
 * kept its bytes and rights, and which temporaries and links remain. Cases that need Unix links,
 * pipes or access rights skip elsewhere.
 */
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "base/apperror.h"
#include "base/paths.h"
#include "base/pendingfile.h"
#include "base/textfile.h"
#include "project/projectfiles.h"
#include "services/csvexport.h"
#include "support/errors.h"
#include "support/testfiles.h"
#include "templates/templateset.h"

// What the program does to keep the clerk's files whole: it reads only regular files of sensible
// sizes, saves every file in one step through temporaries beside it, clears away the temporaries
// of a save that was cut short, and never writes an output over one of its inputs.

namespace {

// 1 shifted left by 20 bits is 1,048,576 bytes; the piece-reading cases place line breaks and 0x1A
// bytes just before, on or after this boundary.
constexpr qsizetype kPiece = qsizetype(1) << 20;  // the graduates reader's piece

// Graduate lines filling exactly `size` bytes, each ended by CR LF.
QByteArray linesOf(qsizetype size) {
    // Each generated line is "Ivanov", a counter and a fixed 31-byte tail, so it stays well under
    // 64 bytes for any counter these sizes reach.
    QByteArray out;
    // Lines are added only while more than 64 bytes remain, which leaves room for one more line
    // and keeps the padding below from going negative.
    for (int n = 0; out.size() + 64 < size; ++n)
        out += "Ivanov" + QByteArray::number(n) + "|Petr|Olegovich|2|iyunya|1994\r\n";
    // The last line is 'z' padding plus CR LF sized to make the total exact; for linesOf(10) no
    // numbered line fits, so the result is eight 'z' bytes and CR LF. size must be at least 2.
    return out + QByteArray(size - out.size() - 2, 'z') + "\r\n";
}

// A sparse file of the size: it takes no room on the disk.
void makeSparse(const QString& path, qint64 size) {
    // The length is set by QFile::resize on a freshly created file, with no bytes written, so even
    // the 1 GiB case is cheap to make.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
}

void makeFifo(const QString& path) {
#ifdef Q_OS_UNIX
    // mkfifo returns 0 on success; mode 0600 gives the owner read and write, enough for the
    // readers to try to open it.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
    Q_UNUSED(path);
    QSKIP("no pipes in the file system");
#endif
}

// Backdates the modification time by the given seconds. QFileDevice::setFileTime works on an open
// file, hence the read-write open; an age of 3600 makes a leftover old enough to be cleared.
void setAge(const QString& path, qint64 seconds) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                             QFileDevice::FileModificationTime));
}

QStringList entriesOf(const QString& folder) {
    // QDir::System brings in FIFOs and broken links and QDir::Hidden the dot-named temporaries, so
    // nothing a save could leave behind escapes the comparison; sorting lets it match a sorted
    // expected list.
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                 QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

// The data tables carry these values as int, and readWith switches on that int.
enum Reader { ProjectReader, SettingsReader, SubjectsReader, GraduatesReader, TemplateReader };

// Runs only the selected reader and drops its result; the tests look only at the error that
// errorOf catches. Any value past the first four falls to the template reader.
void readWith(int reader, const QString& path) {
    switch (reader) {
        case ProjectReader:
            ReadProjectFile(path);
            break;
        case SettingsReader:
            ReadSettingsFile(path, SchoolSettings());
            break;
        case SubjectsReader:
            ReadSubjectsFile(path);
            break;
        case GraduatesReader:
            ReadGraduatesFile(path);
            break;
        default: {
            TemplateSet templates;
            ReadTemplateFile(path, templates);
        }
    }
}

}  // namespace

class TestFileSafety : public QObject {
    Q_OBJECT
  private slots:
    void readingRefused_data();
    void readingRefused();
    void graduatesReadInPieces_data();
    void graduatesReadInPieces();
    void saveRemovesStrayTemporaries_data();
    void saveRemovesStrayTemporaries();
    void saveKeepsLinksAndRights();
    void outputOverInput_data();
    void outputOverInput();
};

// kind is "device", "pipe" or "folder", or else a number of bytes that readingRefused turns into a
// sparse file; reason is a fragment that must appear after the common open-failure prefix.
void TestFileSafety::readingRefused_data() {
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("kind");  // "device", "pipe", "folder" or a sparse file's size
    QTest::addColumn<QString>("reason");
    const QString notAFile = QStringLiteral("это не файл, а устройство или канал");
    QTest::newRow("/dev/zero as template file") << int(TemplateReader) << "device" << notAFile;
    QTest::newRow("/dev/zero as graduates file") << int(GraduatesReader) << "device" << notAFile;
    QTest::newRow("pipe as project file") << int(ProjectReader) << "pipe" << notAFile;
    QTest::newRow("pipe as graduates file") << int(GraduatesReader) << "pipe" << notAFile;
    QTest::newRow("folder as template file")
        << int(TemplateReader) << "folder" << QStringLiteral("это папка, а не файл");
    QTest::newRow("folder as graduates file")
        << int(GraduatesReader) << "folder" << QStringLiteral("это папка, а не файл");
    // (1 << 20) + 1 = 1,048,577 bytes, which the message must print with U+00A0 no-break spaces
    // between the digit groups.
    QTest::newRow("settings file of 1 MiB and a byte")
        << int(SettingsReader) << QString::number((1 << 20) + 1)
        << QStringLiteral("(1\u00a0048\u00a0577 байт), а файл такого рода бывает не больше 1 МБ");
    QTest::newRow("subjects file of 3 MiB")
        << int(SubjectsReader) << QString::number(3 << 20)
        << QStringLiteral("его размер 3 МБ (3\u00a0145\u00a0728 байт)");
    // 1 << 30 = 1,073,741,824 bytes, refused by its size alone since as a sparse file it holds no
    // real line breaks to read.
    QTest::newRow("template file of 1 GiB without line breaks")
        << int(TemplateReader) << QString::number(1 << 30)
        << QStringLiteral(
               "его размер 1 ГБ (1\u00a0073\u00a0741\u00a0824 байта), а файл такого "
               "рода бывает не больше 1 МБ");
    // The graduates reader has a ceiling of 256 MiB rather than the 1 MiB of the settings and
    // template readers; one byte more, 268,435,457, is refused.
    QTest::newRow("graduates file of 256 MiB and a byte")
        << int(GraduatesReader) << QString::number((qint64(256) << 20) + 1)
        << QStringLiteral("не больше 256 МБ");
}

void TestFileSafety::readingRefused() {
    QFETCH(int, reader);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Every fixture is named as a graduates file whatever reader is used, so each reader must
    // refuse by what the path is, not by its extension.
    QString path = dir.filePath(QStringLiteral("класс.blvb"));
    if (kind == u"device") {
        // /dev/zero takes the place of the temporary path; it never ends, so only a check of the
        // file's kind can stop the reader.
        path = QStringLiteral("/dev/zero");
        if (!QFile::exists(path))
            QSKIP("no /dev/zero here");
    } else if (kind == u"pipe") {
        makeFifo(path);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else {
        // Any other kind is a byte count, turned into the sparse file's size.
        makeSparse(path, kind.toLongLong());
    }
    // Refused before a byte is read: a pipe without a writer would otherwise wait for ever.
    const QString message = errorOf([&] { readWith(reader, path); });
    // The message must begin with the open-failure text naming the path with native separators,
    // and contain the row's reason somewhere after it.
    QVERIFY2(
        message.startsWith(
            QStringLiteral("Не удалось открыть файл \"%1\": ").arg(QDir::toNativeSeparators(path))),
        qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
}

void TestFileSafety::graduatesReadInPieces_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("lastName");  // the display name of the last graduate read
    // kPiece - 9 filler bytes plus the nine bytes 'abc|d|ef' and CR end exactly at kPiece, so CR
    // is the last byte of the first piece and LF the first of the second; the reader must treat
    // the pair as one line break.
    QTest::newRow("CR LF split between pieces")
        << linesOf(kPiece - 9) + "abc|d|ef\r" + "\n" + linesOf(1000) + "end|of|list\r\n"
        << "end of list";
    // The lone CR falls at kPiece - 3 and 'lost' straddles the boundary with its LF in the next
    // piece; as in whole-file reading, everything from a lone CR to the next LF is dropped, so the
    // next graduate is x y z.
    QTest::newRow("lone CR before the piece's end, its LF after")
        << linesOf(kPiece - 5) + "ab\rlost" + "\n" + "x|y|z\r\n"
        << "x y z";
    // The filler runs past kPiece, so the 0x1A that ends the data lies in the second piece; the
    // lines after it are ignored and the last graduate is the one the 0x1A cuts off.
    QTest::newRow("0x1A in the next piece")
        << linesOf(kPiece + 100) + "last|one|x\x1a" + linesOf(100) << "last one x";
    // Here 0x1A opens a line, so it ends the data without adding an empty graduate.
    QTest::newRow("0x1A first on a line in the next piece")
        << linesOf(kPiece + 100) + "last|one|x\r\n\x1amore|lines\r\n"
        << "last one x";
    // The line holds 2 * kPiece + 3 'q' bytes after its first fields, so no single piece contains
    // its end; the lines after it must still be read.
    QTest::newRow("a line longer than two pieces")
        << linesOf(10) + "long|line|" + QByteArray(2 * kPiece + 3, 'q') + "\r\n" + linesOf(100) +
               "after|the|long one\r\n"
        << "after the long one";
    // A last line without CR LF, beyond the first piece, still counts as a graduate.
    QTest::newRow("no line break at the end") << linesOf(kPiece + 7) + "tail|a|b"
                                              << "tail a b";
}

void TestFileSafety::graduatesReadInPieces() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, lastName);
    QTemporaryDir dir;
    const QString path = writeFileIn(dir, QStringLiteral("a.blvb"), bytes);
    // The file read a piece at a time gives what its bytes give read whole.
    const QVector<GraduateEntry> read = ReadGraduatesFile(path);
    // ParseGraduatesFile on the same bytes is the reference; the size check keeps both sides from
    // agreeing on an almost empty list.
    QVERIFY(read == ParseGraduatesFile(bytes));
    QVERIFY(read.size() > 2);
    QCOMPARE(read.last().displayName, lastName);
}

void TestFileSafety::saveRemovesStrayTemporaries_data() {
    QTest::addColumn<QString>("save");
    // Three kinds of save share the same clearing of leftover temporaries in the folder they write
    // to.
    QTest::newRow("project") << "project";
    QTest::newRow("template file") << "template";
    QTest::newRow("CSV export") << "csv";
}

void TestFileSafety::saveRemovesStrayTemporaries() {
    QFETCH(QString, save);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString folder = dir.path() + u'/';
    // Left by saves that were cut short before this program started: removed.
    const QStringList stray{".9а.blvb.blankoved-Ab12Cd", ".заметки.txt.blankoved-ZZZZZZ"};
    // Not this program's, or not (yet) forgotten: kept.
    const QStringList kept{
        ".9а.blvs.blankoved-Fresh1",  // a save of another copy running now
        "9а.blv.ECINGH",              // another program's temporary
        ".x.blankoved-12345",         // too short a suffix
        "notes.blankoved-123456",     // no leading dot
        ".link.blankoved-LINK01",     // a link, whatever it points to
    };
    // kept.mid(0, 4) leaves out the link, which is made separately. Every file but kept.at(0) is
    // aged by an hour, so age alone separates the stray .blvb leftover from kept.at(0), whose name
    // has the same pattern.
    for (const QString& name : stray + kept.mid(0, 4)) {
        writeFile(folder + name, "left\r\n");
        if (name != kept.at(0))
            setAge(folder + name, 3600);
    }
    // The link's target lives in another temporary folder and is aged as well, so the link is kept
    // for being a link, not for its target's age; the last check shows the target was not touched.
    const QString linked = writeFileIn(elsewhere, QStringLiteral("kept.txt"), "kept\r\n");
    setAge(linked, 3600);
    QVERIFY(QFile::link(linked, folder + kept.at(4)));

    QStringList written;
    // A stray leftover is removed whether or not it belongs to a file this save writes: the .txt
    // one matches none of the three saves' names.
    if (save == u"project") {
        WriteProject(folder + "9а.blv", ProjectData());
        written = QStringList{"9а.blv", "9а.blvm", "9а.blvs", "9а.blvb"};
    } else if (save == u"template") {
        WriteTemplateFile(folder + "школа.mkt", TemplateSet());
        written = QStringList{"школа.mkt"};
    } else {
        // Default settings and empty further arguments; only the clearing of the folder matters
        // here.
        WriteCsvFile(folder + "класс.csv", SchoolSettings(), {}, {});
        written = QStringList{"класс.csv"};
    }
    // Afterwards the folder must hold exactly what the save wrote plus all five kept names, and
    // neither stray one.
    QStringList expected = written + kept;
    expected.sort();
    QCOMPARE(entriesOf(dir.path()), expected);
    QCOMPARE(readFile(linked), QByteArray("kept\r\n"));
}

void TestFileSafety::saveKeepsLinksAndRights() {
#ifndef Q_OS_UNIX
    QSKIP("links, access rights and pipes of the Unix file system");
#else
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.mkt"));
    const QString link = dir.filePath(QStringLiteral("link.mkt"));
    writeFile(real, "old\r\n");
    // Owner read and write plus group read is mode 0640, checked after the save to show that the
    // replaced content kept the target's rights.
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(QFile::link(real, link));

    // Saved through the link: the link stays, the file it points to gets the content and keeps
    // its access rights.
    WriteFileAtomically(link, "new\r\n");
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(real), QByteArray("new\r\n"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(real).constData(), &info), 0);
    // Masking with 0777 keeps only the permission bits and drops the file-type bits of st_mode.
    QCOMPARE(info.st_mode & 0777, mode_t(0640));

    // A pipe (like a device) is never replaced by a file.
    const QString pipe = dir.filePath(QStringLiteral("pipe.csv"));
    makeFifo(pipe);
    // Writing to a pipe is refused with the message naming a device or pipe, instead of putting a
    // regular file in its place.
    const QString message = errorOf([&] { WriteFileAtomically(pipe, "x\r\n"); });
    QVERIFY2(message.contains(QStringLiteral("не файл, а устройство или канал")),
             qPrintable(message));
    // lstat looks at the path itself, so S_ISFIFO shows the pipe is still a pipe.
    QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
    // No temporary is left beside the link, its target or the pipe after either the completed or
    // the refused save.
    QCOMPARE(entriesOf(dir.path()), (QStringList{"link.mkt", "pipe.csv", "real.mkt"}));
#endif
}

void TestFileSafety::outputOverInput_data() {
    // output is the path handed to the check, input the path the refusal must name, and what the
    // kind of input file the message calls it.
    QTest::addColumn<QString>("output");  // relative to the test folder
    QTest::addColumn<QString>("input");   // the input it would replace; empty: none
    QTest::addColumn<QString>("what");
    QTest::newRow("project file") << "class/9а.blv"
                                  << "class/9а.blv"
                                  << "файл проекта";
    // class/9а.blvb is refused as a graduates file although the project file names another file
    // for the graduates, so the default companion name counts as an input too.
    QTest::newRow("graduates file") << "class/9а.blvb"
                                    << "class/9а.blvb"
                                    << "файл выпускников";
    QTest::newRow("template file") << "class/школа.mkt"
                                   << "class/школа.mkt"
                                   << "файл макетов";
    // These rows reach an input by another path: a symbolic link to a file, a second hard-link
    // name, a linked folder and a path through "..". Each must be refused, naming the input's own
    // path.
    QTest::newRow("link to the settings file") << "settings-link"
                                               << "class/9а.blvm"
                                               << "файл настроек";
    QTest::newRow("second name of the subjects file") << "subjects-hard-link"
                                                      << "class/9а.blvs"
                                                      << "файл предметов";
    QTest::newRow("through a linked folder") << "class-link/9а.blvb"
                                             << "class/9а.blvb"
                                             << "файл выпускников";
    QTest::newRow("through a dot dot") << "class/../class/9а.blvs"
                                       << "class/9а.blvs"
                                       << "файл предметов";
    // выпускники.txt is an input only because the project file written in outputOverInput names it
    // as the graduates file.
    QTest::newRow("companion the project file names otherwise") << "class/выпускники.txt"
                                                                << "class/выпускники.txt"
                                                                << "файл выпускников";
    // An empty input means no refusal is expected: a same-named file outside the project's folder,
    // or a new name beside the project.
    QTest::newRow("same name in another folder") << "9а.blvb"
                                                 << ""
                                                 << "";
    QTest::newRow("new file beside the project") << "class/9а.csv"
                                                 << ""
                                                 << "";
}

void TestFileSafety::outputOverInput() {
    QFETCH(QString, output);
    QFETCH(QString, input);
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    QVERIFY(QDir().mkdir(root + "class"));
    const QString project = root + "class/9а.blv";
    // Written by another program: the graduates are in "выпускники.txt".
    writeFile(project,
              "9\xe0.blvm\r\n9\xe0.blvs\r\n\xe2\xfb\xef\xf3\xf1\xea\xed\xe8\xea\xe8.txt\r\n");
    // Every input exists with some content, plus a 9а.blvb at the root that no project names.
    for (const char* name : {"class/9а.blvm", "class/9а.blvs", "class/9а.blvb",
                             "class/выпускники.txt", "class/школа.mkt", "9а.blvb"})
        writeFile(root + QString::fromUtf8(name), "data\r\n");
#ifdef Q_OS_UNIX
    // On Unix QFile::link makes symbolic links, while ::link makes a hard link, so the subjects
    // file gets a second name that nothing marks as a link.
    QVERIFY(QFile::link(root + "class/9а.blvm", root + "settings-link"));
    QVERIFY(QFile::link(root + "class", root + "class-link"));
    QCOMPARE(::link(QFile::encodeName(root + "class/9а.blvs").constData(),
                    QFile::encodeName(root + "subjects-hard-link").constData()),
             0);
#else
    // Only rows whose output goes through a link need these; the others still run.
    if (output.contains(u"link"))
        QSKIP("links of the Unix file system");
#endif

    const QString message =
        errorOf([&] { RefuseOutputOverInputs(root + output, project, root + "class/школа.mkt"); });
    if (input.isEmpty()) {
        // errorOf yields this marker when the call raised nothing.
        QCOMPARE(message, QStringLiteral("<no error>"));
        return;
    }
    // The output is quoted as given, only with native separators, while the input is quoted by its
    // own path.
    QCOMPARE(message, QStringLiteral("Нельзя записать файл \"%1\": это %2 \"%3\", из которого "
                                     "берутся данные. Выберите другое имя файла.")
                          .arg(QDir::toNativeSeparators(root + output), what,
                               QDir::toNativeSeparators(root + input)));
}

QTEST_GUILESS_MAIN(TestFileSafety)
#include "test_filesafety.moc"
