#pragma once

#include <QRectF>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <optional>

#include "print/pagedrawers.h"
#include "print/printcheck.h"

class QLabel;
class QScrollArea;

// A place on the page the preview marks in red: a text too long for its line or off the sheet,
// a field left empty or badly written, as the check before printing finds it.
struct PreviewMark {
    QRectF areaMm;  // from the sheet's top-left corner
    CheckFinding finding;
    bool chosen = false;  // the finding the clerk asked to see (drawn bolder, scrolled to)
};

// The page as it will be printed: drawn by PrintPage itself on a ScreenPrintDevice laid out in
// the printer's dots, over the picture of the blank (placed by the template's boxes), at the
// sheet's proportions, with the printer's unprintable margins shaded. A text that runs past its
// line or off the sheet is drawn whole (the sheet lies on a grey desk with room for it) and
// outlined in red; the check's findings are listed in red above the page. Zoom: to the window,
// 100 % (the sheet's real size on screen), 200 %, and Ctrl + wheel. Drawn anew on every showPage
// and zoom, so it follows the template, the offsets and the font.
class TruePrintView : public QWidget {
    Q_OBJECT

  public:
    explicit TruePrintView(QWidget* parent = nullptr);

    // Shows `page` of the graduate of `inputs.row` for `printer`; `chosen`, when given, is a
    // finding of the check to point out among the marks.
    void showPage(PageKind page, const PrintInputs& inputs, const CheckPrinter& printer,
                  const std::optional<CheckFinding>& chosen = std::nullopt);

    // The places marked on the page shown.
    const QVector<PreviewMark>& marks() const { return m_marks; }
    // The texts the page drew, in the order drawn.
    const QStringList& drawnTexts() const { return m_drawnTexts; }
    // Where a place of the page, in millimetres from the sheet's corner, lies on the drawn
    // picture (TruePrintSheet), in its pixels.
    QRect pictureRect(const QRectF& areaMm) const;

    // The zoom: 0 fits the sheet to the window, otherwise the share of the real size (1 = 100 %).
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The resolution the sheet is drawn at, dots per inch.
    int drawingDpi() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void findMarks();
    void redraw();
    // The sheet's size in millimetres, and the room around it that the texts running off it
    // need.
    QSizeF sheetMm() const;
    QMarginsF roomMm() const;

    QScrollArea* m_scroll = nullptr;
    QLabel* m_sheet = nullptr;
    QLabel* m_problem = nullptr;
    PageKind m_page = PageKind::TitleOrdinary;
    PrintInputs m_inputs;
    CheckPrinter m_printer;
    std::optional<CheckFinding> m_chosen;
    QVector<CheckFinding> m_findings;
    QVector<PreviewMark> m_marks;
    QStringList m_drawnTexts;
    bool m_hasPage = false;
    double m_zoom = 0;
    int m_drawnDpi = 0;  // of the picture shown
};
