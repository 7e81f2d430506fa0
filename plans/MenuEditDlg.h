#pragma once

#include "controls/DialogFrame.h"
#include "model/RecipeTypes.h"

#include <cstdint>

class QComboBox;
class QPushButton;
class TQZDateEdit;
class TRecipe;
class TRecipeList;
enum class TMeal : std::uint8_t;

// "Zum Speiseplan hinzufügen": the day, meal, course and recipe of one meal-plan
// entry. The courses offered are those the meal's course mask allows.
class TMenuEditDlg : public TDialogFrame {
    Q_OBJECT
public:
    TMenuEditDlg(const TRecipeList &recipes, QWidget *opener);

    // The entry's day (a day value; the whole day is taken back) and meal.
    void SetDay(double day);
    [[nodiscard]] std::int32_t Day() const;
    void SetMeal(TMeal meal);
    [[nodiscard]] TMeal Meal() const;
    // The recipe is given by the caller and cannot be chosen.
    void LockRecipe();
    // Selects the first item of the recipe; none when it is not listed.
    void SetRecipe(const TRecipe *recipe);
    void SelectRecipeIndex(int index);
    // The chosen recipe if it is still in the list.
    [[nodiscard]] TRecipe *GetRecipe() const;

    // The course selected whenever the course list is rebuilt.
    [[nodiscard]] TRecipeType PreferredCourse() const { return m_preferredCourse; }
    void SetPreferredCourse(TRecipeType course) { m_preferredCourse = course; }
    // Keeps the course as preferred and selects it, or the first course offered.
    void SetCourse(TRecipeType course);
    // The selected course (the main course when none is); kept as preferred.
    [[nodiscard]] TRecipeType GetCourse();

    // Rebuilds the course list for the selected meal.
    void ComboTypeChange();
    // OK needs a real date, a meal, a course and a recipe.
    void DEDateChange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TQZDateEdit *DEDate;
    // Item i is meal i + 1.
    QComboBox *ComboType;
    // Each item carries its course.
    QComboBox *ComboCourse;
    // Each item carries the recipe's identifier: the list may change while the dialog runs.
    QComboBox *ComboRecipe;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void fillRecipes();

    const TRecipeList &m_recipes;
    TRecipeType m_preferredCourse = TRecipeType::rtMainCourse;
};
