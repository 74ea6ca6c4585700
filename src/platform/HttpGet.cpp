/*
 * Checks the URL, then hands the request to a function resolved from the network module; get and
 * answers differ only in the reachOnly flag and share one time-out.
 */
#include "platform/HttpGet.h"

#include "platform/ProgramModule.h"
#include "platform/net/NetModule.h"

namespace {
int s_timeoutMs = HttpGet::kDefaultTimeoutMs;

HttpGet::Result fetch(const QUrl &url, const QByteArray &userAgent, bool reachOnly)
{
    HttpGet::Result result;
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return result;

    // Looked up once, at the first URL that passes the check; a null result is kept too, never
    // retried.
    static const auto get =
        reinterpret_cast<QuillaneHttpGet>(ProgramModule::resolve("quillane_net", "quillaneHttpGet"));
    if (get) // without the network module there is no answer, as without a network
        get(url, userAgent, s_timeoutMs, reachOnly, result);
    return result;
}
} // namespace

int HttpGet::timeoutMs()
{
    return s_timeoutMs;
}

void HttpGet::setTimeoutMs(int ms)
{
    // Zero or a negative value restores the default, 10000 ms.
    s_timeoutMs = ms > 0 ? ms : kDefaultTimeoutMs;
}

HttpGet::Result HttpGet::get(const QUrl &url, const QByteArray &userAgent)
{
    return fetch(url, userAgent, false);
}

bool HttpGet::answers(const QUrl &url, const QByteArray &userAgent)
{
    return fetch(url, userAgent, true).ok;
}
