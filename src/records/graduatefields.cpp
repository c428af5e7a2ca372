#include "records/graduatefields.h"

#include <QStringList>
#include <array>

#include "records/dates.h"

namespace {

// The twelve personal fields as messages name them, in line order.
const std::array<const char*, 12> kPersonalFieldNames = {
    "Фамилия (в именительном падеже)",
    "Имя (в именительном падеже)",
    "Отчество (в именительном падеже)",
    "Фамилия (в дательном падеже)",
    "Имя (в дательном падеже)",
    "Отчество (в дательном падеже)",
    "День рождения",
    "Месяц рождения",
    "Год рождения",
    "Код аттестата",
    "Серия аттестата",
    "Номер аттестата",
};

// Surname and first name in both cases and the three birth date fields, in the order checked.
constexpr std::array<int, 7> kRequiredFields = {0, 1, 3, 4, 6, 7, 8};

QString refusal(const QString& what, QChar character) {
    return QStringLiteral(
               "%1 содержит знак \"%2\": этим знаком в базе выпускников разделяются поля, "
               "поэтому сохранить его нельзя. Уберите этот знак и сохраните снова.")
        .arg(what, character);
}

}  // namespace

QString PersonalFieldName(int index) {
    return QString::fromUtf8(kPersonalFieldNames.at(index));
}

RecordProblem FindGraduateRecordProblem(const GraduateRecord& record) {
    const auto fields = record.personalFields();
    QStringList missing;
    int firstMissing = -1;
    for (int i : kRequiredFields)
        if (fields[i]->isEmpty()) {
            missing << PersonalFieldName(i);
            if (firstMissing < 0)
                firstMissing = i;
        }
    if (!missing.isEmpty())
        return {QStringLiteral("Минимальный набор полей не заполнен: %1.")
                    .arg(missing.join(QStringLiteral(", "))),
                firstMissing};
    for (int i = 0; i < int(fields.size()); ++i)
        if (const QChar c = UnstorableChar(*fields[i], false); !c.isNull())
            return {refusal(QStringLiteral("Поле \"%1\"").arg(PersonalFieldName(i)), c), i};
    for (int i = 0; i < kAdditionalInfoLines; ++i)
        if (const QChar c = UnstorableChar(record.additionalInfo[i], false); !c.isNull())
            return {refusal(QStringLiteral("Строка %1 дополнительных сведений").arg(i + 1), c)};
    for (const GradeEntry& grade : record.grades) {
        if (const QChar c = UnstorableChar(grade.grade, true); !c.isNull())
            return {refusal(QStringLiteral("Оценка по предмету \"%1\"").arg(grade.subject), c)};
        if (const QChar c = UnstorableChar(grade.subject, true); !c.isNull())
            return {refusal(QStringLiteral("Название предмета \"%1\"").arg(grade.subject), c)};
    }
    if (const std::optional<DateProblem> date =
            FindDateProblem(record.birthDay, record.birthMonth, record.birthYear)) {
        const int field = date->part == DatePart::Day ? 6 : date->part == DatePart::Month ? 7 : 8;
        return {QStringLiteral("Дата рождения: %1.").arg(date->problem), field};
    }
    return {};
}

QString GraduateRecordProblem(const GraduateRecord& record) {
    return FindGraduateRecordProblem(record).message;
}

QString SubjectLineProblem(int lineNumber, const QString& line) {
    // A "|" or "#" in a subject would split every graduate's line at the wrong place.
    if (UnstorableChar(line, true).isNull())
        return QString();
    return QStringLiteral(
               "Строка %1 списка предметов \"%2\" содержит знак \"|\" или \"#\". Эти знаки в "
               "названиях предметов не допускаются: исправьте строку и нажмите \"Готово\" ещё "
               "раз.")
        .arg(lineNumber)
        .arg(line);
}

QString SubjectListProblem(const QString& subjectsText) {
    const QStringList lines = subjectsText.split(u'\n');
    for (int i = 0; i < lines.size(); ++i)
        if (QString problem = SubjectLineProblem(i + 1, lines[i]); !problem.isEmpty())
            return problem;
    return QString();
}
