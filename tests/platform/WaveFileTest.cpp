/*
 * Runs WaveFile::isPlayable() over a table of byte arrays, from whole PCM and float waves to files
 * that are cut, empty, compressed or out of order.
 */
#include "platform/WaveFile.h"
#include "support/WaveBytes.h"

#include <gtest/gtest.h>

TEST(WaveFile, OnlyWholePlainWavesArePlayable)
{
    QByteArray withList = waveBytes();
    // The chunk goes after the 12-byte RIFF header: 8 bytes of name and size, 5 of content and 1
    // of padding make 14. The length is explicit because the literal contains zero bytes.
    withList.insert(12, QByteArray("LIST\x05\0\0\0abcde\0", 14)); // odd chunk, padded
    QByteArray dataBeforeFormat = waveBytes();
    // Bytes 12 to 35 are the format chunk; they move behind the data.
    dataBeforeFormat = dataBeforeFormat.left(12) + dataBeforeFormat.mid(36) + dataBeforeFormat.mid(12, 24);

    struct Case {
        const char *what;
        QByteArray bytes;
        bool playable;
    };
    const Case cases[] = {
        {"plain PCM", waveBytes(), true},
        {"another chunk first", withList, true},
        {"float samples", waveBytes(64, -1, 3), true},
        {"empty file", QByteArray(), false},
        {"header only", QByteArray("RIFF"), false},
        {"not a wave", QByteArray("hostname\n"), false},
        {"truncated samples", waveBytes(64).left(80), false},
        {"data longer than the file", waveBytes(64, 4096), false},
        {"no samples", waveBytes(0), false},
        {"compressed", waveBytes(64, -1, 2), false},
        {"no channel", waveBytes(64, -1, 1, 0), false},
        {"data before its format", dataBeforeFormat, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WaveFile::isPlayable(c.bytes), c.playable) << c.what;
}
