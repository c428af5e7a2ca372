/*
 * Tests the register-book CSV export and the per-class order file. RegisterCsvLines builds the
 * book from RegisterInputs: classes, each with settings, a subject list, graduates and an order,
 * plus a first register number. ExportRegisterCsv writes those lines as Windows-1251 with CR LF.
 * ReadRegisterClass reads a saved project back. ApplyRegisterOrder, ReadRegisterOrder and
 * WriteRegisterOrder keep the order's date and number in a separate file beside the project. That
 * file's symbolic links are accepted only when they end at a file inside the class's folder.
 */
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "base/apperror.h"
#include "base/textfile.h"
#include "project/projectfiles.h"
#include "project/registerorder.h"
#include "records/graduaterecord.h"
#include "services/registerbook.h"
#include "services/registercsv.h"
#include "support/samples.h"

namespace {

GraduateEntry graduate(const QString& surname, const QString& firstName, const QString& number,
                       const QVector<GradeEntry>& grades = {}) {
    // Every fixture graduate has patronymic Игоревна, birth date 05 мая 2007, and certificate code
    // 37, series БА. Only the number varies, and it may be empty.
    return samples::entry(
        samples::graduate({surname, firstName, QStringLiteral("Игоревна")},
                          {QStringLiteral("05"), QStringLiteral("мая"), QStringLiteral("2007")},
                          {QStringLiteral("37"), QStringLiteral("БА"), number}, grades));
}

RegisterClass schoolClass(const QStringList& subjects, const QVector<GraduateEntry>& graduates) {
    RegisterClass c;
    c.settings = samples::school(QStringLiteral("2025"), QStringLiteral("МБОУ"),
                                 QStringLiteral("\"Школа № 5\""));
    c.subjects = subjects;
    c.graduates = graduates;
    // The order number "45;о" holds the delimiter, so its cell must come out quoted.
    c.order = {QStringLiteral("20.06.2025"), QStringLiteral("45;о")};
    return c;
}

// Two classes whose subject lists differ: the grades stand in the union of their subjects.
RegisterInputs twoClasses() {
    RegisterInputs in;
    in.firstNumber = 41;
    // "Орлова;Ким" puts the delimiter inside a name. Ан has a Физика grade although her class
    // lists only Алгебра and Химия.
    in.classes = {
        schoolClass({"Алгебра", "Физика"},
                    {graduate("Смирнова", "Анна", "0001234", {{"Физика", "4"}, {"Алгебра", "5"}}),
                     graduate("Орлова;Ким", "Юна", QString(), {{"Алгебра", "3"}})}),
        schoolClass({"Алгебра", "Химия"},
                    {graduate("Ан", "Ия", "0001240", {{"Химия", "5"}, {"Физика", "4"}})})};
    // The second class gets its own order, so each row must show its own class's order.
    in.classes[1].order = {QStringLiteral("21.06.2025"), QStringLiteral("46")};
    return in;
}

}  // namespace

class TestRegisterCsv : public QObject {
    Q_OBJECT
  private slots:
    void lines();
    void fileIsWindows1251WithCrLf();
    void orderIsRememberedBesideTheClass();
    void orderFileLinks_data();
    void orderFileLinks();
};

void TestRegisterCsv::lines() {
    // Rows are numbered 1 to 3, and register numbers count up from firstNumber 41. Within the
    // first class, Орлова comes before Смирнова. Subject columns are the union in first-seen
    // order: Алгебра, Физика, Химия. Ан's Физика grade does not appear, because her class lacks
    // that subject. An empty certificate number leaves "37 БА". Cells holding ';' or '"' are
    // quoted, with inner quotes doubled.
    QCOMPARE(RegisterCsvLines(twoClasses()),
             (QStringList{
                 "Книга регистрации выданных аттестатов;\"МБОУ \"\"Школа № 5\"\", выпуск 2025 "
                 "года\"",
                 "",
                 "№ п/п;Регистр. номер;\"Фамилия, имя, отчество\";Дата рождения;"
                 "\"Код, серия и номер аттестата\";Алгебра;Физика;Химия;"
                 "Дата и номер приказа о выдаче;Дата выдачи;Подпись выдавшего аттестат;"
                 "Подпись получателя",
                 "1;41;\"Орлова;Ким Юна Игоревна\";05 мая 2007;37 БА;3;;;\"от 20.06.2025 № "
                 "45;о\";25 июня 2025;;",
                 "2;42;Смирнова Анна Игоревна;05 мая 2007;37 БА 0001234;5;4;;\"от 20.06.2025 "
                 "№ 45;о\";25 июня 2025;;",
                 "3;43;Ан Ия Игоревна;05 мая 2007;37 БА 0001240;;;5;от 21.06.2025 № 46;25 июня "
                 "2025;;",
             }));
}

void TestRegisterCsv::fileIsWindows1251WithCrLf() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("книга.csv"));
    const RegisterInputs in = twoClasses();
    ExportRegisterCsv(path, in);
    // The file must be exactly the lines encoded in Windows-1251, each ending with CR LF.
    QCOMPARE(ReadWholeFile(path), QStringEncoder("windows-1251")
                                      .encode(RegisterCsvLines(in).join(QStringLiteral("\r\n")) +
                                              QStringLiteral("\r\n")));

    // A name Windows-1251 cannot hold stops the export before the old file is touched.
    RegisterInputs bad = in;
    // Chloë cannot be encoded in Windows-1251, so the export must throw AppError.
    bad.classes[1].graduates << graduate(QStringLiteral("Chloë"), QStringLiteral("Анна"),
                                         QString());
    const QByteArray before = ReadWholeFile(path);
    QVERIFY_THROWS_EXCEPTION(AppError, ExportRegisterCsv(path, bad));
    // The file written by the first export is still byte-for-byte as it was.
    QCOMPARE(ReadWholeFile(path), before);
}

// The order lives in a small file of its own beside the class: the class's four files are never
// touched, and a class that has no order has no such file.
void TestRegisterCsv::orderIsRememberedBesideTheClass() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    ProjectData data;
    data.settings = schoolClass({}, {}).settings;
    data.subjectsText = QStringLiteral("Алгебра\nФизика");
    data.graduates = {graduate("Смирнова", "Анна", "1", {{"Физика", "4"}})};
    WriteProject(project, data);
    // Hidden files are listed too, so a hidden order file could not escape the comparison at the
    // end.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QMap<QString, QByteArray> bytes;
    for (const QString& name : files)
        bytes[name] = ReadWholeFile(dir.filePath(name));

    RegisterClass c = ReadRegisterClass(project);
    QCOMPARE(c.name, QStringLiteral("9а"));
    QCOMPARE(c.subjects, (QStringList{"Алгебра", "Физика"}));
    QVERIFY(c.order.isEmpty());

    // A std::nullopt part keeps its current value, so two calls set the date and then the number.
    // The date is trimmed of its blanks.
    ApplyRegisterOrder(project, c, QStringLiteral(" 20.06.2025 "), std::nullopt);
    ApplyRegisterOrder(project, c, std::nullopt, QStringLiteral("45-о"));
    // The order file is the project path plus "o". It holds two Windows-1251 lines, date then
    // number, each ending with CR LF.
    QCOMPARE(ReadWholeFile(dir.filePath(QStringLiteral("9а.blvo"))),
             QStringEncoder("windows-1251").encode(QStringLiteral("20.06.2025\r\n45-о\r\n")));
    QCOMPARE(ReadRegisterClass(project).order, (RegisterOrder{"20.06.2025", "45-о"}));

    // Clearing both parts removes the order file. The folder listing then matches the one taken
    // before, and the four project files still hold their original bytes.
    ApplyRegisterOrder(project, c, QString(), QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    for (const QString& name : files)
        QCOMPARE(ReadWholeFile(dir.filePath(name)), bytes[name]);
}

void TestRegisterCsv::orderFileLinks_data() {
    QTest::addColumn<QStringList>("links");  // each a link to the next; the last to "target"
    QTest::addColumn<QString>("target");     // "outside", "inside" (a file in the folder), "none"
    QTest::newRow("to a file in another folder") << QStringList{"9а.blvo"} << "outside";
    QTest::newRow("a chain ending in another folder")
        << QStringList{"9а.blvo", "hop", "hop2"} << "outside";
    QTest::newRow("to nothing") << QStringList{"9а.blvo"} << "none";
    QTest::newRow("a chain within the folder") << QStringList{"9а.blvo", "hop"} << "inside";
}

// The order file's links are followed to their end, which must be a file in the class's folder;
// what lies outside is neither read nor written.
void TestRegisterCsv::orderFileLinks() {
    QFETCH(QStringList, links);
    QFETCH(QString, target);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    QVERIFY(dir.isValid() && elsewhere.isValid());
    const QByteArray order("01.01.2025\r\n1\r\n");
    // An "inside" target lies in the class's folder. Any other target lies in a second temporary
    // folder.
    const QString end = target == u"inside" ? dir.filePath(QStringLiteral("приказ.txt"))
                                            : elsewhere.filePath(QStringLiteral("secret"));
    // For "none", no target is created, so the chain ends at a dangling link.
    if (target != u"none") {
        QFile file(end);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(order);
    }
    // links[i] points at links[i + 1], and the last link points at end. For example, {"9а.blvo",
    // "hop"} gives 9а.blvo → hop → end.
    for (int i = 0; i < links.size(); ++i)
        QVERIFY(QFile::link(i + 1 < links.size() ? dir.filePath(links.at(i + 1)) : end,
                            dir.filePath(links.at(i))));
    // The project file itself is never written. Only the order file's path, derived from it,
    // matters here.
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    if (target == u"inside") {
        QCOMPARE(ReadRegisterOrder(project), (RegisterOrder{"01.01.2025", "1"}));
        WriteRegisterOrder(project, {"02.02.2025", "2"});
        QCOMPARE(ReadWholeFile(end), QByteArray("02.02.2025\r\n2\r\n"));
        // Writing goes through the links into the target and leaves the order path a symbolic
        // link.
        QVERIFY(QFileInfo(RegisterOrderPath(project)).isSymLink());
        return;
    }
    // A chain that leaves the folder or ends nowhere must make both reading and writing throw.
    QVERIFY_THROWS_EXCEPTION(AppError, ReadRegisterOrder(project));
    QVERIFY_THROWS_EXCEPTION(AppError, WriteRegisterOrder(project, {"02.02.2025", "2"}));
    // A dangling chain must not cause the write to create its target, and an outside target keeps
    // its bytes.
    if (target == u"none")
        QVERIFY(!QFileInfo::exists(end));
    else
        QCOMPARE(ReadWholeFile(end), order);
}

QTEST_GUILESS_MAIN(TestRegisterCsv)
#include "test_registercsv.moc"
