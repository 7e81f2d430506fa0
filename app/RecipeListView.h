#pragma once

#include "app/RecipeTreeModel.h"

#include <QTreeView>

#include <cstdint>
#include <vector>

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
    [[nodiscard]] int CountSelectedOfKind(std::uint8_t kind) const;
    // 255 when nothing is selected.
    [[nodiscard]] std::uint8_t FocusedNodeKind() const;
    [[nodiscard]] std::uint16_t SelectedKinds() const;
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

Q_SIGNALS:
    // The first selected row changed.
    void FocusChanged();

private:
    void applyHidden();

    TData &m_data;
    TRecipeTreeModel *m_model;
    TRecipeListDelegate *m_delegate;
};
