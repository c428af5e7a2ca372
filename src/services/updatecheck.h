#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

// While the program runs, asks the maker's update server now and then whether another version
// exists, and when the answer names a greater version than this one (compared number by
// number), hands the clerk's notice to whoever shows it, with the server's own text beside it. The
// question is asked without blocking the window; every failure (no network, an unknown host, a
// refused or broken connection, an error or redirect status, a reply that is too large, too late or
// not a version at all) ends the check silently until the next tick. Each check sends its question
// once, over one connection it opens itself: a server that closes the connection without a reply is
// not asked again until the next check.
//
// Schedule: `Timer1` ticks first after 5 seconds, and after every check, whatever its outcome,
// it is set to 30 minutes counted from the end of that check. A tick that comes while a check is
// still running is skipped: one question at a time.
class UpdateCheck : public QObject {
    Q_OBJECT
  public:
    static constexpr int kFirstInterval = 5000;            // ms from start to the first check
    static constexpr int kRepeatInterval = 1800000;        // ms between checks
    static constexpr int kTimeout = 10000;                 // ms a check may take in all
    static constexpr qsizetype kMaxReplySize = 64 * 1024;  // bytes of a sensible reply
    static constexpr quint32 kRandomBound = 214748364;     // each random number is below this
    static constexpr qsizetype kMaxServerText = 500;       // characters of the server's text shown

    // What the clerk is told: the program's own words, and apart from them what the server wrote
    // (plain text, at most kMaxServerText characters, control characters shown), which is never
    // to be presented as the program's words. Empty texts: nothing to tell.
    struct Notice {
        QString text;
        QString serverText;
    };

    struct Settings {
        QString host;  // "host" or "host:port"; empty turns the check off
        QString programVersion;
        QString siteUrl;  // named in the notice as the place to download from
        int firstInterval = kFirstInterval;
        int repeatInterval = kRepeatInterval;
        int timeout = kTimeout;

        // The program's own: the configured host, its version and its web site.
        static Settings standard();
    };

    // Starts `Timer1` at once unless the host is empty.
    explicit UpdateCheck(QObject* parent = nullptr);
    explicit UpdateCheck(Settings settings, QObject* parent = nullptr);
    ~UpdateCheck() override;

    QTimer* timer() const { return Timer1; }
    bool isRunning() const { return m_running; }

    // The update host of this build, unless the environment variable BLANKOVED_UPDATE_HOST is
    // set (then it wins, and an empty value turns the check off).
    static QString ConfiguredHost();

    // "http://", the host, the query path, the version, "&" and the two numbers without separator.
    static QString QueryUrl(const QString& host, const QString& version, quint32 first,
                            quint32 second);

    // True when `offered` is a version greater than `programVersion`, compared number by number
    // after their leading zeros (a missing number counts as 0: 1.3.4.0 is 1.3.4, 01.03.05 is
    // 1.3.5, and 1.10.0 is greater than 1.9). A text that is no version (more than eight numbers,
    // a number of more than nine digits after its leading zeros, anything but digits and dots)
    // is never greater.
    static bool IsNewerVersion(const QString& offered, const QString& programVersion);

    // The notice for a decoded reply ("newest|news|..."), or an empty one when there is nothing
    // to tell: the reply names no greater version, or its first field is not a version at all.
    static Notice NoticeFor(const QString& reply, const QString& programVersion,
                            const QString& siteUrl);

    // The server's text as the notice shows it: its line breaks kept, other control characters
    // made visible, then cut to kMaxServerText characters (and ended by "…").
    static QString ServerTextShown(const QString& text);

  public slots:
    // Sends one question to the update server; returns at once. Does nothing while a check is
    // running or when the check is turned off.
    void UpdateNow();

  signals:
    // The program's notice (its lines joined by CR LF) and the server's text apart from it, both
    // to be shown as plain text (Dialogs::updateNotice).
    void newVersionAvailable(const QString& text, const QString& serverText);
    // Every started check ends with this, whatever its outcome, after any notice.
    void checkFinished();

  private slots:
    void Timer1Timer();

  private:
    void readReply(bool closed);
    void finishCheck(const Notice& notice);

    Settings m_settings;
    QTimer* Timer1;
    QTimer* m_deadline;
    QTcpSocket* IdHTTP1;
    bool m_running = false;
    QByteArray m_request;
    QByteArray m_received;
};
