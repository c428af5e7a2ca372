/*
 * Covers the class's text files end to end: line splitting and the choice between Windows-1251 and
 * UTF-8, the byte layout of the project, settings, subjects and graduates files, and reading them
 * back. Also covered are the settings' mode codes and line count, the checks on companion names,
 * and what saves and opens that fail leave behind. sampleProject and the k...Bytes constants
 * describe the same class in memory and on disk, so one pair checks writing byte for byte and
 * reading back. Failures are compared as the text errorOf returns, with "<no error>" for success,
 * and each test works in its own QTemporaryDir.
 */
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "base/apperror.h"
#include "base/paths.h"
#include "base/textfile.h"
#include "project/classdocument.h"
#include "project/projectfiles.h"
#include "support/errors.h"
#include "support/samples.h"
#include "support/testfiles.h"

namespace {

// The class "9а" as the windows hand it over: two graduates and the empty placeholder row.
ProjectData sampleProject() {
    ProjectData data;
    // The offsets and the three modes are then set explicitly, so that writing, clearing and the
    // mode codes can be checked against known values.
    data.settings = samples::school(QStringLiteral("2011"), QStringLiteral("МОУ СОШ № 5"), {},
                                    QStringLiteral("Петрова А. И."));
    SchoolSettings& s = data.settings;
    s.offsetX = QStringLiteral("0,5");
    s.offsetY = QStringLiteral("-2");
    s.gradeWordsMode = GradeWordsMode::Full;
    s.unusedFieldMode = UnusedFieldMode::ZLeftEachLine;
    s.printFont = PrintFont::BookmanOldStyle;
    data.subjectsText = QStringLiteral("Алгебра\nИстория");
    // The display name is the first three record fields joined by spaces, so the empty third field
    // of the second graduate leaves a trailing space; that record ends with 20 empty fields after
    // the birth year.
    data.graduates = {
        {QStringLiteral("Ладожский Глеб Олегович"), samples::ladozhskyLine()},
        {QStringLiteral("Иванова Анна "),
         QStringLiteral("Иванова|Анна||Ивановой|Анне||01|мая|1994") + QString(20, u'|')},
        {QString(), QString()},
    };
    return data;
}

// The same class as the four files hold it, in Windows-1251.
const QByteArray kProjectBytes = "9\xe0.blvm\r\n9\xe0.blvs\r\n9\xe0.blvb\r\n";
// Sixteen CR LF lines, the count the settings reader requires; the 12th and 13th hold the offsets
// 0,5 and -2, and the last three hold the codes 3, 5 and 2 for Full, ZLeftEachLine and
// BookmanOldStyle.
const QByteArray kSettingsBytes =
    "2011\r\n\xcc\xce\xd3 \xd1\xce\xd8 \xb9 5\r\n\r\n\r\n\r\n\r\n\r\n25\r\n\xe8\xfe\xed\xff\r\n"
    "11\r\n\xcf\xe5\xf2\xf0\xee\xe2\xe0 \xc0. \xc8.\r\n0,5\r\n-2\r\n3\r\n5\r\n2\r\n";
const QByteArray kSubjectsBytes =
    "\xc0\xeb\xe3\xe5\xe1\xf0\xe0\r\n\xc8\xf1\xf2\xee\xf0\xe8\xff\r\n";
// Two '|'-separated records, each ended by CR LF; the empty placeholder row of sampleProject
// leaves no line.
const QByteArray kGraduatesBytes =
    "\xcb\xe0\xe4\xee\xe6\xf1\xea\xe8\xe9|\xc3\xeb\xe5\xe1|\xce\xeb\xe5\xe3\xee\xe2\xe8\xf7|"
    "\xcb\xe0\xe4\xee\xe6\xf1\xea\xee\xec\xf3|\xc3\xeb\xe5\xe1\xf3|"
    "\xce\xeb\xe5\xe3\xee\xe2\xe8\xf7\xf3|02|\xec\xe0\xf0\xf2\xe0|1994|37|\xc1\xd1|0000011" +
    QByteArray(18, '|') +
    "\xc0\xeb\xe3\xe5\xe1\xf0\xe0#5|\xc8\xf1\xf2\xee\xf0\xe8\xff#4\r\n"
    "\xc8\xe2\xe0\xed\xee\xe2\xe0|\xc0\xed\xed\xe0||\xc8\xe2\xe0\xed\xee\xe2\xee\xe9|"
    "\xc0\xed\xed\xe5||01|\xec\xe0\xff|1994" +
    QByteArray(20, '|') + "\r\n";

}  // namespace

class TestProject : public QObject {
    Q_OBJECT

  private slots:
    void readLines_data();
    void readLines();
    void textEncodings_data();
    void textEncodings();
    void readingPastTheEndGivesEmptyLines();
    void writesEachFileByteForByte();
    void readsWhatItWrote();
    void clearKeepsOffsetsAndModes();
    void subjectsFile_data();
    void subjectsFile();
    void graduatesFile_data();
    void graduatesFile();
    void modeCodes_data();
    void modeCodes();
    void shortSettingsFileEmptiesTheRest();
    void settingsLineCount_data();
    void settingsLineCount();
    void companionNames_data();
    void companionNames();
    void unencodableTextWritesNothing_data();
    void unencodableTextWritesNothing();
    void failedSaveChangesNoFile_data();
    void failedSaveChangesNoFile();
    void interruptedWriteKeepsTheOldFile();
    void failedOpenKeepsWhatWasRead_data();
    void failedOpenKeepsWhatWasRead();
    void paths_data();
    void paths();
    void aDocumentGoingAwayTellsNoOne();
};

// The rows fix the splitting rules: an optional CR before each LF, no empty line after a final
// break, and a lone CR that ends its line and skips everything up to the next LF. The first 0x1A
// byte ends the file.
void TestProject::readLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("no final line break") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\na\r\n\r\n") << QStringList{"", "", "a", ""};
    QTest::newRow("lone CR skips to the LF")
        << QByteArray("ab\rlost\ncd\r\n") << QStringList{"ab", "cd"};
    QTest::newRow("lone CR at the end") << QByteArray("ab\r") << QStringList{"ab"};
    // The 0x1A cuts the line it sits in, so "b" is kept and everything after it is ignored.
    QTest::newRow("0x1A ends the file") << QByteArray(
                                               "a\r\nb\x1a"
                                               "c\r\nd\r\n")
                                        << QStringList{"a", "b"};
    // A 0x1A ends the file even inside the text a lone CR skips, so "b" is never read.
    QTest::newRow("0x1A after a lone CR") << QByteArray("a\r\x1a\nb\r\n") << QStringList{"a"};
    QTest::newRow("0x1A first") << QByteArray(
                                       "\x1a"
                                       "a\r\n")
                                << QStringList();
    QTest::newRow("Windows-1251 letters")
        << QByteArray("\xc0\xe1\xe2\xb9\x88\r\n") << QStringList{QStringLiteral("Абв№€")};
}

void TestProject::readLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(DecodeTextLines(bytes), lines);
}

void TestProject::textEncodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    // lines is empty whenever error is set; converted is true when the file was taken as UTF-8,
    // which the readers report by adding its path to the list they are given.
    QTest::addColumn<QStringList>("lines");  // empty with an error
    QTest::addColumn<bool>("converted");     // read as UTF-8
    QTest::addColumn<QString>("error");
    const QByteArray mark("\xEF\xBB\xBF");
    QTest::newRow("Windows-1251") << QByteArray("\xc0\xe1\xe2\r\n\xd0\xb0\r\n")
                                  << QStringList{"Абв", "Р°"} << false << QString();
    QTest::newRow("UTF-8") << QStringLiteral("Абв\r\nЁж\r\n").toUtf8() << QStringList{"Абв", "Ёж"}
                           << true << QString();
    QTest::newRow("UTF-8 with its mark") << mark + QStringLiteral("Абв\nГд").toUtf8()
                                         << QStringList{"Абв", "Гд"} << true << QString();
    QTest::newRow("mark, Latin letters only") << mark + "abc\r\n"
                                              << QStringList{"abc"} << true << QString();
    QTest::newRow("Latin letters only")
        << QByteArray("abc\r\n") << QStringList{"abc"} << false << QString();
    // Without Cyrillic letters or the mark nothing tells UTF-8 from Windows-1251.
    QTest::newRow("UTF-8 without Cyrillic")
        << QByteArray("caf\xc3\xa9\r\n") << QStringList{"cafГ©"} << false << QString();
    // A file in two encodings is neither: refused with the line where UTF-8 stops.
    QTest::newRow("UTF-8 start, Windows-1251 later")
        << QByteArray("\xd0\x90\r\n\xe0\xe1\r\n") << QStringList() << false
        << "в строке 2 записан в другой кодировке";
    // A 0xC0 lead byte is always an overlong form under the UTF-8 standard, so after a UTF-8
    // letter the same line counts as another encoding.
    QTest::newRow("overlong UTF-8") << QByteArray("\xd0\x90\xc0\xb0\r\n") << QStringList() << false
                                    << "в строке 1 записан в другой кодировке";
    // When the file starts in Windows-1251, the message names both encodings and the first line
    // found in UTF-8.
    QTest::newRow("Windows-1251 first, UTF-8 later")
        << QByteArray("\xe0\xe1\r\n\xd0\x90\r\n") << QStringList() << false
        << "он записан в кодировке Windows-1251, а строка 2 — в кодировке UTF-8";
    // "Сё", "Тё", "Рё" in Windows-1251 are also UTF-8 of rare letters («Ѹ» U+0478): the
    // Windows-1251 reading is ordinary Russian text and wins, whether the rest of the line is
    // UTF-8 or not.
    QTest::newRow("Windows-1251 Сёмин") << cp1251(QStringLiteral("Сёмин|Иван\r\n"))
                                        << QStringList{"Сёмин|Иван"} << false << QString();
    QTest::newRow("Windows-1251 Тё, Рё, Сё alone")
        << cp1251(QStringLiteral("Тё\r\nРё\r\nСё\r\n")) << QStringList{"Тё", "Рё", "Сё"} << false
        << QString();
    QTest::newRow("Windows-1251 with Сё, then UTF-8 later")
        << cp1251(QStringLiteral("Сё\r\n")) + QStringLiteral("Петрову\r\n").toUtf8()
        << QStringList() << false
        << "он записан в кодировке Windows-1251, а строка 2 — в кодировке UTF-8";
    // The length 7 is given explicitly because the literal holds zero bytes, at which a plain
    // C-string constructor would stop.
    QTest::newRow("NUL bytes") << QByteArray("a\r\n\0\0\r\n", 7) << QStringList() << false
                               << "он не является текстовым файлом";
}

// Both readers, the whole file's and the piece-by-piece one, tell the encoding alike and refuse
// a file that is no text.
void TestProject::textEncodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(bool, converted);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = writeFileIn(dir, QStringLiteral("a.blvb"), bytes);

    QStringList convertedWhole;
    QStringList whole;
    QStringList pieces;
    QStringList convertedPieces;
    // ReadTextFile takes the whole file up to kTextFileLimit and DecodeTextLines splits it, while
    // ForEachTextLine hands over one line at a time under kGraduatesFileLimit; both must agree.
    const QString wholeError = errorOf(
        [&] { whole = DecodeTextLines(ReadTextFile(path, kTextFileLimit, &convertedWhole)); });
    const QString piecesError = errorOf([&] {
        ForEachTextLine(
            path, kGraduatesFileLimit, [&](const QString& line) { pieces << line; },
            &convertedPieces);
    });
    // On failure both readers must raise the very same message, which names the file.
    if (!error.isEmpty()) {
        QVERIFY2(wholeError.contains(error) && wholeError.contains("a.blvb"),
                 qPrintable(wholeError));
        QCOMPARE(piecesError, wholeError);
        return;
    }
    QCOMPARE(wholeError, QStringLiteral("<no error>"));
    QCOMPARE(piecesError, QStringLiteral("<no error>"));
    QCOMPARE(whole, lines);
    QCOMPARE(pieces, lines);
    // A file taken as UTF-8 is reported once, by its path; a Windows-1251 file adds nothing.
    QCOMPARE(convertedWhole, converted ? QStringList{path} : QStringList());
    QCOMPARE(convertedPieces, convertedWhole);
    // DecodeTextLines on the raw bytes gives the same lines, so it makes the same encoding choice
    // without a file.
    QCOMPARE(DecodeTextLines(bytes), lines);
}

// Past the last line, next keeps returning an empty string instead of failing, and atEnd is true.
void TestProject::readingPastTheEndGivesEmptyLines() {
    QTemporaryDir dir;
    const QString path = writeFileIn(dir, QStringLiteral("a.txt"), "one");
    TextLineReader reader = TextLineReader::open(path);
    QCOMPARE(reader.next(), QStringLiteral("one"));
    QCOMPARE(reader.next(), QString());
    QCOMPARE(reader.next(), QString());
    QVERIFY(reader.atEnd());
}

void TestProject::writesEachFileByteForByte() {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    WriteProject(project, sampleProject());
    // WriteProject must produce exactly the four constants; each companion's path is the project
    // path with m, s or b appended.
    QCOMPARE(readFile(project), kProjectBytes);
    QCOMPARE(readFile(project + u'm'), kSettingsBytes);
    QCOMPARE(readFile(project + u's'), kSubjectsBytes);
    QCOMPARE(readFile(project + u'b'), kGraduatesBytes);
}

void TestProject::readsWhatItWrote() {
    // Files moved to another folder: the companions are found beside the project file.
    QTemporaryDir dir;
    const QString project = writeFileIn(dir, QStringLiteral("9а.blv"), kProjectBytes);
    writeFile(project + u'm', kSettingsBytes);
    writeFile(project + u's', kSubjectsBytes);
    writeFile(project + u'b', kGraduatesBytes);
    ProjectData data;
    ReadProject(project, data);
    ProjectData expected = sampleProject();
    expected.graduates.removeLast();  // the placeholder row is not stored
    QCOMPARE(data.settings, expected.settings);
    QCOMPARE(data.subjectsText, expected.subjectsText);
    QCOMPARE(data.graduates, expected.graduates);
}

void TestProject::clearKeepsOffsetsAndModes() {
    ProjectData data = sampleProject();
    // Compared with a default ProjectData, whose texts the loop confirms are empty, the cleared
    // settings may differ only in offsetX and the three modes taken from sampleProject.
    ClearProject(data);
    ProjectData expected;
    for (QString* text : expected.settings.texts())
        QVERIFY(text->isEmpty());
    expected.settings.offsetX = QStringLiteral("0,5");
    expected.settings.gradeWordsMode = GradeWordsMode::Full;
    expected.settings.unusedFieldMode = UnusedFieldMode::ZLeftEachLine;
    expected.settings.printFont = PrintFont::BookmanOldStyle;
    QCOMPARE(data.settings, expected.settings);
    QVERIFY(data.subjectsText.isEmpty());
    QVERIFY(data.graduates.isEmpty());
}

void TestProject::subjectsFile_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // text is what the window holds, bytes what is written and readBack what reading gives: each
    // line gets CR LF, and reading drops empty lines but keeps a line holding one space.
    QTest::addColumn<QString>("readBack");
    QTest::newRow("no final line break") << "a\nb\nc" << QByteArray("a\r\nb\r\nc\r\n") << "a\nb\nc";
    // A final newline in the text becomes an extra empty line in the file, which reading then
    // drops.
    QTest::newRow("final line break") << "a\nb\nc\n"
                                      << QByteArray("a\r\nb\r\nc\r\n\r\n") << "a\nb\nc";
    QTest::newRow("empty lines inside") << "a\n\n\nb" << QByteArray("a\r\n\r\n\r\nb\r\n") << "a\nb";
    QTest::newRow("blank line is a subject")
        << "a\n \nb" << QByteArray("a\r\n \r\nb\r\n") << "a\n \nb";
    // Even an empty text writes one line break.
    QTest::newRow("empty") << "" << QByteArray("\r\n") << "";
}

void TestProject::subjectsFile() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.blvs"));
    // Written through the same one-step save used for every file, then read by the subjects
    // reader.
    WriteFileAtomically(path, SubjectsFileBytes(text, path));
    QCOMPARE(readFile(path), bytes);
    QCOMPARE(ReadSubjectsFile(path), readBack);
}

void TestProject::graduatesFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    // names are display names: missing fields read as empty, so "a" becomes "a" and two spaces,
    // and empty lines give no graduate.
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("empty line between and after")
        << QByteArray("a|b|c|x\r\n\r\nd|e||y\r\n\r\n") << QStringList{"a b c", "d e "};
    QTest::newRow("no final line break") << QByteArray("a|b|c") << QStringList{"a b c"};
    QTest::newRow("short line") << QByteArray("a\r\n") << QStringList{"a  "};
}

void TestProject::graduatesFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    const QString path = writeFileIn(dir, QStringLiteral("a.blvb"), bytes);
    const QVector<GraduateEntry> graduates = ReadGraduatesFile(path);
    QStringList got;
    for (const GraduateEntry& g : graduates)
        got.append(g.displayName);
    QCOMPARE(got, names);
    // Written back, only the non-empty lines remain, each with CR LF.
    QByteArray expected;
    for (const GraduateEntry& g : graduates)
        expected += g.recordLine.toLatin1() + "\r\n";
    // An empty entry appended to the list, like the window's placeholder row, adds no bytes.
    QCOMPARE(GraduatesFileBytes(graduates + QVector<GraduateEntry>{{}}, path), expected);
}

void TestProject::modeCodes_data() {
    // line is the settings-file line that holds the code; a mode of -1 means the code is refused
    // and the mode stays as it was.
    QTest::addColumn<int>("line");  // 14, 15 or 16
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("mode");  // -1: the mode stays as it was
    QTest::newRow("words 1") << 14 << QByteArray("1") << int(GradeWordsMode::Abbreviated);
    QTest::newRow("words 2") << 14 << QByteArray("2") << int(GradeWordsMode::PartlyAbbreviated);
    QTest::newRow("words 3") << 14 << QByteArray("3") << int(GradeWordsMode::Full);
    // Only exact known digits count: "4" for the words, "7", an empty line or " 5" for Z, and "0"
    // for the font leave the mode unchanged.
    QTest::newRow("words 4") << 14 << QByteArray("4") << -1;
    QTest::newRow("Z 1") << 15 << QByteArray("1") << int(UnusedFieldMode::ZCentredEachLine);
    QTest::newRow("Z 2") << 15 << QByteArray("2") << int(UnusedFieldMode::ZOneForAll);
    QTest::newRow("Z 3") << 15 << QByteArray("3") << int(UnusedFieldMode::ZNone);
    QTest::newRow("Z 4") << 15 << QByteArray("4") << int(UnusedFieldMode::ZTwoPerLine);
    QTest::newRow("Z 5") << 15 << QByteArray("5") << int(UnusedFieldMode::ZLeftEachLine);
    QTest::newRow("Z 7") << 15 << QByteArray("7") << -1;
    QTest::newRow("Z empty") << 15 << QByteArray("") << -1;
    QTest::newRow("Z blank before") << 15 << QByteArray(" 5") << -1;
    QTest::newRow("font 1") << 16 << QByteArray("1") << int(PrintFont::TimesNewRoman);
    QTest::newRow("font 2") << 16 << QByteArray("2") << int(PrintFont::BookmanOldStyle);
    QTest::newRow("font 0") << 16 << QByteArray("0") << -1;
}

void TestProject::modeCodes() {
    QFETCH(int, line);
    QFETCH(QByteArray, code);
    QFETCH(int, mode);
    // Modes before reading: none of them is the first choice, so "unchanged" shows.
    SchoolSettings current;
    current.gradeWordsMode = GradeWordsMode::PartlyAbbreviated;
    current.unusedFieldMode = UnusedFieldMode::ZTwoPerLine;
    current.printFont = PrintFont::BookmanOldStyle;
    // Reads the mode stored on the line under test, as an int so the three enums compare alike
    // with the table's column.
    auto modeOf = [line](const SchoolSettings& s) {
        return line == 14   ? int(s.gradeWordsMode)
               : line == 15 ? int(s.unusedFieldMode)
                            : int(s.printFont);
    };
    const int expected = mode < 0 ? modeOf(current) : mode;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.blvm"));
    QByteArray bytes;
    // Sixteen lines, all empty but the one under test, so the file passes the line-count check and
    // only the code decides.
    for (int i = 1; i <= 16; ++i)
        bytes += (i == line ? code : QByteArray()) + "\r\n";
    writeFile(path, bytes);
    QCOMPARE(modeOf(ReadSettingsFile(path, current)), expected);

    // Writing a known mode must put exactly its code back on the same line.
    if (mode >= 0) {
        SchoolSettings written = current;
        if (line == 14)
            written.gradeWordsMode = GradeWordsMode(mode);
        else if (line == 15)
            written.unusedFieldMode = UnusedFieldMode(mode);
        else
            written.printFont = PrintFont(mode);
        const QByteArray file = SettingsFileBytes(written, path);
        // split on LF leaves the CR on each piece, hence the code followed by CR.
        QCOMPARE(file.split('\n').at(line - 1), code + '\r');
    }
}

// What the settings' parser makes of short bytes (the reader refuses such a file first:
// settingsLineCount).
void TestProject::shortSettingsFileEmptiesTheRest() {
    SchoolSettings current = sampleProject().settings;
    // Three lines, the last without a break: they fill the year and both institution lines, every
    // other text comes out empty, offsets included, and the modes of current stay.
    const SchoolSettings read = ParseSettingsFile("2012\r\nline 1\r\nline 2", current);
    SchoolSettings expected;  // all texts empty, the modes of `current`
    for (QString* text : expected.texts())
        text->clear();
    expected.graduationYear = QStringLiteral("2012");
    expected.institutionLine1 = QStringLiteral("line 1");
    expected.institutionLine2 = QStringLiteral("line 2");
    expected.offsetX.clear();
    expected.offsetY.clear();
    expected.gradeWordsMode = current.gradeWordsMode;
    expected.unusedFieldMode = current.unusedFieldMode;
    expected.printFont = current.printFont;
    QCOMPARE(read, expected);
}

void TestProject::settingsLineCount_data() {
    QTest::addColumn<QByteArray>("bytes");
    // count is the phrase the refusal must contain, with the word "строк" in the plural form that
    // fits the number; an empty count means the file is read.
    QTest::addColumn<QString>("count");  // the count the refusal names; empty: read
    QByteArray sixteen;
    for (int i = 1; i <= 16; ++i)
        sixteen += QByteArray::number(i) + "\r\n";
    QTest::newRow("as saved") << sixteen << QString();
    // One blank line after the sixteen is accepted, but a second makes the count 18, so blank
    // lines are counted like any other.
    QTest::newRow("one blank line after the end") << sixteen + "\r\n" << QString();
    QTest::newRow("two blank lines after the end") << sixteen + "\r\n\r\n"
                                                   << "18 строк";
    // LF-only breaks with no break after the last line still count as sixteen lines.
    QTest::newRow("LF only, no last line end")
        << QByteArray(sixteen).replace("\r", "").chopped(1) << QString();
    // Cutting the file at its 11th line and putting eight lines in front gives 8 + 6 = 14 lines,
    // as if the 9th and 10th had been merged away.
    QTest::newRow("issue date on one line") << sixteen.mid(sixteen.indexOf("11\r\n"))
                                                   .prepend(
                                                       "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"
                                                       "7\r\n8\r\n")
                                            << "14 строк";
    QTest::newRow("one line too many") << sixteen + "17\r\n"
                                       << "17 строк";
    QTest::newRow("empty file") << QByteArray() << "0 строк";
    QTest::newRow("one line") << QByteArray("2010\r\n") << "1 строка";
}

void TestProject::settingsLineCount() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, count);
    QTemporaryDir dir;
    const QString path = writeFileIn(dir, QStringLiteral("9а.blvm"), bytes);
    const QString error = errorOf([&] { ReadSettingsFile(path, SchoolSettings()); });
    if (count.isEmpty()) {
        QCOMPARE(error, QStringLiteral("<no error>"));
        return;
    }
    // The message quotes the file name and sets the count found against 16.
    QVERIFY2(error.contains(QStringLiteral("9а.blvm\" не прочитан: в нём ") + count + " вместо 16"),
             qPrintable(error));
}

void TestProject::companionNames_data() {
    // line picks which companion name in the project file the row replaces: 1 settings, 2
    // subjects, 3 graduates.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("any bare name") << 1 << "other name.txt" << true;
    // Only a bare file name is accepted: a separator of either kind, "..", an absolute path, a
    // missing line or control characters make the whole project refused.
    QTest::newRow("parent folder") << 1 << "../outside.blvm" << false;
    QTest::newRow("absolute") << 1 << "/etc/passwd" << false;
    QTest::newRow("sub folder") << 2 << "sub/x.blvs" << false;
    QTest::newRow("backslash") << 2 << "..\\outside.blvm" << false;
    QTest::newRow("dot dot") << 3 << ".." << false;
    QTest::newRow("missing line") << 3 << "" << false;
    QTest::newRow("control characters") << 2 << "a\x1b]0;x\x07\t.blvs/" << false;
}

void TestProject::companionNames() {
    QFETCH(int, line);
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("class/sub")));
    // A settings file outside the project's folder that must never be read.
    writeFile(dir.filePath(QStringLiteral("outside.blvm")), "OUTSIDE\r\n");
    writeFile(dir.filePath(QStringLiteral("class/sub/x.blvs")), "OUTSIDE\r\n");
    const QString folder = dir.filePath(QStringLiteral("class/"));
    QStringList names{"a.blvm", "a.blvs", "a.blvb"};
    // names holds the project file's three lines, and the row's name takes the place of one of
    // them.
    names[line - 1] = name;
    // An accepted name must lead to a real file beside the project; the only accepted row stands
    // on the settings line, so it gets settings bytes.
    if (accepted)
        writeFile(folder + name, kSettingsBytes);
    writeFile(folder + "a.blvm", kSettingsBytes);
    writeFile(folder + "a.blvs", kSubjectsBytes);
    writeFile(folder + "a.blvb", kGraduatesBytes);
    QByteArray projectBytes;
    // For the missing-line row only the lines before it are written, so the project file ends
    // early.
    for (const QString& n : names.mid(0, name.isEmpty() ? line - 1 : 3))
        projectBytes += n.toUtf8() + "\r\n";
    writeFile(folder + "a.blv", projectBytes);

    ProjectData data;
    const QString message = errorOf([&] { ReadProject(folder + "a.blv", data); });
    if (accepted) {
        QCOMPARE(message, QStringLiteral("<no error>"));
        // The settings read through the other name give the year 2011 held in kSettingsBytes.
        QCOMPARE(data.settings.graduationYear, QStringLiteral("2011"));
        return;
    }
    // Refusals name the project file by its native path and begin with the words for a project
    // file.
    QVERIFY2(message.contains(QDir::toNativeSeparators(folder + "a.blv")), qPrintable(message));
    QVERIFY2(message.startsWith(QStringLiteral("Файл проекта")), qPrintable(message));
    // A damaged name is quoted with its control characters made visible.
    for (const QChar c : message)
        QVERIFY2(c.category() != QChar::Other_Control, qPrintable(message));
    // The escape, the BEL and the tab show as \x1B, \x07 and \t in the quoted name.
    if (name.contains(u'\x1b'))
        QVERIFY2(message.contains(QStringLiteral("a\\x1B]0;x\\x07\\t.blvs/")), qPrintable(message));
    // The files before the refused name were read, nothing after it, nothing from outside.
    QCOMPARE(data.settings.graduationYear, line > 1 ? QStringLiteral("2011") : QString());
    QCOMPARE(data.subjectsText.isEmpty(), line < 3);
    QVERIFY(data.graduates.isEmpty());
}

void TestProject::unencodableTextWritesNothing_data() {
    QTest::addColumn<QString>("fileName");  // the project file name
    // where picks which of the four files gets the character Windows-1251 cannot encode, and so
    // which path the message must name; inMessage quotes the character with its code point.
    QTest::addColumn<int>("where");         // 0 project name, 1 settings, 2 subjects, 3 graduates
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("inMessage");
    QTest::newRow("emoji in a graduate")
        << "9а.blv" << 3 << QStringLiteral("😀") << QStringLiteral("«😀» (U+1F600)");
    QTest::newRow("Latin letter in a subject")
        << "9а.blv" << 2 << QStringLiteral("ÿ") << QStringLiteral("«ÿ» (U+00FF)");
    QTest::newRow("Chinese in the settings")
        << "9а.blv" << 1 << QStringLiteral("中") << QStringLiteral("«中» (U+4E2D)");
    // A lone high surrogate has no character to show, so only its code point is expected.
    QTest::newRow("lone surrogate in the settings")
        << "9а.blv" << 1 << QString(QChar(0xD83D)) << QStringLiteral("U+D83D");
    // For the project file the character sits in fileName itself, since the companion names
    // written into the project file come from it.
    QTest::newRow("project file name") << "класс ✓.blv" << 0 << QString() << "«✓» (U+2713)";
}

void TestProject::unencodableTextWritesNothing() {
    QFETCH(QString, fileName);
    QFETCH(int, where);
    QFETCH(QString, character);
    QFETCH(QString, inMessage);
    QTemporaryDir dir;
    const QString project = dir.filePath(fileName);
    // The previous save of the class stays as it was.
    const QStringList paths{project, project + u'm', project + u's', project + u'b'};
    for (const QString& path : paths)
        writeFile(path, "old\r\n");

    ProjectData data = sampleProject();
    // Each row adds the character to one place only; where 0 leaves the data as it is.
    if (where == 1)
        data.settings.directorName += character;
    else if (where == 2)
        data.subjectsText += u'\n' + character;
    else if (where == 3)
        data.graduates[1].recordLine.prepend(character);

    const QString message = errorOf([&] { WriteProject(project, data); });
    // The message names the character and the one file it would have gone into.
    QVERIFY2(message.contains(inMessage), qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(paths.at(where))), qPrintable(message));
    for (const QString& path : paths)
        QCOMPARE(readFile(path), QByteArray("old\r\n"));
    // Exactly four entries, hidden ones included, so the refused save left no temporary either.
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
        4);
}

void TestProject::failedSaveChangesNoFile_data() {
    // An empty folder puts old files in the test folder and turns the failing one into a folder;
    // "missing/" points at a folder that does not exist, so the first file, the project file,
    // fails.
    QTest::addColumn<QString>("folder");  // "" is the test folder itself
    QTest::addColumn<int>("failing");     // which of the four files fails
    QTest::addColumn<QString>("inMessage");
    QTest::newRow("subjects file is a folder") << "" << 2 << "папка с тем же именем";
    QTest::newRow("project folder missing") << "missing/" << 0 << "не найдена";
}

void TestProject::failedSaveChangesNoFile() {
    QFETCH(QString, folder);
    QFETCH(int, failing);
    QFETCH(QString, inMessage);
    QTemporaryDir dir;
    const QString project = dir.filePath(folder + QStringLiteral("9а.blv"));
    const QStringList paths{project, project + u'm', project + u's', project + u'b'};
    if (folder.isEmpty()) {
        for (const QString& path : paths)
            writeFile(path, "old\r\n");
        QFile::remove(paths.at(failing));
        // A folder of the same name stands where the file should go, and the save cannot replace
        // it.
        QVERIFY(QDir().mkdir(paths.at(failing)));
    }

    const QString message = errorOf([&] { WriteProject(project, sampleProject()); });
    QVERIFY2(message.contains(QDir::toNativeSeparators(paths.at(failing))), qPrintable(message));
    QVERIFY2(message.contains(inMessage), qPrintable(message));
    // The save is one step: the files before the failing one are not replaced either, and no
    // temporary file stays behind.
    for (int i = 0; i < 4; ++i)
        if (i != failing)
            QCOMPARE(readFile(paths.at(i)), QByteArray(folder.isEmpty() ? "old\r\n" : "<missing>"));
    // Three old files remain beside that folder, which QDir::Files does not list, or nothing at
    // all when the folder is missing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
             folder.isEmpty() ? 3 : 0);
}

// RLIMIT_FSIZE caps any file the process writes at 4096 bytes, so writing 100,000 bytes fails
// partway. SIGXFSZ, which passing the cap raises and which by default ends the process, is ignored
// so that the write returns an error instead.
void TestProject::interruptedWriteKeepsTheOldFile() {
#ifndef Q_OS_UNIX
    QSKIP("needs a file size limit to cut the write short");
#else
    // The disk refuses more than 4 KB in the middle of the write, as a full disk would.
    QTemporaryDir dir;
    const QString path = writeFileIn(dir, QStringLiteral("a.blvb"), "old\r\n");
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString message = errorOf([&] { WriteFileAtomically(path, QByteArray(100000, 'x')); });
    // The limit and the handler are restored before any QCOMPARE, which returns early on failure
    // and would leave them in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY2(message.startsWith(QStringLiteral("Не удалось записать файл \"") +
                                QDir::toNativeSeparators(path)),
             qPrintable(message));
    // The target keeps its old bytes, and the temporary written up to the limit is gone.
    QCOMPARE(readFile(path), QByteArray("old\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.blvb"});
#endif
}

void TestProject::failedOpenKeepsWhatWasRead_data() {
    // Each row removes one of the four files, and may put a folder of that name in its place.
    QTest::addColumn<QString>("missing");  // the file that is not there
    QTest::addColumn<bool>("isFolder");    // there is a folder by that name instead
    QTest::addColumn<QString>("reason");
    QTest::newRow("project file") << "a.blv" << false << "файл не найден";
    QTest::newRow("settings file is a folder") << "a.blvm" << true << "это папка, а не файл";
    QTest::newRow("graduates file") << "a.blvb" << false << "файл не найден";
}

void TestProject::failedOpenKeepsWhatWasRead() {
    QFETCH(QString, missing);
    QFETCH(bool, isFolder);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("a.blv"));
    const QList<QByteArray> bytes{"a.blvm\r\na.blvs\r\na.blvb\r\n", kSettingsBytes, kSubjectsBytes,
                                  kGraduatesBytes};
    const QStringList names{"a.blv", "a.blvm", "a.blvs", "a.blvb"};
    // The files are read in the order project, settings, subjects, graduates; the first that fails
    // stops the open, and what the earlier ones set stays in data.
    for (int i = 0; i < 4; ++i)
        if (names.at(i) != missing)
            writeFile(dir.filePath(names.at(i)), bytes.at(i));
    if (isFolder)
        QVERIFY(QDir(dir.path()).mkdir(missing));

    ProjectData data;
    // ZNone marks the mode before opening, so a settings file that was read shows ZLeftEachLine,
    // code 5 in kSettingsBytes.
    data.settings.unusedFieldMode = UnusedFieldMode::ZNone;
    const QString message = errorOf([&] { ReadProject(project, data); });
    QCOMPARE(message, QStringLiteral("Не удалось открыть файл \"%1\": %2")
                          .arg(QDir::toNativeSeparators(dir.filePath(missing)), reason));
    // failed is the index in names: 0 project, 1 settings, 3 graduates. Settings survive only when
    // failed > 1 and subjects only when failed > 2.
    const int failed = names.indexOf(missing);
    QCOMPARE(data.settings.graduationYear, failed > 1 ? QStringLiteral("2011") : QString());
    QCOMPARE(data.settings.unusedFieldMode,
             failed > 1 ? UnusedFieldMode::ZLeftEachLine : UnusedFieldMode::ZNone);
    QCOMPARE(data.subjectsText.isEmpty(), failed <= 2);
    QVERIFY(data.graduates.isEmpty());
}

void TestProject::paths_data() {
    // FolderOf keeps the trailing slash and is empty for a bare name, and FileNameOf is the rest.
    // WithExtension adds the extension unless the name already ends with it in the same case, so
    // t.MKT becomes t.MKT.mkt, and an extension in the middle does not count.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("withExtension");
    QTest::newRow("bare") << "t"
                          << ".mkt"
                          << ""
                          << "t"
                          << "t.mkt";
    QTest::newRow("has it") << "/d/t.mkt"
                            << ".mkt"
                            << "/d/"
                            << "t.mkt"
                            << "/d/t.mkt";
    QTest::newRow("other case") << "t.MKT"
                                << ".mkt"
                                << ""
                                << "t.MKT"
                                << "t.MKT.mkt";
    QTest::newRow("inside") << "a.mkt.old"
                            << ".mkt"
                            << ""
                            << "a.mkt.old"
                            << "a.mkt.old.mkt";
    QTest::newRow("project") << "/К/9а"
                             << ".blv"
                             << "/К/"
                             << "9а"
                             << "/К/9а.blv";
    QTest::newRow("project other ext") << "a.blv.txt"
                                       << ".blv"
                                       << ""
                                       << "a.blv.txt"
                                       << "a.blv.txt.blv";
    QTest::newRow("csv") << "/x/y/z.csv"
                         << ".csv"
                         << "/x/y/"
                         << "z.csv"
                         << "/x/y/z.csv";
}

void TestProject::paths() {
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(QString, withExtension);
    QCOMPARE(FolderOf(path), folder);
    QCOMPARE(FileNameOf(path), fileName);
    QCOMPARE(WithExtension(path, extension), withExtension);
}

// The main window owns its document and listens to it: a document that announced anything while
// it is destroyed would call into a window already half gone.
void TestProject::aDocumentGoingAwayTellsNoOne() {
    auto* document = new ClassDocument;
    document->setSubjectsText(QStringLiteral("Алгебра"));
    QVERIFY(document->isModified());
    int told = 0;
    // Connected only after the change, so only signals sent while the document is deleted would be
    // counted.
    QObject::connect(document, &ClassDocument::modifiedChanged, [&told] { ++told; });
    QObject::connect(document, &ClassDocument::subjectsChanged, [&told] { ++told; });
    delete document;
    QCOMPARE(told, 0);
}

QTEST_GUILESS_MAIN(TestProject)
#include "test_project.moc"
