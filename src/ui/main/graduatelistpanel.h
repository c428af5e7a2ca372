#pragma once

#include <QElapsedTimer>
#include <QGroupBox>
#include <QStringList>
#include <QVector>
#include <functional>

#include "records/graduateentry.h"

class GraduateEditorDialog;
class QCheckBox;
class QLineEdit;
class QTableWidget;

// "Список выпускников": the class as a list of names, the buttons that sort, add, change and
// delete graduates, the two print offsets, "Распечатать дубликат" and "Печать с просмотром...".
//
// The list always has at least one row; a list without graduates holds one placeholder row with
// two empty texts. Rows are counted from 0. Each row carries the graduate's whole record line
// beside the shown name.
class GraduateListPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit GraduateListPanel(QWidget* parent = nullptr);
    // Where "Добавить" and "Изменить" get the graduate editor they open (it is built when first
    // needed), and where the subject list that it shows comes from.
    void setEditor(std::function<GraduateEditorDialog*()> editor,
                   std::function<QStringList()> subjectNames);

    int rowCount() const;
    GraduateEntry graduateAt(int row) const;
    QVector<GraduateEntry> graduates() const;  // without the placeholder row
    // Adds a graduate at the end; the first graduate takes the placeholder row's place. Returns
    // the row. The current row stays where it was.
    int appendGraduate(const GraduateEntry& entry);
    void replaceGraduate(int row, const GraduateEntry& entry);
    // Replaces the whole list (an empty vector leaves the placeholder row); row 0 becomes current.
    void setGraduates(const QVector<GraduateEntry>& entries);
    int currentRow() const;  // the selected graduate of the editor and the print commands
    void setCurrentRow(int row);
    // Shows a moved selection at once, while a command walks the class: at most every 40 ms,
    // which the eye cannot tell from every row, so that walking a large class costs what its
    // data costs and not thousands of repaints. The last row's selection is painted as usual.
    void repaintList();

    // The print offsets as typed, in millimetres with a decimal comma.
    QString offsetX() const;
    QString offsetY() const;
    void setOffsets(const QString& offsetX, const QString& offsetY);
    bool printDuplicate() const;  // "Распечатать дубликат"

    // The buttons' commands. They may throw AppError: run them through RunCommand.
    void sortGraduates();   // "Отсортировать"
    void addGraduate();     // "Добавить": the graduate editor
    void editGraduate();    // "Изменить" (and a double-click on the list)
    void deleteGraduate();  // "Удалить"

  signals:
    void modified();             // sorted or deleted: the project counts as changed
    void printMenuRequested();   // "Печать с просмотром..."
    void classPrintRequested();  // "Печать для всего класса..."
    void finished();             // "Готово"

  private:
    QTableWidget* m_list = nullptr;         // StringGrid1
    QLineEdit* m_offsetXEdit = nullptr;     // Edit12
    QLineEdit* m_offsetYEdit = nullptr;     // Edit13
    QCheckBox* m_duplicateCheck = nullptr;  // CheckBox1
    std::function<GraduateEditorDialog*()> m_editor;
    std::function<QStringList()> m_subjectNames;
    QElapsedTimer m_sinceRepaint;  // the last repaint of a walk
};
