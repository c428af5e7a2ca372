#include "ui/editors/gradegrid.h"

#include <QKeyEvent>
#include <QLineEdit>

void GradeGrid::commitOpenEditor() {
    if (QWidget* editor = indexWidget(currentIndex()))
        commitData(editor);
}

void GradeGrid::discardOpenEditor() {
    if (QWidget* editor = indexWidget(currentIndex()))
        QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GradeGrid::keyPressEvent(QKeyEvent* event) {
    if (typesWithModifier(event)) {
        event->ignore();
        return;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    commitOpenEditor();
    if (currentRow() + 1 < rowCount())
        setCurrentCell(currentRow() + 1, 1);
    else if (lastGradeEntered)
        lastGradeEntered();
}

bool GradeGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (event && event->type() == QEvent::KeyPress &&
        typesWithModifier(static_cast<QKeyEvent*>(event)))
        return false;
    const bool editing = QTableWidget::edit(index, trigger, event);
    if (QWidget* editor = indexWidget(index))
        editor->installEventFilter(this);
    return editing;
}

bool GradeGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) &&
        typesWithModifier(static_cast<QKeyEvent*>(event)))
        return true;
    return QTableWidget::eventFilter(watched, event);
}

void GradeGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    openCurrentEditor();
}

void GradeGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem) {
        // Tab or Shift+Tab in a grade cell: the grade is taken (the cell's editor committed
        // it), then the next or previous grade opens, or the focus leaves the grid.
        const bool forward = hint == QAbstractItemDelegate::EditNextItem;
        const int row = currentRow() + (forward ? 1 : -1);
        const bool leaving = row < 0 || row >= rowCount();
        m_leaving = leaving;
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_leaving = false;
        if (leaving) {
            leaveGrid(forward);
        } else {
            setCurrentCell(row, 1);
            openCurrentEditorLater();
        }
        return;
    }
    QTableWidget::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::RevertModelCache) {
        // Esc in a grade cell is Esc of the window: the cell editor, always open, would
        // otherwise swallow it every time and "Отмена" could not be reached by the key.
        QMetaObject::invokeMethod(
            this, [this] { escapePressed(); }, Qt::QueuedConnection);
        return;
    }
    // Enter finished a grade: keep the editor shown on the current cell.
    openCurrentEditorLater();
}

bool GradeGrid::typesWithModifier(const QKeyEvent* event) {
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
        return false;
    // Copy, paste and the other editing keys of a line still work in a grade cell.
    for (const QKeySequence::StandardKey key :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
          QKeySequence::Redo, QKeySequence::SelectAll})
        if (event->matches(key))
            return false;
    return !event->text().isEmpty() && event->text().at(0).isPrint();
}

void GradeGrid::leaveGrid(bool forward) {
    QWidget* next = this;
    do
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    while (next != this && (isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) ||
                            !next->isVisibleTo(window()) || !next->isEnabled()));
    if (next != this)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void GradeGrid::openCurrentEditorLater() {
    QMetaObject::invokeMethod(
        this, [this] { openCurrentEditor(); }, Qt::QueuedConnection);
}

void GradeGrid::openCurrentEditor() {
    const QModelIndex current = currentIndex();
    if (!m_leaving && hasFocus() && isVisible() && current.isValid() && current.column() == 1 &&
        state() != EditingState)
        edit(current);
}
