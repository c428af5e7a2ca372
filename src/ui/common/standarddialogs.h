#pragma once

#include <QFileDialog>
#include <QString>

class QMessageBox;
class QWidget;

// Qt's file dialog and message box fitted to the clerk's Russian texts.

// A file's size as the file dialog shows it: "1 байт", "30 байт", "2 байта" below a kilobyte,
// then "1,5 КБ", "293 КБ", "4,8 МБ", "3,0 ГБ" (of 1024), one decimal below ten.
QString RussianFileSize(qint64 bytes);

// Qt's own file dialog (open or save, with its question before replacing a file) with `title`
// (Qt's own "Открыть" or "Сохранить как" when empty) and `filter`: sizes in Russian words, and
// the type and date columns wide enough for "Текстовый документ" and a whole date. The chosen
// path, or empty when the clerk dismissed the dialog.
QString RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title,
                      const QString& filter);

// Widens a message box so that its title is not cut in the window's title bar, which is set in
// a bolder face than the box and shares its line with the window's icon and buttons.
void KeepTitleWhole(QMessageBox& box);
// The least width KeepTitleWhole gives a box with `title` in `font`.
int TitleWidth(const QString& title, const QFont& font);
