/*
 * Checks that Cp1252 decoding then encoding returns every byte unchanged, that sample bytes and
 * characters map both ways, that unencodable characters become question marks, and that isDefined
 * rejects undefined bytes.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    // Includes undefined bytes, so decode must map even those to characters that encode turns back
    // into the same byte.
    EXPECT_EQ(Cp1252::encode(Cp1252::decode(all)), all);
}

TEST(Cp1252, MapsTheHighControlRangeToItsCharacters)
{
    const struct { unsigned char byte; char16_t code; } cases[] = {
        {0x80, 0x20AC}, {0x84, 0x201E}, {0x93, 0x201C}, {0x96, 0x2013},
        {0x9F, 0x0178}, {0xE4, 0x00E4}, {0xDF, 0x00DF}, {0x41, 0x0041},
    };
    for (const auto &c : cases) {
        // Streaming the byte names the failing case.
        EXPECT_EQ(Cp1252::decodeByte(c.byte).unicode(), c.code) << int(c.byte);
        EXPECT_EQ(static_cast<unsigned char>(Cp1252::encodeChar(QChar(c.code))), c.byte);
    }
}

TEST(Cp1252, CharacterOutsideTheCodePageBecomesQuestionMark)
{
    // Each unencodable character yields exactly one question mark, keeping the output length equal
    // to the input.
    EXPECT_EQ(Cp1252::encode(u"a\u03BCb\u4E2D"), QByteArray("a?b?"));
    EXPECT_FALSE(Cp1252::canEncode(QChar(0x03BC)));
    EXPECT_TRUE(Cp1252::canEncode(QChar(0x20AC)));
}

TEST(Cp1252, UndefinedBytesAreReported)
{
    // The literal is split because hex escapes are greedy, and the following letter is a hex
    // digit.
    EXPECT_TRUE(Cp1252::isDefined("Gr\xfc\xdf" "e \x80"));
    EXPECT_FALSE(Cp1252::isDefined("a\x81"));
}
