#pragma once

#include "controls/DialogFrame.h"
#include "model/DataList.h"
#include "model/Identifier.h"

#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;
class TRecipe;
class TRecipeList;
class TRecipePickList;

// What the pick dialog asks for besides the recipe.
enum class TRecSelectMode : std::uint8_t {
    RecipeOnly = 0,
    IngredientSections = 1,
    StepSections = 2,
    Suggestions = 3,
};

// "Rezept auswählen": picks a recipe of the database, in some modes with
// ingredient or step sections of it, or from suggestions the caller lists.
class TRecSelectDlg : public TDialogFrame {
    Q_OBJECT
public:
    TRecSelectDlg(const TRecipeList &recipes, QWidget *opener);

    [[nodiscard]] TRecSelectMode Mode() const { return FMode; }
    void SetMode(TRecSelectMode mode) { FMode = mode; }
    // The recipe chosen when the dialog shows; one no longer listed leaves no choice.
    void SetSelectedRecipe(const TRecipe *recipe);
    // The recipes at these list positions with the texts to show, in that order.
    void SetSuggestions(const TNameList &suggestions);

    // Chooses the recipe with the identifier in LBRecipes; none when it is not listed.
    void SelectRecipe(TItemID id);
    // The chosen recipe and its position in the recipe list; none and -1 without a choice.
    [[nodiscard]] TRecipe *SelectedRecipe() const;
    [[nodiscard]] int SelectedIndex() const { return FSelectedIndex; }
    // Whether the section (empty: the ingredients or steps outside every
    // section) is among the chosen ones; every section is while none is listed.
    [[nodiscard]] bool IsSectionChosen(const QString &section) const;

    void LBRecipesClick();
    void LBSectionsClick();
    void LBSuggestionsClick();
    // Focuses the recipe in the main window and shows it as text there.
    void BtnShowRecipeClick();

    [[nodiscard]] QString HelpTopic() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TRecipePickList *LBRecipes;
    QLabel *LblSections;
    // Row 0 is "[Keiner]", the part outside every section.
    QListWidget *LBSections;
    QLabel *LblSuggestions;
    TRecipePickList *LBSuggestions;
    QPushButton *BtnShowRecipe;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void FormShow();
    void choose(int index);
    void updateShowButton();
    void acceptWhenEnabled();

    const TRecipeList &m_recipes;
    TRecSelectMode FMode = TRecSelectMode::RecipeOnly;
    int FSelectedIndex = -1;
    TItemID m_presetID = NoID;
};
