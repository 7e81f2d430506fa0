#pragma once

#include <QTreeView>

#include <functional>

class TFoodTreeModel;

// The food table's tree: type-ahead over the food names, Shift expanding or
// collapsing the sibling group and kind nodes too, and dragging foods or kind
// nodes onto group and kind nodes of the grouped view.
class TFoodTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TFoodTreeView(QWidget *parent = nullptr);

    // The window decides whether a drop on the node is taken, and takes it.
    std::function<bool(const QModelIndex &target)> CanDrop;
    std::function<void(const QModelIndex &target)> Drop;
    // Whether a drag may start now (grouped view, a food or kind node first).
    std::function<bool()> CanDrag;

    void keyboardSearch(const QString &search) override;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void expandSiblings(const QModelIndex &node, bool expand);
    [[nodiscard]] TFoodTreeModel *foodTree() const;
    [[nodiscard]] bool ownDrag(const QDropEvent &event) const;

    QString m_typed;
    qint64 m_lastKey = 0;
    bool m_expandingSiblings = false;
};
