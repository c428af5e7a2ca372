#pragma once

#include <QTableWidget>
#include <functional>

class QKeyEvent;

// The graduate editor's grade grid: the subject column is fixed and only the grade cells take
// typing; the grade cell that is current always has its editor open while the grid has the
// focus, so the clerk just types the grade. Enter and Down go on to the next grade; Tab and
// Shift+Tab go from grade to grade and leave the grid after the last and before the first one,
// like any other control of the window.
class GradeGrid : public QTableWidget {
  public:
    using QTableWidget::edit;
    using QTableWidget::QTableWidget;

    // What Esc pressed in a grade cell does.
    std::function<void()> escapePressed;
    // What Enter on the last grade does.
    std::function<void()> lastGradeEntered;

    // Puts what the clerk is typing into the cell, so "Сохранить" sees it.
    void commitOpenEditor();
    // Closes an open editor without taking its text.
    void discardOpenEditor();

  protected:
    // Enter takes the grade and goes on to the next subject, as the clerk goes down the list;
    // it does not save the graduate half graded. After the last grade it goes on to
    // "Сохранить".
    void keyPressEvent(QKeyEvent* event) override;
    // A key pressed with Alt or Ctrl (a shortcut missed, Alt+S) never types into a grade.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    static bool typesWithModifier(const QKeyEvent* event);
    // Gives the focus to the control before or after the grid in the window's Tab order.
    void leaveGrid(bool forward);
    void openCurrentEditorLater();
    void openCurrentEditor();

    bool m_leaving = false;  // Tab or Shift+Tab is taking the focus out of the grid
};
