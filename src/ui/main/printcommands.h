#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "print/printdata.h"
#include "print/printcheck.h"
#include "print/printpage.h"

class MainWindow;
class PrintDevice;
class QMenu;
class QPrinter;

// The print commands of the graduates panel: the print menu that "Печать с просмотром..." pops
// up, the four page previews and the page each of them prints, the control lists for the
// selected graduate and for the whole class, the printer choice and the progress of a long run.
// Every sheet is printed through PrintPage on a PrintDevice made for the printer the clerk chose.
class PrintCommands : public QObject {
    Q_OBJECT
  public:
    explicit PrintCommands(MainWindow& window);
    ~PrintCommands() override;

    // The print menu; its items are N16, N18, N19, N5, N11 and N17 (object names).
    QMenu* printMenu() const { return m_printMenu; }

    // Makes the printer device of a job from the printer the clerk chose; a QtPrintDevice unless
    // a test installed another.
    using PrintDeviceFactory = std::function<std::shared_ptr<PrintDevice>(QPrinter&)>;
    void setPrintDeviceFactory(PrintDeviceFactory factory) { m_printDeviceFactory = factory; }
    // The print data of the last assembly.
    const PrintData& printData() const { return m_printData; }
    bool controlListAllMode() const { return m_allControlLists; }

    // "Печать с просмотром...": the duplicate question, then the print menu.
    void openPrintMenu();
    // A page item of the menu: the preview of the selected graduate's page. With no graduate in
    // the list it only says so.
    void showPreview(PageKind page);
    // The preview's "Печать...": prints the page it shows, with errors shown over the preview,
    // which stays open.
    void printPreviewPage(PageKind page);
    // The preview's "Печать разметки...": the printer dialog, then the blank's markup sheet
    // through the current template and offsets; errors are shown over the preview.
    void printPreviewMarkup(PageKind page);
    // Reads the selected graduate, the settings, the templates and the offsets, shows the printer
    // dialog and prints one sheet of `page`. Throws AppError.
    void printPage(PageKind page);
    // "Проверить бланки...": checks every page of every graduate and lists the findings.
    void checkAllBlanks();
    void printControlList();      // "Контрольный лист для выбранного выпускника"
    void printAllControlLists();  // "Контрольные листы для всех выпускников"

    // "Печать для всего класса...": asks which page and from which graduate on, asks the
    // duplicate question once, checks once for all, shows the printer dialog once and prints one
    // sheet per graduate in list order (a PDF output collects them into one file), with the
    // progress and "Отмена" between two sheets.
    void printForClass();
    // The run itself, once the page and the first graduate (0-based) are chosen.
    void printForClass(PageKind page, int firstRow);
    // "Книга учёта выданных аттестатов...": asks for the first registration number and prints
    // the register of the whole class through the printer dialog.
    void printRegister();

  private:
    bool refuseEmptyList();
    PrintInputs printInputs();
    QWidget* printDialogParent();
    bool choosePrinter();
    // The printer the check measures for: the one last chosen, or the system's default.
    CheckPrinter checkPrinter();
    // The check before printing one page of the selected graduate: true when nothing was found
    // or the clerk chose to print all the same.
    bool passesCheck(PageKind page, const PrintInputs& inputs);
    std::shared_ptr<PrintDevice> newPrintDevice();  // for the printer just chosen
    void printControlLists();
    // Everything that must hold before a whole-class run reaches the printer dialog, checked
    // once for all the graduates it prints. Throws AppError.
    bool checkBeforeClassPrint(PageKind page, int firstRow);

    MainWindow& m_window;
    QMenu* m_printMenu = nullptr;  // PopupMenu1
    PrintData m_printData;
    bool m_allControlLists = false;       // "Контрольные листы для всех выпускников" is running
    std::unique_ptr<QPrinter> m_printer;  // the clerk's printer
    PrintDeviceFactory m_printDeviceFactory;
};
