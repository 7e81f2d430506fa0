#pragma once

#include "controls/DialogFrame.h"
#include "model/Identifier.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class TQZLabel;
class TRecipe;
class TRecipeList;
class TRecipePickList;

// "Beilage bearbeiten": one side dish of a recipe, either a name typed in or a
// recipe of the database. The caller reads RBName with EditName, or RBRecipe
// with SelectedRecipe(), after OK.
class TSupplementDlg : public TDialogFrame {
    Q_OBJECT
public:
    TSupplementDlg(const TRecipeList &recipes, QWidget *opener);

    // The recipe the side dish belongs to, in its group's colour.
    void ShowRecipeName(const QString &name, const QColor &color = {});
    // An existing side dish: its name, and its recipe when it is a saved one.
    void ShowSideDish(const QString &name, TItemID recipeID);
    // "Nicht gespeicherte Beilage" was chosen, with the name entered.
    [[nodiscard]] bool NameChosen() const;
    [[nodiscard]] QString EnteredName() const;
    // Chooses the recipe with the identifier; none when it is not listed.
    void SelectRecipe(TItemID id);
    [[nodiscard]] TRecipe *SelectedRecipe() const;
    // Its position in the recipe list; -1 without a choice.
    [[nodiscard]] int SelectedIndex() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TQZLabel *LblRecipeName;
    QRadioButton *RBName;
    QLineEdit *EditName;
    QRadioButton *RBRecipe;
    TRecipePickList *LBRecipes;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};
