#include "ui/preview/blankpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "ui/preview/previewlabels.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The pictures of the blanks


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

QPixmap DrawBlankPicture(PageKind page) {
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
