/*
 * Opens the recipe-group list, the group editor and the import box on sample data. The list and
 * the editor load the sample database through openSample and return null when it cannot be read.
 * The import box only sets the current and import file names in the shared Settings before it is
 * built. The pick-mode list is preset from the first recipe and its first group. The editor gets a
 * drawn picture when the group has none of its own.
 */
#include "ControlLookup.h"
#include "RecipeGroupGallery.h"

#include "foods/DBGroupDlg.h"
#include "foods/DBGroupsDlg.h"
#include "foods/ImportDlg.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>

namespace {

bool openSample(TGalleryContext &context)
{
    return context.Data.OpenDatabase(context.SampleFile(QStringLiteral("rez")), context.Data.Recipes(), false,
                                     false)
           == TFileResult::Success;
}

} // namespace

std::unique_ptr<QWidget> OpenDBGroupsDlg(TGalleryContext &context, bool editMode)
{
    if (!openSample(context))
        return nullptr;
    auto dialog = std::make_unique<TDBGroupsDlg>(context.Data);
    dialog->SetEditMode(editMode);
    if (editMode) {
        // Edit mode returns right after selecting the second row; item(1) requires the list to
        // have at least two rows.
        ControlNamed<QListWidget>(*dialog, "lbGroups").item(1)->setSelected(true);
        return dialog;
    }
    // Each step carries a missing link forward: no recipe gives no group, and no group gives row
    // -1.
    const TRecipe *recipe = context.Data.Recipes().Count() > 0 ? context.Data.Recipes().Items(0) : nullptr;
    const TRecipeGroup *main = recipe && recipe->GroupCount() > 0 ? recipe->GetGroup(0) : nullptr;
    const int mainRow = main ? context.Data.RecipeGroups().IndexOf(main) : -1;
    // Without a recipe the name is empty, and without a group the colour is a default QColor.
    dialog->SetDatasetName(recipe ? recipe->Name() : QString(), main ? main->Color() : QColor());
    dialog->SetMainGroup(mainRow);
    // The main group's row and row 2 are checked; with no main group, -1 is passed in.
    dialog->SetCheckedGroups({mainRow, 2});
    return dialog;
}

std::unique_ptr<QWidget> OpenDBGroupDlg(TGalleryContext &context)
{
    if (!openSample(context) || context.Data.RecipeGroups().Count() == 0)
        return nullptr;
    auto editor = std::make_unique<TDBGroupDlg>(context.Data);
    const TRecipeGroup &group = *context.Data.RecipeGroups().Items(0);
    editor->FillFrom(group);
    // Only a group without its own picture receives the drawn one.
    if (!group.HasPicture()) {
        QImage picture(640, 480, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 640, 480);
        gradient.setColorAt(0, group.Color());
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(picture.rect(), gradient);
        // The painter is ended before the image is handed to the editor.
        painter.end();
        editor->SetPicture(picture);
    }
    return editor;
}

std::unique_ptr<QWidget> OpenImportDlg(TGalleryContext &context, int kind)
{
    // These are shared settings and stay set after the box is built.
    Settings.Current_FileName = context.SampleFile(QStringLiteral("rez"));
    Settings.Import_FileName = context.SampleFolder + QStringLiteral("/Familie.rez");
    // kind is converted straight to TImportKind, so a caller passes only values the enum defines.
    return std::make_unique<TImportDlg>(TImportKind(kind));
}

