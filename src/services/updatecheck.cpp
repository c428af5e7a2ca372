#include "services/updatecheck.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <chrono>

#include "records/graduaterecord.h"

namespace {

const char kUpdateHostVariable[] = "BLANKOVED_UPDATE_HOST";
const QString kQueryPath = QStringLiteral("/services/blankoved/new_ver.php");

// A version as the program writes its own: numbers joined by dots. Anything else in the first
// field (an error page, a stray byte, nothing at all) is not an answer worth a notice.
bool LooksLikeVersion(const QString& text) {
    static const QRegularExpression version(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    return text.size() <= 32 && version.match(text).hasMatch();
}

// The host must stay a host (with an optional port): nothing in it may change the path asked.
bool IsUsableHost(const QString& host) {
    const QUrl url(QStringLiteral("http://") + host, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && url.path().isEmpty() && !url.hasQuery() &&
           !url.hasFragment() && url.userInfo().isEmpty();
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
      m_network(new QNetworkAccessManager(this)) {
    Timer1->setObjectName(QStringLiteral("Timer1"));
    m_network->setObjectName(QStringLiteral("IdHTTP1"));
    Timer1->setInterval(m_settings.firstInterval);
    connect(Timer1, &QTimer::timeout, this, &UpdateCheck::Timer1Timer);

    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply)
            m_reply->abort();
    });

    // The server is asked directly, never through a proxy the desktop may have configured.
    m_network->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));

    if (!m_settings.host.isEmpty())
        Timer1->start();
}

UpdateCheck::~UpdateCheck() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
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

QString UpdateCheck::NoticeFor(const QString& reply, const QString& programVersion,
                               const QString& siteUrl) {
    const QStringList fields = SplitText(reply, u'|');
    const QString& newest = fields.at(0);
    if (newest == programVersion || !LooksLikeVersion(newest))
        return QString();
    const QString news = fields.size() > 1 ? fields.at(1) : QString();
    return QStringList{
        QStringLiteral("Доступна новая версия программы."),
        news,
        QStringLiteral("Ее можно скачать на ") + siteUrl +
            QStringLiteral(" в разделе \"Сервисы -> Бесплатное программное обеспечение -> "
                           "Разное\"."),
    }
        .join(QStringLiteral("\r\n"));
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
        finishCheck(QString());
        return;
    }
    QNetworkRequest request(
        QUrl(QueryUrl(m_settings.host, m_settings.programVersion, first, second)));
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // The check keeps nothing between runs: no cookies are sent or kept.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

    m_body.clear();
    m_tooLarge = false;
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateCheck::readReply);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::replyFinished);
    m_deadline->start(m_settings.timeout);
}

void UpdateCheck::readReply() {
    if (!m_reply)
        return;
    m_body += m_reply->read(kMaxReplySize + 1 - m_body.size());
    if (m_body.size() > kMaxReplySize) {
        // No version reply is this long: stop receiving at once.
        m_tooLarge = true;
        m_reply->abort();
    }
}

void UpdateCheck::replyFinished() {
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    if (!m_tooLarge && reply->isOpen()) {
        m_body += reply->read(kMaxReplySize + 1 - m_body.size());
        m_tooLarge = m_body.size() > kMaxReplySize;
    }
    m_reply = nullptr;
    m_deadline->stop();
    reply->disconnect(this);
    reply->deleteLater();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString notice;
    if (!m_tooLarge && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        QStringDecoder decoder("windows-1251");
        const QString text = decoder.decode(m_body);
        if (decoder.isValid() && !decoder.hasError())
            notice = NoticeFor(text, m_settings.programVersion, m_settings.siteUrl);
    }
    m_body.clear();
    finishCheck(notice);
}

void UpdateCheck::finishCheck(const QString& notice) {
    // The next check comes a full interval after this one ended, whatever its outcome.
    Timer1->start(m_settings.repeatInterval);
    if (!notice.isEmpty())
        emit newVersionAvailable(notice);
    emit checkFinished();
}
