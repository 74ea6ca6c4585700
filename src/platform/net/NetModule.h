#pragma once

#include "platform/HttpGet.h"

// The entry points of the network module (libquillane_net.so, beside the executable). The module
// alone links Qt Network, loaded at the first online request rather than at start. Both sides
// are built together: the signatures are checked by the compiler through this header.

extern "C" {
// One GET as HttpGet::get describes it, with its time-out; with reachOnly, as HttpGet::answers.
void quillaneHttpGet(const QUrl &url, const QByteArray &userAgent, int timeoutMs, bool reachOnly,
                     HttpGet::Result &result);
// The address on the machine's network, empty when there is none.
void quillaneLocalIp(QString &address);
}

using QuillaneHttpGet = void (*)(const QUrl &, const QByteArray &, int, bool, HttpGet::Result &);
using QuillaneLocalIp = void (*)(QString &);
