#include "services/csvexport.h"

#include "project/pendingfile.h"
#include "project/textfile.h"

namespace {

QString field(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\r') &&
        !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

QString JoinCsvFields(const QStringList& texts) {
    QStringList fields;
    fields.reserve(texts.size());
    for (const QString& text : texts)
        fields << field(text);
    return fields.join(u';');
}

QStringList CsvHeaderLines(const SchoolSettings& settings) {
    QStringList titles;
    for (int i = 0; i < 6; ++i)
        titles << QStringLiteral("Наименование учреждения");
    titles << QStringLiteral("Год окончания") << QStringLiteral("Дата выдачи аттестата")
           << QStringLiteral("ФИО руководителя учреждения");

    QStringList values;
    for (const QString* line : settings.institutionLines())
        values << *line;
    values << settings.GraduationYear
           << settings.IssueDay + u' ' + settings.IssueMonth + QStringLiteral(" 20") +
                  settings.IssueYear
           << settings.DirectorName;

    QString columns = QStringLiteral("ФИО выпускника;Дата рождения;Код, серия, номер аттестата;");
    for (int i = 0; i < kAdditionalInfoLines; ++i)
        columns += QStringLiteral("Доп.сведения;");
    for (int i = 0; i < kSubjectSlots; ++i)
        columns += QStringLiteral("Предмет;Оценка;");

    return {titles.join(u';'), JoinCsvFields(values), QString(), columns};
}

QString CsvGraduateLine(const PrintData& data) {
    QStringList texts;
    texts << data.record.SurnameNom + u' ' + data.record.FirstNameNom + u' ' + data.record.PatronymicNom
          << data.record.BirthDay + u' ' + data.record.BirthMonth + u' ' + data.record.BirthYear
          << data.record.CertCode + u' ' + data.record.CertSeries + u' ' + data.record.CertNumber;
    for (const QString& line : data.AdditionalInfo)
        texts << line;
    for (int k = 0; k < kSubjectSlots; ++k)
        texts << data.SubjectText[k] << data.GradeText[k];
    return JoinCsvFields(texts);
}

QStringList CsvLines(const SchoolSettings& settings, const QStringList& subjects,
                     const QVector<GraduateEntry>& graduates) {
    QStringList lines = CsvHeaderLines(settings);
    PrintData data;
    for (const GraduateEntry& graduate : graduates) {
        AssemblePrintData(data, graduate, subjects, settings, ZPadSource::Fixed());
        lines << CsvGraduateLine(data);
    }
    return lines;
}

void WriteCsvFile(const QString& path, const QStringList& lines) {
    WriteFileAtomically(path, EncodeTextLines(lines, path));
}

void WriteCsvFile(const QString& path, const SchoolSettings& settings, const QStringList& subjects,
                  const QVector<GraduateEntry>& graduates) {
    // A few hundred lines at a time are made, encoded and written: a class of any size takes
    // little memory beyond its graduates.
    constexpr int kBatch = 256;
    PendingFile file(path);
    QStringList batch = CsvHeaderLines(settings);
    PrintData data;
    for (const GraduateEntry& graduate : graduates) {
        AssemblePrintData(data, graduate, subjects, settings, ZPadSource::Fixed());
        batch << CsvGraduateLine(data);
        if (batch.size() >= kBatch) {
            file.write(EncodeTextLines(batch, path));
            batch.clear();
        }
    }
    file.write(EncodeTextLines(batch, path));
    file.commit();
}
