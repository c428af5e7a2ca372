#pragma once

#include <QDialog>
#include <QPixmap>
#include <optional>

#include "print/pagedrawers.h"
#include "print/printcheck.h"
#include "print/printdata.h"
#include "project/projectfiles.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class TruePrintView;

// The print preview: a picture of the chosen blank with the graduate's texts laid over it at
// fixed screen positions, and "Печать..." that prints the page shown.
//
// Four page panels (Panel4 ordinary certificate title, Panel1 special-issue certificate title,
// Panel2 supplement title, Panel3 supplement grades spread), each with its picture and its
// labels; at most one is visible while the window is shown, and that panel is the window's only
// record of which page it shows. Once built, the window lives for the whole run and keeps its
// controls between showings; a panel's picture is drawn when its page is first shown.
class PrintPreviewDialog : public QDialog {
    Q_OBJECT

  public:
    explicit PrintPreviewDialog(QWidget* parent = nullptr);

    // What a page command does to the window before showing it: moves the page's panel to
    // (5, 5) and makes it visible, sets every label of the panel from `data` (the spread's grades
    // with their words in `settings.GradeWordsMode`), makes the panel's "Дубликат" visible when
    // `duplicate` is set (certificate title pages only), and keeps `settings.UnusedFieldMode`
    // for the note shown on opening.
    void fillPage(PageKind page, const PrintData& data, const SchoolSettings& settings,
                  bool duplicate);

    // What the true-to-print view ("Как будет напечатано") draws for `page`: the page as
    // PrintPage prints it from `inputs` on a printer with the margins of `printer`. Drawn anew
    // on each call, so the view follows the template, the offsets and the font.
    void fillTrueView(PageKind page, const PrintInputs& inputs, const CheckPrinter& printer);

    // Whether "Как будет напечатано" is chosen rather than "Образец бланка". The window opens in
    // the view chosen last during the run.
    bool showsTrueView() const;
    TruePrintView* trueView() const { return m_trueView; }

    // The page of the visible panel, looked for in the order Panel1, Panel2, Panel3, Panel4.
    std::optional<PageKind> visiblePage() const;

    // Sets Label1 to Label140 to `typeface`, 10 points for "Bookman Old Style" and 11 points for
    // any other face. The note about the Z marks (Label141) and both "Дубликат" labels keep their
    // fonts.
    void applyPreviewFont(const QString& typeface);

    // The picture of a blank as a panel shows it, 800 × 572 pixels.
    static QPixmap blankPicture(PageKind page);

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
    // On opening: the note that the preview leaves out the Z marks shows when one Z stands for
    // all unused fields.
    void showZNote();
    // On closing: every page panel and both "Дубликат" labels are hidden again.
    void hidePages();
    void printShownPage();  // "Печать..."

    QFrame* panelOf(PageKind page) const;
    // Shows the chosen view over the page panels (the panel of the page stays the window's
    // record of which page it shows).
    void showChosenView();

    UnusedFieldMode m_unusedFieldMode = UnusedFieldMode::ZCentredEachLine;
    QFrame* m_pagePanels[4] = {};    // in the order of PageKind's four blanks
    QLabel* m_pictures[4] = {};      // each panel's picture of its blank (Image1 to Image4)
    QLabel* m_zNoteLabel = nullptr;  // "Буква Z в данном предварительном просмотре не показывается"
    QRadioButton* m_labelViewButton = nullptr;  // "Образец бланка"
    QRadioButton* m_trueViewButton = nullptr;   // "Как будет напечатано"
    TruePrintView* m_trueView = nullptr;        // the page as printed, over the panels
};
