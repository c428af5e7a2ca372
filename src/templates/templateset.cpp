/*
 * Defines the table of every template field box with its start values, and keeps the template
 * values in one flat array in table order. Each row adds as many values as its count, so the
 * values of a page or of a box are found by summing the counts of the rows before it. Lookups by
 * page and edit number, by page and box, and the two pitch values all go through that summing.
 * Values go to and from a template file as one text line per value in the same order, so a change
 * to the table shifts the meaning of every line after it.
 */
#include "templates/templateset.h"

#include <QFileInfo>
#include <cmath>

#include "base/apperror.h"
#include "base/textfile.h"

namespace {

using P = TemplatePage;
using B = TemplateBox;

// The two certificate title pages share their boxes; only the start values differ.
QVector<TemplateBoxRow> titleBoxes(P page, bool special) {
    // v picks the start value for the page being built; the surname's top of 49 on the ordinary
    // title becomes 51 on the special one.
    auto v = [special](const char* ordinary, const char* specialValue) {
        return special ? specialValue : ordinary;
    };
    // Each row gives page, box, caption and hint, then three numbers, the last of which is the
    // value count, then the start values, written with a comma before the fraction.
    return {
        {page, B::Surname, " Фамилия  ", "", 1, 0, 3, {"155,5", v("49", "51"), "125"}},
        {page, B::FirstName, " Имя  ", "", 1, 1, 3, {"155,5", v("57", "59"), "125"}},
        {page, B::Patronymic, " Отчество  ", "", 1, 2, 3, {"155,5", v("65", "67"), "125"}},
        {page,
         B::GraduationYear,
         " В каком году окончил(а)  ",
         "",
         2,
         1,
         3,
         {v("209", "210"), v("77,5", "81,5"), v("25", "24")}},
        {page,
         B::Institution1,
         " Учреждение 1-я строка  ",
         "",
         3,
         0,
         3,
         {"155,5", v("87", "93,1"), "125"}},
        {page,
         B::Institution2,
         " Учреждение 2-я строка  ",
         "",
         3,
         1,
         3,
         {"155,5", v("95", "101,1"), "125"}},
        {page,
         B::Institution3,
         " Учреждение 3-я строка  ",
         "",
         3,
         2,
         3,
         {"155,5", v("103", "109,1"), "125"}},
        {page,
         B::Institution4,
         " Учреждение 4-я строка  ",
         "",
         4,
         0,
         3,
         {"155,5", v("111", "117,1"), "125"}},
        {page,
         B::Institution5,
         " Учреждение 5-я строка  ",
         "",
         4,
         1,
         3,
         {"155,5", v("119", "125,1"), "125"}},
        {page,
         B::Institution6,
         " Учреждение 6-я строка  ",
         "",
         4,
         2,
         3,
         {"155,5", v("127", "133,1"), "125"}},
        {page, B::IssueDay, " День выдачи  ", "", 5, 0, 3, {"184", v("145", "155"), "11"}},
        {page, B::IssueMonth, " Месяц выдачи  ", "", 5, 1, 3, {"199", v("145", "155"), "33,5"}},
        {page, B::IssueYear, " Год выдачи  ", "", 5, 2, 3, {"239", v("145", "155"), "9"}},
        {page,
         B::DuplicateMark,
         " \"Дубликат\"  ",
         "В правом-верхем углу страницы. Точное расположение в документах не регламентировано.",
         6,
         1,
         3,
         {"255,5", "5", "25"}},
    };
}

QVector<TemplateBoxRow> buildSpecs() {
    // The order of these appends fixes every value's index: each title page has 14 boxes of 3
    // values (42), the supplement title has 34, and the grades page has 13, so there are 131
    // values in all.
    QVector<TemplateBoxRow> boxes = titleBoxes(P::TitleOrdinary, false);
    boxes += titleBoxes(P::TitleSpecial, true);
    const P st = P::SupplementTitle;
    boxes += QVector<TemplateBoxRow>{
        {st, B::CertificateNumber, " Код, серия, номер  ", "", 1, 1, 3, {"187", "65,5", "61"}},
        {st, B::Surname, " Фамилия  ", "", 2, 0, 3, {"150", "85,5", "135"}},
        {st, B::FirstName, " Имя  ", "", 2, 1, 3, {"150", "94,5", "135"}},
        {st, B::Patronymic, " Отчество  ", "", 2, 2, 3, {"150", "103,5", "135"}},
        {st, B::BirthDay, "  День рождения  ", "", 3, 0, 3, {"177", "123,5", "10"}},
        {st, B::BirthMonth, " Месяц рождения  ", "", 3, 1, 3, {"191", "123,5", "25"}},
        {st, B::BirthYear, " Год рождения  ", "", 3, 2, 3, {"219,5", "123,5", "10"}},
        {st, B::AdditionalInfo, "Дополнительные сведения", "", 4, 1, 4, {"4", "20", "136", "8"}},
        {st, B::IssueDay, " День выдачи  ", "", 5, 0, 3, {"28", "161", "10"}},
        {st, B::IssueMonth, " Месяц выдачи  ", "", 5, 1, 3, {"43,5", "161", "34,5"}},
        {st, B::IssueYear, " Год выдачи  ", "", 5, 2, 3, {"74", "161", "8"}},
    };
    const P sg = P::SupplementGrades;
    boxes += QVector<TemplateBoxRow>{
        {sg,
         B::LeftSubjects,
         " Верхняя граница 1-й ячейки предметов левой страницы  ",
         "",
         1,
         0,
         3,
         {"8,5", "19", "87"}},
        {sg,
         B::LeftGrades,
         " Верхняя граница 1-й ячейки оценок левой страницы  ",
         "",
         1,
         2,
         3,
         {"95,5", "19", "45"}},
        {sg,
         B::RightSubjects,
         " Верхняя граница 1-й ячейки предметов правой страницы  ",
         "",
         2,
         0,
         3,
         {"150,5", "19", "87"}},
        {sg,
         B::RightGrades,
         " Верхняя граница 1-й ячейки оценок правой страницы  ",
         "",
         2,
         2,
         3,
         {"237,5", "19", "45"}},
        {sg, B::RowPitch, " Расстояние между строками  ", "", 3, 1, 1, {"8,625"}},
    };
    return boxes;
}

}  // namespace

const QVector<TemplateBoxRow>& TemplateBoxTable() {
    // Built once, on first use; every lookup walks this same vector.
    static const QVector<TemplateBoxRow> boxes = buildSpecs();
    return boxes;
}

// Sums the counts of the rows before the page's first row: TitleSpecial starts at 42,
// SupplementTitle at 84 and SupplementGrades at 118. A page with no rows gets the total of all
// counts.
int TemplatePageOffset(TemplatePage page) {
    int offset = 0;
    for (const TemplateBoxRow& entry : TemplateBoxTable()) {
        if (entry.page == page)
            return offset;
        offset += entry.valueCount;
    }
    return offset;
}

// Adds the counts of every row of the page. Indexing by offset plus position relies on a page's
// rows being adjacent, as buildSpecs appends them.
int TemplatePageValueCount(TemplatePage page) {
    int count = 0;
    for (const TemplateBoxRow& entry : TemplateBoxTable())
        if (entry.page == page)
            count += entry.valueCount;
    return count;
}

// Fills the values from the start values, row by row, so a new set equals the built-in templates.
TemplateSet::TemplateSet() {
    int i = 0;
    for (const TemplateBoxRow& entry : TemplateBoxTable())
        for (int k = 0; k < entry.valueCount; ++k)
            m_values[i++] = QString::fromUtf8(entry.startValues[k]);
}

// editNumber counts from 1: edit 1 of SupplementTitle is value 84.
const QString& TemplateSet::value(TemplatePage page, int editNumber) const {
    return m_values[TemplatePageOffset(page) + editNumber - 1];
}

QString& TemplateSet::value(TemplatePage page, int editNumber) {
    return m_values[TemplatePageOffset(page) + editNumber - 1];
}

// Same walk as TemplatePageOffset, stopping at the row that has both this page and this box.
int TemplateSet::indexOf(TemplatePage page, TemplateBox box) const {
    int offset = 0;
    for (const TemplateBoxRow& entry : TemplateBoxTable()) {
        if (entry.page == page && entry.box == box)
            return offset;
        offset += entry.valueCount;
    }
    Q_ASSERT_X(false, "TemplateSet", "box not on this page");
    return 0;
}

FieldBox TemplateSet::box(TemplatePage page, TemplateBox box) const {
    const int i = indexOf(page, box);
    // RowPitch holds one value, so the other two parts come back empty; every other box gives its
    // first three consecutive values.
    if (box == TemplateBox::RowPitch)
        return {m_values[i], QString(), QString()};
    return {m_values[i], m_values[i + 1], m_values[i + 2]};
}

const QString& TemplateSet::linePitch() const {
    // The additional-information box's fourth value, three after its first, is its line pitch.
    return m_values[indexOf(TemplatePage::SupplementTitle, TemplateBox::AdditionalInfo) + 3];
}

const QString& TemplateSet::rowPitch() const {
    return m_values[indexOf(TemplatePage::SupplementGrades, TemplateBox::RowPitch)];
}

// Line k of the file is value k, in table order.
QByteArray TemplateFileBytes(const TemplateSet& templates, const QString& path) {
    QStringList lines;
    for (const QString& v : templates.values())
        lines.append(v);
    return EncodeTextLines(lines, path);
}

void WriteTemplateFile(const QString& path, const TemplateSet& templates) {
    WriteFileAtomically(path, TemplateFileBytes(templates, path));
}

void ParseTemplateFile(const QByteArray& bytes, TemplateSet& templates) {
    // Decoded with the template-file line rule and the expected count, then read line by line into
    // the values in index order.
    TextLineReader reader(DecodeTextLines(bytes, LineRule::TemplateFile, TemplateSet::kValueCount));
    for (int i = 0; i < TemplateSet::kValueCount; ++i)
        templates.value(i) = reader.next();
}

void ReadTemplateFile(const QString& path, TemplateSet& templates, QStringList* convertedFiles) {
    // The line count is checked before ParseTemplateFile replaces any value, and the source name
    // is set only after parsing, so later messages name this file.
    const QByteArray bytes = ReadTextFile(path, kTextFileLimit, convertedFiles);
    RefuseLineCount(DecodeTextLines(bytes, LineRule::TemplateFile), TemplateSet::kValueCount, path,
                    QStringLiteral("Файл макетов"));
    ParseTemplateFile(bytes, templates);
    templates.setSourceName(QFileInfo(path).fileName());
}

QString TemplatePageName(TemplatePage page) {
    static const char* const names[] = {
        "Титульный лист обычного аттестата",
        "Титульный лист аттестата особого образца",
        "Титульный лист приложения",
        "Лист приложения с оценками",
    };
    // Indexed by the page's enum value, so these names must follow the order of the enum.
    return QString::fromUtf8(names[int(page)]);
}

QString TemplateValueName(const TemplateSet& templates, TemplatePage page, TemplateBox box,
                          int part) {
    static const char* const parts[] = {"Слева", "Сверху", "Длина", "Шаг строк"};
    QString field;
    for (const TemplateBoxRow& tableRow : TemplateBoxTable())
        if (tableRow.page == page && tableRow.box == box)
            field = QString::fromUtf8(tableRow.caption).trimmed();
    const QString partName =
        box == TemplateBox::RowPitch ? QString::fromUtf8(parts[3]) : QString::fromUtf8(parts[part]);
    // An empty source name means the values came from the built-in table.
    const QString source = templates.sourceName().isEmpty()
                               ? QStringLiteral("стандартные макеты")
                               : QStringLiteral("файл макетов «%1»").arg(templates.sourceName());
    return QStringLiteral("Макет «%1», поле «%2», «%3» (%4)")
        .arg(TemplatePageName(page), field, partName, source);
}
