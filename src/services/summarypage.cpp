#include "services/summarypage.h"

#include <algorithm>
#include <cmath>

#include "print/pagedrawers.h"
#include "print/printgeometry.h"

namespace {

// The sheet: A4 in portrait, 210 by 297 mm.
constexpr double kLeftMm = 15;
constexpr double kRightMm = 195;
constexpr double kTopMm = 12;
constexpr double kBottomMm = 285;
constexpr double kColumnGapMm = 6;
constexpr double kSectionGapMm = 4;

// The subject table: the name, the bar, then the counts and the mean, right-aligned at these
// edges.
constexpr double kSubjectRightMm = 73;
constexpr double kBarLeftMm = 75;
constexpr double kBarRightMm = 133;
constexpr double kCountRightMm[kGradeBucketCount] = {142, 151, 160, 171, 180};
constexpr double kMeanRightMm = kRightMm;
constexpr double kLongestBarRowMm = 6.5;
constexpr double kShortestBarRowMm = 4.2;

constexpr double kThinLineMm = 0.2;

constexpr int kTitlePoints = 16;
constexpr int kHeadingPoints = 12;
constexpr int kTextPoints = 10;
constexpr int kSmallPoints = 9;

// The distance from one line of text to the next: the size and a fifth, in millimetres.
double pitchMm(int points) {
    return points * 25.4 / 72 * 1.2;
}

QString family() {
    return PrintFontFamily(PrintFont::TimesNewRoman);
}

// Everything the sheet is drawn with: the device, its metrics and the line the next text
// starts at.
struct Sheet {
    PrintDevice& device;
    PrinterMetrics m;
    double y = kTopMm;

    int x(double mm) const { return MmToDotsX(m, mm - m.physOffsetXMm); }
    int yDots(double mm) const { return MmToDotsY(m, mm - m.physOffsetYMm); }
    int width(double mm) const { return MmToDotsX(m, mm); }

    void font(int points) { device.setFont(family(), points); }

    // The text cut with "…" where it would pass `widthMm`: the longest beginning that fits,
    // found by halving, so that a name of any length costs a few measurements. No line of the
    // sheet holds kLongestLine characters (190 mm in 9 points would need them narrower than
    // 0.2 mm): a longer text is cut to that before it is measured.
    QString fitted(const QString& text, double widthMm) const {
        constexpr qsizetype kLongestLine = 1000;
        const int limit = width(widthMm);
        if (text.size() <= kLongestLine && device.textWidth(text) <= limit)
            return text;
        const QString head = text.left(kLongestLine);
        qsizetype fits = 0;
        for (qsizetype tooLong = head.size() + 1; tooLong - fits > 1;) {
            const qsizetype middle = (fits + tooLong) / 2;
            if (device.textWidth(head.left(middle) + u'…') <= limit)
                fits = middle;
            else
                tooLong = middle;
        }
        return head.left(fits).trimmed() + u'…';
    }
    void text(double leftMm, double topMm, const QString& t, double widthMm) {
        device.drawText(x(leftMm), yDots(topMm), fitted(t, widthMm));
    }
    void rightAligned(double rightMm, double topMm, const QString& t) {
        device.drawText(x(rightMm) - device.textWidth(t), yDots(topMm), t);
    }
    void centred(double topMm, const QString& t) {
        const QString f = fitted(t, kRightMm - kLeftMm);
        device.drawText(x((kLeftMm + kRightMm) / 2) - device.textWidth(f) / 2, yDots(topMm), f);
    }
    void line(double x0, double y0, double x1, double y1) {
        device.moveTo(x(x0), yDots(y0));
        device.lineTo(x(x1), yDots(y1));
    }
    void frame(double left, double top, double right, double bottom) {
        device.setPenWidth(std::max(1, width(kThinLineMm)));
        line(left, top, right, top);
        line(right, top, right, bottom);
        line(right, bottom, left, bottom);
        line(left, bottom, left, top);
    }
};

// Fills a bar's segment with the bucket's pattern in black lines; the pen has only black, so the
// kinds of grade differ by their hatching.
void fillSegment(Sheet& s, GradeBucket bucket, double left, double top, double right,
                 double bottom) {
    switch (bucket) {
        case GradeBucket::Five: {  // solid: thick lines side by side
            s.device.setPenWidth(std::max(1, s.width(0.3)));
            for (double y = top + 0.15; y < bottom; y += 0.25)
                s.line(left + 0.15, y, right - 0.15, y);
            break;
        }
        case GradeBucket::Four: {  // aslant, rising to the right
            s.device.setPenWidth(std::max(1, s.width(kThinLineMm)));
            for (double c = left + top + 1; c < right + bottom; c += 1.0) {
                const double x0 = std::max(left, c - bottom);
                const double x1 = std::min(right, c - top);
                if (x0 < x1)
                    s.line(x0, c - x0, x1, c - x1);
            }
            break;
        }
        case GradeBucket::Three:  // upright
            s.device.setPenWidth(std::max(1, s.width(kThinLineMm)));
            for (double x = left + 0.6; x < right; x += 1.2)
                s.line(x, top, x, bottom);
            break;
        case GradeBucket::Other:  // across
            s.device.setPenWidth(std::max(1, s.width(kThinLineMm)));
            for (double y = top + 0.5; y < bottom; y += 1.0)
                s.line(left, y, right, y);
            break;
        case GradeBucket::None:
            break;
    }
    s.frame(left, top, right, bottom);
}

// A heading of a section and its count.
void heading(Sheet& s, const QString& text) {
    s.font(kHeadingPoints);
    s.text(kLeftMm, s.y, text, kRightMm - kLeftMm);
    s.y += pitchMm(kHeadingPoints) + 0.5;
}

// The items in two columns, top to bottom then the second column, in at most `maxRows` rows;
// when they do not all fit, the last place says how many more there are.
void twoColumns(Sheet& s, QStringList items, int maxRows) {
    if (items.isEmpty())
        return;
    maxRows = std::max(1, maxRows);
    if (items.size() > 2 * maxRows) {
        const int rest = items.size() - (2 * maxRows - 1);
        items = items.mid(0, 2 * maxRows - 1);
        items << QStringLiteral("… и ещё %1").arg(rest);
    }
    const int rows = (items.size() + 1) / 2;
    const double columnWidth = (kRightMm - kLeftMm - kColumnGapMm) / 2;
    s.font(kTextPoints);
    for (int i = 0; i < items.size(); ++i) {
        const double left = i < rows ? kLeftMm : kLeftMm + columnWidth + kColumnGapMm;
        s.text(left + 3, s.y + (i % rows) * pitchMm(kTextPoints), items.at(i), columnWidth - 3);
    }
    s.y += rows * pitchMm(kTextPoints);
}

// The items one under another, full width, in at most `maxRows` lines; when they do not all
// fit, the last line says how many more there are.
void oneColumn(Sheet& s, const QStringList& items, int maxRows) {
    maxRows = std::max(1, maxRows);
    s.font(kTextPoints);
    for (int i = 0; i < items.size() && i < maxRows; ++i) {
        const bool cut = i == maxRows - 1 && items.size() > maxRows;
        s.text(kLeftMm + 3, s.y,
               cut ? QStringLiteral("… и ещё %1").arg(items.size() - i) : items.at(i),
               kRightMm - kLeftMm - 3);
        s.y += pitchMm(kTextPoints);
    }
}

int rowsOfTwoColumns(int items) {
    return (items + 1) / 2;
}

QString bucketLegend(GradeBucket b) {
    switch (b) {
        case GradeBucket::Five:
            return QStringLiteral("5 (отл.)");
        case GradeBucket::Four:
            return QStringLiteral("4 (хор.)");
        case GradeBucket::Three:
            return QStringLiteral("3 (удовл.)");
        case GradeBucket::Other:
            return QStringLiteral("иная отметка");
        case GradeBucket::None:
            return QStringLiteral("нет оценки");
    }
    return {};
}

// The legend, the column titles and a bar row per subject.
void subjectTable(Sheet& s, const ClassSummary& summary, double rowMm) {
    s.font(kSmallPoints);
    double x = kLeftMm + 3;
    for (int b = 0; b < kGradeBucketCount; ++b) {
        fillSegment(s, GradeBucket(b), x, s.y + 0.6, x + 6, s.y + 3.4);
        const QString label = bucketLegend(GradeBucket(b));
        s.text(x + 7.5, s.y, label, 40);
        x += 7.5 + s.device.textWidth(label) * 25.4 / s.m.dpiX + 6;
    }
    s.y += pitchMm(kSmallPoints) + 2;

    const QStringList titles{"5", "4", "3", "иное", "нет"};
    for (int b = 0; b < kGradeBucketCount; ++b)
        s.rightAligned(kCountRightMm[b], s.y, titles.at(b));
    s.rightAligned(kMeanRightMm, s.y, QStringLiteral("средний"));
    s.text(kLeftMm, s.y, QStringLiteral("Предмет"), 40);
    s.y += pitchMm(kSmallPoints) + 0.5;

    const int total = summary.names.size();
    const int points = rowMm < 5 ? kSmallPoints : kTextPoints;
    const double textTop = (rowMm - pitchMm(points)) / 2;
    for (const SubjectTally& t : summary.subjects) {
        s.font(points);
        s.text(kLeftMm, s.y + textTop, t.subject, kSubjectRightMm - kLeftMm);
        for (int b = 0; b < kGradeBucketCount; ++b)
            s.rightAligned(kCountRightMm[b], s.y + textTop, QString::number(t.counts[b]));
        s.rightAligned(kMeanRightMm, s.y + textTop, MeanText(t.mean));

        const double top = s.y + 0.7, bottom = s.y + rowMm - 0.7;
        int before = 0;
        for (int b = 0; b < kGradeBucketCount && total > 0; ++b) {
            if (t.counts[b] == 0)
                continue;
            const double width = kBarRightMm - kBarLeftMm;
            const double left = kBarLeftMm + width * before / total;
            before += t.counts[b];
            fillSegment(s, GradeBucket(b), left, top, kBarLeftMm + width * before / total, bottom);
        }
        if (total == 0)
            s.frame(kBarLeftMm, top, kBarRightMm, bottom);
        s.y += rowMm;
    }
    if (summary.subjects.isEmpty()) {
        s.font(kTextPoints);
        s.text(kLeftMm + 3, s.y, QStringLiteral("Список предметов пуст."), 100);
        s.y += pitchMm(kTextPoints);
    }
}

// One line per graduate with what the record lacks.
QStringList missingLines(const ClassSummary& summary) {
    QStringList lines;
    for (int i = 0; i < summary.missing.size();) {
        const int g = summary.missing.at(i).graduate;
        QStringList items;
        for (; i < summary.missing.size() && summary.missing.at(i).graduate == g; ++i)
            items << MissingItemText(summary.missing.at(i));
        lines << QStringLiteral("%1. %2 — %3")
                     .arg(g + 1)
                     .arg(summary.names.at(g), items.join(QStringLiteral("; ")));
    }
    return lines;
}

void drawSheet(Sheet& s, const SchoolSettings& settings, const ClassSummary& summary) {
    s.font(kTitlePoints);
    s.centred(s.y, SummaryTitle());
    s.y += pitchMm(kTitlePoints);
    s.font(kTextPoints);
    if (const QString school = settings.institutionHeading(); !school.isEmpty()) {
        s.centred(s.y, school);
        s.y += pitchMm(kTextPoints);
    }
    s.centred(s.y, SummaryClassLine(settings, summary.names.size()));
    s.y += pitchMm(kTextPoints) + kSectionGapMm;

    QStringList qualified;
    for (int g : summary.qualified)
        qualified << QStringLiteral("%1. %2").arg(g + 1).arg(summary.names.at(g));
    QStringList near;
    for (const NearMiss& miss : summary.nearMisses)
        near << QStringLiteral("%1. %2 — %3")
                    .arg(miss.graduate + 1)
                    .arg(summary.names.at(miss.graduate),
                         NearMissText(miss, settings.gradeWordsMode));
    const QStringList missing = missingLines(summary);

    // The room the sheet has. The subject table gets its rows at 4.2 mm at least; the lists
    // get the rest, whole when they fit, and what is left after them lets the bars grow to
    // 6.5 mm.
    const int subjects = std::max(1, int(summary.subjects.size()));
    const double headingMm = pitchMm(kHeadingPoints) + 0.5;
    const double tableFrameMm = headingMm + 2 * pitchMm(kSmallPoints) + 2.5 + kSectionGapMm;
    const double room = kBottomMm - s.y - tableFrameMm - 3 * (headingMm + kSectionGapMm);
    const int wanted = rowsOfTwoColumns(qualified.size()) + near.size() + missing.size();
    double spare = room - subjects * kShortestBarRowMm;
    const double rowMm =
        std::clamp(kShortestBarRowMm + (spare - wanted * pitchMm(kTextPoints)) / subjects,
                   kShortestBarRowMm, kLongestBarRowMm);
    spare = room - subjects * rowMm;
    // Every list gets at least one line, for its first item or "… и ещё N".
    const auto rowsFor = [&spare](int rows) {
        rows = std::clamp(int(spare / pitchMm(kTextPoints)), 1, std::max(1, rows));
        spare -= rows * pitchMm(kTextPoints);
        return rows;
    };

    heading(
        s,
        QStringLiteral("Аттестат с отличием по итогам (все оценки «5»): %1").arg(qualified.size()));
    twoColumns(s, qualified, rowsFor(rowsOfTwoColumns(qualified.size())));
    s.y += kSectionGapMm;
    heading(s, QStringLiteral("Не хватает одной оценки «5»: %1").arg(near.size()));
    oneColumn(s, near, rowsFor(near.size()));
    s.y += kSectionGapMm;

    heading(s, QStringLiteral("Оценки по предметам"));
    subjectTable(s, summary, rowMm);
    s.y += kSectionGapMm;

    heading(s, QStringLiteral("Не заполнено: %1").arg(missing.size()));
    oneColumn(s, missing, rowsFor(missing.size()));
}

}  // namespace

QString ClassSummaryDocumentTitle() {
    return SummaryTitle();
}

void PrintClassSummary(PrintDevice& device, const SchoolSettings& settings,
                       const ClassSummary& summary) {
    device.setDocumentTitle(ClassSummaryDocumentTitle());
    device.setOrientation(PageOrientation::Portrait);
    Sheet sheet{device, ReadPrinterMetrics(device)};
    device.beginDocument();
    try {
        drawSheet(sheet, settings, summary);
    } catch (...) {
        device.abortDocument();
        throw;
    }
    device.endDocument();
}
