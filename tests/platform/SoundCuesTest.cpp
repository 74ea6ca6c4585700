/*
 * Checks what SoundCues reports for a cue: a program file, the default beep or silence. Cues are
 * static functions, so the fixture installs an output callback that collects the reports in
 * `played`, plus a checkable action that serves as the mute switch. SetUp writes valid waves for
 * the Son cues, and the tests then remove, cut or rename some of them, or toggle the switch.
 */
#include "platform/SoundCues.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaveBytes.h"

#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
using Kind = SoundCues::Played::Kind;

struct Cue {
    void (*play)();
    const char *name;
    Kind kind;
};

// SetUp writes no Alarm or Ring file, and those cues are still reported, as Silent. A missing Son
// file gives the default beep instead.
const Cue kCues[] = {
    {&SoundCues::JoueSon000, "Son000.wav", Kind::File},     {&SoundCues::JoueSon001, "Son001.wav", Kind::File},
    {&SoundCues::JoueSon002, "Son002.wav", Kind::File},     {&SoundCues::JoueSon003, "Son003.wav", Kind::File},
    {&SoundCues::JoueSon004, "Son004.wav", Kind::File},     {&SoundCues::JoueSon005, "Son005.wav", Kind::File},
    {&SoundCues::JoueSon006, "Son006.wav", Kind::File},     {&SoundCues::JoueSon007, "Son007.wav", Kind::File},
    {&SoundCues::JoueSon010, "Son010.wav", Kind::File},     {&SoundCues::JoueSon011, "Son011.wav", Kind::File},
    {&SoundCues::JoueAlarm05, "Alarm05.wav", Kind::Silent}, {&SoundCues::JoueAlarm08, "Alarm08.wav", Kind::Silent},
    {&SoundCues::JoueAlarm10, "Alarm10.wav", Kind::Silent}, {&SoundCues::JoueRing06, "Ring06.wav", Kind::Silent},
    {&SoundCues::JoueRing08, "Ring08.wav", Kind::Silent},   {&SoundCues::JoueRing10, "Ring10.wav", Kind::Silent},
};
} // namespace

class SoundCuesTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        for (const char *n :
             {"Son000", "Son001", "Son002", "Son003", "Son004", "Son005", "Son006", "Son007", "Son010", "Son011"})
            writeFile(QStringLiteral("Wav/%1.wav").arg(QLatin1String(n)), waveBytes());
        SoundCues::setOutput([this](const SoundCues::Played &p) { played.push_back(p); });
        NoSound = std::make_unique<QAction>();
        NoSound->setCheckable(true);
        SoundCues::setSwitch(NoSound.get());
    }
    void TearDown() override
    {
        // The switch and the output outlive the fixture inside SoundCues. Both must be taken back
        // here, because the callback holds `this` and NoSound dies with the fixture's members.
        SoundCues::setSwitch(nullptr);
        SoundCues::setOutput({});
        ProgramFolderFixture::TearDown();
    }
    std::vector<SoundCues::Played> played;
    std::unique_ptr<QAction> NoSound;
};

TEST_F(SoundCuesTest, EachCuePlaysItsOwnSound)
{
    for (const Cue &c : kCues) {
        // Emptied for each cue, so that a size of 1 counts this cue alone.
        played.clear();
        c.play();
        ASSERT_EQ(played.size(), 1u) << c.name;
        EXPECT_EQ(played[0].name, QLatin1String(c.name));
        EXPECT_EQ(played[0].kind, c.kind) << c.name;
        if (c.kind == Kind::File) {
            EXPECT_EQ(played[0].path, path(QStringLiteral("Wav/") + QLatin1String(c.name)));
        }
        EXPECT_TRUE(played[0].stopCurrent);
    }
}

TEST_F(SoundCuesTest, AMissingOrBrokenProgramSoundGivesTheDefaultBeep)
{
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("Wav/Son007.wav"))));
    // Cuts the file 6 bytes after its 44-byte header: it exists and starts like a wave, but its
    // samples are incomplete.
    writeFile(QStringLiteral("Wav/Son004.wav"), waveBytes().left(50));
    // Files from Windows keep their own case.
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("Wav/Son003.wav")), path(QStringLiteral("Wav/SON003.WAV"))));
    SoundCues::JoueSon007();
    SoundCues::JoueSon004();
    SoundCues::JoueSon003();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].kind, Kind::DefaultBeep);
    EXPECT_EQ(played[0].name, QStringLiteral("Son007.wav"));
    EXPECT_EQ(played[1].kind, Kind::DefaultBeep);
    EXPECT_EQ(played[2].kind, Kind::File);
    EXPECT_EQ(played[2].path, path(QStringLiteral("Wav/SON003.WAV")));
}

TEST_F(SoundCuesTest, TheSwitchMutesEveryCueAndIsTestedAtEachCue)
{
    NoSound->setChecked(true);
    for (const Cue &c : kCues)
        c.play();
    SoundCues::playProgramSound(QStringLiteral("Son008.wav"), false);
    // Muting leaves no report at all, not even a Silent one.
    EXPECT_TRUE(played.empty());

    NoSound->setChecked(false);
    SoundCues::JoueSon001();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, QStringLiteral("Son001.wav"));

    // A destroyed switch mutes nothing.
    NoSound->setChecked(true);
    // The action is deleted while ticked and without a call to setSwitch(). The cue that follows
    // must still be heard: one record from Son001 and one from Son002 make 2.
    NoSound.reset();
    SoundCues::JoueSon002();
    EXPECT_EQ(played.size(), 2u);
}
