/*
 * Works out, without drawing anything, where each kind of page puts its texts. It gives a name and
 * a command-line key for each page kind, a name for each template box, the template page a kind
 * prints on, and the boxes it fills with their placement. A caller walks PageFields and passes
 * each field's placement to the four helpers at the end, which give that box's pitch, line count,
 * inset and line tops. A kind or box missing from the tables gives an empty name, no template page
 * or no fields rather than failing.
 */
#include "print/pagefields.h"
#include "print/millimetres.h"

namespace {

struct PageNames {
    PageKind page;
    const char* name;
    const char* key;
};

// Each kind has one row, and the lookups below scan the rows in order, so a kind left out gets an
// empty name and key, and a duplicated key resolves to its first row.
const PageNames kPageNames[] = {
    {PageKind::TitleOrdinary, "Титульный лист аттестата (обычный)", "title-ordinary"},
    {PageKind::TitleSpecial, "Титульный лист аттестата (с отличием)", "title-special"},
    {PageKind::SupplementTitle, "Титульный лист приложения", "supplement-title"},
    {PageKind::SupplementGrades, "Оборотная сторона приложения", "supplement-grades"},
    {PageKind::ControlList, "Контрольный лист", "control-list"},
};

struct BoxName {
    TemplateBox box;
    const char* name;
};

const BoxName kBoxNames[] = {
    {TemplateBox::Surname, "Фамилия"},
    {TemplateBox::FirstName, "Имя"},
    {TemplateBox::Patronymic, "Отчество"},
    {TemplateBox::GraduationYear, "Год окончания"},
    {TemplateBox::Institution1, "Учреждение, 1-я строка"},
    {TemplateBox::Institution2, "Учреждение, 2-я строка"},
    {TemplateBox::Institution3, "Учреждение, 3-я строка"},
    {TemplateBox::Institution4, "Учреждение, 4-я строка"},
    {TemplateBox::Institution5, "Учреждение, 5-я строка"},
    {TemplateBox::Institution6, "Учреждение, 6-я строка"},
    {TemplateBox::IssueDay, "День выдачи"},
    {TemplateBox::IssueMonth, "Месяц выдачи"},
    {TemplateBox::IssueYear, "Год выдачи"},
    {TemplateBox::DuplicateMark, "«Дубликат»"},
    {TemplateBox::CertificateNumber, "Код, серия, номер"},
    {TemplateBox::BirthDay, "День рождения"},
    {TemplateBox::BirthMonth, "Месяц рождения"},
    {TemplateBox::BirthYear, "Год рождения"},
    {TemplateBox::AdditionalInfo, "Дополнительные сведения"},
    {TemplateBox::LeftSubjects, "Предметы левой страницы"},
    {TemplateBox::LeftGrades, "Оценки левой страницы"},
    {TemplateBox::RightSubjects, "Предметы правой страницы"},
    {TemplateBox::RightGrades, "Оценки правой страницы"},
    {TemplateBox::RowPitch, "Расстояние между строками"},
};

using B = TemplateBox;
using F = FieldPlacement;

}  // namespace

QString PageKindName(PageKind page) {
    for (const PageNames& p : kPageNames)
        if (p.page == page)
            return QString::fromUtf8(p.name);
    return QString();
}

QString PageKindKey(PageKind page) {
    for (const PageNames& p : kPageNames)
        if (p.page == page)
            return QLatin1String(p.key);
    return QString();
}

// The match is exact and case-sensitive, so a key in capitals or with spaces around it gives no
// page.
std::optional<PageKind> PageKindOfKey(const QString& key) {
    for (const PageNames& p : kPageNames)
        if (key == QLatin1String(p.key))
            return p.page;
    return std::nullopt;
}

QString TemplateBoxName(TemplateBox box) {
    for (const BoxName& b : kBoxNames)
        if (b.box == box)
            return QString::fromUtf8(b.name);
    return QString();
}

// The control list is the only kind without a template page, so the check finds no template values
// or boxes for it.
std::optional<TemplatePage> TemplatePageOf(PageKind page) {
    switch (page) {
        case PageKind::TitleOrdinary:
            return TemplatePage::TitleOrdinary;
        case PageKind::TitleSpecial:
            return TemplatePage::TitleSpecial;
        case PageKind::SupplementTitle:
            return TemplatePage::SupplementTitle;
        case PageKind::SupplementGrades:
            return TemplatePage::SupplementGrades;
        case PageKind::ControlList:
            break;
    }
    return std::nullopt;
}

QVector<PageField> PageFields(PageKind page) {
    switch (page) {
        case PageKind::TitleOrdinary:
        // Both title blanks share one list, with the duplicate mark first; the check skips that
        // mark when the blank is not a duplicate.
        case PageKind::TitleSpecial: {
            QVector<PageField> fields;
            for (TemplateBox b :
                 {B::DuplicateMark, B::Surname, B::FirstName, B::Patronymic, B::GraduationYear,
                  B::Institution1, B::Institution2, B::Institution3, B::Institution4,
                  B::Institution5, B::Institution6, B::IssueDay, B::IssueMonth, B::IssueYear})
                fields.append({b, F::Centred});
            return fields;
        }
        case PageKind::SupplementTitle: {
            QVector<PageField> fields;
            for (TemplateBox b :
                 {B::CertificateNumber, B::Surname, B::FirstName, B::Patronymic, B::BirthDay,
                  B::BirthMonth, B::BirthYear, B::IssueDay, B::IssueMonth, B::IssueYear})
                fields.append({b, F::Centred});
            // The additional information comes last and is the only field here written from the
            // left over several lines.
            fields.append({B::AdditionalInfo, F::FromLeft});
            return fields;
        }
        case PageKind::SupplementGrades:
            return {{B::LeftSubjects, F::SubjectRows},
                    {B::RightSubjects, F::SubjectRows},
                    {B::LeftGrades, F::GradeRows},
                    {B::RightGrades, F::GradeRows}};
        case PageKind::ControlList:
            break;
    }
    return {};
}

QString LinePitchText(const TemplateSet& templates, FieldPlacement placement) {
    switch (placement) {
        case F::FromLeft:
            return templates.linePitch();
        case F::SubjectRows:
        case F::GradeRows:
            return templates.rowPitch();
        case F::Centred:
            break;
    }
    // A centred box has one line and LineTopMm ignores its pitch, so "0" only has to be a readable
    // number.
    return QStringLiteral("0");
}

int LineCount(FieldPlacement placement) {
    switch (placement) {
        case F::FromLeft:
            return kAdditionalInfoLines;
        case F::SubjectRows:
        case F::GradeRows:
            // The left and right columns split the spread's slots evenly; for example, 42 slots
            // give 21 rows to each column.
            return kSubjectSlots / 2;
        case F::Centred:
            break;
    }
    return 1;
}

double TextInset(FieldPlacement placement) {
    switch (placement) {
        case F::FromLeft:
            return 2;
        case F::SubjectRows:
            return 3;
        case F::Centred:
        case F::GradeRows:
            break;
    }
    // -1 marks a text centred in its box rather than started at an inset; the check treats a
    // negative inset as centred and counts it as 0 when measuring width.
    return -1;
}

double LineTopMm(FieldPlacement placement, double topMm, double pitchMm, int line) {
    switch (placement) {
        case F::FromLeft:
            return topMm - pitchMm + line * pitchMm;
        case F::SubjectRows:
        case F::GradeRows:
            // Rows start one pitch below the Top: with Top 100 and pitch 6, row 1 is at 106 and
            // row 21 at 226.
            return topMm + pitchMm * line;
        case F::Centred:
            break;
    }
    return topMm;
}
