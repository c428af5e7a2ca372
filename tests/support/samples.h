#pragma once

#include <QString>
#include <QStringList>

#include "project/projectfiles.h"
#include "records/graduaterecord.h"

// The sample graduates the tests share.
namespace samples {

// Ладожский Глеб Олегович, the graduate of the editor's hints: both cases of his name, born
// 02 марта 1994, certificate 37 БС 0000011, grades 5 in Алгебра and 4 in История, no additional
// information.
inline GraduateRecord ladozhsky() {
    GraduateRecord r;
    r.SurnameNom = QStringLiteral("Ладожский");
    r.FirstNameNom = QStringLiteral("Глеб");
    r.PatronymicNom = QStringLiteral("Олегович");
    r.SurnameDat = QStringLiteral("Ладожскому");
    r.FirstNameDat = QStringLiteral("Глебу");
    r.PatronymicDat = QStringLiteral("Олеговичу");
    r.BirthDay = QStringLiteral("02");
    r.BirthMonth = QStringLiteral("марта");
    r.BirthYear = QStringLiteral("1994");
    r.CertCode = QStringLiteral("37");
    r.CertSeries = QStringLiteral("БС");
    r.CertNumber = QStringLiteral("0000011");
    r.Grades = {{QStringLiteral("Алгебра"), QStringLiteral("5")},
                {QStringLiteral("История"), QStringLiteral("4")}};
    return r;
}

// His twelve personal fields as the clerk types them into the editor, in line order.
inline QStringList ladozhskyFields() {
    return {QStringLiteral("Ладожский"),  QStringLiteral("Глеб"),  QStringLiteral("Олегович"),
            QStringLiteral("Ладожскому"), QStringLiteral("Глебу"), QStringLiteral("Олеговичу"),
            QStringLiteral("02"),         QStringLiteral("марта"), QStringLiteral("1994"),
            QStringLiteral("37"),         QStringLiteral("БС"),    QStringLiteral("0000011")};
}

// His record line as the graduates file holds it: 17 empty lines of additional information, so
// 18 separators between the certificate number and the first grade.
inline QString ladozhskyLine() {
    return QStringLiteral(
               "Ладожский|Глеб|Олегович|Ладожскому|Глебу|Олеговичу|02|марта|1994|37|БС|0000011") +
           QString(18, u'|') + QStringLiteral("Алгебра#5|История#4");
}

// Иванов Пётр Сергеевич: both cases of his name, born 01 марта 1995, certificate 37 БС 0000011;
// no grades and no additional information.
inline GraduateRecord ivanov() {
    GraduateRecord r;
    r.SurnameNom = QStringLiteral("Иванов");
    r.FirstNameNom = QStringLiteral("Пётр");
    r.PatronymicNom = QStringLiteral("Сергеевич");
    r.SurnameDat = QStringLiteral("Иванову");
    r.FirstNameDat = QStringLiteral("Петру");
    r.PatronymicDat = QStringLiteral("Сергеевичу");
    r.BirthDay = QStringLiteral("01");
    r.BirthMonth = QStringLiteral("марта");
    r.BirthYear = QStringLiteral("1995");
    r.CertCode = QStringLiteral("37");
    r.CertSeries = QStringLiteral("БС");
    r.CertNumber = QStringLiteral("0000011");
    return r;
}

// A graduate as a row of the graduates list holds it.
inline GraduateEntry entry(const GraduateRecord& r) {
    return {DisplayName(r), FormatRecordLine(r)};
}

}  // namespace samples
