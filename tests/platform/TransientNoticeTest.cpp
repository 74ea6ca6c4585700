/*
 * Tests two notices that hold their caller for a number of short pauses: one without a button, one
 * with OK. TestClock records the length of each pause and calls onSleep with its index, which is
 * where a test can inspect the dialog, click it or throw while the notice is up. Once the call
 * returns, the recorded pauses and the remaining top-level widgets show how it ended.
 */
#include "platform/TransientNotice.h"
#include "support/QtPrinters.h"
#include "support/TestClock.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {
QDialog *visibleNotice()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(TransientNotice::kObjectName) && w->isVisible())
            return qobject_cast<QDialog *>(w);
    return nullptr;
}

// Counts hidden notices too, so a dialog that was closed but not deleted is still caught.
bool anyNoticeLeft()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(TransientNotice::kObjectName))
            return true;
    return false;
}
} // namespace

TEST(TransientNotice, FixedPaceLasts201PausesOf10MsThenGoes)
{
    TestClock clock;
    QPointer<QDialog> seen;
    clock.onSleep = [&](int index) {
        if (index != 0)
            return;
        seen = visibleNotice();
        // A failed ASSERT leaves just this lambda; the notice goes on with its remaining pauses.
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->windowTitle(), QStringLiteral("Gestion des ressources sonores..."));
        EXPECT_EQ(seen->height(), 110);
        EXPECT_TRUE(seen->windowFlags() & Qt::Tool);
        EXPECT_TRUE(seen->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(seen->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(seen->isModal());
        EXPECT_EQ(seen->findChild<QLabel *>(QStringLiteral("Image")), nullptr);
        EXPECT_EQ(seen->findChild<QPushButton *>(), nullptr);
        // The text was given with \r\n and the label holds \n alone.
        EXPECT_EQ(seen->findChild<QLabel *>(QStringLiteral("Message"))->text(), QStringLiteral("\nTexte"));
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // manhattanLength() adds the horizontal and vertical offsets, so one pixel off in both
        // directions still passes.
        EXPECT_LE((seen->frameGeometry().center() - centre).manhattanLength(), 2);
    };
    TransientNotice::showFixedPace(QStringLiteral("\r\nTexte"), QStringLiteral("Gestion des ressources sonores..."));
    // 201 pauses of 10 ms keep the notice up for about 2 s.
    EXPECT_EQ(clock.sleeps(), std::vector<int>(201, 10));
    EXPECT_TRUE(seen.isNull());
    EXPECT_FALSE(anyNoticeLeft());
}

class NoticeWithOk : public ::testing::Test
{
protected:
    TransientNotice::WithOk notice()
    {
        TransientNotice::WithOk n;
        n.text = QStringLiteral("Connexion Internet absente.");
        n.caption = QStringLiteral("Vérification...");
        n.type = TransientNotice::Type::Warning;
        n.width = 300;
        n.height = 120;
        n.cue = [this] {
            ++cues;
            EXPECT_EQ(visibleNotice(), nullptr); // the cue comes before the dialog
        };
        return n;
    }
    TestClock clock;
    NoticePace pace;
    int cues = 0;
};

TEST_F(NoticeWithOk, UntouchedItWaits101PausesOf20Ms)
{
    clock.onSleep = [&](int index) {
        if (index != 0)
            return;
        QDialog *d = visibleNotice();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->size(), QSize(300, 120));
        EXPECT_NE(d->findChild<QLabel *>(QStringLiteral("Image")), nullptr);
        const QPushButton *ok = d->findChild<QPushButton *>(QStringLiteral("OK"));
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_EQ(ok->y(), 60);
        // With a button 80 pixels wide, for example, x would be (300 - 80) / 2 = 110.
        EXPECT_EQ(ok->x(), (300 - ok->width()) / 2);
    };
    TransientNotice::showWithOk(pace, notice());
    EXPECT_EQ(cues, 1);
    EXPECT_EQ(clock.sleeps(), std::vector<int>(101, 20));
    EXPECT_FALSE(anyNoticeLeft());
}

TEST_F(NoticeWithOk, AfterOkTheRemainingRoundsRunWithoutPause)
{
    clock.onSleep = [&](int index) {
        if (index == 10)
            QTest::mouseClick(visibleNotice()->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    };
    TransientNotice::showWithOk(pace, notice());
    // The click comes during pause 10, whose 20 ms are already recorded. Pauses 0 to 10 thus make
    // 11 entries of 20, and resize() adds 90 zeros to reach the 101 rounds.
    std::vector<int> expected(11, 20);
    expected.resize(101, 0);
    EXPECT_EQ(clock.sleeps(), expected);
    EXPECT_EQ(pace.TimerCMDialog, 0);
    EXPECT_FALSE(anyNoticeLeft());
}

TEST_F(NoticeWithOk, TheDialogIsReleasedWhenARoundFails)
{
    QPointer<QDialog> seen;
    clock.onSleep = [&](int index) {
        seen = visibleNotice();
        if (index == 3)
            throw std::runtime_error("round failed");
    };
    EXPECT_THROW(TransientNotice::showWithOk(pace, notice()), std::runtime_error);
    // Throwing at index 3 means that four pauses had begun.
    EXPECT_EQ(clock.sleepCount(), 4);
    // The QPointer turns null when the dialog is deleted, so the exception must have destroyed it
    // on its way out.
    EXPECT_TRUE(seen.isNull());
    EXPECT_FALSE(anyNoticeLeft());

    clock.onSleep = [&](int index) {
        if (index == 10)
            throw std::runtime_error("round failed");
    };
    EXPECT_THROW(TransientNotice::showFixedPace(QStringLiteral("x"), QStringLiteral("y")), std::runtime_error);
    EXPECT_FALSE(anyNoticeLeft());
}
