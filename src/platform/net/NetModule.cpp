#include "platform/net/NetModule.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

extern "C" Q_DECL_EXPORT void quillaneHttpGet(const QUrl &url, const QByteArray &userAgent, int timeoutMs,
                                              HttpGet::Result &result)
{
    constexpr qint64 kMaxBytes = HttpGet::kMaxBytes;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);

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
    deadline.start(timeoutMs);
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
}

extern "C" Q_DECL_EXPORT void quillaneLocalIp(QString &address)
{
    // The last IPv4 address of an interface that is up and not the loopback; the host name's own
    // address when there is none.
    QString last;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &nic : interfaces) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : nic.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                last = entry.ip().toString();
    }
    if (last.isEmpty()) {
        const QHostInfo host = QHostInfo::fromName(QHostInfo::localHostName());
        for (const QHostAddress &hostAddress : host.addresses())
            if (hostAddress.protocol() == QAbstractSocket::IPv4Protocol)
                last = hostAddress.toString();
    }
    address = last;
}
