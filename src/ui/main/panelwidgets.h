#pragma once

#include <QColor>
#include <QString>

class QDialog;
class QDialogButtonBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRect;
class QWidget;

// The small builders the main window's panels share: labels, rules, edit boxes and buttons at
// their fixed places, each with its object name.

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, bool bold = false);
// A label at a position that takes the size of its text.
QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                   bool bold = false);
// A word-wrapped label of the given width whose height follows its text; returns its bottom.
int PlaceWrappedLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                      int width, const QColor& colour = QColor());
QFrame* HorizontalRule(QWidget* parent, int x, int y, int width);
// "EditN" at its place, 21 pixels high.
QLineEdit* MakeEdit(QWidget* parent, int number, int x, int y, int width);
// "ButtonN" at its place; Enter in the panel does not press it unless it is the default.
QPushButton* MakeButton(QWidget* parent, int number, const QString& caption, const QRect& rect);
// A framed box with a caption; its caption colour comes from the window's style sheet.
QGroupBox* FramedBox(QWidget* parent, const char* name, const QString& caption, const QRect& rect);
// Sets up `panel` as one of the main window's four exchangeable panels: its object name, caption
// and height, at the client area's top-left corner.
void SetUpPanel(QGroupBox* panel, const char* name, const QString& caption, int height);

// The row under a small dialog's fields: the default button "Button1" with the caption given,
// which accepts the dialog, and "Отмена" ("Button2"), which rejects it. Both have an accelerator
// letter: the one marked in the caption with "&", or else its first letter.
QDialogButtonBox* AcceptCancelButtons(QDialog* dialog, const QString& acceptCaption);
