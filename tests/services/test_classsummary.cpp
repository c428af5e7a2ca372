/*
 * Tests for the class summary. SummariseClass takes a subject list and the graduates and returns
 * qualified and other graduate indices, near misses, per-subject grade tallies with a mean, and
 * missing items. PrintClassSummary lays out that summary on a RecordingPrintDevice. The helpers
 * build graduates from the sample Иванов, replacing his grades with ones written compactly as
 * "subject#grade" pieces joined by "|". A graduate's index in the list built here is the index the
 * summary reports back.
 */
#include <QTest>
#include <algorithm>

#include "print/recordingprintdevice.h"
#include "services/classsummary.h"
#include "services/summarypage.h"
#include "support/samples.h"

namespace {

// A graduate of the sample's name and dates with the grades written "Алгебра#5|Физика#4" (an
// empty text: no grades).
GraduateRecord graduate(const QString& grades) {
    GraduateRecord r = samples::ivanov();
    r.grades.clear();
    // SkipEmptyParts makes "" give no grades at all; a piece without "#" gives an empty grade
    // through value(1), and "Физика# " keeps the space as its grade.
    for (const QString& piece : grades.split(u'|', Qt::SkipEmptyParts)) {
        const QStringList parts = piece.split(u'#');
        r.grades.append({parts.at(0), parts.value(1)});
    }
    return r;
}

QVector<GraduateEntry> classOf(const QStringList& gradesOfEach) {
    QVector<GraduateEntry> list;
    for (const QString& grades : gradesOfEach)
        list << samples::entry(graduate(grades));
    return list;
}

const QStringList kSubjects{"Алгебра", "Физика"};

// Joins the indices with commas so an empty list compares as "".
QString indices(const QVector<int>& list) {
    QStringList texts;
    for (int i : list)
        texts << QString::number(i);
    return texts.join(u',');
}

}  // namespace

class TestClassSummary : public QObject {
    Q_OBJECT
  private slots:
    void qualification_data();
    void qualification();
    void tallies_data();
    void tallies();
    void missing_data();
    void missing();
    void sheet_data();
    void sheet();
};

// Going by the rows: a graduate qualifies only with a "5" in each listed subject they have a grade
// in, and pass marks do not count against that. A single 4 or 3, or an empty or blank grade, is a
// near miss; two non-fives are not. "5 " is not a 5. Unlisted subjects are ignored, and pass marks
// with no 5 do not qualify.
void TestClassSummary::qualification_data() {
    QTest::addColumn<QStringList>("grades");  // one text per graduate
    QTest::addColumn<QString>("qualified");
    QTest::addColumn<QString>("others");
    QTest::addColumn<QStringList>("nearMisses");  // "graduate subject: grade"
    const auto row = [](const char* name, const QStringList& grades, const char* qualified,
                        const char* others, const QStringList& near) {
        QTest::newRow(name) << grades << QString::fromUtf8(qualified) << QString::fromUtf8(others)
                            << near;
    };
    row("all fives", {"Алгебра#5|Физика#5", "Физика#5|Алгебра#5"}, "0,1", "", {});
    row("one four", {"Алгебра#5|Физика#4"}, "", "0", {"0 Физика: 4 (хор.)"});
    row("one three is one grade too", {"Алгебра#3|Физика#5"}, "", "0", {"0 Алгебра: 3 (удовл.)"});
    row("two fours", {"Алгебра#4|Физика#4"}, "", "0", {});
    row("missing grade: the supplement would print a blank", {"Алгебра#5|Физика#"}, "", "0",
        {"0 Физика: нет оценки"});
    row("a blank grade is no grade either", {"Алгебра#5|Физика# "}, "", "0",
        {"0 Физика: нет оценки"});
    row("subject without a grade allowed", {"Алгебра#5"}, "0", "", {});
    row("no grade at all", {""}, "", "0", {});
    row("pass mark keeps it", {"Алгебра#5|Физика#зачтено"}, "0", "", {});
    row("pass marks alone are no distinction", {"Физика#зачтено"}, "", "0", {});
    row("a digit typed with more spoils it", {"Алгебра#5|Физика#5 "}, "", "0", {"0 Физика: 5 "});
    row("a subject no longer listed is not printed", {"Алгебра#5|Черчение#3"}, "0", "", {});
    row("class order kept", {"Алгебра#5|Физика#5", "Алгебра#4|Физика#5", "Алгебра#5"}, "0,2", "1",
        {"1 Алгебра: 4 (хор.)"});
    row("empty class", {}, "", "", {});
}

void TestClassSummary::qualification() {
    QFETCH(QStringList, grades);
    QFETCH(QString, qualified);
    QFETCH(QString, others);
    QFETCH(QStringList, nearMisses);
    // The row's expected texts are compared with the summary's lists in class order.
    const ClassSummary s = SummariseClass(kSubjects, classOf(grades));
    QCOMPARE(indices(s.qualified), qualified);
    QCOMPARE(indices(s.others), others);
    QStringList near;
    for (const NearMiss& miss : s.nearMisses)
        near << QString::number(miss.graduate) + u' ' +
                    NearMissText(miss, GradeWordsMode::Abbreviated);
    QCOMPARE(near, nearMisses);
    // There is one name per graduate, so an empty class gives none.
    QCOMPARE(s.names.size(), grades.size());
}

// The counts per subject are for 5, 4, 3, any other grade, and no grade, followed by the mean with
// a decimal comma. For Физика, 2 and "зачтено" both count as other and the empty grade as none,
// yet the mean (4+2)/2 = 3,00 still includes the 2. Алгебра gives (5+5+4+3)/4 = 4,25. A subject
// nobody has gets "—".
void TestClassSummary::tallies_data() {
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QStringList>("grades");
    QTest::addColumn<QStringList>("tallies");  // per subject: 5 4 3 other none, and the mean
    QTest::newRow("a class") << QStringList{"Алгебра", "Физика", "Черчение"}
                             << QStringList{"Алгебра#5|Физика#4", "Алгебра#5|Физика#2",
                                            "Алгебра#4|Физика#зачтено", "Алгебра#3|Физика#"}
                             << QStringList{"2 1 1 0 0 4,25", "0 1 0 2 1 3,00", "0 0 0 0 4 —"};
    QTest::newRow("a subject listed twice counts once")
        << QStringList{"Алгебра", "Алгебра"} << QStringList{"Алгебра#5"}
        << QStringList{"1 0 0 0 0 5,00"};
    QTest::newRow("empty class") << kSubjects << QStringList{}
                                 << QStringList{"0 0 0 0 0 —", "0 0 0 0 0 —"};
}

void TestClassSummary::tallies() {
    QFETCH(QStringList, subjects);
    QFETCH(QStringList, grades);
    QFETCH(QStringList, tallies);
    QStringList got;
    for (const SubjectTally& t : SummariseClass(subjects, classOf(grades)).subjects) {
        QStringList parts;
        for (int n : t.counts)
            parts << QString::number(n);
        got << parts.join(u' ') + u' ' + MeanText(t.mean);
    }
    QCOMPARE(got, tallies);
}

// Going by the rows, the place of a personal field is its position in the record line: surname
// dative 3, patronymic dative 5, birth day 6, birth year 8, certificate number 11. Having no
// patronymic at all is not reported. A missing subject is reported when two of three graduates
// have it, but not when only one of three does.
void TestClassSummary::missing_data() {
    QTest::addColumn<QString>("field");  // the personal field emptied, if any
    QTest::addColumn<QString>("grades");
    QTest::addColumn<QString>("missing");
    // Where the editor opens for each item: a personal field's place in the record line, or
    // "grade:" and the subject (none: the first grade).
    QTest::addColumn<QString>("places");
    const auto row = [](const char* name, const char* field, const char* grades,
                        const char* missing, const char* places) {
        QTest::newRow(name) << QString::fromUtf8(field) << QString::fromUtf8(grades)
                            << QString::fromUtf8(missing) << QString::fromUtf8(places);
    };
    const char* fives = "Алгебра#5|Физика#5";
    row("complete", "", fives, "", "");
    row("birth year", "BirthYear", fives, "дата рождения", "8");
    row("certificate number", "CertNumber", fives, "номер аттестата", "11");
    row("dative surname", "SurnameDat", fives, "имя в дательном падеже", "3");
    row("dative patronymic", "PatronymicDat", fives, "имя в дательном падеже", "5");
    row("no patronymic at all", "Patronymic", fives, "", "");
    row("a subject most of the class has a grade in", "", "Алгебра#5", "оценка: Физика",
        "grade:Физика");
    row("a subject only half the class has a grade in", "Elective", "Алгебра#5", "", "");
    row("an empty grade", "", "Алгебра#|Физика#5", "оценка: Алгебра", "grade:Алгебра");
    row("no grade at all, said once", "BirthDay", "", "дата рождения; ни одной оценки",
        "6; grade:");
}

void TestClassSummary::missing() {
    QFETCH(QString, field);
    QFETCH(QString, grades);
    QFETCH(QString, missing);
    QFETCH(QString, places);
    GraduateRecord r = graduate(grades);
    // The birth day is set to a single space, so a blank field must count as missing just like an
    // emptied one.
    if (field == u"BirthYear")
        r.birthYear.clear();
    else if (field == u"BirthDay")
        r.birthDay = QStringLiteral(" ");
    else if (field == u"CertNumber")
        r.certNumber.clear();
    else if (field == u"SurnameDat")
        r.surnameDat.clear();
    else if (field == u"PatronymicDat")
        r.patronymicDat.clear();
    else if (field == u"Patronymic")
        r.patronymicNom.clear(), r.patronymicDat.clear();
    const GraduateEntry complete = samples::entry(graduate("Алгебра#5|Физика#5"));
    // The graduate under test sits at index 1 between two complete ones, which is why every item
    // must name graduate 1.
    QVector<GraduateEntry> list{complete, samples::entry(r), complete};
    if (field == u"Elective")  // the third graduate lacks the subject too: half the class has it
        list.last() = samples::entry(graduate("Алгебра#5"));
    const ClassSummary s = SummariseClass(kSubjects, list);
    QStringList texts, at;
    for (const MissingItem& item : s.missing) {
        QCOMPARE(item.graduate, 1);  // the complete graduates lack nothing
        texts << MissingItemText(item);
        // A grade place is shown by its subject, and a personal place by its enum value cast to an
        // int, which the rows give as line positions.
        at << (item.place.kind == RecordField::Kind::Grade
                   ? QStringLiteral("grade:") + item.place.subject
                   : QString::number(static_cast<int>(item.place.personal)));
    }
    QCOMPARE(texts.join(QStringLiteral("; ")), missing);
    QCOMPARE(at.join(QStringLiteral("; ")), places);
}

// With 30 graduates, the odd-indexed 15 get all the grades and the even-indexed 15 get none. The
// first subject's grade comes from the row and every other subject gets "5", so a row with "4"
// leaves 15 graduates one grade short and gives that subject a mean of 4,00.
void TestClassSummary::sheet_data() {
    QTest::addColumn<int>("subjectCount");
    QTest::addColumn<int>("graduateCount");
    QTest::addColumn<QString>("grades");     // of every other graduate; the rest have none
    QTest::addColumn<QStringList>("texts");  // drawn on the sheet
    QTest::newRow("thirty graduates, 42 subjects, long lists")
        << 42 << 30 << "5"
        << QStringList{"Выпуск 2011 года, 30 выпускников", "… и ещё 2", "Не заполнено: 30"};
    QTest::newRow("thirty one grade short")
        << 42 << 30 << "4" << QStringList{"Не хватает одной оценки «5»: 15", "4,00"};
    QTest::newRow("empty class") << 0 << 0 << ""
                                 << QStringList{"Выпуск 2011 года, 0 выпускников",
                                                "Список предметов пуст."};
}

// The largest class the supplement allows and an empty one: one portrait sheet whose every text
// and line stays on the paper, lists too long for it cut with "… и ещё N".
void TestClassSummary::sheet() {
    QFETCH(int, subjectCount);
    QFETCH(int, graduateCount);
    QFETCH(QString, grades);
    QFETCH(QStringList, texts);
    QStringList subjects;
    QString allGrades;
    for (int k = 0; k < subjectCount; ++k) {
        subjects << QStringLiteral("Предмет с длинным названием номер %1").arg(k + 1);
        // Each piece is prefixed with "|", so the leading bar is removed with mid(1) before
        // parsing.
        allGrades +=
            QStringLiteral("|%1#%2").arg(subjects.last(), k ? QStringLiteral("5") : grades);
    }
    QVector<GraduateEntry> list;
    for (int i = 0; i < graduateCount; ++i) {
        GraduateRecord r = graduate(i % 2 ? allGrades.mid(1) : QString());
        // Appending the index gives each of the 30 graduates a different surname.
        r.surnameNom += QString::number(i);
        // Clearing every certificate number gives all 30 graduates at least one missing item,
        // hence "Не заполнено: 30".
        r.certNumber.clear();
        list << samples::entry(r);
    }
    SchoolSettings settings;
    settings.graduationYear = QStringLiteral("2011");
    RecordingPrintDevice device(600);
    PrintClassSummary(device, settings, SummariseClass(subjects, list));

    QCOMPARE(device.log.count(QStringLiteral("begin")), 1);
    QCOMPARE(device.log.count(QStringLiteral("end")), 1);
    QVERIFY(device.log.contains(QStringLiteral("orientation portrait")));
    // The bounds are 210 and 292 mm at 600 dots per inch: 210 * 600 / 25.4 is about 4960.6,
    // truncated to 4960, and 292 mm gives 6897.
    const int right = 210 * 600 / 25.4, bottom = 292 * 600 / 25.4;
    // Every recorded "text" or "line" operation begins with its x and y, which must fall on the
    // paper.
    for (const QString& op :
         device.ops(QStringLiteral("text")) + device.ops(QStringLiteral("line"))) {
        const QStringList parts = op.split(u' ');
        const int x = parts.at(0).toInt(), y = parts.at(1).toInt();
        QVERIFY2(x >= 0 && x < right && y >= 0 && y < bottom, qPrintable(op));
    }
    // These are the texts of the first document; value(0) gives an empty list if nothing was
    // recorded.
    const QStringList drawn = device.textsPerDocument().value(0);
    QVERIFY(drawn.contains(QStringLiteral("Итоги класса")));
    for (const QString& text : texts)
        QVERIFY2(drawn.contains(text), qPrintable(drawn.filter(u"и ещё").join(u"; ")));
}

QTEST_GUILESS_MAIN(TestClassSummary)
#include "test_classsummary.moc"
