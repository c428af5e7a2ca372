#include "print/printcheck.h"
#include "print/pagecheck.h"

#include "print/checkfinding.h"
#include "print/millimetres.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>

#include "base/apperror.h"
#include "base/russianplural.h"
#include "print/measuringprintdevice.h"
#include "print/pagefields.h"
#include "print/printgeometry.h"
#include "print/printpage.h"
#include "records/dates.h"

namespace {

using B = TemplateBox;

// The boxes whose texts come from the school's settings, the same for every graduate.
bool isSchoolBox(TemplateBox box) {
    switch (box) {
        case B::DuplicateMark:
        case B::GraduationYear:
        case B::Institution1:
        case B::Institution2:
        case B::Institution3:
        case B::Institution4:
        case B::Institution5:
        case B::Institution6:
        case B::IssueDay:
        case B::IssueMonth:
        case B::IssueYear:
            return true;
        default:
            return false;
    }
}

QString mmText(double mm) {
    // Rounded up to a tenth: a text 0.04 mm too long is still too long.
    const double tenths = std::ceil(mm * 10 - 1e-9) / 10;
    return QString::number(std::max(tenths, 0.1), 'f', 1).replace(u'.', u',');
}

// The height of a line of text on a blank, for marking a field that holds none.
constexpr double kTextLineMm = 5;

// A rectangle of the printable area, in dots, as millimetres from the sheet's top-left corner.
QRectF sheetArea(const MeasuringPrintDevice& device, const QRect& dots) {
    const double mmPerDot = 25.4 / device.dpiX();
    const QRect onSheet = dots.translated(device.physicalOffsetX(), device.physicalOffsetY());
    return QRectF(onSheet.x() * mmPerDot, onSheet.y() * mmPerDot, onSheet.width() * mmPerDot,
                  onSheet.height() * mmPerDot);
}

QString quoted(const QString& text) {
    // Whole as the clerk typed it (a finding copied into a spreadsheet or a letter names the very
    // text); only a text longer than any line of a blank can carry is cut.
    constexpr int kWholeUpTo = 200;
    QString shown = text.trimmed();
    if (shown.size() > kWholeUpTo)
        shown = shown.left(kWholeUpTo - 1) + u'…';
    return u'«' + shown + u'»';
}

// What the clerk can do about a subject's name longer than its row: the short name the
// filling-in rules allow, where the subject has a common one.
QString subjectAdvice(const QString& subject) {
    const QString shortName = ShortSubjectName(subject);
    if (!shortName.isEmpty())
        return QStringLiteral(": правила заполнения допускают краткое наименование «%1»")
            .arg(shortName);
    return QStringLiteral(
        ": сократите наименование общепринятым образом, чтобы предмет узнавался однозначно");
}

// One line of a template box, where a text of the page is drawn.
struct Slot {
    TemplateBox box;
    QString field;
    bool school;
    FieldPlacement placement;
    double left;
    double length;
    double top;
    // Where a text of the line starts on the check's printer: the dot of the centre of a centred
    // line, the first dot of a line written from its left end.
    int centreDot = 0;
    int startDot = 0;
};

// What the check of a page kind finds the same for every graduate of a class (the template and
// the settings do not change between two graduates): worked out for the first graduate and kept.
struct SharedLayout {
    bool numbersKnown = false;
    QVector<CheckFinding> numbers;  // the template values and offsets that do not convert
    bool boxesKnown = false;
    bool boxesFailed = false;  // a template value does not convert
    QVector<Slot> boxes;
    bool rowsKnown = false;
    QHash<int, QVector<int>> byRow;  // the box lines by the dot row their texts are drawn at
    // How many lines of the subject list hold each subject, looked up for every grade.
    bool subjectsKnown = false;
    QHash<QString, int> subjectLines;
};

// Collects the findings of one page of one graduate.
class PageCheck {
  public:
    PageCheck(PageKind page, const PrintInputs& inputs, int graduate, SharedLayout& shared)
        : m_page(page), m_inputs(inputs), m_graduate(graduate), m_shared(shared) {}

    void add(FindingKind kind, bool school, const QString& field, const QString& problem,
             const QRectF& area = QRectF()) {
        CheckFinding f{kind,
                       school ? 0 : m_graduate,
                       school ? QString() : m_inputs.row.displayName,
                       m_page,
                       field,
                       problem,
                       area};
        if (!findings.contains(f))
            findings.append(f);
    }

    void checkNumbers();
    void checkRequiredData(const GraduateRecord& record);
    void checkDates(const GraduateRecord& record);
    void checkSubjects(const GraduateRecord& record);
    // Draws the page on `device` (the check's measuring printer, used again page after page).
    void checkDrawing(MeasuringPrintDevice& device);

    QVector<CheckFinding> findings;

  private:
    void findNumbers();
    QVector<Slot> boxLines() const;
    const QHash<QString, int>& subjectLines();
    // The box lines of the page, worked out once for the class; false when a template value does
    // not convert (the page is then not drawn and the value is a finding of its own).
    bool knowBoxes();
    // Where the text of the box's first line stands on the sheet, in millimetres; empty when the
    // page has no such box or its values do not convert.
    QRectF areaOfBox(TemplateBox box);
    void checkBounds(const MeasuringPrintDevice& device, const QRect& cell, bool school,
                     const QString& field, const std::function<QString()>& what);

    PageKind m_page;
    const PrintInputs& m_inputs;
    int m_graduate;
    SharedLayout& m_shared;
};

void PageCheck::checkNumbers() {
    if (!m_shared.numbersKnown) {
        findNumbers();
        m_shared.numbers = findings;
        m_shared.numbersKnown = true;
        return;
    }
    for (const CheckFinding& f : m_shared.numbers)
        findings.append(f);
}

void PageCheck::findNumbers() {
    const std::optional<TemplatePage> templatePage = TemplatePageOf(m_page);
    if (templatePage) {
        static const char* const kValueNames[] = {"отступ слева", "отступ сверху", "длина",
                                                  "расстояние между строками"};
        int index = TemplatePageOffset(*templatePage);
        for (const TemplateBoxRow& tableRow : TemplateBoxTable()) {
            if (tableRow.page != *templatePage)
                continue;
            for (int k = 0; k < tableRow.valueCount; ++k, ++index) {
                if (tableRow.box == B::DuplicateMark && !m_inputs.duplicate)
                    continue;
                const QString& value = m_inputs.templates.value(index);
                try {
                    ParseMm(value);
                } catch (const AppError&) {
                    const QString field = tableRow.valueCount == 1
                                              ? TemplateBoxName(tableRow.box)
                                              : TemplateBoxName(tableRow.box) +
                                                    QStringLiteral(", ") +
                                                    QString::fromUtf8(kValueNames[k]);
                    add(FindingKind::NotANumber, true, field,
                        QStringLiteral("значение %1 в макете — не число").arg(quoted(value)));
                }
            }
        }
    }
    const struct {
        const QString& text;
        const char* name;
    } offsets[] = {{m_inputs.settings.offsetX, "Смещение печати по горизонтали"},
                   {m_inputs.settings.offsetY, "Смещение печати по вертикали"}};
    for (const auto& offset : offsets) {
        try {
            ParseMm(offset.text);
        } catch (const AppError&) {
            add(FindingKind::NotANumber, true, QString::fromUtf8(offset.name),
                QStringLiteral("значение %1 — не число").arg(quoted(offset.text)));
        }
    }
}

void PageCheck::checkRequiredData(const GraduateRecord& r) {
    const SchoolSettings& s = m_inputs.settings;
    // A pointer rather than a reference: the lists below are assigned, and a struct with a
    // reference member cannot be.
    struct Required {
        const QString* text;
        const char* field;
        bool school;
        TemplateBox box;
    };
    QVector<Required> required;
    const QVector<Required> issueDate = {{&s.issueDay, "День выдачи", true, B::IssueDay},
                                         {&s.issueMonth, "Месяц выдачи", true, B::IssueMonth},
                                         {&s.issueYear, "Год выдачи", true, B::IssueYear}};
    switch (m_page) {
        case PageKind::TitleOrdinary:
        case PageKind::TitleSpecial:
            required = {{&r.surnameDat, "Фамилия в дательном падеже", false, B::Surname},
                        {&r.firstNameDat, "Имя в дательном падеже", false, B::FirstName},
                        {&s.graduationYear, "Год окончания", true, B::GraduationYear},
                        {&s.institutionLine1, "Учреждение, 1-я строка", true, B::Institution1}};
            required += issueDate;
            break;
        case PageKind::SupplementTitle:
            required = {{&r.certNumber, "Номер аттестата", false, B::CertificateNumber},
                        {&r.surnameNom, "Фамилия", false, B::Surname},
                        {&r.firstNameNom, "Имя", false, B::FirstName},
                        {&r.birthDay, "День рождения", false, B::BirthDay},
                        {&r.birthMonth, "Месяц рождения", false, B::BirthMonth},
                        {&r.birthYear, "Год рождения", false, B::BirthYear}};
            required += issueDate;
            break;
        case PageKind::SupplementGrades:
        case PageKind::ControlList:
            break;
    }
    for (const Required& item : required)
        if (item.text->trimmed().isEmpty())
            add(FindingKind::MissingData, item.school, QString::fromUtf8(item.field),
                QStringLiteral("не заполнено"), areaOfBox(item.box));
}

void PageCheck::checkDates(const GraduateRecord& r) {
    const SchoolSettings& s = m_inputs.settings;
    struct Date {
        const QString* parts[3];
        const char* names[3];  // the fields of the day, the month and the year
        TemplateBox boxes[3];
        YearForm form;
        bool school;
    };
    const Date birth = {{&r.birthDay, &r.birthMonth, &r.birthYear},
                        {"День рождения", "Месяц рождения", "Год рождения"},
                        {B::BirthDay, B::BirthMonth, B::BirthYear},
                        YearForm::FourDigits,
                        false};
    const Date issue = {{&s.issueDay, &s.issueMonth, &s.issueYear},
                        {"День выдачи", "Месяц выдачи", "Год выдачи"},
                        {B::IssueDay, B::IssueMonth, B::IssueYear},
                        YearForm::AfterPrinted20,
                        true};
    QVector<Date> dates;
    switch (m_page) {
        case PageKind::TitleOrdinary:
        case PageKind::TitleSpecial:
            if (const QString problem = YearProblem(s.graduationYear); !problem.isEmpty())
                add(FindingKind::BadDate, true, QStringLiteral("Год окончания"), problem,
                    areaOfBox(B::GraduationYear));
            dates = {issue};
            break;
        case PageKind::SupplementTitle:
            dates = {birth, issue};
            break;
        case PageKind::ControlList:
            dates = {birth};
            break;
        case PageKind::SupplementGrades:
            break;
    }
    for (const Date& date : dates)
        if (const std::optional<DateProblem> problem =
                FindDateProblem(*date.parts[0], *date.parts[1], *date.parts[2], date.form))
            add(FindingKind::BadDate, date.school,
                QString::fromUtf8(date.names[int(problem->part)]), problem->problem,
                areaOfBox(date.boxes[int(problem->part)]));
}

const QHash<QString, int>& PageCheck::subjectLines() {
    if (!m_shared.subjectsKnown) {
        for (const QString& subject : m_inputs.subjects)
            ++m_shared.subjectLines[subject];
        m_shared.subjectsKnown = true;
    }
    return m_shared.subjectLines;
}

void PageCheck::checkSubjects(const GraduateRecord& record) {
    if (m_page != PageKind::SupplementGrades)
        return;
    const QHash<QString, int>& subjects = subjectLines();
    int printed = 0;  // as AssemblePrintData fills the rows: once for every equal list line
    for (const GradeEntry& grade : record.grades) {
        const int lines = subjects.value(grade.subject);
        printed += lines;
        if (lines == 0)
            add(FindingKind::UnknownSubject, false,
                QStringLiteral("Предмет %1").arg(quoted(grade.subject)),
                QStringLiteral("оценка %1 не будет напечатана: такого предмета нет в списке "
                               "предметов")
                    .arg(quoted(grade.grade)));
    }
    if (printed == 0) {
        add(FindingKind::MissingData, false, QStringLiteral("Оценки"),
            QStringLiteral("нет ни одной оценки по предметам из списка"));
        return;
    }
    if (printed > kSubjectSlots)
        add(FindingKind::TooManySubjects, false, QStringLiteral("Оценки"),
            QStringLiteral("%1, а строк на развороте %2: последние %3 не будут напечатаны")
                .arg(CountText(printed, QStringLiteral("предмет"), QStringLiteral("предмета"),
                               QStringLiteral("предметов")))
                .arg(kSubjectSlots)
                .arg(CountText(printed - kSubjectSlots, QStringLiteral("предмет"),
                               QStringLiteral("предмета"), QStringLiteral("предметов"))));
}

QVector<Slot> PageCheck::boxLines() const {
    QVector<Slot> out;
    const std::optional<TemplatePage> templatePage = TemplatePageOf(m_page);
    if (!templatePage)
        return out;
    for (const PageField& field : PageFields(m_page)) {
        if (field.box == B::DuplicateMark && !m_inputs.duplicate)
            continue;
        const FieldBox box = m_inputs.templates.box(*templatePage, field.box);
        const double pitch = ParseMm(LinePitchText(m_inputs.templates, field.placement));
        const int count = LineCount(field.placement);
        for (int line = 1; line <= count; ++line) {
            const QString name =
                count == 1
                    ? TemplateBoxName(field.box)
                    : QStringLiteral("%1, строка %2").arg(TemplateBoxName(field.box)).arg(line);
            out.append({field.box, name, isSchoolBox(field.box), field.placement, ParseMm(box.left),
                        ParseMm(box.length),
                        LineTopMm(field.placement, ParseMm(box.top), pitch, line)});
        }
    }
    return out;
}

bool PageCheck::knowBoxes() {
    if (!m_shared.boxesKnown) {
        m_shared.boxesKnown = true;
        try {
            m_shared.boxes = boxLines();
        } catch (const AppError&) {
            m_shared.boxesFailed = true;
        }
    }
    return !m_shared.boxesFailed;
}

QRectF PageCheck::areaOfBox(TemplateBox box) {
    if (!knowBoxes())
        return {};
    for (const Slot& s : m_shared.boxes) {
        if (s.box != box)
            continue;
        try {
            const PrintOffset o = ReadPrintOffset(m_inputs.settings);
            // The line of text the box holds: its cell begins 1 mm above the box's Top, and the
            // blank's fixed 7 mm move every text to the right.
            return QRectF(s.left + 7 + o.offsetX, s.top - 1 + o.offsetY, s.length, kTextLineMm);
        } catch (const AppError&) {
            return {};
        }
    }
    return {};
}

void PageCheck::checkBounds(const MeasuringPrintDevice& device, const QRect& cell, bool school,
                            const QString& field, const std::function<QString()>& what) {
    const double mmPerDot = 25.4 / device.dpiX();
    const QPoint origin(device.physicalOffsetX(), device.physicalOffsetY());
    const QRect onSheet = cell.translated(origin);
    const QRect sheet(0, 0, device.sheetWidth(), device.sheetHeight());
    const QRect printable =
        sheet.adjusted(origin.x(), origin.y(), -device.marginRight(), -device.marginBottom());
    auto sides = [&](const QRect& area) {
        const struct {
            const char* side;
            int over;
        } overs[] = {{"слева", area.left() - onSheet.left()},
                     {"сверху", area.top() - onSheet.top()},
                     {"справа", onSheet.left() + cell.width() - (area.left() + area.width())},
                     {"снизу", onSheet.top() + cell.height() - (area.top() + area.height())}};
        QStringList out;
        for (const auto& o : overs)
            if (o.over > 0)
                out << QStringLiteral("%1 на %2 мм")
                           .arg(QString::fromUtf8(o.side), mmText(o.over * mmPerDot));
        return out.join(QStringLiteral(", "));
    };
    const QString offSheet = sides(sheet);
    if (!offSheet.isEmpty()) {
        add(FindingKind::OutsideSheet, school, field,
            QStringLiteral("%1 выходит за край листа: %2").arg(what(), offSheet),
            sheetArea(device, cell));
        return;
    }
    const QString offPrintable = sides(printable);
    if (!offPrintable.isEmpty())
        add(FindingKind::OutsidePrintable, school, field,
            QStringLiteral("%1 попадает в непечатаемое поле принтера: %2")
                .arg(what(), offPrintable),
            sheetArea(device, cell));
}

void PageCheck::checkDrawing(MeasuringPrintDevice& device) {
    PrintData data;
    try {
        PrintPage(device, m_page, m_inputs, data);
    } catch (const AppError& e) {
        add(FindingKind::CannotPrint, false, QString(),
            QStringLiteral("страницу не удаётся разметить: %1").arg(e.message()));
        return;
    }
    const PrinterMetrics m = ReadPrinterMetrics(device);
    const PrintOffset o = ReadPrintOffset(m_inputs.settings);
    const double mmPerDot = 25.4 / m.dpiX;
    if (!m_shared.rowsKnown) {
        if (!knowBoxes())
            m_shared.boxes = boxLines();  // throws the value's error, as it did before drawing
        // A text is matched only against the lines of its own row.
        for (int i = 0; i < m_shared.boxes.size(); ++i) {
            Slot& s = m_shared.boxes[i];
            s.centreDot = CentreDotX(m, o, s.left, s.length);
            s.startDot = LeftTextX(m, o, s.left + TextInset(s.placement) - 2);
            m_shared.byRow[TextTopY(m, o, s.top)].append(i);
        }
        m_shared.rowsKnown = true;
    }
    const QVector<Slot>& boxes = m_shared.boxes;
    const QHash<int, QVector<int>>& byRow = m_shared.byRow;
    for (const MeasuringPrintDevice::DrawnText& t : device.texts()) {
        const Slot* slot = nullptr;
        for (int i : byRow.value(t.at.y())) {
            const Slot& s = boxes.at(i);
            const bool centred = TextInset(s.placement) < 0;
            const int x = centred ? CentredTextX(s.centreDot, t.width) : s.startDot;
            if (x == t.at.x()) {
                slot = &s;
                break;
            }
        }
        // Only a finding needs the text as the clerk reads it.
        const auto what = [&t] { return QStringLiteral("текст %1").arg(quoted(t.text)); };
        QString field = slot ? slot->field : QStringLiteral("Текст");
        bool school = slot && slot->school;
        // A subject's name comes from the subject list and is the same for every graduate that
        // has its grade, whatever the row it falls on.
        if (slot && (slot->box == B::LeftSubjects || slot->box == B::RightSubjects) &&
            subjectLines().contains(t.text.trimmed())) {
            field = QStringLiteral("Предмет %1").arg(quoted(t.text));
            school = true;
        }
        // The blanks before a Z mark leave no ink.
        int blanks = 0;
        while (blanks < t.text.size() && t.text.at(blanks) == u' ')
            ++blanks;
        const int lead = blanks ? device.textWidth(QString(blanks, u' ')) : 0;
        const QRect inked(t.at + QPoint(lead, 0),
                          QSize(std::max(t.width - lead, 1), std::max(t.height, 1)));
        if (slot) {
            const double inset = std::max(TextInset(slot->placement), 0.0);
            const double over = inset + t.width * mmPerDot - slot->length;
            if (over > 1e-6)
                add(FindingKind::TooWide, school, field,
                    QStringLiteral("%1 длиннее строки на %2 мм").arg(what(), mmText(over)) +
                        (school && field.startsWith(QStringLiteral("Предмет "))
                             ? subjectAdvice(t.text)
                             : QString()),
                    sheetArea(device, inked));
        }
        checkBounds(device, inked, school, field, what);
    }
    for (const MeasuringPrintDevice::DrawnLine& line : device.lines()) {
        const QRect span = QRect(line.from, line.to).normalized();
        checkBounds(device, span, false, QStringLiteral("Знак Z"),
                    [] { return QStringLiteral("линия"); });
    }
}

}  // namespace

namespace {}  // namespace

std::unique_ptr<MeasuringPrintDevice> MeasuringDeviceFor(const CheckPrinter& printer) {
    auto device = std::make_unique<MeasuringPrintDevice>(printer.dpi, printer.leftMm, printer.topMm,
                                                         printer.rightMm, printer.bottomMm);
    device->setFixedCharWidth(printer.fixedCharWidth);
    return device;
}

namespace {

// `record` is the graduate of `inputs.row`, read from its line.
QVector<CheckFinding> checkPageOn(MeasuringPrintDevice& device, PageKind page,
                                  const PrintInputs& inputs, const GraduateRecord& record,
                                  int graduate, SharedLayout& shared) {
    if (inputs.row.displayName.isEmpty())
        return {};
    PageCheck check(page, inputs, graduate, shared);
    check.checkNumbers();
    check.checkRequiredData(record);
    check.checkDates(record);
    check.checkSubjects(record);
    // A value that does not convert stops the page before anything is drawn, as printing would.
    if (check.findings.isEmpty() ||
        std::none_of(check.findings.begin(), check.findings.end(),
                     [](const CheckFinding& f) { return f.kind == FindingKind::NotANumber; }))
        check.checkDrawing(device);
    return check.findings;
}

}  // namespace

QVector<CheckFinding> CheckPage(PageKind page, const PrintInputs& inputs,
                                const CheckPrinter& printer, int graduate) {
    SharedLayout shared;
    return checkPageOn(*MeasuringDeviceFor(printer), page, inputs,
                       ParseRecordLine(inputs.row.recordLine), graduate, shared);
}

struct SharedPageLayouts::Impl {
    std::array<SharedLayout, std::size(kPageKinds)> layouts;
};

SharedPageLayouts::SharedPageLayouts() : d(std::make_unique<Impl>()) {}

SharedPageLayouts::~SharedPageLayouts() = default;

QVector<CheckFinding> CheckPageOn(MeasuringPrintDevice& device, PageKind page,
                                  const PrintInputs& inputs, const GraduateRecord& record,
                                  int graduate, SharedPageLayouts& shared) {
    return checkPageOn(device, page, inputs, record, graduate, shared.d->layouts[int(page)]);
}
