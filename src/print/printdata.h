#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "project/projectfiles.h"
#include "records/graduaterecord.h"

class PrintDevice;
class TemplateSet;

// All the subject rows the supplement's grades spread can hold: 21 on each page.
constexpr int kSubjectSlots = 42;

// One graduate's texts ready for the pages, the preview, the control list and the CSV export:
// the graduate's record as its line holds it, the school settings beside it, and the lines the
// pages print: the additional information, the grades filtered against the subject list, the
// unused lines already marked with "Z". Grades are kept as typed (no grade words).
struct PrintData {
    GraduateRecord record;
    SchoolSettings settings;
    std::array<QString, kAdditionalInfoLines> additionalInfo;
    std::array<QString, kSubjectSlots> subjectText;
    std::array<QString, kSubjectSlots> gradeText;

    bool operator==(const PrintData& o) const;
};

// Where the runs of spaces before the "Z" marks come from.
struct ZPadSource {
    // The preview's fixed pads, also used by the control list and the CSV export: 48 spaces
    // before an additional-information Z, 28 before a subject Z, 10 before a grade Z.
    static ZPadSource Fixed() { return {}; }
    // A print started from the preview: the pads are measured on the printer in the font it
    // currently holds, for the supplement title's additional-information box length and the
    // grades spread's left subject box length (taken as texts from `templates` and converted when
    // needed); a grade Z gets no pad.
    static ZPadSource Measured(PrintDevice& device, const TemplateSet& templates);

    PrintDevice* device = nullptr;
    const TemplateSet* templates = nullptr;  // where the two lengths are read, when measured
};

// The number of spaces that brings a Z near the middle of a line `lengthMm` long, measured on the
// printer: round(dots of the length / width of a space × 0.5 − 2); 0 when that is not positive.
int MeasuredPad(PrintDevice& device, double lengthMm);

// Builds `data` for one row of the graduates list. A row without a graduate (the empty list's
// placeholder row, whose shown name is empty) leaves `data` as it was and returns false.
// `subjects` is the subject list (its non-empty lines). The Z marks follow
// `settings.unusedFieldMode`. Measuring pads may throw AppError for a length that is not a number.
bool AssemblePrintData(PrintData& data, const GraduateEntry& row, const QStringList& subjects,
                       const SchoolSettings& settings, const ZPadSource& pads);
