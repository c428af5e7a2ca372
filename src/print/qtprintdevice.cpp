#include "print/qtprintdevice.h"

#include <QDir>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPen>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>

#include "base/apperror.h"
#include "base/pendingfile.h"
#include "print/pdfblanks.h"
#include "print/pdfcheck.h"
#include "print/printfonts.h"

namespace {

// The blanks that pad a "Z" mark towards the middle of its line leave no ink, yet a PDF spends
// a positioning command on each of them: a supplement's title carries sixteen such pads of some
// forty blanks. The glyphs from the first visible one on keep the places the whole text gave them,
// so the mark lands where it did.
void dropLeadingBlanks(QList<QGlyphRun>& runs, const QString& text) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks) == u' ')
        ++blanks;
    if (blanks == 0 || runs.isEmpty())
        return;
    QGlyphRun& first = runs.first();
    const QList<quint32> space = first.rawFont().glyphIndexesForString(QStringLiteral(" "));
    if (space.size() != 1)
        return;
    QList<quint32> glyphs = first.glyphIndexes();
    qsizetype dropped = 0;
    while (dropped < blanks && dropped < glyphs.size() && glyphs.at(dropped) == space.first())
        ++dropped;
    if (dropped == glyphs.size()) {
        runs.removeFirst();
        return;
    }
    QList<QPointF> positions = first.positions();
    glyphs.remove(0, dropped);
    positions.remove(0, dropped);
    first.setGlyphIndexes(glyphs);
    first.setPositions(positions);
}

}  // namespace

QtPrintDevice::QtPrintDevice(QPrinter& printer) : m_printer(printer) {
    // Until a font is set the device measures in the default font and draws from the text's top.
    m_fonts.push_back(std::make_unique<FontEntry>(
        FontEntry{QFont(), QFontMetrics(QFont(), &printer), 0, {}, {}}));
    if (printer.outputFormat() == QPrinter::NativeFormat) {
#ifdef BLANKOVED_HAVE_CUPS
        m_margins = QueueMargins(printer.printerName(), printer.pageLayout().pageSize());
        m_turnWithSheet = true;
#else
        // Without CUPS the printer's minimum margins are what Qt's page layout knows of them.
        QPageLayout layout = printer.pageLayout();
        layout.setMargins(layout.minimumMargins());
        const QMarginsF least = layout.margins(QPageLayout::Millimeter);
        m_margins = {least.left(), least.top(), least.right(), least.bottom()};
#endif
    } else {
        const QMarginsF set = printer.pageLayout().margins(QPageLayout::Millimeter);
        m_margins = {set.left(), set.top(), set.right(), set.bottom()};
        m_pdfPath = printer.outputFileName();
        if (!m_pdfPath.isEmpty())
            openPdfTemporary();
    }
}

void QtPrintDevice::openPdfTemporary() {
    m_pdf = std::make_unique<PendingFile>(m_pdfPath);
    // The printer opens the temporary by its name and writes it itself.
    m_pdf->handOver();
    m_printer.setOutputFileName(m_pdf->temporaryPath());
}

QString QtPrintDevice::outputName() const {
    return m_pdfPath.isEmpty() ? m_printer.printerName() : m_pdfPath;
}

void QtPrintDevice::setFixedMargins(double leftMm, double topMm) {
    m_margins = {leftMm, topMm, 0, 0};
    m_turnWithSheet = false;
}

SheetMargins QtPrintDevice::margins() const {
    if (m_turnWithSheet && m_printer.pageLayout().orientation() == QPageLayout::Landscape)
        return TurnedForLandscape(m_margins);
    return m_margins;
}

QtPrintDevice::~QtPrintDevice() {
    // Pages nobody finished: a printer gets the sheets collected so far, as it would have had
    // them one by one; a PDF file stays as it was (its temporary goes with `m_pdf`), since a run
    // that failed half-way must not replace a whole file with a part. A failure here has no one
    // to tell.
    if (m_painter.isActive()) {
        if (m_pdf)
            m_painter.end();
        else
            try {
                endOutput();
            } catch (const AppError&) {
            }
    }
    if (!m_pdfPath.isEmpty())
        m_printer.setOutputFileName(m_pdfPath);
}

void QtPrintDevice::endOutput() {
    if (!m_painter.end())
        throw AppError(QStringLiteral("Не удалось завершить печать на «%1».").arg(outputName()));
    if (!m_pdf)
        return;
    // The next output of the same device gets a temporary of its own.
    const std::unique_ptr<PendingFile> pdf = std::move(m_pdf);
    // Text copied from the PDF reads with blanks between the words, as it was drawn.
    GiveBlanksTheirCodeInFile(pdf->temporaryPath());
    // The printer says nothing when the disk refuses its writes: the file is checked whole.
    if (!IsWholePdfFile(pdf->temporaryPath()))
        throw AppError(QStringLiteral("Не удалось записать файл \"%1\": PDF получился неполным "
                                      "(возможно, на диске не хватает места). Прежний файл не "
                                      "изменён; освободите место и напечатайте снова.")
                           .arg(QDir::toNativeSeparators(m_pdfPath)));
    pdf->finishWriting();
    if (m_beforeReplaced)
        m_beforeReplaced();
    pdf->commit();
}

void QtPrintDevice::finishOutput() {
    if (m_painter.isActive())
        endOutput();
}

int QtPrintDevice::dpiX() const {
    return m_printer.logicalDpiX();
}

int QtPrintDevice::dpiY() const {
    return m_printer.logicalDpiY();
}

int QtPrintDevice::physicalOffsetX() const {
    return qRound(margins().left / 25.4 * dpiX());
}

int QtPrintDevice::physicalOffsetY() const {
    return qRound(margins().top / 25.4 * dpiY());
}

void QtPrintDevice::setDocumentTitle(const QString& title) {
    // Collected pages belong to the job begun first; its title stays.
    if (!m_painter.isActive())
        m_printer.setDocName(title);
}

void QtPrintDevice::setOrientation(PageOrientation orientation) {
    const auto wanted =
        orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (m_printer.pageLayout().orientation() != wanted)
        m_printer.setPageOrientation(wanted);
}

void QtPrintDevice::beginDocument() {
    m_ops.clear();
    m_inDocument = true;
    // The font stays set between documents; the new page starts with it.
    m_ops.append({Op::Font, {}, {}, {}, m_font});
}

void QtPrintDevice::endDocument() {
    if (!m_inDocument)
        return;
    m_inDocument = false;
    if (!m_painter.isActive()) {
        if (!m_pdfPath.isEmpty() && !m_pdf)
            openPdfTemporary();
        // Drawn from the sheet's corner: the printer's margins are added exactly, below.
        m_printer.setFullPage(true);
        if (!m_painter.begin(&m_printer)) {
            m_ops.clear();
            throw AppError(QStringLiteral("Не удалось начать печать на «%1».").arg(outputName()));
        }
    } else if (!m_printer.newPage()) {
        m_ops.clear();
        throw AppError(QStringLiteral("Не удалось добавить страницу на «%1».").arg(outputName()));
    }
    replay();
    m_ops.clear();
    ++m_pagesPrinted;
    if (!m_collectPages)
        endOutput();
}

void QtPrintDevice::abortDocument() {
    m_ops.clear();
    m_inDocument = false;
}

void QtPrintDevice::setFont(const QString& family, int pointSize) {
    const FontKey key{family, pointSize};
    auto found = m_fontIndex.constFind(key);
    if (found == m_fontIndex.constEnd()) {
        const QFont font = PrintTextFont(family, pointSize);
        QFontMetrics metrics(font, &m_printer);
        const int ascent = metrics.ascent();
        m_fonts.push_back(std::make_unique<FontEntry>(FontEntry{font, metrics, ascent, {}, {}}));
        found = m_fontIndex.insert(key, int(m_fonts.size()) - 1);
    }
    m_font = *found;
    if (m_inDocument)
        m_ops.append({Op::Font, {}, {}, {}, m_font});
}

int QtPrintDevice::textWidth(const QString& text) const {
    const FontEntry& entry = *m_fonts[std::size_t(m_font)];
    auto known = entry.widths.constFind(text);
    if (known != entry.widths.constEnd())
        return *known;
    // Names and texts of every graduate pass through here; the remembered widths stay bounded.
    if (entry.widths.size() >= 8192)
        entry.widths.clear();
    const int width = entry.metrics.horizontalAdvance(text);
    entry.widths.insert(text, width);
    return width;
}

void QtPrintDevice::drawText(int x, int y, const QString& text) {
    if (m_inDocument)
        m_ops.append({Op::Text, QPoint(x, y + m_fonts[std::size_t(m_font)]->ascent), {}, text});
}

void QtPrintDevice::setPenWidth(int dots) {
    m_penWidth = dots;
}

void QtPrintDevice::moveTo(int x, int y) {
    m_current = QPoint(x, y);
}

void QtPrintDevice::lineTo(int x, int y) {
    const QPoint to(x, y);
    if (m_inDocument)
        m_ops.append({Op::Line, m_current, to, {}, m_penWidth});
    m_current = to;
}

void QtPrintDevice::replay() {
    const SheetMargins sheet = margins();
    m_painter.resetTransform();
    m_painter.translate(sheet.left / 25.4 * dpiX(), sheet.top / 25.4 * dpiY());
    const QPen textPen(Qt::black);
    QPen linePen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The pen is set only when it changes: a page is mostly texts in a row.
    enum { NoPen, TextPen, LinePen } current = NoPen;
    for (const Op& op : m_ops) {
        switch (op.kind) {
            case Op::Font:
                m_replayFont = m_fonts[std::size_t(op.value)].get();
                m_painter.setFont(m_replayFont->font);
                break;
            case Op::Text:
                if (current != TextPen) {
                    m_painter.setPen(textPen);
                    current = TextPen;
                }
                for (const QGlyphRun& run : shapedText(*m_replayFont, op.text))
                    m_painter.drawGlyphRun(QPointF(op.from.x(), op.from.y() - m_replayFont->ascent),
                                           run);
                break;
            case Op::Line:
                if (current != LinePen || linePen.width() != op.value) {
                    linePen.setWidth(op.value);
                    m_painter.setPen(linePen);
                    current = LinePen;
                }
                m_painter.drawLine(op.from, op.to);
                break;
        }
    }
}

const QList<QGlyphRun>& QtPrintDevice::shapedText(FontEntry& entry, const QString& text) {
    auto known = entry.shaped.constFind(text);
    if (known != entry.shaped.constEnd())
        return *known;
    if (entry.shaped.size() >= 8192)
        entry.shaped.clear();
    QTextLayout layout(text, entry.font, &m_printer);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);  // one line, as wide as the text
    line.setPosition(QPointF(0, entry.ascent - line.ascent()));
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    dropLeadingBlanks(runs, text);
    return *entry.shaped.insert(text, runs);
}
