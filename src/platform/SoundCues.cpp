#include "platform/SoundCues.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPointer>

#include "platform/FileOps.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramModule.h"
#include "platform/WaveFile.h"
#include "platform/sound/SoundModule.h"

namespace {
QPointer<QAction> &theSwitch()
{
    static QPointer<QAction> s;
    return s;
}

SoundCues::Output &output()
{
    static SoundCues::Output o;
    return o;
}

// The audio back-end lives in a module of its own beside the executable, loaded at the first
// sound that really plays: the audio libraries cost memory and load time that a start need not
// pay. Without the module every file cue falls back to the default beep, and tones stay silent.
struct SoundModule {
    QuillaneSoundPlay play = nullptr;
    QuillaneSoundStop stop = nullptr;
    QuillaneSoundTone tone = nullptr;
};

SoundModule *&loadedModule()
{
    static SoundModule *module = nullptr;
    return module;
}

const SoundModule &soundModule()
{
    SoundModule *&module = loadedModule();
    if (!module) {
        module = new SoundModule; // kept for the life of the process, as the module is
        auto play = reinterpret_cast<QuillaneSoundPlay>(ProgramModule::resolve("quillane_sound", "quillaneSoundPlay"));
        auto stop = reinterpret_cast<QuillaneSoundStop>(ProgramModule::resolve("quillane_sound", "quillaneSoundStop"));
        auto tone = reinterpret_cast<QuillaneSoundTone>(ProgramModule::resolve("quillane_sound", "quillaneSoundTone"));
        if (play && stop && tone)
            *module = {play, stop, tone};
    }
    return *module;
}

void send(const SoundCues::Played &played)
{
    if (output()) {
        output()(played);
        return;
    }
    switch (played.kind) {
    case SoundCues::Played::Kind::Silent:
    case SoundCues::Played::Kind::Tone: // played by tone() itself
        return;
    case SoundCues::Played::Kind::Stop:
        // Nothing plays before the first sound: the sound system is not brought up just to stop.
        if (const SoundModule *module = loadedModule(); module && module->stop)
            module->stop();
        return;
    case SoundCues::Played::Kind::DefaultBeep:
        QApplication::beep();
        return;
    case SoundCues::Played::Kind::File:
        break;
    }
    if (!qApp)
        return;
    if (const SoundModule &module = soundModule(); module.play)
        module.play(played.path, played.stopCurrent);
    else
        QApplication::beep();
}
} // namespace

void SoundCues::silence()
{
    send({Played::Kind::Stop, QStringLiteral("(silence)"), QString(), true});
}

void SoundCues::tone(int hertz, int milliseconds)
{
    if (output()) {
        output()({Played::Kind::Tone, QStringLiteral("%1 Hz %2 ms").arg(hertz).arg(milliseconds), QString(), true});
        return;
    }
    if (!qApp)
        return;
    if (const SoundModule &module = soundModule(); module.tone)
        module.tone(hertz, milliseconds);
}

void SoundCues::setSwitch(QAction *NoSound)
{
    theSwitch() = NoSound;
}

bool SoundCues::muted()
{
    const QAction *s = theSwitch();
    return s && s->isChecked();
}

void SoundCues::setOutput(Output o)
{
    output() = std::move(o);
}

void SoundCues::playProgramSound(const QString &fileName, bool stopCurrent)
{
    if (muted())
        return;
    const QString path = ProgramFolder::file(QStringLiteral("Wav/") + fileName);
    QByteArray bytes;
    const bool playable = QFileInfo(path).isFile() && FileOps::read(path, &bytes) && WaveFile::isPlayable(bytes);
    send({playable ? Played::Kind::File : Played::Kind::DefaultBeep, fileName, playable ? path : QString(),
          stopCurrent});
}

void SoundCues::playMedia(const QString &fileName)
{
    if (muted())
        return;
    send({Played::Kind::Silent, fileName, QString(), true});
}

void SoundCues::JoueSon000()
{
    playProgramSound(QStringLiteral("Son000.wav"));
}
void SoundCues::JoueSon001()
{
    playProgramSound(QStringLiteral("Son001.wav"));
}
void SoundCues::JoueSon002()
{
    playProgramSound(QStringLiteral("Son002.wav"));
}
void SoundCues::JoueSon003()
{
    playProgramSound(QStringLiteral("Son003.wav"));
}
void SoundCues::JoueSon004()
{
    playProgramSound(QStringLiteral("Son004.wav"));
}
void SoundCues::JoueSon005()
{
    playProgramSound(QStringLiteral("Son005.wav"));
}
void SoundCues::JoueSon006()
{
    playProgramSound(QStringLiteral("Son006.wav"));
}
void SoundCues::JoueSon007()
{
    playProgramSound(QStringLiteral("Son007.wav"));
}
void SoundCues::JoueSon010()
{
    playProgramSound(QStringLiteral("Son010.wav"));
}
void SoundCues::JoueSon011()
{
    playProgramSound(QStringLiteral("Son011.wav"));
}
void SoundCues::JoueAlarm05()
{
    playMedia(QStringLiteral("Alarm05.wav"));
}
void SoundCues::JoueAlarm08()
{
    playMedia(QStringLiteral("Alarm08.wav"));
}
void SoundCues::JoueAlarm10()
{
    playMedia(QStringLiteral("Alarm10.wav"));
}
void SoundCues::JoueRing06()
{
    playMedia(QStringLiteral("Ring06.wav"));
}
void SoundCues::JoueRing08()
{
    playMedia(QStringLiteral("Ring08.wav"));
}
void SoundCues::JoueRing10()
{
    playMedia(QStringLiteral("Ring10.wav"));
}
