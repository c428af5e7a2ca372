#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include "print/pagedrawers.h"
#include "print/printdata.h"

// The labels of the four preview pages: where each lies on its blank's picture, how wide it is,
// its font height and what it shows of the print data. One table per page; the window and the
// pictures of the blanks both walk them.

// What a label shows of the print data.
enum class Shows {
    Field,              // one text of the record or of the school settings as it stands
    CertificateNumber,  // code, series and number, two spaces between them
    AdditionalInfo,     // one line of the additional information
    Subject,            // one subject slot
    Grade,              // one grade slot with its words in brackets
    Nothing,            // always the empty text (the director's signature line)
    Duplicate,          // "Дубликат", visible only for a duplicate
};

struct PreviewLabel {
    int number;  // LabelN
    int x;       // position in the panel, pixels
    int y;
    int width;
    bool centred;    // otherwise the text starts at the label's left edge
    int fontHeight;  // pixels
    Shows shows;
    QString GraduateRecord::*recordField = nullptr;    // Shows::Field of the graduate
    QString SchoolSettings::*settingsField = nullptr;  // Shows::Field of the school
    int index = 0;                                     // Shows::AdditionalInfo, Subject, Grade
};

constexpr int kLabelHeight = 19;
// A blank's line lies this far below the top of the label written on it.
constexpr int kLineBelowLabelTop = 17;

// The four blanks in the order of PageKind.
struct PreviewPage {
    PageKind page;
    int panelNumber;
    std::vector<PreviewLabel> labels;
};

const std::vector<PreviewPage>& previewPages();
// The page's place in previewPages(), -1 for a page without a preview (the control list).
int pageIndex(PageKind page);
// The text a label shows for the print data, grades with their words.
QString labelText(const PreviewLabel& label, const PrintData& data, GradeWordsMode gradeWords);
// The font the pictures were designed with, at a pixel height.
QFont designFont(int pixelHeight);
