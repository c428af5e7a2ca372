#include "ui/main/queuejobwatch.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QWidget>

#include "base/apperror.h"
#include "print/printerqueue.h"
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
    // A look asks the print server over the network when the queue is on another computer: it
    // runs beside the window, so that a slow or unreachable server never holds the window up.
    if (m_looking)
        return;
    m_looking = true;
    QPointer<QueueJobWatch> self(this);
    const QString queue = m_queue;
    const int after = m_after;
    // The last look reports a failed sheet even while others are still on their way.
    const bool lastLook = m_looks + 1 >= kLooks;
    QThreadPool::globalInstance()->start([self, queue, after, lastLook] {
        Look look;
        try {
            look.printed = QueueJobsPrinted(queue, after, lastLook);
        } catch (const AppError& e) {
            look.failure = e.message();
        }
        // Back in the window's thread, unless the watch is gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, look] {
                if (self)
                    self->took(look);
            },
            Qt::QueuedConnection);
    });
}

void QueueJobWatch::took(const Look& look) {
    m_looking = false;
    ++m_looks;
    if (!look.failure.isEmpty()) {
        m_timer.stop();
        deleteLater();
        AppDialogs().message(m_window,
                             look.failure + QStringLiteral(" Проверьте принтер и напечатайте этот "
                                                           "лист ещё раз."));
        return;
    }
    if (look.printed || m_looks >= kLooks) {
        m_timer.stop();
        deleteLater();
    }
}
