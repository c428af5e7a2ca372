/*
 * Lets callers walk the eleven free texts in settings-file order instead of naming each field. The
 * const texts() reuses the one non-const list, so the two cannot disagree on order. operator==
 * compares the texts through that list plus the offsets and three modes. A text left out of
 * texts() would therefore go uncompared.
 */
#include "project/schoolsettings.h"

#include <QStringList>
#include <algorithm>

#include "records/declension.h"

std::array<QString*, 11> SchoolSettings::texts() {
    return {&graduationYear,   &institutionLine1, &institutionLine2, &institutionLine3,
            &institutionLine4, &institutionLine5, &institutionLine6, &issueDay,
            &issueMonth,       &issueYear,        &directorName};
}

std::array<const QString*, 11> SchoolSettings::texts() const {
    // The cast only reads; the pointers are copied into const ones.
    auto fields = const_cast<SchoolSettings*>(this)->texts();
    std::array<const QString*, 11> out;
    std::copy(fields.begin(), fields.end(), out.begin());
    return out;
}

QString SchoolSettings::institutionHeading() const {
    QStringList name;
    // Blank lines are skipped and inner runs of spaces collapse: "  МБОУ  ", "", "СОШ №1" join as
    // "МБОУ СОШ №1".
    for (const QString* line : institutionLines())
        if (!line->trimmed().isEmpty())
            name << line->simplified();
    return NominativeSchoolName(name.join(u' '));
}

std::array<const QString*, 6> SchoolSettings::institutionLines() const {
    return {&institutionLine1, &institutionLine2, &institutionLine3,
            &institutionLine4, &institutionLine5, &institutionLine6};
}

bool SchoolSettings::operator==(const SchoolSettings& o) const {
    for (std::size_t i = 0; i < texts().size(); ++i)
        if (*texts()[i] != *o.texts()[i])
            return false;
    return offsetX == o.offsetX && offsetY == o.offsetY && gradeWordsMode == o.gradeWordsMode &&
           unusedFieldMode == o.unusedFieldMode && printFont == o.printFont;
}
