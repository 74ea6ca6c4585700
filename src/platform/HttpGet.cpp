#include "platform/HttpGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
int s_timeoutMs = HttpGet::kDefaultTimeoutMs;
}

int HttpGet::timeoutMs()
{
    return s_timeoutMs;
}

void HttpGet::setTimeoutMs(int ms)
{
    s_timeoutMs = ms > 0 ? ms : kDefaultTimeoutMs;
}

HttpGet::Result HttpGet::get(const QUrl &url, const QByteArray &userAgent)
{
    Result result;
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return result;

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(s_timeoutMs);

    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, &result] {
        // A runaway answer is cut rather than held whole in memory.
        const QByteArray chunk = reply->read(kMaxBytes - result.body.size());
        result.body += chunk;
        if (result.body.size() >= kMaxBytes)
            reply->abort();
    });
    deadline.start(s_timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    if (result.body.size() < kMaxBytes)
        result.body += reply->read(kMaxBytes - result.body.size());
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An error status still brings its page; a cut or time-out brings nothing usable.
    result.ok = result.status != 0 && reply->error() != QNetworkReply::OperationCanceledError &&
                reply->error() != QNetworkReply::RemoteHostClosedError;
    if (!result.ok)
        result.body.clear();
    delete reply;
    return result;
}
