/*
 * Loads the sample food table and opens the energy calculator with three fixed ingredient rows,
 * with the first row current. The food window and recipe command registrations are adopted into
 * the context before the dialog is built. The gallery entry itself carries no fixed size.
 */
#include "CalValCalcGallery.h"
#include "ControlLookup.h"

#include "foods/CalValCalcDlg.h"
#include "foods/FoodWindows.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"

#include <QTreeView>
#include "recipes/RecipeCommandDialogs.h"
#include "store/Data.h"
#include "util/NodeData.h"
#include "util/WindowSlots.h"

namespace {

std::unique_ptr<QWidget> openCalValCalc(TGalleryContext &context)
{
    TData &data = context.Data;
    // A failed load returns null instead of a dialog with empty rows.
    if (data.LoadFoodTable(context.SampleFile(QStringLiteral("leb")), data.Foods(), true) != TFileResult::Success)
        return nullptr;
    data.LoadScaleUnits();
    // The commands that open other dialogs show enabled.
    context.Registrations.Adopt(RegisterFoodWindows(WindowSlots()));
    context.Registrations.Adopt(RegisterRecipeCommandDialogs(WindowSlots()));
    auto dialog = std::make_unique<TCalValCalcDlg>(data);
    const struct {
        const char *food;
        double amount;
        const char *unit;
    } rows[] = {{"Weizenmehl", 250, "Gramm"}, {"Ei", 3, ""}, {"Vollmilch", 0.5, "Liter"}};
    for (const auto &row : rows) {
        const TFood *food = data.Foods().FindByName(QString::fromUtf8(row.food));
        // If any sample food cannot be found by name, no window is made, rather than one with
        // fewer than three rows.
        if (!food)
            return nullptr;
        TIngredient ingredient;
        ingredient.SetAmount(row.amount);
        ingredient.SetUnit(QString::fromUtf8(row.unit));
        // The name is taken from the found food, not from the literal, so each row carries the
        // table's own name.
        ingredient.SetName(food->Name());
        // An invalid index is passed as the parent of every row.
        dialog->AddRow(QModelIndex(), ingredient, food);
    }
    ControlNamed<QTreeView>(*dialog, "vtIngredients").setCurrentIndex(dialog->Rows().index(0, 0));
    return dialog;
}

} // namespace

TGalleryWindow CalValCalcGallery()
{
    return {QStringLiteral("CalValCalcDlg"), QSize(), openCalValCalc};
}
