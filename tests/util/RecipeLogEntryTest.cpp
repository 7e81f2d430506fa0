#include "util/RecipeLogEntry.h"
#include "util/ProgramUtilities.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TLogEntry entry(double id, const char *kind, const char *name, double groupID, const char *groupName, int day)
{
    return TLogEntry{id, groupID, QString::fromUtf8(name), QString::fromUtf8(kind), QString::fromUtf8(groupName), day};
}

void expectSame(const TLogEntry &a, const TLogEntry &b)
{
    EXPECT_DOUBLE_EQ(a.ID, b.ID);
    EXPECT_DOUBLE_EQ(a.GroupID, b.GroupID);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.GroupName, b.GroupName);
    EXPECT_EQ(a.Day, b.Day);
}

}

TEST(RecipeLogEntry, LineReadsBackInTheCurrentLayout)
{
    const TLogEntry cooked = entry(45123.5678901234, "Suppe", "Kürbissuppe", 44000.25, "Vorspeisen", 45200);
    const QString line = LogEntryToStr(cooked);
    EXPECT_EQ(line, QStringLiteral("45123,5678901234;Suppe;Kürbissuppe;44000,25;Vorspeisen;45200"));
    TLogEntry read;
    StrToLogEntry(line, CurrentLogLayout, read);
    expectSame(read, cooked);
}

TEST(RecipeLogEntry, SemicolonsAndLineBreaksInTextsKeepTheFields)
{
    const TLogEntry cooked = entry(1.5, "A;B", "Brot; hell\r\nund fein", 0, "Back;waren", -3);
    const QString line = LogEntryToStr(cooked);
    EXPECT_EQ(line, QStringLiteral("1,5;A,B;Brot, hell  und fein;0;Back,waren;-3"));
    TLogEntry read;
    StrToLogEntry(line, CurrentLogLayout, read);
    EXPECT_EQ(read.Name, QStringLiteral("Brot, hell  und fein"));
    EXPECT_EQ(read.Day, -3);
}

TEST(RecipeLogEntry, ReadsTheOldLayoutAndShortOrBadLines)
{
    const struct { const char *line; int layout; TLogEntry expected; } cases[] = {
        {"12,5;Eintopf;3,25;Hauptgerichte;40000", OldLogLayout, entry(12.5, "", "Eintopf", 3.25, "Hauptgerichte", 40000)},
        {"12,5;Eintopf;3,25;Hauptgerichte;40000", CurrentLogLayout, entry(12.5, "Eintopf", "3,25", 0, "40000", 0)},
        {"-12,5;Art;Eintopf;3,25;Gruppe;40000", OldLogLayout, entry(12.5, "Art", "Eintopf", 3.25, "Gruppe", 40000)},
        {"7.5;Art;Name", CurrentLogLayout, entry(7.5, "Art", "Name", 0, "", 0)},
        {"x;Art;Name;y;G;z", CurrentLogLayout, entry(0, "Art", "Name", 0, "G", 0)},
        {"", CurrentLogLayout, entry(0, "", "", 0, "", 0)},
    };
    for (const auto &c : cases) {
        TLogEntry read = entry(9, "alt", "alt", 9, "alt", 9);
        StrToLogEntry(QString::fromUtf8(c.line), c.layout, read);
        SCOPED_TRACE(c.line);
        expectSame(read, c.expected);
    }
}

TEST(RecipeLogEntry, ListFileWithHeaderRoundTrip)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("log"));
    const QString path = folder + QStringLiteral("/Rezepte.log");
    const QStringList lines{QStringLiteral("1;a;Möhren;0;;5"), QStringLiteral("2;b;c;0;;6")};
    ASSERT_TRUE(SaveListWithHeader(path, QStringLiteral("/home/anna/Rezepte.rez"), lines));
    EXPECT_EQ(lines.size(), 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("/home/anna/Rezepte.rez\r\n\r\n1;a;M\xf6hren;0;;5\r\n2;b;c;0;;6\r\n"));

    QStringList read{QStringLiteral("alt")};
    ASSERT_TRUE(LoadListSkipHeader(path, read));
    EXPECT_EQ(read, lines);

    EXPECT_FALSE(SaveListWithHeader(folder + QStringLiteral("/no/such.log"), QStringLiteral("h"), lines));
    QStringList kept{QStringLiteral("alt")};
    EXPECT_FALSE(LoadListSkipHeader(folder + QStringLiteral("/missing.log"), kept));
    QFile shortFile(folder + QStringLiteral("/short.log"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("nur eine Zeile\r\n");
    shortFile.close();
    EXPECT_FALSE(LoadListSkipHeader(shortFile.fileName(), kept));
    EXPECT_EQ(kept, QStringList{QStringLiteral("alt")});
}

TEST(RecipeLogEntry, IdentifiersReadAsTheNumberRoutineReadsThem)
{
    const char *const texts[] = {"46188,5347222222", "7", "-3,25", "0,5", "1.234,5", " 12,5", "12,", ",5", "-", "1,2,3",
                                 "1e5",              "x"};
    for (const char *text : texts) {
        TLogEntry read;
        StrToLogEntry(QString::fromLatin1(text) + QStringLiteral(";;Name;0;;1"), CurrentLogLayout, read);
        EXPECT_EQ(read.ID, DecimalTextToFloat(QString::fromLatin1(text), 0)) << text;
    }
}
