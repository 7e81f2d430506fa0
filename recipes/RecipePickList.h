#pragma once

#include "model/DataList.h"
#include "model/Identifier.h"

#include <QListView>

class TNameListModel;
class TRecipe;
class TRecipeList;

// The list of recipes the pick dialogs offer, each row drawn on its main
// group's colour with the group's symbol. It reads the recipe list's items, so
// it offers every recipe, also those the recipe filter hides, and never
// touches the filter.
class TRecipePickList : public QListView {
    Q_OBJECT
public:
    TRecipePickList(const TRecipeList &recipes, QWidget *parent);

    // Every recipe of the list, sorted by name.
    void FillRecipeList();
    // The recipes at these list positions with their texts, in the given order.
    void SetEntries(const TNameList &entries);
    // Selects the first row of the recipe with the identifier; none when no row has it.
    void SelectRecipe(TItemID id);

    // The chosen row's position in the recipe list; -1 without a choice.
    [[nodiscard]] int SelectedIndex() const;
    [[nodiscard]] TRecipe *SelectedRecipe() const;

Q_SIGNALS:
    // The chosen row changed, by mouse, keys or program.
    void RecipeChosen();

private:
    void selectRow(int row);

    const TRecipeList &m_recipes;
    TNameListModel *m_model;
};
