#include "ViewClicks.h"

#include "controls/ColumnFit.h"
#include "util/IniList.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// A shown list of two columns whose widths follow their texts.
struct FittedList : ::testing::Test {
    QStandardItemModel model{0, 2};
    QTreeView view;

    FittedList()
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Händler")});
        addRow(QStringLiteral("Ei"), QStringLiteral("Markt"));
        view.setModel(&model);
        view.header()->setStretchLastSection(false);
        view.resize(700, 200);
        KeepColumnsFitted(view, -1);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        settle();
    }
    void addRow(const QString &name, const QString &dealer)
    {
        model.appendRow({new QStandardItem(name), new QStandardItem(dealer)});
    }
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    [[nodiscard]] int width(int column) const { return view.header()->sectionSize(column); }
    [[nodiscard]] int wanted(int column) const
    {
        return std::max(static_cast<const QAbstractItemView &>(view).sizeHintForColumn(column),
                        view.header()->sectionSizeHint(column));
    }
};

} // namespace

// Columns grow with the rows filled in; a column the user sized keeps the
// user's width while the others go on following their texts.
TEST_F(FittedList, OnlyTheColumnTheUserSizedKeepsItsWidth)
{
    EXPECT_EQ(UserColumnWidth(view, 0), 0);
    addRow(QStringLiteral("Hähnchen mit Gemüse und Reis"), QStringLiteral("Wochenmarkt Lindenau"));
    settle();
    EXPECT_GE(width(0), wanted(0));
    EXPECT_GE(width(1), wanted(1));

    DragColumnBorder(view, 1, 60);
    settle();
    EXPECT_EQ(UserColumnWidth(view, 1), 60);
    EXPECT_EQ(UserColumnWidth(view, 0), 0);
    addRow(QStringLiteral("Spaghetti Bolognese nach Art des Hauses"), QStringLiteral("Supermarkt Frischkauf am Bahnhof"));
    settle();
    EXPECT_GE(width(0), wanted(0));
    EXPECT_EQ(width(1), 60);
}

// Only the user's widths are remembered: a fitted column is written as 0 and
// follows its texts again after a restart.
TEST_F(FittedList, SettingsKeepOnlyTheUsersWidths)
{
    DragColumnBorder(view, 1, 70);
    settle();
    TIniList ini;
    WriteUserColumnWidths(view, ini, QStringLiteral("List"), QStringLiteral("ListColumnWidth"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("List"), QStringLiteral("ListColumnWidth0"), -1), 0);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("List"), QStringLiteral("ListColumnWidth1"), -1), 70);

    QTreeView again;
    again.setModel(&model);
    again.header()->setStretchLastSection(false);
    again.resize(700, 200);
    KeepColumnsFitted(again, -1);
    ReadUserColumnWidths(again, ini, QStringLiteral("List"), QStringLiteral("ListColumnWidth"));
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    addRow(QStringLiteral("Hähnchen mit Gemüse und Reis"), QStringLiteral("Wochenmarkt Lindenau"));
    settle();
    EXPECT_EQ(again.header()->sectionSize(1), 70);
    EXPECT_EQ(UserColumnWidth(again, 1), 70);
    EXPECT_GE(again.header()->sectionSize(0),
              static_cast<const QAbstractItemView &>(again).sizeHintForColumn(0));
}

// A header that stretches its last column itself must not trade widths with
// the fitting: a shown list stays still, whatever waits on top of it.
TEST(FittedListStretchingItsLast, SettlesAndStaysStill)
{
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Rezept"), QStringLiteral("Kategorie")});
    model.appendRow({new QStandardItem(QStringLiteral("Kartoffelsuppe")), new QStandardItem(QStringLiteral("Suppen"))});
    QTreeView view;
    view.setModel(&model);
    view.resize(700, 200);
    KeepColumnsFitted(view, -1);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The fitting runs from a zero timer, so each pass over the events gives a
    // trade of widths its next turn.
    const auto passes = [](int count) {
        for (int pass = 0; pass < count; ++pass)
            QCoreApplication::processEvents();
    };
    passes(3);
    int resized = 0;
    QObject::connect(view.header(), &QHeaderView::sectionResized, &view, [&resized] { ++resized; });
    passes(5);
    EXPECT_EQ(resized, 0);
    EXPECT_GE(view.header()->sectionSize(1), static_cast<const QAbstractItemView &>(view).sizeHintForColumn(1));
    EXPECT_EQ(view.header()->sectionPosition(1) + view.header()->sectionSize(1), view.viewport()->width());
}
