#pragma once

#include <QDialog>
#include <optional>

#include "print/pagedrawers.h"
#include "print/printcheck.h"

class TruePrintView;

// The print preview: the page of the selected graduate as the printer will get it, drawn over
// the picture of its blank (TruePrintView), with "Печать..." that prints the page shown and
// "Печать разметки..." for the blank's markup sheet. Once built, the window lives for the whole
// run; it resizes, and the page zooms.
class PrintPreviewDialog : public QDialog {
    Q_OBJECT

  public:
    explicit PrintPreviewDialog(QWidget* parent = nullptr);

    // What a page command does before showing the window: the page drawn as PrintPage prints it
    // from `inputs` on a printer with the margins of `printer`, the check's findings marked on
    // it, `chosen` (a finding the clerk asked to see) the most plainly.
    void showPage(PageKind page, const PrintInputs& inputs, const CheckPrinter& printer,
                  const std::optional<CheckFinding>& chosen = std::nullopt);

    TruePrintView* pageView() const { return m_view; }

    // The page shown while the window is open; none once it is closed.
    std::optional<PageKind> visiblePage() const { return m_page; }

  signals:
    // "Печать..." was pressed while `page` is shown. The main window runs the page's print
    // routine. The window stays open.
    void printRequested(PageKind page);
    // "Печать разметки..." was pressed while `page` is shown: the markup sheet of that blank.
    void markupPrintRequested(PageKind page);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    TruePrintView* m_view = nullptr;  // TruePrintView
    std::optional<PageKind> m_page;
};
