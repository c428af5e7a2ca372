/*
 * Turns the check's findings into text and sorts them by where the clerk fixes them. `text()`
 * builds one line per finding, and `PlaceOfFinding` chooses the graduate editor, the settings, the
 * subject list or the template. `ShorteningOf` offers the allowed short name for a subject too
 * long for its row, using the class's subject list. `ReadProblemFindings` turns reading problems
 * into findings, and `FindingsReport` joins findings under a counted heading.
 */
#include "print/checkfinding.h"

#include <QStringList>

#include "base/russianplural.h"
#include "print/pagefields.h"

namespace {

// A finding for graduate 3 named "Иванов Пётр" gives "3. Иванов Пётр". Graduate 0 gives the shared
// wording instead.
QString who(const CheckFinding& f) {
    return f.graduate ? QStringLiteral("%1. %2").arg(f.graduate).arg(f.graduateName)
                      : QStringLiteral("Все выпускники");
}

}  // namespace

QString CheckFinding::text() const {
    // A read problem's message stands alone, with no graduate or page before it.
    if (kind == FindingKind::FileReadShort)
        return problem;
    const QString head = who(*this) + QStringLiteral(" — ") + PageKindName(page);
    if (field.isEmpty())
        return head + QStringLiteral(": ") + problem;
    // With a field, the line has three parts joined by dashes: "Все выпускники — <page> —
    // Учреждение, 1-я строка: <problem>".
    return head + QStringLiteral(" — ") + field + QStringLiteral(": ") + problem;
}

bool CheckFinding::operator==(const CheckFinding& o) const {
    // `area` is left out, so the same problem found at two places on the sheet counts as one
    // finding.
    return kind == o.kind && graduate == o.graduate && graduateName == o.graduateName &&
           page == o.page && field == o.field && problem == o.problem;
}

FindingPlace PlaceOfFinding(const CheckFinding& finding) {
    // The tests are ordered, and a graduate's finding goes to the editor whatever its kind.
    // Example: graduate 0, NotANumber, field "Смещение печати X" goes to Settings, while any other
    // field of that kind goes to Template.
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

namespace {

// The standard subjects whose full names overrun the grades side's row in the usual type, and
// the short names the rules allow (commonly used, and naming the subject unmistakably).
const struct {
    const char* full;
    const char* shortName;
} kShortSubjectNames[] = {
    {"Основы безопасности жизнедеятельности", "ОБЖ"},
    {"Обществознание (включая экономику и право)", "Обществознание"},
    {"Мировая художественная культура", "МХК"},
    {"Информатика и информационно-коммуникационные технологии", "Информатика и ИКТ"},
};

// "Предмет «Алгебра»" → "Алгебра"; a long name is cut there: "Обществознание (включая
// экономику…".
QString subjectOfField(const QString& field) {
    const QString head = QStringLiteral("Предмет «");
    if (!field.startsWith(head) || !field.endsWith(u'»'))
        return {};
    // Keeps what lies between "Предмет «" and the closing quote. A field without both marks gives
    // an empty name, which the caller takes as no subject.
    return field.mid(head.size(), field.size() - head.size() - 1);
}

// The field names the subject of `line`, whole or cut.
bool namesSubject(const QString& named, const QString& line) {
    const QString name = line.trimmed();
    // A cut name matches by its text before the ellipsis. The line must also be at least as long
    // as the cut name with its ellipsis.
    if (named.endsWith(u'…'))
        return name.size() >= named.size() && name.startsWith(named.chopped(1));
    return name == named;
}

}  // namespace

QString ShortSubjectName(const QString& subject) {
    // Inner runs of spaces collapse to one, and the comparison ignores case, so a name typed with
    // double spaces or in capitals still matches.
    const QString name = subject.simplified();
    for (const auto& entry : kShortSubjectNames)
        if (name.compare(QString::fromUtf8(entry.full), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(entry.shortName);
    return {};
}

std::optional<SubjectShortening> ShorteningOf(const CheckFinding& finding,
                                              const QStringList& subjects) {
    // Only a too-wide text found for all graduates alike qualifies. A graduate's own too-wide text
    // gets nothing.
    if (finding.kind != FindingKind::TooWide || finding.graduate != 0)
        return std::nullopt;
    const QString named = subjectOfField(finding.field);
    if (named.isEmpty())
        return std::nullopt;
    // The first line in list order that names the subject and has a short name wins. Its text is
    // returned as the list holds it, untrimmed.
    for (const QString& line : subjects)
        if (namesSubject(named, line))
            if (const QString shortName = ShortSubjectName(line); !shortName.isEmpty())
                return SubjectShortening{line, shortName};
    return std::nullopt;
}

QVector<CheckFinding> ReadProblemFindings(const QVector<ReadProblem>& problems) {
    QVector<CheckFinding> findings;
    for (const ReadProblem& problem : problems) {
        CheckFinding finding;
        finding.kind = FindingKind::FileReadShort;
        // Only `kind` and `problem` are set. Graduate stays 0, so merging and sorting treat these
        // as shared findings.
        finding.problem = problem.message();
        findings.append(finding);
    }
    return findings;
}

QString FindingsReport(const QVector<CheckFinding>& findings) {
    QStringList lines;
    // CountText picks the noun's form for the count, as in "Найдено 3 замечания:".
    lines << QStringLiteral("Найдено %1:")
                 .arg(CountText(findings.size(), QStringLiteral("замечание"),
                                QStringLiteral("замечания"), QStringLiteral("замечаний")));
    for (const CheckFinding& f : findings)
        lines << f.text();
    // Lines are joined with no trailing newline. An empty list gives only the heading line.
    return lines.join(u'\n');
}
