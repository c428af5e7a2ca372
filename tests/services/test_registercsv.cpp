#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "project/apperror.h"
#include "project/textfile.h"
#include "records/graduaterecord.h"
#include "services/registercsv.h"

namespace {

GraduateEntry graduate(const QString& surname, const QString& firstName, const QString& number) {
    GraduateRecord r;
    r.SurnameNom = surname;
    r.FirstNameNom = firstName;
    r.PatronymicNom = QStringLiteral("Игоревна");
    r.BirthDay = QStringLiteral("05");
    r.BirthMonth = QStringLiteral("мая");
    r.BirthYear = QStringLiteral("2007");
    r.CertCode = QStringLiteral("37");
    r.CertSeries = QStringLiteral("БА");
    r.CertNumber = number;
    return {DisplayName(r), FormatRecordLine(r)};
}

RegisterInputs twoGraduates() {
    RegisterInputs in;
    in.settings.GraduationYear = QStringLiteral("2025");
    in.settings.InstitutionLine1 = QStringLiteral("МБОУ");
    in.settings.InstitutionLine2 = QStringLiteral("\"Школа № 5\"");
    in.settings.IssueDay = QStringLiteral("25");
    in.settings.IssueMonth = QStringLiteral("июня");
    in.settings.IssueYear = QStringLiteral("25");
    in.firstNumber = 41;
    in.graduates = {
        graduate(QStringLiteral("Смирнова"), QStringLiteral("Анна"), QStringLiteral("0001234")),
        graduate(QStringLiteral("Орлова;Ким"), QStringLiteral("Юна"), QString())};
    return in;
}

}  // namespace

class TestRegisterCsv : public QObject {
    Q_OBJECT
  private slots:
    void lines();
    void fileIsWindows1251WithCrLf();
};

void TestRegisterCsv::lines() {
    QCOMPARE(RegisterCsvLines(twoGraduates()),
             (QStringList{
                 "Книга учёта выданных аттестатов;\"МБОУ \"\"Школа № 5\"\", выпуск 2025 года\"",
                 "",
                 "№ п/п;Регистрационный номер;Фамилия, имя, отчество;Дата рождения;"
                 "Код, серия и номер аттестата;Дата выдачи;Подпись выпускника",
                 "1;41;Смирнова Анна Игоревна;05 мая 2007;37 БА 0001234;25 июня 2025;",
                 "2;42;\"Орлова;Ким Юна Игоревна\";05 мая 2007;37 БА;25 июня 2025;",
             }));
}

void TestRegisterCsv::fileIsWindows1251WithCrLf() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("книга.csv"));
    const RegisterInputs in = twoGraduates();
    ExportRegisterCsv(path, in);
    QCOMPARE(ReadWholeFile(path), QStringEncoder("windows-1251")
                                      .encode(RegisterCsvLines(in).join(QStringLiteral("\r\n")) +
                                              QStringLiteral("\r\n")));

    // A name Windows-1251 cannot hold stops the export before the old file is touched.
    RegisterInputs bad = in;
    bad.graduates << graduate(QStringLiteral("Chloë"), QStringLiteral("Анна"), QString());
    const QByteArray before = ReadWholeFile(path);
    QVERIFY_THROWS_EXCEPTION(AppError, ExportRegisterCsv(path, bad));
    QCOMPARE(ReadWholeFile(path), before);
}

QTEST_GUILESS_MAIN(TestRegisterCsv)
#include "test_registercsv.moc"
