/*
 * Builds the register's content apart from any device: the column table, the column titles and one
 * row of cell texts per entry. RegisterEntries fixes the book's order, with classes in order, each
 * class's graduates sorted by name, and duplicates appended at the end. RegisterRows parses each
 * entry's record line into the cells, and RegisterGrades picks the one grade shown for each
 * subject.
 */
#include "print/registertable.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "records/graduaterecord.h"
#include "records/nameorder.h"

// The widths add up to the 267 mm between the margins of an A4 sheet in landscape (20 mm at the
// left for the binding, 10 mm at the right).
const std::array<RegisterColumn, kRegisterColumnCount> kRegisterColumns = {{
    {"№ п/п", 8, true, 9},
    {"Регистр. номер", 15, true, 9},
    {"Фамилия, имя, отчество", 34, false, 10},
    {"Дата рождения", 19, true, 9},
    {"Код, серия и номер аттестата", 20, true, 9},
    {"Итоговые отметки", 91, false, 8},
    {"Дата и номер приказа о выдаче", 20, true, 9},
    {"Дата выдачи", 19, true, 9},
    {"Подпись выдавшего аттестат", 20, true, 9},
    {"Подпись получателя", 21, true, 9},
}};

namespace {

// The non-empty parts joined by single blanks.
QString joined(const QStringList& parts) {
    // Blank or whitespace-only parts are dropped, and the rest have their blanks collapsed: {" 12
    // ", "", "мая"} gives "12 мая".
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.simplified();
    return kept.join(u' ');
}

QString issueDate(const SchoolSettings& s) {
    // The stored year gets "20" in front, so "24" gives "2024"; a blank year is left out.
    const QString year =
        s.issueYear.trimmed().isEmpty() ? QString() : QStringLiteral("20") + s.issueYear.trimmed();
    return joined({s.issueDay, s.issueMonth, year});
}

// Subjects follow the class's subject list, for example "Алгебра — 5, Физика — 4"; a subject
// without a grade is left out.
QString gradesText(const QStringList& subjects, const QString& recordLine) {
    QStringList grades;
    for (const auto& [subject, grade] : RegisterGrades(subjects, recordLine))
        // No-break spaces keep a grade on the line of its subject's last word.
        grades << subject.simplified() + QStringLiteral("\u00A0—\u00A0") + grade.simplified();
    return grades.join(QStringLiteral(", "));
}

}  // namespace

QStringList RegisterColumnTitles() {
    QStringList titles;
    for (const RegisterColumn& column : kRegisterColumns)
        titles << QString::fromUtf8(column.title);
    return titles;
}

QString RegisterTitle() {
    return QStringLiteral("Книга регистрации выданных аттестатов");
}

// With no year, the result is the school alone. A year without a school gives only "выпуск …
// года", and with both the two are joined by a comma.
QString RegisterSchoolLine(const SchoolSettings& settings) {
    const QString school = settings.institutionHeading();
    const QString year = settings.graduationYear.trimmed();
    if (year.isEmpty())
        return school;
    const QString graduation = QStringLiteral("выпуск %1 года").arg(year);
    return school.isEmpty() ? graduation : school + QStringLiteral(", ") + graduation;
}

QString RegisterClassName(const QString& projectPath) {
    return QFileInfo(projectPath).completeBaseName();
}

// `inputs.duplicates` holds 0-based places in the year's order. A place outside it is skipped, and
// a place listed twice gives two rows. With a year of 30 and duplicates {3, 40}, the book has the
// 30 rows plus a duplicate of place 3 at the end, or only that duplicate when duplicatesOnly is
// set.
QVector<RegisterEntry> RegisterEntries(const RegisterInputs& inputs) {
    QVector<RegisterEntry> year;
    for (int c = 0; c < inputs.classes.size(); ++c) {
        QStringList names;
        for (const GraduateEntry& g : inputs.classes.at(c).graduates)
            names << g.displayName;
        for (int g : SortedNameOrder(names))
            year.append({c, g, false});
    }
    QVector<RegisterEntry> book = inputs.duplicatesOnly ? QVector<RegisterEntry>() : year;
    for (int place : inputs.duplicates) {
        if (place < 0 || place >= year.size())
            continue;
        RegisterEntry entry = year.at(place);
        entry.duplicate = true;
        book.append(entry);
    }
    return book;
}

QVector<std::pair<QString, QString>> RegisterGrades(const QStringList& subjects,
                                                    const QString& recordLine) {
    const GraduateRecord r = ParseRecordLine(recordLine);
    // The first grade written for each subject, looked up once per subject of the list.
    QHash<QString, QString> firstGrade;
    // Only a subject's first non-blank grade counts, and later entries for it are ignored.
    // Subjects are matched exactly, without trimming.
    for (const GradeEntry& g : r.grades)
        if (!g.grade.trimmed().isEmpty() && !firstGrade.contains(g.subject))
            firstGrade.insert(g.subject, g.grade.trimmed());
    QVector<std::pair<QString, QString>> grades;
    if (firstGrade.isEmpty())
        return grades;
    // The result follows the order of `subjects`, not the order of the record.
    for (const QString& subject : subjects)
        if (const auto found = firstGrade.constFind(subject); found != firstGrade.constEnd())
            grades.append({subject, *found});
    return grades;
}

// Each subject appears once, in the order it first occurs across the classes.
QStringList RegisterSubjects(const RegisterInputs& inputs) {
    QStringList all;
    QSet<QString> seen;
    for (const RegisterClass& c : inputs.classes)
        for (const QString& subject : c.subjects)
            if (!seen.contains(subject)) {
                seen.insert(subject);
                all << subject;
            }
    return all;
}

QVector<RegisterRow> RegisterRows(const RegisterInputs& inputs) {
    const QVector<RegisterEntry> entries = RegisterEntries(inputs);
    QVector<RegisterRow> rows;
    rows.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const RegisterEntry& e = entries.at(i);
        const RegisterClass& c = inputs.classes.at(e.classIndex);
        const QString& line = c.graduates.at(e.graduateIndex).recordLine;
        const GraduateRecord r = ParseRecordLine(line);
        // The sum is taken in 64 bits. With firstNumber 101, the third row gets serial "3" and
        // number "103".
        const QString number = QString::number(qint64(inputs.firstNumber) + i);
        RegisterRow row;
        row[kSerialColumn] = QString::number(i + 1);
        row[kNumberColumn] = e.duplicate ? number + QStringLiteral(" (дубликат)") : number;
        row[kNameColumn] = joined({r.surnameNom, r.firstNameNom, r.patronymicNom});
        row[kBirthColumn] = joined({r.birthDay, r.birthMonth, r.birthYear});
        row[kCertificateColumn] = joined({r.certCode, r.certSeries, r.certNumber});
        row[kGradesColumn] = gradesText(c.subjects, line);
        // A duplicate row leaves its order and issue-date cells empty.
        if (!e.duplicate) {
            row[kOrderColumn] = RegisterOrderText(c.order);
            row[kIssueDateColumn] = issueDate(c.settings);
        }
        rows.append(row);
    }
    return rows;
}
