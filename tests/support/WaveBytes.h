#pragma once

#include <QByteArray>

#include <cstdint>

// A small RIFF/WAVE file: 16-bit mono PCM at 22050 Hz, with the given number of sample bytes;
// declaredData, when not negative, is written as the data chunk's size instead.
inline QByteArray waveBytes(int dataBytes = 64, int declaredData = -1, uint16_t formatTag = 1, uint16_t channels = 1)
{
    auto le = [](QByteArray &b, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.append(char((v >> (8 * i)) & 0xff));
    };
    QByteArray b("RIFF");
    le(b, 36 + dataBytes, 4);
    b.append("WAVEfmt ");
    le(b, 16, 4);
    le(b, formatTag, 2);
    le(b, channels, 2);
    le(b, 22050, 4);
    le(b, 22050 * 2 * channels, 4);
    le(b, 2 * channels, 2);
    le(b, 16, 2);
    b.append("data");
    le(b, declaredData < 0 ? dataBytes : declaredData, 4);
    b.append(QByteArray(dataBytes, '\0'));
    return b;
}
