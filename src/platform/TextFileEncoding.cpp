#include "platform/TextFileEncoding.h"

#include "platform/Cp1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray kMark("\xEF\xBB\xBF");

bool isAscii(const QByteArray &bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString utf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoder(bytes);
}

// Well-formed UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF) holding
// at least one non-ASCII character.
bool isUtf8BeyondAscii(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    bool beyond = false;
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        beyond = true;
        int more;
        unsigned char low = 0x80, high = 0xBF; // the range of the byte after the lead
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (n - i <= more || p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k <= more; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += more + 1;
    }
    return beyond;
}

} // namespace

TextFileEncoding::Kind TextFileEncoding::ofLine(QByteArrayView line)
{
    return isUtf8BeyondAscii(line) ? Kind::Utf8 : Kind::Windows1252;
}

QString TextFileEncoding::decodeLine(QByteArrayView line)
{
    if (ofLine(line) == Kind::Windows1252)
        return Cp1252::decode(line.toByteArray());
    // The decoder drops the mark an editor may put before the first line.
    return utf8(line);
}

TextFileEncoding::Kind TextFileEncoding::of(const QByteArray &bytes)
{
    if (bytes.startsWith(kMark))
        return Kind::Utf8WithMark;
    if (isAscii(bytes))
        return Kind::Windows1252;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return decoder.hasError() ? Kind::Windows1252 : Kind::Utf8;
}

QString TextFileEncoding::decode(const QByteArray &bytes)
{
    switch (of(bytes)) {
    case Kind::Utf8WithMark:
        return utf8(QByteArrayView(bytes).sliced(kMark.size()));
    case Kind::Utf8:
        return utf8(bytes);
    case Kind::Windows1252:
        break;
    }
    return Cp1252::decode(bytes);
}

QByteArray TextFileEncoding::encode(const QString &text, Kind kind)
{
    if (kind == Kind::Windows1252)
        return Cp1252::encode(text);
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const QByteArray body = encoder(text);
    return kind == Kind::Utf8WithMark ? kMark + body : body;
}
