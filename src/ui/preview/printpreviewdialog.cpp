#include "ui/preview/printpreviewdialog.h"

#include <QBoxLayout>
#include <QScrollArea>

#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <vector>

#include "print/printgeometry.h"
#include "ui/common/windowstyle.h"
#include "ui/preview/blankpictures.h"
#include "ui/preview/fittedlabel.h"
#include "ui/preview/previewlabels.h"
#include "ui/preview/trueprintview.h"

QPixmap PrintPreviewDialog::blankPicture(PageKind page) {
    return DrawBlankPicture(page);
}

// ---------------------------------------------------------------------------------------------
// The window

PrintPreviewDialog::PrintPreviewDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Предпросмотр печати"));
    SetupLaidOutWindow(this);

    // The blank's picture with its labels is drawn at the sizes of its design; the window around
    // it resizes, and the page scrolls when the window is smaller than it.
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("PageArea"));
    canvas->setFixedSize(816, 588);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(canvas);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setFrameShape(QFrame::NoFrame);

    const auto& pages = previewPages();
    for (size_t i = 0; i < pages.size(); ++i) {
        const PreviewPage& page = pages[i];
        auto* panel = new QFrame(canvas);
        panel->setObjectName(QStringLiteral("Panel%1").arg(page.panelNumber));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(1);
        panel->setGeometry(5, 5, 806, 578);
        auto* picture = new QLabel(panel);
        picture->setObjectName(QStringLiteral("Image%1").arg(page.panelNumber));
        picture->setGeometry(kPictureOffset, kPictureOffset, kPictureWidth, kPictureHeight);
        m_pictures[i] = picture;  // drawn when the page is first shown (fillPage)
        for (const PreviewLabel& entry : page.labels) {
            const bool duplicate = entry.shows == Shows::Duplicate;
            auto* label = new FittedLabel(
                duplicate ? QStringLiteral("Дубликат") : QStringLiteral("Автозаполнение"), panel);
            label->setObjectName(QStringLiteral("Label%1").arg(entry.number));
            label->setTextFormat(Qt::PlainText);
            label->setGeometry(entry.x, entry.y, entry.width, kLabelHeight);
            label->setAlignment(Qt::AlignVCenter |
                                (entry.centred ? Qt::AlignHCenter : Qt::AlignLeft));
            label->setFont(designFont(entry.fontHeight));
            if (duplicate)
                label->hide();
        }
        panel->hide();
        m_pagePanels[i] = panel;
    }

    m_zNoteLabel = new QLabel(QStringLiteral("Буква Z в данном предварительном просмотре не "
                                             "показывается, но на принтере успешно печатается."),
                              this);
    m_zNoteLabel->setObjectName(QStringLiteral("Label141"));
    m_zNoteLabel->setTextFormat(Qt::PlainText);
    m_zNoteLabel->setWordWrap(true);
    m_zNoteLabel->setMinimumWidth(270);
    QFont note = DialogFont();
    note.setPixelSize(11);
    note.setBold(true);
    m_zNoteLabel->setFont(note);
    m_zNoteLabel->hide();

    auto* printButton = new QPushButton(QStringLiteral("&Печать..."), this);
    printButton->setObjectName(QStringLiteral("Button1"));
    printButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("&Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("Button2"));
    cancelButton->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, &PrintPreviewDialog::printShownPage);
    // The markup sheet of the blank shown, for calibrating the printer on plain paper.
    auto* markupButton = new QPushButton(QStringLiteral("Печать &разметки..."), this);
    markupButton->setObjectName(QStringLiteral("Button3"));
    markupButton->setAutoDefault(false);
    connect(markupButton, &QPushButton::clicked, this, [this] {
        if (const std::optional<PageKind> page = visiblePage())
            emit markupPrintRequested(*page);
    });
    connect(cancelButton, &QPushButton::clicked, this, &PrintPreviewDialog::close);

    // The page as the printer gets it, over the panels while chosen.
    m_trueView = new TruePrintView(canvas);
    m_trueView->setGeometry(5, 5, 806, 578);
    m_trueView->hide();
    m_labelViewButton = new QRadioButton(QStringLiteral("Образец &бланка"), this);
    m_labelViewButton->setObjectName(QStringLiteral("LabelViewButton"));
    m_labelViewButton->setChecked(true);
    m_trueViewButton = new QRadioButton(QStringLiteral("Как будет &напечатано"), this);
    m_trueViewButton->setObjectName(QStringLiteral("TrueViewButton"));
    connect(m_trueViewButton, &QRadioButton::toggled, this, &PrintPreviewDialog::showChosenView);

    auto* views = new QVBoxLayout;
    views->addWidget(m_labelViewButton);
    views->addWidget(m_trueViewButton);
    auto* row = new QHBoxLayout;
    row->addWidget(printButton);
    row->addWidget(markupButton);
    row->addLayout(views);
    row->addWidget(m_zNoteLabel, 1);
    row->addStretch();
    row->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(scroll, 1);
    layout->addLayout(row);
    resize(830, 650);

    // Tab goes along the row under the page as it reads, left to right: the two print commands,
    // the view, then "Отмена" (the true view's zoom, above the row, follows it).
    setTabOrder(printButton, markupButton);
    setTabOrder(markupButton, m_labelViewButton);
    setTabOrder(m_labelViewButton, m_trueViewButton);
    setTabOrder(m_trueViewButton, cancelButton);
}

void PrintPreviewDialog::fillTrueView(PageKind page, const PrintInputs& inputs,
                                      const CheckPrinter& printer) {
    m_trueView->showPage(page, inputs, printer);
}

bool PrintPreviewDialog::showsTrueView() const {
    return m_trueViewButton->isChecked();
}

void PrintPreviewDialog::showChosenView() {
    m_trueView->setVisible(showsTrueView());
    if (showsTrueView())
        m_trueView->raise();
}

QFrame* PrintPreviewDialog::panelOf(PageKind page) const {
    const int index = pageIndex(page);
    return index < 0 ? nullptr : m_pagePanels[index];
}

void PrintPreviewDialog::fillPage(PageKind page, const PrintData& data,
                                  const SchoolSettings& settings, bool duplicate) {
    const int index = pageIndex(page);
    if (index < 0)
        return;
    QFrame* panel = m_pagePanels[index];
    // A blank's picture takes a while to draw; pages the clerk never previews are never drawn.
    if (m_pictures[index]->pixmap().isNull())
        m_pictures[index]->setPixmap(blankPicture(page));
    panel->move(5, 5);
    panel->show();
    for (const PreviewLabel& entry : previewPages()[index].labels) {
        auto* label = panel->findChild<QLabel*>(QStringLiteral("Label%1").arg(entry.number),
                                                Qt::FindDirectChildrenOnly);
        if (entry.shows == Shows::Duplicate) {
            if (duplicate)
                label->show();
        } else {
            label->setText(labelText(entry, data, settings.GradeWordsMode));
        }
    }
    m_unusedFieldMode = settings.UnusedFieldMode;
}

std::optional<PageKind> PrintPreviewDialog::visiblePage() const {
    for (PageKind page : {PageKind::TitleSpecial, PageKind::SupplementTitle,
                          PageKind::SupplementGrades, PageKind::TitleOrdinary})
        if (panelOf(page)->isVisibleTo(this))
            return page;
    return std::nullopt;
}

void PrintPreviewDialog::applyPreviewFont(const QString& typeface) {
    const int points = typeface == QLatin1String("Bookman Old Style") ? 10 : 11;
    for (int n = 1; n <= 140; ++n)
        if (auto* label = findChild<QLabel*>(QStringLiteral("Label%1").arg(n))) {
            QFont font = label->font();
            font.setFamily(typeface);
            font.setPointSize(points);
            label->setFont(font);
        }
}

void PrintPreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CentreOverOwner(this);
        showZNote();
    }
}

void PrintPreviewDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        hidePages();
}

void PrintPreviewDialog::showZNote() {
    m_zNoteLabel->setVisible(m_unusedFieldMode == UnusedFieldMode::ZOneForAll);
}

void PrintPreviewDialog::hidePages() {
    for (QFrame* panel : m_pagePanels)
        panel->hide();
    for (const char* name : {"Label142", "Label143"})
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            label->hide();
}

void PrintPreviewDialog::printShownPage() {
    if (const std::optional<PageKind> page = visiblePage())
        emit printRequested(*page);
}
