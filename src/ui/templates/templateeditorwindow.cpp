#include "ui/templates/templateeditorwindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "ui/common/windowstyle.h"

namespace {

// What each page's window looks like beyond its field boxes.
struct PageWindow {
    TemplatePage page;
    const char* objectName;
    const char* caption;
    QSize clientSize;  // at the least; a larger desktop font makes the window taller
    int boxWidth;      // the width of an ordinary field box
};

const PageWindow kPageWindows[] = {
    {TemplatePage::TitleOrdinary, "Form7", "Макет Титульного листа бланка обычного аттестата",
     QSize(862, 432), 273},
    {TemplatePage::TitleSpecial, "Form8",
     "Макет Титульного листа бланка аттестата \"особого образца\" (С отличием, золото, серебро)",
     QSize(862, 432), 273},
    {TemplatePage::SupplementTitle, "Form9", "Макет Титульного листа Приложения", QSize(862, 390),
     273},
    {TemplatePage::SupplementGrades, "Form10", "Макет листа Приложения с оценками", QSize(733, 370),
     345},
};

const PageWindow& pageWindow(TemplatePage page) {
    return *std::find_if(std::begin(kPageWindows), std::end(kPageWindows),
                         [page](const PageWindow& w) { return w.page == page; });
}

// The captions of a box's edit boxes, in value order.
const char* const kMemberCaptions[] = {"Слева", "Сверху", "Длина", "Интервал между строками"};

constexpr int kMargin = 8;
constexpr int kBoxHeight = 49;
constexpr int kRowGap = 8;
constexpr int kEditWidth = 41;
constexpr int kPadding = 8;     // inside a box, left and right
constexpr int kLabelGap = 3;    // between a caption and its edit box
constexpr int kMinPairGap = 8;  // between two captioned edit boxes
constexpr int kMaxPairGap = 24;
constexpr int kTitleAllowance = 24;  // a box's frame beside its caption
// The additional-information box holds a fourth value and is wider; the row pitch box holds one
// value with two labels explaining how to measure it.
constexpr int kWideBoxWidth = 465;
constexpr QSize kPitchBoxSize(305, 129);
constexpr int kPitchEditWidth = 65;

// How to measure the row pitch of the grades spread, under its edit box.
const char* const kPitchExplanations[] = {
    "Найдите точные пересечения миллиметровой шкалы линейки с двумя строками бланка, далее "
    "получившуюся длину делим на количество строк, которые входя в эту длину.",
    "У нас получилось 8.625 мм: 69 мм - высота 8-ми строк"};

}  // namespace

TemplateEditorWindow::TemplateEditorWindow(TemplatePage page, TemplateSet& templates,
                                           QWidget* parent)
    : QDialog(parent),
      m_page(page),
      m_templates(templates),
      m_firstValue(TemplatePageOffset(page)) {
    const PageWindow& window = pageWindow(page);
    setObjectName(QString::fromUtf8(window.objectName));
    setWindowTitle(QString::fromUtf8(window.caption));
    SetupSecondaryWindow(this, window.clientSize.width(), window.clientSize.height());
    // The warning in red; the box captions in the usual colour, whatever the main window colours
    // for its own boxes of the same names.
    setStyleSheet(styleSheet() + QStringLiteral("QGroupBox::title { color: palette(window-text); }"
                                                "QLabel#Label2 { color: #ff0000; }"));

    // The sizes are those of the blanks' measuring sheet at the desktop's usual dialog font; a
    // larger font widens the boxes and the window rather than clipping a caption.
    const QFontMetrics metrics(font());
    auto naturalWidth = [&](const TemplateBoxRow& field) {
        int content = 2 * kPadding;
        for (int k = 0; k < field.valueCount && field.valueCount > 1; ++k)
            content += metrics.horizontalAdvance(QString::fromUtf8(kMemberCaptions[k])) +
                       kLabelGap + kEditWidth + (k > 0 ? kMinPairGap : 0);
        if (field.valueCount == 1)  // the worked example reads best on one line
            content += metrics.horizontalAdvance(QString::fromUtf8(kPitchExplanations[1])) + 4;
        return std::max(
            content, metrics.horizontalAdvance(QString::fromUtf8(field.caption)) + kTitleAllowance);
    };
    int boxWidth = window.boxWidth;
    int width = window.clientSize.width();
    bool threeColumns = false;
    for (const TemplateBoxRow& field : TemplateBoxTable()) {
        if (field.page != page)
            continue;
        if (field.valueCount == 3) {
            boxWidth = std::max(boxWidth, naturalWidth(field));
            threeColumns = threeColumns || field.column == 1;
        } else {
            width = std::max(width, naturalWidth(field) + 2 * kMargin);
        }
    }
    const int columns = threeColumns ? 3 : 2;
    width = std::max(width, columns * boxWidth + (columns + 1) * kMargin);

    auto* rule = new QLabel(
        QStringLiteral("Расстояния в мм считаются от левого и верхнего краев бланка до линий "
                       "полей при горизонтальном расположении листа. Именно от самого края "
                       "листа."),
        this);
    rule->setObjectName(QStringLiteral("Label1"));
    rule->setWordWrap(true);
    rule->setGeometry(kMargin, kMargin, width - 2 * kMargin,
                      rule->heightForWidth(width - 2 * kMargin));
    auto* warning = new QLabel(
        QStringLiteral(
            "Разделителем дробной части является запятая! Иначе при печати появится ошибка."),
        this);
    warning->setObjectName(QStringLiteral("Label2"));
    warning->setGeometry(kMargin, rule->geometry().bottom() + 4, width - 2 * kMargin,
                         warning->sizeHint().height());

    // The field boxes, walked from the template table: rows top to bottom, columns left, middle
    // (or centred) and right. Labels are numbered on from the two above.
    const int firstRowTop = warning->geometry().bottom() + 10;
    int labelNumber = 3;
    int boxNumber = 1;
    int bottom = firstRowTop;
    for (const TemplateBoxRow& field : TemplateBoxTable()) {
        if (field.page != page)
            continue;
        QSize size(boxWidth, kBoxHeight);
        if (field.valueCount == 4)
            size.setWidth(std::max(kWideBoxWidth, naturalWidth(field)));
        else if (field.valueCount == 1)
            size = kPitchBoxSize.expandedTo(QSize(naturalWidth(field), 0));
        const int left = field.column == 0   ? kMargin
                         : field.column == 2 ? width - kMargin - size.width()
                                             : (width - size.width()) / 2;
        const int top = firstRowTop + (field.row - 1) * (kBoxHeight + kRowGap);

        auto* box = new QGroupBox(QString::fromUtf8(field.caption), this);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(boxNumber++));
        box->setToolTip(QString::fromUtf8(field.hint));

        auto addEdit = [&](int x, int y, int editWidth) {
            auto* edit = new QLineEdit(box);
            const int valueIndex = m_firstValue + m_valueEdits.size();
            edit->setObjectName(QStringLiteral("Edit%1").arg(m_valueEdits.size() + 1));
            edit->setGeometry(x, y, editWidth, 22);
            edit->setText(m_templates.value(valueIndex));
            // The box's text is the value: typing changes the template set at once.
            connect(edit, &QLineEdit::textChanged, this, [this, valueIndex](const QString& text) {
                m_templates.value(valueIndex) = text;
            });
            m_valueEdits.append(edit);
        };

        if (field.valueCount == 1) {
            addEdit(kPadding, 24, kPitchEditWidth);
            int y = 52;
            for (const char* text : kPitchExplanations) {
                auto* label = new QLabel(QString::fromUtf8(text), box);
                label->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
                label->setWordWrap(true);
                const int labelWidth = size.width() - 2 * kPadding;
                label->setGeometry(kPadding, y, labelWidth, label->heightForWidth(labelWidth));
                y = label->geometry().bottom() + 4;
            }
            size.setHeight(std::max(size.height(), y + kPadding));
        } else {
            // The captioned edit boxes side by side, the free room spread between them.
            int used = 2 * kPadding;
            for (int k = 0; k < field.valueCount; ++k)
                used += metrics.horizontalAdvance(QString::fromUtf8(kMemberCaptions[k])) +
                        kLabelGap + kEditWidth;
            const int free = size.width() - used;
            const int gap = std::min(kMaxPairGap, free / (field.valueCount - 1));
            int x = kPadding + (free - gap * (field.valueCount - 1)) / 2;
            for (int k = 0; k < field.valueCount; ++k) {
                const QString caption = QString::fromUtf8(kMemberCaptions[k]);
                auto* label = new QLabel(caption, box);
                label->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
                const int labelWidth = metrics.horizontalAdvance(caption);
                label->setGeometry(x, 20, labelWidth + 1, 22);
                addEdit(x + labelWidth + kLabelGap, 20, kEditWidth);
                label->setBuddy(m_valueEdits.last());
                x += labelWidth + kLabelGap + kEditWidth + gap;
            }
        }
        box->setGeometry(QRect(QPoint(left, top), size));
        bottom = std::max(bottom, box->geometry().bottom());
    }

    // "Сохранить" on the left, "Отмена" on the right.
    const int buttonsTop = std::max(bottom + 12, window.clientSize.height() - kMargin - 27);
    auto* save = new QPushButton(QStringLiteral("Сохранить"), this);
    save->setObjectName(QStringLiteral("Button1"));
    save->setDefault(true);
    save->setGeometry(kMargin, buttonsTop, 90, 27);
    m_cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancelButton->setObjectName(QStringLiteral("Button2"));
    m_cancelButton->setAutoDefault(false);
    m_cancelButton->setGeometry(width - kMargin - 90, buttonsTop, 90, 27);
    connect(save, &QPushButton::clicked, this, &TemplateEditorWindow::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &TemplateEditorWindow::cancel);

    setFixedSize(width, buttonsTop + 27 + kMargin);
    m_backup = pageValues();
}

void TemplateEditorWindow::openFromMenu() {
    m_backup = QVector<QString>(m_valueEdits.size());
    for (int i = 0; i < m_valueEdits.size(); ++i)
        m_backup[i] = m_templates.value(m_firstValue + i);
    showTemplateValues();
    exec();
}

void TemplateEditorWindow::showTemplateValues() {
    for (int i = 0; i < m_valueEdits.size(); ++i)
        if (m_valueEdits[i]->text() != m_templates.value(m_firstValue + i))
            m_valueEdits[i]->setText(m_templates.value(m_firstValue + i));
}

QVector<QString> TemplateEditorWindow::pageValues() const {
    QVector<QString> values(m_valueEdits.size());
    for (int i = 0; i < m_valueEdits.size(); ++i)
        values[i] = m_templates.value(m_firstValue + i);
    return values;
}

void TemplateEditorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOverOwner(this);
}

void TemplateEditorWindow::save() {
    QDialog::done(QDialog::Accepted);
    emit templatesModified();
}

void TemplateEditorWindow::cancel() {
    QDialog::done(QDialog::Rejected);
    for (int i = 0; i < m_valueEdits.size() && i < m_backup.size(); ++i)
        m_valueEdits[i]->setText(m_backup[i]);
}

void TemplateEditorWindow::reject() {
    m_cancelButton->click();
}

void TemplateEditorWindow::closeEvent(QCloseEvent* event) {
    // The close box keeps what was typed; a change then counts as a change to save, so that
    // the closing question protects it.
    const bool changed = pageValues() != m_backup;
    QDialog::done(QDialog::Rejected);
    event->accept();
    if (changed)
        emit templatesModified();
}
