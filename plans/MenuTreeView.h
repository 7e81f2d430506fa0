#pragma once

#include "plans/MenuDrops.h"

#include <QTreeView>

#include <functional>
#include <memory>

class QMimeData;

// The meal-plan tree: drags its rows out, takes drops as the window decides,
// and asks for the edit command on Enter and on a double click.
class TMenuTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TMenuTreeView(QWidget *parent = nullptr);

    // What a drag of the selected rows carries; none starts no drag.
    std::function<std::unique_ptr<QMimeData>()> PrepareDrag;
    std::function<bool(TMenuDragSource source, const QModelIndex &target)> MayDrop;
    // Runs after the drag has ended.
    std::function<void(TMenuDragSource source, const QModelIndex &target)> Drop;

    // Rows of this tree carry the plan-entry type; recipes are taken only from
    // the main recipe list.
    [[nodiscard]] TMenuDragSource SourceOf(const QDropEvent &event) const;

Q_SIGNALS:
    void EditRequested();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] bool accepts(const QDropEvent &event) const;
};
