#pragma once

#include "controls/DialogFrame.h"
#include "model/DietEntry.h"
#include "model/Identifier.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TData;
class TDayRangeBox;
class TFileNameEdit;
class TFood;
class TRecipe;

// "Verzehr hinzufügen": energy eaten on a set of days, as a value typed in, a
// recipe by portions or grams, a food by pieces or grams, or a whole meal-plan
// file from the calendar's day on. The caller makes the entries from Days(),
// Energy() (-1 for a meal plan) and the description.
class TFeedDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TFeedDlg(TData &data, QWidget *opener = nullptr);
    ~TFeedDlg() override;

    // The day the dialog starts with, alone.
    void SetDay(int day);
    [[nodiscard]] const std::vector<int> &Days() const;
    // kJ of one entry; 0 when nothing usable is chosen, -1 for an existing meal plan.
    [[nodiscard]] int Energy() const { return m_energy; }
    [[nodiscard]] QString Description() const;
    // The chosen recipe or food, nullptr when none is chosen or it was
    // deleted while the dialog was open.
    [[nodiscard]] TRecipe *Recipe() const;
    [[nodiscard]] TFood *Food() const;
    // The meal plan's file without enclosing quotes.
    [[nodiscard]] QString MenuFileName() const;
    // A meal-plan file is what was eaten, laid from the range's first day on.
    [[nodiscard]] bool MealPlanChosen() const;
    [[nodiscard]] int StartDay() const;
    // Whether a recipe or a food is what was eaten, and its amount: grams by
    // weight, else portions or pieces.
    [[nodiscard]] bool RecipeChosen() const;
    [[nodiscard]] bool FoodChosen() const;
    [[nodiscard]] bool AmountByWeight() const;
    [[nodiscard]] int ItemAmount() const;

    // Opens on an intake entry of the day: a value with its description, a
    // recipe or a food, with the amount in portions or pieces (unit 0) or
    // grams (unit 1). The calendar only shows the day then.
    void ShowEntry(int day, TDietEntryKind kind, const QString &description, int energy, TItemID linkID, int amount,
                   int amountUnit);
    void SelectRecipeByID(TItemID id);
    void SelectFoodByID(TItemID id);

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDayRangeBox *Range;
    QRadioButton *RBIndividualValue;
    QSpinBox *SEIndividualValue;
    QLabel *LblScaleUnit;
    QLineEdit *EditDescription;
    QRadioButton *RBMenu;
    TFileNameEdit *FEMenu;
    QLabel *LblMenuDuration;
    QRadioButton *RBRecipe;
    QComboBox *ComboRecipe;
    QWidget *PanelRecipeAmount;
    QRadioButton *RBRecipePortions;
    QSpinBox *SERecipePortions;
    QRadioButton *RBRecipeWeight;
    QSpinBox *SERecipeWeight;
    QRadioButton *RBFood;
    QComboBox *ComboFood;
    QWidget *PanelFoodAmount;
    QRadioButton *RBFoodUnits;
    QSpinBox *SEFoodUnits;
    QRadioButton *RBFoodWeight;
    QSpinBox *SEFoodWeight;
    QLabel *LblFeedDescr;
    QLabel *LblFeed;
    QLabel *LblScaleUnitTotal;
    QLabel *LblDescription;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void buildLayout();
    void fillRecipeList();
    void fillFoodList();
    void modeChanged();
    void daysChanged();
    void recipeStep();
    void foodStep();
    void menuStep();
    void resultStep();

    TData &m_data;
    int m_energy = 0;
    // The lists can change while the dialog runs: the boxes hold identifiers.
    TItemID m_recipeID = NoID;
    TItemID m_foodID = NoID;
    bool m_editing = false;
};
