#include "platform/HttpGet.h"

#include "platform/ProgramModule.h"
#include "platform/net/NetModule.h"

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

    static const auto fetch =
        reinterpret_cast<QuillaneHttpGet>(ProgramModule::resolve("quillane_net", "quillaneHttpGet"));
    if (fetch) // without the network module there is no answer, as without a network
        fetch(url, userAgent, s_timeoutMs, result);
    return result;
}
