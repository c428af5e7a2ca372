#pragma once

#include "print/pagedrawers.h"
#include "project/commandline.h"
#include "project/projectfiles.h"

// The one road from a page kind to the printer, shared by the window's print commands, the
// command line and the checks: every printed sheet of the program goes through PrintPage.

// Converts the template values that a page needs before anything is drawn (the line pitch of
// the supplement's title page, the row pitch of its grades spread), so that a bad value stops a
// print command before the printer dialog is shown. Throws AppError.
void CheckPageValues(PageKind page, const PrintInputs& inputs);

// No sheet the program prints on shows more characters of one text than this: an A3 sheet filled
// edge to edge with the smallest type it prints (8 points, lines 3.5 mm apart) holds about 120
// lines of about 230 letters. A longer text is refused before it is laid out: the clerk has to
// shorten it, and the program is spared a layout that no sheet could show.
constexpr qsizetype kLongestPrintableText = 30000;

// Throws AppError naming the first text of the graduate of `inputs.row` or of the school that is
// longer than kLongestPrintableText, with its length.
void RefuseOverlongTexts(const PrintInputs& inputs);

// Prints one sheet of `page` for the graduate of `inputs.row` on `device`, as a print command
// does once the printer is chosen: assembles `data` (with the Z pads measured on the device for
// the two supplement pages, fixed pads otherwise), begins one document, draws it and ends it. A
// text longer than any sheet can show (RefuseOverlongTexts) throws AppError before anything is
// begun; a value that does not convert aborts the document and throws AppError.
void PrintPage(PrintDevice& device, PageKind page, const PrintInputs& inputs, PrintData& data);
// The same, returning the print data it assembled for the sheet.
PrintData PrintPage(PrintDevice& device, PageKind page, const PrintInputs& inputs);

// What printing takes from a project read from its files, as the command line prints and checks
// it: the subject list, the school settings, the template file named by `files` (the standard
// templates when none is named) and the duplicate mark; no graduate yet. Throws AppError when the
// template file cannot be read.
PrintInputs ProjectPrintInputs(const ProjectData& project, const CommandLine& files,
                               bool duplicate);
