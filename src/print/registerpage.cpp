/*
 * Lays the register out on a PrintDevice and prints it. LayOutRegister wraps every cell with the
 * device's fonts, sizes each row, cuts a row taller than a sheet and assigns whole rows to sheets.
 * PrintRegisterSheet draws one sheet of that layout as its own document, and PrintRegister does
 * this for every sheet. CheckRegister builds the same layout to report cut cells beside empty
 * fields. Positions stay in millimetres from the sheet's edges and become device dots only when
 * drawn or measured.
 */
#include "print/registerpage.h"

#include <algorithm>
#include <cmath>

#include "print/pagedrawers.h"
#include "print/textwrap.h"
#include "records/graduaterecord.h"

namespace {

// Distances from the sheet's edges, the same on A4 and A3.
constexpr double kLeftMm = 20;   // room for the binding
constexpr double kRightMm = 10;  // the table is as wide as the sheet less both margins
// 267 mm is the A4 table width the widths in kRegisterColumns are given for. On another sheet,
// every column is scaled by the ratio of the two table widths.
constexpr double kA4TableWidthMm = 297 - kLeftMm - kRightMm;
constexpr double kTitleTopMm = 12;
constexpr double kTableBottomMarginMm = 20;  // the table ends this far above the sheet's foot
constexpr double kFooterBottomMm = 14;       // "Лист N из M" stands this far above it
constexpr double kGapAfterTitleMm = 4;
constexpr double kCellPaddingMm = 1.5;
constexpr double kMinHeaderHeightMm = 10;
constexpr double kMinRowHeightMm = 12;  // room for a signature
constexpr double kLineWidthMm = 0.25;

// The register's texts: a size in points for each.
struct TextStyle {
    // A 10 pt text has a pitch of 10 × 25.4 / 72 × 1.2 ≈ 4.23 mm. Below 9 pt the factor is 1.1, so
    // 8 pt gives ≈ 3.10 mm, and this applies to the header and note styles as well as to the
    // grades.
    int pointSize;
    // The distance from one line to the next, in millimetres: the size and a fifth, or a tenth
    // in the grades' small type, which runs over many lines.
    double pitchMm() const { return pointSize * 25.4 / 72 * (pointSize < 9 ? 1.1 : 1.2); }
};
constexpr TextStyle kTitleStyle{14};
constexpr TextStyle kSchoolStyle{12};
constexpr TextStyle kHeaderStyle{8};
constexpr TextStyle kFooterStyle{10};
constexpr TextStyle kNoteStyle{8};

QString family() {
    return PrintFontFamily(PrintFont::TimesNewRoman);
}

// Turns a distance from the sheet's left edge into dots counted from the printable area, which
// starts physOffsetXMm in from that edge; dotsY does the same downwards.
int dotsX(const PrinterMetrics& m, double mm) {
    return MmToDotsX(m, mm - m.physOffsetXMm);
}

int dotsY(const PrinterMetrics& m, double mm) {
    return MmToDotsY(m, mm - m.physOffsetYMm);
}

double tableWidthMm(const RegisterLayout& layout) {
    return layout.sheetWidthMm - kLeftMm - kRightMm;
}

// On A3 the table is 420 − 30 = 390 mm wide, so the 91 mm grades column becomes 91 × 390 / 267 ≈
// 132.9 mm.
double columnWidthMm(const RegisterLayout& layout, int column) {
    return kRegisterColumns[column].widthMm * tableWidthMm(layout) / kA4TableWidthMm;
}

double columnLeftMm(const RegisterLayout& layout, int column) {
    double left = kLeftMm;
    for (int c = 0; c < column; ++c)
        left += columnWidthMm(layout, c);
    return left;
}

double tableBottomMm(const RegisterLayout& layout) {
    return layout.sheetHeightMm - kTableBottomMarginMm;
}

// Header cells use the 8 pt header type in every column; body cells use their column's own size.
TextStyle cellStyle(int column, bool header) {
    return header ? kHeaderStyle : TextStyle{kRegisterColumns[column].pointSize};
}

// Wraps every cell of a row in its column's type; the row is as high as its tallest cell needs,
// and at least `minHeightMm`.
RegisterLayout::Row layOutRow(PrintDevice& device, const RegisterLayout& layout,
                              const RegisterRow& cells, bool header, double minHeightMm) {
    // The font is set before each column because both WrapText and the pitch depend on it. A
    // grades cell of five 8 pt lines needs 5 × 3.10 + 2 × 1.5 ≈ 18.5 mm, so that row grows past
    // its 12 mm minimum.
    RegisterLayout::Row row;
    row.heightMm = minHeightMm;
    for (int c = 0; c < kRegisterColumnCount; ++c) {
        const TextStyle style = cellStyle(c, header);
        device.setFont(family(), style.pointSize);
        const int width = MmToDotsX(layout.metrics, columnWidthMm(layout, c) - 2 * kCellPaddingMm);
        row.lines[c] = WrapText(device, cells[c], width);
        row.heightMm =
            std::max(row.heightMm, row.lines[c].size() * style.pitchMm() + 2 * kCellPaddingMm);
    }
    return row;
}

// Cuts a row taller than `heightMm` to that height: each cell keeps the lines that fit, the last
// of them ending in "…".
void cutRow(RegisterLayout::Row& row, double heightMm) {
    for (int c = 0; c < kRegisterColumnCount; ++c) {
        const double pitch = cellStyle(c, false).pitchMm();
        // Body pitches are used, so a header row is never cut here. At least one line stays in
        // each cell; with a 150 mm limit the 8 pt grades column keeps int((150 − 3) / 3.10) = 47
        // lines.
        const int fit = std::max(1, int((heightMm - 2 * kCellPaddingMm) / pitch));
        QStringList& lines = row.lines[c];
        if (lines.size() <= fit)
            continue;
        lines.erase(lines.begin() + fit, lines.end());
        QString& last = lines.last();
        // The last kept line gives up its final character to the ellipsis. A line of one character
        // or none keeps its text and gains the ellipsis.
        last = (last.size() > 1 ? last.chopped(1) : last) + QStringLiteral("…");
        row.cutColumns << QString::fromUtf8(kRegisterColumns[c].title);
    }
    row.heightMm = heightMm;
}

// `serial` is the row's 1-based number. The column titles are quoted in «» and separated by
// commas.
QString cutNote(int serial, const QStringList& columns) {
    return QStringLiteral(
               "Строка № %1 не поместилась на лист и сокращена (графа %2); полный "
               "текст — в выгрузке книги в CSV.")
        .arg(serial)
        .arg(QStringLiteral("«") + columns.join(QStringLiteral("», «")) + QStringLiteral("»"));
}

// The lines of each cell of a row, centred in the row's height and, for short values, in the
// cell's width.
void drawRow(PrintDevice& device, const RegisterLayout& layout, const RegisterLayout::Row& row,
             double topMm, bool header) {
    const PrinterMetrics& m = layout.metrics;
    for (int c = 0; c < kRegisterColumnCount; ++c) {
        const TextStyle style = cellStyle(c, header);
        device.setFont(family(), style.pointSize);
        const QStringList& lines = row.lines[c];
        // Centres the block vertically: one 8 pt line in an 18.5 mm row starts (18.5 − 3.10) / 2 ≈
        // 7.7 mm below the row's top.
        const double blockTop = topMm + (row.heightMm - lines.size() * style.pitchMm()) / 2;
        const double left = columnLeftMm(layout, c);
        for (int k = 0; k < lines.size(); ++k) {
            // An empty line draws nothing but still takes its pitch, so the lines after it keep
            // their places.
            if (lines.at(k).isEmpty())
                continue;
            const double lineTop = blockTop + k * style.pitchMm();
            int x = dotsX(m, left + kCellPaddingMm);
            // Header titles are always centred. A centred line's x is the cell's middle less half
            // its width, measured in the font just set.
            if (header || kRegisterColumns[c].centred)
                x = dotsX(m, left + columnWidthMm(layout, c) / 2) -
                    int(std::lround(device.textWidth(lines.at(k)) / 2.0));
            device.drawText(x, dotsY(m, lineTop), lines.at(k));
        }
    }
}

void drawCentredLine(PrintDevice& device, const RegisterLayout& layout, double topMm,
                     const QString& text) {
    // The centre is the table's, not the sheet's: on A4 it lies 20 + 267 / 2 = 153.5 mm from the
    // left edge. The caller must set the font first, since the width is measured in the current
    // one.
    const int centre = dotsX(layout.metrics, kLeftMm + tableWidthMm(layout) / 2);
    device.drawText(centre - int(std::lround(device.textWidth(text) / 2.0)),
                    dotsY(layout.metrics, topMm), text);
}

void horizontalLine(PrintDevice& device, const RegisterLayout& layout, double yMm) {
    const PrinterMetrics& m = layout.metrics;
    device.moveTo(dotsX(m, kLeftMm), dotsY(m, yMm));
    device.lineTo(dotsX(m, kLeftMm + tableWidthMm(layout)), dotsY(m, yMm));
}

// Runs before the layout and again before each sheet's document, so every document gets the title
// and the landscape orientation.
void setUpDocument(PrintDevice& device) {
    device.setDocumentTitle(RegisterTitle());
    device.setOrientation(PageOrientation::Landscape);
}

// "3. Иванов Пётр Сергеевич — Книга регистрации выданных аттестатов — Номер аттестата: не
// заполнено".
QString finding(const QString& who, const QString& field, const QString& problem) {
    return who + QStringLiteral(" — ") + RegisterTitle() + QStringLiteral(" — ") + field +
           QStringLiteral(": ") + problem;
}

// A name as a finding quotes it: a name of thousands of letters is cut short.
QString shortened(const QString& name) {
    // An 80-letter name is kept as it is; a longer one becomes its first 79 letters and "…".
    constexpr int kLongest = 80;
    return name.size() <= kLongest ? name : name.left(kLongest - 1) + QStringLiteral("…");
}

}  // namespace

RegisterLayout LayOutRegister(PrintDevice& device, const RegisterInputs& inputs) {
    setUpDocument(device);
    RegisterLayout layout;
    layout.metrics = ReadPrinterMetrics(device);
    if (inputs.paper == RegisterPaper::A3) {
        layout.sheetWidthMm = 420;
        layout.sheetHeightMm = 297;
    }

    device.setFont(family(), kSchoolStyle.pointSize);
    // The school line comes from the first class's settings, or from default settings when there
    // are no classes.
    const SchoolSettings school =
        inputs.classes.isEmpty() ? SchoolSettings() : inputs.classes.first().settings;
    layout.schoolLines = WrapText(device, RegisterSchoolLine(school),
                                  MmToDotsX(layout.metrics, tableWidthMm(layout)));
    // With two school lines this is 12 + 5.93 + 2 × 5.08 + 4 ≈ 32.1 mm.
    layout.tableTopMm = kTitleTopMm + kTitleStyle.pitchMm() +
                        layout.schoolLines.size() * kSchoolStyle.pitchMm() + kGapAfterTitleMm;

    RegisterRow titles;
    const QStringList names = RegisterColumnTitles();
    std::copy(names.begin(), names.end(), titles.begin());
    layout.header = layOutRow(device, layout, titles, true, kMinHeaderHeightMm);

    // As many whole rows on a sheet as fit above the footer. A row taller than a whole sheet
    // (less a line for its note) is cut to that height and gets a sheet of its own.
    const double firstRowTop = layout.tableTopMm + layout.header.heightMm;
    // One note line is held back, so a row cut to this height still leaves room for its own note
    // on a sheet of its own.
    const double tallest = tableBottomMm(layout) - kNoteStyle.pitchMm() - firstRowTop;
    RegisterLayout::Sheet sheet;
    double y = firstRowTop;
    const QVector<RegisterRow> rows = RegisterRows(inputs);
    for (int r = 0; r < rows.size(); ++r) {
        RegisterLayout::Row row = layOutRow(device, layout, rows.at(r), false, kMinRowHeightMm);
        if (row.heightMm > tallest)
            cutRow(row, tallest);
        // A row moves on only when the sheet already has a row, so no sheet is left empty by an
        // oversized row. The foot is raised one note line for each note already on the sheet and
        // one more if this row is cut. For example, with rows reaching 180 mm on A4 and no notes,
        // a 12 mm row would end at 192 > 190, so it starts the next sheet.
        if (sheet.rowCount > 0 &&
            y + row.heightMm >
                tableBottomMm(layout) -
                    (sheet.notes.size() + !row.cutColumns.isEmpty()) * kNoteStyle.pitchMm()) {
            layout.sheets << sheet;
            sheet = {r, 0, {}};
            y = firstRowTop;
        }
        if (!row.cutColumns.isEmpty())
            sheet.notes << cutNote(r + 1, row.cutColumns);
        ++sheet.rowCount;
        y += row.heightMm;
        layout.rows << row;
    }
    // The last sheet is always added, so a book without rows still yields one sheet, with no rows
    // on it.
    layout.sheets << sheet;
    return layout;
}

void PrintRegisterSheet(PrintDevice& device, const RegisterLayout& layout, int sheet) {
    const PrinterMetrics& m = layout.metrics;
    const RegisterLayout::Sheet& s = layout.sheets.at(sheet);
    setUpDocument(device);
    device.beginDocument();
    // Any exception while drawing aborts the begun document and is then rethrown, so a half-drawn
    // sheet is discarded. endDocument runs only after every step has succeeded.
    try {
        device.setFont(family(), kTitleStyle.pointSize);
        drawCentredLine(device, layout, kTitleTopMm, RegisterTitle());
        device.setFont(family(), kSchoolStyle.pointSize);
        double y = kTitleTopMm + kTitleStyle.pitchMm();
        for (const QString& line : layout.schoolLines) {
            drawCentredLine(device, layout, y, line);
            y += kSchoolStyle.pitchMm();
        }

        y = layout.tableTopMm;
        drawRow(device, layout, layout.header, y, true);
        // Horizontal rules run at the header's top, at the header's foot and at the foot of each
        // row on this sheet. They are drawn after all the text, with a pen of at least one dot.
        QVector<double> rules = {y};
        y += layout.header.heightMm;
        rules << y;
        for (int r = s.firstRow; r < s.firstRow + s.rowCount; ++r) {
            drawRow(device, layout, layout.rows.at(r), y, false);
            y += layout.rows.at(r).heightMm;
            rules << y;
        }

        device.setPenWidth(std::max(1, MmToDotsX(m, kLineWidthMm)));
        for (double rule : rules)
            horizontalLine(device, layout, rule);
        double x = kLeftMm;
        // Draws kRegisterColumnCount + 1 vertical rules, from the table's top to the foot of the
        // sheet's last row. x advances past every column except the last.
        for (int c = 0; c <= kRegisterColumnCount; ++c) {
            device.moveTo(dotsX(m, x), dotsY(m, layout.tableTopMm));
            device.lineTo(dotsX(m, x), dotsY(m, y));
            if (c < kRegisterColumnCount)
                x += columnWidthMm(layout, c);
        }

        device.setFont(family(), kNoteStyle.pointSize);
        for (const QString& note : s.notes) {
            // Notes start 0.5 mm below the last rule and follow one note pitch apart, in the room
            // LayOutRegister held back above the table's foot.
            device.drawText(dotsX(m, kLeftMm), dotsY(m, y + 0.5), note);
            y += kNoteStyle.pitchMm();
        }

        device.setFont(family(), kFooterStyle.pointSize);
        // On A4 the footer's top lies 210 − 14 = 196 mm down the sheet; N counts from 1.
        drawCentredLine(device, layout, layout.sheetHeightMm - kFooterBottomMm,
                        QStringLiteral("Лист %1 из %2").arg(sheet + 1).arg(layout.sheets.size()));
    } catch (...) {
        device.abortDocument();
        throw;
    }
    device.endDocument();
}

int PrintRegister(PrintDevice& device, const RegisterInputs& inputs) {
    // One layout serves every sheet. If a sheet throws, the sheets before it are already ended and
    // none after it are printed.
    const RegisterLayout layout = LayOutRegister(device, inputs);
    for (int sheet = 0; sheet < layout.sheets.size(); ++sheet)
        PrintRegisterSheet(device, layout, sheet);
    return layout.sheets.size();
}

QStringList CheckRegister(PrintDevice& device, const RegisterInputs& inputs) {
    QStringList findings;
    const QString empty = QStringLiteral("не заполнено");
    for (const RegisterClass& c : inputs.classes) {
        const QString who = QStringLiteral("Класс ") + c.name;
        if (c.order.date.trimmed().isEmpty())
            findings << finding(who, QStringLiteral("Дата приказа о выдаче"), empty);
        if (c.order.number.trimmed().isEmpty())
            findings << finding(who, QStringLiteral("Номер приказа о выдаче"), empty);
    }
    const QVector<RegisterEntry> entries = RegisterEntries(inputs);
    const QVector<RegisterRow> rows = RegisterRows(inputs);
    const RegisterLayout layout = LayOutRegister(device, inputs);
    for (int i = 0; i < rows.size(); ++i) {
        const RegisterRow& row = rows.at(i);
        const RegisterEntry& e = entries.at(i);
        // The certificate is checked by its parsed number field alone, while the name, birth date
        // and grades are checked on the cell texts as built.
        const GraduateRecord r = ParseRecordLine(
            inputs.classes.at(e.classIndex).graduates.at(e.graduateIndex).recordLine);
        const QString who = QStringLiteral("%1. %2").arg(i + 1).arg(shortened(row[kNameColumn]));
        const std::pair<QString, int> needed[] = {
            {row[kNameColumn], kNameColumn},
            {row[kBirthColumn], kBirthColumn},
            {r.certNumber, kCertificateColumn},
            {row[kGradesColumn], kGradesColumn},
        };
        for (const auto& [value, column] : needed)
            if (value.trimmed().isEmpty())
                findings << finding(who, QString::fromUtf8(kRegisterColumns[column].title), empty);
        for (const QString& column : layout.rows.at(i).cutColumns)
            findings << finding(who, column,
                                QStringLiteral("не помещается на лист и будет сокращено"));
    }
    return findings;
}
