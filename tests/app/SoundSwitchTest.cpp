#include "app/SoundSwitch.h"
#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaveBytes.h"
#include "support/TestClock.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

class SoundSwitch : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        writeFile(QStringLiteral("Wav/Son000.wav"), waveBytes());
        SoundCues::setOutput([this](const SoundCues::Played &p) { played << p.name; });
        NoSound.setObjectName(QStringLiteral("NoSound"));
        NoSound.setCheckable(true);
        SoundCues::setSwitch(&NoSound);
        QObject::connect(&NoSound, &QAction::triggered, [this] { NoSoundClick(&NoSound); });
        clock.onSleep = [this](int index) {
            if (index != 0)
                return;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(TransientNotice::kObjectName) && w->isVisible()) {
                    captions << w->windowTitle();
                    texts << w->findChild<QLabel *>(QStringLiteral("Message"))->text();
                }
        };
    }
    void TearDown() override
    {
        SoundCues::setSwitch(nullptr);
        SoundCues::setOutput({});
        ProgramFolderFixture::TearDown();
    }
    QAction NoSound;
    TestClock clock;
    QStringList played, captions, texts;
};

TEST_F(SoundSwitch, MutingShowsItsNoticeSilently)
{
    NoSound.trigger();
    EXPECT_TRUE(NoSound.isChecked());
    EXPECT_TRUE(played.isEmpty());
    EXPECT_EQ(texts, QStringList{QStringLiteral("\nLes ressources sonores sont neutralisées.")});
    EXPECT_EQ(captions, QStringList{QStringLiteral("Gestion des ressources sonores...")});
    EXPECT_EQ(clock.sleeps(), std::vector<int>(201, 10));
    SoundCues::JoueSon011();
    EXPECT_TRUE(played.isEmpty());
}

TEST_F(SoundSwitch, UnmutingPlaysTheCueWithItsNotice)
{
    NoSound.setChecked(true); // as loaded from the settings: no notice
    EXPECT_EQ(clock.sleepCount(), 0);
    NoSound.trigger();
    EXPECT_FALSE(NoSound.isChecked());
    EXPECT_EQ(played, QStringList{QStringLiteral("Son000.wav")});
    EXPECT_EQ(texts, QStringList{QStringLiteral("\nLes ressources sonores sont replacées.")});
    EXPECT_EQ(captions, QStringList{QStringLiteral("Gestion des ressources sonores...")});
    // The switch is saved at close, not here.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Param/Quilpar.ini"))));
}
