#include "ui/main/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolTip>

#include "ui/common/runcommand.h"
#include "ui/common/dialogs.h"
#include "ui/common/pictures.h"
#include "ui/help/aboutdialog.h"
#include "ui/help/helpdialog.h"
#include "ui/common/windowstyle.h"
#include "print/pagedrawers.h"
#include "print/qtprintdevice.h"
#include "ui/preview/printpreviewdialog.h"
#include "ui/templates/templateeditorwindow.h"
#include "project/apperror.h"
#include "project/commandline.h"
#include "project/paths.h"
#include "records/graduaterecord.h"
#include "records/nameorder.h"
#include "ui/editors/graduateeditordialog.h"
#include "services/csvexport.h"

namespace {

const QString kProjectFilter = QStringLiteral("Базы данных аттестатов (*.blv)");
const QString kOffsetHint = QStringLiteral(
    "В случае, если распечатанный текст \"не попадает\" в нужные поля, изменяйте эти значения. "
    "Значения берутся относительно горизонтально расположенного листа. Допустимы отрицательные "
    "значения (для смещения влево или вниз)");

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
struct RadioSpec {
    int group;  // 9, 10 or 11: the group box
    int number;
    QPoint position;
    int width;
    const char* caption;
    const char* hint;
};
const RadioSpec kRadioSpecs[] = {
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

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// A label at a position that takes the size of its text.
QLabel* placeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                   bool bold = false) {
    QLabel* label = makeLabel(parent, name, text, bold);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// A word-wrapped label of the given width whose height follows its text; returns its bottom.
int placeWrappedLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                      int width, const QColor& colour = QColor()) {
    QLabel* label = makeLabel(parent, name, text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    const int height = label->heightForWidth(width);
    label->setGeometry(x, y, width, height);
    return y + height;
}

QFrame* horizontalRule(QWidget* parent, int x, int y, int width) {
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(x, y, width, 2);
    return rule;
}

QLineEdit* makeEdit(QWidget* parent, int number, int x, int y, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Edit%1").arg(number));
    edit->setGeometry(x, y, width, 21);
    return edit;
}

QPushButton* makeButton(QWidget* parent, int number, const QString& caption, const QRect& rect) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QStringLiteral("Button%1").arg(number));
    button->setGeometry(rect);
    button->setAutoDefault(false);
    return button;
}

QGroupBox* makePanel(QWidget* parent, const char* name, const QString& caption, int height) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(8, 8, 665, height);
    return box;
}

// A framed box of the subject panel; its caption colour comes from the window's style sheet.
QGroupBox* framedBox(QWidget* parent, const char* name, const QString& caption, const QRect& rect) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(rect);
    return box;
}

}  // namespace

MainWindow::MainWindow(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent),
      m_templateCommands(m_templates, m_state, this, [this] { applyTitleRule(); }) {
    setObjectName(QStringLiteral("Form1"));
    // Every window of the program uses the dialog font; set for the whole program so that
    // style sheets resolve to it too.
    QApplication::setFont(DialogFont());
    setFont(DialogFont());
    // The subject panel's boxes: information in blue, the instruction in green, warnings in red;
    // their texts stay black.
    setStyleSheet(WindowStyleSheet() +
                  QStringLiteral("QGroupBox#GroupBox6::title { color: #0000ff; }"
                                 "QGroupBox#GroupBox7::title { color: #008000; }"
                                 "QGroupBox#GroupBox4::title, QGroupBox#GroupBox5::title "
                                 "{ color: #ff0000; }"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(ProgramTitle());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(683, 602);
    setCentralWidget(client);

    buildMenu();
    connectPrintMenu();
    buildStartPanel();
    buildSettingsPanel();
    buildSubjectsPanel();
    buildGraduatesPanel();
    FormCreate(arguments);

    // Fixed border: the client area plus the menu bar.
    setFixedSize(683, 602 + menuBar()->sizeHint().height());
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::FormCreate(const QStringList& arguments) {
    // The institution lines are shown centred, as on the blank.
    for (int i = 1; i <= 6; ++i)
        Edit[i]->setAlignment(Qt::AlignCenter);
    StringGrid1->setColumnCount(1);
    StringGrid1->setColumnWidth(0, 470);
    setGraduates({});
    m_state.ProjectPath.clear();
    m_state.TemplatePath.clear();
    InstallHintTiming();
    showStartPanel();
    QCoreApplication::setApplicationName(ProgramTitle());
    m_state.ProgramVersion = QStringLiteral(BLANKOVED_VERSION);
    m_state.ProjectFileName.clear();
    m_state.TemplateFileName.clear();
    m_state.OpenProjectAtStart = false;
    m_state.LoadTemplatesAtStart = false;

    const CommandLine line = ParseCommandLine(arguments);
    if (line.openProjectAtStart) {
        m_state.ProjectPath = line.projectPath;
        m_state.OpenProjectAtStart = true;
    }
    if (line.loadTemplatesAtStart) {
        m_state.TemplatePath = line.templatePath;
        m_state.LoadTemplatesAtStart = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Building the window

void MainWindow::connectCommand(QAction* action, void (MainWindow::*command)()) {
    connect(action, &QAction::triggered, this,
            [this, command] { RunCommand(this, [this, command] { (this->*command)(); }); });
}

void MainWindow::connectCommand(QPushButton* button, void (MainWindow::*command)()) {
    connect(button, &QPushButton::clicked, this,
            [this, command] { RunCommand(this, [this, command] { (this->*command)(); }); });
}

void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [this, bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto item = [this](QMenu* m, const char* name, const QString& caption,
                       void (MainWindow::*command)()) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (command)
            connectCommand(a, command);
        return a;
    };
    auto separator = [](QMenu* m, const char* name) {
        m->addSeparator()->setObjectName(QLatin1String(name));
    };

    QMenu* N1 = menu("N1", QStringLiteral("Файл"));
    item(N1, "N12", QStringLiteral("Создать"), &MainWindow::N12Click);
    item(N1, "N2", QStringLiteral("Открыть..."), &MainWindow::N2Click);
    QAction* N3 = item(N1, "N3", QStringLiteral("Сохранить"), nullptr);
    connect(N3, &QAction::triggered, this,
            [this] { RunCompletingCommand(this, [this] { return N3Click(); }); });
    QAction* N4 = item(N1, "N4", QStringLiteral("Сохранить как..."), nullptr);
    connect(N4, &QAction::triggered, this,
            [this] { RunCompletingCommand(this, [this] { return N4Click(); }); });
    item(N1, "CSV1", QStringLiteral("Экспорт в формат CSV"), &MainWindow::CSV1Click);
    item(N1, "N6", QStringLiteral("Выход"), &MainWindow::N6Click);

    QMenu* N7 = menu("N7", QStringLiteral("База данных"));
    item(N7, "N8", QStringLiteral("Главные установки"), &MainWindow::N8Click);
    item(N7, "N13", QStringLiteral("Список предметов"), &MainWindow::N13Click);
    item(N7, "N9", QStringLiteral("Список выпускников"), &MainWindow::N9Click);

    QMenu* N21 = menu("N21", QStringLiteral("Макет"));
    item(N21, "N27", QStringLiteral("Загрузить макеты..."), &MainWindow::N27Click);
    QAction* N28 = item(N21, "N28", QStringLiteral("Сохранить макеты"), nullptr);
    connect(N28, &QAction::triggered, this,
            [this] { RunCompletingCommand(this, [this] { return N28Click(); }); });
    QAction* N29 = item(N21, "N29", QStringLiteral("Сохранить макеты как..."), nullptr);
    connect(N29, &QAction::triggered, this,
            [this] { RunCompletingCommand(this, [this] { return N29Click(); }); });
    separator(N21, "N26");
    const std::pair<const char*, const char*> editors[] = {
        {"N22", "Макет Титульного листа бланка обычного аттестата"},
        {"N23", "Макет Титульного листа бланка аттестата \"особого образца\""},
        {"N24", "Макет Титульного листа Приложения"},
        {"N25", "Макет листа Приложения с оценками"},
    };
    int formNumber = 7;
    for (const auto& [name, caption] : editors) {
        QAction* a = item(N21, name, QString::fromUtf8(caption), nullptr);
        if (formNumber == 8)
            a->setToolTip(QStringLiteral("С отличием, золото, серебро"));
        connect(a, &QAction::triggered, this, [this, formNumber] {
            RunCommand(this, [this, formNumber] { showTemplateEditor(formNumber); });
        });
        ++formNumber;
    }

    // The one menu item with a hint of its own shows it while the pointer rests on it.
    connect(N21, &QMenu::hovered, this, [N21](QAction* action) {
        if (action->objectName() == QLatin1String("N23"))
            QToolTip::showText(QCursor::pos(), action->toolTip(), N21, QRect(), kHintHidePauseMs);
        else
            QToolTip::hideText();
    });

    QMenu* N10 = menu("N10", QStringLiteral("Справка"));
    item(N10, "N14", QStringLiteral("Помощь"), &MainWindow::N14Click);
    item(N10, "N15", QStringLiteral("О программе..."), &MainWindow::N15Click);

    // The print menu of the graduates panel; the preview wires its page items.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const std::pair<const char*, const char*> pages[] = {
        {"N16", "Контрольный лист для выбранного выпускника"},
        {"N18", "Контрольные листы для всех выпускников"},
        {"N20", nullptr},
        {"N19", "Титульный лист аттестата (обычный)..."},
        {"N5", "Титульный лист аттестата (с отличием, серебро, золото)..."},
        {"N11", "Титульный лист приложения..."},
        {"N17", "Оборотная сторона приложения..."},
    };
    for (const auto& [name, caption] : pages) {
        if (caption)
            PopupMenu1->addAction(QString::fromUtf8(caption))->setObjectName(QLatin1String(name));
        else
            separator(PopupMenu1, name);
    }
}

void MainWindow::buildStartPanel() {
    GroupBox8 = makePanel(centralWidget(), "GroupBox8", QString(), 561);
    for (int step = 1; step <= 3; ++step) {
        auto* picture = new QLabel(GroupBox8);
        picture->setObjectName(QStringLiteral("Image%1").arg(step));
        picture->setPixmap(DrawStepPicture(step));
        // Side by side, centred across the panel.
        picture->setGeometry(5 + (step - 1) * 219, 14, 217, 105);
    }
    const int x = 16;
    const int width = 633;
    int y = 125;
    horizontalRule(GroupBox8, 8, y, 649);
    y += 7;
    // The getting-started texts, with a rule before the ones that open a new topic.
    const std::pair<bool, const char*> texts[] = {
        {false,
         "Для начала работы в меню \"База данных\" выберите пункт \"Главные установки\". Здесь "
         "заполните сведения, касающиеся образовательного учреждения."},
        {false,
         "После этого в меню \"База данных\" выберите пункт \"Список предметов\" и, следуя "
         "подсказкам, внесите в базу список предметов, по которым Вы планируете выставлять "
         "оценки."},
        {false,
         "После выполнения двух предыдущих пунктов в меню \"База данных\" перейдите в раздел "
         "\"Список выпускников\", где необходимо добавить данные выпускников и их оценки."},
        {true,
         "Перед тем, как распечатывать аттестат непосредственно на бланке аттестата, рекомендуем "
         "взять несколько чистых листов формата А4 и отрезать их таким образом, чтобы по размеру "
         "они совпадали с бланком аттестата (205х290 мм). На получившихся \"черновиках\" "
         "попробуйте распечатать все три печатные страницы, представленные в этой программе. "
         "После этого совместите соответствующие страницы бланка аттестата и \"черновика\" и "
         "посмотрите на просвет - все ли надписи находятся в необходимых местах. Если "
         "наблюдается смещение, то в нижней части раздела \"Список выпускников\" задайте "
         "требуемое смещение в миллиметрах."},
        {false,
         "Обращаем Ваше внимание на то, что если Ваш принтер имеет нижнюю загрузку бумаги и в нем "
         "есть возможность захвата бумаги по одному листу (обычно находится чуть выше основного "
         "лотка с бумагой), то пользуйтесь именно им. Также сместите направляющие бумаги таким "
         "образом, чтобы \"черновик\" при пробной печати или бланк аттестата при конечной печати "
         "не \"уходил в стороны\". В подавляющем большинстве принтеров бланк аттестата необходимо "
         "расположить таким образом, чтобы \"шапка\" бланка (его верхняя часть при "
         "горизонтальном расположении листа) находилась слева от Вас. Т.е. бланк нужно повернуть "
         "на 90 градусов против часовой стрелки и вложить его в принтер таким образом, чтобы "
         "сторона, на которой предполагается печатать, была сверху.  Но обращаем Ваше внимание "
         "на то, что это справедливо не для всех принтеров! Поэтому рекомендуем "
         "\"потренироваться\" на \"черновиках\"."},
        {true,
         "Все данные, сохраняемые в данной программе сохраняются в текстовых файлах (*.blv - "
         "файл проекта, *.blvm - главные установки, *.blvs - список предметов, *.blvb - база "
         "данных выпускников). Чтобы перенести файлы проекта на другой компьютер, необходимо "
         "скопировать 4 файла с одинаковыми именами (к примеру, 9 класс.blv, 9 класс.blvm, 9 "
         "класс.blvs и 9 класс.blvb) и на конечном получателе разместить их в одной папке. "
         "Самостоятельно редактировать данные файлы с использованием текстовых редакторов не "
         "рекомендуем."},
        {false, "Для каждого класса рекомендуем создавать отдельную базу данных."},
        {true,
         "Разницы в аттестатах 9 и 11 классов для программы нет - расположение всех полей "
         "совпадает."},
    };
    int number = 1;
    for (const auto& [ruleBefore, text] : texts) {
        if (ruleBefore) {
            horizontalRule(GroupBox8, 8, y, 649);
            y += 6;
        }
        y = placeWrappedLabel(GroupBox8, QStringLiteral("StartText%1").arg(number++),
                              QString::fromUtf8(text), x, y, width) +
            5;
    }
}

void MainWindow::buildSettingsPanel() {
    GroupBox1 =
        makePanel(centralWidget(), "GroupBox1", QStringLiteral(" Главные установки  "), 593);
    QGroupBox* box = GroupBox1;

    placeLabel(box, "Label11", QStringLiteral("Год окончания учреждения выпускником"), 16, 24,
               true);
    placeLabel(box, "Label12", QStringLiteral("(например, 2010)"), 16, 40);
    Edit[11] = makeEdit(box, 11, 32, 58, 121);
    horizontalRule(box, 16, 80, 633);

    placeLabel(box, "Label3",
               QStringLiteral("Полное наименование образовательного учреждения и место его "
                              "нахождения (в винительном падеже):"),
               16, 94, true);
    placeLabel(box, "Label4",
               QStringLiteral("(например, Муниципальное общеобразовательное учреждение среднюю "
                              "общеобразовательную школу № 7 г. Тарвинска)"),
               16, 110);
    placeLabel(box, "Label5",
               QStringLiteral("(предлагается заполнить до 6-ти полей (можно меньше), чтобы "
                              "название учреждения в аттестате выглядело красиво)"),
               16, 126);
    for (int i = 1; i <= 6; ++i)
        Edit[i] = makeEdit(box, i, 176, 146 + (i - 1) * 24, 325);
    horizontalRule(box, 16, 291, 633);

    placeLabel(box, "Label6", QStringLiteral("Дата выдачи аттестата:"), 16, 303, true);
    QLabel* label8 = makeLabel(
        box, "Label8",
        QStringLiteral("(число указывается в двузначном формате (например, 02); месяц "
                       "указывается не цифрами, а прописью в родительном падеже; в поле \"год\" "
                       "указываются 2 последние цифры года)"));
    label8->setWordWrap(true);
    label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label8->setGeometry(16, 319, 633, 33);
    Edit[7] = makeEdit(box, 7, 32, 351, 33);
    Edit[8] = makeEdit(box, 8, 72, 351, 97);
    placeLabel(box, "Label7", QStringLiteral("20"), 184, 355, true);
    Edit[9] = makeEdit(box, 9, 200, 351, 49);
    horizontalRule(box, 16, 373, 633);

    placeLabel(box, "Label9",
               QStringLiteral("Имя, Отчество (при наличии), Фамилия руководителя "
                              "образовательного учреждения:"),
               8, 386, true);
    QLabel* label10 = makeLabel(
        box, "Label10",
        QStringLiteral("(Имя и Отчество (при наличии) указывается инициалами перед фамилией. "
                       "Перед фамилией обязательно поставьте пробел. Например, И.И. Ладогин)"));
    label10->setWordWrap(true);
    label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label10->setGeometry(8, 402, 635, 28);
    Edit[10] = makeEdit(box, 10, 24, 434, 217);
    Edit[10]->setToolTip(
        QStringLiteral("ФИО руководителя в аттестате не отпечатывается! Данное "
                       "поле нужно для Контрольного листа."));
    horizontalRule(box, 8, 458, 649);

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
    horizontalRule(box, 8, 513, 649);
    groups[10] = group("GroupBox10", QStringLiteral(" Неиспользуемые поля указывать  "),
                       QRect(8, 522, 537, 65));
    for (const RadioSpec& choice : kRadioSpecs) {
        auto* radio = new QRadioButton(QString::fromUtf8(choice.caption), groups[choice.group]);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(choice.number));
        radio->setGeometry(choice.position.x(), choice.position.y(), choice.width, 17);
        if (*choice.hint)
            radio->setToolTip(QString::fromUtf8(choice.hint));
        RadioButton[choice.number] = radio;
    }
    RadioButton[1]->setChecked(true);
    RadioButton[7]->setChecked(true);
    RadioButton[3]->setChecked(true);
    for (const PrintFontChoice& choice : kPrintFontChoices) {
        const QString typeface = QString::fromLatin1(choice.typeface);
        connect(RadioButton[choice.button], &QRadioButton::toggled, this,
                [this, typeface](bool selected) {
                    if (selected)
                        emit printFontChanged(typeface);
                });
    }

    Button4 = makeButton(box, 4, QStringLiteral("Готово"), QRect(558, 527, 75, 25));
    auto* button3 = makeButton(box, 3, QStringLiteral("Отмена"), QRect(558, 559, 75, 25));
    connectCommand(Button4, &MainWindow::Button4Click);
    connectCommand(button3, &MainWindow::Button3Click);
    SetPanelDefaultButton(box, Button4);
    box->hide();
}

void MainWindow::buildSubjectsPanel() {
    GroupBox2 = makePanel(centralWidget(), "GroupBox2", QStringLiteral(" Список предметов  "), 561);
    QGroupBox* box = GroupBox2;
    Memo1 = new QPlainTextEdit(box);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 24, 281, 473);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Button6 = makeButton(box, 6, QStringLiteral("Готово"), QRect(32, 520, 75, 25));
    auto* button5 = makeButton(box, 5, QStringLiteral("Отмена"), QRect(208, 520, 75, 25));
    connectCommand(Button6, &MainWindow::Button6Click);
    connectCommand(button5, &MainWindow::Button5Click);

    auto* rule = new QFrame(box);
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(309, 16, 2, 529);

    const QColor red(255, 0, 0);
    const int x = 8;
    const int width = 321;
    QGroupBox* info =
        framedBox(box, "GroupBox6", QStringLiteral(" Информация  "), QRect(320, 16, 337, 113));
    int y = placeWrappedLabel(
        info, "Label13",
        QStringLiteral("В поле слева добавьте список предметов, по которым планируется "
                       "выставлять оценки выпускникам. Корректность написания предметов указана в "
                       "Приказе МинОбразования, регламентирующем правила заполнения аттестата."),
        x, 17, width);
    placeWrappedLabel(info, "Label15",
                      QStringLiteral("В аттестате предметы будут расположены именно в том "
                                     "порядке, в каком они здесь указаны"),
                      x, y + 4, width);

    QGroupBox* rules =
        framedBox(box, "GroupBox7", QStringLiteral(" Указание  "), QRect(320, 136, 337, 169));
    y = placeWrappedLabel(rules, "Label14",
                          QStringLiteral("Каждый предмет необходимо размещать с новой строки! "
                                         "Пропуски строк не допускаются!"),
                          x, 17, width, red);
    y = placeWrappedLabel(rules, "Label16",
                          QStringLiteral("Названия предметов необходимо указывать с заглавной "
                                         "буквы."),
                          x, y + 4, width);
    placeWrappedLabel(
        rules, "Label20",
        QStringLiteral("В данном списке указывайте все предметы, которые будут фигурировать в "
                       "аттестатах. Если тот или иной предмет относится не ко всем выпускникам, "
                       "то такой предмет необходимо все равно указать в данном списке. В данном "
                       "случае оценку по этому предмету выпускнику выставлять не нужно (тогда "
                       "этот предмет не появится в аттестате)."),
        x, y + 4, width);

    QGroupBox* warning =
        framedBox(box, "GroupBox4", QStringLiteral(" Предупреждение  "), QRect(320, 312, 337, 161));
    placeWrappedLabel(
        warning, "Label2",
        QStringLiteral(
            "Запрещено исправлять существующие предметы (добавлять и удалять можно). В случае, "
            "если после того, как были выставлены оценки выпускнику, и Вы изменили один из "
            "существующих предметов (не удалили или добавили, а именно изменили существующий), "
            "то всем выпускникам, которым уже выставили оценку по измененному предмету, придется "
            "проставлять оценки по этому предмету заново. Будьте внимательны! Проверяйте список "
            "предметов на наличие орфографических ошибок до момента заполнения оценок! Именно в "
            "этом виде они будут распечатаны в аттестате!"),
        x, 17, width);
    QGroupBox* removal =
        framedBox(box, "GroupBox5", QStringLiteral(" Предупреждение  "), QRect(320, 480, 337, 65));
    placeWrappedLabel(removal, "Label1",
                      QStringLiteral("Будьте осторожны с удалением предметов! В случае удаления "
                                     "предмета в аттестате он фигурировать не будет, даже если "
                                     "ранее была выставлена оценка! "),
                      x, 17, width);

    SetPanelDefaultButton(box, Button6);
    box->hide();
}

void MainWindow::buildGraduatesPanel() {
    GroupBox3 =
        makePanel(centralWidget(), "GroupBox3", QStringLiteral(" Список выпускников  "), 561);
    QGroupBox* box = GroupBox3;

    StringGrid1 = new QTableWidget(box);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(8, 24, 489, 425);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setMinimumSectionSize(18);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setShowGrid(true);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid1->setWordWrap(false);
    // The current row stays visibly selected when the list loses the focus.
    QPalette palette = StringGrid1->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    StringGrid1->setPalette(palette);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
            [this] { RunCommand(this, [this] { Button8Click(); }); });

    auto* button1 = makeButton(box, 1, QStringLiteral("Отсортировать"), QRect(16, 456, 97, 25));
    auto* button7 = makeButton(box, 7, QStringLiteral("Добавить"), QRect(160, 456, 75, 25));
    auto* button8 = makeButton(box, 8, QStringLiteral("Изменить"), QRect(248, 456, 75, 25));
    auto* button9 = makeButton(box, 9, QStringLiteral("Удалить"), QRect(336, 456, 75, 25));
    connectCommand(button1, &MainWindow::Button1Click);
    connectCommand(button7, &MainWindow::Button7Click);
    connectCommand(button8, &MainWindow::Button8Click);
    connectCommand(button9, &MainWindow::Button9Click);

    auto* panel = new QFrame(box);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(8, 488, 497, 65);
    QLabel* label17 =
        makeLabel(panel, "Label17", QStringLiteral("Смещение печати по горизонтали, мм"));
    label17->setWordWrap(true);
    label17->setGeometry(19, 6, 122, 30);
    Edit[12] = makeEdit(panel, 12, 24, 37, 81);
    Edit[12]->setText(QStringLiteral("0"));
    QLabel* label18 =
        makeLabel(panel, "Label18", QStringLiteral("Смещение печати по вертикали, мм"));
    label18->setWordWrap(true);
    label18->setGeometry(156, 7, 122, 30);
    Edit[13] = makeEdit(panel, 13, 160, 37, 81);
    Edit[13]->setText(QStringLiteral("-2"));
    for (QWidget* w : std::initializer_list<QWidget*>{label17, Edit[12], label18, Edit[13]}) {
        w->setToolTip(kOffsetHint);
        w->setCursor(Qt::WhatsThisCursor);
    }
    CheckBox1 = new QCheckBox(QStringLiteral("Распечатать дубликат"), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(350, 8, 140, 17);
    CheckBox1->setToolTip(
        QStringLiteral("На титульной странице в правом-верхнем углу появится "
                       "надпись \"Дубликат\""));
    auto* button2 =
        makeButton(panel, 2, QStringLiteral("Печать с просмотром..."), QRect(350, 32, 131, 25));
    connectCommand(button2, &MainWindow::Button2Click);

    auto* button10 = makeButton(box, 10, QStringLiteral("Готово"), QRect(576, 528, 75, 25));
    connectCommand(button10, &MainWindow::Button10Click);
    SetPanelDefaultButton(box, button7);
    box->hide();
}

// ---------------------------------------------------------------------------------------------
// The data in the controls

SchoolSettings MainWindow::schoolSettings() const {
    SchoolSettings settings;
    const auto texts = settings.texts();
    // Settings file order: Edit11 (the year), Edit1..Edit6, Edit7..Edit10.
    static const int kTextEdits[11] = {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 11; ++i)
        *texts[i] = Edit[kTextEdits[i]]->text();
    settings.OffsetX = Edit[12]->text();
    settings.OffsetY = Edit[13]->text();
    for (const GradeWordsChoice& c : kGradeWordsChoices)
        if (RadioButton[c.button]->isChecked())
            settings.GradeWordsMode = c.mode;
    for (const UnusedFieldChoice& c : kUnusedFieldChoices)
        if (RadioButton[c.button]->isChecked())
            settings.UnusedFieldMode = c.mode;
    for (const PrintFontChoice& c : kPrintFontChoices)
        if (RadioButton[c.button]->isChecked())
            settings.PrintFont = c.font;
    return settings;
}

void MainWindow::setSchoolSettings(const SchoolSettings& settings) {
    const auto texts = settings.texts();
    static const int kTextEdits[11] = {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 11; ++i)
        Edit[kTextEdits[i]]->setText(*texts[i]);
    Edit[12]->setText(settings.OffsetX);
    Edit[13]->setText(settings.OffsetY);
    for (const GradeWordsChoice& c : kGradeWordsChoices)
        if (c.mode == settings.GradeWordsMode)
            RadioButton[c.button]->setChecked(true);
    for (const UnusedFieldChoice& c : kUnusedFieldChoices)
        if (c.mode == settings.UnusedFieldMode)
            RadioButton[c.button]->setChecked(true);
    // Selecting the typeface that is already selected announces nothing (no toggle).
    for (const PrintFontChoice& c : kPrintFontChoices)
        if (c.font == settings.PrintFont)
            RadioButton[c.button]->setChecked(true);
}

QString MainWindow::subjectsText() const {
    return Memo1->toPlainText();
}

void MainWindow::setSubjectsText(const QString& text) {
    Memo1->setPlainText(text);
}

QStringList MainWindow::subjectNames() const {
    return SubjectLines(subjectsText());
}

bool MainWindow::printDuplicate() const {
    return CheckBox1->isChecked();
}

ProjectData MainWindow::projectData() const {
    ProjectData data;
    data.settings = schoolSettings();
    data.subjectsText = subjectsText();
    data.graduates = graduates();
    return data;
}

int MainWindow::graduateRowCount() const {
    return StringGrid1->rowCount();
}

GraduateEntry MainWindow::graduateAt(int row) const {
    const QTableWidgetItem* item = StringGrid1->item(row, 0);
    if (!item)
        return {};
    return {item->text(), item->data(Qt::UserRole).toString()};
}

QVector<GraduateEntry> MainWindow::graduates() const {
    QVector<GraduateEntry> entries;
    for (int row = 0; row < graduateRowCount(); ++row) {
        GraduateEntry entry = graduateAt(row);
        if (!entry.RecordLine.isEmpty())
            entries.append(std::move(entry));
    }
    return entries;
}

void MainWindow::replaceGraduate(int row, const GraduateEntry& entry) {
    // Both texts of a row change together, in one item.
    auto* item = new QTableWidgetItem(entry.DisplayName);
    item->setData(Qt::UserRole, entry.RecordLine);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    StringGrid1->setItem(row, 0, item);
}

int MainWindow::appendGraduate(const GraduateEntry& entry) {
    const int current = currentGraduateRow();
    // A list whose first row holds no graduate is the placeholder row alone.
    if (!graduateAt(0).RecordLine.isEmpty())
        StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
    const int row = StringGrid1->rowCount() - 1;
    replaceGraduate(row, entry);
    setCurrentGraduateRow(current);
    return row;
}

void MainWindow::setGraduates(const QVector<GraduateEntry>& entries) {
    StringGrid1->setRowCount(qMax(1, int(entries.size())));
    if (entries.isEmpty())
        replaceGraduate(0, {});
    for (int row = 0; row < entries.size(); ++row)
        replaceGraduate(row, entries.at(row));
    setCurrentGraduateRow(0);
}

int MainWindow::currentGraduateRow() const {
    return qMax(0, StringGrid1->currentRow());
}

void MainWindow::setCurrentGraduateRow(int row) {
    StringGrid1->setCurrentCell(qBound(0, row, StringGrid1->rowCount() - 1), 0);
}

// ---------------------------------------------------------------------------------------------
// Panels

void MainWindow::showPanel(QGroupBox* panel) {
    for (QGroupBox* p : {GroupBox1, GroupBox2, GroupBox3, GroupBox8})
        if (p != panel)
            p->hide();
    panel->move(8, 8);
    panel->show();
}

void MainWindow::showStartPanel() {
    showPanel(GroupBox8);
}

namespace {

// The fourteen values of the settings panel (the print offsets belong to the graduates panel).
bool sameSettingsPanelValues(const SchoolSettings& a, SchoolSettings b) {
    b.OffsetX = a.OffsetX;
    b.OffsetY = a.OffsetY;
    return a == b;
}

}  // namespace

void MainWindow::notePanelEdits() {
    if (GroupBox1->isVisibleTo(this) &&
        !sameSettingsPanelValues(schoolSettings(), m_settingsPanelBaseline))
        m_state.ProjectModified = true;
    if (GroupBox2->isVisibleTo(this) && subjectsText() != m_subjectsPanelBaseline)
        m_state.ProjectModified = true;
}

void MainWindow::retakeSnapshotOfVisiblePanel() {
    if (GroupBox1->isVisibleTo(this))
        m_settingsPanelBaseline = SettingsSnapshot = schoolSettings();
    if (GroupBox2->isVisibleTo(this))
        m_subjectsPanelBaseline = SubjectsSnapshot = subjectsText();
}

void MainWindow::noteSavedPanelValues() {
    if (GroupBox1->isVisibleTo(this))
        m_settingsPanelBaseline = schoolSettings();
    if (GroupBox2->isVisibleTo(this))
        m_subjectsPanelBaseline = subjectsText();
}

void MainWindow::N8Click() {
    notePanelEdits();
    showPanel(GroupBox1);
    Edit[11]->setFocus();
    m_settingsPanelBaseline = SettingsSnapshot = schoolSettings();
}

void MainWindow::N13Click() {
    notePanelEdits();
    showPanel(GroupBox2);
    m_subjectsPanelBaseline = SubjectsSnapshot = subjectsText();
}

void MainWindow::N9Click() {
    notePanelEdits();
    showPanel(GroupBox3);
}

void MainWindow::Button4Click() {
    m_state.ProjectModified = true;
    showStartPanel();
}

void MainWindow::Button3Click() {
    GroupBox1->hide();
    SchoolSettings restored = SettingsSnapshot;
    restored.OffsetX = Edit[12]->text();
    restored.OffsetY = Edit[13]->text();
    setSchoolSettings(restored);
    showStartPanel();
}

void MainWindow::Button6Click() {
    // A "|" or "#" in a subject would split every graduate's line at the wrong place.
    const QStringList lines = subjectsText().split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (!UnstorableChar(lines[i], true).isNull()) {
            AppDialogs().message(
                this, QStringLiteral("Строка %1 списка предметов \"%2\" содержит знак \"|\" или "
                                     "\"#\". Эти знаки в названиях предметов не допускаются: "
                                     "исправьте строку и нажмите \"Готово\" ещё раз.")
                          .arg(i + 1)
                          .arg(lines[i]));
            return;
        }
    }
    m_state.ProjectModified = true;
    showStartPanel();
}

void MainWindow::Button5Click() {
    GroupBox2->hide();
    setSubjectsText(SubjectsSnapshot);
    showStartPanel();
}

void MainWindow::Button10Click() {
    showStartPanel();
}

// ---------------------------------------------------------------------------------------------
// The project commands

void MainWindow::ClearProject() {
    if (!m_state.OpenProjectAtStart)
        m_state.ProjectPath.clear();
    ProjectData data = projectData();
    ::ClearProject(data);
    applyProjectData(data);
}

bool MainWindow::askToSaveBefore(const QString& question) {
    switch (AppDialogs().warningYesNoCancel(this, question)) {
        case Dialogs::Answer::Yes:
            return N3Click();
        case Dialogs::Answer::No:
            return true;
        default:
            return false;
    }
}

void MainWindow::N12Click() {
    notePanelEdits();
    if (m_state.ProjectModified && !askToSaveBefore(QStringLiteral(
                                       "Сохранить текущую базу аттестатов перед созданием новой?")))
        return;
    ClearProject();
    m_state.ProjectFileName.clear();
    setWindowTitle(QStringLiteral("Новая база выпускников - ") + ProgramTitle());
    retakeSnapshotOfVisiblePanel();
}

void MainWindow::applyProjectData(const ProjectData& data) {
    setSchoolSettings(data.settings);
    setSubjectsText(data.subjectsText);
    setGraduates(data.graduates);
}

void MainWindow::N2Click() {
    if (!m_state.OpenProjectAtStart) {
        notePanelEdits();
        if (m_state.ProjectModified &&
            !askToSaveBefore(
                QStringLiteral("Сохранить текущую базу аттестатов перед открытием другой?")))
            return;
        const QString path = AppDialogs().openFile(this, kProjectFilter);
        if (path.isEmpty())
            return;
        ClearProject();
        m_state.ProjectPath = path;
    } else {
        ClearProject();
    }
    m_state.OpenProjectAtStart = false;

    // The cleared project keeps the offsets and modes until its own settings file is read.
    ProjectData data = projectData();
    try {
        ReadProject(m_state.ProjectPath, data);
    } catch (const AppError&) {
        // What was read before the failing file stays.
        applyProjectData(data);
        retakeSnapshotOfVisiblePanel();
        throw;
    }
    applyProjectData(data);
    m_state.ProjectFileName = FileNameOf(m_state.ProjectPath);
    applyTitleRule();
    QCoreApplication::setApplicationName(m_state.ProjectFileName + QStringLiteral(" - ") +
                                         ProgramTitle());
    showPanel(GroupBox3);
}

void MainWindow::writeProjectFiles() {
    WriteProject(m_state.ProjectPath, projectData());
    // The values of the panel on screen are saved now: leaving it asks nothing more about them.
    noteSavedPanelValues();
}

namespace {

const QString kCsvFilter = QStringLiteral("Файлы CSV (*.csv)");
// The one save dialog of the window, shared by "Сохранить как..." and the CSV export.
const QString kSaveDialogTitle =
    QStringLiteral("Выберите файл для сохранения базы данных аттестатов");

}  // namespace

bool MainWindow::N3Click() {
    if (m_state.ProjectPath.isEmpty())
        return N4Click();
    writeProjectFiles();
    m_state.ProjectModified = false;
    return true;
}

bool MainWindow::N4Click() {
    const QString chosen = AppDialogs().saveFile(this, kSaveDialogTitle, kProjectFilter);
    if (chosen.isEmpty())
        return false;
    const QString path = CompletedSavePath(this, chosen, QStringLiteral(".blv"));
    if (path.isEmpty())
        return false;
    m_state.ProjectPath = path;
    m_state.ProjectFileName = FileNameOf(path);
    writeProjectFiles();
    m_state.ProjectModified = false;
    applyTitleRule();
    return true;
}

void MainWindow::CSV1Click() {
    const SchoolSettings settings = schoolSettings();
    const QStringList subjects = subjectNames();
    QStringList lines = CsvHeaderLines(settings);
    // One assembly per graduate, with the list's selection moving down the class as it goes. The
    // placeholder row of a list without graduates gives no line.
    PrintData data;
    for (int row = 0; row < graduateRowCount(); ++row) {
        setCurrentGraduateRow(row);
        StringGrid1->viewport()->repaint();
        if (AssemblePrintData(data, graduateAt(row), subjects, settings, ZPadSource::Fixed()))
            lines << CsvGraduateLine(data);
    }

    const QString chosen = AppDialogs().saveFile(this, kSaveDialogTitle, kCsvFilter);
    if (chosen.isEmpty())
        return;
    const QString path = CompletedSavePath(this, chosen, QStringLiteral(".csv"));
    if (path.isEmpty())
        return;
    WriteCsvFile(path, lines);
}

void MainWindow::applyTitleRule() {
    setWindowTitle(MainWindowTitle(m_state.ProjectFileName, m_state.TemplateFileName));
}

void MainWindow::showUpdateNotice(const QString& text) {
    AppDialogs().information(this, text);
}

QString MainWindow::taskbarTitle() {
    return QCoreApplication::applicationName();
}

// ---------------------------------------------------------------------------------------------
// Templates

void MainWindow::N27Click() {
    m_templateCommands.loadTemplates();
}

bool MainWindow::N28Click() {
    return m_templateCommands.saveTemplates();
}

bool MainWindow::N29Click() {
    return m_templateCommands.saveTemplatesAs();
}

void MainWindow::showTemplateEditor(int formNumber) {
    if (formNumber >= 7 && formNumber <= 10 && m_windows.templateEditors[formNumber - 7])
        m_windows.templateEditors[formNumber - 7]->openFromMenu();
}

void MainWindow::loadTemplatesAtStartup() {
    N27Click();
}

// ---------------------------------------------------------------------------------------------
// The graduates panel

void MainWindow::Button1Click() {
    const int rows = graduateRowCount();
    QStringList names;
    QVector<GraduateEntry> entries;
    for (int row = 0; row < rows; ++row) {
        entries.append(graduateAt(row));
        names.append(entries.last().DisplayName);
    }
    const int current = currentGraduateRow();
    const QVector<int> order = SortedNameOrder(names);
    int newCurrent = 0;
    for (int row = 0; row < rows; ++row) {
        replaceGraduate(row, entries.at(order.at(row)));
        if (order.at(row) == current)
            newCurrent = row;
    }
    setCurrentGraduateRow(newCurrent);
    m_state.ProjectModified = true;
}

void MainWindow::Button2Click() {
    if (printDuplicate() &&
        !AppDialogs().confirmYesNo(
            this, QStringLiteral("Вы распечатываете дубликат аттестата. Это верно?")))
        return;
    PopupMenu1->popup(frameGeometry().topLeft() + QPoint(366, 472));
}

void MainWindow::Button7Click() {
    if (!m_windows.graduateEditor)
        return;
    const std::optional<QString> line = m_windows.graduateEditor->addGraduate(subjectNames());
    if (line)
        appendGraduate({DisplayNameOfLine(*line), *line});
}

void MainWindow::Button8Click() {
    if (!m_windows.graduateEditor)
        return;
    const QStringList subjects = subjectNames();
    const int selectedRow = currentGraduateRow();
    const GraduateEntry entry = graduateAt(selectedRow);
    // The placeholder row of an empty list holds no graduate to edit.
    if (entry.DisplayName.isEmpty())
        return;
    const std::optional<QString> line = m_windows.graduateEditor->editGraduate(subjects, entry.RecordLine);
    if (line)
        replaceGraduate(selectedRow, {DisplayNameOfLine(*line), *line});
}

void MainWindow::Button9Click() {
    if (!AppDialogs().confirmYesNo(this, QStringLiteral("Действительно удалить?")))
        return;
    if (graduateRowCount() <= 1)
        replaceGraduate(0, {});
    else
        StringGrid1->removeRow(currentGraduateRow());
    setCurrentGraduateRow(graduateRowCount() - 1);
    m_state.ProjectModified = true;
}

// ---------------------------------------------------------------------------------------------
// Help, About, closing, the first paint

void MainWindow::N14Click() {
    if (m_windows.help)
        m_windows.help->exec();
}

void MainWindow::N15Click() {
    if (m_windows.about)
        m_windows.about->exec();
}

void MainWindow::N6Click() {
    close();
}

bool MainWindow::closeQuestions() {
    bool mayClose = true;
    notePanelEdits();
    // Both questions are asked, even when the first answer already refused the close.
    const struct {
        bool modified;
        QString question;
        bool (MainWindow::*save)();
    } questions[] = {
        {m_state.ProjectModified,
         QStringLiteral("Изменения в базе не сохранены. Сохранить перед закрытием?"),
         &MainWindow::N3Click},
        {m_state.TemplateModified,
         QStringLiteral("Изменения в макете не сохранены. Сохранить перед закрытием?"),
         &MainWindow::N28Click},
    };
    for (const auto& q : questions) {
        if (!q.modified)
            continue;
        switch (AppDialogs().warningYesNoCancel(this, q.question)) {
            case Dialogs::Answer::Yes:
                if (!RunCompletingCommand(this, [this, &q] { return (this->*q.save)(); }))
                    mayClose = false;
                break;
            case Dialogs::Answer::No:
                break;
            default:
                mayClose = false;
                break;
        }
    }
    return mayClose;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closeQuestions())
        event->accept();
    else
        event->ignore();
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // The openings run after the paint has finished, so their questions and errors appear over
    // a drawn window.
    if ((m_state.OpenProjectAtStart || m_state.LoadTemplatesAtStart) && !m_openingQueued) {
        m_openingQueued = true;
        QMetaObject::invokeMethod(this, &MainWindow::FormPaint, Qt::QueuedConnection);
    }
}

void MainWindow::FormPaint() {
    if (m_state.OpenProjectAtStart) {
        RunCommand(this, [this] { N2Click(); });
        m_state.OpenProjectAtStart = false;
    }
    if (m_state.LoadTemplatesAtStart) {
        RunCommand(this, [this] { loadTemplatesAtStartup(); });
        m_state.LoadTemplatesAtStart = false;
    }
    m_openingQueued = false;
}

// ---------------------------------------------------------------------------------------------
// Printing

namespace {

// The four pages of the preview: their item in the print menu, the command that shows the page
// and the routine that prints it.
struct PageCommand {
    const char* menuItem;
    PageKind page;
    void (MainWindow::*show)();
    void (MainWindow::*print)();
};
const PageCommand kPageCommands[] = {
    {"N19", PageKind::TitleOrdinary, &MainWindow::N19Click, &MainWindow::PrintTitulAttestatObychn},
    {"N5", PageKind::TitleSpecial, &MainWindow::N5Click, &MainWindow::PrintTitulAttestat},
    {"N11", PageKind::SupplementTitle, &MainWindow::N11Click, &MainWindow::PrintTitulPrilozhenie},
    {"N17", PageKind::SupplementGrades, &MainWindow::N17Click, &MainWindow::PrintBackPrilozhenie},
};

// From this many graduates on, the control lists for all of them show their progress and can be
// stopped between two graduates.
constexpr int kControlListProgressFrom = 4;

}  // namespace

void MainWindow::connectPrintMenu() {
    auto connectItem = [this](const char* name, void (MainWindow::*command)()) {
        for (QAction* a : PopupMenu1->actions())
            if (a->objectName() == QLatin1String(name))
                connectCommand(a, command);
    };
    connectItem("N16", &MainWindow::N16Click);
    connectItem("N18", &MainWindow::N18Click);
    for (const PageCommand& c : kPageCommands)
        connectItem(c.menuItem, c.show);
}

bool MainWindow::refuseEmptyList() {
    // The placeholder row holds no graduate: nothing of another class left in the print data
    // is printed or shown instead.
    if (!graduates().isEmpty())
        return false;
    AppDialogs().message(this, QStringLiteral("Список выпускников пуст"));
    return true;
}

PrintInputs MainWindow::printInputs() {
    PrintInputs inputs;
    inputs.row = graduateAt(currentGraduateRow());
    inputs.subjects = subjectNames();
    inputs.settings = schoolSettings();
    inputs.templates = templates();
    inputs.duplicate = printDuplicate();
    return inputs;
}

QWidget* MainWindow::printDialogParent() {
    // Over the preview while it is open.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return this;
}

bool MainWindow::choosePrinter() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return AppDialogs().choosePrinter(printDialogParent(), *m_printer);
}

std::shared_ptr<PrintDevice> MainWindow::newPrintDevice() {
    if (m_printDeviceFactory)
        return m_printDeviceFactory(*m_printer);
    return std::make_shared<QtPrintDevice>(*m_printer);
}

void MainWindow::showPreview(PageKind page) {
    if (refuseEmptyList())
        return;
    const SchoolSettings settings = schoolSettings();
    // The preview is not a print: the Z marks carry their fixed pads.
    AssemblePrintData(m_printData, graduateAt(currentGraduateRow()), subjectNames(), settings,
                      ZPadSource::Fixed());
    PrintPreviewDialog* preview = m_windows.preview;
    if (!preview)
        return;
    preview->fillPage(page, m_printData, settings, printDuplicate());
    preview->exec();
}

void MainWindow::N19Click() {
    showPreview(PageKind::TitleOrdinary);
}

void MainWindow::N5Click() {
    showPreview(PageKind::TitleSpecial);
}

void MainWindow::N11Click() {
    showPreview(PageKind::SupplementTitle);
}

void MainWindow::N17Click() {
    showPreview(PageKind::SupplementGrades);
}

void MainWindow::printPreviewPage(PageKind page) {
    for (const PageCommand& c : kPageCommands)
        if (c.page == page)
            RunCommand(printDialogParent(), [this, &c] { (this->*c.print)(); });
}

void MainWindow::printCertificateTitle(TemplatePage page) {
    const PrintInputs inputs = printInputs();
    AssemblePrintData(m_printData, inputs.row, inputs.subjects, inputs.settings,
                      ZPadSource::Fixed());
    if (!choosePrinter())
        return;
    PrintCertificateTitlePage(*newPrintDevice(), page, m_printData, inputs);
}

void MainWindow::PrintTitulAttestatObychn() {
    printCertificateTitle(TemplatePage::TitleOrdinary);
}

void MainWindow::PrintTitulAttestat() {
    printCertificateTitle(TemplatePage::TitleSpecial);
}

void MainWindow::PrintTitulPrilozhenie() {
    const PrintInputs inputs = printInputs();
    const double linePitch = ReadLinePitch(inputs.templates);
    if (!choosePrinter())
        return;
    PrintSupplementTitlePage(*newPrintDevice(), linePitch, inputs, m_printData);
}

void MainWindow::PrintBackPrilozhenie() {
    const PrintInputs inputs = printInputs();
    const double rowPitch = ReadRowPitch(inputs.templates);
    if (!choosePrinter())
        return;
    PrintSupplementGradesPage(*newPrintDevice(), rowPitch, inputs, m_printData);
}

void MainWindow::N16Click() {
    if (refuseEmptyList())
        return;
    PrintKontrList();
}

void MainWindow::N18Click() {
    if (refuseEmptyList())
        return;
    ControlListAllMode = true;
    PrintKontrList();
}

void MainWindow::PrintKontrList() {
    // However the command ends, the next control list is the selected graduate's alone.
    struct EndAllMode {
        bool& mode;
        ~EndAllMode() { mode = false; }
    } endAllMode{ControlListAllMode};

    if (!choosePrinter())
        return;
    const std::shared_ptr<PrintDevice> device = newPrintDevice();
    // A PDF file gets one page per graduate rather than being written anew for each of them;
    // a printer gets one job per graduate.
    auto* qtDevice = dynamic_cast<QtPrintDevice*>(device.get());
    if (qtDevice && m_printer->outputFormat() == QPrinter::PdfFormat)
        qtDevice->setCollectPages(true);

    std::unique_ptr<QProgressDialog> progress;
    if (ControlListAllMode && graduateRowCount() >= kControlListProgressFrom) {
        progress = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Отмена"), 0,
                                                     graduateRowCount(), this);
        progress->setObjectName(QStringLiteral("ControlListProgress"));
        progress->setWindowTitle(QStringLiteral("Контрольные листы"));
        progress->setWindowModality(Qt::ApplicationModal);
        progress->setMinimumDuration(0);
        progress->show();
    }
    for (int row = 0;; ++row) {
        if (progress) {
            progress->setLabelText(QStringLiteral("Печатается контрольный лист %1 из %2")
                                       .arg(row + 1)
                                       .arg(graduateRowCount()));
            progress->setValue(row);  // lets the clerk press "Отмена"
            if (progress->wasCanceled())
                break;
        }
        if (ControlListAllMode)
            setCurrentGraduateRow(row);
        PrintControlListPage(*device, printInputs(), m_printData);
        if (!ControlListAllMode || row >= graduateRowCount() - 1)
            break;
    }
    if (qtDevice)
        qtDevice->finish();
}
