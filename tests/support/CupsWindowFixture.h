#pragma once

#include "support/MainWindowFixture.h"
#include "support/PrivateCupsScheduler.h"

#include <QStringList>

#include <memory>

// The main window's fixture with a CUPS scheduler of the test's own, for the cases that print
// through CUPS. Without cupsd installed the case is skipped.
class CupsWindowFixture : public MainWindowFixture
{
protected:
    void TearDown() override;

    // Starts the scheduler with these queues, each capturing what it prints, and makes the
    // program read its printer list from it. The caller returns when the case was skipped or failed.
    void startCups(const QStringList &queues);

    std::unique_ptr<PrivateCupsScheduler> m_cups;
};
