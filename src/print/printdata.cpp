#include "print/printdata.h"

#include <cmath>

#include "print/printdevice.h"
#include "print/printgeometry.h"
#include "templates/templateset.h"

namespace {

// Which unused lines get a "Z" in each mode, and whether a pad of spaces stands before it.
struct ZMarkRule {
    UnusedFieldMode mode;
    bool markLines;  // additional information and subject slots
    bool padLines;
    bool markGrades;  // grade slots (always padded)
};

constexpr ZMarkRule kZMarkRules[] = {
    {UnusedFieldMode::ZCentredEachLine, true, true, false},
    {UnusedFieldMode::ZLeftEachLine, true, false, false},
    {UnusedFieldMode::ZTwoPerLine, true, true, true},
    {UnusedFieldMode::ZOneForAll, false, false, false},
    {UnusedFieldMode::ZNone, false, false, false},
};

ZMarkRule ruleOf(UnusedFieldMode mode) {
    for (const ZMarkRule& rule : kZMarkRules)
        if (rule.mode == mode)
            return rule;
    return {mode, false, false, false};
}

QString mark(int pad) {
    return QString(pad, u' ') + u'Z';
}

int padFor(const ZPadSource& pads, const QString& lengthText, int fixedPad) {
    if (!pads.device)
        return fixedPad;
    return MeasuredPad(*pads.device, ParseMm(lengthText));
}

}  // namespace

std::array<QString*, 12> PrintData::graduateFields() {
    return {&SurnameNom, &FirstNameNom, &PatronymicNom, &SurnameDat, &FirstNameDat, &PatronymicDat,
            &BirthDay,   &BirthMonth,   &BirthYear,     &CertCode,   &CertSeries,   &CertNumber};
}

bool PrintData::operator==(const PrintData& o) const {
    auto self = const_cast<PrintData*>(this)->graduateFields();
    auto other = const_cast<PrintData&>(o).graduateFields();
    for (size_t i = 0; i < self.size(); ++i)
        if (*self[i] != *other[i])
            return false;
    return AdditionalInfo == o.AdditionalInfo && SubjectText == o.SubjectText &&
           GradeText == o.GradeText && GraduationYear == o.GraduationYear &&
           InstitutionLine1 == o.InstitutionLine1 && InstitutionLine2 == o.InstitutionLine2 &&
           InstitutionLine3 == o.InstitutionLine3 && InstitutionLine4 == o.InstitutionLine4 &&
           InstitutionLine5 == o.InstitutionLine5 && InstitutionLine6 == o.InstitutionLine6 &&
           IssueDay == o.IssueDay && IssueMonth == o.IssueMonth && IssueYear == o.IssueYear &&
           DirectorName == o.DirectorName;
}

ZPadSource ZPadSource::Measured(PrintDevice& device, const TemplateSet& templates) {
    ZPadSource pads;
    pads.device = &device;
    pads.additionalInfoLength =
        templates.box(TemplatePage::SupplementTitle, TemplateBox::AdditionalInfo).Length;
    pads.subjectsLength =
        templates.box(TemplatePage::SupplementGrades, TemplateBox::LeftSubjects).Length;
    return pads;
}

int MeasuredPad(PrintDevice& device, double lengthMm) {
    const PrinterMetrics metrics = ReadPrinterMetrics(device);
    const int spaceWidth = device.textWidth(QStringLiteral(" "));
    if (spaceWidth <= 0)
        return 0;
    const double n =
        std::nearbyint(static_cast<double>(MmToDotsX(metrics, lengthMm)) / spaceWidth * 0.5 - 2);
    // A pad wider than any sheet would only come from an absurd template value.
    return n > 0 ? static_cast<int>(std::min(n, 10000.0)) : 0;
}

bool AssemblePrintData(PrintData& data, const GraduateEntry& row, const QStringList& subjects,
                       const SchoolSettings& settings, const ZPadSource& pads) {
    if (row.DisplayName.isEmpty())
        return false;

    data = PrintData();
    data.GraduationYear = settings.GraduationYear;
    data.InstitutionLine1 = settings.InstitutionLine1;
    data.InstitutionLine2 = settings.InstitutionLine2;
    data.InstitutionLine3 = settings.InstitutionLine3;
    data.InstitutionLine4 = settings.InstitutionLine4;
    data.InstitutionLine5 = settings.InstitutionLine5;
    data.InstitutionLine6 = settings.InstitutionLine6;
    data.IssueDay = settings.IssueDay;
    data.IssueMonth = settings.IssueMonth;
    data.IssueYear = settings.IssueYear;
    data.DirectorName = settings.DirectorName;

    const QStringList pieces = SplitText(row.RecordLine, u'|');
    auto piece = [&](int i) { return i < pieces.size() ? pieces.at(i) : QString(); };
    int i = 0;
    for (QString* field : data.graduateFields())
        *field = piece(i++);
    for (QString& line : data.AdditionalInfo)
        line = piece(i++);

    const ZMarkRule rule = ruleOf(settings.UnusedFieldMode);
    if (rule.markLines) {
        const QString infoMark =
            mark(rule.padLines ? padFor(pads, pads.additionalInfoLength, 48) : 0);
        for (QString& line : data.AdditionalInfo)
            if (line.isEmpty())
                line = infoMark;
    }

    // The grades of subjects still in the list, in the record's order; a piece is kept once for
    // every list line it equals.
    QStringList kept;
    for (int p = kRecordFixedPieces; p < pieces.size(); ++p) {
        const QString subject = SplitText(pieces.at(p), u'#').at(0);
        for (const QString& line : subjects)
            if (line == subject)
                kept.append(pieces.at(p));
    }
    for (int k = 0; k < kSubjectSlots && k < kept.size(); ++k) {
        const QStringList parts = SplitText(kept.at(k), u'#');
        data.SubjectText[k] = parts.at(0);
        data.GradeText[k] = parts.size() > 1 ? parts.at(1) : QString();
    }

    if (rule.markLines) {
        const QString subjectMark = mark(rule.padLines ? padFor(pads, pads.subjectsLength, 28) : 0);
        for (QString& text : data.SubjectText)
            if (text.isEmpty())
                text = subjectMark;
    }
    if (rule.markGrades) {
        const QString gradeMark = mark(pads.device ? 0 : 10);
        for (QString& text : data.GradeText)
            if (text.isEmpty())
                text = gradeMark;
    }
    return true;
}
