#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The record behind every row of the program's tree lists. Each list states
// which fields it fills and what its kinds mean.
struct TNodeData {
    static constexpr int ColumnCount = 10;
    // The most characters a text of a row holds.
    static constexpr int TextWidth = 255;

    // Change mark: the cell editor sets it to 1 when it stored a changed text or value.
    std::uint8_t Tag = 0;
    std::array<QString, ColumnCount> Texts;
    // Row background; the window colour after InitNodeData.
    QColor Color;
    double ID = 0.0;
    // The row lies below a group or section row.
    bool HasParent = false;
    std::int32_t ImageIndex = -1;
    // A second index whose meaning the list decides; InitNodeData leaves it alone.
    std::int32_t ExtraIndex = 0;
    // 0 is a group or section row in every list; the other kinds are the list's own.
    std::uint8_t Kind = 1;
    [[nodiscard]] bool IsGroup() const { return Kind == 0; }
    // Per column: the number used for sorting and editing, the cell editor
    // (0 none, 1 number, 2 editable drop-down, 3 fixed drop-down, 4 rating,
    // 5 difficulty, 6 text, 7 memo, 8 time, 9 duration; others none) and the
    // field code of the column's pick list (-1 none).
    std::array<double, ColumnCount> Values{};
    std::array<std::uint8_t, ColumnCount> EditKinds{};
    std::array<std::int32_t, ColumnCount> FieldCodes;

    TNodeData();
};

// Resets every field but ExtraIndex.
void InitNodeData(TNodeData &Data);

// The model role under which a tree's model hands out its rows' records
// (a TNodeData pointer the model keeps).
inline constexpr int NodeDataRole = Qt::UserRole + 0x4E44;

// The record of a row, or none when the model keeps no records.
[[nodiscard]] TNodeData *NodeDataOf(const QModelIndex &index);

// A tree of rows that each carry one TNodeData; column texts, background and
// per-row heights come from the records. Columns past the record's texts are
// empty unless a derived model fills them.
class TNodeTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TNodeTreeModel(int columnCount = 1, QObject *parent = nullptr);
    ~TNodeTreeModel() override;

    // Appends a row with a reset record below parent (top level for an invalid parent).
    QModelIndex AddNode(const QModelIndex &parent = QModelIndex());
    QModelIndex InsertNode(const QModelIndex &parent, int row);
    void Clear();

    // The height a view gives the row; 0 leaves it to the view.
    [[nodiscard]] int NodeHeight(const QModelIndex &index) const;
    void SetNodeHeight(const QModelIndex &index, int height);

    // Tells views that a row's record changed.
    void NodeChanged(const QModelIndex &index);

    // Two-state check boxes: a row made checkable shows its box in the check
    // column; views tick it through Qt::CheckStateRole.
    void SetCheckable(const QModelIndex &index, bool checkable);
    [[nodiscard]] bool Checked(const QModelIndex &index) const;
    void SetChecked(const QModelIndex &index, bool checked);
    [[nodiscard]] int CheckColumn() const { return m_checkColumn; }
    void SetCheckColumn(int column);

    // Orders the children of every row by the records, keeping the order of
    // equal ones; compare answers below, at or above 0 as strcmp does.
    using TNodeCompare = std::function<int(const TNodeData &a, const TNodeData &b)>;
    void SortNodes(const TNodeCompare &compare, bool ascending);

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A cell is editable when its record names an editor for the column.
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    struct Node;
    [[nodiscard]] Node *nodeOf(const QModelIndex &index) const;
    [[nodiscard]] int rowOf(const Node *node) const;
    void sortChildren(Node &node, const TNodeCompare &compare, bool ascending);

    int m_columnCount;
    int m_checkColumn = 0;
    std::unique_ptr<Node> m_root;
};

Q_DECLARE_METATYPE(TNodeData *)
