#include "ui/main/printcommands.h"

#include <QPrinter>

#include "base/russianplural.h"
#include "print/printrun.h"
#include "project/classdocument.h"
#include "services/classsummary.h"
#include "ui/common/dialogs.h"
#include "ui/common/usersettings.h"

// The whole-class print of PrintCommands: the window that chooses the page and the first
// graduate, one page for every graduate, and the certificate's title page by the totals.

namespace {

// The run of `choice` with its first sheet at `place`, as the class keeps it.
ClassPrintPlan PlanOf(const ClassPrintDialog::Choice& choice, int place, int graduateCount) {
    ClassPrintPlan plan{int(choice.page), choice.byTotals, choice.special, place};
    if (choice.byTotals)
        plan.nextRow = choice.runOrder(graduateCount).value(place, -1);
    return plan;
}

// The window's start from what the class kept.
ClassPrintDialog::Choice ChoiceOf(const ClassPrintPlan& plan, int graduateCount) {
    ClassPrintDialog::Choice choice{PageKind(plan.page), plan.nextRow, plan.byTotals, {}};
    if (plan.byTotals) {
        choice.special = plan.special;
        choice.firstRow = int(choice.runOrder(graduateCount).indexOf(plan.nextRow));
    }
    choice.firstRow = qBound(0, choice.firstRow, qMax(0, graduateCount - 1));
    return choice;
}

}  // namespace

void PrintCommands::printForClass() {
    if (refuseEmptyList())
        return;
    // A run that stopped goes on from where it was left, with the lists as they were; otherwise
    // the window offers the page asked for last time (in an earlier run when the user's settings
    // remember it).
    const std::optional<ClassPrintPlan>& kept = m_document.classPrintPlan();
    if (kept && kept->nextRow >= 0) {
        chooseAndPrintForClass(ChoiceOf(*kept, m_document.graduateCount()), true);
        return;
    }
    ClassPrintDialog::Choice start;
    start.page = m_classPage;
    if (const int page = LastClassPage(); page >= 0)
        start.page = PageKind(page);
    chooseAndPrintForClass(start, false);
}

void PrintCommands::chooseAndPrintForClass(ClassPrintDialog::Choice start, bool goingOn) {
    while (start.firstRow >= 0) {
        QStringList names;
        for (const GraduateEntry& graduate : m_document.graduates())
            names << graduate.displayName;
        ClassPrintDialog dialog(names, qualifiedRows(), m_parent, start, goingOn);
        const std::optional<ClassPrintDialog::Choice> choice = dialog.ask();
        if (!choice)
            return;
        NoteLastClassPage(int(choice->page));
        start = *choice;
        m_classPage = choice->page;
        start.firstRow = choice->byTotals ? printByTotals(*choice)
                                          : printForClass(choice->page, choice->firstRow);
        goingOn = true;
    }
}

QVector<int> PrintCommands::qualifiedRows() const {
    // Who earns the special-issue blank is the class summary's rule.
    return SummariseClass(m_document.subjectNames(), m_document.graduates()).qualified;
}

void PrintCommands::keepClassRun(const ClassPrintDialog::Choice& choice, int place) {
    if (place < 0)
        m_document.setClassPrintPlan(std::nullopt);
    else
        m_document.setClassPrintPlan(PlanOf(choice, place, m_document.graduateCount()));
}

bool PrintCommands::confirmSpecialForAll(int firstRow) {
    const QVector<int> qualified = qualifiedRows();
    QStringList others;
    for (int row = firstRow; row < m_document.graduateCount(); ++row)
        if (!qualified.contains(row))
            others << shortName(m_document.graduateName(row));
    if (others.isEmpty())
        return true;
    return AppDialogs().confirmYesNo(
        m_parent,
        QStringLiteral("По итоговым оценкам аттестат с отличием не положен:\n%1\n\nВсё равно "
                       "печатать %2 титульный лист аттестата с отличием? Чтобы каждый получил "
                       "свой бланк, отметьте «по итогам».")
            .arg(SomeNamesText(others, 8),
                 others.size() == 1 ? QStringLiteral("ему") : QStringLiteral("им")));
}

bool PrintCommands::checkBeforeClassPrint(const QVector<std::pair<PageKind, QVector<int>>>& pages) {
    // A template value that does not convert would spoil every sheet alike: it stops the run
    // before the printer is asked for.
    for (const auto& [page, rows] : pages)
        CheckPageValues(page, printInputs(rows.value(0, -1)));
    // The check runs once for the whole run; graduates without a sheet in it are left out of
    // the findings.
    QVector<CheckFinding> findings;
    for (const auto& [page, rows] : pages) {
        if (rows.isEmpty())
            continue;
        for (const CheckFinding& f :
             CheckClass(page, printInputs(rows.first()), m_document.graduates(), checkPrinter()))
            if (f.graduate == 0 || rows.contains(f.graduate - 1))
                findings << f;
    }
    return findings.isEmpty() || reviewFindings(findings, true);
}

int PrintCommands::printForClass(PageKind page, int firstRow) {
    if (refuseEmptyList())
        return -1;
    const int count = m_document.graduateCount();
    if (firstRow < 0 || firstRow >= count)
        return -1;
    const ClassPrintDialog::Choice choice{page, firstRow, false, {}};
    keepClassRun(choice, firstRow);
    if (page == PageKind::TitleSpecial && !confirmSpecialForAll(firstRow))
        return -1;
    // The duplicate question is asked once for the whole run.
    if (m_views.printDuplicate() &&
        !AppDialogs().confirmYesNo(
            m_parent, QStringLiteral("Вы распечатываете дубликат аттестата. Это верно?")))
        return -1;
    m_views.walkTo(firstRow);
    QVector<int> rows;
    for (int row = firstRow; row < count; ++row)
        rows << row;
    if (!checkBeforeClassPrint({{page, rows}}))
        return -1;
    if (!choosePrinter())
        return -1;
    const RunEnd end = printRange(page, firstRow, count - 1, QStringLiteral("ClassPrintProgress"),
                                  QStringLiteral("Печать для всего класса"));
    const int next = end.printed >= end.total ? -1 : firstRow + end.printed;
    keepClassRun(choice, next);
    tellPrinted(end.printed);
    if (next < 0)
        return -1;
    return askToGoOn(end, next) ? next : -1;
}

int PrintCommands::printByTotals(const ClassPrintDialog::Choice& choice) {
    if (refuseEmptyList())
        return -1;
    const int count = m_document.graduateCount();
    const QVector<int> order = choice.runOrder(count);
    const int from = choice.firstRow;
    if (from < 0 || from >= order.size())
        return -1;
    keepClassRun(choice, from);
    // The sheets of the run from its first one on: the special-issue group, then the others.
    const int specialCount = int(choice.special.size());
    const int ordinaryFrom = qMax(from, specialCount);
    const QVector<int> special = order.mid(from, qMax(0, specialCount - from));
    const QVector<int> ordinary = order.mid(ordinaryFrom);
    if (m_views.printDuplicate() &&
        !AppDialogs().confirmYesNo(
            m_parent, QStringLiteral("Вы распечатываете дубликат аттестата. Это верно?")))
        return -1;
    m_views.walkTo(order.at(from));
    if (!checkBeforeClassPrint(
            {{PageKind::TitleSpecial, special}, {PageKind::TitleOrdinary, ordinary}}))
        return -1;
    if (!choosePrinter())
        return -1;

    // Both groups go to one output: a PDF file holds the special-issue sheets, then the others.
    // However the run ends, the status bar says how many sheets of both went out.
    struct TellPrinted {
        PrintCommands& commands;
        int sheets = 0;
        ~TellPrinted() { commands.tellPrinted(sheets); }
    } told{*this};
    const std::shared_ptr<PrintDevice> device = newPrintDevice();
    device->setCollectPages(m_printer->outputFormat() == QPrinter::PdfFormat);
    auto output = std::make_unique<OutputGuard>(*device);
    const QVector<GraduateEntry>& graduates = m_document.graduates();
    const auto group = [&](PageKind page, const QVector<int>& rows, int firstPlace,
                           const QString& blank) {
        const RunEnd end = printRows(
            *device, page, rows,
            {QStringLiteral("ClassPrintProgress"), QStringLiteral("Печать для всего класса"),
             [&graduates, firstPlace, blank, total = order.size()](int index, int row) {
                 return QStringLiteral("Печатается лист %1 из %2 (%3): %4")
                     .arg(firstPlace + index + 1)
                     .arg(total)
                     .arg(blank, graduates.at(row).displayName);
             }});
        told.sheets += end.printed;
        return end;
    };
    // A run that stopped says where, on which blanks, and offers to go on from the next sheet.
    const auto stopped = [&](const RunEnd& end, const QVector<int>& rows, int firstPlace,
                             const QString& blanks) {
        if (!end.error.isEmpty())
            output.reset();
        if (output)
            output->finish();
        keepClassRun(choice, firstPlace + end.printed);
        return askToGoOn(end, rows.at(end.printed), blanks) ? firstPlace + end.printed : -1;
    };

    int printedSpecial = 0;
    if (!special.isEmpty()) {
        const RunEnd end =
            group(PageKind::TitleSpecial, special, from, QStringLiteral("бланк с отличием"));
        if (end.printed < end.total)
            return stopped(end, special, from, QStringLiteral("на бланках с отличием"));
        printedSpecial = end.printed;
    }
    if (!ordinary.isEmpty() && printedSpecial > 0 &&
        !AppDialogs().confirmOkCancel(
            m_parent,
            QStringLiteral("Бланки с отличием напечатаны: %1. Вставьте в принтер обычные бланки "
                           "аттестата (%2) и нажмите ОК.")
                .arg(CountText(printedSpecial, QStringLiteral("лист"), QStringLiteral("листа"),
                               QStringLiteral("листов")),
                     CountText(ordinary.size(), QStringLiteral("бланк"), QStringLiteral("бланка"),
                               QStringLiteral("бланков"))))) {
        output->finish();
        // The lists and the place stay with the class, to go on now or later.
        keepClassRun(choice, ordinaryFrom);
        const bool goOn = AppDialogs().confirmYesNo(
            m_parent,
            QStringLiteral("%1 %2 на бланках с отличием. Обычные бланки не печатались: без листа "
                           "%3 %4.\n\nСписки и лист, с которого продолжать, сохранены "
                           "до конца печати класса. Продолжить сейчас с листа %5 (%6, обычный "
                           "бланк)?")
                .arg(PluralForm(printedSpecial, QStringLiteral("Напечатан"),
                                QStringLiteral("Напечатано"), QStringLiteral("Напечатано")),
                     CountText(printedSpecial, QStringLiteral("лист"), QStringLiteral("листа"),
                               QStringLiteral("листов")),
                     PluralForm(ordinary.size(), QStringLiteral("остался"),
                                QStringLiteral("остались"), QStringLiteral("остались")),
                     GraduateCountText(ordinary.size()))
                .arg(ordinaryFrom + 1)
                .arg(shortName(m_document.graduateName(ordinary.first()))));
        return goOn ? ordinaryFrom : -1;
    }
    if (!ordinary.isEmpty()) {
        const RunEnd end =
            group(PageKind::TitleOrdinary, ordinary, ordinaryFrom, QStringLiteral("обычный бланк"));
        if (end.printed < end.total)
            return stopped(end, ordinary, ordinaryFrom, QStringLiteral("на обычных бланках"));
    }
    output->finish();
    keepClassRun(choice, -1);
    return -1;
}
