/*
 * Builds the school settings panel and keeps it in step with the open class's settings in both
 * directions. Each edit or radio click goes through sendToDocument, which copies the class's
 * current settings, writes the panel's values over them with writeTo and hands them to the class
 * with an undo merge key. The class's settingsChanged signal then runs refresh, which puts the
 * settings back into the controls with readFrom under the m_refreshing guard, so this echo sends
 * nothing back. Three tables tie each mode value to the number of its radio button, and the same
 * numbers index m_choiceButtons. takeSnapshot must run when the panel is shown, since the cancel
 * button reverts the class to the step it records.
 */
#include "ui/main/schoolsettingspanel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/common/windowstyle.h"
#include "ui/main/panelwidgets.h"

namespace {

// The radio buttons of the three modes, by their numbers.
struct GradeWordsChoice {
    GradeWordsMode mode;
    int button;
};
// The button numbers index m_choiceButtons and must match the numbers in kRadioChoices; writeTo
// takes the mode of whichever listed button is checked.
const GradeWordsChoice kGradeWordsChoices[] = {
    {GradeWordsMode::Abbreviated, 1},
    {GradeWordsMode::PartlyAbbreviated, 2},
    {GradeWordsMode::Full, 10},
};
struct UnusedFieldChoice {
    UnusedFieldMode mode;
    int button;
};
// The numbers are not in the order of the rows, so the button number, not the place in this table,
// ties a mode to its radio.
const UnusedFieldChoice kUnusedFieldChoices[] = {
    {UnusedFieldMode::ZCentredEachLine, 3},
    {UnusedFieldMode::ZLeftEachLine, 9},
    {UnusedFieldMode::ZOneForAll, 4},
    {UnusedFieldMode::ZTwoPerLine, 6},
    {UnusedFieldMode::ZNone, 5},
};
struct PrintFontChoice {
    PrintFont font;
    int button;
    const char* typeface;
};
// The typeface text of an entry is what refresh emits in printFontChanged when the class's font
// becomes that entry's font.
const PrintFontChoice kPrintFontChoices[] = {
    {PrintFont::TimesNewRoman, 7, "Times New Roman"},
    {PrintFont::BookmanOldStyle, 8, "Bookman Old Style"},
};

// The radio buttons of the settings panel, one under the other in each group: group, number,
// caption, hint.
struct RadioChoice {
    int group;  // 9, 10 or 11: the group box
    int number;
    const char* caption;
    const char* hint;
};
// Rows are added to their group in this order, so this table fixes the order on screen; an empty
// hint leaves the button without a tooltip.
const RadioChoice kRadioChoices[] = {
    {9, 1, "Сокращенно",
     "Расшифровки оценок будут выглядеть как: \"отл.\", \"хор.\", \"удовл.\", \"неудовл.\""},
    {9, 2, "Частично сокращенно",
     "\"Отлично\" и \"Хорошо\" печатается полностью, а \"Удовл.\" и \"Неудовл.\" - сокращенно"},
    {9, 10, "Полностью",
     "\"отлично\", \"хорошо\", \"удовлетворительно\". ВНИМАНИЕ!!! Полная расшифровка не во всех "
     "аттестатах вмещается в поле!!! Смотрите на черновиках!!!"},
    {11, 7, "Times New Roman", "Этот шрифт предпочтительнее"},
    {11, 8, "Bookman Old Style",
     "Будьте внимательны!!! Длина строк сокращается примерно на 12-13 символов при выборе "
     "этого шрифта!!!"},
    {10, 3, "Z в каждой строке (по центру)",
     "Бува Z ставится посередине колонки с предметами в каждой строке"},
    {10, 9, "Z в каждой строке (слева)",
     "Бува Z ставится сначала строки в каждой строке в колонке предметов"},
    {10, 4, "Одна буква Z на все поля", ""},
    {10, 6, "Две Z (в предмете и оценке); в Доп.свед. - одна",
     "Буква Z ставится в каждой строке: одна в колонке с предметом, вторая - в колонке с "
     "оценкой (Касается листа Приложения с оценками). И по одной Z в строке на Титульном "
     "листе Приложения"},
    {10, 5, "Не печатать Z", ""},
};

}  // namespace

SchoolSettingsPanel::SchoolSettingsPanel(ClassDocument& document, QWidget* parent)
    : QGroupBox(parent), m_document(document) {
    SetUpPanel(this, "GroupBox1", QStringLiteral(" Главные установки  "));
    QGroupBox* box = this;
    auto* layout = new QVBoxLayout(box);
    // Puts the given widgets on one left-aligned line; the trailing stretch takes the spare width.
    auto row = [layout](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* w : widgets)
            line->addWidget(w);
        line->addStretch(1);
        layout->addLayout(line);
    };

    layout->addWidget(
        MakeLabel(box, "Label11", QStringLiteral("Год окончания учреждения выпускником"), true));
    layout->addWidget(MakeLabel(box, "Label12", QStringLiteral("(например, 2010)")));
    // Slot 0 holds the control numbered 11, while slots 1 to 10 hold the controls of their own
    // numbers, so the slots follow the order of settings.texts() that writeTo and readFrom pair
    // them with.
    m_textEdits[0] = MakeEdit(box, 11, 121);
    row({m_textEdits[0]});
    layout->addWidget(HorizontalRule(box));

    QLabel* label3 =
        MakeLabel(box, "Label3",
                  QStringLiteral("Полное наименование образовательного учреждения и место его "
                                 "нахождения (в винительном падеже):"),
                  true);
    label3->setWordWrap(true);
    layout->addWidget(label3);
    layout->addWidget(WrappedLabel(
        box, "Label4",
        QStringLiteral("(например, Муниципальное общеобразовательное учреждение среднюю "
                       "общеобразовательную школу № 7 г. Тарвинска)")));
    layout->addWidget(
        WrappedLabel(box, "Label5",
                     QStringLiteral("(предлагается заполнить до 6-ти полей (можно меньше), чтобы "
                                    "название учреждения в аттестате выглядело красиво)")));
    // The institution lines are shown centred, as on the blank.
    for (int i = 1; i <= 6; ++i) {
        m_textEdits[i] = MakeEdit(box, i, 325);
        m_textEdits[i]->setAlignment(Qt::AlignCenter);
        auto* line = new QHBoxLayout;
        line->addStretch(1);
        line->addWidget(m_textEdits[i], 3);
        line->addStretch(1);
        layout->addLayout(line);
    }
    layout->addWidget(HorizontalRule(box));

    layout->addWidget(MakeLabel(box, "Label6", QStringLiteral("Дата выдачи аттестата:"), true));
    layout->addWidget(WrappedLabel(
        box, "Label8",
        QStringLiteral("(число указывается в двузначном формате (например, 02); месяц "
                       "указывается не цифрами, а прописью в родительном падеже; в поле \"год\" "
                       "указываются 2 последние цифры года)")));
    m_textEdits[7] = MakeEdit(box, 7, 33);
    m_textEdits[8] = MakeEdit(box, 8, 97);
    m_textEdits[9] = MakeEdit(box, 9, 49);
    m_textEdits[7]->setMaximumWidth(60);
    m_textEdits[9]->setMaximumWidth(60);
    row({m_textEdits[7], m_textEdits[8], MakeLabel(box, "Label7", QStringLiteral("20"), true),
         m_textEdits[9]});
    layout->addWidget(HorizontalRule(box));

    QLabel* label9 = MakeLabel(box, "Label9",
                               QStringLiteral("Имя, Отчество (при наличии), Фамилия руководителя "
                                              "образовательного учреждения:"),
                               true);
    label9->setWordWrap(true);
    layout->addWidget(label9);
    layout->addWidget(WrappedLabel(
        box, "Label10",
        QStringLiteral("(Имя и Отчество (при наличии) указывается инициалами перед фамилией. "
                       "Перед фамилией обязательно поставьте пробел. Например, И.И. Ладогин)")));
    m_textEdits[10] = MakeEdit(box, 10, 217);
    m_textEdits[10]->setToolTip(
        QStringLiteral("ФИО руководителя в аттестате не отпечатывается! Данное "
                       "поле нужно для Контрольного листа."));
    row({m_textEdits[10]});
    layout->addWidget(HorizontalRule(box));

    // Indexed by group number, so only slots 9, 10 and 11 are ever set; the rest stay null and are
    // not used.
    QGroupBox* groups[12] = {};
    groups[9] = FramedBox(box, "GroupBox9", QStringLiteral(" Расшифровку оценок распечатывать:  "));
    groups[11] = FramedBox(box, "GroupBox11", QStringLiteral(" Шрифт печати "));
    groups[10] = FramedBox(box, "GroupBox10", QStringLiteral(" Неиспользуемые поля указывать  "));
    // Each group's choices in one column, so that the panel with its buttons fits the width
    // the window opens at.
    QVBoxLayout* groupLayouts[12] = {};
    for (int g : {9, 10, 11})
        groupLayouts[g] = new QVBoxLayout(groups[g]);
    for (const RadioChoice& choice : kRadioChoices) {
        auto* radio = new QRadioButton(QString::fromUtf8(choice.caption), groups[choice.group]);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(choice.number));
        if (*choice.hint)
            radio->setToolTip(QString::fromUtf8(choice.hint));
        groupLayouts[choice.group]->addWidget(radio);
        // Numbers 1 to 10 fill m_choiceButtons; slot 0 stays null, which is why the connecting
        // loop below checks each pointer.
        m_choiceButtons[choice.number] = radio;
    }
    for (int g : {9, 10, 11})
        groupLayouts[g]->addStretch(1);
    // One default per group: the buttons of a group share a parent, so Qt's auto-exclusive radios
    // keep one checked in each. refresh at the end of the constructor replaces these with the
    // class's own modes wherever a table holds them.
    m_choiceButtons[1]->setChecked(true);
    m_choiceButtons[7]->setChecked(true);
    m_choiceButtons[3]->setChecked(true);
    auto* modes = new QHBoxLayout;
    modes->addWidget(groups[9]);
    modes->addWidget(groups[11]);
    modes->addStretch(1);
    layout->addLayout(modes);

    auto* doneButton = MakeButton(box, 4, QStringLiteral("&Готово"));
    auto* cancelButton = MakeButton(box, 3, QStringLiteral("&Отмена"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(doneButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(groups[10], 1);
    bottom->addLayout(buttons);
    layout->addLayout(bottom);
    layout->addStretch(1);

    connect(doneButton, &QPushButton::clicked, this, &SchoolSettingsPanel::accepted);
    // The class is reverted before cancelled is emitted, so whoever hides the panel already sees
    // the settings as they were when takeSnapshot ran; the revert's settingsChanged also refreshes
    // the controls.
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        m_document.revertTo(m_snapshot);
        emit cancelled();
    });
    SetPanelDefaultButton(box, doneButton);
    SetPanelEscapeButton(box, cancelButton);

    // Every change the clerk makes goes to the class at once; the keys typed into one field make
    // one step of "Отменить".
    for (int i = 0; i < int(m_textEdits.size()); ++i) {
        LeaveUndoToTheClass(m_textEdits[i]);
        // A key of its own for each field: typing "2010" into the year sends four changes with
        // SettingsTextKey + 0, which the class joins into one undo step, while typing next in the
        // director's field uses SettingsTextKey + 10 and starts a new step.
        connect(m_textEdits[i], &QLineEdit::textChanged, this,
                [this, i] { sendToDocument(ClassDocument::SettingsTextKey + i); });
    }
    for (QRadioButton* radio : m_choiceButtons)
        if (radio)
            connect(radio, &QRadioButton::toggled, this, [this](bool selected) {
                // A click toggles two buttons, the one left and the one chosen; only the chosen
                // one sends, so each click sends once.
                if (selected)
                    sendToDocument(ClassDocument::NoMerge);
            });
    connect(&m_document, &ClassDocument::settingsChanged, this, &SchoolSettingsPanel::refresh);
    // Fills the controls from the class before the panel is first shown.
    refresh();
}

// Returns at once while refresh is setting the controls, since their setText and setChecked fire
// the same signals as the clerk's edits and would send the class's own values back as a new
// change. Otherwise it starts from the class's current settings, so values the panel does not
// show, such as the print offsets, are kept, and writes all of the panel's values over them, not
// only the one that changed.
void SchoolSettingsPanel::sendToDocument(int mergeKey) {
    if (m_refreshing)
        return;
    SchoolSettings settings = m_document.settings();
    writeTo(settings);
    m_document.setSettings(settings, QStringLiteral("правка главных установок"), mergeKey);
}

// Compares the class's font with the one last shown before reading, so printFontChanged fires only
// when the typeface really changes: clicking Bookman Old Style sends the settings, settingsChanged
// brings them back here, the font differs from m_shownFont and "Bookman Old Style" is emitted;
// later edits of the texts leave the font equal and emit nothing.
void SchoolSettingsPanel::refresh() {
    const SchoolSettings& settings = m_document.settings();
    const PrintFont font = settings.printFont;
    const bool fontChanged = font != m_shownFont;
    // While readFrom sets the controls, their signals must not reach sendToDocument.
    m_refreshing = true;
    readFrom(settings);
    m_refreshing = false;
    m_shownFont = font;
    // A font with no table entry emits nothing, though m_shownFont still records it.
    if (fontChanged)
        for (const PrintFontChoice& c : kPrintFontChoices)
            if (c.font == font)
                emit printFontChanged(QString::fromLatin1(c.typeface));
}

// texts() points into `settings`, so assigning through it changes them in place; it must hold no
// more entries than the eleven controls.
void SchoolSettingsPanel::writeTo(SchoolSettings& settings) const {
    const auto texts = settings.texts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        *texts[i] = m_textEdits[i]->text();
    // For each table the checked button's mode is taken; if none of a table's buttons is checked,
    // that mode keeps the value it had in `settings`.
    for (const GradeWordsChoice& c : kGradeWordsChoices)
        if (m_choiceButtons[c.button]->isChecked())
            settings.gradeWordsMode = c.mode;
    for (const UnusedFieldChoice& c : kUnusedFieldChoices)
        if (m_choiceButtons[c.button]->isChecked())
            settings.unusedFieldMode = c.mode;
    for (const PrintFontChoice& c : kPrintFontChoices)
        if (m_choiceButtons[c.button]->isChecked())
            settings.printFont = c.font;
}

// Used by refresh with m_refreshing set; each change it makes to a control raises that control's
// signal.
void SchoolSettingsPanel::readFrom(const SchoolSettings& settings) {
    const auto texts = settings.texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Leaving an unchanged field alone matters while typing: each keystroke comes back here
        // through settingsChanged, and setting the same text again would put the cursor at the
        // start after every key.
        if (m_textEdits[i]->text() == *texts[i])
            continue;
        m_textEdits[i]->setText(*texts[i]);
        // A long line shows its beginning, not its end.
        m_textEdits[i]->setCursorPosition(0);
    }
    // Checking the matching button unchecks the rest of its group through auto-exclusivity; a mode
    // with no table entry leaves its group as it was.
    for (const GradeWordsChoice& c : kGradeWordsChoices)
        if (c.mode == settings.gradeWordsMode)
            m_choiceButtons[c.button]->setChecked(true);
    for (const UnusedFieldChoice& c : kUnusedFieldChoices)
        if (c.mode == settings.unusedFieldMode)
            m_choiceButtons[c.button]->setChecked(true);
    for (const PrintFontChoice& c : kPrintFontChoices)
        if (c.font == settings.printFont)
            m_choiceButtons[c.button]->setChecked(true);
}

// Records the class's step for the cancel button; it must run each time the panel is shown, or
// cancel would go back to the step of an earlier showing.
void SchoolSettingsPanel::takeSnapshot() {
    m_snapshot = m_document.startEditing();
}

void SchoolSettingsPanel::focusFirstField() {
    m_textEdits[0]->setFocus();
}
