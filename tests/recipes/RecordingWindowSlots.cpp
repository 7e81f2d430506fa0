/*
 * Fills the window slots used by the recipe windows with fakes that log each call as a
 * "Slot(arguments)" string in a list the caller owns. Every fake appends through one record lambda
 * that holds a pointer to that list, so the list must outlive any later slot call. Slots that hand
 * out a window's toggle get a checkable QAction owned by the application, whose triggered signal
 * logs the toggle's name. Dialog slots answer false, null or -1, and recipe arguments appear by
 * name, or as "-" when null.
 */
#include "RecordingWindowSlots.h"

#include "TestSlots.h"

#include "model/Food.h"
#include "model/Recipe.h"
#include "util/WindowSlots.h"

#include <QAction>
#include <QApplication>

namespace {

// A null recipe is logged as "-", so a call without a recipe still leaves a readable entry.
QString nameOf(const TRecipe *recipe)
{
    return recipe ? recipe->Name() : QStringLiteral("-");
}

} // namespace

void RecordCalledSlots(TWindowSlots &slots, QStringList &calls)
{
    // The list's address is taken once and each fake copies the pointer, so every entry lands in
    // the caller's list rather than in a copy.
    QStringList *log = &calls;
    const auto record = [log](const QString &call) { *log << call; };

    // The main window.
    TestSlots().Fill(slots.Main.FocusRecipe, [record](const TRecipe *recipe) {
        record(QStringLiteral("FocusRecipe(%1)").arg(nameOf(recipe)));
    });
    TestSlots().Fill(slots.Main.CurrentGroup, [record]() -> TRecipeGroup * {
        record(QStringLiteral("CurrentGroup()"));
        return nullptr;
    });
    TestSlots().Fill(slots.Main.ShowSettingsDialog, [record](const QString &page) {
        record(QStringLiteral("ShowSettingsDialog(%1)").arg(page));
    });

    // A window's toggle, whose trigger is recorded; it lives with the application.
    const auto recordedToggle = [record](const QString &name) {
        // Each call makes a new action parented to the application, so it lives as long as qApp
        // and stays valid for every slot that returns it.
        auto *toggle = new QAction(qApp);
        // Checkable, so a trigger flips its checked state as a window toggle's would.
        toggle->setCheckable(true);
        // The name is copied into the connection, so the entry reads e.g. "FoodTableToggle()".
        QObject::connect(toggle, &QAction::triggered, [record, name] { record(name + QStringLiteral("()")); });
        return toggle;
    };

    // The food windows and the master data.
    QAction *foodTable = recordedToggle(QStringLiteral("FoodTableToggle"));
    // The slot hands out the same action on every call, so triggers from any caller log the same
    // name.
    TestSlots().Fill(slots.Foods.FoodTableToggle, [foodTable] { return foodTable; });
    TestSlots().Fill(slots.Foods.ShowFoodSearchResult, [record] { record(QStringLiteral("ShowFoodSearchResult()")); });
    TestSlots().Fill(slots.Foods.ShowFoodInFoodTable, [record](TFood &food) {
        record(QStringLiteral("ShowFoodInFoodTable(%1)").arg(food.Name()));
    });
    TestSlots().Fill(slots.Foods.EditFood, [record](TFood &food, QWidget *) {
        record(QStringLiteral("EditFood(%1)").arg(food.Name()));
        return false;
    });
    TestSlots().Fill(slots.Foods.ChooseFood, [record](const QString &recipeName, const QColor &, QWidget *) {
        record(QStringLiteral("ChooseFood(%1)").arg(recipeName));
        // -1 answers a choice that picked nothing.
        return -1;
    });
    TestSlots().Fill(slots.Foods.ShowFoodValues, [record](const TFoodValuesRequest &request, QWidget *) {
        record(QStringLiteral("ShowFoodValues(%1)").arg(request.DatasetName));
        return false;
    });
    TestSlots().Fill(slots.Foods.PickRecipeGroups, [record](TRecipeGroupPick &pick, QWidget *) {
        record(QStringLiteral("PickRecipeGroups(%1)").arg(pick.DatasetName));
        return false;
    });
    TestSlots().Fill(slots.Foods.EditOrigins, [record] {
        record(QStringLiteral("EditOrigins()"));
        return false;
    });

    // The diet calendar and the persons.
    TestSlots().Fill(slots.Diet.ShowDietCalendar, [record] { record(QStringLiteral("ShowDietCalendar()")); });
    TestSlots().Fill(slots.Diet.EditPersons, [record](QWidget *) {
        record(QStringLiteral("EditPersons()"));
        return false;
    });

    // Meal plans, shopping lists, import and export.
    TestSlots().Fill(slots.Plans.ShowShoppingList, [record] { record(QStringLiteral("ShowShoppingList()")); });
    QAction *shoppingList = recordedToggle(QStringLiteral("ShoppingListToggle"));
    TestSlots().Fill(slots.Plans.ShoppingListToggle, [shoppingList] { return shoppingList; });
    TestSlots().Fill(slots.Plans.OpenMealPlan, [record](const QString &file) { record(QStringLiteral("OpenMealPlan(%1)").arg(file)); });
    TestSlots().Fill(slots.Plans.FillMealPlan, [record] { record(QStringLiteral("FillMealPlan()")); });
    TestSlots().Fill(slots.Plans.MealPlanTargetDay, [record] {
        record(QStringLiteral("MealPlanTargetDay()"));
        return std::int32_t(-50000);
    });
    TestSlots().Fill(slots.Plans.AskMenuEntry, [record](QWidget *, TRecipe *recipe, TMenuEntryChoice &) {
        record(QStringLiteral("AskMenuEntry(%1)").arg(nameOf(recipe)));
        return false;
    });
    TestSlots().Fill(slots.Documents.ShowRecipeDocument, [record](TRecipe *recipe, const TRecipeGroup *, QWidget *) {
        record(QStringLiteral("ShowRecipeDocument(%1)").arg(nameOf(recipe)));
    });
    TestSlots().Fill(slots.Documents.AskPrint, [record](TPrintRequest &, QWidget *) {
        record(QStringLiteral("AskPrint()"));
        return false;
    });
    TestSlots().Fill(slots.Documents.ExportRecipes, [record](const TRecipeExportRequest &request, QWidget *) {
        record(QStringLiteral("ExportRecipes(%1)").arg(nameOf(request.Recipe)));
    });
    // Returns no recipe, as a cancelled import would.
    TestSlots().Fill(slots.Documents.ImportRecipeTextForEditor, [record](QWidget *) -> std::unique_ptr<TRecipe> {
        record(QStringLiteral("ImportRecipeTextForEditor()"));
        return nullptr;
    });

    // The recipe viewer, reached from the editor like another window.
    TestSlots().Fill(slots.Recipes.ShowRecipeText, [record](TRecipe *recipe) {
        record(QStringLiteral("ShowRecipeText(%1)").arg(nameOf(recipe)));
    });
}
