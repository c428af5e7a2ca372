/*
 * Tests for the "|"-separated record line of a graduate. They cover splitting a text on a
 * one-character delimiter, formatting a GraduateRecord into its line and parsing it back, the
 * display name taken from a line or from a parsed record, and which characters a field, subject or
 * grade may not hold. Each test slot is paired with a `_data` slot that declares the columns and
 * adds the named rows, and QFETCH reads the current row's values. fieldsOf flattens a record so
 * that two records can be compared as plain string lists.
 */
#include <QTest>

#include "records/graduaterecord.h"
#include "support/samples.h"

namespace {

// The sample graduate's line: two grades, no additional information.
const QString kSampleLine = samples::ladozhskyLine();

// All fields of a record in line order, the grades as "subject#grade", for comparing.
QStringList fieldsOf(const GraduateRecord& r) {
    // Appends pieces in line order: the personal fields (dereferenced from the pointers
    // personalFields returns), then the additional-information lines, then the grades, so the
    // result lines up with the 29-entry lists built in parsesTheLine_data.
    QStringList out;
    for (const QString* f : r.personalFields())
        out.append(*f);
    for (const QString& line : r.additionalInfo)
        out.append(line);
    // The "#" is always written, so a grade whose piece had no hash still shows up as "Физика#".
    for (const GradeEntry& g : r.grades)
        out.append(g.subject + u'#' + g.grade);
    return out;
}

}  // namespace

class TestRecords : public QObject {
    Q_OBJECT

  private slots:
    void splitText_data();
    void splitText();
    void formatsTheLine_data();
    void formatsTheLine();
    void parsesTheLine_data();
    void parsesTheLine();
    void displayName_data();
    void displayName();
    void unstorableChar_data();
    void unstorableChar();
};

// The rows show that empty pieces are kept: n delimiters give n + 1 parts, an empty text gives one
// empty part, and only the given delimiter splits.
void TestRecords::splitText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("empty") << ""
                           << "|" << QStringList{""};
    QTest::newRow("no delimiter") << "abc"
                                  << "|" << QStringList{"abc"};
    QTest::newRow("two parts") << "a|b"
                               << "|" << QStringList{"a", "b"};
    QTest::newRow("delimiter only") << "|"
                                    << "|" << QStringList{"", ""};
    QTest::newRow("trailing") << "a|"
                              << "|" << QStringList{"a", ""};
    QTest::newRow("leading") << "|a"
                             << "|" << QStringList{"", "a"};
    QTest::newRow("adjacent") << "a||b"
                              << "|" << QStringList{"a", "", "b"};
    QTest::newRow("hash") << "Алгебра#5#x"
                          << "#" << QStringList{"Алгебра", "5", "x"};
    QTest::newRow("other delimiter kept") << "a#b|c"
                                          << "|" << QStringList{"a#b", "c"};
}

void TestRecords::splitText() {
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, parts);
    // Only the first character of the delimiter column is passed; every row holds a single
    // character there.
    QCOMPARE(SplitText(text, delimiter.at(0)), parts);
}

void TestRecords::formatsTheLine_data() {
    QTest::addColumn<int>("grades");  // how many of the sample's grades to keep
    QTest::addColumn<QString>("line");
    QTest::newRow("two grades") << 2 << kSampleLine;
    // Without grades: exactly 29 pieces, 28 separators and no trailing one.
    QTest::newRow("no grades") << 0 << kSampleLine.left(kSampleLine.indexOf(u"|Алгебра"));
}

void TestRecords::formatsTheLine() {
    QFETCH(int, grades);
    QFETCH(QString, line);
    GraduateRecord record = samples::ladozhsky();
    // Cuts the sample's two grades down to the row's count; with 0 the line must end at the last
    // fixed piece.
    record.grades.resize(grades);
    QCOMPARE(FormatRecordLine(record), line);
    // There are 28 separators between the 29 fixed pieces plus one per grade, so two grades give
    // 30.
    QCOMPARE(line.count(u'|'), 28 + grades);
    // Round trip: parsing the formatted line must give back every field and grade.
    QCOMPARE(fieldsOf(ParseRecordLine(line)), fieldsOf(record));
}

void TestRecords::parsesTheLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");  // every field in line order, then the grades
    // This is what an empty line parses to: all 29 fixed fields empty and no grades.
    const QStringList empty29(29, QString());
    auto with = [&](std::initializer_list<std::pair<int, QString>> set, QStringList grades = {}) {
        QStringList f = empty29;
        for (const auto& [i, v] : set)
            f[i] = v;
        return f + grades;
    };
    QTest::newRow("sample") << kSampleLine << fieldsOf(samples::ladozhsky());
    QTest::newRow("empty line") << "" << empty29;
    QTest::newRow("short line") << "Иванов|Иван" << with({{0, "Иванов"}, {1, "Иван"}});
    // The prefix has 12 separators and the 16 added make 28, which puts "инфо 17" at index 28, the
    // last fixed piece, and "Физика#4" after it as a grade.
    QTest::newRow("optional fields keep their places")
        << "a|b||d|e||g|h|i||||" + QString(16, u'|') + "инфо 17|Физика#4"
        << with({{0, "a"},
                 {1, "b"},
                 {3, "d"},
                 {4, "e"},
                 {6, "g"},
                 {7, "h"},
                 {8, "i"},
                 {28, "инфо 17"}},
                {"Физика#4"});
    // With no hash the grade parses as empty; with a second hash, text after it is dropped; spaces
    // and a lone "#" piece are kept as typed.
    QTest::newRow("grade without hash") << QString(28, u'|') + "|Физика" << with({}, {"Физика#"});
    QTest::newRow("hash inside the grade ends it")
        << QString(28, u'|') + "|Физика#5#отл" << with({}, {"Физика#5"});
    QTest::newRow("grade as typed")
        << QString(28, u'|') + "|Пение#зачёт |#" << with({}, {"Пение#зачёт ", "#"});
}

void TestRecords::parsesTheLine() {
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(fieldsOf(ParseRecordLine(line)), fields);
}

// The expected name is the first three fields joined by single spaces, and absent ones stay empty,
// so "Иванова" alone gives two trailing spaces.
void TestRecords::displayName_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::newRow("sample") << kSampleLine << "Ладожский Глеб Олегович";
    QTest::newRow("no patronymic") << "Иванова|Анна||Ивановой"
                                   << "Иванова Анна ";
    QTest::newRow("short line") << "Иванова"
                                << "Иванова  ";
    QTest::newRow("empty line") << ""
                                << "  ";
}

void TestRecords::displayName() {
    QFETCH(QString, line);
    QFETCH(QString, name);
    QCOMPARE(DisplayNameOfLine(line), name);
    // The name taken straight from the line and the one from the parsed record must agree.
    QCOMPARE(DisplayName(ParseRecordLine(line)), name);
}

// What a field, a subject or a grade may not hold without shifting the pieces of the line.
void TestRecords::unstorableChar_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("subjectOrGrade");
    QTest::addColumn<QString>("refused");
    QTest::newRow("plain field") << "Ладожский" << false << QString();
    QTest::newRow("bar in a field") << "Ладо|жский" << false << "|";
    QTest::newRow("hash in a field is harmless") << "№ 7 #1" << false << QString();
    QTest::newRow("hash in a subject") << "Музыка #2" << true << "#";
    QTest::newRow("bar in a grade") << "5|" << true << "|";
    QTest::newRow("plain grade") << "зачтено" << true << QString();
}

void TestRecords::unstorableChar() {
    QFETCH(QString, text);
    QFETCH(bool, subjectOrGrade);
    QFETCH(QString, refused);
    const QChar c = UnstorableChar(text, subjectOrGrade);
    // A null QChar means nothing is refused; it is mapped to an empty string so it compares with
    // the empty "refused" column.
    QCOMPARE(c.isNull() ? QString() : QString(c), refused);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
