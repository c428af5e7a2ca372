#pragma once

#include <QDialog>

struct CsvImport;
class QTableWidget;

// "Импорт выпускников из CSV": the graduates a checked file will add, one row each in file order,
// and the columns of the file that are left out; "Добавить" adds them, "Отмена" leaves the class
// as it was.
class CsvImportDialog : public QDialog {
    Q_OBJECT
  public:
    CsvImportDialog(const CsvImport& import, QWidget* parent);

    // Runs the window; true when the clerk confirmed.
    bool confirm();

  private:
    QTableWidget* m_table = nullptr;  // StringGrid1
};
