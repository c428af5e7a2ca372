#pragma once

#include <QElapsedTimer>
#include <QGroupBox>
#include <functional>
#include <optional>

#include "project/classdocument.h"
#include "records/recordfield.h"

class GraduateEditorDialog;
class GraduateListModel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

// "Список выпускников": the class's graduates as a list of names, the buttons that sort, add,
// change and delete graduates, the two print offsets, "Распечатать дубликат" and the print
// buttons. A view of the class: every change goes to the document, and the list shows the
// document's graduates (rows counted from 0).
class GraduateListPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit GraduateListPanel(ClassDocument& document, QWidget* parent = nullptr);
    // Where "Добавить" and "Изменить" get the graduate editor they open (it is built when first
    // needed).
    void setEditor(std::function<GraduateEditorDialog*()> editor);

    // The selected graduate of the editor and the print commands; -1 when the class has none.
    int currentRow() const;
    void setCurrentRow(int row);
    // Selects the graduates from `first` to `last` (an import's new rows), the first current.
    void selectRows(int first, int last);
    // Shows a moved selection at once, while a command walks the class: at most every 40 ms,
    // which the eye cannot tell from every row, so that walking a large class costs what its
    // data costs and not thousands of repaints. The last row's selection is painted as usual.
    void repaintList();
    void focusFirstField();  // the list

    bool printDuplicate() const;  // "Распечатать дубликат"
    // Where the print menu of "Печать с просмотром..." drops down, in screen coordinates.
    QPoint printMenuPosition() const;

    // The buttons' commands. They may throw AppError: run them through RunCommand.
    void sortGraduates();  // "Отсортировать"
    void addGraduate();    // "Добавить": the graduate editor
    void editGraduate();   // "Изменить" (and a double-click on the list)
    // "Изменить" with the editor opened at `at` (a finding of the check, a gap in the summary).
    void editGraduateAt(const RecordField& at);
    void deleteGraduate();  // "Удалить"

  signals:
    void printMenuRequested();   // "Печать с просмотром..."
    void classPrintRequested();  // "Печать для всего класса..."
    void finished();             // "Готово"
    // What a command did to the list, for the status bar: "Удалён выпускник: Иванов И. И.".
    void told(const QString& text);

  private:
    void editSelected(const std::optional<RecordField>& at);
    void sendOffsets(int mergeKey);
    void showOffsets();

    ClassDocument& m_document;
    GraduateListModel* m_model = nullptr;
    QTableView* m_list = nullptr;           // StringGrid1
    QLineEdit* m_offsetXEdit = nullptr;     // Edit12
    QLineEdit* m_offsetYEdit = nullptr;     // Edit13
    QCheckBox* m_duplicateCheck = nullptr;  // CheckBox1
    QPushButton* m_printButton = nullptr;   // Button2
    std::function<GraduateEditorDialog*()> m_editor;
    QElapsedTimer m_sinceRepaint;  // the last repaint of a walk
    bool m_showingOffsets = false;
};
