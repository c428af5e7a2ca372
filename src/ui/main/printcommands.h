#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>

#include "print/printcheck.h"
#include "print/printdata.h"
#include "print/printpage.h"
#include "ui/main/classprintdialog.h"

class ClassDocument;
class FindingsDialog;
class QTimer;
class PrintDevice;
class PrintPreviewDialog;
class QMenu;
class QPrinter;
class QWidget;
class TemplateSet;

// The print commands of the class: the print menu that "Печать с просмотром..." pops up, the four
// page previews and the page each of them prints, the control lists for the selected graduate and
// for the whole class, the whole-class print, the register, the printer choice and the progress
// of a long run. Every run of sheets goes through PrintRun on a PrintDevice made for the printer
// the clerk chose.
class PrintCommands : public QObject {
    Q_OBJECT
  public:
    // What the commands ask of the window that shows the class.
    struct Views {
        std::function<int()> currentRow;               // the selected graduate, -1 for none
        std::function<void(int)> walkTo;               // the list's selection follows a run
        std::function<bool()> printDuplicate;          // "Распечатать дубликат"
        std::function<QPoint()> printMenuPosition;     // where the print menu drops down
        std::function<PrintPreviewDialog*()> preview;  // built when first asked for
        // Opens the place where the clerk puts a finding of the check right.
        std::function<void(const CheckFinding&)> openFinding = {};
        // Says in the status bar what went to the printer.
        std::function<void(const QString&)> tell = {};
    };

    PrintCommands(ClassDocument& document, const TemplateSet& templates, QWidget* parent,
                  Views views);
    ~PrintCommands() override;

    // The print menu; its items are N16, N18, N19, N5, N11 and N17 (object names).
    QMenu* printMenu() const { return m_printMenu; }

    // Makes the printer device of a job from the printer the clerk chose; a QtPrintDevice unless
    // a test installed another.
    using PrintDeviceFactory = std::function<std::shared_ptr<PrintDevice>(QPrinter&)>;
    void setPrintDeviceFactory(PrintDeviceFactory factory) { m_printDeviceFactory = factory; }

    // "Печать с просмотром...": the duplicate question, then the print menu.
    void openPrintMenu();
    // A page item of the menu: the preview of the selected graduate's page. With no graduate in
    // the list it only says so.
    void showPreview(PageKind page);
    // "Показать на бланке" in the findings: the preview of the finding's graduate and page (for
    // what concerns every graduate, the selected one's), the finding marked on it.
    void showFinding(const CheckFinding& finding);
    // The preview's "Печать...": prints the page it shows, with errors shown over the preview,
    // which stays open.
    void printPreviewPage(PageKind page);
    // The preview's "Печать разметки...": the printer dialog, then the blank's markup sheet
    // through the current template and offsets; errors are shown over the preview.
    void printPreviewMarkup(PageKind page);
    // Reads the selected graduate, the settings, the templates and the offsets, shows the printer
    // dialog and prints one sheet of `page`. Throws AppError.
    void printPage(PageKind page);
    // "Проверить бланки...": checks every page of every graduate and lists the findings in a
    // window that stays open beside the main window (showFindingsList).
    void checkAllBlanks();
    // The list of findings the clerk works through (FindingsDialog, not modal), in place of the
    // one open before: a finding opened leads to its place and the list stays; as the class
    // changes (and when the clerk comes back to the list) the check runs again and the findings
    // put right are marked.
    void showFindingsList(const QVector<CheckFinding>& findings);
    // The list of findings while it is open, else null.
    FindingsDialog* findingsList() const;
    void printControlList();  // "Контрольный лист для выбранного выпускника"
    void printAllControlLists();  // "Контрольные листы для всех выпускников"

    // "Печать для всего класса...": asks which page and from which graduate on, asks the
    // duplicate question once, checks once for all, shows the printer dialog once and prints one
    // sheet per graduate in list order (a PDF output collects them into one file), with the
    // progress and "Отмена" between two sheets.
    // A run that stops early (the clerk pressed "Отмена", or the printer failed) says how many
    // sheets were printed and offers to go on from the first graduate without a sheet: the window
    // opens again with that graduate chosen.
    // From the press of "Печать..." until the run's last sheet the class keeps the run (the
    // page, "по итогам" with its lists, the sheet to go on from), and the window opens on it
    // again, even after the clerk chose not to go on at once.
    // The special-issue title page for the whole class without "по итогам" first names those the
    // class summary does not qualify.
    // The certificate's title page "по итогам" prints the graduates the class summary finds
    // qualified (as the clerk left the lists) on the special-issue blank, then asks the clerk to
    // load the ordinary blanks and prints everybody else on them, all in one output.
    void printForClass();
    // The run itself, once the page and the first graduate (0-based) are chosen. Returns the
    // graduate to go on from when the run stopped early and the clerk wants to go on, else -1.
    int printForClass(PageKind page, int firstRow);
    // The run "по итогам" once the groups and the first sheet (0-based, in the run's order) are
    // chosen. Returns the sheet to go on from when the run stopped early and the clerk wants to
    // go on, else -1. Cancelling the question about the ordinary blanks prints nothing more, says
    // what was printed and offers to go on with the ordinary blanks.
    int printByTotals(const ClassPrintDialog::Choice& choice);
    // "Книга регистрации выданных аттестатов...": asks for the first registration number and prints
    // the register of the whole class through the printer dialog.
    void printRegister();
    // The class summary's "Печать...": the summary on one sheet through the printer dialog.
    void printSummary();

  private:
    bool refuseEmptyList();
    // What printing takes from the class, with the graduate of `row` (the selected one by
    // default) as the page's graduate.
    PrintInputs printInputs(int row = -1);
    QWidget* printDialogParent();
    bool choosePrinter();
    // The printer the check measures for: the one last chosen, or the system's default.
    CheckPrinter checkPrinter();
    // The check before printing one page of the selected graduate: true when nothing was found
    // or the clerk chose to print all the same.
    bool passesCheck(PageKind page, const PrintInputs& inputs);
    // Shows the findings; true when the clerk chose to print all the same. A finding the clerk
    // chose to open is opened, with the findings left open beside it as the list to work through.
    bool reviewFindings(const QVector<CheckFinding>& findings, bool askToPrint);
    std::shared_ptr<PrintDevice> newPrintDevice();  // for the printer just chosen
    // The list of findings open: the check runs again and marks what was put right.
    void recheckFindings();
    // Tells where `what` ("3 листа", "итоги класса") went: the printer or the PDF file chosen.
    void tellPrinted(const QString& what);
    void tellPrinted(int sheets);
    // How a run of sheets ended: the sheets printed of those it was to print, and the error that
    // stopped it (empty when it ran to its end or the clerk pressed "Отмена").
    struct RunEnd {
        int printed = 0;
        int total = 0;
        QString error;
    };
    // A progress box with "Отмена" for a run of sheets: its object name and title, and its line
    // for the sheet of the graduate of `row`, the `index`-th (0-based) of the run.
    struct RunProgress {
        QString name;  // empty: no progress box
        QString title;
        std::function<QString(int index, int row)> line;
    };
    // Prints `page` for the graduates `first` to `last` on one device, the list's selection
    // following; with `progressName` set, a progress box with "Отмена" goes with it. An error of
    // the printer ends the run and is returned; the sheets before it stay printed.
    RunEnd printRange(PageKind page, int first, int last, const QString& progressName,
                      const QString& progressTitle);
    // Prints `page` on `device` for the graduates of `rows`, in that order, the list's selection
    // following; the output is left to the caller. An error of the printer ends the run and is
    // returned; the sheets before it stay printed.
    RunEnd printRows(PrintDevice& device, PageKind page, const QVector<int>& rows,
                     const RunProgress& progress);
    // After a run that stopped early before the sheet of `nextRow`: says where it stopped (on
    // which `blanks`, when the run has two kinds) and asks whether to go on from there.
    bool askToGoOn(const RunEnd& end, int nextRow, const QString& blanks = {});
    // The whole-class window from `start` on, again after every run that stopped early while
    // the clerk wants to go on; `goingOn`: `start` is a run the class kept unfinished.
    void chooseAndPrintForClass(ClassPrintDialog::Choice start, bool goingOn);
    // The rows the class summary finds qualified for the special-issue blank.
    QVector<int> qualifiedRows() const;
    // Keeps the whole-class run of `choice` with the class, to go on from the sheet at `place`
    // of its order; -1: the run came to its end and nothing is kept.
    void keepClassRun(const ClassPrintDialog::Choice& choice, int place);
    // The special-issue title page for everyone from `firstRow` on: names those the summary
    // does not qualify and asks whether to print all the same ("Нет" the default).
    bool confirmSpecialForAll(int firstRow);
    // "Иванов П. С." for "Иванов Пётр Сергеевич".
    static QString shortName(const QString& displayName);
    // Everything that must hold before a whole-class run reaches the printer dialog, checked
    // once for all the graduates it prints: `page` for the graduates of `rows`. Throws AppError.
    bool checkBeforeClassPrint(const QVector<std::pair<PageKind, QVector<int>>>& pages);

    ClassDocument& m_document;
    const TemplateSet& m_templates;
    QWidget* m_parent;
    Views m_views;
    QMenu* m_printMenu = nullptr;         // PopupMenu1
    std::unique_ptr<QPrinter> m_printer;  // the clerk's printer
    PrintDeviceFactory m_printDeviceFactory;
    QPointer<FindingsDialog> m_findingsList;  // FindingsDialog, while open
    QTimer* m_recheck = nullptr;              // a change of the class, a moment after
    // The page the whole-class window offers: the one chosen last.
    PageKind m_classPage = PageKind::TitleOrdinary;
};
