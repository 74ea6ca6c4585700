/*
 * Plays wave files through one shared QSoundEffect, which player() creates at first use, and makes
 * tones with a sink of their own. Sounds run in the background; a tone holds its caller in a local
 * event loop.
 */
#include "platform/sound/SoundModule.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace {
// One player for the whole program, so that a new sound replaces the one in progress. It belongs
// to the application object and goes with it.
QPointer<QSoundEffect> &existingPlayer()
{
    // Turns null when the application object deletes the effect, so no caller meets a dead
    // pointer.
    static QPointer<QSoundEffect> effect;
    return effect;
}

QSoundEffect *player()
{
    QPointer<QSoundEffect> &effect = existingPlayer();
    if (!effect && qApp) {
        effect = new QSoundEffect(qApp);
        // Loading can fail after play() has returned, so the failure is reported here.
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [] {
            if (existingPlayer()->status() == QSoundEffect::Error)
                QApplication::beep();
        });
    }
    return effect;
}
} // namespace

extern "C" Q_DECL_EXPORT void quillaneSoundPlay(const QString &path, bool stopCurrent)
{
    QSoundEffect *effect = player();
    if (!effect)
        return;
    if (effect->isPlaying()) {
        if (!stopCurrent)
            return;
        effect->stop();
    }
    const QUrl source = QUrl::fromLocalFile(path);
    if (effect->source() != source)
        effect->setSource(source);
    effect->play();
}

extern "C" Q_DECL_EXPORT void quillaneSoundStop()
{
    // Asks existingPlayer(), so that stopping does not create a player.
    if (QSoundEffect *effect = existingPlayer(); effect && effect->isPlaying())
        effect->stop();
}

extern "C" Q_DECL_EXPORT void quillaneSoundTone(int hertz, int milliseconds)
{
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format))
        return; // no audio: silent and harmless
    // 500 ms give 22050 * 500 / 1000 = 11025 samples; the product has to fit an int, which holds
    // up to 97391 ms.
    const int count = format.sampleRate() * milliseconds / 1000;
    QByteArray pcm(count * int(sizeof(qint16)), Qt::Uninitialized);
    auto *samples = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < count; ++i)
        samples[i] = static_cast<qint16>(12000 * std::sin(2 * M_PI * hertz * i / format.sampleRate()));
    QBuffer buffer(&pcm);
    buffer.open(QIODevice::ReadOnly);
    QAudioSink sink(device, format);
    sink.start(&buffer);
    // The sink reads from buffer and pcm while the loop runs, so they must live until stop(); the
    // extra 100 ms let the end be heard.
    QEventLoop loop;
    QTimer::singleShot(milliseconds + 100, &loop, &QEventLoop::quit);
    loop.exec();
    sink.stop();
}
