#pragma once

#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <memory>
#include <utility>

#include "print/recordingprintdevice.h"
#include "support/classviews.h"
#include "support/controls.h"
#include "support/printfixtures.h"
#include "ui/main/mainwindow.h"
#include "ui/main/printcommands.h"
#include "ui/main/windowset.h"
#include "ui/preview/printpreviewdialog.h"

// The program's windows with a class of the print fixtures (the school of 2011, subjects
// "Предмет 1" to "Предмет 3", the graduates given), printing on one recording printer.
struct PrintingProgram {
    PrintingProgram(std::shared_ptr<RecordingPrintDevice> device,
                    const QVector<GraduateEntry>& graduates,
                    UnusedFieldMode mode = UnusedFieldMode::ZCentredEachLine)
        : printer(std::move(device)), main(CreateWindows({})) {
        setSchoolSettings(*main, fixtures::settings(mode));
        setSubjects(*main, fixtures::subjects(3).join(u'\n'));
        setGraduates(*main, graduates);
        main->printCommands().setPrintDeviceFactory([this](QPrinter&) { return printer; });
    }
    PrintPreviewDialog* preview() const { return main->windows().preview(); }
    // Chooses the print menu's item of that object name.
    void command(const QString& item) {
        for (QAction* a : main->printCommands().printMenu()->actions())
            if (a->objectName() == item)
                a->trigger();
    }
    void press(const char* button) { control<QPushButton>(preview(), button)->click(); }

    std::shared_ptr<RecordingPrintDevice> printer;
    std::unique_ptr<MainWindow> main;
};
