/*
 * Parses an HTTP/1.x reply from everything received so far, rereading from the start on each call
 * and returning Incomplete until enough bytes arrive. It reads the status line, stops at once for
 * a status outside 2xx, and scans the headers for Content-Length and Transfer-Encoding. It then
 * takes the body by that length, by chunks through chunkedBody, or up to the connection's close.
 * Limits on the head and body turn oversized input into TooLarge instead of waiting for more.
 */
#include "services/httpreply.h"

#include <QList>
#include <limits>

namespace {

using State = HttpReply::State;

// This is half the range of qint64, so adding a body size or 2 to a parsed length cannot overflow.
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max() / 2;

HttpReply withState(State state) {
    HttpReply reply;
    reply.state = state;
    return reply;
}

// A number of the digits (hex when `base` is 16) alone, at most `limit`; -1 when there is none
// or it is larger.
qint64 number(QByteArray text, int base, qint64 limit) {
    text = text.trimmed();
    // More than 16 characters is refused before conversion. The '+' check keeps only bare digits,
    // because toLongLong accepts a sign. For example, "1A" in base 16 gives 26.
    if (text.isEmpty() || text.size() > 16)
        return -1;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, base);
    return ok && value >= 0 && value <= limit && !text.startsWith('+') ? value : -1;
}

// The next line from `pos` up to LF (a CR before it dropped); false when the LF is not there yet.
bool nextLine(const QByteArray& bytes, qsizetype& pos, QByteArray& line) {
    const qsizetype lf = bytes.indexOf('\n', pos);
    if (lf < 0)
        return false;
    line = bytes.mid(pos, lf - pos);
    if (line.endsWith('\r'))
        line.chop(1);
    pos = lf + 1;
    return true;
}

// Undoes the chunked transfer coding of the body that starts at `pos`.
HttpReply chunkedBody(const QByteArray& bytes, qsizetype pos, bool closed, qsizetype maxBody) {
    HttpReply reply;
    QByteArray line;
    for (;;) {
        // Each chunk is a hex size line, the data, and then an empty line. For example,
        // "5\r\nhello\r\n0\r\n" gives the body "hello". A line missing before the close means more
        // bytes may come; a line missing after it means the reply was cut off.
        if (!nextLine(bytes, pos, line))
            return withState(closed ? State::Broken : State::Incomplete);
        const qsizetype semicolon = line.indexOf(';');
        const qint64 size = number(semicolon < 0 ? line : line.left(semicolon), 16, kNoLimit);
        if (size < 0)
            return withState(State::Broken);
        if (size == 0) {
            reply.state = State::Complete;  // trailers, if any, say nothing the check needs
            return reply;
        }
        if (reply.body.size() + size > maxBody)
            return withState(State::TooLarge);
        // The data and its CRLF are awaited together, so a chunk is never taken half-received.
        if (bytes.size() - pos < size + 2)
            return withState(closed ? State::Broken : State::Incomplete);
        reply.body += bytes.mid(pos, size);
        pos += size;
        if (!nextLine(bytes, pos, line) || !line.isEmpty())
            return withState(State::Broken);
    }
}

}  // namespace

HttpReply ParseHttpReply(const QByteArray& received, bool closed, qsizetype maxBody) {
    qsizetype pos = 0;
    QByteArray line;
    // With no complete status line yet, the reply is TooLarge once the bytes pass the head limit,
    // Broken if the connection closed, and otherwise still arriving.
    if (!nextLine(received, pos, line))
        return withState(received.size() > kMaxHttpHeadSize ? State::TooLarge
                         : closed                           ? State::Broken
                                                            : State::Incomplete);
    // "HTTP/1.1 200 OK"
    const QList<QByteArray> statusLine = line.split(' ');
    if (statusLine.size() < 2 || !statusLine.at(0).startsWith("HTTP/1.") ||
        statusLine.at(1).size() != 3)
        return withState(State::Broken);
    const qint64 status = number(statusLine.at(1), 10, 999);
    if (status < 100)
        return withState(State::Broken);
    HttpReply reply;
    reply.status = int(status);
    // Statuses 100–199 also fall outside 2xx, so an interim reply ends parsing here.
    if (status < 200 || status > 299) {
        reply.state = State::Complete;
        return reply;
    }

    qint64 length = -1;
    bool chunked = false;
    for (;;) {
        // This is checked before each header line, so many short lines hit the limit just as one
        // overlong line does.
        if (pos > kMaxHttpHeadSize)
            return withState(State::TooLarge);
        if (!nextLine(received, pos, line))
            return withState(received.size() > kMaxHttpHeadSize ? State::TooLarge
                             : closed                           ? State::Broken
                                                                : State::Incomplete);
        if (line.isEmpty())
            break;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return withState(State::Broken);
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed().toLower();
        if (name == "transfer-encoding") {
            // Only the last Transfer-Encoding header counts, and only whether its value ends in
            // "chunked". For example, "gzip, chunked" counts as chunked.
            chunked = value.endsWith("chunked");
        } else if (name == "content-length") {
            const qint64 n = number(value, 10, kNoLimit);
            // Repeated Content-Length headers are accepted only when they agree.
            if (n < 0 || (length >= 0 && n != length))
                return withState(State::Broken);
            length = n;
        }
    }
    if (pos > kMaxHttpHeadSize)
        return withState(State::TooLarge);

    // Chunked coding wins over any Content-Length.
    if (chunked) {
        HttpReply body = chunkedBody(received, pos, closed, maxBody);
        body.status = reply.status;
        return body;
    }
    const qsizetype available = received.size() - pos;
    if (length >= 0) {
        if (length > maxBody)
            return withState(State::TooLarge);
        if (available < length)
            return withState(closed ? State::Broken : State::Incomplete);
        reply.body = received.mid(pos, length);
        reply.state = State::Complete;
        return reply;
    }
    // Without a length the body runs to the end of the connection.
    if (available > maxBody)
        return withState(State::TooLarge);
    // A body without a length cannot be known to be complete until the connection closes.
    if (!closed)
        return withState(State::Incomplete);
    reply.body = received.mid(pos);
    reply.state = State::Complete;
    return reply;
}
