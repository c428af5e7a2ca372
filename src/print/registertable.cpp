#include "print/registertable.h"

#include "records/graduaterecord.h"

// The widths add up to the 267 mm between the margins of an A4 sheet in landscape (20 mm at the
// left for the binding, 10 mm at the right).
const std::array<RegisterColumn, kRegisterColumnCount> kRegisterColumns = {{
    {"№ п/п", 12, true},
    {"Регистрационный номер", 30, true},
    {"Фамилия, имя, отчество", 73, false},
    {"Дата рождения", 32, true},
    {"Код, серия и номер аттестата", 42, true},
    {"Дата выдачи", 32, true},
    {"Подпись выпускника", 46, true},
}};

namespace {

// The non-empty parts joined by single blanks.
QString joined(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.simplified();
    return kept.join(u' ');
}

}  // namespace

QStringList RegisterColumnTitles() {
    QStringList titles;
    for (const RegisterColumn& column : kRegisterColumns)
        titles << QString::fromUtf8(column.title);
    return titles;
}

QString RegisterTitle() {
    return QStringLiteral("Книга учёта выданных аттестатов");
}

QString RegisterSchoolLine(const SchoolSettings& settings) {
    QStringList name;
    for (const QString* line : settings.institutionLines())
        name << *line;
    const QString school = joined(name);
    const QString year = settings.GraduationYear.trimmed();
    if (year.isEmpty())
        return school;
    const QString graduation = QStringLiteral("выпуск %1 года").arg(year);
    return school.isEmpty() ? graduation : school + QStringLiteral(", ") + graduation;
}

QVector<RegisterRow> RegisterRows(const RegisterInputs& inputs) {
    const SchoolSettings& s = inputs.settings;
    const QString issueYear =
        s.IssueYear.trimmed().isEmpty() ? QString() : QStringLiteral("20") + s.IssueYear.trimmed();
    const QString issueDate = joined({s.IssueDay, s.IssueMonth, issueYear});
    QVector<RegisterRow> rows;
    rows.reserve(inputs.graduates.size());
    for (int i = 0; i < inputs.graduates.size(); ++i) {
        const GraduateRecord r = ParseRecordLine(inputs.graduates.at(i).RecordLine);
        rows.append({
            QString::number(i + 1),
            QString::number(qint64(inputs.firstNumber) + i),
            joined({r.SurnameNom, r.FirstNameNom, r.PatronymicNom}),
            joined({r.BirthDay, r.BirthMonth, r.BirthYear}),
            joined({r.CertCode, r.CertSeries, r.CertNumber}),
            issueDate,
            QString(),
        });
    }
    return rows;
}
