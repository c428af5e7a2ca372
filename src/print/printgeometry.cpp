#include "print/printgeometry.h"

#include "print/millimetres.h"

#include <array>
#include <cmath>

#include "print/printdevice.h"
#include "templates/templateset.h"

namespace {

// Dot counts beyond this are no real sheet; keeping them in range keeps the conversion defined
// for an absurd template value such as "1e12".
constexpr long double kDotLimit = 1e9L;

int toDots(int dpi, double mm) {
    // rintl rounds as nearbyintl does, in the default mode halves to even; it only leaves the
    // "inexact" flag raised, which nothing reads, and spares saving the floating-point state on
    // every one of the many conversions of a page.
    const long double dots = std::rintl(static_cast<long double>(dpi) / 25.4L * mm);
    if (!(dots < kDotLimit))
        return static_cast<int>(kDotLimit);
    if (!(dots > -kDotLimit))
        return -static_cast<int>(kDotLimit);
    return static_cast<int>(dots);
}

int offsetToMm(int offsetDots, int dpi) {
    if (dpi <= 0)
        return 0;
    return static_cast<int>(std::nearbyintl(static_cast<long double>(offsetDots) / dpi * 25.4L));
}

struct GradeWords {
    const char* grade;
    std::array<const char*, 3> words;  // Abbreviated, PartlyAbbreviated, Full
};

const std::array<GradeWords, 4> kGradeWords = {{
    {"2", {"неудовл.", "неудовл.", "неудовлетворительно"}},
    {"3", {"удовл.", "удовл.", "удовлетворительно"}},
    {"4", {"хор.", "хорошо", "хорошо"}},
    {"5", {"отл.", "отлично", "отлично"}},
}};

}  // namespace

PrinterMetrics ReadPrinterMetrics(const PrintDevice& device) {
    PrinterMetrics m;
    m.dpiX = device.dpiX();
    m.dpiY = device.dpiY();
    m.physOffsetXMm = offsetToMm(device.physicalOffsetX(), m.dpiX);
    m.physOffsetYMm = offsetToMm(device.physicalOffsetY(), m.dpiY);
    return m;
}

PrintOffset ReadPrintOffset(const SchoolSettings& settings) {
    PrintOffset offset;
    offset.offsetX = ParseMm(settings.offsetX, QStringLiteral("Смещение печати по горизонтали "
                                                              "(панель «Список выпускников»)"));
    offset.offsetY = ParseMm(settings.offsetY, QStringLiteral("Смещение печати по вертикали "
                                                              "(панель «Список выпускников»)"));
    return offset;
}

int MmToDotsX(const PrinterMetrics& metrics, double mm) {
    return toDots(metrics.dpiX, mm);
}

int MmToDotsY(const PrinterMetrics& metrics, double mm) {
    return toDots(metrics.dpiY, mm);
}

int TextTopY(const PrinterMetrics& metrics, const PrintOffset& offset, double topMm) {
    return MmToDotsY(metrics, topMm - 1 + offset.offsetY - metrics.physOffsetYMm);
}

int CentreDotX(const PrinterMetrics& metrics, const PrintOffset& offset, double leftMm,
               double lengthMm) {
    const double centre = leftMm + lengthMm / 2 + 7 - metrics.physOffsetXMm + offset.offsetX;
    return MmToDotsX(metrics, centre);
}

int CentredTextX(int centreDot, int widthDots) {
    return centreDot - static_cast<int>(std::nearbyint(widthDots / 2.0));
}

int CentredTextX(const PrinterMetrics& metrics, const PrintOffset& offset, double leftMm,
                 double lengthMm, int widthDots) {
    return CentredTextX(CentreDotX(metrics, offset, leftMm, lengthMm), widthDots);
}

int LeftTextX(const PrinterMetrics& metrics, const PrintOffset& offset, double leftMm) {
    return MmToDotsX(metrics, leftMm + 2 + 7 - metrics.physOffsetXMm + offset.offsetX);
}

QString GradeWithWords(const QString& grade, GradeWordsMode mode) {
    for (const GradeWords& g : kGradeWords)
        if (grade == QLatin1String(g.grade))
            return grade + QStringLiteral(" (") +
                   QString::fromUtf8(g.words[static_cast<int>(mode)]) + u')';
    return grade;
}
