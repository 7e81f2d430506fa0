#pragma once

#include <QTreeView>

#include <functional>

// The tree of the tips window: tips are dragged onto group rows of the same
// tree only; what may drop where and what a drop does is the window's.
class TTipsTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TTipsTreeView(QWidget *parent = nullptr);

    std::function<bool()> MayStartDrag;
    std::function<bool(const QModelIndex &target)> MayDrop;
    std::function<void(const QModelIndex &target)> Drop;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
