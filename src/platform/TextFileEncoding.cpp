/*
 * Tells UTF-8 from Windows-1252 by looking at the bytes, then converts with Qt's codecs or Cp1252.
 * Pure ASCII counts as Windows-1252, since both encodings write it alike. The Kind found by of()
 * can be given to encode() to write a text back as it was read.
 */
#include "platform/TextFileEncoding.h"

#include "platform/Cp1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray kMark("\xEF\xBB\xBF");

bool isAscii(QByteArrayView bytes)
{
    // char may be signed: without the cast a byte such as 0xE9 would be negative and pass for
    // ASCII.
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

} // namespace

TextFileEncoding::Kind TextFileEncoding::ofLine(QByteArrayView line)
{
    // For "é", the single byte E9 is not valid UTF-8 and gives Windows1252, while C3 A9 gives
    // Utf8.
    return !isAscii(line) && line.isValidUtf8() ? Kind::Utf8 : Kind::Windows1252;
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
    // The conversion to QString is what runs the decoder, so hasError() means nothing before it.
    // Being stateless, the decoder also counts a sequence cut off at the end as an error.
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
    // The encoder writes no mark by itself.
    return kind == Kind::Utf8WithMark ? kMark + body : body;
}
