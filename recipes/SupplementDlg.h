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

    // Chooses the recipe with the identifier; none when it is not listed.
    void SelectRecipe(TItemID id);
    [[nodiscard]] TRecipe *SelectedRecipe() const;
    // Its position in the recipe list; -1 without a choice.
    [[nodiscard]] int SelectedIndex() const;

    TQZLabel *LblRecipeName;
    QRadioButton *RBName;
    QLineEdit *EditName;
    QRadioButton *RBRecipe;
    TRecipePickList *LBRecipes;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
