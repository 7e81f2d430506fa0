/*
 * Opens the item editor, as a favorite or as a shopping item, and the favorites list on foods of
 * the sample database. Both openers load the scale units and the database, and make no window when
 * the database fails or holds no foods. Foods with a dealer are picked before the rest. The
 * favorites dialog gets up to five of them with fixed forms, and is then sorted and its second row
 * made current.
 */
#include "FavoritesGallery.h"
#include "ControlLookup.h"

#include "controls/EnhancedEdit.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "plans/FavoritesDlg.h"
#include "plans/ItemEditDlg.h"
#include "store/Data.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeView>

namespace {

bool openDatabaseWithFoods(TGalleryContext &context)
{
    TData &data = context.Data;
    (void)data.LoadScaleUnits();
    return data.OpenDatabase(context.SampleFile(QStringLiteral("rez")), data.Recipes(), false, true)
               == TFileResult::Success
           && data.Foods().Count() > 0;
}

// The sample foods with a dealer first, so the pictures show.
std::vector<const TFood *> sampleFoods(const TData &data, std::size_t count)
{
    std::vector<const TFood *> foods;
    // Pass 0 takes foods with a dealer and pass 1 takes those without, stopping at count. For
    // example, with count 5 and two dealer foods, the result is those two followed by the first
    // three without a dealer.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < data.Foods().Count() && foods.size() < count; ++i) {
            const TFood *food = data.Foods().Items(i);
            // True in pass 0 exactly when the dealer name is set, and in pass 1 exactly when it is
            // empty, so no food is taken twice.
            if ((pass == 0) == !food->DealerName().isEmpty())
                foods.push_back(food);
        }
    }
    return foods;
}

} // namespace

std::unique_ptr<QWidget> OpenItemEditDlg(TGalleryContext &context, bool favoriteMode)
{
    if (!openDatabaseWithFoods(context))
        return nullptr;
    // front is reached only after openDatabaseWithFoods has confirmed at least one food, so the
    // vector here holds one entry.
    const TFood *food = sampleFoods(context.Data, 1).front();
    auto dialog = std::make_unique<TItemEditDlg>(context.Data, nullptr);
    dialog->SetFavoriteMode(favoriteMode);
    dialog->setWindowTitle(favoriteMode ? QStringLiteral("Favorit bearbeiten") : QStringLiteral("Ware bearbeiten"));
    dialog->SetItem({food->Name(), food->GroupName(), food->DealerName(), QStringLiteral("frisch")});
    ControlNamed<TEnhancedEdit>(*dialog, "editAmount").SetValue(500);
    ControlNamed<QComboBox>(*dialog, "comboUnit").setEditText(QStringLiteral("Gramm"));
    dialog->GetFoodData();
    return dialog;
}

std::unique_ptr<QWidget> OpenFavoritesDlg(TGalleryContext &context)
{
    if (!openDatabaseWithFoods(context))
        return nullptr;
    auto dialog = std::make_unique<TFavoritesDlg>(context.Data, nullptr);
    const QStringList forms{QStringLiteral("frisch"), QString(), QStringLiteral("Bio"), QString(), QString()};
    // May return fewer foods than forms. The loop runs over the foods, so at stays within the
    // forms.
    const std::vector<const TFood *> foods = sampleFoods(context.Data, std::size_t(forms.size()));
    for (std::size_t i = 0; i < foods.size(); ++i)
        dialog->AddItem({foods[i]->Name(), foods[i]->GroupName(), foods[i]->DealerName(), forms.at(qsizetype(i))});
    // Sorted before the selection is made, so index 1 is the second row in sorted order.
    dialog->SortFavorites();
    ControlNamed<QTreeView>(*dialog, "vtFavorites")
        .setCurrentIndex(ControlNamed<QTreeView>(*dialog, "vtFavorites").model()->index(1, 0));
    dialog->UpdateActions();
    return dialog;
}
