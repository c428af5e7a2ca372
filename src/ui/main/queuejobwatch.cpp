#include "ui/main/queuejobwatch.h"

#include <QWidget>

#include "print/printerqueue.h"
#include "project/apperror.h"
#include "ui/common/dialogs.h"

namespace {

constexpr int kLookEveryMs = 1000;
constexpr int kLooks = 60;

}  // namespace

void QueueJobWatch::start(QWidget* window, const QString& queue, int after) {
    new QueueJobWatch(window, queue, after);
}

QueueJobWatch::QueueJobWatch(QWidget* window, const QString& queue, int after)
    : QObject(window), m_window(window), m_queue(queue), m_after(after) {
    connect(&m_timer, &QTimer::timeout, this, &QueueJobWatch::look);
    m_timer.start(kLookEveryMs);
}

void QueueJobWatch::look() {
    bool printed = false;
    try {
        printed = QueueJobsPrinted(m_queue, m_after, 0);
    } catch (const AppError& e) {
        m_timer.stop();
        AppDialogs().message(m_window,
                             e.message() + QStringLiteral(" Проверьте принтер и напечатайте этот "
                                                          "лист ещё раз."));
        deleteLater();
        return;
    }
    if (printed || ++m_looks >= kLooks) {
        m_timer.stop();
        deleteLater();
    }
}
