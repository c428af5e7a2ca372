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
    r.surnameNom = QStringLiteral("Ладожский");
    r.firstNameNom = QStringLiteral("Глеб");
    r.patronymicNom = QStringLiteral("Олегович");
    r.surnameDat = QStringLiteral("Ладожскому");
    r.firstNameDat = QStringLiteral("Глебу");
    r.patronymicDat = QStringLiteral("Олеговичу");
    r.birthDay = QStringLiteral("02");
    r.birthMonth = QStringLiteral("марта");
    r.birthYear = QStringLiteral("1994");
    r.certCode = QStringLiteral("37");
    r.certSeries = QStringLiteral("БС");
    r.certNumber = QStringLiteral("0000011");
    r.grades = {{QStringLiteral("Алгебра"), QStringLiteral("5")},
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
    r.surnameNom = QStringLiteral("Иванов");
    r.firstNameNom = QStringLiteral("Пётр");
    r.patronymicNom = QStringLiteral("Сергеевич");
    r.surnameDat = QStringLiteral("Иванову");
    r.firstNameDat = QStringLiteral("Петру");
    r.patronymicDat = QStringLiteral("Сергеевичу");
    r.birthDay = QStringLiteral("01");
    r.birthMonth = QStringLiteral("марта");
    r.birthYear = QStringLiteral("1995");
    r.certCode = QStringLiteral("37");
    r.certSeries = QStringLiteral("БС");
    r.certNumber = QStringLiteral("0000011");
    return r;
}

// A graduate as a row of the graduates list holds it.
inline GraduateEntry entry(const GraduateRecord& r) {
    return {DisplayName(r), FormatRecordLine(r)};
}

}  // namespace samples
