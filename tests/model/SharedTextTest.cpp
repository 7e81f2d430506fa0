#include "model/SharedText.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(SharedText, EqualTextsAreKeptOnceWhileHeld)
{
    const std::size_t before = TSharedText::KeptCount();
    std::vector<TSharedText> names;
    for (int i = 0; i < 100; ++i)
        names.emplace_back(QStringLiteral("Zwiebel ") + QString::number(i % 3));
    EXPECT_EQ(TSharedText::KeptCount(), before + 3);
    EXPECT_EQ(names[0].ToString(), QStringLiteral("Zwiebel 0"));
    EXPECT_EQ(names[3].ToString().constData(), names[0].ToString().constData());
    EXPECT_NE(names[1].ToString().constData(), names[0].ToString().constData());

    // A text goes when its last holder lets it go, by assignment or end.
    names.resize(2);
    EXPECT_EQ(TSharedText::KeptCount(), before + 2);
    names[0] = names[1];
    EXPECT_EQ(TSharedText::KeptCount(), before + 1);
    names.clear();
    EXPECT_EQ(TSharedText::KeptCount(), before);
}

// Texts of one length with the same ends and middle are looked up alike; each
// still keeps its own entry, and one that went is never handed out again.
TEST(SharedText, TextsLookedUpAlikeStayDistinct)
{
    const std::size_t before = TSharedText::KeptCount();
    {
        TSharedText first(QStringLiteral("Mehl")), other(QStringLiteral("Mahl")), again(QStringLiteral("Mehl"));
        EXPECT_EQ(again.ToString().constData(), first.ToString().constData());
        EXPECT_EQ(other.ToString(), QStringLiteral("Mahl"));
        EXPECT_EQ(TSharedText::KeptCount(), before + 2);
        first.clear();
        again.clear();
        EXPECT_EQ(TSharedText::KeptCount(), before + 1);
        const TSharedText anew(QStringView(u"Mehl")), otherAgain(QStringView(u"Mahl"));
        EXPECT_EQ(anew.ToString(), QStringLiteral("Mehl"));
        EXPECT_EQ(otherAgain.ToString().constData(), other.ToString().constData());
        EXPECT_EQ(TSharedText::KeptCount(), before + 2);
    }
    EXPECT_EQ(TSharedText::KeptCount(), before);
}

TEST(SharedText, CopiesMovesAndClearing)
{
    const std::size_t before = TSharedText::KeptCount();
    TSharedText unit(QStringLiteral("EL"));
    TSharedText copy = unit;
    const TSharedText &same = copy;
    copy = same;
    EXPECT_EQ(copy.ToString(), QStringLiteral("EL"));
    TSharedText moved = std::move(copy);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(moved.ToString(), QStringLiteral("EL"));
    TSharedText &alias = moved;
    moved = std::move(alias);
    EXPECT_EQ(moved.ToString(), QStringLiteral("EL"));
    unit.clear();
    EXPECT_TRUE(unit.isEmpty());
    EXPECT_TRUE(unit.ToString().isEmpty());
    EXPECT_EQ(TSharedText::KeptCount(), before + 1);
    moved = QString();
    EXPECT_EQ(TSharedText::KeptCount(), before);

    // Texts that differ in case or by a space are distinct.
    const TSharedText lower(QStringLiteral("mehl")), upper(QStringLiteral("Mehl")), spaced(QStringLiteral("Mehl "));
    EXPECT_EQ(TSharedText::KeptCount(), before + 3);
    const QString &asString = upper;
    EXPECT_EQ(asString, QStringLiteral("Mehl"));
}

}
