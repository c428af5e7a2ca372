#pragma once

#include <QString>
#include <QStringList>

#include "print/printdata.h"
#include "print/printdevice.h"
#include "project/projectfiles.h"
#include "templates/templateset.h"

// The printed pages: the two certificate title pages, the supplement's title page and grades
// spread on their pre-printed blanks, and the control list on plain paper.
enum class PageKind { TitleOrdinary, TitleSpecial, SupplementTitle, SupplementGrades, ControlList };

// How a page's document is set up.
struct PageSetup {
    QString documentTitle;
    PageOrientation orientation;
    int pointSize;
    QString typeface;
};

// The typeface of the blanks: "Times New Roman" or "Bookman Old Style".
QString PrintFontFamily(PrintFont font);
// The page's document title, orientation and font; the control list is always
// "Times New Roman" 10 pt, the blanks 14 pt in `font`.
PageSetup PageSetupOf(PageKind page, PrintFont font);

// What a page routine reads from the main window when it prints.
struct PrintInputs {
    GraduateEntry row;        // the graduates list's current row (empty shown name: no graduate)
    QStringList subjects;     // the subject list
    SchoolSettings settings;  // school settings, the print offsets as typed, the three modes
    TemplateSet templates;
    bool duplicate = false;  // "Дубликат" on the certificate title pages
};

// Template values that a page routine converts before the printer dialog is shown, so that a
// bad value stops the command before anything is asked. Throw AppError.
double ReadLinePitch(const TemplateSet& templates);  // supplement title
double ReadRowPitch(const TemplateSet& templates);   // grades spread

// Each page function below is what a page routine does once the printer is chosen: it reads
// the printer's metrics, begins one document, draws the page and ends the document. A value
// that does not convert stops it with AppError after the document has been aborted, so nothing
// half-drawn reaches the printer.

// A certificate title page (`page` is TitleOrdinary or TitleSpecial). `data` was assembled
// before the printer dialog (AssemblePrintData with fixed pads).
void PrintCertificateTitlePage(PrintDevice& device, TemplatePage page, const PrintData& data,
                               const PrintInputs& inputs);

// The supplement's title page. Assembles `data` for `inputs.row` after the page font is set,
// with pads measured on the device.
void PrintSupplementTitlePage(PrintDevice& device, double linePitch, const PrintInputs& inputs,
                              PrintData& data);

// The supplement's grades spread. Assembles `data` like the title page of the supplement.
void PrintSupplementGradesPage(PrintDevice& device, double rowPitch, const PrintInputs& inputs,
                               PrintData& data);

// The control list of one graduate. Assembles `data` for `inputs.row` with fixed pads first;
// the padded Z marks are then emptied in `data` itself (a lone "Z" stays).
void PrintControlListPage(PrintDevice& device, const PrintInputs& inputs, PrintData& data);
