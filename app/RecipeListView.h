#pragma once

#include "app/RecipeTreeModel.h"

#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <QTreeView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QMimeData;

class TData;
class TRecipe;
class TRecipeGroup;
class TRecipeListDelegate;

// The main window's recipe list: the tree view over the recipe model with the
// operations other windows and the commands use (find, focus, collect).
class TRecipeListView : public QTreeView {
    Q_OBJECT
public:
    explicit TRecipeListView(TData &data, QWidget *parent = nullptr);
    ~TRecipeListView() override;

    [[nodiscard]] TRecipeTreeModel &Model() const { return *m_model; }
    using Node = TRecipeTreeModel::Node;

    // Rebuilds the rows; the count of recipes listed.
    int Fill(const std::vector<TRecipe *> &recipes, bool keepFocus);

    void FocusNode(Node *node);
    void FocusRecipe(const TRecipe *recipe);
    [[nodiscard]] TRecipe *GetFocusedRecipe() const;
    // The selected rows in tree order.
    [[nodiscard]] std::vector<Node *> SelectedNodes() const;
    int CollectRecipes(std::vector<TRecipe *> &list, bool selectedOnly, bool groupOnly) const;
    void CollectGroupRecipes(std::vector<TRecipe *> &list, const Node *node) const;
    // None when nothing is selected.
    [[nodiscard]] std::optional<TRecipeNodeKind> FocusedNodeKind() const;
    [[nodiscard]] TRecipeGroup *GetCurrentGroup() const;
    [[nodiscard]] QString GetCurrentGroupName() const;
    [[nodiscard]] QString GetCurrentKind() const;

    // Re-sorts keeping the open top-level groups open.
    void ResortList();
    // Shows or hides every recipe row by its recipe's Visible mark.
    void UpdateNodeVisibility();
    // The header click: descending when the sorted column is clicked again while
    // ascending, else ascending.
    void HeaderClick(int column);

    // Dragging: the data of a drag of the selected rows, which also marks what
    // is dragged and from which group; none where no drag starts (the plain
    // list, group rows).
    [[nodiscard]] std::unique_ptr<QMimeData> PrepareDrag();
    [[nodiscard]] const TRecipeGroup *DragSourceGroup() const { return m_dragSource; }
    // The row under a point of the viewport; none over the empty space.
    [[nodiscard]] Node *DropTargetAt(const QPoint &position) const;
    // May the selected rows fall on target, and the drop itself (copy: Ctrl held).
    [[nodiscard]] bool MayDropOn(const Node *target) const;
    void DropOn(const Node *target, bool copy);

    // The group and kind rows beside node open or close with it.
    void ExpandSiblings(const Node *node, bool expand);
    // The recipe whose Link cell lies at a point of the viewport, with a link.
    [[nodiscard]] TRecipe *LinkRecipeAt(const QPoint &position) const;

    void keyboardSearch(const QString &search) override;

Q_SIGNALS:
    // The first selected row changed.
    void FocusChanged();
    // The keys, the double click: what the window's commands do.
    void EditRequested();
    void DeleteRequested();
    // Recipes were dropped; group is the one whose row should open, if any.
    void RecipesDropped(TRecipeGroup *group);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void applyHidden();
    void shiftExpand(const QModelIndex &index, bool expand);
    [[nodiscard]] bool acceptsDrag(const QDropEvent &event) const;

    TData &m_data;
    TRecipeTreeModel *m_model;
    TRecipeListDelegate *m_delegate;
    const TRecipeGroup *m_dragSource = nullptr;
    QPersistentModelIndex m_linkPress;
    QString m_searchText;
    QElapsedTimer m_searchClock;
    bool m_expandingSiblings = false;
};
