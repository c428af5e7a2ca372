#include "print/findingfield.h"

#include "print/pagefields.h"
#include "print/printdata.h"

namespace {

using P = RecordField::Personal;

// The fields the check names by what the page needs rather than by the blank's box.
const struct {
    const char* name;
    P field;
} kRequiredFields[] = {
    {"Фамилия в дательном падеже", P::SurnameDat},
    {"Имя в дательном падеже", P::FirstNameDat},
    {"Номер аттестата", P::CertNumber},
};

// The record field printed into a box of the blank. The certificate's title pages print the
// names in the dative, the supplement's title in the nominative.
std::optional<P> fieldOfBox(TemplateBox box, PageKind page) {
    const bool dative = page == PageKind::TitleOrdinary || page == PageKind::TitleSpecial;
    switch (box) {
        case TemplateBox::Surname:
            return dative ? P::SurnameDat : P::SurnameNom;
        case TemplateBox::FirstName:
            return dative ? P::FirstNameDat : P::FirstNameNom;
        case TemplateBox::Patronymic:
            return dative ? P::PatronymicDat : P::PatronymicNom;
        case TemplateBox::CertificateNumber:
            return P::CertNumber;
        case TemplateBox::BirthDay:
            return P::BirthDay;
        case TemplateBox::BirthMonth:
            return P::BirthMonth;
        case TemplateBox::BirthYear:
            return P::BirthYear;
        default:
            return std::nullopt;
    }
}

// The grade of the subject printed on row `line` (1-based) of a page of the grades spread; the
// first grade when the row holds no subject of the list.
RecordField gradeOnRow(bool rightPage, int line, const QStringList& subjects,
                       const GraduateEntry& row) {
    PrintData data;
    const int slot = (rightPage ? LineCount(FieldPlacement::SubjectRows) : 0) + line - 1;
    if (AssemblePrintData(data, row, subjects, SchoolSettings(), ZPadSource::Fixed()) &&
        slot >= 0 && slot < kSubjectSlots && subjects.contains(data.subjectText[slot]))
        return RecordField::grade(data.subjectText[slot]);
    return RecordField::grade();
}

}  // namespace

std::optional<RecordField> RecordFieldOfFinding(const CheckFinding& finding,
                                                const QStringList& subjects,
                                                const GraduateEntry& row) {
    if (finding.graduate == 0)
        return std::nullopt;
    const QString& field = finding.field;
    for (const auto& required : kRequiredFields)
        if (field == QString::fromUtf8(required.name))
            return RecordField::personalField(required.field);
    if (field == QStringLiteral("Оценки"))
        return RecordField::grade();
    // A grade whose subject is not in the list: the editor shows no row for it.
    if (field.startsWith(QStringLiteral("Предмет ")))
        return RecordField::grade();

    // "<box>" or "<box>, строка N" for a box of several lines.
    const QString lineMark = QStringLiteral(", строка ");
    const int mark = field.indexOf(lineMark);
    const QString boxName = mark < 0 ? field : field.left(mark);
    const int line = mark < 0 ? 1 : field.mid(mark + lineMark.size()).toInt();
    for (const PageField& box : PageFields(finding.page)) {
        if (TemplateBoxName(box.box) != boxName)
            continue;
        switch (box.box) {
            case TemplateBox::AdditionalInfo:
                return RecordField::additionalInfo();
            case TemplateBox::LeftSubjects:
            case TemplateBox::LeftGrades:
                return gradeOnRow(false, line, subjects, row);
            case TemplateBox::RightSubjects:
            case TemplateBox::RightGrades:
                return gradeOnRow(true, line, subjects, row);
            default:
                if (const std::optional<P> personal = fieldOfBox(box.box, finding.page))
                    return RecordField::personalField(*personal);
                return std::nullopt;
        }
    }
    return std::nullopt;
}
