/*
 * Tests the memory figures and the About, Credits and Licence windows. The memory test parses
 * report text of its own, so its results do not depend on the machine. The window tests queue
 * their checks on a ModalDriver before triggering the menu item, because a modal window holds up
 * the caller until it closes. Each check ends with Esc, ran() proves that it took place, and the
 * recorded cues show how often the sound played.
 */
#include "app/TAboutBox.h"
#include "app/TCredit.h"
#include "app/TLicence.h"
#include "app/TMainFormQL.h"
#include "core/program/MemoryFacts.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

TEST(MemoryFacts, SixtyFourBitFiguresFromTheKernelReport)
{
    // A quarter of the total is available, so the load is 75 %. Working from the 1000 kB of
    // MemFree would give nearly 100.
    const MemoryFacts f = MemoryFacts::parse("MemTotal:       67108864 kB\nMemFree:  1000 kB\nMemAvailable:   "
                                             "16777216 kB\n");
    // The product is 2^36, which does not fit in 32 bits.
    EXPECT_EQ(f.totalBytes, 67108864ull * 1024) << "64 GiB does not wrap";
    EXPECT_EQ(f.loadPercent(), 75);
    EXPECT_EQ(MemoryFacts::kilobytes(f.totalBytes, QLocale::c()), QStringLiteral("67,108,864 Ko"));
    const QLocale fr(QLocale::French, QLocale::France);
    // The separator comes from the locale rather than being typed, so the test holds whichever
    // space character Qt's locale data uses.
    EXPECT_EQ(MemoryFacts::kilobytes(2097152ull * 1024, fr),
              QStringLiteral("2") + fr.groupSeparator() + QStringLiteral("097") + fr.groupSeparator() +
                  QStringLiteral("152 Ko"));
    // Without MemAvailable the load comes from MemFree: 750 of 1000 kB used is 75 %.
    EXPECT_EQ(MemoryFacts::parse("MemTotal: 1000 kB\nMemFree: 250 kB\n").loadPercent(), 75)
        << "an older kernel gives only the free memory";
    // An empty report has no total; the load must be 0 rather than a division by zero.
    EXPECT_EQ(MemoryFacts::parse("").loadPercent(), 0);
}

class InformationWindowsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        startWithFormatChosen();
    }
    static void escape(QDialog *d)
    {
        QWidget *focus = QApplication::focusWidget();
        // Esc goes to the focused widget when it is inside the dialog, as from a keyboard, so a
        // field that kept the key to itself would fail the check.
        QTest::keyClick(focus && d->isAncestorOf(focus) ? focus : d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << "Esc closes " << d->objectName().toStdString();
    }
};

TEST_F(InformationWindowsTest, TheAboutBoxFillsItsFactsAtEveryShowing)
{
    // One variable is unset and one is set, to check that a missing value leaves its label empty
    // and a present one is shown as it is.
    qunsetenv("PROCESSOR_REVISION");
    qputenv("PROCESSOR_IDENTIFIER", "x86_64 Family 6");
    for (int i = 0; i < 2; ++i) {
        ModalDriver act;
        act.thenOn<TAboutBox>([&](TAboutBox *d) {
            auto text = [d](const char *name) { return d->findChild<QLabel *>(QString::fromLatin1(name))->text(); };
            EXPECT_TRUE(text("PhysMem").endsWith(QStringLiteral(" Ko"))) << text("PhysMem").toStdString();
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+ %$")).match(text("FreeRes")).hasMatch());
            EXPECT_EQ(text("lblRevision"), QString());
            EXPECT_EQ(text("lblIdentifier"), QStringLiteral("x86_64 Family 6"));
            const QSize screen = QGuiApplication::primaryScreen()->size();
            EXPECT_EQ(text("lblResoEcran"),
                      QStringLiteral("Résolution écran : %1 x %2 pixels.").arg(screen.width()).arg(screen.height()));
            EXPECT_EQ(text("Version"), QStringLiteral("v 6.2.0"));
            escape(d);
        });
        trigger("Apropos1");
        ASSERT_EQ(act.ran(), 1);
    }
    EXPECT_EQ(cues().count("Ring06.wav"), 2);
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // follow.
    qunsetenv("PROCESSOR_IDENTIFIER");
}

TEST_F(InformationWindowsTest, CreditsAndLicenceSoundOnceAndCloseWithEsc)
{
    ModalDriver credits;
    credits.thenOn<TCredit>([&](TCredit *d) {
        const QString text = d->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("       ---  SINCÈRES REMERCIEMENTS  ---")));
        for (const char *project : {"Qt", "libjpeg", "zlib", "Liberation"})
            EXPECT_TRUE(text.contains(QLatin1String(project))) << project;
        escape(d);
    });
    trigger("ppmCredits");
    ASSERT_EQ(credits.ran(), 1);
    EXPECT_EQ(cues().count("Ring06.wav"), 1);

    ModalDriver licence;
    licence.thenOn<TLicence>([&](TLicence *d) {
        const QString text = d->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("LICENCE MIT")));
        EXPECT_TRUE(text.contains(QStringLiteral("SANS GARANTIE D'AUCUNE SORTE")));
        EXPECT_TRUE(d->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->isReadOnly());
        escape(d);
    });
    trigger("Licence1");
    ASSERT_EQ(licence.ran(), 1);
    // The count goes on from the credits, so 2 means one sound for the licence.
    EXPECT_EQ(cues().count("Ring06.wav"), 2);
}

// Keeps the plain fixture, whose SetUp does not start with a chosen format, so the test itself
// decides how far the main window gets.
class UnpaintedWindowTest : public MainWindowFixture
{
};

TEST_F(UnpaintedWindowTest, CreditsAndLicenceMadeBeforeTheFirstPaintMakeNoSound)
{
    giveSettings(formatChosen());
    // The window is created but never shown here, so it has not been painted when the two dialogs
    // are made.
    ASSERT_TRUE(create());
    TCredit quiet(w(), *w());
    TLicence quieter(w(), *w());
    EXPECT_EQ(cues().count("Ring06.wav"), 0);
}
