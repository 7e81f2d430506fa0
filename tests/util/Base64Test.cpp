/*
 * Checks Base64EncodeText and Base64DecodeText on known pairs, and compares random data with
 * QByteArray::toBase64. Decoding must skip blanks and line breaks, accept short tails and
 * characters outside the alphabet without failing, and work on streams. Encoding from a stream
 * starts at its beginning, while decoding writes at the device's current position.
 */
#include "util/Base64.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <random>

TEST(Base64, KnownVectorsBothWays)
{
    // The pairs cover every remainder of the length modulo 3, and the last two produce '/' and
    // '+', the two symbols outside letters and digits.
    const struct { QByteArray data; const char *text; } cases[] = {
        {"", ""},           {"a", "YQ=="},         {"ab", "YWI="},        {"abc", "YWJj"},
        {"f", "Zg=="},      {"fo", "Zm8="},        {"foo", "Zm9v"},       {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {QByteArray("\xFF\xFE\x00", 3), "//4A"}, {"\xFB\xFF", "+/8="},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Base64EncodeText(c.data), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(Base64DecodeText(QString::fromLatin1(c.text)), c.data) << c.text;
    }
}

TEST(Base64, RandomDataSurvivesRoundTripAndMatchesQt)
{
    // The fixed seed keeps the data the same on every run. Lengths 0 to 199 cover each tail length
    // many times.
    std::mt19937 generator(20261212);
    for (int length = 0; length < 200; ++length) {
        QByteArray data(length, '\0');
        for (auto &byte : data)
            byte = char(generator() & 0xFF);
        const QString text = Base64EncodeText(data);
        EXPECT_EQ(text, QString::fromLatin1(data.toBase64()));
        EXPECT_EQ(Base64DecodeText(text), data);
    }
}

TEST(Base64, DecodingSkipsLineBreaksAndBlanksOfWrappedText)
{
    QByteArray data;
    // char(i * 7) wraps modulo 256. 300 bytes encode to 400 characters, which wrap into five lines
    // of 76 and a last line of 20.
    for (int i = 0; i < 300; ++i)
        data += char(i * 7);
    const QString text = Base64EncodeText(data);
    QString wrapped;
    for (qsizetype i = 0; i < text.size(); i += 76)
        wrapped += text.mid(i, 76) + QStringLiteral("\r\n");
    EXPECT_EQ(Base64DecodeText(wrapped), data);
    // Spaces, a tab and a newline, including one right before the padding, are dropped, leaving
    // "YWJjYQ==", which decodes to "abca".
    EXPECT_EQ(Base64DecodeText(u"  YW\tJj\nYQ ==\n"), QByteArray("abca"));
}

TEST(Base64, ShortTailsAndForeignCharactersGiveBytesWithoutFailing)
{
    // Without padding, 6 characters hold 36 bits, which is 4 whole bytes, and 7 characters give 5
    // bytes. A 5th character adds only 6 bits, less than a byte, so "YWJjZ" gives 3 bytes.
    const struct { const char16_t *text; QByteArray data; } cases[] = {
        {u"YWJjZA", "abcd"},   // missing fill
        {u"YWJjZGU", "abcde"},
        {u"YWJjZ", "abc"},     // a lone last character holds no byte
        {u"Y", ""},
        {u"=", ""},
        {u"====", QByteArray(1, '\0')},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Base64DecodeText(c.text), c.data) << QString::fromUtf16(c.text).toStdString();

    // Outside the alphabet each character enters with all six bits set.
    EXPECT_EQ(Base64DecodeText(u"\u20AC\u00E4!*"), QByteArray("\xFF\xFF\xFF"));
}

TEST(Base64, StreamsEncodeFromTheStartAndDecodeAtThePosition)
{
    QByteArray content("Kulinaro");
    QBuffer source(&content);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The seek to 5 doesn't matter to encoding, which reads all 8 bytes from the start.
    ASSERT_TRUE(source.seek(5));
    QString text;
    Base64EncodeStream(source, text);
    EXPECT_EQ(text, QStringLiteral("S3VsaW5hcm8="));

    QByteArray target("12345");
    QBuffer sink(&target);
    ASSERT_TRUE(sink.open(QIODevice::ReadWrite));
    // Decoding writes "abc" from position 2, replacing "345".
    ASSERT_TRUE(sink.seek(2));
    EXPECT_TRUE(Base64DecodeToStream(u"YWJj", sink));
    EXPECT_EQ(target, QByteArray("12abc"));

    QBuffer closed;
    // A buffer that was never opened makes decoding report failure.
    EXPECT_FALSE(Base64DecodeToStream(u"YWJj", closed));
}
