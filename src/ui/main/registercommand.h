#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "print/registertable.h"
#include "project/classsession.h"
#include "project/projectfiles.h"

class PrintDevice;
class QWidget;

// "Книга регистрации выданных аттестатов..." of the window: the register dialog over the class
// open in the window, then the printer, then the book's sheets (every sheet a job of its own,
// or a page of one PDF file). The order each class's date and number were given is remembered
// beside the class once the book is printed; the book's classes, their order and its first
// number are kept with the open class for the session (the caller's RegisterSetup), so that
// a reprint after a jam finds them as they were.

// The printer the clerk chose for the book: the device to print on, set up to collect the
// sheets into one file when the output is a PDF, and the sheet's size.
struct RegisterPrinter {
    std::shared_ptr<PrintDevice> device;
    RegisterPaper paper = RegisterPaper::A4;
};
// Shows the printer dialog; nothing when the clerk cancelled it.
using ChooseRegisterPrinter = std::function<std::optional<RegisterPrinter>()>;

// The class open in the window as plain values: its settings, subject list and graduates as the
// window holds them (saved or not) and its project file (empty for a class never saved; the
// order is read from beside it); `duplicateRow` is the selected graduate when the window's
// "Дубликат" box is ticked. `setup` is the book as the clerk last set it up for this class (the
// window opens on it) and becomes the book the clerk presses "Печать..." with; a class of it
// that can no longer be read is left out with a word. Throws AppError.
void RunRegisterCommand(QWidget* parent, const QString& projectPath, const ProjectData& openClass,
                        std::optional<int> duplicateRow, const ChooseRegisterPrinter& choosePrinter,
                        RegisterSetup& setup);
