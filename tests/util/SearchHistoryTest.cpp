#include "util/IniList.h"
#include "util/SearchHistory.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

// A text is written only where a key holds it unchanged, through a saved file too.
TEST(SearchHistory, OnlyTextsAKeyHoldsUnchangedAreWritten)
{
    struct Case {
        QString text;
        bool written;
    };
    const Case cases[] = {
        {QStringLiteral("Linsen"), true},
        {QStringLiteral("Rotes Curry"), true},
        {QStringLiteral("Äpfel [frisch]; süß"), true},
        {QStringLiteral("a=b"), false},
        {QStringLiteral("[Abschnitt"), false},
        {QStringLiteral(";Kommentar"), false},
        {QStringLiteral(" vorn"), false},
        {QStringLiteral("hinten "), false},
        {QStringLiteral("Tab\t"), false},
        {QStringLiteral("zwei\nZeilen"), false},
        {QStringLiteral("Wagen\rRücklauf"), false},
        {QStringLiteral("Null%1").arg(QChar(0)), false},
    };
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("search-history")) + QStringLiteral("/h.ini");
    for (const Case &c : cases) {
        EXPECT_EQ(KeepsAsSettingsKey(c.text), c.written) << c.text.toStdString();
        TSearchHistoryRun run;
        TIniList ini;
        ini.SetUtf8(true);
        WriteSearchHistory(ini, QStringLiteral("SearchTexts"), {c.text}, run);
        ASSERT_TRUE(ini.SaveToFile(file));
        TIniList read;
        ASSERT_TRUE(read.LoadFromFile(file));
        EXPECT_EQ(ReadSearchHistory(read, QStringLiteral("SearchTexts"), TSearchHistoryRun()),
                  c.written ? QStringList{c.text} : QStringList())
            << c.text.toStdString();
        EXPECT_EQ(run.Texts, QStringList{c.text});
    }
}

TEST(SearchHistory, TheRunKeepsWhatTheFileCannotAndStopsAtTenWrittenTexts)
{
    QStringList history;
    for (int i = 1; i <= 12; ++i)
        AddToSearchHistory(history, QStringLiteral("Text %1").arg(i));
    AddToSearchHistory(history, QStringLiteral("text 3"));
    AddToSearchHistory(history, QString());
    ASSERT_EQ(history.size(), 12);
    history.insert(2, QStringLiteral("x=y"));

    TIniList ini;
    ini.WriteString(QStringLiteral("SearchTexts"), QStringLiteral("alt"), QString());
    TSearchHistoryRun run;
    EXPECT_EQ(ReadSearchHistory(ini, QStringLiteral("SearchTexts"), run), QStringList{QStringLiteral("alt")});
    WriteSearchHistory(ini, QStringLiteral("SearchTexts"), history, run);
    QStringList keys;
    ini.ReadSection(QStringLiteral("SearchTexts"), keys);
    ASSERT_EQ(keys.size(), SearchHistoryLength);
    EXPECT_EQ(keys.first(), QStringLiteral("Text 12"));
    EXPECT_EQ(keys.last(), QStringLiteral("Text 3"));
    EXPECT_EQ(run.Texts, history.mid(0, 11));
    EXPECT_EQ(ReadSearchHistory(ini, QStringLiteral("SearchTexts"), run), history.mid(0, 11));
}
