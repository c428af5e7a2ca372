#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

// Modal windows run their own event loop, so a test queues what the clerk does in the window
// before the call that opens it. A window that the steps leave open is closed and counted, so
// a test that goes wrong fails on its checks instead of hanging.
class ModalSteps {
  public:
    // Runs `steps` once `dialog` is shown modally.
    static void whileOpen(QDialog* dialog, std::function<void()> steps) {
        QPointer<QDialog> guarded(dialog);
        QTimer::singleShot(0, dialog, [guarded, steps] {
            if (!guarded->isVisible()) {
                ++problems();
                return;
            }
            steps();
            if (guarded && guarded->isVisible()) {
                ++problems();
                guarded->hide();
            }
        });
    }

    // Windows that were not open when their steps ran, or that the steps left open.
    static int& problems() {
        static int count = 0;
        return count;
    }
};
