#include "print/printdata.h"

#include <QHash>
#include <cmath>

#include "print/millimetres.h"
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

int padFor(const ZPadSource& pads, TemplatePage page, TemplateBox box, int fixedPad) {
    if (!pads.device)
        return fixedPad;
    return MeasuredPad(*pads.device, ParseBox(*pads.templates, page, box, kLength).length);
}

}  // namespace

bool PrintData::operator==(const PrintData& o) const {
    const auto self = record.personalFields();
    const auto other = o.record.personalFields();
    for (std::size_t i = 0; i < self.size(); ++i)
        if (*self[i] != *other[i])
            return false;
    return settings == o.settings && additionalInfo == o.additionalInfo &&
           subjectText == o.subjectText && gradeText == o.gradeText;
}

ZPadSource ZPadSource::Measured(PrintDevice& device, const TemplateSet& templates) {
    ZPadSource pads;
    pads.device = &device;
    pads.templates = &templates;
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
    if (row.displayName.isEmpty())
        return false;

    data = PrintData();
    // The pages of one graduate (the check draws them all one after another) read the same line:
    // it is parsed once.
    thread_local QString lastLine;
    thread_local GraduateRecord lastRecord;
    if (lastLine.isNull() || lastLine != row.recordLine) {
        lastRecord = ParseRecordLine(row.recordLine);
        lastLine = row.recordLine;
    }
    data.record = lastRecord;
    data.settings = settings;
    data.additionalInfo = data.record.additionalInfo;

    const ZMarkRule rule = ruleOf(settings.unusedFieldMode);
    if (rule.markLines) {
        const QString infoMark = mark(rule.padLines ? padFor(pads, TemplatePage::SupplementTitle,
                                                             TemplateBox::AdditionalInfo, 48)
                                                    : 0);
        for (QString& line : data.additionalInfo)
            if (line.isEmpty())
                line = infoMark;
    }

    // The grades of subjects still in the list, in the record's order; a grade is kept once for
    // every list line its subject equals. The lines are counted once per list, not once per
    // grade: a list of many thousand subjects costs one pass.
    thread_local QStringList countedList;
    thread_local QHash<QString, int> listLines;
    if (countedList.isEmpty() || countedList != subjects) {
        listLines.clear();
        for (const QString& line : subjects)
            ++listLines[line];
        countedList = subjects;
    }
    int slot = 0;
    for (const GradeEntry& grade : data.record.grades) {
        for (int n = listLines.value(grade.subject); n > 0 && slot < kSubjectSlots; --n) {
            data.subjectText[slot] = grade.subject;
            data.gradeText[slot] = grade.grade;
            ++slot;
        }
        if (slot == kSubjectSlots)
            break;
    }

    if (rule.markLines) {
        const QString subjectMark =
            mark(rule.padLines
                     ? padFor(pads, TemplatePage::SupplementGrades, TemplateBox::LeftSubjects, 28)
                     : 0);
        for (QString& text : data.subjectText)
            if (text.isEmpty())
                text = subjectMark;
    }
    if (rule.markGrades) {
        const QString gradeMark = mark(pads.device ? 0 : 10);
        for (QString& text : data.gradeText)
            if (text.isEmpty())
                text = gradeMark;
    }
    return true;
}
