#pragma once

#include <QtGlobal>

#include <functional>

class QProcess;

// Real write failures, as on a full disk: in a child process whose files cannot grow past the
// limit (RLIMIT_FSIZE, SIGXFSZ ignored), a write past it fails with EFBIG through the whole
// stack, Qt's buffering included, which an injected refusal skips.

// Runs fn in a forked child under the limit and returns what fn returned, or -1 when the child
// died. fn must not show windows; it may read and write files and use Qt Core.
int runWithFileSizeLimit(qint64 limitBytes, const std::function<int()> &fn);

// Puts the limit on a QProcess before it starts (the real program run as a process).
void limitFileSize(QProcess &process, qint64 limitBytes);

// The limit on this very process while the object lives, for the windows a forked child cannot
// show: only the soft limit is lowered, so it can be lifted again. Files written meanwhile by the
// test itself are bound by it too.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(qint64 limitBytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

private:
    unsigned long long m_softBefore;
    void (*m_handlerBefore)(int);
};
