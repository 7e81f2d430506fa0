/*
 * Checks the name ordering helpers. SortNames orders a list by a key in which umlauts are spelled
 * out and case is ignored, and NameSortKey builds that key for one name. CompareNameSortKeys must
 * order any two names as their keys do. SortByName sorts entries through a function that gives
 * each entry's name.
 */
#include "util/NameOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(NameOrderTest, UmlautsSpelledOutAndCaseIgnored)
{
    // ä counts as ae and ß as ss, so äpfel and Aepfel sit before Apfelmus and Maß sits beside
    // Masse. The leading blank puts [keine] first. Tied pairs come out in the order they were
    // given.
    QStringList names{QStringLiteral("Zwiebel"), QStringLiteral("Apfelmus"), QStringLiteral("äpfel"),
                      QStringLiteral("Aepfel"), QStringLiteral(" [keine]"), QStringLiteral("Maß"),
                      QStringLiteral("Masse"), QStringLiteral("Öl"), QStringLiteral("oel")};
    SortNames(names);
    EXPECT_EQ(names, QStringList({QStringLiteral(" [keine]"), QStringLiteral("äpfel"), QStringLiteral("Aepfel"),
                                  QStringLiteral("Apfelmus"), QStringLiteral("Maß"), QStringLiteral("Masse"),
                                  QStringLiteral("Öl"), QStringLiteral("oel"), QStringLiteral("Zwiebel")}));
}

// The comparison without keys orders every pair as the keys do.
TEST(NameOrderTest, ComparingWithoutKeysAgreesWithTheKeys)
{
    const QStringList names{QString(), QStringLiteral("Apfel"), QStringLiteral("apfel"), QStringLiteral("Äpfel"),
                            QStringLiteral("Aepfel"), QStringLiteral("aepfelmus"), QStringLiteral("Maß"),
                            QStringLiteral("Masse"), QStringLiteral("MASZ"), QStringLiteral("Öl"),
                            QStringLiteral("Übel"), QStringLiteral("ue"), QStringLiteral("Crème brûlée"),
                            QStringLiteral("CRÈME"), QStringLiteral("Smørrebrød"), QStringLiteral("×"),
                            QStringLiteral("÷"), QStringLiteral("Ÿ"), QStringLiteral("Çorba"),
                            QStringLiteral("Pierogi Łódź"), QStringLiteral("Pierogi lodz"),
                            QStringLiteral("İskender"), QStringLiteral("iskender"), QStringLiteral("Σούπα"),
                            QStringLiteral(" [keine]"), QStringLiteral("Nr. 10"), QStringLiteral("Nr. 9")};
    // Only signs are compared, since the two comparisons need not agree in size. Every ordered
    // pair is checked, including each name with itself and the null string.
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const QString &a : names)
        for (const QString &b : names)
            EXPECT_EQ(sign(CompareNameSortKeys(a, b)), sign(NameSortKey(a).compare(NameSortKey(b))))
                << qPrintable(a) << " / " << qPrintable(b);
}

TEST(NameOrderTest, EntriesSortByTheNameTheyGive)
{
    std::vector<std::pair<QString, int>> entries{{QStringLiteral("Übel"), 1}, {QStringLiteral("Tee"), 2}};
    // The name function is expected to run exactly twice for these two entries.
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
