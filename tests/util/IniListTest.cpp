/*
 * Tests the line-based settings list TIniList. It keeps the file's lines as they are, reads the
 * keys of a section only up to the empty line that ends it, and inserts new sections and keys in
 * place. Loading decodes the file as UTF-8 only when a marker comment stands before the first
 * section, and as single-byte text otherwise. Saving writes CRLF line ends, and a failed save
 * leaves the old file as it was.
 */
#include "util/IniList.h"

#include "platform/MachineFaults.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QString tempFile(const QString &name)
{
    return TestEnvironment::makeTempFolder(QStringLiteral("ini")) + QLatin1Char('/') + name;
}

QByteArray savedBytes(TIniList &ini)
{
    // Saves the list and reads back the raw bytes, so tests compare the exact file text.
    const QString path = tempFile(QStringLiteral("saved.ini"));
    EXPECT_TRUE(ini.SaveToFile(path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QString writeIniFile(const QByteArray &bytes)
{
    const QString path = tempFile(QStringLiteral("given.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TIniList listOf(const QStringList &lines)
{
    TIniList ini;
    ini.SetStrings(lines);
    return ini;
}

}

TEST(IniList, NewListIsSavedAsItsTitleLine)
{
    TIniList ini;
    EXPECT_EQ(savedBytes(ini), QByteArray("; NoTitle\r\n"));
}

TEST(IniList, SectionsAndKeysAreAppendedInOrderBehindAnEmptyLine)
{
    TIniList ini;
    ini.WriteString(QStringLiteral("A"), QStringLiteral("K1"), QStringLiteral("eins"));
    ini.WriteInteger(QStringLiteral("A"), QStringLiteral("K2"), 2);
    ini.WriteBool(QStringLiteral("B"), QStringLiteral("K"), true);
    // Each new section gets an empty line before it. Keys follow in the order they are written,
    // and true is written as 1.
    EXPECT_EQ(savedBytes(ini), QByteArray("; NoTitle\r\n\r\n[A]\r\nK1=eins\r\nK2=2\r\n\r\n[B]\r\nK=1\r\n"));
}

TEST(IniList, NewKeyGoesBeforeTheEmptyLineThatEndsItsSection)
{
    TIniList ini = listOf({"; t", "", "[A]", "x=1", "", "[B]", "y=2"});
    ini.WriteString(QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("B"), QStringLiteral("w"), QStringLiteral("4"));
    ini.WriteString(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("5"));
    // "a" finds [A] regardless of case, and z goes before the empty line that closes A; [B] has
    // none, so w goes at the end. Writing "X" rewrites the line x=1 as X=5, in the new spelling.
    EXPECT_EQ(savedBytes(ini), QByteArray("; t\r\n\r\n[A]\r\nX=5\r\nz=3\r\n\r\n[B]\r\ny=2\r\nw=4\r\n"));
}

TEST(IniList, KeysBehindAnEmptyLineInsideASectionAreNotSeen)
{
    // The empty line ends [A], so Y=2 is not seen, and writing Y adds a second Y before that empty
    // line.
    TIniList ini = listOf({"[A]", "X=1", "", "Y=2"});
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("Y"), QStringLiteral("d")), QStringLiteral("d"));
    ini.WriteInteger(QStringLiteral("A"), QStringLiteral("Y"), 3);
    EXPECT_EQ(ini.Lines(), QStringList({"[A]", "X=1", "Y=3", "", "Y=2"}));
}

TEST(IniList, NamesCompareWithoutCaseButWithBlanks)
{
    TIniList ini = listOf({"[Sec]", "key=1", "spaced =2"});
    EXPECT_EQ(ini.ReadString(QStringLiteral("SEC"), QStringLiteral("KEY"), {}), QStringLiteral("1"));
    // Blanks are part of the key: "spaced " matches the line, "spaced" does not.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Sec"), QStringLiteral("spaced"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Sec"), QStringLiteral("spaced "), {}), QStringLiteral("2"));

    // Case then matters for section names and key names alike.
    ini.SetCaseSensitive(true);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Sec"), QStringLiteral("KEY"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("SEC"), QStringLiteral("key"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(IniList, TypedReadersFallBackToTheDefault)
{
    TIniList ini = listOf({"[S]", "empty=", "true=true", "two=2", "zero=0", "one=1", "big=4294967296",
                           "min=-2147483648", "junk=12abc", "comma=1,5", "point=2.25", "exp=1E20",
                           "word=abc", "nan=NAN", "nokey"});
    const QString s = QStringLiteral("S");
    // An empty value and a line without '=' both count as absent.
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("empty"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("nokey"), QStringLiteral("d")), QStringLiteral("d"));

    // "0" and "1" are read as values, while the text "true" yields whatever default is passed.
    const struct { const char *key; bool def; bool expected; } bools[] = {
        {"zero", true, false}, {"one", false, true}, {"true", false, false},
        {"true", true, true}, {"two", false, false}, {"missing", true, true},
    };
    for (const auto &c : bools)
        EXPECT_EQ(ini.ReadBool(s, QString::fromLatin1(c.key), c.def), c.expected) << c.key;

    // -2147483648 is read, but 4294967296 falls back to the default, as do trailing letters and a
    // decimal comma; no part of such a value is taken.
    const struct { const char *key; std::int64_t expected; } integers[] = {
        {"two", 2}, {"min", -2147483648LL}, {"big", 7}, {"junk", 7}, {"empty", 7}, {"comma", 7},
    };
    for (const auto &c : integers)
        EXPECT_EQ(ini.ReadInteger(s, QString::fromLatin1(c.key), 7), c.expected) << c.key;

    // Floats accept a comma or a point and an exponent; NAN, words and empty values fall back to
    // the default.
    const struct { const char *key; double expected; } floats[] = {
        {"comma", 1.5}, {"point", 2.25}, {"exp", 1e20}, {"word", -1}, {"nan", -1}, {"empty", -1},
    };
    for (const auto &c : floats)
        EXPECT_EQ(ini.ReadFloat(s, QString::fromLatin1(c.key), -1), c.expected) << c.key;
}

TEST(IniList, NumbersAreWrittenInTheGermanGeneralForm)
{
    // Up to 15 significant digits are written plainly with a comma: 1/3 gives fifteen 3s and
    // 123456789012345 stays plain, while 1e15 would need sixteen digits and becomes 1E15. Small
    // values switch too: 0,00001 stays plain, 1,5E-7 takes an exponent.
    const struct { double value; const char *text; } cases[] = {
        {0, "0"}, {0.1, "0,1"}, {1234.5, "1234,5"}, {-2.25, "-2,25"}, {100, "100"},
        {1.0 / 3, "0,333333333333333"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E15"}, {1e20, "1E20"}, {1.5e-7, "1,5E-7"}, {0.00001, "0,00001"},
        {45000.5, "45000,5"},
    };
    for (const auto &c : cases) {
        TIniList ini;
        ini.WriteFloat(QStringLiteral("S"), QStringLiteral("v"), c.value);
        EXPECT_EQ(ini.Lines().last(), QStringLiteral("v=") + QString::fromLatin1(c.text)) << c.value;
        // Reading back must agree within a relative 1e-14.
        EXPECT_NEAR(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("v"), -1), c.value, std::fabs(c.value) * 1e-14) << c.text;
    }
    // What is no number is written as none.
    for (const double none : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()}) {
        TIniList ini;
        ini.WriteFloat(QStringLiteral("S"), QStringLiteral("v"), none);
        EXPECT_EQ(ini.Lines().last(), QStringLiteral("v=0")) << none;
    }
    TIniList ini;
    ini.WriteInteger(QStringLiteral("S"), QStringLiteral("i"), 4294967296LL);
    ini.WriteBool(QStringLiteral("S"), QStringLiteral("b"), false);
    // The first three lines are the title, an empty line and [S]; integers are written in full
    // beyond 32 bits, and false as 0.
    EXPECT_EQ(ini.Lines().mid(3), QStringList({"i=4294967296", "b=0"}));
}

TEST(IniList, ErasingASectionKeepsTheSeparatingEmptyLine)
{
    TIniList ini = listOf({"", "[A]", "x=1", "", "[B]", "y=2", "", "[C]"});
    // Erasing [B] also removes one empty line, so exactly one still separates [A] from [C]; the
    // section name is matched regardless of case.
    ini.EraseSection(QStringLiteral("b"));
    EXPECT_EQ(ini.Lines(), QStringList({"", "[A]", "x=1", "", "[C]"}));
    ini.EraseSection(QStringLiteral("missing"));
    EXPECT_EQ(ini.Lines().size(), 5);

    TIniList saved;
    saved.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    saved.WriteString(QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("2"));
    saved.EraseSection(QStringLiteral("A"));
    // In a fresh list, erasing the first section leaves the title, one empty line and [B].
    EXPECT_EQ(savedBytes(saved), QByteArray("; NoTitle\r\n\r\n[B]\r\ny=2\r\n"));
}

TEST(IniList, ListsSectionsKeysAndValues)
{
    TIniList ini = listOf({"; t", "  [A]  ", "[B]", " k1=v1", ";comment=x", "bare", "k2=", "", "k3=v3", "[C"});
    QStringList list{"old"};
    // Blanks around the brackets are allowed; "[C" without its closing bracket is not a section.
    ini.ReadSections(list);
    EXPECT_EQ(list, QStringList({"A", "B"}));
    ini.ReadSection(QStringLiteral("b"), list);
    // The leading blank is dropped from k1, the ';' line is skipped, "bare" is listed as an empty
    // key with an empty value, and the empty line stops the listing before k3.
    EXPECT_EQ(list, QStringList({"k1", "", "k2"}));
    ini.ReadSectionValues(QStringLiteral("B"), list);
    EXPECT_EQ(list, QStringList({"v1", "", ""}));

    list = QStringList{"kept"};
    ini.ReadSection(QStringLiteral("missing"), list);
    ini.ReadSectionValues(QStringLiteral("missing"), list);
    // Reading a missing section leaves the list untouched.
    EXPECT_EQ(list, QStringList{"kept"});
}

TEST(IniList, LineBreaksInNamesAndValuesNeverStartALine)
{
    TIniList ini;
    ini.WriteString(QStringLiteral("S\n[X]"), QStringLiteral("a=b"), QStringLiteral("one\r\ntwo\nthree") + QChar(0) + QStringLiteral("x"));
    ini.WriteString(QStringLiteral("S [X]"), QStringLiteral("[k"), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("S [X]"), QStringLiteral(" ;c"), QStringLiteral("2"));
    // Line breaks and NUL become blanks (CRLF gives two), '=' in a key becomes a blank, and a '['
    // or ';' at the start of a key, after blanks, is dropped. So no written text can start a
    // section or a comment. Reading with the raw names applies the same mapping.
    EXPECT_EQ(savedBytes(ini), QByteArray("; NoTitle\r\n\r\n[S [X]]\r\na b=one  two three x\r\nk=1\r\n c=2\r\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S\n[X]"), QStringLiteral("a=b"), {}), QStringLiteral("one  two three x"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S [X]"), QStringLiteral("[k"), {}), QStringLiteral("1"));
    QStringList keys;
    ini.ReadSection(QStringLiteral("S [X]"), keys);
    EXPECT_EQ(keys, QStringList({"a b", "k", "c"}));
}

TEST(IniList, ReadsEveryLineEndAndWritesCrLf)
{
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(writeIniFile("; t\r\n[A]\nx=1\ry=2\n\rz=3\r\n\r\n")));
    // CR, LF and CRLF each end a line, but LF followed by CR counts as two ends and makes an empty
    // line. The final line end adds no line.
    EXPECT_EQ(ini.Lines(), QStringList({"; t", "[A]", "x=1", "y=2", "", "z=3", ""}));
    EXPECT_EQ(savedBytes(ini), QByteArray("; t\r\n[A]\r\nx=1\r\ny=2\r\n\r\nz=3\r\n\r\n"));
}

TEST(IniList, WindowsWesternFileRoundTripsByteForByte)
{
    const QByteArray bytes("; Einstellungen\r\n\r\n[Gr\xfc\xdf" "e]\r\nPreis=5 \x80\r\nLeer=\x81\x9d\r\n");
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(writeIniFile(bytes)));
    EXPECT_FALSE(ini.Utf8());
    // "GRÜSSE" does not find "grüße", because ignoring case does not map ß to SS.
    EXPECT_EQ(ini.ReadString(QStringLiteral("GRÜSSE"), QStringLiteral("preis"), {}), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("grüße"), QStringLiteral("preis"), {}), QStringLiteral("5 €"));
    // Every byte comes back unchanged, including the value under Leer.
    EXPECT_EQ(savedBytes(ini), bytes);
}

TEST(IniList, MarkedUtf8FileRoundTripsByteForByte)
{
    const QByteArray bytes("; Vorlagen\r\n; encoding=UTF-8\r\n\r\n[M\xc3\xb6hre]\r\nName=\xce\xa9 \xe2\x82\xac \xf0\x9f\x8d\xb2\r\n");
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(writeIniFile(bytes)));
    // The marker line switches the whole file to UTF-8, four-byte characters included.
    EXPECT_TRUE(ini.Utf8());
    EXPECT_EQ(ini.ReadString(QStringLiteral("möhre"), QStringLiteral("Name"), {}),
              QStringLiteral("\u03A9 \u20AC \U0001F372"));
    EXPECT_EQ(savedBytes(ini), bytes);
}

TEST(IniList, EncodingMarkerIsFoundOnlyBeforeTheFirstSection)
{
    // A marker after [A] is ignored. Inside a longer comment before the first section it counts,
    // and a canonical marker is inserted as the second line. An existing marker line with extra
    // text is replaced. Lower-case "utf-8" is not a marker. A file holding only the marker keeps
    // it as the title and gets a second marker.
    const struct { const char *bytes; bool utf8; QStringList lines; } cases[] = {
        {"; t\r\n[A]\r\n; encoding=UTF-8\r\nx=\xc3\xa4\r\n", false, {"; t", "[A]", "; encoding=UTF-8", "x=\u00C3\u00A4"}},
        {"; t\r\n\r\n\r\n;x encoding=UTF-8 y\r\n[A]\r\nx=\xc3\xa4\r\n", true,
         {"; t", "; encoding=UTF-8", "", "", ";x encoding=UTF-8 y", "[A]", "x=\u00E4"}},
        {"; t\r\n;  encoding=UTF-8 old\r\n", true, {"; t", "; encoding=UTF-8"}},
        {"; encoding=utf-8\r\n", false, {"; encoding=utf-8"}},
        {"; encoding=UTF-8", true, {"; encoding=UTF-8", "; encoding=UTF-8"}},
    };
    for (const auto &c : cases) {
        TIniList ini;
        ASSERT_TRUE(ini.LoadFromFile(writeIniFile(c.bytes)));
        EXPECT_EQ(ini.Utf8(), c.utf8) << c.bytes;
        EXPECT_EQ(ini.Lines(), c.lines) << c.bytes;
    }
}

TEST(IniList, BadBytesInAMarkedFileKeepTheirCharactersAndAreSavedAsUtf8)
{
    TIniList ini;
    // Bytes that are not valid UTF-8 are read as one character per byte, and saving re-encodes
    // them as UTF-8, so such a file changes on save.
    ASSERT_TRUE(ini.LoadFromFile(writeIniFile("; t\r\n; encoding=UTF-8\r\n[A]\r\nx=Gr\xfc\xdf" "e \xc3\xa4\xe2\x82\r\n")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), {}), QStringLiteral("Grüße ä\u00E2\u201A"));
    EXPECT_EQ(savedBytes(ini), QByteArray("; t\r\n; encoding=UTF-8\r\n[A]\r\nx=Gr\xc3\xbc\xc3\x9f" "e \xc3\xa4\xc3\xa2\xe2\x80\x9a\r\n"));
}

TEST(IniList, UnmarkedListSetToUtf8GetsTheMarkerWhenSaved)
{
    TIniList ini;
    // SetUtf8 on a list without a marker adds the marker after the title when saving.
    ini.SetUtf8(true);
    ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("\u03A9"));
    EXPECT_EQ(savedBytes(ini), QByteArray("; NoTitle\r\n; encoding=UTF-8\r\n\r\n[A]\r\nx=\xce\xa9\r\n"));

    TIniList ansi;
    ansi.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("\u03A9\u00E4"));
    // Without UTF-8, a character the single-byte text lacks becomes '?'.
    EXPECT_EQ(savedBytes(ansi), QByteArray("; NoTitle\r\n\r\n[A]\r\nx=?\xe4\r\n"));
}

TEST(IniList, MissingOrUnnamedFilesLeaveTheListAlone)
{
    TIniList ini;
    EXPECT_FALSE(ini.LoadFromFile(QString()));
    EXPECT_FALSE(ini.LoadFromFile(tempFile(QStringLiteral("missing.ini"))));
    EXPECT_FALSE(ini.LoadFromFile(TestEnvironment::makeTempFolder(QStringLiteral("folder"))));
    // Failed loads keep the default list with only its title.
    EXPECT_EQ(ini.Lines(), QStringList{"; NoTitle"});
    EXPECT_FALSE(ini.SaveToFile(QString()));

    TIniList empty;
    ASSERT_TRUE(empty.LoadFromFile(writeIniFile("")));
    // An empty file gives an empty list, and writing to it then adds no title line.
    EXPECT_TRUE(empty.Lines().isEmpty());
    empty.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_EQ(empty.Lines(), QStringList({"", "[A]", "x=1"}));
}

TEST(IniList, FailedSaveIsReportedAndKeepsTheOldFile)
{
    TIniList ini;
    ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_FALSE(ini.SaveToFile(tempFile(QStringLiteral("no/such/folder.ini"))));

    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("target"));
    // Saving over a folder fails, and the folder stays a folder.
    EXPECT_FALSE(ini.SaveToFile(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A disk that fails to sync the new file.
    const QByteArray old("; alt\r\n[A]\r\nx=0\r\n");
    const QString path = writeIniFile(old);
    // Makes syncing any file ending in ".ini" fail; the guard switches this off again even if an
    // assertion ends the test early.
    SyncFaults::FailFilesEndingWith(QStringLiteral(".ini"));
    const auto syncsAgain = qScopeGuard([] { SyncFaults::FailFilesEndingWith(QString()); });
    EXPECT_FALSE(ini.SaveToFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // The failed save leaves no other file behind, hidden ones included.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"given.ini"});
}

TEST(IniList, SavingKeepsTheFilePermissions)
{
    const QString path = writeIniFile("; old\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    TIniList ini;
    ASSERT_TRUE(ini.SaveToFile(path));
    // The mask drops Qt's per-user bits, which describe the running process, and keeps the owner,
    // group and other bits; the save must keep owner read and write only.
    const auto ownerGroupOther = QFile::Permissions::fromInt(0x7077);
    EXPECT_EQ(QFile::permissions(path) & ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(IniList, TitleLineIsReplacedOrPutInFront)
{
    // A "; " first line is the title and is replaced. An empty list gets a title line and an empty
    // line. A list without a title gets "; NoTitle" for an empty title, plus an empty line. A line
    // break in the title becomes a blank.
    const struct { QStringList before; const char *title; QStringList after; } cases[] = {
        {{"; NoTitle"}, "Filter", {"; Filter"}},
        {{}, "Filter", {"; Filter", ""}},
        {{"[A]", "x=1"}, "", {"; NoTitle", "", "[A]", "x=1"}},
        {{"; old", "[A]"}, "Neu\nZeile", {"; Neu Zeile", "[A]"}},
    };
    for (const auto &c : cases) {
        TIniList ini = listOf(c.before);
        ini.SetTitle(QString::fromLatin1(c.title));
        EXPECT_EQ(ini.Lines(), c.after) << c.title;
    }
}

TEST(IniList, StringsMoveThroughTheClipboardWithTheMarker)
{
    TIniList ini;
    ini.SetUtf8(true);
    // A line holding CRLF is split in two, and GetStrings adds the marker after the title because
    // the list is set to UTF-8.
    ini.SetStrings({"; Werte", "[N]", "a=1\r\nb=2"});
    QStringList lines;
    ini.GetStrings(lines);
    EXPECT_EQ(lines, QStringList({"; Werte", "; encoding=UTF-8", "[N]", "a=1", "b=2"}));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("N"), QStringLiteral("b"), 0), 2);
}
