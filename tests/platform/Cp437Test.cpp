/*
 * Checks that Cp437 decoding leaves ASCII text unchanged and maps each listed upper-half byte to
 * its expected character.
 */
#include "platform/Cp437.h"

#include <gtest/gtest.h>

TEST(Cp437, DecodesAsciiAndTheDosUpperHalf)
{
    EXPECT_EQ(Cp437::decode("Mehl 1/2 kg"), QStringLiteral("Mehl 1/2 kg"));
    const struct {
        unsigned char byte;
        char16_t character;
    } cases[] = {
        {0x80, u'Ç'}, {0x81, u'ü'}, {0x84, u'ä'}, {0x8E, u'Ä'}, {0x94, u'ö'}, {0x99, u'Ö'}, {0x9A, u'Ü'},
        {0xAB, u'½'}, {0xB0, u'░'}, {0xC4, u'─'}, {0xE1, u'ß'}, {0xE6, u'µ'}, {0xF8, u'°'}, {0xFF, 0x00A0},
    };
    // The byte is streamed into the failure message so a mismatch names its case.
    for (const auto &c : cases)
        EXPECT_EQ(Cp437::decodeByte(c.byte), QChar(c.character)) << int(c.byte);
}
