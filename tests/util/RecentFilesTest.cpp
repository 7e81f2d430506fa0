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
