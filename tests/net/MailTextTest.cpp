/*
 * Checks the MailText helpers that build mail text: header encoding into UTF-8 base64 encoded
 * words with folding, mailbox quoting, quoted-printable bodies, line-end normalisation and the
 * address check.
 */
#include "platform/net/MailText.h"

#include <gtest/gtest.h>

using namespace Net;

TEST(MailText, EncodesHeadersOnlyWhenTheyNeedIt)
{
    EXPECT_EQ(MailText::encodeHeaderText(QStringLiteral("Rezept")), "Rezept");
    // One non-ASCII character turns the whole text into a single B encoded word.
    EXPECT_EQ(MailText::encodeHeaderText(QStringLiteral("Käse")), "=?UTF-8?B?S8Okc2U=?=");
    // Text that looks like an encoded word is encoded itself, so it reads back unchanged.
    EXPECT_TRUE(MailText::encodeHeaderText(QStringLiteral("=?UTF-8?B?eA==?=")).startsWith("=?UTF-8?B?PT9"));

    // Forty ä are 80 UTF-8 bytes, too long for one 76-character line, so the text is split into
    // two encoded words on separate lines.
    const QByteArray folded = MailText::encodeHeaderText(QString(40, QChar(0x00e4)));
    for (const QByteArray &line : folded.split('\n'))
        EXPECT_LE(line.size(), 76);
    EXPECT_EQ(folded.count("=?UTF-8?B?"), 2);

    EXPECT_EQ(MailText::formatMailbox(QStringLiteral("Koch \"Chef\""), QStringLiteral("k@example.org")),
              "\"Koch \\\"Chef\\\"\" <k@example.org>");
    EXPECT_EQ(MailText::formatMailbox(QString(), QStringLiteral("k@example.org")), "<k@example.org>");
}

TEST(MailText, WritesQuotedPrintableWithShortLines)
{
    // A blank before a line break becomes =20, and a dot starting a line becomes =2E. The 80 x
    // break after 75 with a soft = line end.
    const struct { QByteArray text; QByteArray encoded; } cases[] = {
        {"plain text", "plain text"},
        {"K\xc3\xa4se = gut", "K=C3=A4se =3D gut"},
        {"trailing blank \r\nnext", "trailing blank=20\r\nnext"},
        {".\r\n.dot", "=2E\r\n=2Edot"},
        {QByteArray(80, 'x'), QByteArray(75, 'x') + "=\r\n" + QByteArray(5, 'x')},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MailText::quotedPrintable(c.text), c.encoded) << c.text.constData();
    // A lone CR or a lone LF each becomes CRLF, while an existing CRLF stays single.
    EXPECT_EQ(MailText::withCrLf("a\rb\nc\r\nd"), "a\r\nb\r\nc\r\nd");
}

TEST(MailText, AcceptsOnlyAddressesThatFitBetweenBrackets)
{
    // Refused are addresses missing either side of @, and those with a space, a closing bracket, a
    // comma or a line break.
    const struct { const char *address; bool usable; } cases[] = {
        {"koch@example.org", true}, {"a.b+c@x.de", true},
        {"", false}, {"koch", false}, {"@example.org", false}, {"koch@", false},
        {"koch @example.org", false}, {"koch@example.org>", false}, {"a@b, c@d", false}, {"a@b\r\n", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MailText::isUsableAddress(QString::fromUtf8(c.address)), c.usable) << c.address;
}
