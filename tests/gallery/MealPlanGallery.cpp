/*
 * Builds the meal-plan window and its dialogs for the gallery, each opener returning an owned
 * widget. The first three openers call openSamplePlan, which loads the sample database and its
 * plan into the shared context.Data, and only then build their widget. The export dialog needs no
 * data and skips the load. Controls that the dialogs do not expose are reached through
 * ControlNamed by their object names.
 */
#include "MealPlanGallery.h"
#include "ControlLookup.h"

#include "controls/QZDateEdit.h"
#include "model/MenuList.h"
#include "plans/DateEditDlg.h"
#include "plans/ExportMenuDlg.h"
#include "plans/MenuEditDlg.h"
#include "plans/MenuListDlg.h"
#include "store/Data.h"

#include <QComboBox>
#include <QGroupBox>

namespace {

// The sample database's recipes and its week's plan.
void openSamplePlan(TGalleryContext &context)
{
    TData &data = context.Data;
    (void)data.OpenDatabase(context.SampleFile(QStringLiteral("rez")), data.Recipes(), false, true);
    (void)data.MenuList().LoadFromFile(context.SampleFile(QStringLiteral("men")));
    // Set after the plan is loaded, so the stored name goes with the list just read.
    data.SetMenuListFileName(context.SampleFile(QStringLiteral("men")));
}

} // namespace

std::unique_ptr<QWidget> OpenMealPlanWindow(TGalleryContext &context)
{
    openSamplePlan(context);
    // Set before the window is built. Settings is shared, so these columns stay set for any window
    // opened later.
    Settings.MenuShow = TMenuShowItem::Supplements | TMenuShowItem::Cost | TMenuShowItem::CaloricValue;
    return std::make_unique<TMenuListDlg>(context.Data);
}

std::unique_ptr<QWidget> OpenMenuEditDialog(TGalleryContext &context)
{
    openSamplePlan(context);
    auto dialog = std::make_unique<TMenuEditDlg>(context.Data.Recipes(), nullptr);
    dialog->setWindowTitle(QStringLiteral("Menü bearbeiten"));
    // An empty plan leaves the dialog unfilled; otherwise every field takes the plan's first
    // entry.
    if (const TMenuListItem *entry = context.Data.MenuList().Items(0)) {
        ControlNamed<TQZDateEdit>(*dialog, "deDate").SetDate(entry->Date());
        // The combo rows start at 0 and the meal value is one higher, e.g. a meal of 1 selects row
        // 0.
        ControlNamed<QComboBox>(*dialog, "comboType").setCurrentIndex(int(entry->Meal()) - 1);
        dialog->SetCourse(entry->Course());
        dialog->SetRecipe(entry->Recipe());
    }
    return dialog;
}

std::unique_ptr<QWidget> OpenDateEditDialog(TGalleryContext &context)
{
    openSamplePlan(context);
    auto dialog = std::make_unique<TDateEditDlg>(nullptr);
    ControlNamed<TQZDateEdit>(*dialog, "deDate").SetDate(context.Data.MenuList().FirstDate());
    return dialog;
}

std::unique_ptr<QWidget> OpenExportMenuDialog(TGalleryContext &)
{
    auto dialog = std::make_unique<TExportMenuDlg>(nullptr);
    ControlNamed<QGroupBox>(*dialog, "gbFormat").setVisible(true);
    return dialog;
}
