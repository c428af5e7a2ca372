#include "print/checkfinding.h"

#include <QStringList>

#include "base/russianplural.h"
#include "print/pagefields.h"

namespace {

QString who(const CheckFinding& f) {
    return f.graduate ? QStringLiteral("%1. %2").arg(f.graduate).arg(f.graduateName)
                      : QStringLiteral("Все выпускники");
}

}  // namespace

QString CheckFinding::text() const {
    if (kind == FindingKind::FileReadShort)
        return problem;
    const QString head = who(*this) + QStringLiteral(" — ") + PageKindName(page);
    if (field.isEmpty())
        return head + QStringLiteral(": ") + problem;
    return head + QStringLiteral(" — ") + field + QStringLiteral(": ") + problem;
}

bool CheckFinding::operator==(const CheckFinding& o) const {
    return kind == o.kind && graduate == o.graduate && graduateName == o.graduateName &&
           page == o.page && field == o.field && problem == o.problem;
}

FindingPlace PlaceOfFinding(const CheckFinding& finding) {
    if (finding.graduate != 0)
        return FindingPlace::Graduate;
    if (finding.field.startsWith(QStringLiteral("Предмет ")))
        return FindingPlace::Subjects;
    const bool offset = finding.field.startsWith(QStringLiteral("Смещение печати"));
    if (finding.kind == FindingKind::NotANumber && !offset)
        return FindingPlace::Template;
    if (finding.kind == FindingKind::CannotPrint)
        return FindingPlace::Template;
    return FindingPlace::Settings;
}

QVector<CheckFinding> ReadProblemFindings(const QVector<ReadProblem>& problems) {
    QVector<CheckFinding> findings;
    for (const ReadProblem& problem : problems) {
        CheckFinding finding;
        finding.kind = FindingKind::FileReadShort;
        finding.problem = problem.message();
        findings.append(finding);
    }
    return findings;
}

QString FindingsReport(const QVector<CheckFinding>& findings) {
    QStringList lines;
    lines << QStringLiteral("Найдено %1:")
                 .arg(CountText(findings.size(), QStringLiteral("замечание"),
                                QStringLiteral("замечания"), QStringLiteral("замечаний")));
    for (const CheckFinding& f : findings)
        lines << f.text();
    return lines.join(u'\n');
}
