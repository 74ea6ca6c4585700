#include "platform/Cp1252.h"

#include <array>

namespace {

// 0x80..0x9F of the code page. The five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the control characters of the same code, as Windows' own conversion does, so every byte
// survives a round trip (ICU's converter turns them into substitutes).
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t toUnicode(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0)
        return kHigh[b - 0x80];
    return b;
}

int toByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString Cp1252::decode(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

QByteArray Cp1252::encode(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *to = out.data();
    const QChar *from = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = from[i];
        if (c.isHighSurrogate() && i + 1 < n && from[i + 1].isLowSurrogate())
            ++i; // one character outside the code page, one "?"
        const int b = c.isSurrogate() ? -1 : toByte(c.unicode());
        *to++ = b < 0 ? '?' : static_cast<char>(b);
    }
    out.truncate(to - out.constData());
    return out;
}

QString Cp1252::firstUnencodable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (n == 2 || text.at(i).isSurrogate() || toByte(text.at(i).unicode()) < 0)
            return text.mid(i, n);
    }
    return {};
}

bool Cp1252::canEncode(const QString &text)
{
    for (const QChar c : text)
        if (c.isSurrogate() || toByte(c.unicode()) < 0)
            return false;
    return true;
}
