#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "print/printpage.h"
#include "print/registertable.h"
#include "project/commandline.h"

// What the command line without a window is asked to do: exactly one of these per run.
enum class HeadlessAction {
    Help,               // -h, --help
    Version,            // --version
    Dative,             // --dative="Фамилия Имя Отчество"
    PrintPdf,           // --print-pdf=OUT.pdf
    PrintToPrinter,     // --printer=QUEUE (an empty name: the default queue)
    ExportCsv,          // --export-csv=OUT.csv
    ExportRegisterCsv,  // --export-register-csv=OUT.csv
    ImportCsv,          // --import-csv=IN.csv
    Summary,            // --summary (a text table) or --summary=OUT.pdf (the printed sheet)
    Check,              // --check: the check before printing, one finding a line
};

// The graduates a whole-class print takes by the summary's verdict on their grades.
enum class GraduateGroup {
    Qualified,  // --graduate=qualified: the grades earn the certificate with distinction
    Others,     // --graduate=others: everybody else
};

struct HeadlessOptions {
    HeadlessAction action = HeadlessAction::Help;
    QString target;  // the action's value: the output or input file, the queue, the name
    std::optional<PageKind> page;
    bool registerPage = false;           // --page=register
    int graduate = 0;                    // 1-based; 0 prints every graduate (or the group)
    std::optional<GraduateGroup> group;  // with graduate 0: only these graduates
    int from = 1;                        // with every graduate: the first one printed, 1-based
    int resolution = 600;
    // --margins: the unprintable margins of the PDF "printer" (or of the printer the check
    // measures for) at the left and at the top; one value gives both.
    double marginLeftMm = 0;
    double marginTopMm = 0;
    int firstNumber = 1;  // the register's first registration number
    // The register: its classes (every base= in order), the order on issuing the certificates
    // when given (--order-date=, --order-number=) and the sheet (--paper=A4|A3).
    QStringList registerProjects;
    std::optional<QString> orderDate;
    std::optional<QString> orderNumber;
    RegisterPaper paper = RegisterPaper::A4;
    bool duplicate = false;
    bool markup = false;  // --markup: the page's markup sheet for calibration, no graduate's data
    CommandLine files;    // base= and maket=, by their own rule

    bool printsPages() const {
        return action == HeadlessAction::PrintPdf || action == HeadlessAction::PrintToPrinter;
    }
    // The register is made (printed or exported), not only checked.
    bool makesRegister() const {
        return (registerPage && printsPages()) || action == HeadlessAction::ExportRegisterCsv;
    }
};

// The text that --help prints.
QString HeadlessUsage();

// Reads the arguments (without the program's own path) by one table of options for every action.
// Throws AppError with the message for the clerk when an option is unknown, repeated, lacks its
// value or does not fit the action.
HeadlessOptions ParseHeadlessOptions(const QStringList& arguments);
