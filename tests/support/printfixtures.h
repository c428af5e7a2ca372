#pragma once

#include <QString>
#include <QStringList>

#include "print/pagedrawers.h"
#include "records/graduaterecord.h"
#include "support/samples.h"

// Small classes for the print tests: subjects "Предмет 1" to "Предмет N" and graduates holding
// a grade for the first few of them.
namespace fixtures {

inline QString subject(int i) {
    return QStringLiteral("Предмет %1").arg(i + 1);
}

inline QStringList subjects(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << subject(i);
    return list;
}

// The sample Иванов with a grade for each of the first `gradeCount` subjects and the first
// `infoLines` lines of additional information.
inline GraduateRecord record(int gradeCount, const QString& grade = QStringLiteral("5"),
                             int infoLines = 0) {
    GraduateRecord r = samples::ivanov();
    for (int i = 0; i < infoLines; ++i)
        r.additionalInfo[i] = QStringLiteral("Сведения %1").arg(i + 1);
    for (int i = 0; i < gradeCount; ++i)
        r.grades.append({subject(i), grade});
    return r;
}

using samples::entry;

inline SchoolSettings settings(UnusedFieldMode mode,
                               const QString& offsetY = QStringLiteral("-2")) {
    SchoolSettings s;
    s.graduationYear = QStringLiteral("2011");
    s.institutionLine1 = QStringLiteral("муниципальное общеобразовательное");
    s.institutionLine2 = QStringLiteral("учреждение \"Средняя школа № 5\"");
    s.issueDay = QStringLiteral("25");
    s.issueMonth = QStringLiteral("июня");
    s.issueYear = QStringLiteral("11");
    s.directorName = QStringLiteral("И.И. Директоров");
    s.offsetX = QStringLiteral("0");
    s.offsetY = offsetY;
    s.unusedFieldMode = mode;
    return s;
}

inline PrintInputs inputs(const GraduateRecord& r, int subjectCount, UnusedFieldMode mode,
                          const QString& offsetY = QStringLiteral("-2")) {
    PrintInputs in;
    in.row = entry(r);
    in.subjects = subjects(subjectCount);
    in.settings = settings(mode, offsetY);
    return in;
}

}  // namespace fixtures
