#include "project/schoolsettings.h"

#include <algorithm>

std::array<QString*, 11> SchoolSettings::texts() {
    return {&GraduationYear,   &InstitutionLine1, &InstitutionLine2, &InstitutionLine3,
            &InstitutionLine4, &InstitutionLine5, &InstitutionLine6, &IssueDay,
            &IssueMonth,       &IssueYear,        &DirectorName};
}

std::array<const QString*, 11> SchoolSettings::texts() const {
    auto fields = const_cast<SchoolSettings*>(this)->texts();
    std::array<const QString*, 11> out;
    std::copy(fields.begin(), fields.end(), out.begin());
    return out;
}

std::array<const QString*, 6> SchoolSettings::institutionLines() const {
    return {&InstitutionLine1, &InstitutionLine2, &InstitutionLine3,
            &InstitutionLine4, &InstitutionLine5, &InstitutionLine6};
}

bool SchoolSettings::operator==(const SchoolSettings& o) const {
    for (std::size_t i = 0; i < texts().size(); ++i)
        if (*texts()[i] != *o.texts()[i])
            return false;
    return OffsetX == o.OffsetX && OffsetY == o.OffsetY && GradeWordsMode == o.GradeWordsMode &&
           UnusedFieldMode == o.UnusedFieldMode && PrintFont == o.PrintFont;
}
