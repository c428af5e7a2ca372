/*
 * Tests UpdateCheck, which on a timer asks an HTTP server for the program's newest version and
 * emits newVersionAvailable with a notice and the server's news when the offered version is
 * higher. FakeUpdateServer, a local QTcpServer, records each request head and sends a fixed raw
 * reply. That lets the tests drive malformed, oversized, chunked, redirected, silent and hung-up
 * answers. Other tests cover IsNewerVersion's comparison, the request line and headers, that a
 * second check never starts while one runs, and how the host is configured. In these tests every
 * finished check leaves the timer at the repeat interval.
 */
#include <QHostAddress>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "services/updatecheck.h"
#include "support/testfiles.h"

namespace {

// A tiny HTTP server: records the head of every request and answers each with the same bytes,
// then closes; with no answer set it keeps the connection open and says nothing, or, with
// kHangUp as the answer, closes the connection without a word. A request for "/elsewhere" (where
// the redirect points) gets a newer version.
const QByteArray kHangUp = "<hang up>";

class FakeUpdateServer : public QTcpServer {
  public:
    // The raw bytes sent in reply to any request whose line does not start with "GET /elsewhere".
    QByteArray answer;
    QByteArray answerElsewhere;
    // Each request's head, without the blank line that ends it. Request bodies are never read.
    QList<QByteArray> requests;

    FakeUpdateServer() {
        // Port 0 lets the system pick a free port. host() reads it back.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several pending sockets, so the loop drains
            // them all.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
            }
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

  private:
    void serve(QTcpSocket* socket) {
        // Bytes are gathered per socket until the blank line arrives, because a head can come in
        // several readyRead chunks.
        QByteArray& received = m_received[socket];
        received += socket->readAll();
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        requests << received.left(end);
        // The buffer is cleared so a second request on the same socket starts fresh.
        received.clear();
        const QByteArray& reply =
            requests.last().startsWith("GET /elsewhere") ? answerElsewhere : answer;
        // An empty reply leaves the socket open and silent, so the client can only give up by its
        // timeout.
        if (reply.isEmpty())
            return;
        // With kHangUp, nothing is written and the socket is simply closed.
        if (reply != kHangUp)
            socket->write(reply);
        socket->disconnectFromHost();
    }
    QHash<QTcpSocket*, QByteArray> m_received;
};

// Every answer asks to close the connection. Without withLength, the body ends only when the
// server closes. Each moreHeaders line must end with CR LF itself. For example, HttpAnswer(200,
// "1.3.5") ends with "Content-Length: 5\r\n\r\n1.3.5".
QByteArray HttpAnswer(int status, const QByteArray& body, bool withLength = true,
                      const QByteArray& moreHeaders = {}) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Answer\r\n" +
                      "Content-Type: text/html\r\nConnection: close\r\n" + moreHeaders;
    if (withLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

const QString kSite = QStringLiteral("http://site.test");

// The notice's two texts: the program's own words naming the version, and the server's text.
QStringList Notice(const QString& version, const QString& news) {
    // "1.3.4" in this text matches programVersion from SettingsFor.
    return {QStringLiteral("Доступна новая версия программы: %1 (у вас 1.3.4).\r\nЕе можно "
                           "скачать на http://site.test в разделе \"Сервисы -> Бесплатное "
                           "программное обеспечение -> Разное\".")
                .arg(version),
            news};
}

UpdateCheck::Settings SettingsFor(const FakeUpdateServer& server) {
    UpdateCheck::Settings settings;
    settings.host = server.host();
    settings.programVersion = QStringLiteral("1.3.4");
    settings.siteUrl = kSite;
    return settings;
}

// Request head -> request line and headers by lower-case name.
QString RequestLine(const QByteArray& head) {
    // The request line runs up to the first CR.
    return QString::fromLatin1(head.split('\r').at(0));
}
QHash<QByteArray, QByteArray> Headers(const QByteArray& head) {
    QHash<QByteArray, QByteArray> headers;
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    return headers;
}

}  // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
  private slots:
    void replies_data();
    void replies();
    void newerVersions_data();
    void newerVersions();
    void timerRepeatsTheCheckWithFreshUrls();
    void oneCheckAtATime();
    void configuredHost_data();
    void configuredHost();
    void hostThatIsNotAHostAsksNothing();
};

void TestUpdateCheck::replies_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("notice");  // empty: nothing shown

    // "1.3.5|x" is 7 bytes, which the "cut off" row relies on when it changes the Content-Length.
    const QByteArray newer = "1.3.5|x";
    // "1.3.5|" is 6 bytes, so this body is exactly kMaxReplySize bytes. Adding one more byte must
    // make the reply refused.
    const QByteArray atLimit = "1.3.5|" + QByteArray(UpdateCheck::kMaxReplySize - 6, 'a');
    const QStringList none;
    QTest::newRow("same version") << HttpAnswer(200, "1.3.4|anything") << none;
    QTest::newRow("newer version")
        << HttpAnswer(200, cp1251(QStringLiteral("1.3.5|Исправлены ошибки печати")))
        << Notice("1.3.5", QStringLiteral("Исправлены ошибки печати"));
    QTest::newRow("older version")
        << HttpAnswer(200, cp1251(QStringLiteral("1.3.3|Старая"))) << none;
    // A trailing ".0" compares equal to 1.3.4, so no notice is shown.
    QTest::newRow("same version with a zero more") << HttpAnswer(200, "1.3.4.0|x") << none;
    QTest::newRow("32 nines") << HttpAnswer(200, QByteArray(32, '9') + "|x") << none;
    // Only the first two '|' fields count: the version and the news.
    QTest::newRow("later fields ignored")
        << HttpAnswer(200, "1.4|news|more|still more") << Notice("1.4", "news");
    QTest::newRow("same version alone") << HttpAnswer(200, "1.3.4") << none;
    // A version with no '|' gives a notice with empty news.
    QTest::newRow("other version alone") << HttpAnswer(200, "1.3.5") << Notice("1.3.5", "");
    QTest::newRow("empty body") << HttpAnswer(200, "") << none;
    QTest::newRow("garbage bytes")
        << HttpAnswer(200, QByteArray("\x00\xff\x13\xc0|\x98\x01zz", 9)) << none;
    QTest::newRow("error page") << HttpAnswer(200, "<html><body>Not found</body></html>") << none;
    // The body offers a newer version, but any status other than 200 is ignored.
    QTest::newRow("status 500") << HttpAnswer(500, newer) << none;
    // The redirect is not followed. The single request checked in replies() shows it, since
    // /elsewhere would answer with a newer version.
    QTest::newRow("redirect") << HttpAnswer(302, newer, true, "Location: /elsewhere\r\n") << none;
    // The server's text is the server's: shown capped, its control characters visible.
    QTest::newRow("body at the limit")
        << HttpAnswer(200, atLimit)
        << Notice("1.3.5", QString(UpdateCheck::kMaxServerText, u'a') + QStringLiteral("…"));
    // The escape byte is shown as "\x1B", and CR LF becomes LF.
    QTest::newRow("escape sequences in the news")
        << HttpAnswer(200, "1.3.5|\x1b[2Jsudo\r\nbash") << Notice("1.3.5", "\\x1B[2Jsudo\nbash");
    QTest::newRow("body one byte over") << HttpAnswer(200, atLimit + 'a') << none;
    // Bodies over the limit give nothing, whether the length is declared up front or only known
    // when the connection closes.
    QTest::newRow("1 MiB body") << HttpAnswer(200, newer + QByteArray(1 << 20, 'a')) << none;
    QTest::newRow("1 MiB body without length")
        << HttpAnswer(200, newer + QByteArray(1 << 20, 'a'), false) << none;
    // With no reply, the 300 ms timeout in replies() ends the check.
    QTest::newRow("never answers") << QByteArray() << none;
    QTest::newRow("hangs up without a reply") << kHangUp << none;
    // The chunks "1.3.", "5|ne" and "ws" join into "1.3.5|news". The ";x=y" after the second
    // chunk's size is a chunk extension that must be skipped.
    QTest::newRow("chunked body") << QByteArray(
                                         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                         "4\r\n1.3.\r\n4;x=y\r\n5|ne\r\n2\r\nws\r\n0\r\n\r\n")
                                  << Notice("1.3.5", "news");
    QTest::newRow("cut off before its length")
        << HttpAnswer(200, newer).replace("Content-Length: 7", "Content-Length: 70") << none;
    // A version written as a file is: blanks and line breaks around it.
    QTest::newRow("version and CR LF") << HttpAnswer(200, "1.3.5\r\n") << Notice("1.3.5", "");
    QTest::newRow("version and LF") << HttpAnswer(200, "1.3.5\n") << Notice("1.3.5", "");
    QTest::newRow("blank before the bar") << HttpAnswer(200, "1.3.5 |x") << Notice("1.3.5", "x");
    QTest::newRow("blanks and line breaks around")
        << HttpAnswer(200, " \t\r\n1.3.5\r\n |x") << Notice("1.3.5", "x");
    QTest::newRow("same version and CR LF") << HttpAnswer(200, "1.3.4\r\n") << none;
    // Blanks after the version are allowed, and this version equals the current one.
    QTest::newRow("same version, blank, news") << HttpAnswer(200, "1.3.4 |x") << none;
    // A blank inside the version makes it unreadable, so nothing is shown.
    QTest::newRow("blank inside the version") << HttpAnswer(200, "1.3 .5|x") << none;
}

void TestUpdateCheck::replies() {
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, notice);

    FakeUpdateServer server;
    server.answer = answer;
    server.answerElsewhere = HttpAnswer(200, "1.3.5|moved");
    UpdateCheck::Settings settings = SettingsFor(server);
    // A short timeout keeps the silent-server rows well inside the 5 s wait below.
    settings.timeout = 300;
    UpdateCheck check(settings);
    // Before the first check, the timer uses kFirstInterval.
    QCOMPARE(check.timer()->interval(), UpdateCheck::kFirstInterval);
    QSignalSpy notices(&check, &UpdateCheck::newVersionAvailable);
    QSignalSpy finished(&check, &UpdateCheck::checkFinished);

    check.UpdateNow();
    QVERIFY(check.isRunning());  // the question is on its way and the window keeps working
    QVERIFY(finished.wait(5000));

    // Exactly one request: no retry and no redirect followed.
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(notices.size(), notice.isEmpty() ? 0 : 1);
    if (!notice.isEmpty()) {
        QCOMPARE(notices.at(0).at(0).toString(), notice.at(0));
        QCOMPARE(notices.at(0).at(1).toString(), notice.at(1));
    }
    // Whatever the outcome, the next check is half an hour away.
    QVERIFY(check.timer()->isActive());
    QCOMPARE(check.timer()->interval(), UpdateCheck::kRepeatInterval);
}

void TestUpdateCheck::newerVersions_data() {
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("newer");  // than 1.3.4
    QTest::newRow("1.3.5") << "1.3.5" << true;
    QTest::newRow("1.10.0") << "1.10.0" << true;
    QTest::newRow("2") << "2" << true;
    QTest::newRow("1.3.4.1") << "1.3.4.1" << true;
    QTest::newRow("1.3.4") << "1.3.4" << false;
    QTest::newRow("1.3.4.0") << "1.3.4.0" << false;
    QTest::newRow("1.3.04") << "1.3.04" << false;
    // Numbers written with leading zeros count by their value.
    QTest::newRow("01.03.05") << "01.03.05" << true;
    QTest::newRow("001.003.004") << "001.003.004" << false;
    // Ten digits with leading zeros are read by their value, 1, so 1.3.5 is newer. A first part of
    // 1000000001 makes the version count as not newer.
    QTest::newRow("ten digits with zeros") << "0000000001.3.5" << true;
    QTest::newRow("ten digits") << "1000000001.3.5" << false;
    QTest::newRow("1.3.3") << "1.3.3" << false;
    QTest::newRow("1.2.99") << "1.2.99" << false;
    QTest::newRow("32 nines") << QString(32, u'9') << false;
    // Nine parts make the version count as not newer, even though its last part is 1.
    QTest::newRow("nine parts") << "1.3.4.0.0.0.0.0.1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("empty part") << "1..5" << false;
    QTest::newRow("letters") << "1.3.5b" << false;
}

void TestUpdateCheck::newerVersions() {
    QFETCH(QString, offered);
    QFETCH(bool, newer);
    QCOMPARE(UpdateCheck::IsNewerVersion(offered, QStringLiteral("1.3.4")), newer);
}

void TestUpdateCheck::timerRepeatsTheCheckWithFreshUrls() {
    // The two trailing numbers are written one after the other, so 12 and 345 give "&12345".
    QCOMPARE(
        UpdateCheck::QueryUrl(QStringLiteral("update.test"), QStringLiteral("1.3.4"), 12, 345),
        QStringLiteral("http://update.test/services/blankoved/new_ver.php?curver=1.3.4&12345"));

    FakeUpdateServer server;
    server.answer = HttpAnswer(200, cp1251(QStringLiteral("1.3.5|Исправлены ошибки печати")));
    UpdateCheck::Settings settings = SettingsFor(server);
    // Intervals in milliseconds, short enough for two timer-driven checks within the 5 s wait.
    settings.firstInterval = 10;
    settings.repeatInterval = 50;
    QObject window;
    auto* check = new UpdateCheck(settings, &window);
    // Given a parent, the timer and the HTTP client are created as its children under these object
    // names.
    QCOMPARE(window.findChild<QTimer*>(QStringLiteral("Timer1")), check->timer());
    QVERIFY(window.findChild<QObject*>(QStringLiteral("IdHTTP1")));
    QVERIFY(check->timer()->isActive());
    QSignalSpy notices(check, &UpdateCheck::newVersionAvailable);

    // Two notices prove the timer fired the check again after the first one finished.
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 2, 5000);
    QCOMPARE(notices.at(1).at(1).toString(), QStringLiteral("Исправлены ошибки печати"));

    QVERIFY(server.requests.size() >= 2);
    // Two numbers below 214748364 each: at most 18 digits.
    const QRegularExpression line(QStringLiteral(
        "^GET /services/blankoved/new_ver\\.php\\?curver=1\\.3\\.4&([0-9]{2,18}) HTTP/1\\.1$"));
    QStringList urls;
    for (const QByteArray& request : std::as_const(server.requests)) {
        QVERIFY2(line.match(RequestLine(request)).hasMatch(), request.constData());
        urls << RequestLine(request);
        const auto headers = Headers(request);
        // Each request must carry these exact Accept, User-Agent and Host values.
        QCOMPARE(headers.value("accept"), QByteArray("text/html, */*"));
        QCOMPARE(headers.value("user-agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        QCOMPARE(headers.value("host"), server.host().toLatin1());
    }
    // The numbers appended to the URL change between checks, so two requests never repeat the same
    // URL.
    QVERIFY(urls.at(0) != urls.at(1));
}

void TestUpdateCheck::oneCheckAtATime() {
    FakeUpdateServer server;  // never answers
    UpdateCheck::Settings settings = SettingsFor(server);
    settings.firstInterval = 5;
    settings.timeout = 300;
    UpdateCheck check(settings);
    QSignalSpy finished(&check, &UpdateCheck::checkFinished);

    // With a 5 ms first interval, the timer starts the check, which then waits on the silent
    // server.
    QTRY_VERIFY(check.isRunning());
    check.UpdateNow();  // the ticks and this call while waiting ask nothing more
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.size(), 1);
    // Only one request reaches the server, and only one checkFinished is emitted, after the 300 ms
    // timeout.
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(check.timer()->interval(), UpdateCheck::kRepeatInterval);
}

void TestUpdateCheck::configuredHost_data() {
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("host");

    // Without the environment variable, the host is the build-time BLANKOVED_UPDATE_HOST value.
    QTest::newRow("build setting") << false << QString() << QStringLiteral(BLANKOVED_UPDATE_HOST);
    QTest::newRow("overridden") << true << QStringLiteral("127.0.0.1:8080")
                                << QStringLiteral("127.0.0.1:8080");
    // A variable that is set but empty turns checking off.
    QTest::newRow("turned off") << true << QString() << QString();
}

void TestUpdateCheck::configuredHost() {
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(QString, host);

    // The variable's value and whether it was set are saved, so it is restored for later tests.
    const QByteArray saved = qgetenv("BLANKOVED_UPDATE_HOST");
    const bool wasSet = qEnvironmentVariableIsSet("BLANKOVED_UPDATE_HOST");
    if (set)
        qputenv("BLANKOVED_UPDATE_HOST", value.toUtf8());
    else
        qunsetenv("BLANKOVED_UPDATE_HOST");

    QCOMPARE(UpdateCheck::ConfiguredHost(), host);
    UpdateCheck check;
    // The timer runs only when there is a host.
    QCOMPARE(check.timer()->isActive(), !host.isEmpty());
    if (host.isEmpty()) {
        // With no host, UpdateNow starts nothing.
        check.UpdateNow();
        QVERIFY(!check.isRunning());
    }

    if (wasSet)
        qputenv("BLANKOVED_UPDATE_HOST", saved);
    else
        qunsetenv("BLANKOVED_UPDATE_HOST");
}

void TestUpdateCheck::hostThatIsNotAHostAsksNothing() {
    FakeUpdateServer server;
    server.answer = HttpAnswer(200, "1.3.5|x");
    UpdateCheck::Settings settings = SettingsFor(server);
    // Appending a path and '?' makes the host something other than a plain host and port.
    settings.host += QStringLiteral("/elsewhere?");
    UpdateCheck check(settings);
    QSignalSpy notices(&check, &UpdateCheck::newVersionAvailable);
    QSignalSpy finished(&check, &UpdateCheck::checkFinished);

    check.UpdateNow();
    // checkFinished has already been emitted by the time UpdateNow returns. No request is sent and
    // no notice is shown.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(notices.size(), 0);
    QCOMPARE(check.timer()->interval(), UpdateCheck::kRepeatInterval);
    // The 20 ms wait gives any stray connection time to reach the server before checking that none
    // did.
    QTest::qWait(20);
    QVERIFY(server.requests.isEmpty());
}

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "test_updatecheck.moc"
