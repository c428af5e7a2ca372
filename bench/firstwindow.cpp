// The desktop program as it starts (RunDesktop), reporting on standard output the processor time
// of the process and the wall time since its parent started it (BENCH_SPAWN_MS, the parent's
// CLOCK_MONOTONIC milliseconds) once the first window is on the screen and painted, then leaving
// at once. bench_startup starts it; it is not a benchmark on its own.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "app/entry.h"
#include "benchtiming.h"

namespace {

void reportAndLeave() {
    const double cpu = bench::ProcessCpuMs();
    const double wall = bench::WallMs() - std::atof(std::getenv("BENCH_SPAWN_MS"));
    std::printf("%.3f %.3f\n", cpu, wall);
    std::fflush(stdout);
    std::_Exit(0);
}

// Waits for the first window the platform shows; the report follows once that window's expose
// (and so its first paint) has been handled.
class FirstExposure : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !m_seen) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                m_seen = true;
                QTimer::singleShot(0, reportAndLeave);
            }
        }
        return false;
    }

  private:
    bool m_seen = false;
};

void watchFirstWindow() {
    QCoreApplication::instance()->installEventFilter(new FirstExposure);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstWindow)

int main(int argc, char** argv) {
    return RunDesktop(argc, argv);
}
