#include "support/MainWindowFixture.h"

#include "app/ProgramBody.h"
#include "app/TMainFormQL.h"
#include "areas/face/TBigDigits.h"
#include "areas/series/TSerieAutomatique.h"
#include "platform/Printers.h"
#include "platform/SoundCues.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"
#include "support/TypedText.h"
#include "support/VirtualPrinter.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void MainWindowFixture::SetUp()
{
    ProgramFolderFixture::SetUp();
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_clock = std::make_unique<TestClock>();
    Printers::setSystemSourceForTests([] { return Printers::SystemList{}; }, true);
    SoundCues::setOutput([this](const SoundCues::Played &p) { m_cues.append(p.name); });
    // The pointer starts away from every window: where an earlier test left it, a window that
    // hides would send the control below it an enter event (and its hover cue).
    QCursor::setPos(QPoint(-10000, -10000));
}

void MainWindowFixture::TearDown()
{
    delete m_window;
    m_window = nullptr;
    // The output set in SetUp() holds this fixture and must not outlive it.
    SoundCues::setOutput({});
    Printers::resetForTests();
    m_clock.reset();
    m_prompter.reset();
    ProgramFolderFixture::TearDown();
}

bool MainWindowFixture::create()
{
    m_window = new TMainFormQL;
    const bool ok = m_window->FormCreate(nullptr);
    // Runs even when FormCreate failed; the caller learns of that only from the result.
    ProgramBody::createStartupWindows(*m_window);
    return ok;
}

void MainWindowFixture::settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void MainWindowFixture::show()
{
    m_window->show();
    settle();
}

void MainWindowFixture::startWithFormatChosen()
{
    giveSettings(formatChosen());
    ASSERT_TRUE(create());
    show();
}

void MainWindowFixture::startOnVirtualPrinter(const QByteArray &settings)
{
    // Replaces the empty printer list from SetUp(), before the window is created.
    VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), 600, 71, 95, chequePdf());
    giveSettings(settings);
    ASSERT_TRUE(create());
    show();
    QApplication::setActiveWindow(w());
}

QString MainWindowFixture::label(const char *name) const
{
    return w()->ctl<QLabel>(QString::fromLatin1(name))->text();
}

void MainWindowFixture::close()
{
    m_window->close();
    // Called by hand between the close and the delete, which do not call it here. The pointer is
    // then cleared so that TearDown() does not delete the window twice, and w() is null from here
    // on.
    m_window->FormDestroy();
    delete m_window;
    m_window = nullptr;
    settle();
}

QLineEdit *MainWindowFixture::edit(const char *name) const
{
    return w()->ctl<QLineEdit>(QString::fromLatin1(name));
}

void MainWindowFixture::trigger(const char *item) const
{
    w()->ctl<QAction>(QString::fromLatin1(item))->trigger();
}

void MainWindowFixture::runSeriesDebugPass() const
{
    ModalDriver driver;
    // The step is queued before the trigger, because the trigger returns only when the dialog's
    // modal run ends; the driver acts from inside that run.
    driver.then(QStringLiteral("SerieAutomatique"), [&](QDialog *d) {
        auto &runner = *static_cast<TSerieAutomatique *>(d);
        QTest::mouseClick(runner.findChild<QPushButton *>(QStringLiteral("BtnPrintChq_DEBUG")), Qt::LeftButton);
        // Takes the loop's next step directly instead of waiting for the timer, and only if the
        // loop is still running.
        if (auto *loop = runner.findChild<QTimer *>(QStringLiteral("TimerBoucle")); loop->isActive())
            runner.TimerBoucleTimer();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    trigger("SerieAuto");
    // Without this, a dialog that never opened would pass unnoticed.
    EXPECT_EQ(driver.ran(), 1);
}

void MainWindowFixture::type(const char *field, const QString &keys) const
{
    typeOver(edit(field), keys);
}
