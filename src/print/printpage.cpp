/*
 * Checks and prints one sheet for one graduate. PrintPage first checks the school's texts and the
 * graduate's record against kLongestPrintableText. It then chooses the drawer by page kind: title
 * pages have their data assembled here with fixed Z pads, and the two supplement pages take a
 * pitch read from the templates. CheckPageValues reads those same pitches ahead of time, so a bad
 * value throws before any printing starts. ProjectPrintInputs builds the inputs a command-line run
 * shares, with no graduate row set.
 */
#include "print/printpage.h"

#include "base/apperror.h"
#include "records/graduatefields.h"

namespace {

// The school's texts in the order of the settings file, as the check names them.
const char* const kSchoolTextNames[] = {"Год окончания",          "Учреждение, 1-я строка",
                                        "Учреждение, 2-я строка", "Учреждение, 3-я строка",
                                        "Учреждение, 4-я строка", "Учреждение, 5-я строка",
                                        "Учреждение, 6-я строка", "День выдачи",
                                        "Месяц выдачи",           "Год выдачи",
                                        "ФИО директора"};

// A text of any length as a message quotes it: its first 40 characters.
QString shortQuote(const QString& text) {
    // A text over 40 characters keeps 39 of them plus an ellipsis, so a 50-character subject is
    // quoted as 39 characters and "…" inside the guillemets.
    return u'«' + (text.size() > 40 ? text.left(39) + u'…' : text) + u'»';
}

// Never returns, so each check loop stops at the first overlong text; `whose` is appended
// directly, so it is either empty or begins with a space.
[[noreturn]] void refuseOverlong(const QString& field, const QString& whose, qsizetype length) {
    throw AppError(QStringLiteral("%1%2 длиннее, чем помещается на любом листе: %3 знаков (не "
                                  "больше %4). Сократите его.")
                       .arg(field, whose)
                       .arg(length)
                       .arg(kLongestPrintableText));
}

// Any kind other than TitleSpecial maps to TitleOrdinary; PrintPage calls it only for the two
// title kinds.
TemplatePage certificateTemplatePage(PageKind page) {
    return page == PageKind::TitleSpecial ? TemplatePage::TitleSpecial
                                          : TemplatePage::TitleOrdinary;
}

}  // namespace

// The pitches read here are thrown away: only the exception matters. Other page kinds have nothing
// to convert.
void CheckPageValues(PageKind page, const PrintInputs& inputs) {
    if (page == PageKind::SupplementTitle)
        ReadLinePitch(inputs.templates);
    else if (page == PageKind::SupplementGrades)
        ReadRowPitch(inputs.templates);
}

void RefuseOverlongTexts(const PrintInputs& inputs) {
    const auto texts = inputs.settings.texts();
    // Each text's index picks its name from kSchoolTextNames, so the two lists must keep the same
    // order.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i]->size() > kLongestPrintableText)
            refuseOverlong(QStringLiteral("Поле «%1»").arg(QString::fromUtf8(kSchoolTextNames[i])),
                           QString(), texts[i]->size());
    // The longest piece of the record line first, so that an ordinary line costs one pass.
    const QString& line = inputs.row.recordLine;
    // An empty displayName means no graduate is set, so only the school's texts are checked.
    if (inputs.row.displayName.isEmpty() || line.size() <= kLongestPrintableText)
        return;
    const GraduateRecord r = ParseRecordLine(line);
    // The graduate is named in each message by the trimmed nominative surname, quoted in its short
    // form.
    const QString whose = QStringLiteral(" выпускника %1").arg(shortQuote(r.surnameNom.trimmed()));
    const auto personal = r.personalFields();
    for (std::size_t i = 0; i < personal.size(); ++i)
        if (personal[i]->size() > kLongestPrintableText)
            refuseOverlong(QStringLiteral("Поле «%1»").arg(PersonalFieldName(int(i))), whose,
                           personal[i]->size());
    for (int i = 0; i < kAdditionalInfoLines; ++i)
        if (r.additionalInfo[i].size() > kLongestPrintableText)
            refuseOverlong(QStringLiteral("Дополнительные сведения, строка %1").arg(i + 1), whose,
                           r.additionalInfo[i].size());
    // Each subject is checked before its grade, and the grade's message names the subject it
    // belongs to.
    for (const GradeEntry& g : r.grades) {
        if (g.subject.size() > kLongestPrintableText)
            refuseOverlong(QStringLiteral("Предмет %1").arg(shortQuote(g.subject)), whose,
                           g.subject.size());
        if (g.grade.size() > kLongestPrintableText)
            refuseOverlong(QStringLiteral("Оценка по предмету %1").arg(shortQuote(g.subject)),
                           whose, g.grade.size());
    }
}

void PrintPage(PrintDevice& device, PageKind page, const PrintInputs& inputs, PrintData& data) {
    // Runs for every page kind, including pages that draw no text of the graduate.
    RefuseOverlongTexts(inputs);
    switch (page) {
        case PageKind::TitleOrdinary:
        case PageKind::TitleSpecial:
            AssemblePrintData(data, inputs.row, inputs.subjects, inputs.settings,
                              ZPadSource::Fixed());
            PrintCertificateTitlePage(device, certificateTemplatePage(page), data, inputs);
            break;
        case PageKind::SupplementTitle:
            // The pitch is read again here, so a bad value throws even when CheckPageValues was
            // not called first.
            PrintSupplementTitlePage(device, ReadLinePitch(inputs.templates), inputs, data);
            break;
        case PageKind::SupplementGrades:
            PrintSupplementGradesPage(device, ReadRowPitch(inputs.templates), inputs, data);
            break;
        case PageKind::ControlList:
            PrintControlListPage(device, inputs, data);
            break;
    }
}

PrintData PrintPage(PrintDevice& device, PageKind page, const PrintInputs& inputs) {
    PrintData data;
    PrintPage(device, page, inputs, data);
    return data;
}

PrintInputs ProjectPrintInputs(const ProjectData& project, const CommandLine& files,
                               bool duplicate) {
    PrintInputs inputs;
    inputs.subjects = SubjectLines(project.subjectsText);
    inputs.settings = project.settings;
    inputs.duplicate = duplicate;
    // Without this flag, `templates` keeps the value it had in a freshly built PrintInputs.
    if (files.loadTemplatesAtStart)
        ReadTemplateFile(files.templatePath, inputs.templates);
    return inputs;
}
