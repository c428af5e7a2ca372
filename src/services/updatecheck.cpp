#include "services/updatecheck.h"

#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <chrono>

#include "base/codepage.h"
#include "base/textfile.h"
#include "records/graduaterecord.h"
#include "services/httpreply.h"

namespace {

const char kUpdateHostVariable[] = "BLANKOVED_UPDATE_HOST";
const QString kQueryPath = QStringLiteral("/services/blankoved/new_ver.php");

// A version as the program writes its own: at most eight numbers of at most nine digits joined
// by dots, each perhaps written with leading zeros ("01.03.05" is 1.3.5). Anything else in the
// first field (an error page, a stray byte, a number no version ever had, nothing at all) is not
// an answer worth a notice.
bool LooksLikeVersion(const QString& text) {
    static const QRegularExpression version(QStringLiteral("^0*[0-9]{1,9}(\\.0*[0-9]{1,9}){0,7}$"));
    return version.match(text).hasMatch();
}

// The numbers of a version that LooksLikeVersion accepts.
QVector<qint64> versionNumbers(const QString& version) {
    QVector<qint64> numbers;
    for (const QString& part : version.split(u'.'))
        numbers.append(part.toLongLong());
    return numbers;
}

// The host must stay a host (with an optional port): nothing in it may change the path asked.
bool IsUsableHost(const QString& host) {
    const QUrl url(QStringLiteral("http://") + host, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && url.path().isEmpty() && !url.hasQuery() &&
           !url.hasFragment() && url.userInfo().isEmpty();
}

// Blanks and line breaks around the first field: a version written as a file ends with a line
// break, and some servers pad the field.
QString withoutBlanksAround(const QString& text) {
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace

UpdateCheck::Settings UpdateCheck::Settings::standard() {
    Settings settings;
    settings.host = ConfiguredHost();
    settings.programVersion = QStringLiteral(BLANKOVED_VERSION);
    settings.siteUrl = QStringLiteral(BLANKOVED_SITE_URL);
    return settings;
}

UpdateCheck::UpdateCheck(QObject* parent) : UpdateCheck(Settings::standard(), parent) {}

UpdateCheck::UpdateCheck(Settings settings, QObject* parent)
    : QObject(parent),
      m_settings(std::move(settings)),
      Timer1(new QTimer(this)),
      m_deadline(new QTimer(this)),
      IdHTTP1(new QTcpSocket(this)) {
    Timer1->setObjectName(QStringLiteral("Timer1"));
    IdHTTP1->setObjectName(QStringLiteral("IdHTTP1"));
    Timer1->setInterval(m_settings.firstInterval);
    connect(Timer1, &QTimer::timeout, this, &UpdateCheck::Timer1Timer);

    // A check that takes too long ends without a notice.
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] { finishCheck({}); });

    // The server is asked directly, never through a proxy the desktop may have configured.
    IdHTTP1->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    connect(IdHTTP1, &QTcpSocket::connected, this, [this] { IdHTTP1->write(m_request); });
    connect(IdHTTP1, &QTcpSocket::readyRead, this, [this] { readReply(false); });
    connect(IdHTTP1, &QTcpSocket::disconnected, this, [this] { readReply(true); });
    // A refused connection, an unknown host, a reset: the check ends. The server closing the
    // connection ends the reply instead.
    connect(IdHTTP1, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            readReply(true);
        else
            finishCheck({});
    });

    if (!m_settings.host.isEmpty())
        Timer1->start();
}

UpdateCheck::~UpdateCheck() {
    m_running = false;
    IdHTTP1->disconnect(this);
    IdHTTP1->abort();
}

QString UpdateCheck::ConfiguredHost() {
    if (qEnvironmentVariableIsSet(kUpdateHostVariable))
        return qEnvironmentVariable(kUpdateHostVariable).trimmed();
    return QStringLiteral(BLANKOVED_UPDATE_HOST);
}

QString UpdateCheck::QueryUrl(const QString& host, const QString& version, quint32 first,
                              quint32 second) {
    return QStringLiteral("http://") + host + kQueryPath + QStringLiteral("?curver=") + version +
           u'&' + QString::number(first) + QString::number(second);
}

bool UpdateCheck::IsNewerVersion(const QString& offered, const QString& programVersion) {
    if (!LooksLikeVersion(offered) || !LooksLikeVersion(programVersion))
        return false;
    const QVector<qint64> a = versionNumbers(offered);
    const QVector<qint64> b = versionNumbers(programVersion);
    // Number by number; a missing number counts as 0, so 1.3.4.0 is 1.3.4.
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const qint64 x = i < a.size() ? a.at(i) : 0;
        const qint64 y = i < b.size() ? b.at(i) : 0;
        if (x != y)
            return x > y;
    }
    return false;
}

UpdateCheck::Notice UpdateCheck::NoticeFor(const QString& reply, const QString& programVersion,
                                           const QString& siteUrl) {
    const QStringList fields = SplitText(reply, u'|');
    const QString newest = withoutBlanksAround(fields.at(0));
    if (!IsNewerVersion(newest, programVersion))
        return {};
    Notice notice;
    notice.text = QStringLiteral(
                      "Доступна новая версия программы: %1 (у вас %2).\r\nЕе можно "
                      "скачать на %3 в разделе \"Сервисы -> Бесплатное программное "
                      "обеспечение -> Разное\".")
                      .arg(newest, programVersion, siteUrl);
    notice.serverText = ServerTextShown(fields.size() > 1 ? fields.at(1) : QString());
    return notice;
}

QString UpdateCheck::ServerTextShown(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown = VisibleLines(withoutBlanksAround(shown));
    const bool cut = shown.size() > kMaxServerText;
    if (cut) {
        shown.truncate(kMaxServerText);
        // Never half of a character that takes two.
        if (shown.back().isHighSurrogate())
            shown.chop(1);
    }
    return cut ? shown + QStringLiteral("…") : shown;
}

void UpdateCheck::Timer1Timer() {
    // A check still waiting for its answer sets the next tick itself when it ends.
    if (!isRunning())
        UpdateNow();
}

void UpdateCheck::UpdateNow() {
    if (isRunning() || m_settings.host.isEmpty())
        return;

    // The two numbers keep any cache on the way from answering with an old reply.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const quint64 clock =
        quint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    const quint32 seed[2] = {quint32(clock), quint32(clock >> 32)};
    QRandomGenerator random(seed, 2);
    const quint32 first = random.bounded(kRandomBound);
    const quint32 second = random.bounded(kRandomBound);

    if (!IsUsableHost(m_settings.host)) {
        m_running = true;
        finishCheck({});
        return;
    }
    // The question as the program has always asked it; the connection closes after the reply.
    const QUrl url(QueryUrl(m_settings.host, m_settings.programVersion, first, second));
    m_request = "GET " + url.path(QUrl::FullyEncoded).toLatin1() + '?' +
                url.query(QUrl::FullyEncoded).toLatin1() + " HTTP/1.1\r\n" +
                "Host: " + url.authority(QUrl::FullyEncoded).toLatin1() + "\r\n" +
                "Accept: text/html, */*\r\n" +
                "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n" +
                "Connection: close\r\n\r\n";
    IdHTTP1->abort();
    m_received.clear();
    m_running = true;
    m_deadline->start(m_settings.timeout);
    IdHTTP1->connectToHost(url.host(), quint16(url.port(80)));
}

void UpdateCheck::readReply(bool closed) {
    if (!m_running)
        return;
    // A reply that has not ended within this many bytes is too long for a version: receiving
    // stops at once.
    constexpr qsizetype kLimit = 2 * (kMaxReplySize + kMaxHttpHeadSize);
    m_received += IdHTTP1->read(kLimit + 1 - m_received.size());
    const bool tooLong = m_received.size() > kLimit;
    const HttpReply reply = ParseHttpReply(m_received, closed, kMaxReplySize);
    if (reply.state == HttpReply::State::Incomplete && !tooLong)
        return;
    Notice notice;
    if (reply.state == HttpReply::State::Complete && reply.status >= 200 && reply.status < 300) {
        notice =
            NoticeFor(DecodeWindows1251(reply.body), m_settings.programVersion, m_settings.siteUrl);
    }
    finishCheck(notice);
}

void UpdateCheck::finishCheck(const Notice& notice) {
    if (!m_running)
        return;
    m_running = false;
    m_received.clear();
    m_deadline->stop();
    IdHTTP1->abort();
    // The next check comes a full interval after this one ended, whatever its outcome.
    Timer1->start(m_settings.repeatInterval);
    if (!notice.text.isEmpty())
        emit newVersionAvailable(notice.text, notice.serverText);
    emit checkFinished();
}
