/*
 * Walks the chunks of a RIFF/WAVE file held in memory, without decoding a sample. The first "data"
 * chunk gives the verdict, so a "fmt " chunk has to come before it.
 */
#include "platform/WaveFile.h"

#include <cstdint>

namespace {
// The caller makes sure that four bytes stand at this place.
uint32_t le32(const QByteArray &b, qsizetype at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t le16(const QByteArray &b, qsizetype at)
{
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;
} // namespace

bool WaveFile::isPlayable(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    bool formatOk = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const uint32_t size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        // The loop condition leaves body at or below the file size, so the subtraction cannot go
        // below zero.
        if (size > uint32_t(bytes.size() - body))
            return false; // the chunk runs past the end of the file
        if (id == "fmt ") {
            if (size < 16)
                return false;
            const uint16_t tag = le16(bytes, body);
            const uint16_t channels = le16(bytes, body + 2);
            const uint16_t bits = le16(bytes, body + 14);
            formatOk = (tag == kPcm || tag == kFloat || tag == kExtensible) && channels >= 1 && channels <= 8 &&
                       bits >= 8 && bits <= 32 && bits % 8 == 0 && le32(bytes, body + 4) > 0;
        } else if (id == "data") {
            return formatOk && size > 0;
        }
        // The size leaves out the pad byte: a chunk with body 20 and size 5 puts the next one at
        // 26.
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return false;
}
