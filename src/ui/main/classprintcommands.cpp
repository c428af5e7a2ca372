#include "ui/main/printcommands.h"

#include <QPrinter>

#include "base/russianplural.h"
#include "print/printrun.h"
#include "project/classdocument.h"
#include "services/classsummary.h"
#include "ui/common/dialogs.h"

// The whole-class print of PrintCommands: the window that chooses the page and the first
// graduate, one page for every graduate, and the certificate's title page by the totals.

void PrintCommands::printForClass() {
    if (refuseEmptyList())
        return;
    ClassPrintDialog::Choice start;
    start.page = m_classPage;
    chooseAndPrintForClass(start);
}

void PrintCommands::chooseAndPrintForClass(ClassPrintDialog::Choice start) {
    while (start.firstRow >= 0) {
        QStringList names;
        for (const GraduateEntry& graduate : m_document.graduates())
            names << graduate.displayName;
        // Who earns the special-issue blank is the class summary's rule.
        const QVector<int> qualified =
            SummariseClass(m_document.subjectNames(), m_document.graduates()).qualified;
        ClassPrintDialog dialog(names, qualified, m_parent, start);
        const std::optional<ClassPrintDialog::Choice> choice = dialog.ask();
        if (!choice)
            return;
        start = *choice;
        m_classPage = choice->page;
        start.firstRow = choice->byTotals ? printByTotals(*choice)
                                          : printForClass(choice->page, choice->firstRow);
    }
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
    tellPrinted(end.printed);
    if (end.printed >= end.total)
        return -1;
    const int next = firstRow + end.printed;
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
        AppDialogs().information(
            m_parent,
            QStringLiteral("%1 %2 на бланках с отличием. Обычные бланки не печатались: "
                           "без листа остались %3.")
                .arg(PluralForm(printedSpecial, QStringLiteral("Напечатан"),
                                QStringLiteral("Напечатано"), QStringLiteral("Напечатано")),
                     CountText(printedSpecial, QStringLiteral("лист"), QStringLiteral("листа"),
                               QStringLiteral("листов")),
                     GraduateCountText(ordinary.size())));
        return -1;
    }
    if (!ordinary.isEmpty()) {
        const RunEnd end =
            group(PageKind::TitleOrdinary, ordinary, ordinaryFrom, QStringLiteral("обычный бланк"));
        if (end.printed < end.total)
            return stopped(end, ordinary, ordinaryFrom, QStringLiteral("на обычных бланках"));
    }
    output->finish();
    return -1;
}
