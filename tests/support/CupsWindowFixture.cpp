/*
 * Gives a window test its own CUPS scheduler for the length of the case.
 */
#include "support/CupsWindowFixture.h"

#include "platform/Printers.h"

#include <gtest/gtest.h>

void CupsWindowFixture::TearDown()
{
    MainWindowFixture::TearDown();
    // Destroyed only after the base class has deleted the window, so the window never outlives its
    // scheduler; after a skipped case the pointer is null and this does nothing.
    m_cups.reset();
}

void CupsWindowFixture::startCups(const QStringList &queues)
{
    if (!PrivateCupsScheduler::installed())
        GTEST_SKIP() << "cupsd is not installed (Debian packages cups-daemon and cups-client)";
    m_cups = std::make_unique<PrivateCupsScheduler>();
    QString error;
    ASSERT_TRUE(m_cups->start(&error)) << error.toStdString();
    for (const QString &queue : queues)
        ASSERT_TRUE(m_cups->addQueue(queue, PrivateCupsScheduler::Backend::Capture)) << queue.toStdString();
    // The printer list is the scheduler's, read when the program starts.
    Printers::resetForTests();
}
