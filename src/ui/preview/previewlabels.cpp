/*
 * Builds the fixed label tables of the four preview pages and answers questions about them. A
 * builder in the anonymous namespace makes each page's labels. previewPages() calls all four
 * builders once, on its first call, and keeps the result in a function-local static that lives for
 * the rest of the run. pageIndex searches that vector for a PageKind. labelText turns one label
 * and the print data into its text according to the label's Shows kind, and designFont gives the
 * font the pictures are drawn in.
 */
#include "ui/preview/previewlabels.h"

#include "print/printgeometry.h"

namespace {

// A centred label showing one member of the graduate record. The settings pointer stays null, so
// labelText reads the record. The member pointer's class picks between the two overloads, so the
// tables need no tag.
PreviewLabel field(int number, int x, int y, int width, int fontHeight,
                   QString GraduateRecord::*text) {
    return {number, x, y, width, true, fontHeight, Shows::Field, text, nullptr};
}

// The school-settings twin: the record pointer stays null, which makes labelText take
// settingsField instead.
PreviewLabel field(int number, int x, int y, int width, int fontHeight,
                   QString SchoolSettings::*text) {
    return {number, x, y, width, true, fontHeight, Shows::Field, nullptr, text};
}

PreviewLabel other(int number, int x, int y, int width, Shows shows) {
    // A centred label that shows no single field, always 15 pixels high; the two member pointers
    // and the index keep their defaults (null, null, 0).
    return {number, x, y, width, true, 15, shows};
}

using R = GraduateRecord;
using S = SchoolSettings;

// Ordinary certificate title (Panel4) and special-issue certificate title (Panel1): the same
// fields in the same order on two blanks whose lines lie at other heights.
std::vector<PreviewLabel> titleOrdinaryLabels() {
    return {
        field(127, 432, 119, 345, 13, &R::SurnameDat),
        field(128, 432, 141, 345, 13, &R::FirstNameDat),
        field(129, 432, 163, 345, 13, &R::PatronymicDat),
        field(130, 580, 201, 68, 15, &S::GraduationYear),
        field(131, 432, 227, 345, 13, &S::InstitutionLine1),
        field(132, 432, 249, 345, 13, &S::InstitutionLine2),
        field(133, 432, 271, 345, 13, &S::InstitutionLine3),
        field(134, 432, 294, 345, 13, &S::InstitutionLine4),
        field(135, 432, 316, 345, 13, &S::InstitutionLine5),
        field(136, 432, 340, 345, 13, &S::InstitutionLine6),
        field(137, 510, 391, 30, 15, &S::IssueDay),
        field(138, 549, 391, 96, 15, &S::IssueMonth),
        field(139, 661, 391, 27, 15, &S::IssueYear),
        other(140, 609, 476, 176, Shows::Nothing),
        other(142, 732, 9, 68, Shows::Duplicate),
    };
}

// Entry for entry the same shape as titleOrdinaryLabels: only the label numbers, the y values and
// the x of the year, signature and duplicate labels differ (for example, 578 against 580 for the
// year).
std::vector<PreviewLabel> titleSpecialLabels() {
    return {
        field(1, 432, 128, 345, 13, &R::SurnameDat),
        field(2, 432, 150, 345, 13, &R::FirstNameDat),
        field(3, 432, 172, 345, 13, &R::PatronymicDat),
        field(4, 578, 212, 68, 15, &S::GraduationYear),
        field(5, 432, 245, 345, 13, &S::InstitutionLine1),
        field(6, 432, 267, 345, 13, &S::InstitutionLine2),
        field(7, 432, 289, 345, 13, &S::InstitutionLine3),
        field(8, 432, 312, 345, 13, &S::InstitutionLine4),
        field(9, 432, 334, 345, 13, &S::InstitutionLine5),
        field(10, 432, 356, 345, 13, &S::InstitutionLine6),
        field(11, 510, 418, 30, 15, &S::IssueDay),
        field(12, 549, 418, 96, 15, &S::IssueMonth),
        field(13, 661, 418, 27, 15, &S::IssueYear),
        other(14, 600, 478, 176, Shows::Nothing),
        other(143, 730, 12, 68, Shows::Duplicate),
    };
}

// Supplement title (Panel2): all fonts 15 pixels high.
std::vector<PreviewLabel> supplementTitleLabels() {
    // The label numbers do not follow position: the birth day, month and year are 20, 21 and 19,
    // so each number must stay paired with its place.
    std::vector<PreviewLabel> labels = {
        other(15, 516, 168, 169, Shows::CertificateNumber),
        field(16, 416, 223, 372, 15, &R::SurnameNom),
        field(17, 416, 249, 372, 15, &R::FirstNameNom),
        field(18, 416, 274, 372, 15, &R::PatronymicNom),
        field(20, 488, 330, 31, 15, &R::BirthDay),
        field(21, 528, 330, 71, 15, &R::BirthMonth),
        field(19, 603, 330, 36, 15, &R::BirthYear),  // four digits, "2008"
    };
    // The additional-information lines from top to bottom: label number and y.
    const std::pair<int, int> info[kAdditionalInfoLines] = {
        {22, 40},  {23, 62},  {25, 84},  {24, 106}, {26, 130}, {27, 152},
        {28, 174}, {29, 196}, {37, 219}, {36, 241}, {35, 263}, {34, 285},
        {30, 309}, {31, 331}, {33, 353}, {32, 375}, {38, 398},
    };
    // The slot is the line's place from top to bottom, not its label number. For example, k = 3
    // becomes label 24 at y 106 and shows data.AdditionalInfo[3]. Every info line is left-aligned
    // at x 12 and 389 pixels wide.
    for (int k = 0; k < kAdditionalInfoLines; ++k)
        labels.push_back({info[k].first, 12, info[k].second, 389, false, 15, Shows::AdditionalInfo,
                          nullptr, nullptr, k});
    // The issue date at the foot repeats the settings' day, month and year, centred like the
    // title's.
    labels.push_back(field(39, 80, 435, 31, 15, &S::IssueDay));
    labels.push_back(field(40, 120, 435, 71, 15, &S::IssueMonth));
    labels.push_back(field(41, 208, 435, 20, 15, &S::IssueYear));
    // The signature line stays empty.
    labels.push_back(other(42, 152, 508, 236, Shows::Nothing));
    return labels;
}

// Supplement grades spread (Panel3): 21 rows on each page, every label left-aligned, 15 pixels.
// Row r of the left page shows slot r - 1, row r of the right page slot r + 20.
std::vector<PreviewLabel> supplementGradesLabels() {
    // One label of the spread: its number and its own y, since the four cells of a row sit a pixel
    // or two apart.
    struct Cell {
        int number;
        int y;
    };
    // Per row: left subject, left grade, right subject, right grade.
    const Cell rows[21][4] = {
        {{50, 59}, {43, 61}, {87, 60}, {107, 62}},
        {{44, 83}, {45, 85}, {88, 84}, {108, 86}},
        {{46, 107}, {47, 109}, {89, 108}, {109, 110}},
        {{48, 132}, {49, 133}, {90, 133}, {110, 134}},
        {{51, 156}, {52, 157}, {91, 157}, {111, 158}},
        {{53, 180}, {54, 181}, {92, 181}, {112, 182}},
        {{55, 204}, {56, 205}, {93, 205}, {113, 206}},
        {{57, 228}, {58, 229}, {94, 229}, {114, 230}},
        {{59, 252}, {60, 253}, {95, 253}, {115, 254}},
        {{61, 277}, {62, 278}, {96, 278}, {116, 279}},
        {{63, 301}, {64, 302}, {97, 302}, {117, 303}},
        {{65, 325}, {66, 326}, {98, 326}, {118, 327}},
        {{67, 349}, {68, 350}, {99, 350}, {119, 351}},
        {{69, 373}, {70, 374}, {100, 374}, {120, 375}},
        {{71, 397}, {72, 398}, {101, 398}, {121, 399}},
        {{73, 421}, {74, 422}, {102, 422}, {122, 423}},
        {{75, 445}, {76, 446}, {103, 446}, {123, 447}},
        {{77, 469}, {78, 470}, {104, 470}, {124, 471}},
        {{79, 493}, {80, 494}, {105, 494}, {125, 495}},
        {{81, 517}, {82, 518}, {106, 518}, {126, 519}},
        {{83, 541}, {84, 542}, {85, 542}, {86, 543}},
    };
    // What all 21 cells of a column share, with firstSlot being the slot of its top row.
    struct Column {
        int x;
        int width;
        Shows shows;
        int firstSlot;
    };
    const Column columns[4] = {{32, 231, Shows::Subject, 0},
                               {286, 100, Shows::Grade, 0},
                               {424, 231, Shows::Subject, 21},
                               {678, 100, Shows::Grade, 21}};
    // Labels are appended column by column: the left subjects, then the left grades, then the
    // right subjects, then the right grades, 84 in all. For example, the bottom right grade (label
    // 86, y 543) shows slot 21 + 20 = 41.
    std::vector<PreviewLabel> labels;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 21; ++r)
            labels.push_back({rows[r][c].number, columns[c].x, rows[r][c].y, columns[c].width,
                              false, 15, columns[c].shows, nullptr, nullptr,
                              columns[c].firstSlot + r});
    return labels;
}

}  // namespace

const std::vector<PreviewPage>& previewPages() {
    // Each entry holds its kind, the panel number and the labels.
    static const std::vector<PreviewPage> pages = {
        {PageKind::TitleOrdinary, 4, titleOrdinaryLabels()},
        {PageKind::TitleSpecial, 1, titleSpecialLabels()},
        {PageKind::SupplementTitle, 2, supplementTitleLabels()},
        {PageKind::SupplementGrades, 3, supplementGradesLabels()},
    };
    return pages;
}

// A linear search over the pages built by previewPages().
int pageIndex(PageKind page) {
    const auto& pages = previewPages();
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].page == page)
            return int(i);
    return -1;
}

QString labelText(const PreviewLabel& label, const PrintData& data, GradeWordsMode gradeWords) {
    switch (label.shows) {
        case Shows::Field:
            // Whichever member pointer field() set decides the source; the other pointer is null.
            return label.recordField ? data.record.*label.recordField
                                     : data.settings.*label.settingsField;
        case Shows::CertificateNumber:
            // For example, code "A", series "B" and number "123" give "A  B  123".
            return data.record.CertCode + QStringLiteral("  ") + data.record.CertSeries +
                   QStringLiteral("  ") + data.record.CertNumber;
        case Shows::AdditionalInfo:
            // label.index lies from 0 to kAdditionalInfoLines - 1 for information lines and from 0
            // to 41 for subject and grade slots, as the builders set it.
            return data.AdditionalInfo[label.index];
        case Shows::Subject:
            return data.SubjectText[label.index];
        case Shows::Grade:
            return GradeWithWords(data.GradeText[label.index], gradeWords);
        case Shows::Nothing:
        // Both fall through to the empty text; labelText supplies no text for the duplicate label.
        case Shows::Duplicate:
            break;
    }
    return QString();
}

QFont designFont(int pixelHeight) {
    QFont font(QStringLiteral("Times New Roman"));
    // Sized in pixels, not points, so the height matches the labels' pixel heights whatever the
    // screen's resolution.
    font.setPixelSize(pixelHeight);
    return font;
}
