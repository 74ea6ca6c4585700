#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// One HTTP GET that waits for its answer in a local event loop (the window keeps painting and
// answering) and gives up after a time-out, so a slow or silent server never freezes anything.
// Whatever the server sends, what is held stays small: an answer whose headers or body outgrow
// their caps counts as no answer.
class HttpGet
{
public:
    struct Result {
        bool ok = false; // an answer came, whatever its status
        int status = 0;  // the HTTP status, 0 without an answer
        QByteArray body; // what was received, even on an error status
    };

    // Never served from a cache. A body over kMaxBytes is refused. A redirect is followed only
    // on the server of url (its host, on its port or from one default port to the other, as from
    // http to https); one elsewhere counts as no answer.
    static Result get(const QUrl &url, const QByteArray &userAgent);
    // Whether the server can be reached: the connection it takes is its answer, so no page is asked
    // and however slow, large or refused a page would be, it does not count.
    static bool answers(const QUrl &url, const QByteArray &userAgent);

    // The time-out of one request, in milliseconds, redirects included; tests shorten it.
    static int timeoutMs();
    static void setTimeoutMs(int ms);

    static constexpr int kDefaultTimeoutMs = 10000;
    static constexpr qint64 kMaxBytes = 1 << 20;
};
