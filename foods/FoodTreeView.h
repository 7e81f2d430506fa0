#pragma once

#include "foods/FoodTreeModel.h"

#include <QElapsedTimer>
#include <QTreeView>

#include <functional>
#include <unordered_set>
#include <vector>

class TFood;

// The food table's tree: rows chosen in tree order, type-ahead over the food
// names, Shift expanding or collapsing the sibling group and kind rows too,
// Enter and Delete for the window's commands, and dragging foods out of the
// tree or onto group and kind rows of the grouped view.
class TFoodTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TFoodTreeView(QWidget *parent = nullptr);

    void SetFoodTree(TFoodTreeModel *tree);
    [[nodiscard]] TFoodTreeModel *FoodTree() const { return m_tree; }

    // The selected rows (column 0) in tree order.
    [[nodiscard]] QModelIndexList SelectedNodes() const;
    // The foods of the selected rows in tree order, each once: a group or kind
    // row stands for every food below it; foods gone from the table are skipped.
    [[nodiscard]] std::vector<TFood *> SelectedFoods() const;

    // Whether a drag may start now (grouped view, a food or kind row first).
    std::function<bool()> CanDrag;
    // The window decides whether a drop on the row is taken, and takes it.
    std::function<bool(const QModelIndex &target)> CanDrop;
    std::function<void(const QModelIndex &target)> Drop;

    void keyboardSearch(const QString &search) override;

Q_SIGNALS:
    // Enter or a double click: the edit command.
    void editRequested();
    // Delete on a single row that is no group row: the delete command.
    void deleteRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The rows of the selection's ranges; cheap also when every row is selected.
    [[nodiscard]] std::unordered_set<const TFoodTreeModel::Node *> selectedSet() const;
    void expandSiblings(const QModelIndex &node, bool expand);
    [[nodiscard]] QModelIndex dropTarget(const QDropEvent &event) const;

    TFoodTreeModel *m_tree = nullptr;
    QString m_typed;
    QElapsedTimer m_sinceKey;
    bool m_expandingSiblings = false;
};
