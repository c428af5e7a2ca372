#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "print/printcheck.h"

class QWidget;
class QPrinter;

// Every question, notice and file or printer dialog of the program goes through this seam, so the
// windows can be driven without a display: the program installs WidgetDialogs, tests install
// ScriptedDialogs. Every text is shown as plain text.
class Dialogs {
  public:
    enum class Answer { Yes, No, Cancel, Ok };

    virtual ~Dialogs() = default;

    // Unsaved changes: warning with Yes, No and Cancel (closing the box counts as Cancel).
    virtual Answer warningYesNoCancel(QWidget* parent, const QString& text) = 0;
    // A question whose buttons name what each of them does ("Сохранить поверх", "Перечитать с
    // диска", "Отмена"), in order; Enter presses `defaultButton`, which must be the choice that
    // loses nothing, and Esc or closing the box chooses `escapeButton`. A caption may mark its
    // accelerator letter with "&".
    struct Question {
        QString text;
        QStringList buttons;
        int defaultButton = 0;
        int escapeButton = 0;
    };
    // The index of the button chosen.
    virtual int choose(QWidget* parent, const Question& question) = 0;
    // Confirmation with Yes and No, No the default (Enter and Esc both say No); true for Yes.
    virtual bool confirmYesNo(QWidget* parent, const QString& text) = 0;
    // Confirmation with a question icon, OK and Cancel; true for OK.
    virtual bool confirmOkCancel(QWidget* parent, const QString& text) = 0;
    // Information with OK.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // A plain box with OK and no icon.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // The standard error box.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // Open dialog; `filter` is a Qt name filter such as "Базы данных аттестатов (*.blv)".
    // Returns the chosen path, empty when dismissed.
    virtual QString openFile(QWidget* parent, const QString& filter) = 0;
    // Save dialog with the given title; asks before overwriting an existing file. Returns the
    // chosen path, empty when dismissed.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& filter) = 0;
    // The printer dialog; on true the printer is set up as the clerk chose, except that the
    // copies and the page range are never taken (PrintEachSheetOnce).
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // The update check's notice: the program's own words above, and below them, under a heading
    // that says so, what the update server wrote, as plain text in a read-only area of bounded
    // size that scrolls (never a link, never the program's words). OK closes it.
    virtual void updateNotice(QWidget* parent, const QString& text, const QString& serverText) = 0;
    // What the clerk did with the findings: print all the same, open the place of one of them
    // to put it right, or see one of them on the blank in the preview.
    struct FindingsAnswer {
        bool print = false;
        std::optional<CheckFinding> open;
        std::optional<CheckFinding> show;
    };
    // The findings of the check before printing in a table the clerk can sort, copy and print
    // (FindingsDialog). With `askToPrint` the buttons are "Печатать" and "Отмена" (the default)
    // and `print` means print all the same; otherwise there is only "Закрыть". A finding chosen
    // with a double-click or Enter closes the window and comes back in `open`; one chosen with
    // "Показать на бланке" comes back in `show`.
    virtual FindingsAnswer reviewFindings(QWidget* parent, const QVector<CheckFinding>& findings,
                                          bool askToPrint) = 0;
};

// The folder the open and save dialogs and the printer dialog's file start in: the open class's
// folder once a class is opened or saved, or the folder of a file chosen since, whichever came
// last in this run (empty before either: the home folder).
void SetDialogFolder(const QString& folder);
const QString& DialogFolder();

// The dialogs in use; WidgetDialogs unless a test installed another.
Dialogs& AppDialogs();
// Installs another implementation (not owned); nullptr goes back to WidgetDialogs.
void SetAppDialogs(Dialogs* dialogs);

// The chosen name with the extension (".blv", ".mkt", ".csv") added unless it already ends with
// it exactly. The save dialog asked about the name as typed; a file under a completed name is
// asked about here, so nothing is replaced unasked. Empty when the clerk keeps the existing file.
QString CompletedSavePath(QWidget* parent, const QString& chosen, const QString& extension);

// The title of the save dialogs of the project and the template file.
QString SaveDialogTitle();

// "Сохранить как...": the save dialog with `title` and `filter`, then the chosen name completed
// with `extension` (CompletedSavePath, which asks before replacing a file under the completed
// name). The path to write, or empty when the clerk dismissed the dialog or kept the existing
// file.
QString AskSavePath(QWidget* parent, const QString& title, const QString& filter,
                    const QString& extension);

// A blank takes one side of one numbered sheet, and a second copy would spoil the next blank
// in the tray: whatever the printer dialog offered, one copy of every page is printed, with no
// page range, no collation and no server-side page selection or pages per sheet. Applied after
// every printer dialog.
void PrintEachSheetOnce(QPrinter& printer);

// The real Qt dialogs.
class WidgetDialogs : public Dialogs {
  public:
    Answer warningYesNoCancel(QWidget* parent, const QString& text) override;
    int choose(QWidget* parent, const Question& question) override;
    bool confirmYesNo(QWidget* parent, const QString& text) override;
    bool confirmOkCancel(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    void message(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    QString openFile(QWidget* parent, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& filter) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    void updateNotice(QWidget* parent, const QString& text, const QString& serverText) override;
    FindingsAnswer reviewFindings(QWidget* parent, const QVector<CheckFinding>& findings,
                                  bool askToPrint) override;
};
