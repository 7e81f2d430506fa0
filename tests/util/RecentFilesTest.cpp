#include "util/RecentFiles.h"

#include <gtest/gtest.h>

TEST(RecentFiles, ItemMovesToTheTopOrIsInserted)
{
    const struct { const char *item; QStringList before; int maxCount; QStringList after; } cases[] = {
        {"abc", {"x", "ABC", "y"}, 4, {"abc", "x", "y"}},
        {"abc", {"ABC", "x"}, 4, {"ABC", "x"}},
        {"", {"x"}, 4, {"x"}},
        {"neu", {"a", "b", "c"}, 3, {"neu", "a", "b"}},
        {"neu", {"a", "b"}, 3, {"neu", "a", "b"}},
        {"b", {"a", "B", "x", "b"}, 4, {"b", "a", "B", "x"}},
        {"äb", {"x", "Äb"}, 4, {"äb", "x", "Äb"}},
    };
    for (const auto &c : cases) {
        QStringList list = c.before;
        AddToMRUList(QString::fromUtf8(c.item), list, c.maxCount);
        EXPECT_EQ(list, c.after) << c.item;
    }
}

TEST(RecentFiles, PathsCompareCaseSensitively)
{
    QStringList list{QStringLiteral("/home/a/B.rez"), QStringLiteral("/home/a/x.rez")};
    AddToMRUList(QStringLiteral("/home/a/b.rez"), list, 4, true);
    EXPECT_EQ(list, (QStringList{QStringLiteral("/home/a/b.rez"), QStringLiteral("/home/a/B.rez"),
                                 QStringLiteral("/home/a/x.rez")}));
    AddToMRUList(QStringLiteral("/home/a/x.rez"), list, 4, true);
    EXPECT_EQ(list.first(), QStringLiteral("/home/a/x.rez"));
    EXPECT_EQ(list.size(), 3);
}
