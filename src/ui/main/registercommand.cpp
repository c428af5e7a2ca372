/*
 * Runs the register-book command. It builds the book's starting classes from the session setup and
 * lets the clerk arrange them in RegisterNumberDialog. It then stores that arrangement back into
 * setup, prints, and writes each class's order beside its project file. An empty entry in
 * setup.classPaths stands for the class open in the window, which comes from openClass rather than
 * from disk.
 */
#include "ui/main/registercommand.h"

#include "base/apperror.h"
#include "base/paths.h"
#include "print/printdevice.h"
#include "print/printrun.h"
#include "print/registerpage.h"
#include "project/registerorder.h"
#include "services/registerbook.h"
#include "ui/common/dialogs.h"
#include "ui/main/registernumberdialog.h"

void RunRegisterCommand(QWidget* parent, const QString& projectPath, const ProjectData& openClass,
                        std::optional<int> duplicateRow, const ChooseRegisterPrinter& choosePrinter,
                        RegisterSetup& setup) {
    RegisterClass open = RegisterClassOf(projectPath, openClass);
    if (projectPath.isEmpty())
        open.name = QStringLiteral("без имени");
    // The book as it was set up: the open class as the window holds it, the others read again.
    RegisterNumberDialog::Book start;
    start.inputs.firstNumber = setup.firstNumber;
    int openPlace = -1;
    QStringList unread;
    for (const QString& path : setup.classPaths) {
        // The empty path marks where the open class stands; openPlace keeps that index so the
        // dialog can tick the duplicate row.
        if (path.isEmpty()) {
            openPlace = int(start.inputs.classes.size());
            start.inputs.classes << open;
            start.projectPaths << projectPath;
            continue;
        }
        // A class that cannot be read is dropped from the book and named in the notice below, and
        // the other classes keep their order.
        try {
            start.inputs.classes << ReadRegisterClass(path);
            start.projectPaths << path;
        } catch (const AppError& e) {
            unread << e.message();
        }
    }
    // When the setup is empty or none of its files could be read, the book starts with the open
    // class alone at place 0.
    if (start.inputs.classes.isEmpty()) {
        openPlace = 0;
        start.inputs.classes << open;
        start.projectPaths << projectPath;
    }
    if (!unread.isEmpty())
        AppDialogs().information(
            parent, QStringLiteral("Классы, которые не удалось прочитать, убраны из книги:\n\n") +
                        unread.join(u'\n'));
    RegisterNumberDialog dialog(parent, start, openPlace, duplicateRow);
    std::optional<RegisterNumberDialog::Book> book = dialog.ask();
    if (!book)
        return;
    // Kept as the clerk pressed "Печать...", the open class standing as itself.
    setup.firstNumber = book->inputs.firstNumber;
    setup.classPaths.clear();
    // The open class is stored as an empty path, whether it has no file or its path names the
    // project file, so the next run takes it from the window again.
    for (const QString& path : book->projectPaths)
        setup.classPaths << (path.isEmpty() ||
                                     (!projectPath.isEmpty() && IsSameFile(path, projectPath))
                                 ? QString()
                                 : path);
    if (RegisterEntries(book->inputs).isEmpty()) {
        AppDialogs().message(parent, QStringLiteral("В книге нет ни одной строки: печатать "
                                                    "нечего."));
        return;
    }
    const std::optional<RegisterPrinter> printer = choosePrinter();
    if (!printer)
        return;
    book->inputs.paper = printer->paper;
    {
        OutputGuard output(*printer->device);
        PrintRegister(*printer->device, book->inputs);
        output.finish();
    }

    // The orders as the clerk entered them, beside each class that has its files.
    for (int c = 0; c < book->projectPaths.size(); ++c) {
        const QString& path = book->projectPaths.at(c);
        // The open class of a never-saved project has nowhere to keep its order. Other orders are
        // trimmed and written only when they differ from the one already beside the class.
        if (path.isEmpty())
            continue;
        const RegisterOrder& entered = book->inputs.classes.at(c).order;
        const RegisterOrder order{entered.date.trimmed(), entered.number.trimmed()};
        if (order != ReadRegisterOrder(path))
            WriteRegisterOrder(path, order);
    }
}
