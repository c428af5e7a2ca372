// What an update server may send: the HTTP reply read as it arrives (the first byte tells
// whether the connection was closed after it) and the notice made from its body.
#include <QStringDecoder>

#include "fuzzsupport.h"
#include "services/httpreply.h"
#include "services/updatecheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool closed = data[0] & 1;
    const QByteArray received = FuzzInput(data + 1, size - 1);
    constexpr qsizetype kMaxBody = 1024;
    const HttpReply reply = ParseHttpReply(received, closed, kMaxBody);
    if (reply.state == HttpReply::State::Complete) {
        FUZZ_CHECK(reply.status >= 100 && reply.status <= 999);
        FUZZ_CHECK(reply.body.size() <= kMaxBody);
    }
    if (closed)
        FUZZ_CHECK(reply.state != HttpReply::State::Incomplete);
    // The same bytes as a body: a notice names a greater version than this program's, in the
    // program's own words, and the server's text beside it is bounded.
    QStringDecoder decoder("windows-1251");
    const QString text = decoder.decode(received);
    const UpdateCheck::Notice notice =
        UpdateCheck::NoticeFor(text, QStringLiteral("1.3.4"), QStringLiteral("http://site"));
    FUZZ_CHECK(notice.text.isEmpty() ||
               notice.text.startsWith(QStringLiteral("Доступна новая версия")));
    FUZZ_CHECK(notice.serverText.size() <= UpdateCheck::kMaxServerText + 1);
    return 0;
}
