#pragma once

#include <QDialog>
#include <QVector>
#include <optional>

#include "print/printcheck.h"

class QLabel;
class QPushButton;
class QTableWidget;

// The findings of the check as a table: Выпускник | Страница | Поле | Замечание, sortable by any
// column; what concerns every graduate alike stands once under "для всех выпускников". The table
// can be copied (tab-separated, as a spreadsheet takes it) and printed.
//
// Asked before printing (`askToPrint`), the window is a question: a double-click or Enter on a
// finding closes it with that finding chosen, for the caller to open the place it concerns;
// "Показать на бланке" (or the row's context menu) closes it with the finding chosen to be seen in
// the preview, marked on its page. Otherwise it is the list the clerk works through: it stays open
// beside the windows where the findings are put right, a double-click or Enter asks for the
// finding's place (findingOpened) and "Показать на бланке" for its page (findingShown), and the
// findings put right are marked as such (markPutRight).
class FindingsDialog : public QDialog {
    Q_OBJECT
  public:
    // With `askToPrint` the buttons are "Печатать" and "Отмена" (the default), otherwise only
    // "Закрыть".
    FindingsDialog(const QVector<CheckFinding>& findings, bool askToPrint, QWidget* parent);

    // The finding the clerk double-clicked (or pressed Enter on, or asked to see), if any.
    const std::optional<CheckFinding>& chosen() const { return m_chosen; }
    // Whether the chosen finding is to be seen on the blank rather than put right.
    bool showOnBlank() const { return m_showOnBlank; }
    // The table as text in its present order: a head line, then one line a finding with the
    // columns separated by tabs.
    QString tableText() const;
    // The table as an HTML document, for the printer.
    QString tableHtml() const;
    // The findings as the check gave them.
    const QVector<CheckFinding>& findings() const { return m_findings; }

    // A check made again found `stillFound`: every finding of the list whose place (graduate,
    // page, field) it no longer names is marked "исправлено", the others unmarked.
    void markPutRight(const QVector<CheckFinding>& stillFound);
    // The places in findings() of those marked put right, in order.
    QVector<int> putRightFindings() const;
    // The list: the class's subjects, for "Сократить до «…»", offered on a subject's name longer
    // than its row that has a short name the rules allow.
    void setSubjects(const QStringList& subjects);

  signals:
    // The list the clerk works through: the finding's place to be opened, or its page seen.
    void findingOpened(const CheckFinding& finding);
    void findingShown(const CheckFinding& finding);
    // The list: the subject's name to be given its short name in the class.
    void subjectShortened(const SubjectShortening& shortening);
    // The clerk came back to the list from another window.
    void activated();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void choose(int row, bool showOnBlank = false);
    void printTable();
    void showHead();
    // The finding of the table's current row, if any.
    const CheckFinding* currentFinding() const;
    void showShortening();

    QVector<CheckFinding> m_findings;
    QVector<bool> m_putRight;  // by the findings' places
    bool m_askToPrint = false;
    QString m_headText;
    QLabel* m_head = nullptr;  // FindingsHead
    QStringList m_subjects;
    QPushButton* m_shortenButton = nullptr;  // FindingsShorten (the list only)
    QTableWidget* m_table = nullptr;         // FindingsTable
    std::optional<CheckFinding> m_chosen;
    bool m_showOnBlank = false;
};

// The name of a finding's graduate as the table shows it: "12. Иванов Пётр Сергеевич", or
// "для всех выпускников".
QString FindingGraduateText(const CheckFinding& finding);
