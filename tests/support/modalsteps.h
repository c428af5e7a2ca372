#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>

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

// Runs `steps` in the window named `name` (a child of `parent`) once it is shown modally; a
// window that does not open, or that the steps leave open, counts as a problem.
inline void whenShown(QObject* parent, const QString& name, std::function<void(QDialog*)> steps,
                      int rounds = 0);

// The same for a window that opens after an earlier one of its name has closed (the whole-class
// window offered again after a run that stopped): waits for it between two events.
inline void whenShownAgain(QObject* parent, const QString& name,
                           std::function<void(QDialog*)> steps, int rounds = 2000) {
    whenShown(parent, name, std::move(steps), rounds);
}

inline void whenShown(QObject* parent, const QString& name, std::function<void(QDialog*)> steps,
                      int rounds) {
    QTimer::singleShot(rounds > 0 ? 1 : 0, parent, [=] {
        auto* dialog = parent->findChild<QDialog*>(name);
        if (!dialog || !dialog->isVisible()) {
            if (rounds > 0)
                whenShown(parent, name, steps, rounds - 1);
            else
                ++ModalSteps::problems();
            return;
        }
        steps(dialog);
        if (dialog->isVisible()) {
            ++ModalSteps::problems();
            dialog->reject();
        }
    });
}
