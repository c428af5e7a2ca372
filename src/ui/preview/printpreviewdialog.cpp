#include "ui/preview/printpreviewdialog.h"

#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QtMath>
#include <vector>

#include "print/printgeometry.h"
#include "ui/common/windowstyle.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The labels of the four pages

// What a label shows of the print data.
enum class Shows {
    Field,              // one text of PrintData as it stands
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

PreviewLabel field(int number, int x, int y, int width, int fontHeight,
                   QString GraduateRecord::*text) {
    return {number, x, y, width, true, fontHeight, Shows::Field, text, nullptr};
}

PreviewLabel field(int number, int x, int y, int width, int fontHeight,
                   QString SchoolSettings::*text) {
    return {number, x, y, width, true, fontHeight, Shows::Field, nullptr, text};
}

PreviewLabel other(int number, int x, int y, int width, Shows shows) {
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
    for (int k = 0; k < kAdditionalInfoLines; ++k)
        labels.push_back({info[k].first, 12, info[k].second, 389, false, 15, Shows::AdditionalInfo,
                          nullptr, nullptr, k});
    labels.push_back(field(39, 80, 435, 31, 15, &S::IssueDay));
    labels.push_back(field(40, 120, 435, 71, 15, &S::IssueMonth));
    labels.push_back(field(41, 208, 435, 20, 15, &S::IssueYear));
    labels.push_back(other(42, 152, 508, 236, Shows::Nothing));
    return labels;
}

// Supplement grades spread (Panel3): 21 rows on each page, every label left-aligned, 15 pixels.
// Row r of the left page shows slot r - 1, row r of the right page slot r + 20.
std::vector<PreviewLabel> supplementGradesLabels() {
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
    std::vector<PreviewLabel> labels;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 21; ++r)
            labels.push_back({rows[r][c].number, columns[c].x, rows[r][c].y, columns[c].width,
                              false, 15, columns[c].shows, nullptr, nullptr,
                              columns[c].firstSlot + r});
    return labels;
}

// The four blanks in the order of PageKind.
struct PreviewPage {
    PageKind page;
    int panelNumber;
    std::vector<PreviewLabel> labels;
};

const std::vector<PreviewPage>& previewPages() {
    static const std::vector<PreviewPage> pages = {
        {PageKind::TitleOrdinary, 4, titleOrdinaryLabels()},
        {PageKind::TitleSpecial, 1, titleSpecialLabels()},
        {PageKind::SupplementTitle, 2, supplementTitleLabels()},
        {PageKind::SupplementGrades, 3, supplementGradesLabels()},
    };
    return pages;
}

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
            return label.recordField ? data.record.*label.recordField
                                     : data.settings.*label.settingsField;
        case Shows::CertificateNumber:
            return data.record.CertCode + QStringLiteral("  ") + data.record.CertSeries +
                   QStringLiteral("  ") + data.record.CertNumber;
        case Shows::AdditionalInfo:
            return data.AdditionalInfo[label.index];
        case Shows::Subject:
            return data.SubjectText[label.index];
        case Shows::Grade:
            return GradeWithWords(data.GradeText[label.index], gradeWords);
        case Shows::Nothing:
        case Shows::Duplicate:
            break;
    }
    return QString();
}

QFont designFont(int pixelHeight) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixelHeight);
    return font;
}

// ---------------------------------------------------------------------------------------------
// The pictures of the blanks

constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 572;
constexpr int kPictureOffset = 3;  // the picture's place in its panel

struct BlankColours {
    QColor paper;
    QColor ink;     // the blank's printed texts
    QColor rule;    // the lines to write on
    QColor accent;  // frames and ornament
};

enum class Style { Regular, Italic, Bold, Note, Heading, Title, Number };

// A text printed on the blank, placed beside one of the page's labels or at a fixed point.
enum class At {
    Before,  // ends `dx` pixels left of the label (or at x = dx)
    After,   // starts `dx` pixels right of the label's end (or at x = dx)
    Centre,  // centred on the label's middle shifted by dx (or on x = dx)
};
struct Caption {
    int label;  // index in the page's label table; -1 for a fixed point
    At at;
    int dx;
    int dy;  // the baseline: below the label's top, or the y of a fixed point
    const char* text;
    Style style;
};

QFont captionFont(Style style) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleStrategy(QFont::PreferAntialias);
    switch (style) {
        case Style::Regular:
            font.setPixelSize(14);
            break;
        case Style::Italic:
            font.setPixelSize(14);
            font.setItalic(true);
            break;
        case Style::Bold:
            font.setPixelSize(13);
            font.setBold(true);
            break;
        case Style::Note:
            font.setPixelSize(10);
            font.setItalic(true);
            break;
        case Style::Heading:
            font.setPixelSize(13);
            font.setBold(true);
            font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
            break;
        case Style::Title:
            font.setPixelSize(34);
            font.setBold(true);
            font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
            break;
        case Style::Number:
            font.setFamily(QStringLiteral("Courier New"));
            font.setPixelSize(17);
            font.setBold(true);
            break;
    }
    return font;
}

void drawCaption(QPainter& p, const Caption& c, const std::vector<PreviewLabel>& labels,
                 const BlankColours& colours) {
    const QString text = QString::fromUtf8(c.text);
    p.setFont(captionFont(c.style));
    p.setPen(c.style == Style::Number ? QColor(150, 30, 30) : colours.ink);
    const int width = p.fontMetrics().horizontalAdvance(text);
    int x = 0;
    int baseline = c.dy;
    if (c.label < 0) {
        x = c.at == At::Before ? c.dx - width : c.at == At::After ? c.dx : c.dx - width / 2;
    } else {
        const PreviewLabel& l = labels[c.label];
        baseline += l.y;
        switch (c.at) {
            case At::Before:
                x = l.x - c.dx - width;
                break;
            case At::After:
                x = l.x + l.width + c.dx;
                break;
            case At::Centre:
                x = l.x + l.width / 2 + c.dx - width / 2;
                break;
        }
    }
    p.drawText(QPoint(x, baseline), text);
}

// One page of the sheet: faint waves along its top and bottom, as on the protected paper of the
// blanks, and a frame; the frame is doubled where the page leaves room for it.
void drawPageFrame(QPainter& p, const QRect& page, bool doubled, const BlankColours& colours) {
    QColor faint = colours.accent;
    faint.setAlpha(60);
    p.setPen(QPen(faint, 1));
    for (int band = 0; band < 2; ++band) {
        const int base = band == 0 ? page.top() + 8 : page.bottom() - 8;
        for (int wave = 0; wave < 3; ++wave) {
            QPainterPath path;
            for (int x = page.left() + 8; x <= page.right() - 8; x += 2) {
                const double y = base + 3 * qSin((x + wave * 7) / 9.0) * (wave % 2 ? 1 : -1);
                if (x == page.left() + 8)
                    path.moveTo(x, y);
                else
                    path.lineTo(x, y);
            }
            p.drawPath(path);
        }
    }
    QColor frame = colours.accent;
    frame.setAlpha(150);
    p.setPen(QPen(frame, 2));
    p.drawRect(
        page.adjusted(doubled ? 4 : 2, doubled ? 4 : 2, doubled ? -4 : -2, doubled ? -4 : -2));
    if (doubled) {
        p.setPen(QPen(frame, 1));
        p.drawRect(page.adjusted(12, 12, -12, -12));
    }
}

// The lines of a form: one under every label the clerk's texts go onto.
// A line ends short of the fold and of the sheet's edge.
void drawFormLines(QPainter& p, const std::vector<PreviewLabel>& labels, int fold, int right,
                   const BlankColours& colours) {
    p.setPen(QPen(colours.rule, 1));
    for (const PreviewLabel& l : labels) {
        if (l.shows == Shows::Duplicate)
            continue;
        const int y = l.y + kLineBelowLabelTop;
        const int end = qMin(l.x + l.width, (l.x < fold ? fold : right) - 6);
        p.drawLine(l.x, y, end, y);
    }
}

// A simple crest for the cover of the certificate.
void drawCrest(QPainter& p, const QPoint& centre, const BlankColours& colours) {
    QPainterPath shield;
    const double w = 46;
    const double h = 56;
    const double left = centre.x() - w / 2;
    const double top = centre.y() - h / 2;
    shield.moveTo(left, top);
    shield.lineTo(left + w, top);
    shield.lineTo(left + w, top + h * 0.55);
    shield.quadTo(left + w, top + h * 0.9, centre.x(), top + h);
    shield.quadTo(left, top + h * 0.9, left, top + h * 0.55);
    shield.closeSubpath();
    QColor fill = colours.accent;
    fill.setAlpha(40);
    p.setBrush(fill);
    p.setPen(QPen(colours.accent, 2));
    p.drawPath(shield);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colours.accent, 1));
    p.drawPath(QTransform()
                   .translate(centre.x(), centre.y())
                   .scale(0.78, 0.8)
                   .translate(-centre.x(), -centre.y())
                   .map(shield));
    // A crown over the shield.
    QPainterPath crown;
    const double cy = top - 6;
    crown.moveTo(centre.x() - 16, cy);
    crown.lineTo(centre.x() - 16, cy - 10);
    crown.lineTo(centre.x() - 8, cy - 4);
    crown.lineTo(centre.x(), cy - 14);
    crown.lineTo(centre.x() + 8, cy - 4);
    crown.lineTo(centre.x() + 16, cy - 10);
    crown.lineTo(centre.x() + 16, cy);
    crown.closeSubpath();
    p.setBrush(fill);
    p.setPen(QPen(colours.accent, 1.5));
    p.drawPath(crown);
    p.setBrush(Qt::NoBrush);
}

// The captions shared by both certificate title blanks, placed by the index of a label in the
// page's table (0 to 2 the name, 3 the year, 4 to 9 the institution, 10 to 12 the date of
// issue, 13 the director's line), and the cover on the left half.
const Caption kTitleCaptions[] = {
    {0, At::Centre, 0, -12, "Настоящий аттестат свидетельствует о том, что", Style::Italic},
    {2, At::Centre, 0, 29, "(фамилия, имя, отчество)", Style::Note},
    {3, At::Before, 6, 15, "в", Style::Regular},
    {3, At::After, 6, 15, "году окончил(а)", Style::Regular},
    {9, At::Centre, 0, 29, "(полное наименование образовательного учреждения)", Style::Note},
    {10, At::Before, 14, 15, "Дата выдачи", Style::Regular},
    {10, At::Before, 1, 15, "«", Style::Regular},
    {10, At::After, 1, 15, "»", Style::Regular},
    {12, At::Before, 1, 15, "20", Style::Regular},
    {12, At::After, 3, 15, "г.", Style::Regular},
    {13, At::Before, 6, 15, "Руководитель", Style::Regular},
    {13, At::Centre, 0, 29, "(подпись)", Style::Note},
    {-1, At::After, 440, 540, "М.П.", Style::Regular},
    {-1, At::Centre, 203, 92, "РОССИЙСКАЯ ФЕДЕРАЦИЯ", Style::Heading},
    {-1, At::Centre, 203, 300, "АТТЕСТАТ", Style::Title},
    {-1, At::Centre, 203, 328, "о среднем (полном) общем образовании", Style::Regular},
};

const Caption kSupplementTitleCaptions[] = {
    {-1, At::Centre, 603, 62, "РОССИЙСКАЯ ФЕДЕРАЦИЯ", Style::Heading},
    {-1, At::Centre, 603, 110, "ПРИЛОЖЕНИЕ", Style::Title},
    {-1, At::Centre, 603, 136, "к аттестату о среднем (полном) общем образовании", Style::Regular},
    {0, At::Before, 6, 15, "№", Style::Regular},
    {0, At::Centre, 0, 29, "(код, серия и номер аттестата)", Style::Note},
    {3, At::Centre, 0, 29, "(фамилия, имя, отчество)", Style::Note},
    {4, At::Before, 1, 15, "«", Style::Regular},
    {4, At::After, 1, 15, "»", Style::Regular},
    {6, At::After, 3, 15, "г.", Style::Regular},
    {5, At::Centre, 0, 29, "(дата рождения)", Style::Note},
    {-1, At::Centre, 206, 32, "Дополнительные сведения", Style::Bold},
    {24, At::Before, 1, 15, "«", Style::Regular},
    {24, At::After, 1, 15, "»", Style::Regular},
    {26, At::Before, 1, 15, "20", Style::Regular},
    {26, At::After, 3, 15, "г.", Style::Regular},
    {25, At::Centre, 0, 29, "(дата выдачи)", Style::Note},
    {27, At::Before, 6, 15, "Руководитель", Style::Regular},
    {27, At::Centre, 0, 29, "(подпись)", Style::Note},
    {-1, At::After, 34, 552, "М.П.", Style::Regular},
};

// The spread's two ruled tables: a heading row, then one row per pair of labels, the column
// rule between the subject and the grade.
void drawGradeTables(QPainter& p, const std::vector<PreviewLabel>& labels,
                     const BlankColours& colours) {
    for (int firstSlot : {0, 21}) {
        std::vector<const PreviewLabel*> subjects;
        const PreviewLabel* grade = nullptr;
        for (const PreviewLabel& l : labels) {
            if (l.index < firstSlot || l.index >= firstSlot + 21)
                continue;
            if (l.shows == Shows::Subject)
                subjects.push_back(&l);
            else if (!grade)
                grade = &l;
        }
        const PreviewLabel& first = *subjects.front();
        const int left = first.x - 6;
        const int divider = grade->x - 4;
        const int right = grade->x + grade->width + 6;
        const int headTop = 20;
        const int headBottom = first.y - 3;
        const int bottom = subjects.back()->y + 21;

        p.setPen(QPen(colours.rule, 1));
        for (const PreviewLabel* s : subjects)
            p.drawLine(left, s->y + 21, right, s->y + 21);
        p.setPen(QPen(colours.ink, 1.5));
        p.drawRect(QRect(QPoint(left, headTop), QPoint(right, bottom)));
        p.drawLine(left, headBottom, right, headBottom);
        p.drawLine(divider, headTop, divider, bottom);

        p.setPen(colours.ink);
        QFont head = captionFont(Style::Bold);
        head.setPixelSize(12);
        p.setFont(head);
        p.drawText(QRect(left, headTop, divider - left, headBottom - headTop), Qt::AlignCenter,
                   QStringLiteral("Наименование учебных предметов"));
        p.drawText(QRect(divider, headTop, right - divider, headBottom - headTop), Qt::AlignCenter,
                   QStringLiteral("Итоговая\nотметка"));
    }
}

BlankColours coloursOf(PageKind page) {
    if (page == PageKind::TitleSpecial)
        return {QColor(248, 242, 224), QColor(92, 62, 20), QColor(120, 100, 70),
                QColor(176, 132, 40)};
    return {QColor(238, 243, 234), QColor(32, 58, 44), QColor(92, 108, 98), QColor(64, 128, 96)};
}

}  // namespace

QPixmap PrintPreviewDialog::blankPicture(PageKind page) {
    QPixmap picture(kPictureWidth, kPictureHeight);
    const BlankColours colours = coloursOf(page);
    picture.fill(colours.paper);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Drawn in the panel's coordinates, as the labels are placed.
    p.translate(-kPictureOffset, -kPictureOffset);
    const int fold = kPictureOffset + kPictureWidth / 2;
    const QRect leftPage(kPictureOffset, kPictureOffset, kPictureWidth / 2, kPictureHeight);
    const QRect rightPage(fold, kPictureOffset, kPictureWidth / 2, kPictureHeight);
    const int index = pageIndex(page);
    if (index < 0)
        return picture;
    const std::vector<PreviewLabel>& labels = previewPages()[index].labels;

    // The supplement's lines run close to the edges of its pages.
    if (page != PageKind::SupplementGrades) {
        const bool doubled = page != PageKind::SupplementTitle;
        drawPageFrame(p, leftPage, doubled, colours);
        drawPageFrame(p, rightPage, doubled, colours);
    }
    // The fold between the two pages of the sheet.
    QColor foldColour = colours.rule;
    foldColour.setAlpha(90);
    p.setPen(QPen(foldColour, 1, Qt::DashLine));
    p.drawLine(fold, kPictureOffset, fold, kPictureOffset + kPictureHeight);

    switch (page) {
        case PageKind::TitleOrdinary:
        case PageKind::TitleSpecial:
            drawCrest(p, QPoint(leftPage.center().x(), 190), colours);
            drawFormLines(p, labels, fold, rightPage.right(), colours);
            for (const Caption& c : kTitleCaptions)
                drawCaption(p, c, labels, colours);
            if (page == PageKind::TitleSpecial)
                drawCaption(p, {-1, At::Centre, 203, 356, "особого образца", Style::Italic}, labels,
                            colours);
            drawCaption(p, {-1, At::Centre, 203, 470, "00 АА 0000000", Style::Number}, labels,
                        colours);
            break;
        case PageKind::SupplementTitle:
            drawFormLines(p, labels, fold, rightPage.right(), colours);
            for (const Caption& c : kSupplementTitleCaptions)
                drawCaption(p, c, labels, colours);
            break;
        case PageKind::SupplementGrades:
            drawGradeTables(p, labels, colours);
            break;
        case PageKind::ControlList:
            break;
    }
    return picture;
}

// ---------------------------------------------------------------------------------------------
// The window

PrintPreviewDialog::PrintPreviewDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Предпросмотр печати"));
    SetupSecondaryWindow(this, 819, 636);

    const auto& pages = previewPages();
    for (size_t i = 0; i < pages.size(); ++i) {
        const PreviewPage& page = pages[i];
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(page.panelNumber));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(1);
        panel->setGeometry(5, 5, 806, 578);
        auto* picture = new QLabel(panel);
        picture->setObjectName(QStringLiteral("Image%1").arg(page.panelNumber));
        picture->setGeometry(kPictureOffset, kPictureOffset, kPictureWidth, kPictureHeight);
        picture->setPixmap(blankPicture(page.page));
        for (const PreviewLabel& entry : page.labels) {
            const bool duplicate = entry.shows == Shows::Duplicate;
            auto* label = new QLabel(
                duplicate ? QStringLiteral("Дубликат") : QStringLiteral("Автозаполнение"), panel);
            label->setObjectName(QStringLiteral("Label%1").arg(entry.number));
            label->setTextFormat(Qt::PlainText);
            label->setGeometry(entry.x, entry.y, entry.width, kLabelHeight);
            label->setAlignment(Qt::AlignVCenter |
                                (entry.centred ? Qt::AlignHCenter : Qt::AlignLeft));
            label->setFont(designFont(entry.fontHeight));
            if (duplicate)
                label->hide();
        }
        panel->hide();
        m_pagePanels[i] = panel;
    }

    m_zNoteLabel = new QLabel(QStringLiteral("Буква Z в данном предварительном просмотре не "
                                             "показывается, но на принтере успешно печатается."),
                              this);
    m_zNoteLabel->setObjectName(QStringLiteral("Label141"));
    m_zNoteLabel->setTextFormat(Qt::PlainText);
    m_zNoteLabel->setWordWrap(true);
    // Beside "Печать разметки...".
    m_zNoteLabel->setGeometry(255, 597, 430, 28);
    QFont note = DialogFont();
    note.setPixelSize(11);
    note.setBold(true);
    m_zNoteLabel->setFont(note);
    m_zNoteLabel->hide();

    auto* printButton = new QPushButton(QStringLiteral("Печать..."), this);
    printButton->setObjectName(QStringLiteral("Button1"));
    printButton->setGeometry(40, 600, 75, 24);
    printButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("Button2"));
    cancelButton->setGeometry(696, 600, 75, 25);
    cancelButton->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, &PrintPreviewDialog::printShownPage);
    // The markup sheet of the blank shown, for calibrating the printer on plain paper.
    auto* markupButton = new QPushButton(QStringLiteral("Печать разметки..."), this);
    markupButton->setObjectName(QStringLiteral("Button3"));
    markupButton->setGeometry(120, 600, 125, 24);
    markupButton->setAutoDefault(false);
    connect(markupButton, &QPushButton::clicked, this, [this] {
        if (const std::optional<PageKind> page = visiblePage())
            emit markupPrintRequested(*page);
    });
    connect(cancelButton, &QPushButton::clicked, this, &PrintPreviewDialog::close);
}

QFrame* PrintPreviewDialog::panelOf(PageKind page) const {
    const int index = pageIndex(page);
    return index < 0 ? nullptr : m_pagePanels[index];
}

void PrintPreviewDialog::fillPage(PageKind page, const PrintData& data,
                                  const SchoolSettings& settings, bool duplicate) {
    const int index = pageIndex(page);
    if (index < 0)
        return;
    QFrame* panel = m_pagePanels[index];
    panel->move(5, 5);
    panel->show();
    for (const PreviewLabel& entry : previewPages()[index].labels) {
        auto* label = panel->findChild<QLabel*>(QStringLiteral("Label%1").arg(entry.number),
                                                Qt::FindDirectChildrenOnly);
        if (entry.shows == Shows::Duplicate) {
            if (duplicate)
                label->show();
        } else {
            label->setText(labelText(entry, data, settings.GradeWordsMode));
        }
    }
    m_unusedFieldMode = settings.UnusedFieldMode;
}

std::optional<PageKind> PrintPreviewDialog::visiblePage() const {
    for (PageKind page : {PageKind::TitleSpecial, PageKind::SupplementTitle,
                          PageKind::SupplementGrades, PageKind::TitleOrdinary})
        if (panelOf(page)->isVisibleTo(this))
            return page;
    return std::nullopt;
}

void PrintPreviewDialog::applyPreviewFont(const QString& typeface) {
    const int points = typeface == QLatin1String("Bookman Old Style") ? 10 : 11;
    for (int n = 1; n <= 140; ++n)
        if (auto* label = findChild<QLabel*>(QStringLiteral("Label%1").arg(n))) {
            QFont font = label->font();
            font.setFamily(typeface);
            font.setPointSize(points);
            label->setFont(font);
        }
}

void PrintPreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CentreOverOwner(this);
        showZNote();
    }
}

void PrintPreviewDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        hidePages();
}

void PrintPreviewDialog::showZNote() {
    m_zNoteLabel->setVisible(m_unusedFieldMode == UnusedFieldMode::ZOneForAll);
}

void PrintPreviewDialog::hidePages() {
    for (QFrame* panel : m_pagePanels)
        panel->hide();
    for (const char* name : {"Label142", "Label143"})
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            label->hide();
}

void PrintPreviewDialog::printShownPage() {
    if (const std::optional<PageKind> page = visiblePage())
        emit printRequested(*page);
}
