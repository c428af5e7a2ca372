/*
 * Checks MergeClasses on small classes built from codes such as "Белов:2". graduate turns one code
 * into a graduate entry, classOf builds a whole class from a list of codes plus an optional
 * director and subject list, and codesOf turns merged graduates back into codes for comparison.
 * Each merge_data row gives a base and two sides and expects either the merged codes or words from
 * the conflict. differenceText then checks the question text built from one successful merge.
 */
#include <QTest>

#include "project/classmerge.h"

// This window and another program changed one class: the two are put together when they touched
// different graduates, and refused, naming what both touched, when they did not.

namespace {

// "Белов:2" is the graduate Белов Иван Петрович in the version 2 of his record.
GraduateEntry graduate(const QString& code) {
    // The surname is the part before the colon and the version is everything after it; the version
    // becomes the record line's last field. So "Белов:2" gives display name "Белов Иван Петрович"
    // and line "Белов|Иван|Петрович|2": two versions of one graduate share a display name but
    // differ in their record lines.
    const QString surname = code.section(u':', 0, 0);
    return {surname + QStringLiteral(" Иван Петрович"),
            surname + QStringLiteral("|Иван|Петрович|") + code.section(u':', 1)};
}

// An empty director or subject list falls back to the same defaults as the base, which is built
// from codes only. A side therefore differs from the base in settings or subjects only when its
// row gives a non-empty value.
ProjectData classOf(const QStringList& codes, const QString& director = QString(),
                    const QString& subjects = QString()) {
    ProjectData data;
    data.settings.directorName = director.isEmpty() ? QStringLiteral("И.И. Ладогин") : director;
    data.subjectsText = subjects.isEmpty() ? QStringLiteral("Алгебра\nИстория") : subjects;
    for (const QString& code : codes)
        data.graduates.append(graduate(code));
    return data;
}

// This reverses graduate(): the first word of the display name plus fields 3 onward of the record
// line. "Белов|Иван|Петрович|2".section('|', 3) gives "2", so the code comes back as "Белов:2".
QStringList codesOf(const QVector<GraduateEntry>& graduates) {
    QStringList codes;
    for (const GraduateEntry& g : graduates)
        codes << g.displayName.section(u' ', 0, 0) + u':' + g.recordLine.section(u'|', 3);
    return codes;
}

}  // namespace

class TestClassMerge : public QObject {
    Q_OBJECT

  private slots:
    void merge_data();
    void merge();
    void differenceText();
};

void TestClassMerge::merge_data() {
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<QStringList>("mine");
    QTest::addColumn<QStringList>("theirs");
    // The director and the subjects of each side (empty: as in the base).
    QTest::addColumn<QString>("myDirector");
    QTest::addColumn<QString>("theirDirector");
    QTest::addColumn<QString>("mySubjects");
    QTest::addColumn<QString>("theirSubjects");
    // The merged graduates, or the words the conflict must hold.
    QTest::addColumn<QStringList>("merged");
    QTest::addColumn<QString>("conflict");

    // Most rows share this two-graduate base, and each row's values follow the column order
    // declared above.
    const QStringList ab{"Азов:1", "Белов:1"};
    QTest::newRow("both add") << ab << QStringList{"Азов:1", "Белов:1", "Волков:1"}
                              << QStringList{"Азов:1", "Белов:1", "Гусев:1"} << ""
                              << ""
                              << ""
                              << "" << QStringList{"Азов:1", "Белов:1", "Волков:1", "Гусев:1"}
                              << "";
    QTest::newRow("one deletes, the other adds")
        << ab << QStringList{"Азов:1"} << QStringList{"Азов:1", "Белов:1", "Гусев:1"} << ""
        << ""
        << ""
        << "" << QStringList{"Азов:1", "Гусев:1"} << "";
    QTest::newRow("each changes another graduate")
        << ab << QStringList{"Азов:2", "Белов:1"} << QStringList{"Азов:1", "Белов:3"} << ""
        << ""
        << ""
        << "" << QStringList{"Азов:2", "Белов:3"} << "";
    // Listing this side's graduates in a different order is neither a change nor a conflict. The
    // other side's deletion of Белов still applies.
    QTest::newRow("the other deletes one this side kept")
        << ab << QStringList{"Белов:1", "Азов:1"} << QStringList{"Азов:1"} << ""
        << ""
        << ""
        << "" << QStringList{"Азов:1"} << "";
    QTest::newRow("both change one graduate alike")
        << ab << QStringList{"Азов:2", "Белов:1"} << QStringList{"Азов:2", "Белов:1"} << ""
        << ""
        << ""
        << "" << QStringList{"Азов:2", "Белов:1"} << "";
    QTest::newRow("both delete one graduate")
        << ab << QStringList{"Белов:1"} << QStringList{"Белов:1"} << ""
        << ""
        << ""
        << "" << QStringList{"Белов:1"} << "";
    // The base has two identical Азов entries. The expected result puts the other side's change on
    // the second one and keeps this side's added Волков.
    QTest::newRow("namesakes: the second one changed")
        << QStringList{"Азов:1", "Азов:1"} << QStringList{"Азов:1", "Азов:1", "Волков:1"}
        << QStringList{"Азов:1", "Азов:2"} << ""
        << ""
        << ""
        << "" << QStringList{"Азов:1", "Азов:2", "Волков:1"} << "";
    // Only this side changes the director and only the other adds a graduate, so the two changes
    // merge.
    QTest::newRow("settings here, a graduate there")
        << ab << ab << QStringList{"Азов:1", "Белов:1", "Гусев:1"} << "А.А. Новый"
        << ""
        << ""
        << "" << QStringList{"Азов:1", "Белов:1", "Гусев:1"} << "";

    QTest::newRow("both change one graduate")
        << ab << QStringList{"Азов:2", "Белов:1"} << QStringList{"Азов:3", "Белов:1"} << ""
        << ""
        << ""
        << "" << QStringList() << "Азов И. П. изменён и здесь, и в другой программе";
    QTest::newRow("one changes a graduate the other deleted")
        << ab << QStringList{"Азов:2", "Белов:1"} << QStringList{"Белов:1"} << ""
        << ""
        << ""
        << "" << QStringList() << "Азов И. П.";
    QTest::newRow("both add one name differently")
        << ab << QStringList{"Азов:1", "Белов:1", "Гусев:1"}
        << QStringList{"Азов:1", "Белов:1", "Гусев:2"} << ""
        << ""
        << ""
        << "" << QStringList() << "Гусев И. П.";
    // Both sides change the director to different names, so the merge is refused and the conflict
    // names the main settings.
    QTest::newRow("both change the settings") << ab << ab << ab << "А.А. Новый"
                                              << "Б.Б. Другой"
                                              << ""
                                              << "" << QStringList() << "главные установки";
    // The other side's subject change and this side's graduate change are expected to be refused
    // together, naming the subject list.
    QTest::newRow("subjects there, a graduate here")
        << ab << QStringList{"Азов:2", "Белов:1"} << ab << ""
        << ""
        << ""
        << "Алгебра\nГеометрия\nИстория" << QStringList() << "список предметов";
}

void TestClassMerge::merge() {
    QFETCH(QStringList, base);
    QFETCH(QStringList, mine);
    QFETCH(QStringList, theirs);
    QFETCH(QString, myDirector);
    QFETCH(QString, theirDirector);
    QFETCH(QString, mySubjects);
    QFETCH(QString, theirSubjects);
    QFETCH(QStringList, merged);
    QFETCH(QString, conflict);
    const ProjectData my = classOf(mine, myDirector, mySubjects);
    const ProjectData their = classOf(theirs, theirDirector, theirSubjects);
    const ClassMerge merge = MergeClasses(classOf(base), my, their);
    // merged must be true exactly when the row expects no conflict words.
    QCOMPARE(merge.merged, conflict.isEmpty());
    if (!merge.merged) {
        QVERIFY2(merge.conflict.contains(conflict), qPrintable(merge.conflict));
        return;
    }
    QCOMPARE(codesOf(merge.result.graduates), merged);
    // The settings and subjects of the side that changed them.
    QCOMPARE(merge.result.settings.directorName,
             (myDirector.isEmpty() ? their : my).settings.directorName);
    QCOMPARE(merge.result.subjectsText, (mySubjects.isEmpty() ? their : my).subjectsText);
}

// The question says how many graduates each side has and who was added, removed or changed where.
void TestClassMerge::differenceText() {
    const ProjectData base = classOf({"Азов:1", "Белов:1", "Волков:1"});
    const ProjectData mine = classOf({"Азов:1", "Белов:2"});
    const ProjectData theirs = classOf({"Азов:1", "Белов:1", "Волков:1", "Гусев:1", "Дьяков:1"});
    // This side removes Волков and changes Белов, while the other side adds Гусев and Дьяков.
    // Because they touch different graduates the merge succeeds, and the merge result is passed to
    // ClassDifferenceText with the three versions.
    const ClassMerge merge = MergeClasses(base, mine, theirs);
    QVERIFY(merge.merged);
    QCOMPARE(ClassDifferenceText(base, mine, theirs, merge),
             QStringLiteral("На диске 5 выпускников, в окне 2 выпускника.\n"
                            "Другая программа: добавлены Гусев И. П., Дьяков И. П.\n"
                            "В этом окне: удалён Волков И. П.; изменён Белов И. П."));
}

QTEST_GUILESS_MAIN(TestClassMerge)
#include "test_classmerge.moc"
