#include "ui/preview/blankpictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

#include "print/millimetres.h"
#include "print/pagefields.h"
#include "print/printgeometry.h"
#include "base/apperror.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The pictures of the blanks
//
// A picture is drawn in its own unit, a picture dot: the whole sheet is 800 dots wide. The
// blank's printed captions, crest and frames stand at fixed dots; the lines the texts are
// written on, and the captions beside them, follow the template's boxes.

constexpr double kDotsPerMm = 800.0 / 297;
constexpr double kFold = 400;        // between the two pages of the sheet
constexpr double kRightEdge = 800;   // of the sheet
constexpr double kBottomEdge = 572;  // a little below the sheet's, for the frames
// The blank's printed rule lies under the text's baseline: the text's cell begins 1 mm above the
// box's Top, and the baseline of the print font lies about 3 mm below that.
constexpr double kRuleBelowTopMm = 3.4;
// An anchor's top lies this far above its rule (the captions beside a line are placed from it).
constexpr double kLineBelowAnchorTop = 17;
// Every text moves 7 mm to the right on a blank, as the page drawers place it.
constexpr double kBlankShiftMm = 7;

// Where a line of the blank lies, in picture dots: its left end, the top of the text written on
// it (the rule is kLineBelowAnchorTop below), and its length.
struct Anchor {
    double x;
    double y;
    double width;
};

Anchor anchorAt(double leftMm, double lineMm, double lengthMm) {
    return {(leftMm + kBlankShiftMm) * kDotsPerMm,
            (lineMm + kRuleBelowTopMm) * kDotsPerMm - kLineBelowAnchorTop, lengthMm * kDotsPerMm};
}

// The lines of the template's boxes in the order given, one anchor a line of a many-line box.
// Throws AppError for a value that does not convert.
std::vector<Anchor> boxAnchors(TemplatePage page, const TemplateSet& templates,
                               const std::vector<PageField>& fields) {
    std::vector<Anchor> out;
    for (const PageField& field : fields) {
        const FieldBox box = templates.box(page, field.box);
        const int count = LineCount(field.placement);
        const double pitch = count > 1 ? ParseMm(LinePitchText(templates, field.placement)) : 0;
        for (int line = 1; line <= count; ++line)
            out.push_back(anchorAt(ParseMm(box.left),
                                   LineTopMm(field.placement, ParseMm(box.top), pitch, line),
                                   ParseMm(box.length)));
    }
    return out;
}

struct BlankColours {
    QColor paper;
    QColor ink;     // the blank's printed texts
    QColor rule;    // the lines to write on
    QColor accent;  // frames and ornament
};

enum class Style { Regular, Italic, Bold, Note, Heading, Title, Number };

// A text printed on the blank, placed beside one of the page's lines or at a fixed point.
enum class At {
    Before,  // ends `dx` picture dots left of the line (or at x = dx)
    After,   // starts `dx` picture dots right of the line's end (or at x = dx)
    Centre,  // centred on the line's middle shifted by dx (or on x = dx)
};
struct Caption {
    int line;  // index of the line in the page's anchors; -1 for a fixed point
    At at;
    int dx;
    int dy;  // the baseline: below the anchor's top, or the y of a fixed point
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

void drawCaption(QPainter& p, const Caption& c, const std::vector<Anchor>& anchors,
                 const BlankColours& colours) {
    const QString text = QString::fromUtf8(c.text);
    p.setFont(captionFont(c.style));
    p.setPen(c.style == Style::Number ? QColor(150, 30, 30) : colours.ink);
    const double width = QFontMetricsF(p.font()).horizontalAdvance(text);
    double x = 0;
    double baseline = c.dy;
    if (c.line < 0) {
        x = c.at == At::Before ? c.dx - width : c.at == At::After ? c.dx : c.dx - width / 2;
    } else {
        const Anchor& a = anchors[size_t(c.line)];
        baseline += a.y;
        switch (c.at) {
            case At::Before:
                x = a.x - c.dx - width;
                break;
            case At::After:
                x = a.x + a.width + c.dx;
                break;
            case At::Centre:
                x = a.x + a.width / 2 + c.dx - width / 2;
                break;
        }
    }
    p.drawText(QPointF(x, baseline), text);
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

// The lines of a form: one under every anchor the clerk's texts go onto. A line ends short of
// the fold and of the sheet's edge.
void drawFormLines(QPainter& p, const std::vector<Anchor>& anchors, const BlankColours& colours) {
    p.setPen(QPen(colours.rule, 1));
    for (const Anchor& a : anchors) {
        const double y = a.y + kLineBelowAnchorTop;
        const double end = std::min(a.x + a.width, (a.x < kFold ? kFold : kRightEdge) - 6);
        p.drawLine(QPointF(a.x, y), QPointF(end, y));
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

// The captions shared by both certificate title blanks, placed by the index of a line in the
// page's anchors (0 to 2 the name, 3 the year, 4 to 9 the institution, 10 to 12 the date of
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
    {-1, At::Centre, 200, 92, "РОССИЙСКАЯ ФЕДЕРАЦИЯ", Style::Heading},
    {-1, At::Centre, 200, 300, "АТТЕСТАТ", Style::Title},
    {-1, At::Centre, 200, 328, "о среднем (полном) общем образовании", Style::Regular},
};

const Caption kSupplementTitleCaptions[] = {
    {-1, At::Centre, 600, 62, "РОССИЙСКАЯ ФЕДЕРАЦИЯ", Style::Heading},
    {-1, At::Centre, 600, 110, "ПРИЛОЖЕНИЕ", Style::Title},
    {-1, At::Centre, 600, 136, "к аттестату о среднем (полном) общем образовании", Style::Regular},
    {0, At::Before, 6, 15, "№", Style::Regular},
    {0, At::Centre, 0, 29, "(код, серия и номер аттестата)", Style::Note},
    {3, At::Centre, 0, 29, "(фамилия, имя, отчество)", Style::Note},
    {4, At::Before, 1, 15, "«", Style::Regular},
    {4, At::After, 1, 15, "»", Style::Regular},
    {6, At::After, 3, 15, "г.", Style::Regular},
    {5, At::Centre, 0, 29, "(дата рождения)", Style::Note},
    {-1, At::Centre, 203, 32, "Дополнительные сведения", Style::Bold},
    {24, At::Before, 1, 15, "«", Style::Regular},
    {24, At::After, 1, 15, "»", Style::Regular},
    {26, At::Before, 1, 15, "20", Style::Regular},
    {26, At::After, 3, 15, "г.", Style::Regular},
    {25, At::Centre, 0, 29, "(дата выдачи)", Style::Note},
    {27, At::Before, 6, 15, "Руководитель", Style::Regular},
    {27, At::Centre, 0, 29, "(подпись)", Style::Note},
    {-1, At::After, 34, 552, "М.П.", Style::Regular},
};

// The spread's two ruled tables: a heading row, then one row a subject line of the template,
// the column rule between the subject and the grade.
void drawGradeTables(QPainter& p, const TemplateSet& templates, const BlankColours& colours) {
    const TemplatePage page = TemplatePage::SupplementGrades;
    const double pitch = ParseMm(templates.rowPitch()) * kDotsPerMm;
    for (const auto& [subjectBox, gradeBox] :
         {std::pair(TemplateBox::LeftSubjects, TemplateBox::LeftGrades),
          std::pair(TemplateBox::RightSubjects, TemplateBox::RightGrades)}) {
        const std::vector<Anchor> rows =
            boxAnchors(page, templates, {{subjectBox, FieldPlacement::SubjectRows}});
        const Anchor grade =
            boxAnchors(page, templates, {{gradeBox, FieldPlacement::GradeRows}}).front();
        // A row holds its text in the middle: its top a quarter of the pitch above the text's.
        auto rowTop = [&](const Anchor& a) {
            return a.y + kLineBelowAnchorTop - (kRuleBelowTopMm + 1) * kDotsPerMm - pitch / 4;
        };
        const double left = rows.front().x;
        const double divider = grade.x;
        const double right = grade.x + grade.width;
        const double headBottom = rowTop(rows.front());
        const double headTop = std::max(8.0, headBottom - 36);
        const double bottom = rowTop(rows.back()) + pitch;

        p.setPen(QPen(colours.rule, 1));
        for (const Anchor& row : rows)
            p.drawLine(QPointF(left, rowTop(row) + pitch), QPointF(right, rowTop(row) + pitch));
        p.setPen(QPen(colours.ink, 1.5));
        p.drawRect(QRectF(QPointF(left, headTop), QPointF(right, bottom)));
        p.drawLine(QPointF(left, headBottom), QPointF(right, headBottom));
        p.drawLine(QPointF(divider, headTop), QPointF(divider, bottom));

        p.setPen(colours.ink);
        QFont head = captionFont(Style::Bold);
        head.setPixelSize(12);
        p.setFont(head);
        p.drawText(QRectF(left, headTop, divider - left, headBottom - headTop), Qt::AlignCenter,
                   QStringLiteral("Наименование учебных предметов"));
        p.drawText(QRectF(divider, headTop, right - divider, headBottom - headTop), Qt::AlignCenter,
                   QStringLiteral("Итоговая\nотметка"));
    }
}

BlankColours coloursOf(PageKind page) {
    if (page == PageKind::TitleSpecial)
        return {QColor(248, 242, 224), QColor(92, 62, 20), QColor(120, 100, 70),
                QColor(176, 132, 40)};
    return {QColor(238, 243, 234), QColor(32, 58, 44), QColor(92, 108, 98), QColor(64, 128, 96)};
}

// The director's signature line, printed on the blank, not in the template.
Anchor directorLine(PageKind page) {
    switch (page) {
        case PageKind::TitleSpecial:
            return {597, 475, 176};
        case PageKind::SupplementTitle:
            return {149, 505, 236};
        default:
            return {606, 473, 176};
    }
}

// The anchors of a title page in the order its captions name them: 0 to 2 the name, 3 the year,
// 4 to 9 the institution, 10 to 12 the date of issue, 13 the director's line.
std::vector<Anchor> titleAnchors(PageKind page, const TemplateSet& templates) {
    using B = TemplateBox;
    std::vector<PageField> fields;
    for (B b : {B::Surname, B::FirstName, B::Patronymic, B::GraduationYear, B::Institution1,
                B::Institution2, B::Institution3, B::Institution4, B::Institution5, B::Institution6,
                B::IssueDay, B::IssueMonth, B::IssueYear})
        fields.push_back({b, FieldPlacement::Centred});
    std::vector<Anchor> anchors = boxAnchors(*TemplatePageOf(page), templates, fields);
    anchors.push_back(directorLine(page));
    return anchors;
}

// The anchors of the supplement's title page: 0 the certificate's number, 1 to 3 the name, 4 to
// 6 the birth date, 7 to 23 the additional information, 24 to 26 the date of issue, 27 the
// director's line.
std::vector<Anchor> supplementTitleAnchors(const TemplateSet& templates) {
    using B = TemplateBox;
    std::vector<PageField> fields;
    for (B b : {B::CertificateNumber, B::Surname, B::FirstName, B::Patronymic, B::BirthDay,
                B::BirthMonth, B::BirthYear})
        fields.push_back({b, FieldPlacement::Centred});
    fields.push_back({B::AdditionalInfo, FieldPlacement::FromLeft});
    for (B b : {B::IssueDay, B::IssueMonth, B::IssueYear})
        fields.push_back({b, FieldPlacement::Centred});
    std::vector<Anchor> anchors = boxAnchors(TemplatePage::SupplementTitle, templates, fields);
    anchors.push_back(directorLine(PageKind::SupplementTitle));
    return anchors;
}

void drawBlank(QPainter& p, PageKind page, const TemplateSet& templates,
               const BlankColours& colours) {
    const QRect leftPage(0, 0, int(kFold), int(kBottomEdge));
    const QRect rightPage(int(kFold), 0, int(kRightEdge - kFold), int(kBottomEdge));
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
    p.drawLine(QPointF(kFold, 0), QPointF(kFold, kBottomEdge));

    switch (page) {
        case PageKind::TitleOrdinary:
        case PageKind::TitleSpecial: {
            const std::vector<Anchor> anchors = titleAnchors(page, templates);
            drawCrest(p, QPoint(leftPage.center().x(), 187), colours);
            drawFormLines(p, anchors, colours);
            for (const Caption& c : kTitleCaptions)
                drawCaption(p, c, anchors, colours);
            if (page == PageKind::TitleSpecial)
                drawCaption(p, {-1, At::Centre, 200, 353, "особого образца", Style::Italic},
                            anchors, colours);
            drawCaption(p, {-1, At::Centre, 200, 467, "00 АА 0000000", Style::Number}, anchors,
                        colours);
            break;
        }
        case PageKind::SupplementTitle: {
            const std::vector<Anchor> anchors = supplementTitleAnchors(templates);
            drawFormLines(p, anchors, colours);
            for (const Caption& c : kSupplementTitleCaptions)
                drawCaption(p, c, anchors, colours);
            break;
        }
        case PageKind::SupplementGrades:
            drawGradeTables(p, templates, colours);
            break;
        case PageKind::ControlList:
            break;
    }
}

}  // namespace

void DrawBlankPicture(QPainter& painter, PageKind page, const TemplateSet& templates,
                      const SchoolSettings& settings) {
    if (!TemplatePageOf(page))
        return;  // the control list is printed on plain paper
    const BlankColours colours = coloursOf(page);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, 297, 210), colours.paper);
    // The blank lies where the clerk's offsets say the printer meets it: its lines move with the
    // texts, as on the paper once the printer is set up.
    PrintOffset offset;
    try {
        offset = ReadPrintOffset(settings);
    } catch (const AppError&) {
        // An offset that is not a number stops the page itself, which says so.
    }
    painter.setClipRect(QRectF(0, 0, 297, 210));
    painter.translate(offset.offsetX, offset.offsetY);
    painter.scale(1 / kDotsPerMm, 1 / kDotsPerMm);
    try {
        drawBlank(painter, page, templates, colours);
    } catch (const AppError&) {
        // A template value that does not convert: the blank's lines cannot be placed, and the
        // page says why it cannot be printed.
    }
    painter.restore();
}
