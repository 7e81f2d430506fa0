/*
 * Tests the FTP listing parsers and the file-name check that guards them. Machine listings are
 * fact lines of the form key=value; followed by a name, and Unix listings are ls -l style lines.
 * Each test feeds raw bytes mixing good and malformed lines, then checks which entries survive and
 * the name, size, UTC time and folder flag each carries.
 */
#include "platform/net/FtpListing.h"

#include <gtest/gtest.h>

using namespace Net;

namespace {

// Builds expected times in UTC so comparisons do not depend on the machine's zone. The time parts
// default to zero, so a date alone means midnight.
QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

}

TEST(FtpListing, ReadsMachineListings)
{
    // Only five of these eleven lines survive. The current and parent directory entries are
    // dropped, and so are the names ../../etc/passwd and a\b as unsafe, the line without facts and
    // the empty line. Fact names match in any case (Type=Dir), and both \r\n and \n end a line.
    const QByteArray listing = "type=cdir;modify=20240101000000; .\r\n"
                               "type=pdir;modify=20240101000000; ..\r\n"
                               "type=file;size=1234;modify=20240312134530;UNIX.mode=0644; Kürbis Suppe.ref\r\n"
                               "Type=Dir;Modify=20231224180000.123; Rezepte\r\n"
                               "type=file;size=12;modify=2024; bad time.ref\n"
                               "type=file;size=-5;modify=20240230120000; bad date.ref\n"
                               "type=file;size=1; ../../etc/passwd\r\n"
                               "type=file;size=1; a\\b\r\n"
                               "type=file;size=1;  leading blank\r\n"
                               "no facts here\r\n"
                               "\r\n";
    const QList<FtpEntry> entries = parseMachineListing(listing);
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[0].name, QStringLiteral("Kürbis Suppe.ref"));
    EXPECT_EQ(entries[0].size, 1234);
    EXPECT_TRUE(entries[0].sizeKnown);
    EXPECT_EQ(entries[0].modified, utc(2024, 3, 12, 13, 45, 30));
    EXPECT_FALSE(entries[0].isFolder);
    EXPECT_EQ(entries[1].name, QStringLiteral("Rezepte"));
    EXPECT_TRUE(entries[1].isFolder);
    // The .123 fraction is dropped, so the time equals 18:00:00 exactly.
    EXPECT_EQ(entries[1].modified, utc(2023, 12, 24, 18));
    EXPECT_EQ(entries[2].name, QStringLiteral("bad time.ref"));
    EXPECT_FALSE(entries[2].modified.isValid());
    EXPECT_EQ(entries[3].size, 0);
    // A negative size reads as 0 with sizeKnown false. The invalid date of 30 February leaves
    // modified invalid.
    EXPECT_FALSE(entries[3].sizeKnown) << "an upload check cannot take it for a size";
    EXPECT_FALSE(entries[3].modified.isValid());
    // Only the single space after the last fact separates it from the name, so the second space
    // stays part of the name.
    EXPECT_EQ(entries[4].name, QStringLiteral(" leading blank"));
}

TEST(FtpListing, ReadsUnixListings)
{
    // A fixed now lets year-less dates resolve the same on every run.
    const QDateTime now = utc(2026, 3, 1, 12);
    // Six of these lines survive. The total line is dropped, and so are the non-numeric size, the
    // unknown month Foo, the name .. and the line with no name. The link keeps only the part
    // before ->.
    const QByteArray listing = "total 12\r\n"
                               "-rw-r--r--   1 owner    group        1234 Feb 27 13:45 Kürbis Suppe.ref\r\n"
                               "-rw-r--r--   1 owner    group          99 Dec 24 18:00 Weihnachten.ref\r\n"
                               "-rw-r--r--   1 owner    group        5000 Mar 12  2024 alt.ref\r\n"
                               "drwxr-xr-x   2 owner    group        4096 Jan  1  2025 Ordner\r\n"
                               "lrwxrwxrwx   1 owner    group           8 Jan  1  2025 link -> ziel.ref\r\n"
                               "-rw-r--r--   1 owner          77 Jan  2  2025 ohne gruppe.ref\r\n"
                               "-rw-r--r--   1 owner    group        xx Jan  2  2025 kaputt.ref\r\n"
                               "-rw-r--r--   1 owner    group        12 Foo  2  2025 kaputt2.ref\r\n"
                               "-rw-r--r--   1 owner    group        12 Jan  2  2025 ..\r\n"
                               "-rw-r--r--   1 owner    group        12 Jan  2\r\n";
    const QList<FtpEntry> entries = parseUnixListing(listing, now);
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[0].name, QStringLiteral("Kürbis Suppe.ref"));
    EXPECT_EQ(entries[0].size, 1234);
    // 27 February has no year and is not after now (1 March 2026), so it takes 2026.
    EXPECT_EQ(entries[0].modified, utc(2026, 2, 27, 13, 45));
    // Without a year, a date after today belongs to last year.
    EXPECT_EQ(entries[1].modified, utc(2025, 12, 24, 18));
    EXPECT_EQ(entries[2].modified, utc(2024, 3, 12));
    EXPECT_TRUE(entries[3].isFolder);
    EXPECT_EQ(entries[4].name, QStringLiteral("link"));
    // The size is still found when the group column is missing.
    EXPECT_EQ(entries[5].name, QStringLiteral("ohne gruppe.ref"));
    EXPECT_EQ(entries[5].size, 77);
}

TEST(FtpListing, DecodesNamesThatAreNotUtf8AsWindows1252)
{
    // Byte 0xFC is not valid UTF-8, so the name falls back to Windows-1252, where it is ü.
    const QList<FtpEntry> entries = parseMachineListing("type=file;size=3; K\xfc" "rbis.ref\r\n");
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("Kürbis.ref"));
}

TEST(FtpListing, AcceptsOnlyNamesThatAreSafeAsLocalFileNames)
{
    // Empty, dot and dot-dot names are refused, as are either slash and CR, LF or tab; a leading
    // dot and inner spaces are accepted.
    const struct { const char *name; bool safe; } cases[] = {
        {"Rezept.ref", true}, {".hidden", true}, {"a b", true},
        {"", false}, {".", false}, {"..", false}, {"../x", false}, {"a/b", false}, {"a\\b", false},
        {"a\nb", false}, {"a\rb", false}, {"a\tb", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isSafeFileName(QString::fromUtf8(c.name)), c.safe) << c.name;
    // A 2000-character name is refused, so some length limit applies below that.
    EXPECT_FALSE(isSafeFileName(QString(2000, QLatin1Char('a'))));
}
