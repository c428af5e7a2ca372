#pragma once

#include "project/projectfiles.h"
#include "records/graduaterecord.h"

// The two large classes the crash test saves in turn: 3,000 graduates with 20 grades each, about
// 1.3 MB of graduates file. Every file but the project file differs between the two, so that a
// file shows which save it comes from.
inline ProjectData CrashTestClass(int which) {
    ProjectData data;
    const QString tag = QString::number(which);
    data.settings.graduationYear = QStringLiteral("201") + tag;
    data.settings.institutionLine1 = QStringLiteral("МОУ СОШ № ") + tag;
    QStringList subjects;
    for (int s = 0; s < 20; ++s)
        subjects.append(QStringLiteral("Предмет %1-%2").arg(s).arg(tag));
    data.subjectsText = subjects.join(u'\n');
    for (int i = 0; i < 3000; ++i) {
        GraduateRecord r;
        r.surnameNom = QStringLiteral("Ладожский%1-%2").arg(i).arg(tag);
        r.firstNameNom = QStringLiteral("Глеб");
        r.patronymicNom = QStringLiteral("Олегович");
        r.surnameDat = QStringLiteral("Ладожскому%1").arg(i);
        r.birthDay = QStringLiteral("02");
        r.birthMonth = QStringLiteral("марта");
        r.birthYear = QStringLiteral("1994");
        r.certNumber = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        r.additionalInfo[0] = QStringLiteral("Профильное обучение по физике и математике");
        for (int s = 0; s < 20; ++s)
            r.grades.append({subjects.at(s), QString::number(3 + (i + s + which) % 3)});
        data.graduates.append({DisplayName(r), FormatRecordLine(r)});
    }
    return data;
}
