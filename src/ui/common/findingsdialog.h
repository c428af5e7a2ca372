#pragma once

#include <QDialog>
#include <QVector>
#include <optional>

#include "print/printcheck.h"

class QTableWidget;

// The findings of the check as a table: Выпускник | Страница | Поле | Замечание, sortable by any
// column; what concerns every graduate alike stands once under "для всех выпускников". A
// double-click or Enter on a finding closes the window with that finding chosen, for the caller to
// open the place it concerns; "Показать на бланке" (or the row's context menu) closes it with the
// finding chosen to be seen in the preview, marked on its page. The table can be copied
// (tab-separated, as a spreadsheet takes it) and printed.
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

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void choose(int row, bool showOnBlank = false);
    void printTable();

    QVector<CheckFinding> m_findings;
    QTableWidget* m_table = nullptr;  // FindingsTable
    std::optional<CheckFinding> m_chosen;
    bool m_showOnBlank = false;
};

// The name of a finding's graduate as the table shows it: "12. Иванов Пётр Сергеевич", or
// "для всех выпускников".
QString FindingGraduateText(const CheckFinding& finding);
