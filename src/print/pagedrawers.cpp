#include "print/pagedrawers.h"

#include <array>
#include <functional>

#include "print/millimetres.h"
#include "print/printgeometry.h"
#include "print/textwrap.h"

namespace {

struct PageTableRow {
    PageKind page;
    const char* documentTitle;
    PageOrientation orientation;
    int pointSize;
    bool fixedTimes;  // the control list ignores the clerk's typeface
};

const PageTableRow kPages[] = {
    {PageKind::TitleSpecial, "Аттестат", PageOrientation::Landscape, 14, false},
    {PageKind::TitleOrdinary, "Титул аттестата немедальный, без отличия (обычный)",
     PageOrientation::Landscape, 14, false},
    {PageKind::SupplementTitle, "Титул приложения к аттестату", PageOrientation::Landscape, 14,
     false},
    {PageKind::SupplementGrades, "Оборотная сторона приложения к аттестату",
     PageOrientation::Landscape, 14, false},
    {PageKind::ControlList, "Контрольный лист", PageOrientation::Portrait, 10, true},
};

// Width of the pen that strikes the unused lines with one large Z.
constexpr int kZPenWidth = 5;

// Sets up and begins the page's document, sets its font and runs `draw` with the printer's
// metrics; ends the document, or aborts it when drawing fails, so that nothing half-drawn is
// printed and the printer stays usable. The metrics are read once the orientation is set, so
// that the unprintable margins are those of the sheet as it is printed.
void runDocument(PrintDevice& device, const PageSetup& setup,
                 const std::function<void(const PrinterMetrics&)>& draw) {
    device.setDocumentTitle(setup.documentTitle);
    device.setOrientation(setup.orientation);
    const PrinterMetrics metrics = ReadPrinterMetrics(device);
    device.beginDocument();
    try {
        device.setFont(setup.typeface, setup.pointSize);
        draw(metrics);
    } catch (...) {
        device.abortDocument();
        throw;
    }
    device.endDocument();
}

// Empty texts leave no mark, so they are not sent to the printer.
void drawText(PrintDevice& device, int x, int y, const QString& text) {
    if (!text.isEmpty())
        device.drawText(x, y, text);
}

// A text centred in a box of a blank.
void drawCentred(PrintDevice& device, const PrinterMetrics& m, const PrintOffset& o,
                 const BoxMm& box, const QString& text, int width) {
    drawText(device, CentredTextX(m, o, box.left, box.length, width), TextTopY(m, o, box.top),
             text);
}

// One text of a page and the box it is centred in.
struct CentredItem {
    QString text;
    TemplateBox box;
};

// Measures every text first, then reads the offsets, then draws the texts from `first` on, each
// centred in its box of the page: the order in which the values are read decides which bad value
// is reported. Returns the offsets it read, for the rest of the page.
template <std::size_t N>
PrintOffset drawCentredItems(PrintDevice& device, const PrinterMetrics& m,
                             const PrintInputs& inputs, TemplatePage page,
                             const std::array<CentredItem, N>& items, std::size_t first = 0) {
    std::array<int, N> widths;
    for (std::size_t i = 0; i < N; ++i)
        widths[i] = device.textWidth(items[i].text);
    const PrintOffset o = ReadPrintOffset(inputs.settings);
    for (std::size_t i = first; i < N; ++i)
        drawCentred(device, m, o, ParseBox(inputs.templates, page, items[i].box), items[i].text,
                    widths[i]);
    return o;
}

// A position on a blank without the text row's 1 mm lift (the strokes of the large Z).
int blankY(const PrinterMetrics& m, const PrintOffset& o, double mm) {
    return MmToDotsY(m, mm + o.offsetY - m.physOffsetYMm);
}

int blankX(const PrinterMetrics& m, const PrintOffset& o, double mm) {
    return MmToDotsX(m, mm + 7 - m.physOffsetXMm + o.offsetX);
}

void drawZ(PrintDevice& device, int xLeft, int xRight, int yTop, int yBottom) {
    device.moveTo(xLeft, yTop);
    device.lineTo(xRight, yTop);
    device.lineTo(xLeft, yBottom);
    device.lineTo(xRight, yBottom);
}

PageKind kindOf(TemplatePage page) {
    return page == TemplatePage::TitleSpecial ? PageKind::TitleSpecial : PageKind::TitleOrdinary;
}

// Strikes the additional-information block from its first empty line down to its last line.
void drawSupplementTitleZ(PrintDevice& device, const PrinterMetrics& m, const PrintOffset& o,
                          const BoxMm& box, double linePitch, const PrintData& data) {
    device.setPenWidth(kZPenWidth);
    int first = 0;  // 1-based number of the first empty line
    for (int k = 1; k <= kAdditionalInfoLines; ++k)
        if (data.additionalInfo[k - 1].isEmpty()) {
            first = k;
            break;
        }
    if (first == 0)
        return;
    const double left = box.left;
    const double top = box.top;
    // The bars end at a fixed 116 mm (125 mm with the 2 mm inset and the blank's 7 mm),
    // whatever the box's length.
    const int xLeft = LeftTextX(m, o, left);
    const int xRight = LeftTextX(m, o, 116);
    const int yTop = blankY(m, o, top - linePitch + (first + 1) * linePitch - 7);
    const int yBottom = blankY(m, o, top - linePitch + kAdditionalInfoLines * linePitch + 3 - 1);
    drawZ(device, xLeft, xRight, yTop, yBottom);
}

// Strikes the unused rows of the grades spread: from the first empty subject slot down to row
// 21 on its page, and the whole right page when the left one already has empty rows.
void drawGradesZ(PrintDevice& device, const PrinterMetrics& m, const PrintOffset& o,
                 const TemplateSet& templates, double rowPitch, const PrintData& data) {
    device.setPenWidth(kZPenWidth);
    double startLeft = -1;
    double startRight = -1;
    for (int k = 0; k < kSubjectSlots; ++k) {
        if (!data.subjectText[k].isEmpty())
            continue;
        if (k <= 19) {
            startLeft = rowPitch * (k + 2);
            startRight = rowPitch * 2;
        } else if (k == 20) {
            startLeft = rowPitch * 22 - 3;
            startRight = rowPitch * 2;
        } else if (k <= 40) {
            startRight = rowPitch * (k - 19);
        } else {
            startRight = rowPitch * 22 - 3;
        }
        break;
    }
    struct Figure {
        TemplateBox subjects;
        double rightEdge;  // fixed, before the 3 mm inset and the blank's 7 mm
        double start;
    };
    const Figure figures[] = {{TemplateBox::LeftSubjects, 120, startLeft},
                              {TemplateBox::RightSubjects, 262, startRight}};
    for (const Figure& f : figures) {
        if (!(f.start > 0))
            continue;
        const BoxMm s =
            ParseBox(templates, TemplatePage::SupplementGrades, f.subjects, kLeft | kTop);
        const int xLeft = blankX(m, o, s.left + 3);
        const int xRight = blankX(m, o, f.rightEdge + 3);
        const double top = s.top;
        const int yTop = blankY(m, o, top + f.start - 7);
        const int yBottom = blankY(m, o, top + rowPitch * 21 + 3 - 1);
        drawZ(device, xLeft, xRight, yTop, yBottom);
    }
}

// A Z mark with its pad of spaces: the control list shows none of them.
bool isPaddedMark(const QString& text) {
    return text.contains(QLatin1String("  Z"));
}

}  // namespace

QString PrintFontFamily(PrintFont font) {
    return font == PrintFont::BookmanOldStyle ? QStringLiteral("Bookman Old Style")
                                              : QStringLiteral("Times New Roman");
}

PageSetup PageSetupOf(PageKind page, PrintFont font) {
    for (const PageTableRow& row : kPages)
        if (row.page == page)
            return {
                QString::fromUtf8(row.documentTitle), row.orientation, row.pointSize,
                row.fixedTimes ? PrintFontFamily(PrintFont::TimesNewRoman) : PrintFontFamily(font)};
    return {};
}

double ReadLinePitch(const TemplateSet& templates) {
    return ParseTemplateMm(templates.linePitch(), templates, TemplatePage::SupplementTitle,
                           TemplateBox::AdditionalInfo, 3);
}

double ReadRowPitch(const TemplateSet& templates) {
    return ParseTemplateMm(templates.rowPitch(), templates, TemplatePage::SupplementGrades,
                           TemplateBox::RowPitch, 0);
}

void PrintCertificateTitlePage(PrintDevice& device, TemplatePage page, const PrintData& data,
                               const PrintInputs& inputs) {
    runDocument(device, PageSetupOf(kindOf(page), inputs.settings.printFont),
                [&](const PrinterMetrics& m) {
                    const std::array<CentredItem, 14> items = {{
                        {QStringLiteral("Дубликат"), TemplateBox::DuplicateMark},
                        {data.record.surnameDat, TemplateBox::Surname},
                        {data.record.firstNameDat, TemplateBox::FirstName},
                        {data.record.patronymicDat, TemplateBox::Patronymic},
                        {data.settings.graduationYear, TemplateBox::GraduationYear},
                        {data.settings.institutionLine1, TemplateBox::Institution1},
                        {data.settings.institutionLine2, TemplateBox::Institution2},
                        {data.settings.institutionLine3, TemplateBox::Institution3},
                        {data.settings.institutionLine4, TemplateBox::Institution4},
                        {data.settings.institutionLine5, TemplateBox::Institution5},
                        {data.settings.institutionLine6, TemplateBox::Institution6},
                        {data.settings.issueDay, TemplateBox::IssueDay},
                        {data.settings.issueMonth, TemplateBox::IssueMonth},
                        {data.settings.issueYear, TemplateBox::IssueYear},
                    }};
                    drawCentredItems(device, m, inputs, page, items, inputs.duplicate ? 0 : 1);
                });
}

void PrintSupplementTitlePage(PrintDevice& device, double linePitch, const PrintInputs& inputs,
                              PrintData& data) {
    runDocument(device, PageSetupOf(PageKind::SupplementTitle, inputs.settings.printFont),
                [&](const PrinterMetrics& m) {
                    AssemblePrintData(data, inputs.row, inputs.subjects, inputs.settings,
                                      ZPadSource::Measured(device, inputs.templates));
                    const std::array<CentredItem, 10> items = {{
                        {data.record.certCode + u' ' + data.record.certSeries + u' ' +
                             data.record.certNumber,
                         TemplateBox::CertificateNumber},
                        {data.record.surnameNom, TemplateBox::Surname},
                        {data.record.firstNameNom, TemplateBox::FirstName},
                        {data.record.patronymicNom, TemplateBox::Patronymic},
                        {data.record.birthDay, TemplateBox::BirthDay},
                        {data.record.birthMonth, TemplateBox::BirthMonth},
                        {data.record.birthYear, TemplateBox::BirthYear},
                        {data.settings.issueDay, TemplateBox::IssueDay},
                        {data.settings.issueMonth, TemplateBox::IssueMonth},
                        {data.settings.issueYear, TemplateBox::IssueYear},
                    }};
                    const PrintOffset o =
                        drawCentredItems(device, m, inputs, TemplatePage::SupplementTitle, items);

                    const BoxMm info = ParseBox(inputs.templates, TemplatePage::SupplementTitle,
                                                TemplateBox::AdditionalInfo, kLeft | kTop);
                    for (int k = 1; k <= kAdditionalInfoLines; ++k)
                        drawText(device, LeftTextX(m, o, info.left),
                                 TextTopY(m, o, info.top - linePitch + k * linePitch),
                                 data.additionalInfo[k - 1]);
                    if (inputs.settings.unusedFieldMode == UnusedFieldMode::ZOneForAll)
                        drawSupplementTitleZ(device, m, o, info, linePitch, data);
                });
}

void PrintSupplementGradesPage(PrintDevice& device, double rowPitch, const PrintInputs& inputs,
                               PrintData& data) {
    runDocument(
        device, PageSetupOf(PageKind::SupplementGrades, inputs.settings.printFont),
        [&](const PrinterMetrics& m) {
            AssemblePrintData(data, inputs.row, inputs.subjects, inputs.settings,
                              ZPadSource::Measured(device, inputs.templates));
            std::array<QString, kSubjectSlots> grades;
            std::array<int, kSubjectSlots> widths;
            for (int k = 0; k < kSubjectSlots; ++k) {
                grades[k] = GradeWithWords(data.gradeText[k], inputs.settings.gradeWordsMode);
                widths[k] = device.textWidth(grades[k]);
            }
            const PrintOffset o = ReadPrintOffset(inputs.settings);

            // Slots 0 to 20 fill rows 1 to 21 of the left page, slots 21 to 41 those of the
            // right.
            auto onLeft = [](int k) { return k < 21; };
            auto rowOf = [&](int k) { return onLeft(k) ? k + 1 : k - 20; };
            const TemplateSet& t = inputs.templates;
            const TemplatePage page = TemplatePage::SupplementGrades;
            const BoxMm subjects[2] = {ParseBox(t, page, TemplateBox::LeftSubjects, kLeft | kTop),
                                       ParseBox(t, page, TemplateBox::RightSubjects, kLeft | kTop)};
            for (int k = 0; k < kSubjectSlots; ++k) {
                const BoxMm& s = subjects[onLeft(k) ? 0 : 1];
                drawText(device, blankX(m, o, s.left + 3),
                         TextTopY(m, o, s.top + rowPitch * rowOf(k)), data.subjectText[k]);
            }
            const BoxMm gradeBoxes[2] = {ParseBox(t, page, TemplateBox::LeftGrades),
                                         ParseBox(t, page, TemplateBox::RightGrades)};
            for (int k = 0; k < kSubjectSlots; ++k) {
                const BoxMm& g = gradeBoxes[onLeft(k) ? 0 : 1];
                drawText(device, CentredTextX(m, o, g.left, g.length, widths[k]),
                         TextTopY(m, o, g.top + rowPitch * rowOf(k)), grades[k]);
            }
            if (inputs.settings.unusedFieldMode == UnusedFieldMode::ZOneForAll)
                drawGradesZ(device, m, o, t, rowPitch, data);
        });
}

// The control list's columns on the A4 sheet in portrait: the left one from 17 mm, the right
// one (additional information) from 105 mm, and a right edge as far from the sheet's edge as the
// left one.
constexpr double kListLeftMm = 17;
constexpr double kListRightColumnMm = 105;
constexpr double kListRightEdgeMm = 210 - 17;
constexpr double kListColumnGapMm = 2;
// A line too long for its width is drawn smaller, down to this size, and wrapped below it when
// even that is too wide; a wrapped line's next line lies this far below.
constexpr int kListSmallestPoints = 8;
constexpr double kListWrapPitchMm = 3.5;

void PrintControlListPage(PrintDevice& device, const PrintInputs& inputs, PrintData& data) {
    AssemblePrintData(data, inputs.row, inputs.subjects, inputs.settings, ZPadSource::Fixed());
    const PageSetup setup = PageSetupOf(PageKind::ControlList, inputs.settings.printFont);
    runDocument(device, setup, [&](const PrinterMetrics& m) {
        const PrintOffset o = ReadPrintOffset(inputs.settings);
        // Plain paper: fixed millimetres from the sheet's edges, without the blanks'
        // corrections.
        auto at = [&](double x, double y, const QString& text) {
            drawText(device, MmToDotsX(m, x - m.physOffsetXMm + o.offsetX),
                     MmToDotsY(m, y + o.offsetY - m.physOffsetYMm), text);
        };
        // A line that must stay within `widthMm`: as it is when it fits, else smaller, else
        // wrapped at the smallest size. Returns the millimetres its wrapped lines take below
        // the first one.
        auto fitted = [&](double x, double y, double widthMm, const QString& text) {
            const int width = MmToDotsX(m, widthMm);
            if (device.textWidth(text) <= width) {
                at(x, y, text);
                return 0.0;
            }
            double below = 0;
            for (int points = setup.pointSize - 1; points >= kListSmallestPoints; --points) {
                device.setFont(setup.typeface, points);
                if (device.textWidth(text) <= width) {
                    at(x, y, text);
                    break;
                }
                if (points > kListSmallestPoints)
                    continue;
                const QStringList lines = WrapText(device, text, width);
                for (int i = 0; i < lines.size(); ++i)
                    at(x, y + i * kListWrapPitchMm, lines.at(i));
                below = (lines.size() - 1) * kListWrapPitchMm;
            }
            device.setFont(setup.typeface, setup.pointSize);
            return below;
        };
        const double fullWidth = kListRightEdgeMm - kListLeftMm;
        const double leftWidth = kListRightColumnMm - kListColumnGapMm - kListLeftMm;
        const double rightWidth = kListRightEdgeMm - kListRightColumnMm;

        const QString fullNameNom = data.record.surnameNom + u' ' + data.record.firstNameNom +
                                    u' ' + data.record.patronymicNom;
        struct Row {
            double y;
            QString text;
        };
        const Row header[] = {
            {20, QStringLiteral("ФИО в именительном падеже: ") + fullNameNom},
            {25, QStringLiteral("ФИО в дательном падеже: ") + data.record.surnameDat + u' ' +
                     data.record.firstNameDat + u' ' + data.record.patronymicDat},
            {30, QStringLiteral("Дата рождения: ") + data.record.birthDay + u' ' +
                     data.record.birthMonth + u' ' + data.record.birthYear},
            {37, QStringLiteral("Аттестат и приложение к аттестату:")},
            {42, QStringLiteral("Код, серия и номер: ") + data.record.certCode + u' ' +
                     data.record.certSeries + u' ' + data.record.certNumber},
            {48, QStringLiteral("Наименование учебного заведения в винительном падеже, "
                                "выдавшего документ:")},
            {53, data.settings.institutionLine1 + u' ' + data.settings.institutionLine2},
            {58, data.settings.institutionLine3 + u' ' + data.settings.institutionLine4},
            {63, data.settings.institutionLine5 + u' ' + data.settings.institutionLine6},
            {69, QStringLiteral("И.О. Фамилия директора: ") + data.settings.directorName},
        };
        // A wrapped line moves everything below it down.
        double shift = 0;
        for (const Row& row : header)
            shift += fitted(kListLeftMm, row.y + shift, fullWidth, row.text);
        at(kListLeftMm, 75 + shift, QStringLiteral("Список дисциплин:"));
        at(kListRightColumnMm, 75 + shift, QStringLiteral("Дополнительные сведения:"));

        for (int k = 0; k < kSubjectSlots; ++k) {
            if (isPaddedMark(data.subjectText[k]))
                data.subjectText[k].clear();
            if (isPaddedMark(data.gradeText[k]))
                data.gradeText[k].clear();
        }
        double subjectsShift = shift;
        double bottom = 0;
        for (int k = 0; k < kSubjectSlots; ++k) {
            const double y = 82 + 4 * k + subjectsShift;
            subjectsShift +=
                fitted(kListLeftMm, y, leftWidth,
                       data.subjectText[k] + QStringLiteral("   ") +
                           GradeWithWords(data.gradeText[k], inputs.settings.gradeWordsMode));
            bottom = qMax(bottom, 82 + 4 * k + subjectsShift);
        }

        for (QString& line : data.additionalInfo)
            if (isPaddedMark(line))
                line.clear();
        double infoShift = shift;
        for (int j = 0; j < kAdditionalInfoLines; ++j) {
            infoShift += fitted(kListRightColumnMm, 82 + 4 * j + infoShift, rightWidth,
                                data.additionalInfo[j]);
            bottom = qMax(bottom, 82 + 4 * j + infoShift);
        }

        // The signature lines stay at the foot of the sheet unless the lists reach them.
        const double signature = qMax(272.0, bottom + 8);
        const double below = fitted(kListLeftMm, signature, fullWidth,
                                    QStringLiteral("Я, ") + fullNameNom +
                                        QStringLiteral(", подтверждаю вышеизложенные данные"));
        at(kListLeftMm, signature + 8 + below,
           QStringLiteral("Дата _____________  Подпись _____________________"));
    });
}
