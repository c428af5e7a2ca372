#include <QTemporaryDir>
#include <QTest>

#include "project/apperror.h"
#include "project/textfile.h"
#include "records/graduaterecord.h"
#include "services/csvexport.h"
#include "support/samples.h"

namespace {

using samples::entry;

// The sample Иванов with one line of additional information and a grade for a subject no longer
// listed and an empty grade.
GraduateRecord ivanov() {
    GraduateRecord r = samples::ivanov();
    r.AdditionalInfo[0] = QStringLiteral("Награждён грамотой");
    r.Grades = {{"Алгебра", "5"}, {"Пение", "4"}, {"Физика", ""}};
    return r;
}

SchoolSettings school(UnusedFieldMode mode = UnusedFieldMode::ZCentredEachLine) {
    SchoolSettings s;
    s.GraduationYear = QStringLiteral("2011");
    s.InstitutionLine1 = QStringLiteral("МОУ");
    s.InstitutionLine2 = QStringLiteral("\"Школа № 5\"");
    s.IssueDay = QStringLiteral("25");
    s.IssueMonth = QStringLiteral("июня");
    s.IssueYear = QStringLiteral("11");
    s.DirectorName = QStringLiteral("И.И. Директоров");
    s.UnusedFieldMode = mode;
    return s;
}

const QStringList kSubjects = {"Алгебра", "Физика"};

}  // namespace

class TestCsvExport : public QObject {
    Q_OBJECT
  private slots:
    void wholeClass();
    void unusedFields_data();
    void unusedFields();
    void quoting_data();
    void quoting();
    void classWithoutGraduates();
    void fileIsWindows1251WithCrLf();
};

void TestCsvExport::wholeClass() {
    GraduateRecord noPatronymic = ivanov();
    noPatronymic.PatronymicNom.clear();
    noPatronymic.CertCode.clear();
    noPatronymic.CertSeries.clear();
    noPatronymic.CertNumber.clear();
    const QStringList lines =
        CsvLines(school(), kSubjects, {entry(ivanov()), entry(noPatronymic), entry(ivanov())});
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QStringLiteral("Наименование учреждения;Наименование учреждения;"
                                      "Наименование учреждения;Наименование учреждения;"
                                      "Наименование учреждения;Наименование учреждения;"
                                      "Год окончания;Дата выдачи аттестата;"
                                      "ФИО руководителя учреждения"));
    QCOMPARE(lines[1],
             QStringLiteral("МОУ;\"\"\"Школа № 5\"\"\";;;;;2011;25 июня 2011;И.И. Директоров"));
    QCOMPARE(lines[2], QString());
    QVERIFY(lines[3].startsWith(
        QStringLiteral("ФИО выпускника;Дата рождения;Код, серия, номер аттестата;Доп.сведения;")));
    QCOMPARE(lines[3].count(QStringLiteral("Доп.сведения;")), 17);
    QCOMPARE(lines[3].count(QStringLiteral("Предмет;Оценка;")), 42);
    QVERIFY(lines[3].endsWith(QStringLiteral(";Предмет;Оценка;")));
    QCOMPARE(lines[3].count(u';'), 104);

    const QStringList fields = lines[4].split(u';');
    QCOMPARE(fields.size(), 104);
    QCOMPARE(fields.mid(0, 4), QStringList({"Иванов Пётр Сергеевич", "01 марта 1995",
                                            "37 БС 0000011", "Награждён грамотой"}));
    QCOMPARE(fields[4], QString(48, u' ') + u'Z');
    // The subject no longer in the list is left out and the next pair moves up; a missing
    // grade stays empty in this mode.
    QCOMPARE(fields.mid(20, 5),
             QStringList({"Алгебра", "5", "Физика", "", QString(28, u' ') + u'Z'}));
    QCOMPARE(fields[103], QString());

    const QStringList second = lines[5].split(u';');
    QCOMPARE(second[0], QStringLiteral("Иванов Пётр "));
    QCOMPARE(second[2], QStringLiteral("  "));
}

void TestCsvExport::unusedFields_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("grade");
    QTest::newRow("none") << int(UnusedFieldMode::ZNone) << ""
                          << ""
                          << "";
    QTest::newRow("one for all") << int(UnusedFieldMode::ZOneForAll) << ""
                                 << ""
                                 << "";
    QTest::newRow("left") << int(UnusedFieldMode::ZLeftEachLine) << "Z"
                          << "Z"
                          << "";
    QTest::newRow("two per line") << int(UnusedFieldMode::ZTwoPerLine) << QString(48, u' ') + "Z"
                                  << QString(28, u' ') + "Z" << QString(10, u' ') + "Z";
}

void TestCsvExport::unusedFields() {
    QFETCH(int, mode);
    const QStringList fields =
        CsvLines(school(UnusedFieldMode(mode)), kSubjects, {entry(ivanov())})[4].split(u';');
    QCOMPARE(fields.size(), 104);
    QTEST(fields[19], "info");
    QTEST(fields[102], "subject");
    QTEST(fields[103], "grade");
}

void TestCsvExport::quoting_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Иванов"
                           << "Иванов Пётр Сергеевич";
    QTest::newRow("comma and spaces stay") << " Иванов, "
                                           << " Иванов,  Пётр Сергеевич";
    QTest::newRow("semicolon") << "Иванов;Петров"
                               << "\"Иванов;Петров Пётр Сергеевич\"";
    QTest::newRow("double quote") << "О\"Нил"
                                  << "\"О\"\"Нил Пётр Сергеевич\"";
    QTest::newRow("line break") << "Иванов\nПетров"
                                << "\"Иванов\nПетров Пётр Сергеевич\"";
}

void TestCsvExport::quoting() {
    QFETCH(QString, surname);
    GraduateRecord r = ivanov();
    r.SurnameNom = surname;
    QFETCH(QString, field);
    PrintData data;
    AssemblePrintData(data, entry(r), kSubjects, school(), ZPadSource::Fixed());
    const QString line = CsvGraduateLine(data);
    QVERIFY2(line.startsWith(field + QStringLiteral(";01 марта 1995;37 БС 0000011;")),
             qPrintable(line.left(60)));
}

void TestCsvExport::classWithoutGraduates() {
    const QStringList lines = CsvLines(school(), kSubjects, {});
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[1].section(u';', 6), QStringLiteral("2011;25 июня 2011;И.И. Директоров"));
}

void TestCsvExport::fileIsWindows1251WithCrLf() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("класс.csv"));
    WriteCsvFile(path, {QStringLiteral("Год;Ёж"), QString()});
    QCOMPARE(ReadWholeFile(path), QByteArray("\xc3\xee\xe4;\xa8\xe6\r\n\r\n"));
    // A character Windows-1251 cannot hold fails the export and leaves the old file alone.
    QVERIFY_THROWS_EXCEPTION(AppError, WriteCsvFile(path, {QStringLiteral("Ω")}));
    QCOMPARE(ReadWholeFile(path), QByteArray("\xc3\xee\xe4;\xa8\xe6\r\n\r\n"));
}

QTEST_APPLESS_MAIN(TestCsvExport)
#include "test_csvexport.moc"
