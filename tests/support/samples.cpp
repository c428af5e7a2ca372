/*
 * Builds the sample graduates, school and class shared by the tests, both as records and as the
 * text lines of the class files. ladozhsky() and ivanov() start from graduate(), which fills the
 * nominative name, birth date, certificate and grades, and then set the dative name. entry() turns
 * a record into the list's display name and file line, and classOf() repeats ivanov() under other
 * surnames. writeClassFiles() writes the four files of class 9а with CRLF line ends.
 */
#include "support/samples.h"

#include "support/testfiles.h"

namespace samples {

GraduateRecord ladozhsky() {
    GraduateRecord r =
        graduate({QStringLiteral("Ладожский"), QStringLiteral("Глеб"), QStringLiteral("Олегович")},
                 {QStringLiteral("02"), QStringLiteral("марта"), QStringLiteral("1994")},
                 {QStringLiteral("37"), QStringLiteral("БС"), QStringLiteral("0000011")},
                 {{QStringLiteral("Алгебра"), QStringLiteral("5")},
                  {QStringLiteral("История"), QStringLiteral("4")}});
    r.surnameDat = QStringLiteral("Ладожскому");
    r.firstNameDat = QStringLiteral("Глебу");
    r.patronymicDat = QStringLiteral("Олеговичу");
    return r;
}

// The twelve leading fields of ladozhskyLine(), in the same order: nominative name, dative name,
// birth date and certificate.
QStringList ladozhskyFields() {
    return {QStringLiteral("Ладожский"),  QStringLiteral("Глеб"),  QStringLiteral("Олегович"),
            QStringLiteral("Ладожскому"), QStringLiteral("Глебу"), QStringLiteral("Олеговичу"),
            QStringLiteral("02"),         QStringLiteral("марта"), QStringLiteral("1994"),
            QStringLiteral("37"),         QStringLiteral("БС"),    QStringLiteral("0000011")};
}

// Eighteen bars after the certificate number leave seventeen empty fields before the grades, which
// are written as subject#grade and joined by bars.
QString ladozhskyLine() {
    return QStringLiteral(
               "Ладожский|Глеб|Олегович|Ладожскому|Глебу|Олеговичу|02|марта|1994|37|БС|0000011") +
           QString(18, u'|') + QStringLiteral("Алгебра#5|История#4");
}

GraduateRecord ivanov() {
    GraduateRecord r =
        graduate({QStringLiteral("Иванов"), QStringLiteral("Пётр"), QStringLiteral("Сергеевич")},
                 {QStringLiteral("01"), QStringLiteral("марта"), QStringLiteral("1995")},
                 {QStringLiteral("37"), QStringLiteral("БС"), QStringLiteral("0000011")});
    r.surnameDat = QStringLiteral("Иванову");
    r.firstNameDat = QStringLiteral("Петру");
    r.patronymicDat = QStringLiteral("Сергеевичу");
    return r;
}

// Pairs the record's display name with its file line, both built by the record functions rather
// than written out here.
GraduateEntry entry(const GraduateRecord& r) {
    return {DisplayName(r), FormatRecordLine(r)};
}

GraduateRecord graduate(const Name& name, const Date& born, const Certificate& certificate,
                        const QVector<GradeEntry>& grades) {
    GraduateRecord r;
    r.surnameNom = name.surname;
    r.firstNameNom = name.firstName;
    r.patronymicNom = name.patronymic;
    r.birthDay = born.day;
    r.birthMonth = born.month;
    r.birthYear = born.year;
    r.certCode = certificate.code;
    r.certSeries = certificate.series;
    r.certNumber = certificate.number;
    r.grades = grades;
    return r;
}

SchoolSettings school(const QString& graduationYear, const QString& institutionLine1,
                      const QString& institutionLine2, const QString& directorName) {
    SchoolSettings s;
    s.graduationYear = graduationYear;
    s.institutionLine1 = institutionLine1;
    s.institutionLine2 = institutionLine2;
    s.issueDay = QStringLiteral("25");
    s.issueMonth = QStringLiteral("июня");
    // The issue year is the last two digits of the graduation year: "2011" gives "11".
    s.issueYear = graduationYear.right(2);
    s.directorName = directorName;
    return s;
}

// Each surname gives a copy of ivanov() with only the surname changed; an empty list gives a class
// with no graduates.
ProjectData classOf(const SchoolSettings& settings, const QString& subjectsText,
                    const QStringList& surnames) {
    ProjectData data;
    data.settings = settings;
    data.subjectsText = subjectsText;
    for (const QString& surname : surnames) {
        GraduateRecord r = ivanov();
        r.surnameNom = surname;
        data.graduates.append(entry(r));
    }
    return data;
}

// Sixteen lines of the settings file, with the graduation year first and the font code last; the
// values between are fixed.
QStringList schoolFileLines(const QString& graduationYear, const QString& fontCode) {
    return {graduationYear, "МОУ", "СОШ № 7",      "",    "",   "",  "",  "25",
            "июня",         "10",  "И.И. Ладогин", "1,5", "-3", "3", "5", fontCode};
}

QString sokolovaLine() {
    return QStringLiteral(
        "Соколова|Анна|Петровна|Соколовой|Анне|Петровне|01|мая|1994|11|АА|0001|||||||||||||||||||"
        "Алгебра#5");
}

void writeClassFiles(const QString& folder, const QStringList& settingsLines,
                     const QStringList& subjectLines, const QStringList& graduateLines) {
    // The .blv file lists the names of the other three files, which are written beside it in the
    // same folder.
    writeFile(folder + "/9а.blv", crlfLines({"9а.blvm", "9а.blvs", "9а.blvb"}));
    writeFile(folder + "/9а.blvm", crlfLines(settingsLines));
    writeFile(folder + "/9а.blvs", crlfLines(subjectLines));
    writeFile(folder + "/9а.blvb", crlfLines(graduateLines));
}

}  // namespace samples
