/*
 * Reads the headless command line in passes. A raw pass over the "--" arguments catches unknown,
 * repeated, valueless or wrongly valued options with Russian messages. QCommandLineParser then
 * reads them by the kOptions table. The one action is picked, and every other option is checked
 * against that action's bit in its belongsTo mask. Values are parsed and bounded, and cross-option
 * rules for pages, graduate groups and the register come last. base= and maket= are not options
 * for the parser; ParseCommandLine and RegisterProjectsOf read them from the raw arguments.
 */
#include "app/cli/clioptions.h"

#include <QCommandLineParser>
#include <algorithm>

#include "app/cli/clierror.h"
#include "print/pagefields.h"
#include "services/registerbook.h"

namespace {

const char* const kUsage =
    "Использование:\n"
    "  blankoved --print-pdf=ФАЙЛ.pdf --page=СТРАНИЦА [--graduate=ВЫПУСКНИКИ] [--from=N]\n"
    "            [--resolution=DPI] [--margins=ММ|ЛЕВОЕ,ВЕРХНЕЕ] [--duplicate]\n"
    "            base=ПРОЕКТ.blv [maket=МАКЕТЫ.mkt]\n"
    "  blankoved --printer=[ОЧЕРЕДЬ] --page=СТРАНИЦА [--graduate=ВЫПУСКНИКИ] [--from=N]\n"
    "            [--resolution=DPI] [--duplicate] base=ПРОЕКТ.blv [maket=МАКЕТЫ.mkt]\n"
    "  blankoved --print-pdf=ФАЙЛ.pdf|--printer=[ОЧЕРЕДЬ] --page=register [--first-number=N]\n"
    "            [--order-date=ДАТА] [--order-number=НОМЕР] [--paper=A4|A3]\n"
    "            [--duplicate --graduate=N] base=КЛАСС.blv [base=КЛАСС2.blv ...]\n"
    "  blankoved --print-pdf=ФАЙЛ.pdf|--printer=[ОЧЕРЕДЬ] --markup --page=СТРАНИЦА\n"
    "            base=ПРОЕКТ.blv [maket=МАКЕТЫ.mkt]\n"
    "  blankoved --export-csv=ФАЙЛ.csv base=ПРОЕКТ.blv\n"
    "  blankoved --export-register-csv=ФАЙЛ.csv [--first-number=N] [--order-date=ДАТА]\n"
    "            [--order-number=НОМЕР] [--duplicate --graduate=N] base=КЛАСС.blv [base=...]\n"
    "  blankoved --import-csv=ФАЙЛ.csv base=ПРОЕКТ.blv\n"
    "  blankoved --summary[=ФАЙЛ.pdf] base=ПРОЕКТ.blv\n"
    "  blankoved --check [--page=СТРАНИЦА] [--graduate=N|all] [--margins=ММ] [--duplicate]\n"
    "            base=ПРОЕКТ.blv [maket=МАКЕТЫ.mkt]\n"
    "  blankoved --check --page=register base=КЛАСС.blv [base=КЛАСС2.blv ...]\n"
    "  blankoved --dative=\"Фамилия Имя Отчество\"\n"
    "  blankoved --help | --version\n"
    "СТРАНИЦА: title-ordinary, title-special, supplement-title, supplement-grades, "
    "control-list, register.\n"
    "ВЫПУСКНИКИ: N (один), all (все), qualified (оценки дают аттестат с отличием: для "
    "title-special), others (остальные: для title-ordinary).\n"
    "--summary без файла выводит итоги класса таблицей, с файлом печатает их лист в PDF.\n"
    "--printer= без имени печатает на принтер по умолчанию; --margins — непечатаемые поля "
    "PDF-«принтера» в миллиметрах (с точкой: 4.23 или 4.23,4.43).\n"
    "Книга регистрации: классы в порядке base=, в каждом по алфавиту; --order-date и\n"
    "--order-number запоминаются у каждого названного класса; --duplicate --graduate=N\n"
    "даёт строку дубликата для N-го выпускника книги с номером --first-number.\n";

// parsePage tests this value before PageKindOfKey, so "register" sets registerPage and leaves page
// empty.
const char* const kRegisterPageName = "register";

// The actions an option belongs to, as bits.
enum ActionBit : unsigned {
    ToPdf = 1u << 0,
    ToPrinter = 1u << 1,
    Csv = 1u << 2,
    RegisterCsv = 1u << 3,
    Import = 1u << 4,
    Dative = 1u << 5,
    Summary = 1u << 6,
    Check = 1u << 7,
    // Every bit is set, so help and version pass the belongs-to test whatever the action.
    Anything = ~0u,
};

// Every option of the command line: its name, whether it takes a value (and whether the value may
// be empty), the action it names, if any, and the actions it goes with.
struct OptionRule {
    const char* name;
    bool takesValue;
    // This counts only when "=" is written: "--printer=" passes, while "--page=" fails for lack of
    // a value.
    bool emptyValueAllowed;
    std::optional<HeadlessAction> action;
    // The mask of ActionBit values for the actions this option may appear with.
    unsigned belongsTo;
    bool valueOptional = false;  // written bare too: "--summary" as well as "--summary=FILE"
};

// Action options are scanned in this order, so when two actions are named the error quotes them in
// table order. Help alone also gets the short name "h".
const OptionRule kOptions[] = {
    {"print-pdf", true, false, HeadlessAction::PrintPdf, ToPdf},
    {"printer", true, true, HeadlessAction::PrintToPrinter, ToPrinter},
    {"export-csv", true, false, HeadlessAction::ExportCsv, Csv},
    {"export-register-csv", true, false, HeadlessAction::ExportRegisterCsv, RegisterCsv},
    {"import-csv", true, false, HeadlessAction::ImportCsv, Import},
    {"dative", true, false, HeadlessAction::Dative, Dative},
    {"summary", true, true, HeadlessAction::Summary, Summary, true},
    {"check", false, false, HeadlessAction::Check, Check},
    {"page", true, false, std::nullopt, ToPdf | ToPrinter | Check},
    {"graduate", true, false, std::nullopt, ToPdf | ToPrinter | RegisterCsv | Check},
    {"from", true, false, std::nullopt, ToPdf | ToPrinter},
    {"resolution", true, false, std::nullopt, ToPdf | ToPrinter},
    {"margins", true, false, std::nullopt, ToPdf | Check},
    {"duplicate", false, false, std::nullopt, ToPdf | ToPrinter | RegisterCsv | Check},
    {"markup", false, false, std::nullopt, ToPdf | ToPrinter},
    {"first-number", true, false, std::nullopt, ToPdf | ToPrinter | RegisterCsv},
    {"order-date", true, true, std::nullopt, ToPdf | ToPrinter | RegisterCsv},
    {"order-number", true, true, std::nullopt, ToPdf | ToPrinter | RegisterCsv},
    {"paper", true, false, std::nullopt, ToPdf | ToPrinter},
    {"help", false, false, std::nullopt, Anything},
    {"version", false, false, std::nullopt, Anything},
};

// The option names of the actions, in the order of kOptions, for the messages.
struct ActionName {
    unsigned bit;
    HeadlessAction action;
    const char* shown;
};
// Entries are listed here in the order actionsText names them in its messages.
const ActionName kActionNames[] = {
    {ToPdf, HeadlessAction::PrintPdf, "--print-pdf"},
    {ToPrinter, HeadlessAction::PrintToPrinter, "--printer"},
    {Csv, HeadlessAction::ExportCsv, "--export-csv"},
    {RegisterCsv, HeadlessAction::ExportRegisterCsv, "--export-register-csv"},
    {Import, HeadlessAction::ImportCsv, "--import-csv"},
    {Dative, HeadlessAction::Dative, "--dative"},
    {Summary, HeadlessAction::Summary, "--summary"},
    {Check, HeadlessAction::Check, "--check"},
};

// Names are matched exactly and without the leading "--", so "page=x" finds nothing. The result
// points into the static table, or is null when the name is unknown.
const OptionRule* findOption(const QString& name) {
    for (const OptionRule& rule : kOptions)
        if (name == QLatin1String(rule.name))
            return &rule;
    return nullptr;
}

// Help and Version have no entry and give 0, but ParseHeadlessOptions returns for them before
// asking.
unsigned bitOf(HeadlessAction action) {
    for (const ActionName& a : kActionNames)
        if (a.action == action)
            return a.bit;
    return 0;
}

// "--print-pdf", "--print-pdf и --printer", "--print-pdf, --printer и --export-register-csv".
// The check is left out: an option outside it has a message of its own (see checkLongOptions).
QString actionsText(unsigned bits) {
    QStringList names;
    // With the Check bit masked out, --margins (ToPdf | Check) is listed as only "--print-pdf".
    for (const ActionName& a : kActionNames)
        if (bits & a.bit & ~unsigned{Check})
            names << QLatin1String(a.shown);
    // The last name is joined with " и " and the rest with commas: ToPdf | ToPrinter | RegisterCsv
    // gives "--print-pdf, --printer и --export-register-csv".
    QString text = names.takeLast();
    if (!names.isEmpty())
        text = names.join(QStringLiteral(", ")) + QStringLiteral(" и ") + text;
    return text;
}

// "--page=register" gives "--page".
QString optionName(const QString& argument) {
    // Only the first '=' splits the argument, so "--order-number=5=6" has the name
    // "--order-number".
    const int eq = argument.indexOf(u'=');
    return eq < 0 ? argument : argument.left(eq);
}

// Checks the "--" arguments in order as they are written, before the parser reads them: the
// parser would take the argument after a value option written without "=" as its value, and
// would report an unknown or repeated option in English. With --check, any option the check does
// not take is named as such, known to the other actions or not.
void checkLongOptions(const QStringList& arguments) {
    // A --check anywhere in the list switches the whole scan, options written before it included.
    const bool checking = std::any_of(arguments.cbegin(), arguments.cend(), [](const QString& a) {
        return optionName(a) == QLatin1String("--check");
    });
    QStringList seen;
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1String("--")))
            continue;
        const int eq = argument.indexOf(u'=');
        const QString name = optionName(argument);
        // A bare "--" is taken as unknown rather than looked up by an empty name.
        const OptionRule* rule = name.size() == 2 ? nullptr : findOption(name.mid(2));
        // Under --check this test comes before the unknown-option test, so "--foo --check" reports
        // that --foo is not for the check.
        if (checking && (!rule || !(rule->belongsTo & Check)))
            CliFail(QStringLiteral("Параметр %1 не относится к --check.").arg(name));
        if (!rule)
            CliFail(QStringLiteral("Неизвестный параметр: %1").arg(name));
        // Repeats are caught by name alone: "--page=a --page=b" fails, and so does "--help
        // --help".
        if (seen.contains(name))
            CliFail(QStringLiteral("Параметр %1 указан дважды.").arg(name));
        seen << name;
        const QString value = eq < 0 ? QString() : argument.mid(eq + 1);
        // For example, "--page" fails for lack of "=", "--page=" fails because its value is empty,
        // "--printer=" passes, and "--summary" passes bare.
        if (rule->takesValue && ((eq < 0 && !rule->valueOptional) ||
                                 (eq >= 0 && value.isEmpty() && !rule->emptyValueAllowed)))
            CliFail(QStringLiteral("У параметра %1 нет значения.").arg(name));
        // A flag written with a value, such as "--check=1", is refused.
        if (!rule->takesValue && eq >= 0)
            CliFail(QStringLiteral("Параметр %1 пишется без значения.").arg(name));
    }
}

int parsePositive(const QString& value, const QString& what) {
    bool ok = false;
    const int n = value.toInt(&ok);
    // "abc" fails because ok is false, and "0" or "-3" fail because they are below 1.
    if (!ok || n < 1)
        CliFail(QStringLiteral("%1 должен быть целым числом от 1: «%2».").arg(what, value));
    return n;
}

// "4" is 4 mm on every side; "4.23,4.43" is the left and the top margin.
void parseMargins(const QString& value, HeadlessOptions& o) {
    const QStringList parts = value.split(u',');
    double mm[2] = {0, 0};
    // More than two parts fail before any parsing, so "1,2,3" is refused.
    bool ok = parts.size() <= 2;
    for (int i = 0; ok && i < parts.size(); ++i) {
        mm[i] = parts.at(i).trimmed().toDouble(&ok);
        // A failure carried in ok also stops the loop, so the first bad part decides: "4,60" fails
        // on 60.
        ok = ok && mm[i] >= 0 && mm[i] <= 50;
    }
    if (!ok)
        CliFail(QStringLiteral("Поля должны быть числом миллиметров от 0 до 50: «%1».").arg(value));
    o.marginLeftMm = mm[0];
    o.marginTopMm = parts.size() == 2 ? mm[1] : mm[0];
}

// "qualified" and "others" name a group by the class summary for a print; anything else (and
// everything for the check) is a number or "all".
void parseGraduate(const QString& value, HeadlessOptions& o) {
    // This depends on o.action being set first. For the check the group words are not recognised
    // and go to ParseGraduateNumber like any other value.
    if (o.action == HeadlessAction::Check)
        o.graduate = ParseGraduateNumber(value);
    else if (value == u"qualified")
        o.group = GraduateGroup::Qualified;
    else if (value == u"others")
        o.group = GraduateGroup::Others;
    else
        o.graduate = ParseGraduateNumber(value);
}

// A group printed on the other title page's blank would spend the wrong stock.
void checkGroupPage(const HeadlessOptions& o) {
    // Nothing is checked unless both a group and a page are set; --page=register leaves page
    // empty.
    if (!o.group || !o.page)
        return;
    if (o.page == PageKind::TitleOrdinary && o.group == GraduateGroup::Qualified)
        CliFail(
            QStringLiteral("Выпускники --graduate=qualified получают аттестат с отличием: "
                           "печатайте их на --page=title-special."));
    if (o.page == PageKind::TitleSpecial && o.group == GraduateGroup::Others)
        CliFail(
            QStringLiteral("Выпускники --graduate=others получают обычный аттестат: "
                           "печатайте их на --page=title-ordinary."));
}

void parsePage(const QString& value, HeadlessOptions& o) {
    if (value == QLatin1String(kRegisterPageName)) {
        o.registerPage = true;
        return;
    }
    // The certificate's title page comes on two blank stocks: the clerk names the one loaded.
    if (value == u"title" && o.printsPages())
        CliFail(
            QStringLiteral("Титульный лист аттестата печатается на одном из двух бланков: "
                           "--page=title-ordinary (обычный) или --page=title-special "
                           "(с отличием). По итогам класса: --page=title-special "
                           "--graduate=qualified, затем --page=title-ordinary --graduate=others."));
    // An unknown key comes back empty; a bare "title" under --check also ends up here.
    o.page = PageKindOfKey(value);
    if (!o.page)
        CliFail(QStringLiteral("Неизвестная страница: «%1».").arg(value));
}

// The register's own options: its classes, the order, the sheet and a duplicate's row.
void parseRegisterOptions(const QCommandLineParser& parser, const QStringList& arguments,
                          HeadlessOptions& o) {
    // The classes come from the raw arguments in the order written, because base= is no option of
    // the parser.
    o.registerProjects = RegisterProjectsOf(arguments);
    if (parser.isSet(QStringLiteral("order-date")))
        o.orderDate = parser.value(QStringLiteral("order-date"));
    if (parser.isSet(QStringLiteral("order-number")))
        o.orderNumber = parser.value(QStringLiteral("order-number"));
    if (parser.isSet(QStringLiteral("paper"))) {
        // The test ignores case, so "a3" is taken, and the message quotes the value as it was
        // written.
        const QString paper = parser.value(QStringLiteral("paper")).toUpper();
        if (paper != QLatin1String("A4") && paper != QLatin1String("A3"))
            CliFail(QStringLiteral("Лист книги — A4 или A3: «%1».")
                        .arg(parser.value(QStringLiteral("paper"))));
        o.paper = paper == QLatin1String("A3") ? RegisterPaper::A3 : RegisterPaper::A4;
    }
    // --from passes the mask test for the print actions, so the register refuses it here.
    if (parser.isSet(QStringLiteral("from")))
        CliFail(
            QStringLiteral("Параметр --from не относится к книге регистрации: в неё входят все "
                           "выпускники."));
    // graduate stays 0 unless --graduate gave a number, and a duplicate row needs one.
    if (o.duplicate && o.graduate == 0)
        CliFail(
            QStringLiteral("Для строки дубликата укажите выпускника: --duplicate "
                           "--graduate=N (N — его номер в книге)."));
    // This tests whether --graduate was written at all, not the value it gave.
    if (!o.duplicate && parser.isSet(QStringLiteral("graduate")))
        CliFail(
            QStringLiteral("В книгу регистрации входят все выпускники: --graduate=N "
                           "указывается только с --duplicate."));
}

}  // namespace

QString HeadlessUsage() {
    return QString::fromUtf8(kUsage);
}

HeadlessOptions ParseHeadlessOptions(const QStringList& arguments) {
    // This must run before the parser, which would silently take the argument after "--page" as
    // its value.
    checkLongOptions(arguments);

    QCommandLineParser parser;
    // A single-dash word is split into letters, so "-h" is help and "-page" is reported by its
    // first letter as "-p".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // Options written after base= are still read as options, not taken as paths.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const OptionRule& rule : kOptions) {
        QStringList names{QLatin1String(rule.name)};
        if (rule.name == QLatin1String("help"))
            names.prepend(QStringLiteral("h"));
        QCommandLineOption option(names);
        if (rule.takesValue)
            option.setValueName(QStringLiteral("value"));
        parser.addOption(option);
    }
    // The program's own path comes first for the parser; the rest are base=, maket= and paths.
    // A bare "--summary" is read as one with an empty value, which the parser knows how to take.
    QStringList forParser{QStringLiteral("blankoved")};
    for (const QString& argument : arguments) {
        const OptionRule* rule =
            argument.startsWith(QLatin1String("--")) ? findOption(argument.mid(2)) : nullptr;
        // Only an argument that is exactly "--summary" matches, since "summary=x" finds no rule.
        // It gets "=" appended, so the parser reads an empty value instead of demanding one.
        forParser << (rule && rule->valueOptional ? argument + u'=' : argument);
    }
    if (!parser.parse(forParser)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            CliFail(
                QStringLiteral("Неизвестный параметр: %1%2")
                    .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                         unknown.first()));
        CliFail(parser.errorText());
    }

    HeadlessOptions o;
    // Help returns the default options, whose action is Help, and no other option is looked at.
    if (parser.isSet(QStringLiteral("help")))
        return o;
    if (parser.isSet(QStringLiteral("version"))) {
        o.action = HeadlessAction::Version;
        return o;
    }

    // The one action.
    QStringList actions;
    for (const OptionRule& rule : kOptions) {
        if (!rule.action || !parser.isSet(QLatin1String(rule.name)))
            continue;
        // Each action option found overwrites action and target; the list kept alongside serves
        // only the checks and messages below.
        o.action = *rule.action;
        o.target = parser.value(QLatin1String(rule.name));
        actions << QStringLiteral("--") + QLatin1String(rule.name);
    }
    // With no action, or with exactly --print-pdf and --export-csv, the message names those two
    // files to choose between.
    if (actions.isEmpty() || (actions.size() == 2 && actions.contains(u"--print-pdf") &&
                              actions.contains(u"--export-csv")))
        CliFail(QStringLiteral(
            "Укажите одно из двух: --print-pdf=ФАЙЛ.pdf или --export-csv=ФАЙЛ.csv."));
    // Any other pair or more is refused, naming the first two in table order.
    if (actions.size() > 1)
        CliFail(QStringLiteral("Параметры %1 и %2 не указываются вместе: укажите одно действие.")
                    .arg(actions.at(0), actions.at(1)));

    // Every other option must belong to it.
    const unsigned actionBit = bitOf(o.action);
    for (const OptionRule& rule : kOptions) {
        // Action options are skipped, and so is any option whose mask has the action's bit;
        // --margins with --printer fails as belonging only to --print-pdf.
        if (rule.action || !parser.isSet(QLatin1String(rule.name)) || (rule.belongsTo & actionBit))
            continue;
        CliFail(QStringLiteral("Параметр --%1 относится только к %2.")
                    .arg(QLatin1String(rule.name), actionsText(rule.belongsTo)));
    }

    // Pages and graduates are parsed only after the action is known, because parsePage and
    // parseGraduate both read o.action.
    if (parser.isSet(QStringLiteral("page")))
        parsePage(parser.value(QStringLiteral("page")), o);
    if (parser.isSet(QStringLiteral("graduate")))
        parseGraduate(parser.value(QStringLiteral("graduate")), o);
    if (parser.isSet(QStringLiteral("from")))
        o.from = parsePositive(parser.value(QStringLiteral("from")),
                               QStringLiteral("Номер первого выпускника"));
    if (parser.isSet(QStringLiteral("first-number")))
        o.firstNumber = parsePositive(parser.value(QStringLiteral("first-number")),
                                      QStringLiteral("Первый регистрационный номер"));
    if (parser.isSet(QStringLiteral("resolution"))) {
        const QString value = parser.value(QStringLiteral("resolution"));
        bool ok = false;
        o.resolution = value.toInt(&ok);
        // The bounds are inclusive: 72 and 4800 pass, while 71 fails.
        if (!ok || o.resolution < 72 || o.resolution > 4800)
            CliFail(QStringLiteral("Разрешение должно быть целым числом от 72 до 4800 точек на "
                                   "дюйм: «%1».")
                        .arg(value));
    }
    if (parser.isSet(QStringLiteral("margins")))
        parseMargins(parser.value(QStringLiteral("margins")), o);
    o.duplicate = parser.isSet(QStringLiteral("duplicate"));
    o.markup = parser.isSet(QStringLiteral("markup"));

    // A name in the dative needs no project, so it returns before base= is required.
    if (o.action == HeadlessAction::Dative)
        return o;
    // base= and maket= are read from the raw arguments by their own rule.
    o.files = ParseCommandLine(arguments);
    if (o.printsPages()) {
        if (!o.page && !o.registerPage)
            CliFail(QStringLiteral("Не указана страница: --page=СТРАНИЦА."));
        if (!o.registerPage) {
            // These options pass the mask test for both print actions, but they fit only the
            // register page.
            for (const char* registerOnly : {"first-number", "order-date", "order-number", "paper"})
                if (parser.isSet(QLatin1String(registerOnly)))
                    CliFail(QStringLiteral("Параметр --%1 относится только к --page=register.")
                                .arg(QLatin1String(registerOnly)));
        }
        // Markup is made only for blank pages, which excludes the register and the control list.
        if (o.markup && (o.registerPage || o.page == PageKind::ControlList))
            CliFail(
                QStringLiteral("Разметка печатается только для страниц бланков: "
                               "--markup не относится к этой странице."));
        // This runs before checkGroupPage, so --from together with a group is reported first.
        if (parser.isSet(QStringLiteral("from")) && o.group)
            CliFail(
                QStringLiteral("Параметр --from не указывается с --graduate=qualified или "
                               "--graduate=others."));
        checkGroupPage(o);
        // A nonzero graduate means --graduate=N was given, and one graduate cannot be combined
        // with a starting number.
        if (parser.isSet(QStringLiteral("from")) && o.graduate != 0)
            CliFail(
                QStringLiteral("Параметр --from печатает всех выпускников с N-го и не "
                               "указывается с --graduate=N."));
    }
    // Every action left at this point needs base=, the check, summary and CSV actions included.
    if (!o.files.openProjectAtStart || o.files.projectPath.isEmpty())
        CliFail(QStringLiteral("Не указан файл проекта: base=ПРОЕКТ.blv."));
    if (o.action == HeadlessAction::Check && o.registerPage) {
        if (parser.isSet(QStringLiteral("graduate")) || o.duplicate)
            CliFail(
                QStringLiteral("Книга регистрации проверяется для всех выпускников: --graduate и "
                               "--duplicate к ней не относятся."));
        // makesRegister is false for the check, so parseRegisterOptions never runs for it, and the
        // class list is set here instead.
        o.registerProjects = RegisterProjectsOf(arguments);
    }
    // This covers a printed register and the register CSV; their own options are checked only
    // then.
    if (o.makesRegister())
        parseRegisterOptions(parser, arguments, o);
    return o;
}
