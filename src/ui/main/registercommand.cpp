#include "ui/main/registercommand.h"

#include "print/printdevice.h"
#include "print/printrun.h"
#include "print/registerpage.h"
#include "project/registerorder.h"
#include "services/registerbook.h"
#include "ui/common/dialogs.h"
#include "ui/main/registernumberdialog.h"

void RunRegisterCommand(QWidget* parent, const QString& projectPath, const ProjectData& openClass,
                        std::optional<int> duplicateRow,
                        const ChooseRegisterPrinter& choosePrinter) {
    RegisterClass open = RegisterClassOf(projectPath, openClass);
    if (projectPath.isEmpty())
        open.name = QStringLiteral("без имени");
    RegisterNumberDialog dialog(parent, open, projectPath, duplicateRow);
    std::optional<RegisterNumberDialog::Book> book = dialog.ask();
    if (!book)
        return;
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
        if (path.isEmpty())
            continue;
        const RegisterOrder& entered = book->inputs.classes.at(c).order;
        const RegisterOrder order{entered.date.trimmed(), entered.number.trimmed()};
        if (order != ReadRegisterOrder(path))
            WriteRegisterOrder(path, order);
    }
}
