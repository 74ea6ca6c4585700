#include "support/KilledWrite.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

void killedWithTemporaryFile(const QString &fileTemplate)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        // A child draws from the generator state it was forked with: move it on for a new name.
        for (int k = 0; k < 8; ++k)
            QRandomGenerator::global()->generate();
        const pid_t pid = fork();
        if (pid == 0) {
            QTemporaryFile part(fileTemplate);
            part.setAutoRemove(false);
            if (part.open() && !part.fileName().isEmpty())
                part.write("nouveau contenu");
            part.flush();
            // Only the six letters drawn in place of the X's count, not the name around them.
            const QString drawn = QFileInfo(part.fileName())
                                      .fileName()
                                      .mid(QFileInfo(fileTemplate).fileName().indexOf(QStringLiteral("XXXXXX")), 6);
            if (drawn == drawn.toLower() || drawn == drawn.toUpper()) {
                part.remove();
                _exit(3);
            }
            ::raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {
        }
        if (WIFSIGNALED(status))
            return;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    }
    FAIL() << "no temporary name of both cases";
}
