/*
 * Shows the class totals: the graduates who earn the certificate with distinction, those who are
 * one grade «5» short, a per-subject table with a coloured bar and counts for each kind of grade,
 * and the fields left blank. The constructor computes the summary once with SummariseClass and
 * keeps it in m_summary. Each line of the blank-fields list stores its index into
 * m_summary.missing; activating a line runs m_editGraduate with that item's graduate and place
 * through RunCommand. The print button runs the given callback through ConnectCommand, and Close
 * rejects. Nothing is recomputed after construction.
 */
#include "ui/main/classsummarydialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include "project/classdocument.h"
#include "ui/common/runcommand.h"

namespace {

// The colours of the grades in a subject's bar, in GradeBucket order: 5, 4, 3, other, none.
const QColor kBucketColours[kGradeBucketCount] = {
    QColor(0x2e, 0x7d, 0x32), QColor(0x1e, 0x88, 0xe5), QColor(0xfb, 0x8c, 0x00),
    QColor(0x8e, 0x24, 0xaa), QColor(0xe0, 0xe0, 0xe0)};

// One subject's grades as a horizontal bar split by kind of grade.
QPixmap SubjectBar(const SubjectTally& tally, int graduates) {
    // Same size as the table's icon size, so the bar is drawn unscaled.
    constexpr int kWidth = 160;
    constexpr int kHeight = 14;
    QPixmap bar(kWidth, kHeight);
    bar.fill(Qt::white);
    QPainter painter(&bar);
    int x = 0;
    // The graduates > 0 test prevents division by zero; with no graduates the bar stays white
    // inside its grey frame.
    for (int b = 0; b < kGradeBucketCount && graduates > 0; ++b) {
        // Integer division truncates, so the segments may fall short of the full width: 3
        // graduates with one grade each in three buckets give 53 px each, 159 in all, leaving the
        // last pixel white.
        const int width = tally.counts[b] * kWidth / graduates;
        painter.fillRect(x, 0, width, kHeight, kBucketColours[b]);
        x += width;
    }
    painter.setPen(Qt::gray);
    // The size minus 1 keeps the frame's right and bottom edges inside the pixmap.
    painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
    return bar;
}

// The height is held between 60 and 120 px; the blank-fields list lifts the cap afterwards.
QListWidget* NamedList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setMinimumHeight(60);
    list->setMaximumHeight(120);
    return list;
}

}  // namespace

ClassSummaryDialog::ClassSummaryDialog(const ClassDocument& document, EditGraduate editGraduate,
                                       std::function<void()> print, QWidget* parent)
    : QDialog(parent), m_editGraduate(std::move(editGraduate)) {
    setObjectName(QStringLiteral("SummaryForm"));
    setWindowTitle(QStringLiteral("Итоги класса"));
    // Kept as a member because the activation handler later looks up missing items in it by index.
    m_summary = SummariseClass(document.subjectNames(), document.graduates());
    const ClassSummary& s = m_summary;

    auto* layout = new QVBoxLayout(this);
    // The size of s.names is used as the number of graduates here and for the bar widths.
    auto* classLine = new QLabel(SummaryClassLine(document.settings(), int(s.names.size())), this);
    classLine->setObjectName(QStringLiteral("ClassLine"));
    layout->addWidget(classLine);

    auto* lists = new QHBoxLayout;
    auto* qualifiedBox = new QVBoxLayout;
    qualifiedBox->addWidget(new QLabel(
        QStringLiteral("С отличием по итоговым оценкам: %1").arg(s.qualified.size()), this));
    QListWidget* qualified = NamedList(this, "QualifiedList");
    for (int row : s.qualified)
        qualified->addItem(QStringLiteral("%1. %2").arg(row + 1).arg(s.names.at(row)));
    qualifiedBox->addWidget(qualified);
    auto* nearBox = new QVBoxLayout;
    nearBox->addWidget(new QLabel(
        QStringLiteral("Не хватает одной оценки «5»: %1").arg(s.nearMisses.size()), this));
    QListWidget* near = NamedList(this, "NearMissList");
    for (const NearMiss& miss : s.nearMisses)
        near->addItem(QStringLiteral("%1. %2 — %3")
                          .arg(miss.graduate + 1)
                          .arg(s.names.at(miss.graduate),
                               NearMissText(miss, document.settings().gradeWordsMode)));
    nearBox->addWidget(near);
    lists->addLayout(qualifiedBox);
    lists->addLayout(nearBox);
    layout->addLayout(lists);

    // Eight columns: the subject, the bar, the five bucket counts in columns 2 to 6, and the mean
    // in column 7.
    auto* table = new QTableWidget(int(s.subjects.size()), 8, this);
    table->setObjectName(QStringLiteral("SubjectTable"));
    table->setHorizontalHeaderLabels({QStringLiteral("Предмет"), QStringLiteral("Оценки"),
                                      QStringLiteral("5"), QStringLiteral("4"),
                                      QStringLiteral("3"), QStringLiteral("иное"),
                                      QStringLiteral("нет"), QStringLiteral("Средний балл")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->setIconSize(QSize(160, 14));
    for (int row = 0; row < s.subjects.size(); ++row) {
        const SubjectTally& tally = s.subjects.at(row);
        table->setItem(row, 0, new QTableWidgetItem(tally.subject));
        auto* bar = new QTableWidgetItem;
        bar->setData(Qt::DecorationRole, SubjectBar(tally, int(s.names.size())));
        table->setItem(row, 1, bar);
        // Column 2 + b follows GradeBucket order, which matches the header's «5», «4», «3»,
        // «иное», «нет».
        for (int b = 0; b < kGradeBucketCount; ++b) {
            auto* count = new QTableWidgetItem(QString::number(tally.counts[b]));
            count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, 2 + b, count);
        }
        auto* mean = new QTableWidgetItem(MeanText(tally.mean));
        mean->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, 7, mean);
    }
    table->resizeColumnsToContents();
    // The subject column takes the spare width; the others stay sized to their contents.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Stretch 3 against the blank-fields list's 1 gives the table most of the extra height.
    layout->addWidget(table, 3);
    auto* legend = new QLabel(QStringLiteral("В полосе: зелёное — «5», синее — «4», оранжевое — "
                                             "«3», лиловое — иные отметки, серое — нет оценки."),
                              this);
    legend->setObjectName(QStringLiteral("Legend"));
    legend->setWordWrap(true);
    layout->addWidget(legend);

    layout->addWidget(new QLabel(
        QStringLiteral("Не заполнено (двойной щелчок открывает выпускника на этом поле): %1")
            .arg(s.missing.size()),
        this));
    m_missing = NamedList(this, "MissingList");
    for (int i = 0; i < s.missing.size(); ++i) {
        const MissingItem& item = s.missing.at(i);
        auto* line = new QListWidgetItem(QStringLiteral("%1. %2 — %3")
                                             .arg(item.graduate + 1)
                                             .arg(s.names.at(item.graduate), MissingItemText(item)),
                                         m_missing);
        line->setData(Qt::UserRole, i);  // the item in the summary's list
    }
    // Only the index is captured; the item is looked up in m_summary when the command runs. It
    // does nothing for a null line or when no edit callback was given.
    const auto open = [this](QListWidgetItem* line) {
        if (line && m_editGraduate)
            RunCommand(this, [this, i = line->data(Qt::UserRole).toInt()] {
                const MissingItem& item = m_summary.missing.at(i);
                m_editGraduate(item.graduate, item.place);
            });
    };
    // itemActivated fires on a double click or on Enter over a line.
    connect(m_missing, &QListWidget::itemActivated, this, open);
    // Lifts the 120 px cap that NamedList set, so this list can take its share of the extra
    // height.
    m_missing->setMaximumHeight(QWIDGETSIZE_MAX);
    layout->addWidget(m_missing, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* printButton =
        buttons->addButton(QStringLiteral("&Печать..."), QDialogButtonBox::ActionRole);
    printButton->setObjectName(QStringLiteral("Button1"));
    QPushButton* close = buttons->addButton(QStringLiteral("&Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Button2"));
    // The Close button has RejectRole, so both it and Esc end in reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // ConnectCommand runs the print callback; the window stays open.
    ConnectCommand(printButton, this, std::move(print));
    layout->addWidget(buttons);
    resize(760, 620);
}
