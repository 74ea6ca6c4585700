/*
 * Lowers the file size limit in a forked child, in a QProcess's child or in the running process.
 * Children lose the hard limit too and end with it; the scoped form saves the soft limit and the
 * signal handler and puts both back.
 */
#include "support/FileSizeLimit.h"

#include <QProcess>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void applyLimit(qint64 limitBytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(limitBytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

int runWithFileSizeLimit(qint64 limitBytes, const std::function<int()> &fn)
{
    const pid_t pid = fork();
    if (pid == 0) {
        applyLimit(limitBytes);
        int code = 125;
        try {
            code = fn();
        } catch (...) {
        }
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run and be flushed twice.
        _exit(code);
    }
    if (pid < 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // An exit status keeps eight bits: 256 from fn comes back as 0, and an fn that throws gives
    // 125.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void limitFileSize(QProcess &process, qint64 limitBytes)
{
    // Runs between fork and exec; the limit and the ignored signal both survive exec.
    process.setChildProcessModifier([limitBytes] { applyLimit(limitBytes); });
}

ScopedFileSizeLimit::ScopedFileSizeLimit(qint64 limitBytes)
{
    m_handlerBefore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_softBefore = limit.rlim_cur;
    limit.rlim_cur = static_cast<rlim_t>(limitBytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_softBefore);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_handlerBefore);
}
