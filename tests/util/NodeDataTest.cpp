/*
 * Checks TNodeData, a per-row record of texts, values, colour and edit settings, and
 * TNodeTreeModel, a Qt item model over a tree of such records with a fixed column count. AddNode
 * and InsertNode create rows and return their index. NodeDataOf gives the record behind any index
 * of a row, so tests write into it directly and read it back through data(). Some tests attach
 * QAbstractItemModelTester in fatal mode, so any break of the item model rules while rows are
 * added, moved, sorted or removed stops the test.
 */
#include "util/NodeData.h"

#include <QGuiApplication>
#include <QAbstractItemModelTester>
#include <QPalette>

#include <gtest/gtest.h>

TEST(NodeData, InitResetsEverythingButTheSecondIndex)
{
    TNodeData data;
    data.Tag = 1;
    data.Texts[9] = QStringLiteral("x");
    data.Color = Qt::red;
    data.ID = 44123.5;
    data.HasParent = true;
    data.ImageIndex = 4;
    data.ExtraIndex = 7;
    data.Kind = 0;
    data.Values[3] = 2.5;
    data.EditKinds[2] = 6;
    data.FieldCodes[0] = 45;
    // InitNodeData resets every field set above except ExtraIndex, which keeps 7. Color becomes
    // the palette's Base colour, ImageIndex -1 and Kind 1.
    InitNodeData(data);
    EXPECT_EQ(data.Tag, 0);
    EXPECT_TRUE(data.Texts[9].isEmpty());
    EXPECT_EQ(data.Color, QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(data.ID, 0.0);
    EXPECT_FALSE(data.HasParent);
    EXPECT_EQ(data.ImageIndex, -1);
    EXPECT_EQ(data.ExtraIndex, 7);
    EXPECT_EQ(data.Kind, 1);
    // Every column up to ColumnCount must be reset, with FieldCodes at -1 rather than 0.
    for (int column = 0; column < TNodeData::ColumnCount; ++column) {
        EXPECT_EQ(data.Values[column], 0.0);
        EXPECT_EQ(data.EditKinds[column], 0);
        EXPECT_EQ(data.FieldCodes[column], -1);
    }
}

TEST(NodeTreeModel, RowsShowTheirRecords)
{
    TNodeTreeModel model(3);
    const QModelIndex group = model.AddNode();
    const QModelIndex item = model.AddNode(group);
    NodeDataOf(item)->Texts[2] = QStringLiteral("Mehl");
    NodeDataOf(item)->Color = Qt::yellow;
    // The height is reported as the row's size hint. A row without one, like group, gives no size
    // hint.
    model.SetNodeHeight(item, 94);

    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.rowCount(group), 1);
    EXPECT_EQ(model.parent(item), group);
    EXPECT_EQ(model.index(0, 2, group).data().toString(), QStringLiteral("Mehl"));
    EXPECT_EQ(model.index(0, 2, group).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(item.data(Qt::SizeHintRole).toSize().height(), 94);
    EXPECT_FALSE(group.data(Qt::SizeHintRole).isValid());
    // All columns of a row share one record.
    EXPECT_EQ(NodeDataOf(model.index(0, 1, group)), NodeDataOf(item));
    EXPECT_FALSE(model.index(1, 0).isValid());
    EXPECT_FALSE(model.index(0, 3).isValid());
    EXPECT_EQ(NodeDataOf(QModelIndex()), nullptr);

    // Removing two rows when only one exists is refused, and the next line shows the row still
    // there.
    EXPECT_FALSE(model.removeRows(0, 2));
    EXPECT_TRUE(model.removeRows(0, 1));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(NodeTreeModel, KeepsTheItemModelRulesWhileRowsComeAndGo)
{
    TNodeTreeModel model(4);
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex group = model.AddNode();
    model.AddNode(group);
    // InsertNode at row 0 puts this row before the one AddNode made. Inserting a top-level row
    // before group then moves group to row 1, and its children move with it.
    const QModelIndex first = model.InsertNode(group, 0);
    NodeDataOf(first)->Texts[0] = QStringLiteral("zuerst");
    model.InsertNode(QModelIndex(), 0);
    const QModelIndex moved = model.index(1, 0);
    EXPECT_EQ(model.index(0, 0, moved).data().toString(), QStringLiteral("zuerst"));
    EXPECT_EQ(model.parent(model.index(1, 3, moved)), moved);
    model.NodeChanged(first);
    EXPECT_TRUE(model.removeRows(0, 1, moved));
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(NodeTreeModel, CellsAreEditableWhereTheRecordNamesAnEditor)
{
    TNodeTreeModel model(3);
    const QModelIndex row = model.AddNode();
    // With EditKinds 0, 9 and 10, only column 1 is editable, while column 2 stays enabled.
    NodeDataOf(row)->EditKinds = {0, 9, 10};
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.flags(model.index(0, 2)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model.flags(model.index(0, 2)).testFlag(Qt::ItemIsEnabled));
}

TEST(NodeTreeModel, SortsEveryLevelStablyAndKeepsPersistentIndexes)
{
    // SortNodes takes a three-way comparison and an ascending flag. It sorts every level, keeps
    // equal records in their order and moves persistent indexes with their rows.
    TNodeTreeModel model(2);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto add = [&model](const QModelIndex &parent, const QString &text, double value) {
        const QModelIndex node = model.AddNode(parent);
        NodeDataOf(node)->Texts[0] = text;
        NodeDataOf(node)->Values[0] = value;
        return node;
    };
    const QModelIndex top = add({}, QStringLiteral("b"), 2);
    add({}, QStringLiteral("a"), 1);
    add(top, QStringLiteral("z"), 1);
    add(top, QStringLiteral("y"), 1);
    add(top, QStringLiteral("x"), 0);
    // kept points at z, row 0 and column 1 under top, and must follow z to row 1 after sorting.
    const QPersistentModelIndex kept(model.index(0, 1, top));
    // Returns -1 when a is smaller, otherwise 1 or 0 from a > b.
    const auto byValue = [](const TNodeData &a, const TNodeData &b) { return a.Values[0] < b.Values[0] ? -1 : a.Values[0] > b.Values[0]; };
    const auto texts = [&model](const QModelIndex &parent) {
        QStringList result;
        for (int row = 0; row < model.rowCount(parent); ++row)
            result.append(model.index(row, 0, parent).data().toString());
        return result;
    };

    model.SortNodes(byValue, true);
    EXPECT_EQ(texts({}), (QStringList{"a", "b"}));
    const QModelIndex moved = model.index(1, 0);
    EXPECT_EQ(texts(moved), (QStringList{"x", "z", "y"})) << "equal values keep their order";
    EXPECT_EQ(kept.row(), 1);
    EXPECT_EQ(kept.column(), 1);
    EXPECT_EQ(kept.parent(), moved);
    // Descending puts z and y, both 1, before x, still in their earlier order.
    model.SortNodes(byValue, false);
    EXPECT_EQ(texts(model.index(0, 0)), (QStringList{"z", "y", "x"}));
}

TEST(NodeTreeModel, CheckableRowsShowTheirBoxInTheCheckColumn)
{
    TNodeTreeModel model(3);
    const QModelIndex plain = model.AddNode();
    const QModelIndex boxed = model.AddNode();
    model.SetCheckable(boxed, true);
    // A row that is not checkable has no check state at all rather than Unchecked, and setting one
    // is refused.
    EXPECT_TRUE(model.data(plain, Qt::CheckStateRole).isNull());
    EXPECT_EQ(model.data(boxed, Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_TRUE(model.flags(boxed) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.setData(plain, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.setData(boxed, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.Checked(boxed));

    // The box moves to column 2. Column 0 loses the state and the checkable flag, while the state
    // set earlier shows there.
    model.SetCheckColumn(2);
    EXPECT_TRUE(model.data(boxed, Qt::CheckStateRole).isNull());
    EXPECT_EQ(model.data(boxed.siblingAtColumn(2), Qt::CheckStateRole), Qt::Checked);
    EXPECT_FALSE(model.flags(boxed) & Qt::ItemIsUserCheckable);
}
