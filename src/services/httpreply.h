#pragma once

#include <QByteArray>

// The reply of a web server to one plain HTTP/1.1 question, read from the bytes received so far.
// The update check asks its question itself over one connection, so that it is asked exactly
// once, and reads the answer with this.
struct HttpReply {
    enum class State {
        Incomplete,  // more bytes are needed
        Complete,    // status and body are known
        Broken,      // not an HTTP reply, or cut off before its end
        TooLarge,    // the head or the body is longer than allowed
    };
    State state = State::Incomplete;
    int status = 0;   // 200 for "HTTP/1.1 200 OK"
    QByteArray body;  // the body with any chunked transfer coding undone (when Complete)
};

constexpr qsizetype kMaxHttpHeadSize = 16 * 1024;

// Reads `received`, everything the server sent so far; `closed` tells that the server closed the
// connection after it, which ends a body without a length. A body longer than `maxBody` bytes
// makes the reply TooLarge; a reply whose status is not 2xx is Complete as soon as its status
// line is there, with an empty body.
HttpReply ParseHttpReply(const QByteArray& received, bool closed, qsizetype maxBody);
