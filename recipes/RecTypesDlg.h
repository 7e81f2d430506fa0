#pragma once

#include "model/RecipeTypes.h"
#include "recipes/RecipeSetDlg.h"

// "Rezepttyp ändern": the kinds of dish of the marked recipes.
class TRecTypesDlg : public TRecipeSetDlg {
    Q_OBJECT
public:
    explicit TRecTypesDlg(QWidget *opener);

    [[nodiscard]] TRecipeTypes GetTypes() const;
    void SetTypes(TRecipeTypes types);

private:
    TCheckListBox *CLTypes;
};
