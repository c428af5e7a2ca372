/*
 * Builds the preview dialog: a TruePrintView above a row of three buttons. showPage records the
 * page and passes everything else on to the view. The two print buttons emit the recorded page,
 * and do nothing while no page is recorded. The page is cleared when the program hides the dialog,
 * so the print buttons work only after showPage has run again.
 */
#include "ui/preview/printpreviewdialog.h"

#include <QBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QShowEvent>

#include "ui/common/windowstyle.h"
#include "ui/preview/trueprintview.h"

PrintPreviewDialog::PrintPreviewDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Предпросмотр печати"));
    SetupLaidOutWindow(this);

    m_view = new TruePrintView(this);

    auto* printButton = new QPushButton(QStringLiteral("&Печать..."), this);
    printButton->setObjectName(QStringLiteral("Button1"));
    // Enter prints. The other buttons turn off auto-default so that focus on them does not take
    // Enter away from printing.
    printButton->setDefault(true);
    connect(printButton, &QPushButton::clicked, this, [this] {
        // With no page recorded, the press does nothing.
        if (m_page)
            emit printRequested(*m_page);
    });
    // The markup sheet of the blank shown, for calibrating the printer on plain paper.
    auto* markupButton = new QPushButton(QStringLiteral("Печать &разметки..."), this);
    markupButton->setObjectName(QStringLiteral("Button3"));
    markupButton->setAutoDefault(false);
    connect(markupButton, &QPushButton::clicked, this, [this] {
        if (m_page)
            emit markupPrintRequested(*m_page);
    });
    auto* cancelButton = new QPushButton(QStringLiteral("&Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("Button2"));
    cancelButton->setAutoDefault(false);
    // Closing hides the dialog, and hideEvent then forgets the page.
    connect(cancelButton, &QPushButton::clicked, this, &PrintPreviewDialog::close);

    auto* row = new QHBoxLayout;
    row->addWidget(printButton);
    row->addWidget(markupButton);
    row->addStretch();
    row->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_view, 1);
    layout->addLayout(row);
    resize(900, 680);

    // Tab goes along the row under the page as it reads, left to right: the two print commands,
    // then "Отмена" (the zoom, above the page, follows it).
    setTabOrder(printButton, markupButton);
    setTabOrder(markupButton, cancelButton);
}

void PrintPreviewDialog::showPage(PageKind page, const PrintInputs& inputs,
                                  const CheckPrinter& printer,
                                  const std::optional<CheckFinding>& chosen) {
    // The page is recorded before the view draws it, so a print press always names the page shown.
    m_page = page;
    m_view->showPage(page, inputs, printer, chosen);
}

void PrintPreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when restoring a minimised
    // window. Only a show by the program recentres, so a place the user chose is kept.
    if (!event->spontaneous())
        CentreOverOwner(this);
}

void PrintPreviewDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide, such as minimising, keeps the page, so printing still works after a
    // restore.
    if (!event->spontaneous())
        m_page.reset();
}
