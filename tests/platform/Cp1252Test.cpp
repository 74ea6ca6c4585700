/*
 * Checks the conversion between Windows-1252 bytes and text in both directions, and what becomes
 * of characters the code page lacks.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Windows-1252 leaves a few bytes undefined, such as 0x81. They too must decode to one
    // character each that encodes back to the same byte, or a file read and saved again would
    // change.
    const QString text = Cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1252::encode(text), all);
    EXPECT_TRUE(Cp1252::canEncode(text));
}

TEST(Cp1252, MapsTheCodePageCharacters)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("€"), "\x80"},
        {QStringLiteral("é"), "\xE9"},
        {QStringLiteral("Œuvre"), "\x8Cuvre"},
        {QStringLiteral("“ÀÉ”"), "\x93\xC0\xC9\x94"},
        {QStringLiteral("…"), "\x85"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Cp1252::encode(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(Cp1252::decode(c.bytes), c.text) << c.text.toStdString();
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // One "?" per character, also for a character made of two UTF-16 units.
    EXPECT_EQ(Cp1252::encode(QStringLiteral("a→b")), QByteArray("a?b"));
    EXPECT_EQ(Cp1252::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    // U+0100 is the first value above one byte: it must become neither its low byte, 0x00, nor a
    // plain "A".
    EXPECT_EQ(Cp1252::encode(QStringLiteral("Ā")), QByteArray("?"));
    EXPECT_FALSE(Cp1252::canEncode(QStringLiteral("→")));
}
