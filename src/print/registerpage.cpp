#include "print/registerpage.h"

#include <algorithm>
#include <cmath>

#include "print/pagedrawers.h"

namespace {

// The sheet: A4 in landscape, 297 by 210 mm.
constexpr double kLeftMm = 20;  // room for the binding
constexpr double kTableWidthMm = 267;
constexpr double kTitleTopMm = 12;
constexpr double kTableBottomLimitMm = 190;
constexpr double kFooterTopMm = 196;
constexpr double kGapAfterTitleMm = 4;
constexpr double kCellPaddingMm = 1.5;
constexpr double kMinHeaderHeightMm = 10;
constexpr double kMinRowHeightMm = 12;  // room for a signature
constexpr double kLineWidthMm = 0.25;

// The register's texts: a size in points for each.
struct TextStyle {
    int pointSize;
    // The distance from one line to the next: the size and a fifth, in millimetres.
    double pitchMm() const { return pointSize * 25.4 / 72 * 1.2; }
};
constexpr TextStyle kTitleStyle{14};
constexpr TextStyle kSchoolStyle{12};
constexpr TextStyle kHeaderStyle{10};
constexpr TextStyle kCellStyle{11};
constexpr TextStyle kFooterStyle{10};

QString family() {
    return PrintFontFamily(PrintFont::TimesNewRoman);
}

int dotsX(const PrinterMetrics& m, double mm) {
    return MmToDotsX(m, mm - m.PhysOffsetXMm);
}

int dotsY(const PrinterMetrics& m, double mm) {
    return MmToDotsY(m, mm - m.PhysOffsetYMm);
}

// The longest start of `text` that fits the width, at least one character.
int fittingLength(const PrintDevice& device, const QString& text, int widthDots) {
    int length = 1;
    while (length < text.size() && device.textWidth(text.left(length + 1)) <= widthDots)
        ++length;
    return length;
}

// The text in lines no wider than `widthDots` in the device's current font. Lines break at
// blanks or after a hyphen; a word wider than the whole width is cut where it must be.
QStringList wrapText(const PrintDevice& device, const QString& text, int widthDots) {
    // Pieces that may start a line, each with what joins it to the piece before.
    struct Piece {
        QString text;
        bool afterBlank;
    };
    QVector<Piece> pieces;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        bool afterBlank = true;
        for (qsizetype start = 0; start < word.size();) {
            qsizetype hyphen = word.indexOf(u'-', start);
            const qsizetype end = hyphen < 0 ? word.size() : hyphen + 1;
            pieces.append({word.mid(start, end - start), afterBlank});
            afterBlank = false;
            start = end;
        }
    }
    QStringList lines;
    QString line;
    for (const Piece& piece : pieces) {
        const QString joined = line.isEmpty()     ? piece.text
                               : piece.afterBlank ? line + u' ' + piece.text
                                                  : line + piece.text;
        if (device.textWidth(joined) <= widthDots) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line = piece.text;
        while (line.size() > 1 && device.textWidth(line) > widthDots) {
            const int length = fittingLength(device, line, widthDots);
            lines << line.left(length);
            line = line.mid(length);
        }
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

double cellWidthMm(int column) {
    return kRegisterColumns[column].widthMm - 2 * kCellPaddingMm;
}

double columnLeftMm(int column) {
    double left = kLeftMm;
    for (int c = 0; c < column; ++c)
        left += kRegisterColumns[c].widthMm;
    return left;
}

// Wraps every cell of a row in the current font; the row is as high as its tallest cell
// needs, and at least `minHeightMm`.
RegisterLayout::Row layOutRow(const PrintDevice& device, const PrinterMetrics& m,
                              const RegisterRow& cells, const TextStyle& style,
                              double minHeightMm) {
    RegisterLayout::Row row;
    int mostLines = 1;
    for (int c = 0; c < kRegisterColumnCount; ++c) {
        row.lines[c] = wrapText(device, cells[c], MmToDotsX(m, cellWidthMm(c)));
        mostLines = std::max(mostLines, int(row.lines[c].size()));
    }
    row.heightMm = std::max(minHeightMm, mostLines * style.pitchMm() + 2 * kCellPaddingMm);
    return row;
}

// The lines of each cell of a row, centred in the row's height and, for short values, in the
// cell's width.
void drawRow(PrintDevice& device, const PrinterMetrics& m, const RegisterLayout::Row& row,
             double topMm, const TextStyle& style, bool centreAll) {
    for (int c = 0; c < kRegisterColumnCount; ++c) {
        const QStringList& lines = row.lines[c];
        const double blockTop = topMm + (row.heightMm - lines.size() * style.pitchMm()) / 2;
        for (int k = 0; k < lines.size(); ++k) {
            if (lines.at(k).isEmpty())
                continue;
            const double lineTop = blockTop + k * style.pitchMm();
            const double left = columnLeftMm(c);
            int x = dotsX(m, left + kCellPaddingMm);
            if (centreAll || kRegisterColumns[c].centred)
                x = dotsX(m, left + kRegisterColumns[c].widthMm / 2) -
                    int(std::lround(device.textWidth(lines.at(k)) / 2.0));
            device.drawText(x, dotsY(m, lineTop), lines.at(k));
        }
    }
}

void drawCentredLine(PrintDevice& device, const PrinterMetrics& m, double topMm,
                     const QString& text) {
    const int centre = dotsX(m, kLeftMm + kTableWidthMm / 2);
    device.drawText(centre - int(std::lround(device.textWidth(text) / 2.0)), dotsY(m, topMm), text);
}

void horizontalLine(PrintDevice& device, const PrinterMetrics& m, double yMm) {
    device.moveTo(dotsX(m, kLeftMm), dotsY(m, yMm));
    device.lineTo(dotsX(m, kLeftMm + kTableWidthMm), dotsY(m, yMm));
}

void setUpDocument(PrintDevice& device) {
    device.setDocumentTitle(RegisterTitle());
    device.setOrientation(PageOrientation::Landscape);
}

}  // namespace

RegisterLayout LayOutRegister(PrintDevice& device, const RegisterInputs& inputs) {
    setUpDocument(device);
    RegisterLayout layout;
    const PrinterMetrics& m = layout.metrics = ReadPrinterMetrics(device);

    device.setFont(family(), kSchoolStyle.pointSize);
    layout.schoolLines =
        wrapText(device, RegisterSchoolLine(inputs.settings), MmToDotsX(m, kTableWidthMm));
    layout.tableTopMm = kTitleTopMm + kTitleStyle.pitchMm() +
                        layout.schoolLines.size() * kSchoolStyle.pitchMm() + kGapAfterTitleMm;

    device.setFont(family(), kHeaderStyle.pointSize);
    RegisterRow titles;
    const QStringList names = RegisterColumnTitles();
    std::copy(names.begin(), names.end(), titles.begin());
    layout.header = layOutRow(device, m, titles, kHeaderStyle, kMinHeaderHeightMm);

    device.setFont(family(), kCellStyle.pointSize);
    for (const RegisterRow& cells : RegisterRows(inputs))
        layout.rows << layOutRow(device, m, cells, kCellStyle, kMinRowHeightMm);

    // As many rows on a sheet as fit above the footer; a row taller than a whole sheet still
    // gets one of its own.
    const double firstRowTop = layout.tableTopMm + layout.header.heightMm;
    RegisterLayout::Sheet sheet;
    double y = firstRowTop;
    for (int r = 0; r < layout.rows.size(); ++r) {
        const double height = layout.rows.at(r).heightMm;
        if (sheet.rowCount > 0 && y + height > kTableBottomLimitMm) {
            layout.sheets << sheet;
            sheet = {r, 0};
            y = firstRowTop;
        }
        ++sheet.rowCount;
        y += height;
    }
    layout.sheets << sheet;
    return layout;
}

void PrintRegisterSheet(PrintDevice& device, const RegisterLayout& layout, int sheet) {
    const PrinterMetrics& m = layout.metrics;
    const RegisterLayout::Sheet& s = layout.sheets.at(sheet);
    setUpDocument(device);
    device.beginDocument();
    try {
        device.setFont(family(), kTitleStyle.pointSize);
        drawCentredLine(device, m, kTitleTopMm, RegisterTitle());
        device.setFont(family(), kSchoolStyle.pointSize);
        double y = kTitleTopMm + kTitleStyle.pitchMm();
        for (const QString& line : layout.schoolLines) {
            drawCentredLine(device, m, y, line);
            y += kSchoolStyle.pitchMm();
        }

        y = layout.tableTopMm;
        device.setFont(family(), kHeaderStyle.pointSize);
        drawRow(device, m, layout.header, y, kHeaderStyle, true);
        QVector<double> rules = {y};
        y += layout.header.heightMm;
        rules << y;
        device.setFont(family(), kCellStyle.pointSize);
        for (int r = s.firstRow; r < s.firstRow + s.rowCount; ++r) {
            drawRow(device, m, layout.rows.at(r), y, kCellStyle, false);
            y += layout.rows.at(r).heightMm;
            rules << y;
        }

        device.setPenWidth(std::max(1, MmToDotsX(m, kLineWidthMm)));
        for (double rule : rules)
            horizontalLine(device, m, rule);
        double x = kLeftMm;
        for (int c = 0; c <= kRegisterColumnCount; ++c) {
            device.moveTo(dotsX(m, x), dotsY(m, layout.tableTopMm));
            device.lineTo(dotsX(m, x), dotsY(m, y));
            if (c < kRegisterColumnCount)
                x += kRegisterColumns[c].widthMm;
        }

        device.setFont(family(), kFooterStyle.pointSize);
        drawCentredLine(device, m, kFooterTopMm,
                        QStringLiteral("Лист %1 из %2").arg(sheet + 1).arg(layout.sheets.size()));
    } catch (...) {
        device.abortDocument();
        throw;
    }
    device.endDocument();
}

int PrintRegister(PrintDevice& device, const RegisterInputs& inputs) {
    const RegisterLayout layout = LayOutRegister(device, inputs);
    for (int sheet = 0; sheet < layout.sheets.size(); ++sheet)
        PrintRegisterSheet(device, layout, sheet);
    return layout.sheets.size();
}
