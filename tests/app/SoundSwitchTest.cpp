/*
 * Checks the switch that mutes the sounds, both from its menu item and from the stored setting.
 * The fixture records each cue played, and a hook on the test clock reads the notices while they
 * wait on screen. Typing a letter in the payee field is the probe: it adds Son007.wav to the cues
 * unless the sounds are off. The choice is written when the window closes.
 */
#include "app/TMainFormQL.h"
#include "platform/IniFile.h"
#include "platform/TransientNotice.h"
#include "support/MainWindowFixture.h"
#include "support/TestClock.h"
#include "support/WaveBytes.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>

class SoundSwitch : public MainWindowFixture
{
protected:
    // The wave files are put in place after the base set-up and before a test calls create().
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        for (const char *name : {"Son000.wav", "Son007.wav", "Son010.wav"})
            writeFile(QStringLiteral("Wav/") + QLatin1String(name), waveBytes());
        // Each notice once, at the first round of its wait.
        clock().onSleep = [this](int) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(TransientNotice::kObjectName) && w->isVisible() &&
                    !seen.contains(w)) {
                    seen << w;
                    captions << w->windowTitle();
                    texts << w->findChild<QLabel *>(QStringLiteral("Message"))->text();
                }
        };
    }
    // A key typed in the payee field, which plays the keystroke cue unless the sounds are muted.
    void typeLetter() const
    {
        QWidget *payee = w()->ctl<QWidget>("EditBeneficiaire");
        payee->setFocus();
        QTest::keyClick(payee, Qt::Key_A);
    }
    // Counts the cues whose names start with "Son", leaving other sounds out. The list keeps
    // growing, so tests compare with an earlier count.
    int soundsPlayed() const
    {
        return int(std::count_if(cues().begin(), cues().end(), [](const QString &c) { return c.startsWith("Son"); }));
    }
    QAction *NoSound() const { return w()->ctl<QAction>("NoSound"); }
    QStringList captions, texts;
    QList<QWidget *> seen;
};

TEST_F(SoundSwitch, TheMenuItemMutesEveryCueWithItsNoticeAndPutsThemBack)
{
    ASSERT_TRUE(create());
    show();
    typeLetter();
    EXPECT_TRUE(cues().contains("Son007.wav"));

    // Taken before the switch, so a sound played by the muting notice itself would also raise the
    // count.
    const int before = soundsPlayed();
    NoSound()->trigger();
    EXPECT_TRUE(NoSound()->isChecked());
    EXPECT_EQ(texts, QStringList{QStringLiteral("\nLes ressources sonores sont neutralisées.")});
    EXPECT_EQ(captions, QStringList{QStringLiteral("Gestion des ressources sonores...")});
    typeLetter();
    EXPECT_EQ(soundsPlayed(), before) << "the notice and the keystroke are silent";

    NoSound()->trigger();
    EXPECT_FALSE(NoSound()->isChecked());
    // The sounds are back before the notice appears, which is why this one is heard while the
    // muting one was silent.
    EXPECT_EQ(cues().back(), QStringLiteral("Son000.wav"));
    EXPECT_EQ(texts.back(), QStringLiteral("\nLes ressources sonores sont replacées."));
    typeLetter();
    EXPECT_EQ(cues().back(), QStringLiteral("Son007.wav"));
    EXPECT_EQ(IniFile(path("Param/Quilpar.ini")).ReadString("SHOW", "Wav", "<absent>"), "<absent>")
        << "saved at close, not here";
}

TEST_F(SoundSwitch, AStoredMuteSilencesTheWholeRunAndIsKept)
{
    giveSettings("[SHOW]\r\nWav=1\r\n");
    ASSERT_TRUE(create());
    show();
    typeLetter();
    // Closed before counting, so a sound played on the way out would be caught too.
    close();
    EXPECT_EQ(soundsPlayed(), 0) << cues().join(' ').toStdString();
    EXPECT_EQ(IniFile(path("Param/Quilpar.ini")).ReadString("SHOW", "Wav", ""), "1");
}
