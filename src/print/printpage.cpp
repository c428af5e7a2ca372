#include "print/printpage.h"

namespace {

TemplatePage certificateTemplatePage(PageKind page) {
    return page == PageKind::TitleSpecial ? TemplatePage::TitleSpecial
                                          : TemplatePage::TitleOrdinary;
}

}  // namespace

void CheckPageValues(PageKind page, const PrintInputs& inputs) {
    if (page == PageKind::SupplementTitle)
        ReadLinePitch(inputs.templates);
    else if (page == PageKind::SupplementGrades)
        ReadRowPitch(inputs.templates);
}

void PrintPage(PrintDevice& device, PageKind page, const PrintInputs& inputs, PrintData& data) {
    switch (page) {
        case PageKind::TitleOrdinary:
        case PageKind::TitleSpecial:
            AssemblePrintData(data, inputs.row, inputs.subjects, inputs.settings,
                              ZPadSource::Fixed());
            PrintCertificateTitlePage(device, certificateTemplatePage(page), data, inputs);
            break;
        case PageKind::SupplementTitle:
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
    if (files.loadTemplatesAtStart)
        ReadTemplateFile(files.templatePath, inputs.templates);
    return inputs;
}
