/*
 * Turns each cue into a Played record and passes it to send(), which gives it to the installed
 * Output or acts on it with one shared QSoundEffect. The mute switch is tested in playProgramSound
 * and playMedia before a record is made, which is why silence() and tone() bypass it. Switch,
 * output and player are function-local statics used without locking, so calls belong on the GUI
 * thread. tone() does its own audio output and waits in a local event loop.
 */
#include "platform/SoundCues.h"

#include <QAction>
#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "platform/FileOps.h"
#include "platform/ProgramFolder.h"
#include "platform/WaveFile.h"

#include <cmath>

namespace {
// The QPointer turns null when the action is destroyed, so muted() then answers false instead of
// reading a dead object.
QPointer<QAction> &theSwitch()
{
    static QPointer<QAction> s;
    return s;
}

// Empty until setOutput is called; an empty function tests false, which selects the real audio.
SoundCues::Output &output()
{
    static SoundCues::Output o;
    return o;
}

// One player for the whole program, so that a new sound replaces the one in progress. It belongs
// to the application object and goes with it.
QPointer<QSoundEffect> &existingPlayer()
{
    static QPointer<QSoundEffect> effect;
    return effect;
}

QSoundEffect *player()
{
    QPointer<QSoundEffect> &effect = existingPlayer();
    // Made at the first sound that needs it. Without an application object it stays null, and
    // send() then gives up quietly.
    if (!effect && qApp) {
        effect = new QSoundEffect(qApp);
        // Loading is asynchronous, so a file that passed the checks in playProgramSound can still
        // fail here; the beep then replaces it.
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [] {
            if (existingPlayer()->status() == QSoundEffect::Error)
                QApplication::beep();
        });
    }
    return effect;
}

void send(const SoundCues::Played &played)
{
    // Tested before anything else, so with an Output installed no player is created and records of
    // every kind reach it.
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
        if (QSoundEffect *effect = existingPlayer(); effect && effect->isPlaying())
            effect->stop();
        return;
    case SoundCues::Played::Kind::DefaultBeep:
        QApplication::beep();
        return;
    case SoundCues::Played::Kind::File:
        break;
    }
    QSoundEffect *effect = player();
    if (!effect)
        return;
    if (effect->isPlaying()) {
        if (!played.stopCurrent)
            return;
        effect->stop();
    }
    const QUrl source = QUrl::fromLocalFile(played.path);
    // A cue repeated with the same file keeps the source already set and just plays it again.
    if (effect->source() != source)
        effect->setSource(source);
    effect->play();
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
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format))
        return; // no audio: silent and harmless
    // Multiplied before dividing, to keep the precision: 500 ms gives 22050 * 500 / 1000 = 11025
    // samples, or 22050 bytes. The product must fit an int, which limits the duration to 97391 ms.
    const int count = format.sampleRate() * milliseconds / 1000;
    QByteArray pcm(count * int(sizeof(qint16)), Qt::Uninitialized);
    auto *samples = reinterpret_cast<qint16 *>(pcm.data());
    // The amplitude of 12000 stays well within the 32767 of a 16-bit sample. The loop fills the
    // whole array, which was left uninitialised.
    for (int i = 0; i < count; ++i)
        samples[i] = static_cast<qint16>(12000 * std::sin(2 * M_PI * hertz * i / format.sampleRate()));
    // The buffer reads pcm in place and the sink reads the buffer while it plays. Declared in this
    // order, they are destroyed in reverse, the sink first.
    QBuffer buffer(&pcm);
    buffer.open(QIODevice::ReadOnly);
    QAudioSink sink(device, format);
    sink.start(&buffer);
    QEventLoop loop;
    // The extra 100 ms let the sink finish what it has buffered. Other events are dispatched
    // during this wait, so code elsewhere in the program can run before tone() returns.
    QTimer::singleShot(milliseconds + 100, &loop, &QEventLoop::quit);
    loop.exec();
    sink.stop();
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
    // The checks go from cheap to costly, and the file is read again at each cue. If one fails,
    // the record keeps the name but has an empty path: a missing Son004.wav gives DefaultBeep,
    // "Son004.wav", "".
    const bool playable = QFileInfo(path).isFile() && FileOps::read(path, &bytes) && WaveFile::isPlayable(bytes);
    send({playable ? Played::Kind::File : Played::Kind::DefaultBeep, fileName, playable ? path : QString(),
          stopCurrent});
}

void SoundCues::playMedia(const QString &fileName)
{
    if (muted())
        return;
    // An installed Output still sees the cue by its name; the real audio returns at once for
    // Silent.
    send({Played::Kind::Silent, fileName, QString(), true});
}

// The Son cues differ only in their file name. They keep the default stopCurrent, so each
// interrupts the sound in progress.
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
