#include "util/NameOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(NameOrderTest, UmlautsSpelledOutAndCaseIgnored)
{
    QStringList names{QStringLiteral("Zwiebel"), QStringLiteral("Apfelmus"), QStringLiteral("äpfel"),
                      QStringLiteral("Aepfel"), QStringLiteral(" [keine]"), QStringLiteral("Maß"),
                      QStringLiteral("Masse"), QStringLiteral("Öl"), QStringLiteral("oel")};
    SortNames(names);
    EXPECT_EQ(names, QStringList({QStringLiteral(" [keine]"), QStringLiteral("äpfel"), QStringLiteral("Aepfel"),
                                  QStringLiteral("Apfelmus"), QStringLiteral("Maß"), QStringLiteral("Masse"),
                                  QStringLiteral("Öl"), QStringLiteral("oel"), QStringLiteral("Zwiebel")}));
}

TEST(NameOrderTest, EntriesSortByTheNameTheyGive)
{
    std::vector<std::pair<QString, int>> entries{{QStringLiteral("Übel"), 1}, {QStringLiteral("Tee"), 2}};
    int keysAsked = 0;
    SortByName(entries, [&keysAsked](const auto &entry) {
        ++keysAsked;
        return entry.first;
    });
    EXPECT_EQ(entries[0].second, 2);
    EXPECT_EQ(entries[1].second, 1);
    EXPECT_EQ(keysAsked, 2);
}

}
