#pragma once

#include "project/projectfiles.h"
#include "records/graduaterecord.h"

// The two large classes the crash test saves in turn: 3,000 graduates with 20 grades each, about
// 1.3 MB of graduates file. Every file but the project file differs between the two, so that a
// file shows which save it comes from.
inline ProjectData CrashTestClass(int which) {
    ProjectData data;
    const QString tag = QString::number(which);
    data.settings.GraduationYear = QStringLiteral("201") + tag;
    data.settings.InstitutionLine1 = QStringLiteral("МОУ СОШ № ") + tag;
    QStringList subjects;
    for (int s = 0; s < 20; ++s)
        subjects.append(QStringLiteral("Предмет %1-%2").arg(s).arg(tag));
    data.subjectsText = subjects.join(u'\n');
    for (int i = 0; i < 3000; ++i) {
        GraduateRecord r;
        r.SurnameNom = QStringLiteral("Ладожский%1-%2").arg(i).arg(tag);
        r.FirstNameNom = QStringLiteral("Глеб");
        r.PatronymicNom = QStringLiteral("Олегович");
        r.SurnameDat = QStringLiteral("Ладожскому%1").arg(i);
        r.BirthDay = QStringLiteral("02");
        r.BirthMonth = QStringLiteral("марта");
        r.BirthYear = QStringLiteral("1994");
        r.CertNumber = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        r.AdditionalInfo[0] = QStringLiteral("Профильное обучение по физике и математике");
        for (int s = 0; s < 20; ++s)
            r.Grades.append({subjects.at(s), QString::number(3 + (i + s + which) % 3)});
        data.graduates.append({DisplayName(r), FormatRecordLine(r)});
    }
    return data;
}
