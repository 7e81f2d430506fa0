#pragma once

#include "controls/DialogFrame.h"

#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TData;
class TEnhancedEdit;
class TFood;
class TIngredient;
class TNameListModel;
class TOwnerDrawComboBox;
class TQZLabel;
class TRecipe;
enum class TSubstanceCharacter : std::uint8_t;

// What the ingredient dialog is asked for.
enum class TIngredientDlgMode : std::uint8_t {
    // A food or recipe the caller names through ShowItemName.
    GivenItem = 0,
    // A food chosen in the dialog becomes an ingredient.
    Food = 1,
    // The calorific-value calculator adds a food chosen in the dialog.
    CalculatorAdd = 2,
    // The calorific-value calculator edits the amount of the food it names.
    CalculatorEdit = 3,
    // A recipe chosen in the dialog becomes an ingredient.
    Recipe = 4,
};

// "Zutat hinzufügen": amount, unit, consistency and form of one ingredient,
// with the food or recipe it stands for in the modes that choose one. The
// caller sets the mode and the labels, shows it modally and on OK writes the
// values into an ingredient of its own (StoreIngredient).
class TIngredientDlg : public TDialogFrame {
    Q_OBJECT
public:
    TIngredientDlg(TData &data, QWidget *opener);

    [[nodiscard]] TIngredientDlgMode Mode() const { return FMode; }
    void SetMode(TIngredientDlgMode mode) { FMode = mode; }

    // Writes the chosen food or recipe, the consistency, amount, unit and form.
    void StoreIngredient(TIngredient &ingredient) const;

    // The food or recipe chosen in the dialog's list; none without a choice.
    [[nodiscard]] TFood *SelectedFood() const;
    [[nodiscard]] TRecipe *SelectedRecipe() const;
    // Their positions in the data module's food and recipe lists; -1 without a choice.
    [[nodiscard]] int SelectedFoodIndex() const;
    [[nodiscard]] int SelectedRecipeIndex() const;
    // The given food's consistency, which decides the units offered.
    void SetCharacter(TSubstanceCharacter character);
    // The amount of the ingredient being edited.
    void SetAmount(double amount);
    // Chooses the unit of that name ("[keine]" for an empty name); none when it is not offered.
    void SelectUnit(const QString &unitName);

    // Rebuilds the units for the chosen consistency, "[keine]" first and chosen.
    void ComboCharacterChange();
    // The chosen food's consistency, then its units.
    void ComboFoodChange();
    // Enables OK when the mode's choices are complete.
    void EditAmountChange();

    [[nodiscard]] QString HelpTopic() const override;
    // The food or recipe the ingredient is made of, in its group's colour when it has one.
    void ShowItemName(const QString &name, const QColor &color = {});
    // The recipe the ingredient belongs to, in its group's colour.
    void ShowRecipeName(const QString &name, const QColor &color = {});

    // Keeps the dialog open, with the amount to mend, while it is out of range.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TQZLabel *LblRecipeName;
    TQZLabel *LblIngrName;
    TOwnerDrawComboBox *ComboFood;
    TOwnerDrawComboBox *ComboRecipe;
    TEnhancedEdit *EditAmount;
    // Item 0 is "[keine]"; each other item carries its unit's position in the unit list.
    QComboBox *ComboUnit;
    QLabel *LblCharacter;
    // Item i is consistency i: empty (unknown), gaseous, fluid, solid.
    TOwnerDrawComboBox *ComboCharacter;
    QLabel *LblForm;
    QLineEdit *EditForm;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void FormShow();
    void drawCharacterItem(QPainter &painter, const QRect &rect, int index, bool selected) const;

    TData &m_data;
    TIngredientDlgMode FMode = TIngredientDlgMode::Food;
    TNameListModel *m_foodNames;
    TNameListModel *m_recipeNames;
    QLabel *m_lblIngredient;
};
