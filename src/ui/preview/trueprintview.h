#pragma once

#include <QWidget>

#include "print/pagedrawers.h"
#include "print/printcheck.h"

class QLabel;
class QScrollArea;

// "Как будет напечатано": the page drawn by PrintPage itself on a ScreenPrintDevice, over the
// blank's lines placed from the template's own boxes (the markup sheet in a light ink), with the
// printer's unprintable margins shaded, and the findings of the check before printing in red
// above it. Zoom: to the window, 100 % (the sheet's real size on
// screen), 200 %, and Ctrl + wheel. Drawn anew on every showPage, so it follows the template,
// the offsets and the font.
class TruePrintView : public QWidget {
    Q_OBJECT

  public:
    explicit TruePrintView(QWidget* parent = nullptr);

    void showPage(PageKind page, const PrintInputs& inputs, const CheckPrinter& printer);

    // The zoom: 0 fits the sheet to the window, otherwise the share of the real size (1 = 100 %).
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The resolution the sheet is drawn at, dots per inch.
    int drawingDpi() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void redraw();

    QScrollArea* m_scroll = nullptr;
    QLabel* m_sheet = nullptr;
    QLabel* m_problem = nullptr;
    PageKind m_page = PageKind::TitleOrdinary;
    PrintInputs m_inputs;
    CheckPrinter m_printer;
    bool m_hasPage = false;
    double m_zoom = 0;
};
