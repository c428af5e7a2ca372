#include "print/millimetres.h"
#include "print/markuppage.h"

#include <cmath>

#include "print/pagefields.h"
#include "print/printgeometry.h"

namespace {

// The blanks are A4 in landscape.
constexpr int kSheetWidthMm = 297;
constexpr int kSheetHeightMm = 210;
constexpr int kLabelPoints = 6;
// A centred text's tick reaches this far above and below the box line.
constexpr double kTickMm = 1.5;

void line(PrintDevice& device, int x1, int y1, int x2, int y2) {
    device.moveTo(x1, y1);
    device.lineTo(x2, y2);
}

// The ruler: a tick every millimetre of the sheet, longer every 5 and 10 mm, numbered every 10.
// It measures the sheet itself, so the print offsets do not move it.
void drawRulers(PrintDevice& device, const PrinterMetrics& m) {
    auto x = [&](double mm) { return MmToDotsX(m, mm - m.physOffsetXMm); };
    auto y = [&](double mm) { return MmToDotsY(m, mm - m.physOffsetYMm); };
    auto tickLength = [](int mm) { return mm % 10 == 0 ? 4.0 : mm % 5 == 0 ? 2.5 : 1.5; };
    const int top = m.physOffsetYMm;
    const int left = m.physOffsetXMm;
    for (int mm = left; mm <= kSheetWidthMm; ++mm) {
        line(device, x(mm), y(top), x(mm), y(top + tickLength(mm)));
        if (mm % 10 == 0 && mm > left)
            device.drawText(x(mm) + MmToDotsX(m, 0.5), y(top + 3), QString::number(mm));
    }
    for (int mm = top; mm <= kSheetHeightMm; ++mm) {
        line(device, x(left), y(mm), x(left + tickLength(mm)), y(mm));
        if (mm % 10 == 0 && mm > top)
            device.drawText(x(left + 4.5), y(mm - 1), QString::number(mm));
    }
}

}  // namespace

void PrintMarkupPage(PrintDevice& device, PageKind page, const TemplateSet& templates,
                     const SchoolSettings& settings) {
    const std::optional<TemplatePage> templatePage = TemplatePageOf(page);
    if (!templatePage)
        return;
    device.setDocumentTitle(QStringLiteral("Разметка: ") + PageKindName(page));
    device.setOrientation(PageOrientation::Landscape);
    const PrinterMetrics m = ReadPrinterMetrics(device);
    device.beginDocument();
    try {
        const PrintOffset o = ReadPrintOffset(settings);
        device.setFont(PrintFontFamily(PrintFont::TimesNewRoman), kLabelPoints);
        device.setPenWidth(kMarkupPenWidth);
        // On the blank: the fixed 7 mm shift, the clerk's offsets and the printer's margins, as
        // the page drawers place the texts.
        auto x = [&](double mm) { return MmToDotsX(m, mm + 7 - m.physOffsetXMm + o.offsetX); };
        auto y = [&](double mm) { return MmToDotsY(m, mm + o.offsetY - m.physOffsetYMm); };
        for (const PageField& field : PageFields(page)) {
            const FieldBox box = templates.box(*templatePage, field.box);
            const double left = ParseMm(box.left);
            const double length = ParseMm(box.length);
            const double top = ParseMm(box.top);
            const double pitch = ParseMm(LinePitchText(templates, field.placement));
            const bool centred = TextInset(field.placement) < 0;
            for (int k = 1; k <= LineCount(field.placement); ++k) {
                const double lineMm = LineTopMm(field.placement, top, pitch, k);
                line(device, x(left), y(lineMm), x(left + length), y(lineMm));
                if (centred) {
                    const int middle = x(left + length / 2);
                    line(device, middle, y(lineMm - kTickMm), middle, y(lineMm + kTickMm));
                }
                if (k == 1)
                    device.drawText(x(left), y(lineMm - 3), TemplateBoxName(field.box));
            }
        }
        drawRulers(device, m);
    } catch (...) {
        device.abortDocument();
        throw;
    }
    device.endDocument();
}
