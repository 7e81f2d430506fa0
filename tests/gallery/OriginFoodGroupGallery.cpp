/*
 * Opens the origin list and editor and the food-group list and editor on sample data. A null
 * result means the needed sample file could not be read. Origins come from the sample database
 * through openDatabase, and food groups from the sample food table through openFoodTable. Each
 * opener loads its own file into the shared context.Data before it builds the dialog.
 */
#include "ControlLookup.h"
#include "OriginFoodGroupGallery.h"

#include "foods/DBOriginDlg.h"
#include "foods/DBOriginsDlg.h"
#include "foods/FoodGroupDlg.h"
#include "foods/FoodGroupsDlg.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Origin.h"
#include "store/Data.h"

#include <QListWidget>

namespace {

bool openDatabase(TGalleryContext &context)
{
    // Success only when the read reports TFileResult::Success; any other result counts as failure.
    return context.Data.OpenDatabase(context.SampleFile(QStringLiteral("rez")), context.Data.Recipes(), false,
                                     false)
           == TFileResult::Success;
}

bool openFoodTable(TGalleryContext &context)
{
    return context.Data.LoadFoodTable(context.SampleFile(QStringLiteral("leb")), context.Data.Foods(), false)
           == TFileResult::Success;
}

} // namespace

std::unique_ptr<QWidget> OpenDBOriginsDlg(TGalleryContext &context)
{
    if (!openDatabase(context))
        return nullptr;
    auto dialog = std::make_unique<TDBOriginsDlg>(context.Data);
    // Selecting the second row needs at least two rows; with fewer, the list opens with nothing
    // selected.
    if (ControlNamed<QListWidget>(*dialog, "lbOrigins").count() > 1)
        ControlNamed<QListWidget>(*dialog, "lbOrigins").item(1)->setSelected(true);
    return dialog;
}

std::unique_ptr<QWidget> OpenDBOriginDlg(TGalleryContext &context)
{
    // The editor is filled from the first origin, so an empty origin list yields no window rather
    // than reading an item that is not there.
    if (!openDatabase(context) || context.Data.Origins().Count() == 0)
        return nullptr;
    auto editor = std::make_unique<TDBOriginDlg>(context.Data);
    editor->FillFrom(*context.Data.Origins().Items(0));
    return editor;
}

std::unique_ptr<QWidget> OpenFoodGroupsDlg(TGalleryContext &context)
{
    if (!openFoodTable(context))
        return nullptr;
    auto dialog = std::make_unique<TFoodGroupsDlg>(context.Data);
    // The same guard as the origin list: row 1 is selected only when the list has two rows or
    // more.
    if (ControlNamed<QListWidget>(*dialog, "lbGroups").count() > 1)
        ControlNamed<QListWidget>(*dialog, "lbGroups").item(1)->setSelected(true);
    return dialog;
}

std::unique_ptr<QWidget> OpenFoodGroupDlg(TGalleryContext &context)
{
    // The food-group editor needs a first group to fill from; with no groups the opener returns
    // null.
    if (!openFoodTable(context) || context.Data.FoodGroups().Count() == 0)
        return nullptr;
    auto editor = std::make_unique<TFoodGroupDlg>(context.Data);
    editor->FillFrom(*context.Data.FoodGroups().Items(0));
    return editor;
}
