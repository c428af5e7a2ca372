/*
 * Implements the class's print commands: a print menu built from a table, page previews, checks of
 * pages against the chosen printer, a non-modal list of findings that is rechecked as the class
 * changes, and printing of single sheets, runs of sheets, the register and the summary. One
 * QPrinter is created on first need and kept, so later dialogs and checks use the last choice.
 * Every print gets its device from newPrintDevice, and runs of sheets pass through printRange,
 * printRows and PrintRun. printRows polls an optional progress box before each sheet and returns
 * errors in a RunEnd rather than throwing them. A single-shot timer gathers the document's change
 * signals into one recheck while the findings list is open.
 */
#include "ui/main/printcommands.h"

#include <QApplication>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTimer>
#include <utility>

#include "base/apperror.h"
#include "base/paths.h"
#include "base/russianplural.h"
#include "print/markuppage.h"
#include "print/printerqueue.h"
#include "print/printrun.h"
#include "print/qtprintdevice.h"
#include "print/registerpage.h"
#include "project/classdocument.h"
#include "project/projectfiles.h"
#include "services/summarypage.h"
#include "ui/common/dialogs.h"
#include "ui/common/findingsdialog.h"
#include "ui/common/runcommand.h"
#include "ui/common/usersettings.h"
#include "ui/common/windowstyle.h"
#include "ui/main/classprintdialog.h"
#include "ui/main/queuejobwatch.h"
#include "ui/main/registercommand.h"
#include "ui/preview/printpreviewdialog.h"

namespace {

// The items of the print menu, in order: object name, caption, what the item does and the page
// it previews (the control lists print at once; an item without caption is a separator).
enum class MenuCommand { ControlList, AllControlLists, Preview };
// A row of kMenuItems: a null caption makes the constructor add a separator with this object name,
// and `page` matters only for MenuCommand::Preview.
struct MenuItem {
    const char* name;
    const char* caption;
    MenuCommand command;
    PageKind page;
};
// Array order is menu order; the third row has no caption and becomes the separator.
const MenuItem kMenuItems[] = {
    {"N16", "&Контрольный лист для выбранного выпускника", MenuCommand::ControlList,
     PageKind::ControlList},
    {"N18", "Контрольные листы для &всех выпускников", MenuCommand::AllControlLists,
     PageKind::ControlList},
    {"N20", nullptr, MenuCommand::Preview, PageKind::ControlList},
    {"N19", "&Титульный лист аттестата (обычный)...", MenuCommand::Preview,
     PageKind::TitleOrdinary},
    {"N5", "Титульный лист аттестата (с &отличием, серебро, золото)...", MenuCommand::Preview,
     PageKind::TitleSpecial},
    {"N11", "Титульный лист &приложения...", MenuCommand::Preview, PageKind::SupplementTitle},
    {"N17", "Оборотная &сторона приложения...", MenuCommand::Preview, PageKind::SupplementGrades},
};

// From this many graduates on, the control lists for all of them show their progress and can be
// stopped between two graduates.
constexpr int kControlListProgressFrom = 4;

// A check that takes longer than this shows its progress.
constexpr int kCheckProgressAfterMs = 300;

}  // namespace

// Keeps the first space-separated word whole and cuts each later word to its first character and a
// dot, skipping repeated spaces; an empty name gives an empty string because parts.value(0)
// returns a default QString.
QString PrintCommands::shortName(const QString& displayName) {
    const QStringList parts = displayName.split(u' ', Qt::SkipEmptyParts);
    QString name = parts.value(0);
    for (int i = 1; i < parts.size(); ++i)
        name += u' ' + parts.at(i).left(1) + u'.';
    return name;
}

PrintCommands::PrintCommands(ClassDocument& document, const TemplateSet& templates, QWidget* parent,
                             Views views)
    : QObject(parent),
      m_document(document),
      m_templates(templates),
      m_parent(parent),
      m_views(std::move(views)) {
    // The list of findings follows the class's changes a moment after they are made.
    m_recheck = new QTimer(this);
    // Each change restarts the timer, so a burst of changes within 300 ms yields one recheck, run
    // through RunCommand with the main window as parent.
    m_recheck->setSingleShot(true);
    m_recheck->setInterval(300);
    connect(m_recheck, &QTimer::timeout, this,
            [this] { RunCommand(m_parent, [this] { recheckFindings(); }); });
    // Changes restart the timer only while the list is open; m_findingsList is a QPointer, so it
    // is null once the dialog deletes itself on close. Signals are grouped so each initializer
    // list holds one member-pointer type.
    for (auto changed : {&ClassDocument::settingsChanged, &ClassDocument::subjectsChanged,
                         &ClassDocument::graduatesReset, &ClassDocument::pathChanged})
        connect(&m_document, changed, m_recheck, [this] {
            if (m_findingsList)
                m_recheck->start();
        });
    for (auto changed : {&ClassDocument::graduateReplaced, &ClassDocument::graduateRemoved})
        connect(&m_document, changed, m_recheck, [this] {
            if (m_findingsList)
                m_recheck->start();
        });
    connect(&m_document, &ClassDocument::graduatesInserted, m_recheck, [this] {
        if (m_findingsList)
            m_recheck->start();
    });
    // The menu is owned by the parent widget, not by this object.
    m_printMenu = new QMenu(parent);
    m_printMenu->setObjectName(QStringLiteral("PopupMenu1"));
    for (const MenuItem& item : kMenuItems) {
        if (!item.caption) {
            m_printMenu->addSeparator()->setObjectName(QLatin1String(item.name));
            continue;
        }
        QAction* action = m_printMenu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        // Command and page are copied into each action's lambda, so every action keeps the values
        // of its own table row.
        ConnectCommand(action, parent, [this, command = item.command, page = item.page] {
            switch (command) {
                case MenuCommand::ControlList:
                    printControlList();
                    break;
                case MenuCommand::AllControlLists:
                    printAllControlLists();
                    break;
                case MenuCommand::Preview:
                    showPreview(page);
                    break;
            }
        });
    }
}

PrintCommands::~PrintCommands() = default;

void PrintCommands::openPrintMenu() {
    // With the duplicate flag set, the clerk must confirm first; "Нет" leaves the menu closed.
    if (m_views.printDuplicate() &&
        !AppDialogs().confirmYesNo(
            m_parent, QStringLiteral("Вы распечатываете дубликат аттестата. Это верно?")))
        return;
    m_printMenu->popup(m_views.printMenuPosition());
}

// Tells the clerk and returns true when there are no graduates; every caller returns at once on
// true.
bool PrintCommands::refuseEmptyList() {
    if (m_document.graduateCount() > 0)
        return false;
    AppDialogs().message(m_parent, QStringLiteral("Список выпускников пуст"));
    return true;
}

PrintInputs PrintCommands::printInputs(int row) {
    // A negative row means the selected one; if that is still out of range (-1 with no selection),
    // inputs.row keeps its default while the rest is filled.
    if (row < 0)
        row = m_views.currentRow();
    PrintInputs inputs;
    if (row >= 0 && row < m_document.graduateCount())
        inputs.row = m_document.graduates().at(row);
    inputs.subjects = m_document.subjectNames();
    inputs.settings = m_document.settings();
    inputs.templates = m_templates;
    inputs.duplicate = m_views.printDuplicate();
    return inputs;
}

QWidget* PrintCommands::printDialogParent() {
    // Over the preview while it is open.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_parent;
}

bool PrintCommands::choosePrinter() {
    // One printer for the whole run: the dialog opens on the printer (or PDF file) chosen last.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The first dialog of a run offers the queue chosen in the run before, if it is there.
        const QString last = LastPrinter();
        // Only a name the system still lists is applied; otherwise the QPrinter keeps Qt's default
        // printer.
        if (!last.isEmpty() && QPrinterInfo::availablePrinterNames().contains(last))
            m_printer->setPrinterName(last);
    }
    const bool chosen = AppDialogs().choosePrinter(printDialogParent(), *m_printer);
    // One copy of each sheet, whatever the dialog was told.
    PrintEachSheetOnce(*m_printer);
    // Only a real queue is remembered; choosing PDF leaves the stored last printer unchanged.
    if (chosen && m_printer->outputFormat() == QPrinter::NativeFormat)
        NoteLastPrinter(m_printer->printerName());
    return chosen;
}

CheckPrinter PrintCommands::checkPrinter() {
    // Without a prior print, the check measures against a default high-resolution QPrinter that no
    // dialog has touched.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    CheckPrinter printer;
    printer.dpi = m_printer->resolution();
    const QMarginsF margins = m_printer->pageLayout().margins(QPageLayout::Millimeter);
    printer.leftMm = margins.left();
    printer.topMm = margins.top();
    printer.rightMm = margins.right();
    printer.bottomMm = margins.bottom();
    return printer;
}

bool PrintCommands::passesCheck(PageKind page, const PrintInputs& inputs) {
    // The selected row goes to CheckPage 1-based, so it is 0 when nothing is selected. An empty
    // result passes without asking.
    const QVector<CheckFinding> findings =
        CheckPage(page, inputs, checkPrinter(), m_views.currentRow() + 1);
    return findings.isEmpty() || reviewFindings(findings, true);
}

bool PrintCommands::reviewFindings(const QVector<CheckFinding>& findings, bool askToPrint) {
    const Dialogs::FindingsAnswer answer =
        AppDialogs().reviewFindings(printDialogParent(), findings, askToPrint);
    // Opening a finding also opens the findings list beside it and rechecks at once, so findings
    // already put right are marked.
    if (answer.open) {
        showFindingsList(findings);
        if (m_views.openFinding)
            m_views.openFinding(*answer.open);
        recheckFindings();
    }
    if (answer.show)
        showFinding(*answer.show);
    return answer.print;
}

void PrintCommands::checkAllBlanks() {
    if (refuseEmptyList())
        return;
    // A large class takes a moment: the progress shows after a little while, with "Отмена",
    // and the window keeps being drawn meanwhile.
    const int count = m_document.graduateCount();
    QProgressDialog progress(QStringLiteral("Проверка бланков..."), QStringLiteral("Отмена"), 0,
                             count, m_parent);
    progress.setObjectName(QStringLiteral("CheckProgress"));
    progress.setWindowTitle(QStringLiteral("Проверка бланков"));
    progress.setWindowModality(Qt::ApplicationModal);
    // The box appears only if checking lasts longer than 300 ms.
    progress.setMinimumDuration(kCheckProgressAfterMs);
    progress.setValue(0);
    bool cancelled = false;
    // Problems met while reading the class come ahead of the page findings.
    QVector<CheckFinding> findings = ReadProblemFindings(m_document.readProblems());
    findings +=
        CheckEveryPage(printInputs(), m_document.graduates(), checkPrinter(), [&](int checked) {
            progress.setValue(checked);  // lets the clerk press "Отмена"
            cancelled = progress.wasCanceled();
            return !cancelled;
        });
    // Hides the box before any message is shown.
    progress.reset();
    // A cancelled check drops its partial findings and shows nothing.
    if (cancelled)
        return;
    if (findings.isEmpty())
        AppDialogs().information(m_parent,
                                 QStringLiteral("Замечаний нет: все бланки класса в порядке."));
    else
        showFindingsList(findings);
}

void PrintCommands::showFindingsList(const QVector<CheckFinding>& findings) {
    // Closing the previous list deletes it (WA_DeleteOnClose), so only one list exists at a time.
    if (m_findingsList)
        m_findingsList->close();
    auto* list = new FindingsDialog(findings, false, m_parent);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->setModal(false);
    m_findingsList = list;
    // The place is opened through RunCommand so its errors are reported, then the check runs again
    // at once.
    connect(list, &FindingsDialog::findingOpened, this, [this](const CheckFinding& finding) {
        if (m_views.openFinding)
            RunCommand(m_parent, [this, finding] { m_views.openFinding(finding); });
        recheckFindings();
    });
    connect(list, &FindingsDialog::findingShown, this, [this](const CheckFinding& finding) {
        RunCommand(m_parent, [this, finding] { showFinding(finding); });
    });
    // Coming back to the list restarts the timer, so the recheck follows a moment later.
    connect(list, &FindingsDialog::activated, m_recheck, qOverload<>(&QTimer::start));
    // The short name the rules allow, in the list and in every graduate's grades, one step.
    connect(list, &FindingsDialog::subjectShortened, this,
            [this](const SubjectShortening& shortening) {
                // renameSubject emits subjectsChanged, which refreshes the list's subjects below
                // and restarts the recheck timer.
                m_document.renameSubject(shortening.subject, shortening.shortName);
            });
    // The list is the context object, so this connection ends when the dialog is deleted.
    connect(&m_document, &ClassDocument::subjectsChanged, list,
            [this, list] { list->setSubjects(m_document.subjectNames()); });
    list->setSubjects(m_document.subjectNames());
    list->show();
}

FindingsDialog* PrintCommands::findingsList() const {
    // A list that is hidden but not yet deleted counts as closed.
    return m_findingsList && m_findingsList->isVisible() ? m_findingsList.data() : nullptr;
}

void PrintCommands::recheckFindings() {
    // Stops a pending timeout so the check does not run twice in a row; the full check runs
    // without a progress callback, and an empty class marks nothing.
    m_recheck->stop();
    if (FindingsDialog* list = findingsList(); list && m_document.graduateCount() > 0)
        list->markPutRight(
            CheckEveryPage(printInputs(), m_document.graduates(), checkPrinter(), {}));
}

std::shared_ptr<PrintDevice> PrintCommands::newPrintDevice() {
    // Needs m_printer to exist, which every caller ensures through choosePrinter first. A test
    // factory, when set, takes precedence.
    std::shared_ptr<PrintDevice> device;
    if (m_printDeviceFactory) {
        device = m_printDeviceFactory(*m_printer);
    } else {
        const QString queue = m_printer->outputFormat() == QPrinter::NativeFormat
                                  ? m_printer->printerName()
                                  : QString();
        // PDF output has no queue, so the device is a plain one with no watch.
        if (queue.isEmpty()) {
            device = std::make_shared<QtPrintDevice>(*m_printer);
        } else {
            // Every sheet of the command has gone to the queue when the command lets the device
            // go: then the jobs sent after the newest one of now are watched until printed.
            const int after = NewestQueueJob(queue);
            QWidget* window = m_parent;
            // The custom deleter runs when the last shared_ptr owner lets go: the device is
            // deleted first, which ends its output, and only then does the queue watch start. The
            // window, queue and job are captured by value, not through this.
            device = std::shared_ptr<PrintDevice>(new QtPrintDevice(*m_printer),
                                                  [window, queue, after](PrintDevice* d) {
                                                      delete d;
                                                      QueueJobWatch::start(window, queue, after);
                                                  });
        }
    }
    return device;
}

void PrintCommands::tellPrinted(const QString& what) {
    // Nothing is said without a tell callback or before any printer was chosen; PDF output names
    // the file, otherwise the printer.
    if (!m_views.tell || !m_printer)
        return;
    m_views.tell(
        m_printer->outputFormat() == QPrinter::PdfFormat
            ? QStringLiteral("Записано в файл «%1»: %2")
                  .arg(FileNameOf(m_printer->outputFileName()), what)
            : QStringLiteral("Отправлено на принтер «%1»: %2").arg(m_printer->printerName(), what));
}

void PrintCommands::tellPrinted(int sheets) {
    // A run that printed nothing says nothing; otherwise CountText gives the count with the noun
    // form that fits it.
    if (sheets > 0)
        tellPrinted(CountText(sheets, QStringLiteral("лист"), QStringLiteral("листа"),
                              QStringLiteral("листов")));
}

void PrintCommands::showPreview(PageKind page) {
    if (refuseEmptyList())
        return;
    PrintPreviewDialog* preview = m_views.preview();
    // The window may return no preview; then the item does nothing.
    if (!preview)
        return;
    preview->showPage(page, printInputs(), checkPrinter());
    preview->exec();
}

void PrintCommands::showFinding(const CheckFinding& finding) {
    PrintPreviewDialog* preview = m_views.preview();
    if (!preview || m_document.graduateCount() == 0)
        return;
    // The finding's graduate, or for what concerns all of them the one selected; the list
    // follows, so that "Печать..." prints the page shown.
    int row = finding.graduate > 0 ? finding.graduate - 1 : std::max(m_views.currentRow(), 0);
    row = std::min(row, m_document.graduateCount() - 1);
    // The selection moves to the row, so a later printInputs() without a row reads the same
    // graduate the preview shows.
    m_views.walkTo(row);
    preview->showPage(finding.page, printInputs(row), checkPrinter(), finding);
    // Asked from the preview's own print: the open preview shows it.
    if (!preview->isVisible())
        preview->exec();
}

void PrintCommands::printPreviewPage(PageKind page) {
    // The preview becomes the parent of errors, so they appear over it and it stays open.
    RunCommand(printDialogParent(), [this, page] { printPage(page); });
}

void PrintCommands::printPreviewMarkup(PageKind page) {
    RunCommand(printDialogParent(), [this, page] {
        // The inputs are read before the printer dialog; this path runs no findings check.
        const PrintInputs inputs = printInputs();
        if (!choosePrinter())
            return;
        PrintMarkupPage(*newPrintDevice(), page, inputs.templates, inputs.settings);
        tellPrinted(QStringLiteral("разметка бланка"));
    });
}

void PrintCommands::printPage(PageKind page) {
    // Order: convert values, check findings, printer dialog, print. An AppError from
    // CheckPageValues reaches the caller's RunCommand before any dialog opens.
    const PrintInputs inputs = printInputs();
    // A template value that does not convert stops the command before the printer is asked for.
    CheckPageValues(page, inputs);
    if (!passesCheck(page, inputs))
        return;
    if (!choosePrinter())
        return;
    PrintPage(*newPrintDevice(), page, inputs);
    tellPrinted(1);
}

void PrintCommands::printControlList() {
    if (refuseEmptyList())
        return;
    // The row is read once and used for both the check and the range, so exactly that graduate's
    // sheet prints, without a progress box.
    const int row = m_views.currentRow();
    const PrintInputs inputs = printInputs(row);
    CheckPageValues(PageKind::ControlList, inputs);
    if (!passesCheck(PageKind::ControlList, inputs) || !choosePrinter())
        return;
    const RunEnd end = printRange(PageKind::ControlList, row, row, QString(), QString());
    tellPrinted(end.printed);
    // The error is thrown only after tellPrinted, so the status bar still reports what was
    // printed.
    if (!end.error.isEmpty())
        throw AppError(end.error);
}

void PrintCommands::printAllControlLists() {
    // This path runs no findings check; the progress box shows only from kControlListProgressFrom
    // graduates on.
    if (refuseEmptyList() || !choosePrinter())
        return;
    const int count = m_document.graduateCount();
    const RunEnd end = printRange(
        PageKind::ControlList, 0, count - 1,
        count >= kControlListProgressFrom ? QStringLiteral("ControlListProgress") : QString(),
        QStringLiteral("Контрольные листы"));
    tellPrinted(end.printed);
    // The range starts at 0, so printed is also the row of the first graduate without a sheet:
    // with 10 graduates and a failure on the seventh, printed is 6 and the clerk is asked to go on
    // from graduate 7. The error is not thrown here; askToGoOn puts it above the question.
    if (end.printed < end.total && askToGoOn(end, end.printed))
        chooseAndPrintForClass({PageKind::ControlList, end.printed, false, {}}, false);
}

PrintCommands::RunEnd PrintCommands::printRange(PageKind page, int first, int last,
                                                const QString& progressName,
                                                const QString& progressTitle) {
    const std::shared_ptr<PrintDevice> device = newPrintDevice();
    // A PDF file gets one page per sheet rather than being written anew for each of them; a
    // printer gets one job per sheet.
    device->setCollectPages(m_printer->outputFormat() == QPrinter::PdfFormat);
    // Kept in a unique_ptr so it can be dropped early after an error.
    auto output = std::make_unique<OutputGuard>(*device);
    const int count = m_document.graduateCount();
    QVector<int> rows;
    // Rows past the end of the class are skipped.
    for (int row = first; row <= last && row < count; ++row)
        rows << row;
    const QVector<GraduateEntry>& graduates = m_document.graduates();
    const RunEnd end =
        printRows(*device, page, rows,
                  {progressName, progressTitle, [page, count, &graduates](int, int row) {
                       return page == PageKind::ControlList
                                  ? QStringLiteral("Печатается контрольный лист %1 из %2")
                                        .arg(row + 1)
                                        .arg(count)
                                  : QStringLiteral("Печатается лист %1 из %2: %3")
                                        .arg(row + 1)
                                        .arg(count)
                                        .arg(graduates.at(row).displayName);
                   }});
    // After an error the output is finished as the guard goes, and the error is the one told.
    if (!end.error.isEmpty())
        output.reset();
    // finish() is called only on the path without an error.
    if (output)
        output->finish();
    return end;
}

PrintCommands::RunEnd PrintCommands::printRows(PrintDevice& device, PageKind page,
                                               const QVector<int>& rows, const RunProgress& run) {
    // Takes the project data once and gathers the graduates in the order of `rows`, so PrintRun's
    // indices match `rows`.
    const ProjectData project = m_document.projectData();
    QVector<GraduateEntry> graduates;
    for (int row : rows)
        graduates << project.graduates.at(row);

    std::unique_ptr<QProgressDialog> progress;
    if (!run.name.isEmpty()) {
        progress = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Отмена"), 0,
                                                     int(rows.size()), m_parent);
        progress->setObjectName(run.name);
        progress->setWindowTitle(run.title);
        progress->setWindowModality(Qt::ApplicationModal);
        // Zero minimum duration: a run's box shows at once.
        progress->setMinimumDuration(0);
        progress->show();
    }
    // Over the middle of the main window, placed by the program rather than left to the desktop,
    // once it has the size of its first line.
    bool placed = false;
    int reached = 0;  // the place in `rows` of the sheet being printed
    // Called by PrintRun before each sheet with its index in `rows`; returning false stops the run
    // there.
    const BeforeSheet beforeSheet = [&](int index) {
        reached = index;
        const int row = rows.at(index);
        if (progress) {
            progress->setLabelText(run.line(index, row));
            // std::exchange returns false only on the first sheet, so the box is centred once,
            // after its first label sets its size.
            if (!std::exchange(placed, true))
                CentreOverOwner(progress.get());
            progress->setValue(index);  // lets the clerk press "Отмена" between two sheets
            if (progress->wasCanceled())
                return false;
        }
        // Only runs of more than one sheet move the selection.
        if (rows.size() > 1)
            m_views.walkTo(row);
        return true;
    };
    RunEnd end;
    end.total = int(rows.size());
    try {
        // The page inputs come from the first row of the run (-1, meaning the selected one, when
        // `rows` is empty); PrintRun prints sheets 0 to total-1 of `graduates`.
        end.printed = PrintRun(device, page, printInputs(rows.value(0, -1)), graduates, 0,
                               end.total - 1, beforeSheet);
    } catch (const AppError& e) {
        // The sheets before the failed one are printed.
        end.printed = reached;
        end.error = e.message();
    }
    if (progress)
        progress->setValue(end.total);
    return end;
}

bool PrintCommands::askToGoOn(const RunEnd& end, int nextRow, const QString& blanks) {
    // Builds "<Напечатан/Напечатано> <count> из <total>[ blanks]. Продолжить с выпускника
    // <nextRow+1> (<short name>)?". The verb agrees with the count, and nextRow must be a valid
    // row.
    QString text = QStringLiteral("%1 %2 из %3%4. Продолжить с выпускника %5 (%6)?")
                       .arg(PluralForm(end.printed, QStringLiteral("Напечатан"),
                                       QStringLiteral("Напечатано"), QStringLiteral("Напечатано")),
                            CountText(end.printed, QStringLiteral("лист"), QStringLiteral("листа"),
                                      QStringLiteral("листов")))
                       .arg(end.total)
                       .arg(blanks.isEmpty() ? QString() : u' ' + blanks)
                       .arg(nextRow + 1)
                       .arg(shortName(m_document.graduates().at(nextRow).displayName));
    if (!end.error.isEmpty())
        text = end.error + QStringLiteral("\n\n") + text;
    return AppDialogs().confirmYesNo(m_parent, text);
}

void PrintCommands::printRegister() {
    if (refuseEmptyList())
        return;
    ProjectData open = m_document.projectData();
    const int current = m_views.currentRow();
    // The selected row goes to the register only when the duplicate flag is set.
    const std::optional<int> duplicate =
        m_views.printDuplicate() ? std::optional<int>(current) : std::nullopt;
    RegisterSetup setup = m_document.registerSetup();
    // The set-up is kept even when printing fails on the way.
    const auto keep = qScopeGuard([this, &setup] { m_document.setRegisterSetup(setup); });
    bool printing = false;
    RunRegisterCommand(
        m_parent, m_document.path(), open, duplicate,
        [this, &printing]() -> std::optional<RegisterPrinter> {
            if (!choosePrinter())
                return std::nullopt;
            printing = true;
            RegisterPrinter printer{newPrintDevice(), RegisterPaper::A4};
            // Every sheet is a job of its own, or a page of one PDF file.
            printer.device->setCollectPages(m_printer->outputFormat() == QPrinter::PdfFormat);
            // An A3 page in the printer dialog selects A3 paper; any other size leaves A4.
            if (m_printer->pageLayout().pageSize().id() == QPageSize::A3)
                printer.paper = RegisterPaper::A3;
            return printer;
        },
        setup);
    if (printing)
        tellPrinted(QStringLiteral("книга регистрации"));
}

void PrintCommands::printSummary() {
    // The summary is computed before the printer dialog opens.
    const ClassSummary summary = SummariseClass(m_document.subjectNames(), m_document.graduates());
    if (!choosePrinter())
        return;
    const std::shared_ptr<PrintDevice> device = newPrintDevice();
    // If PrintClassSummary throws, finish() is skipped and the guard's destructor ends the output.
    OutputGuard output(*device);
    PrintClassSummary(*device, m_document.settings(), summary);
    output.finish();
    tellPrinted(QStringLiteral("итоги класса"));
}
