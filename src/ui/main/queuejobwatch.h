#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

// Watches the jobs a print command of the window sent to a CUPS queue once the command is done:
// a look every second for a minute. Qt hands a sheet to the queue without a word about what the
// queue does with it; a job that the queue aborted, cancelled or stopped, or a printer that
// stopped with sheets waiting, is told to the clerk at once, so that the sheet is printed again.
// The watch ends itself when every job is printed, at the first failure, or after the minute.
class QueueJobWatch : public QObject {
  public:
    // Starts watching the jobs sent to `queue` after job `after` (NewestQueueJob before the
    // command); the watch belongs to `window`.
    static void start(QWidget* window, const QString& queue, int after);

  private:
    // What one look at the jobs found.
    struct Look {
        bool printed = false;
        QString failure;  // the message of a job that will not print
    };

    QueueJobWatch(QWidget* window, const QString& queue, int after);
    void look();
    void took(const Look& look);

    QPointer<QWidget> m_window;
    QString m_queue;
    int m_after;
    int m_looks = 0;
    bool m_looking = false;  // a look is under way
    QTimer m_timer;
};
