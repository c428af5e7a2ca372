#pragma once

#include <QString>
#include <QVector>
#include <optional>

#include "print/pagedrawers.h"
#include "templates/templateset.h"

// Where the texts of each blank go, as the page drawers place them, for the code that looks at a
// page without printing it: the check before printing and the markup sheet.

// How a box's text is placed on its line.
enum class FieldPlacement {
    Centred,      // the middle of the text on the middle of the box
    FromLeft,     // 2 mm inside the box's left end; 17 lines a line pitch apart
    SubjectRows,  // 3 mm inside the box's left end; 21 rows a row pitch apart, below the box
    GradeRows,    // centred in the box; 21 rows a row pitch apart, below the box
};

struct PageField {
    TemplateBox box;
    FieldPlacement placement;
};

// The page's name as the clerk knows it: "Титульный лист приложения".
QString PageKindName(PageKind page);
// The command-line name of the page: "supplement-title".
QString PageKindKey(PageKind page);
// The page whose command-line name the key is; none for another text.
std::optional<PageKind> PageKindOfKey(const QString& key);
constexpr PageKind kPageKinds[] = {PageKind::TitleOrdinary, PageKind::TitleSpecial,
                                   PageKind::SupplementTitle, PageKind::SupplementGrades,
                                   PageKind::ControlList};

// A box's short Russian name: "Фамилия", "Учреждение, 3-я строка", "Оценки правой страницы".
QString TemplateBoxName(TemplateBox box);

// The template page of a blank; none for the control list, which is plain paper.
std::optional<TemplatePage> TemplatePageOf(PageKind page);

// The boxes a blank prints into, in the order the page draws them ("Дубликат" first).
QVector<PageField> PageFields(PageKind page);

// The distance between the lines of a multi-line box, as typed.
QString LinePitchText(const TemplateSet& templates, FieldPlacement placement);
// How many lines a box of this placement holds: 1, 17 or 21.
int LineCount(FieldPlacement placement);
// The distance in mm from the box's left end to where its text starts (2 or 3), or -1 when
// centred.
double TextInset(FieldPlacement placement);
// The line of row `line` (1-based) of a box: 17 additional-information lines start on the box's
// Top; the grade rows lie one row pitch below each other from one pitch under the Top.
double LineTopMm(FieldPlacement placement, double topMm, double pitchMm, int line);
