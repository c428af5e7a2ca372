#include "ui/main/printcommands.h"

#include <QApplication>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QProgressDialog>

#include "print/markuppage.h"
#include "print/printerqueue.h"
#include "print/qtprintdevice.h"
#include "print/registerpage.h"
#include "project/projectfiles.h"
#include "ui/common/dialogs.h"
#include "ui/common/runcommand.h"
#include "ui/main/classprintdialog.h"
#include "ui/main/graduatelistpanel.h"
#include "ui/main/mainwindow.h"
#include "ui/main/queuejobwatch.h"
#include "ui/main/registercommand.h"
#include "ui/main/subjectlistpanel.h"
#include "ui/preview/printpreviewdialog.h"

namespace {

// The items of the print menu, in order: object name, caption and the page it previews (the
// control lists print at once; an item without caption is a separator).
struct MenuItem {
    const char* name;
    const char* caption;
    PageKind page;
};
const MenuItem kMenuItems[] = {
    {"N16", "Контрольный лист для выбранного выпускника", PageKind::ControlList},
    {"N18", "Контрольные листы для всех выпускников", PageKind::ControlList},
    {"N20", nullptr, PageKind::ControlList},
    {"N19", "Титульный лист аттестата (обычный)...", PageKind::TitleOrdinary},
    {"N5", "Титульный лист аттестата (с отличием, серебро, золото)...", PageKind::TitleSpecial},
    {"N11", "Титульный лист приложения...", PageKind::SupplementTitle},
    {"N17", "Оборотная сторона приложения...", PageKind::SupplementGrades},
};

// From this many graduates on, the control lists for all of them show their progress and can be
// stopped between two graduates.
constexpr int kControlListProgressFrom = 4;

// Closes the output of a run that failed, keeping the failure's own message for the clerk.
void finishQuietly(PrintDevice& device) {
    try {
        device.finishOutput();
    } catch (...) {
    }
}

}  // namespace

PrintCommands::PrintCommands(MainWindow& window) : QObject(&window), m_window(window) {
    m_printMenu = new QMenu(&window);
    m_printMenu->setObjectName(QStringLiteral("PopupMenu1"));
    for (const MenuItem& item : kMenuItems) {
        if (!item.caption) {
            m_printMenu->addSeparator()->setObjectName(QLatin1String(item.name));
            continue;
        }
        QAction* action = m_printMenu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        const QLatin1String name(item.name);
        if (name == QLatin1String("N16"))
            ConnectCommand(action, &window, [this] { printControlList(); });
        else if (name == QLatin1String("N18"))
            ConnectCommand(action, &window, [this] { printAllControlLists(); });
        else
            ConnectCommand(action, &window, [this, page = item.page] { showPreview(page); });
    }
}

PrintCommands::~PrintCommands() = default;

void PrintCommands::openPrintMenu() {
    if (m_window.graduateList().printDuplicate() &&
        !AppDialogs().confirmYesNo(
            &m_window, QStringLiteral("Вы распечатываете дубликат аттестата. Это верно?")))
        return;
    m_printMenu->popup(m_window.frameGeometry().topLeft() + QPoint(366, 472));
}

bool PrintCommands::refuseEmptyList() {
    // The placeholder row holds no graduate: nothing of another class left in the print data
    // is printed or shown instead.
    if (!m_window.graduateList().graduates().isEmpty())
        return false;
    AppDialogs().message(&m_window, QStringLiteral("Список выпускников пуст"));
    return true;
}

PrintInputs PrintCommands::printInputs() {
    const GraduateListPanel& list = m_window.graduateList();
    PrintInputs inputs;
    inputs.row = list.graduateAt(list.currentRow());
    inputs.subjects = m_window.subjectList().subjectNames();
    inputs.settings = m_window.schoolSettings();
    inputs.templates = m_window.templates();
    inputs.duplicate = list.printDuplicate();
    return inputs;
}

QWidget* PrintCommands::printDialogParent() {
    // Over the preview while it is open.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return &m_window;
}

bool PrintCommands::choosePrinter() {
    // One printer for the whole run: the dialog opens on the printer (or PDF file) chosen last.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const bool chosen = AppDialogs().choosePrinter(printDialogParent(), *m_printer);
    // One copy of each sheet, whatever the dialog was told.
    PrintEachSheetOnce(*m_printer);
    return chosen;
}

CheckPrinter PrintCommands::checkPrinter() {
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
    const QVector<CheckFinding> findings =
        CheckPage(page, inputs, checkPrinter(), m_window.graduateList().currentRow() + 1);
    return findings.isEmpty() ||
           AppDialogs().reviewFindings(printDialogParent(), FindingsReport(findings), true);
}

void PrintCommands::checkAllBlanks() {
    if (refuseEmptyList())
        return;
    const QVector<CheckFinding> findings =
        CheckEveryPage(printInputs(), m_window.graduateList().graduates(), checkPrinter());
    if (findings.isEmpty())
        AppDialogs().information(&m_window,
                                 QStringLiteral("Замечаний нет: все бланки класса в порядке."));
    else
        AppDialogs().reviewFindings(&m_window, FindingsReport(findings), false);
}

std::shared_ptr<PrintDevice> PrintCommands::newPrintDevice() {
    if (m_printDeviceFactory)
        return m_printDeviceFactory(*m_printer);
    const QString queue =
        m_printer->outputFormat() == QPrinter::NativeFormat ? m_printer->printerName() : QString();
    if (queue.isEmpty())
        return std::make_shared<QtPrintDevice>(*m_printer);
    // Every sheet of the command has gone to the queue when the command lets the device go:
    // then the jobs sent after the newest one of now are watched until they are printed.
    const int after = NewestQueueJob(queue);
    QWidget* window = &m_window;
    return std::shared_ptr<PrintDevice>(new QtPrintDevice(*m_printer),
                                        [window, queue, after](PrintDevice* device) {
                                            delete device;
                                            QueueJobWatch::start(window, queue, after);
                                        });
}

void PrintCommands::showPreview(PageKind page) {
    if (refuseEmptyList())
        return;
    const GraduateListPanel& list = m_window.graduateList();
    const SchoolSettings settings = m_window.schoolSettings();
    // The preview is not a print: the Z marks carry their fixed pads.
    AssemblePrintData(m_printData, list.graduateAt(list.currentRow()),
                      m_window.subjectList().subjectNames(), settings, ZPadSource::Fixed());
    PrintPreviewDialog* preview = m_window.windows().preview();
    if (!preview)
        return;
    preview->fillPage(page, m_printData, settings, list.printDuplicate());
    preview->fillTrueView(page, printInputs(), checkPrinter());
    preview->exec();
}

void PrintCommands::printPreviewPage(PageKind page) {
    RunCommand(printDialogParent(), [this, page] { printPage(page); });
}

void PrintCommands::printPreviewMarkup(PageKind page) {
    RunCommand(printDialogParent(), [this, page] {
        const PrintInputs inputs = printInputs();
        if (!choosePrinter())
            return;
        PrintMarkupPage(*newPrintDevice(), page, inputs.templates, inputs.settings);
    });
}

void PrintCommands::printPage(PageKind page) {
    const PrintInputs inputs = printInputs();
    // A template value that does not convert stops the command before the printer is asked for.
    CheckPageValues(page, inputs);
    if (!passesCheck(page, inputs))
        return;
    if (!choosePrinter())
        return;
    PrintPage(*newPrintDevice(), page, inputs, m_printData);
}

void PrintCommands::printControlList() {
    if (refuseEmptyList())
        return;
    printControlLists();
}

void PrintCommands::printAllControlLists() {
    if (refuseEmptyList())
        return;
    m_allControlLists = true;
    printControlLists();
}

void PrintCommands::printControlLists() {
    // However the command ends, the next control list is the selected graduate's alone.
    struct EndAllMode {
        bool& mode;
        ~EndAllMode() { mode = false; }
    } endAllMode{m_allControlLists};

    if (!choosePrinter())
        return;
    const std::shared_ptr<PrintDevice> device = newPrintDevice();
    // A PDF file gets one page per graduate rather than being written anew for each of them;
    // a printer gets one job per graduate.
    device->setCollectPages(m_printer->outputFormat() == QPrinter::PdfFormat);

    GraduateListPanel& list = m_window.graduateList();
    std::unique_ptr<QProgressDialog> progress;
    if (m_allControlLists && list.rowCount() >= kControlListProgressFrom) {
        progress = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Отмена"), 0,
                                                     list.rowCount(), &m_window);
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
                                       .arg(list.rowCount()));
            progress->setValue(row);  // lets the clerk press "Отмена"
            if (progress->wasCanceled())
                break;
        }
        if (m_allControlLists)
            list.setCurrentRow(row);
        PrintPage(*device, PageKind::ControlList, printInputs(), m_printData);
        if (!m_allControlLists || row >= list.rowCount() - 1)
            break;
    }
    device->finishOutput();
}

// ---------------------------------------------------------------------------------------------
// The whole class

void PrintCommands::printForClass() {
    if (refuseEmptyList())
        return;
    QStringList names;
    for (const GraduateEntry& entry : m_window.graduateList().graduates())
        names << entry.DisplayName;
    ClassPrintDialog dialog(names, &m_window);
    const std::optional<ClassPrintDialog::Choice> choice = dialog.ask();
    if (!choice)
        return;
    printForClass(choice->page, choice->firstRow);
}

bool PrintCommands::checkBeforeClassPrint(PageKind page, int firstRow) {
    // A template value that does not convert would spoil every sheet alike: it stops the run
    // before the printer is asked for.
    GraduateListPanel& list = m_window.graduateList();
    list.setCurrentRow(firstRow);
    const PrintInputs inputs = printInputs();
    CheckPageValues(page, inputs);
    // The check runs once for the whole run; graduates before the first printed one are left
    // out of the findings.
    QVector<CheckFinding> findings;
    for (const CheckFinding& f : CheckClass(page, inputs, list.graduates(), checkPrinter()))
        if (f.graduate == 0 || f.graduate > firstRow)
            findings << f;
    return findings.isEmpty() ||
           AppDialogs().reviewFindings(printDialogParent(), FindingsReport(findings), true);
}

void PrintCommands::printForClass(PageKind page, int firstRow) {
    if (refuseEmptyList())
        return;
    GraduateListPanel& list = m_window.graduateList();
    const int count = list.graduates().size();
    if (firstRow < 0 || firstRow >= count)
        return;
    // The duplicate question is asked once for the whole run.
    if (list.printDuplicate() &&
        !AppDialogs().confirmYesNo(
            &m_window, QStringLiteral("Вы распечатываете дубликат аттестата. Это верно?")))
        return;
    if (!checkBeforeClassPrint(page, firstRow))
        return;
    if (!choosePrinter())
        return;
    const std::shared_ptr<PrintDevice> device = newPrintDevice();
    // A PDF file gets one page per graduate; a printer gets one job per sheet.
    device->setCollectPages(m_printer->outputFormat() == QPrinter::PdfFormat);

    QProgressDialog progress(QString(), QStringLiteral("Отмена"), firstRow, count, &m_window);
    progress.setObjectName(QStringLiteral("ClassPrintProgress"));
    progress.setWindowTitle(QStringLiteral("Печать для всего класса"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.show();
    try {
        for (int row = firstRow; row < count; ++row) {
            progress.setLabelText(QStringLiteral("Печатается лист %1 из %2: %3")
                                      .arg(row + 1)
                                      .arg(count)
                                      .arg(list.graduateAt(row).DisplayName));
            progress.setValue(row);  // lets the clerk press "Отмена" between two sheets
            if (progress.wasCanceled())
                break;
            list.setCurrentRow(row);
            list.repaintList();
            PrintPage(*device, page, printInputs(), m_printData);
        }
    } catch (...) {
        // The sheets printed before the failure stay printed, and a PDF keeps their pages; the
        // clerk is told of the failure itself.
        finishQuietly(*device);
        throw;
    }
    progress.setValue(count);
    device->finishOutput();
}

void PrintCommands::printRegister() {
    if (refuseEmptyList())
        return;
    const GraduateListPanel& list = m_window.graduateList();
    ProjectData open;
    open.settings = m_window.schoolSettings();
    open.subjectsText = m_window.subjectList().subjectNames().join(u'\n');
    open.graduates = list.graduates();
    const std::optional<int> duplicate =
        list.printDuplicate() ? std::optional<int>(list.currentRow()) : std::nullopt;
    RunRegisterCommand(
        &m_window, m_window.state().ProjectPath, open, duplicate,
        [this]() -> std::optional<RegisterPrinter> {
            if (!choosePrinter())
                return std::nullopt;
            RegisterPrinter printer{newPrintDevice(), RegisterPaper::A4};
            // Every sheet is a job of its own, or a page of one PDF file.
            printer.device->setCollectPages(m_printer->outputFormat() == QPrinter::PdfFormat);
            if (m_printer->pageLayout().pageSize().id() == QPageSize::A3)
                printer.paper = RegisterPaper::A3;
            return printer;
        });
}
