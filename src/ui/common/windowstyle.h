#pragma once

#include <QFont>
#include <QString>

class QDialog;
class QPainter;
class QStyleOption;
class QPushButton;
class QWidget;

// Look and behaviour shared by the program's windows.

// The desktop's dialog font: 8-point sans serif, the size every fixed layout of the windows is
// measured for.
QFont DialogFont();

// The style sheet of every window: group boxes with the caption in the frame's top line.
QString WindowStyleSheet();

// A secondary window: client area of the given size, fixed border, only a close box, the dialog
// font, modal. Call CentreOverOwner from its showEvent so it opens over the main window.
void SetupSecondaryWindow(QDialog* window, int clientWidth, int clientHeight);

// Places a window centred over the window of its parent widget (or the screen without one).
void CentreOverOwner(QWidget* window);

// Hints (tooltips) appear as soon as the pointer rests on a control and stay up to 250 seconds:
// many rules are told to the clerk only there. Installed once for the whole program, with the
// program's style, which draws the focus frame with DrawFocusFrame.
void InstallHintTiming();

// The frame around the control that has the keyboard's focus (a button's caption, a check box's
// text, the current row of a list): a dotted line in the colour of the text, as the clerk knows
// it from the office's other programs, where the desktop's style draws a faint tinted one.
void DrawFocusFrame(QPainter& painter, const QStyleOption& option);
constexpr int kHintHidePauseMs = 250000;

// Enter in any field of `panel` presses `button`, as a dialog's default button; Enter on another
// button presses that button. Multi-line editors keep Enter for new lines. Call it after the
// panel's controls exist.
void SetPanelDefaultButton(QWidget* panel, QPushButton* button);
