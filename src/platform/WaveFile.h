#pragma once

#include <QByteArray>

// Checks a wave file before it reaches the sound player: Qt's player waits forever on a file it
// cannot decode (a truncated or foreign file) and then blocks the next sound, so only whole
// RIFF/WAVE files of plain samples are played.
class WaveFile
{
public:
    // True for a RIFF/WAVE file whose "fmt " chunk gives PCM or float samples (1 to 8 channels,
    // 8 to 32 bits) and whose "data" chunk is non-empty and wholly present.
    static bool isPlayable(const QByteArray &bytes);
};
