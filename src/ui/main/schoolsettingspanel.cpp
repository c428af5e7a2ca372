#include "ui/main/schoolsettingspanel.h"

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
const GradeWordsChoice kGradeWordsChoices[] = {
    {GradeWordsMode::Abbreviated, 1},
    {GradeWordsMode::PartlyAbbreviated, 2},
    {GradeWordsMode::Full, 10},
};
struct UnusedFieldChoice {
    UnusedFieldMode mode;
    int button;
};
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
const PrintFontChoice kPrintFontChoices[] = {
    {PrintFont::TimesNewRoman, 7, "Times New Roman"},
    {PrintFont::BookmanOldStyle, 8, "Bookman Old Style"},
};

// The radio buttons of the settings panel: group, number, position in the group, caption, hint.
struct RadioChoice {
    int group;  // 9, 10 or 11: the group box
    int number;
    QPoint position;
    int width;
    const char* caption;
    const char* hint;
};
const RadioChoice kRadioChoices[] = {
    {9,
     1,
     {9, 16},
     94,
     "Сокращенно",
     "Расшифровки оценок будут выглядеть как: \"отл.\", \"хор.\", \"удовл.\", \"неудовл.\""},
    {9,
     2,
     {105, 16},
     142,
     "Частично сокращенно",
     "\"Отлично\" и \"Хорошо\" печатается полностью, а \"Удовл.\" и \"Неудовл.\" - сокращенно"},
    {9,
     10,
     {249, 16},
     84,
     "Полностью",
     "\"отлично\", \"хорошо\", \"удовлетворительно\". ВНИМАНИЕ!!! Полная расшифровка не во всех "
     "аттестатах вмещается в поле!!! Смотрите на черновиках!!!"},
    {11, 7, {9, 16}, 118, "Times New Roman", "Этот шрифт предпочтительнее"},
    {11,
     8,
     {129, 16},
     116,
     "Bookman Old Style",
     "Будьте внимательны!!! Длина строк сокращается примерно на 12-13 символов при выборе "
     "этого шрифта!!!"},
    {10,
     3,
     {8, 16},
     182,
     "Z в каждой строке (по центру)",
     "Бува Z ставится посередине колонки с предметами в каждой строке"},
    {10,
     9,
     {192, 16},
     164,
     "Z в каждой строке (слева)",
     "Бува Z ставится сначала строки в каждой строке в колонке предметов"},
    {10, 4, {358, 16}, 176, "Одна буква Z на все поля", ""},
    {10,
     6,
     {8, 40},
     346,
     "Две Z (в предмете и оценке); в Доп.свед. - одна",
     "Буква Z ставится в каждой строке: одна в колонке с предметом, вторая - в колонке с "
     "оценкой (Касается листа Приложения с оценками). И по одной Z в строке на Титульном "
     "листе Приложения"},
    {10, 5, {358, 40}, 176, "Не печатать Z", ""},
};

}  // namespace

SchoolSettingsPanel::SchoolSettingsPanel(QWidget* parent) : QGroupBox(parent) {
    SetUpPanel(this, "GroupBox1", QStringLiteral(" Главные установки  "), 593);
    QGroupBox* box = this;

    PlaceLabel(box, "Label11", QStringLiteral("Год окончания учреждения выпускником"), 16, 24,
               true);
    PlaceLabel(box, "Label12", QStringLiteral("(например, 2010)"), 16, 40);
    m_textEdits[0] = MakeEdit(box, 11, 32, 58, 121);
    HorizontalRule(box, 16, 80, 633);

    PlaceLabel(box, "Label3",
               QStringLiteral("Полное наименование образовательного учреждения и место его "
                              "нахождения (в винительном падеже):"),
               16, 94, true);
    PlaceLabel(box, "Label4",
               QStringLiteral("(например, Муниципальное общеобразовательное учреждение среднюю "
                              "общеобразовательную школу № 7 г. Тарвинска)"),
               16, 110);
    PlaceLabel(box, "Label5",
               QStringLiteral("(предлагается заполнить до 6-ти полей (можно меньше), чтобы "
                              "название учреждения в аттестате выглядело красиво)"),
               16, 126);
    for (int i = 1; i <= 6; ++i)
        m_textEdits[i] = MakeEdit(box, i, 176, 146 + (i - 1) * 24, 325);
    HorizontalRule(box, 16, 291, 633);

    PlaceLabel(box, "Label6", QStringLiteral("Дата выдачи аттестата:"), 16, 303, true);
    QLabel* label8 = MakeLabel(
        box, "Label8",
        QStringLiteral("(число указывается в двузначном формате (например, 02); месяц "
                       "указывается не цифрами, а прописью в родительном падеже; в поле \"год\" "
                       "указываются 2 последние цифры года)"));
    label8->setWordWrap(true);
    label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label8->setGeometry(16, 319, 633, 33);
    m_textEdits[7] = MakeEdit(box, 7, 32, 351, 33);
    m_textEdits[8] = MakeEdit(box, 8, 72, 351, 97);
    PlaceLabel(box, "Label7", QStringLiteral("20"), 184, 355, true);
    m_textEdits[9] = MakeEdit(box, 9, 200, 351, 49);
    HorizontalRule(box, 16, 373, 633);

    PlaceLabel(box, "Label9",
               QStringLiteral("Имя, Отчество (при наличии), Фамилия руководителя "
                              "образовательного учреждения:"),
               8, 386, true);
    QLabel* label10 = MakeLabel(
        box, "Label10",
        QStringLiteral("(Имя и Отчество (при наличии) указывается инициалами перед фамилией. "
                       "Перед фамилией обязательно поставьте пробел. Например, И.И. Ладогин)"));
    label10->setWordWrap(true);
    label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label10->setGeometry(8, 402, 635, 28);
    m_textEdits[10] = MakeEdit(box, 10, 24, 434, 217);
    m_textEdits[10]->setToolTip(
        QStringLiteral("ФИО руководителя в аттестате не отпечатывается! Данное "
                       "поле нужно для Контрольного листа."));
    HorizontalRule(box, 8, 458, 649);

    auto group = [box](const char* name, const QString& caption, const QRect& rect) {
        auto* g = new QGroupBox(caption, box);
        g->setObjectName(QLatin1String(name));
        g->setGeometry(rect);
        return g;
    };
    QGroupBox* groups[12] = {};
    groups[9] = group("GroupBox9", QStringLiteral(" Расшифровку оценок распечатывать:  "),
                      QRect(8, 471, 337, 41));
    groups[11] = group("GroupBox11", QStringLiteral(" Шрифт печати "), QRect(352, 471, 249, 41));
    // Just below the two boxes' frames rather than on them.
    HorizontalRule(box, 8, 513, 649);
    groups[10] = group("GroupBox10", QStringLiteral(" Неиспользуемые поля указывать  "),
                       QRect(8, 522, 537, 65));
    for (const RadioChoice& choice : kRadioChoices) {
        auto* radio = new QRadioButton(QString::fromUtf8(choice.caption), groups[choice.group]);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(choice.number));
        radio->setGeometry(choice.position.x(), choice.position.y(), choice.width, 17);
        if (*choice.hint)
            radio->setToolTip(QString::fromUtf8(choice.hint));
        m_choiceButtons[choice.number] = radio;
    }
    m_choiceButtons[1]->setChecked(true);
    m_choiceButtons[7]->setChecked(true);
    m_choiceButtons[3]->setChecked(true);
    for (const PrintFontChoice& choice : kPrintFontChoices) {
        const QString typeface = QString::fromLatin1(choice.typeface);
        connect(m_choiceButtons[choice.button], &QRadioButton::toggled, this,
                [this, typeface](bool selected) {
                    if (selected)
                        emit printFontChanged(typeface);
                });
    }

    auto* doneButton = MakeButton(box, 4, QStringLiteral("Готово"), QRect(558, 527, 75, 25));
    auto* cancelButton = MakeButton(box, 3, QStringLiteral("Отмена"), QRect(558, 559, 75, 25));
    connect(doneButton, &QPushButton::clicked, this, &SchoolSettingsPanel::accepted);
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        readFrom(m_snapshot);
        emit cancelled();
    });
    SetPanelDefaultButton(box, doneButton);
    // The institution lines are shown centred, as on the blank.
    for (int i = 1; i <= 6; ++i)
        m_textEdits[i]->setAlignment(Qt::AlignCenter);
    hide();
}

void SchoolSettingsPanel::writeTo(SchoolSettings& settings) const {
    const auto texts = settings.texts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        *texts[i] = m_textEdits[i]->text();
    for (const GradeWordsChoice& c : kGradeWordsChoices)
        if (m_choiceButtons[c.button]->isChecked())
            settings.GradeWordsMode = c.mode;
    for (const UnusedFieldChoice& c : kUnusedFieldChoices)
        if (m_choiceButtons[c.button]->isChecked())
            settings.UnusedFieldMode = c.mode;
    for (const PrintFontChoice& c : kPrintFontChoices)
        if (m_choiceButtons[c.button]->isChecked())
            settings.PrintFont = c.font;
}

void SchoolSettingsPanel::readFrom(const SchoolSettings& settings) {
    const auto texts = settings.texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        m_textEdits[i]->setText(*texts[i]);
        // A long line shows its beginning, not its end.
        m_textEdits[i]->setCursorPosition(0);
    }
    for (const GradeWordsChoice& c : kGradeWordsChoices)
        if (c.mode == settings.GradeWordsMode)
            m_choiceButtons[c.button]->setChecked(true);
    for (const UnusedFieldChoice& c : kUnusedFieldChoices)
        if (c.mode == settings.UnusedFieldMode)
            m_choiceButtons[c.button]->setChecked(true);
    // Selecting the typeface that is already selected announces nothing (no toggle).
    for (const PrintFontChoice& c : kPrintFontChoices)
        if (c.font == settings.PrintFont)
            m_choiceButtons[c.button]->setChecked(true);
}

SchoolSettings SchoolSettingsPanel::values() const {
    SchoolSettings settings;
    writeTo(settings);
    return settings;
}

void SchoolSettingsPanel::takeSnapshot() {
    m_snapshot = m_baseline = values();
}

void SchoolSettingsPanel::noteSaved() {
    m_baseline = values();
}

bool SchoolSettingsPanel::changedSinceBaseline() const {
    return !(values() == m_baseline);
}

void SchoolSettingsPanel::focusFirstField() {
    m_textEdits[0]->setFocus();
}
