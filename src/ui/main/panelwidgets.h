#pragma once

#include <QColor>
#include <QString>

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The small builders the main window's panels share: labels, rules, edit boxes and buttons, each
// with its object name, for the panels' layouts to place.

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, bool bold = false);
// A label that wraps its text over the width the layout gives it.
QLabel* WrappedLabel(QWidget* parent, const QString& name, const QString& text,
                     const QColor& colour = QColor());
QFrame* HorizontalRule(QWidget* parent);
// "EditN", at least `width` pixels wide.
QLineEdit* MakeEdit(QWidget* parent, int number, int width);
// "ButtonN"; Enter in the panel does not press it unless it is the default.
QPushButton* MakeButton(QWidget* parent, int number, const QString& caption);
// A framed box with a caption; its caption colour comes from the window's style sheet.
QGroupBox* FramedBox(QWidget* parent, const char* name, const QString& caption);
// Sets up `panel` as one of the main window's four exchangeable panels: its object name and
// caption.
void SetUpPanel(QGroupBox* panel, const char* name, const QString& caption);
// Makes Esc in the panel press `button` ("Отмена", or "Готово" where the panel has no
// "Отмена").
void SetPanelEscapeButton(QWidget* panel, QPushButton* button);

// The keys of "Отменить" and "Повторить" (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z) typed in `field` undo and
// redo the class's steps, as the "Правка" menu does, instead of the field's own typing: the
// field's own undo would send its text to the class as one more change, which ends the steps
// that "Повторить" could do again. For the fields whose text goes to the class as it is typed.
void LeaveUndoToTheClass(QWidget* field);

// The row under a small dialog's fields: the default button "Button1" with the caption given,
// which accepts the dialog, and "Отмена" ("Button2"), which rejects it. Both have an accelerator
// letter: the one marked in the caption with "&", or else its first letter.
QDialogButtonBox* AcceptCancelButtons(QDialog* dialog, const QString& acceptCaption);
