/*
 * Builds the print tests' subjects, a graduate graded in the first of them, the school settings
 * and the print inputs that tie them together. subject(i) counts from zero, so subject(0) is
 * "Предмет 1".
 */
#include "support/printfixtures.h"

namespace fixtures {

QString subject(int i) {
    return QStringLiteral("Предмет %1").arg(i + 1);
}

QStringList subjects(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << subject(i);
    return list;
}

GraduateRecord record(int gradeCount, const QString& grade, int infoLines) {
    GraduateRecord r = samples::ivanov();
    for (int i = 0; i < infoLines; ++i)
        r.additionalInfo[i] = QStringLiteral("Сведения %1").arg(i + 1);
    // Grades use the same names as subjects(), so record(2) grades "Предмет 1" and "Предмет 2".
    for (int i = 0; i < gradeCount; ++i)
        r.grades.append({subject(i), grade});
    return r;
}

SchoolSettings settings(UnusedFieldMode mode, const QString& offsetY) {
    SchoolSettings s = samples::school(
        QStringLiteral("2011"), QStringLiteral("муниципальное общеобразовательное"),
        QStringLiteral("учреждение \"Средняя школа № 5\""), QStringLiteral("И.И. Директоров"));
    // Only the vertical offset varies; the horizontal one stays zero.
    s.offsetX = QStringLiteral("0");
    s.offsetY = offsetY;
    s.unusedFieldMode = mode;
    return s;
}

PrintInputs inputs(const GraduateRecord& r, int subjectCount, UnusedFieldMode mode,
                   const QString& offsetY) {
    PrintInputs in;
    in.row = entry(r);
    in.subjects = subjects(subjectCount);
    in.settings = settings(mode, offsetY);
    return in;
}

}  // namespace fixtures
