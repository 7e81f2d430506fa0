/*
 * Describes the recipe-list dialog as a gallery entry for export or print. The open function loads
 * the sample recipes, ignoring failure, and fills the dialog's list with every recipe. In print
 * mode it marks up to two recipes and shows the selected-only controls. Mode 2 means print; any
 * other mode means export.
 */
#include "RecipeListGallery.h"
#include "ControlLookup.h"
#include "RecipeEditorGallery.h"

#include "model/RecipeList.h"
#include "plans/ExportListDlg.h"
#include "store/Data.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

TGalleryWindow RecipeListGallery(int mode)
{
    // Only mode 2 gets the print name; every other value shares the export name.
    const QString name = mode == 2 ? QStringLiteral("ExportListDlgPrint") : QStringLiteral("ExportListDlg");
    return {name, QSize(), [mode](TGalleryContext &context) -> std::unique_ptr<QWidget> {
                TData &data = context.Data;
                (void)OpenSampleRecipes(context);
                auto dialog = std::make_unique<TExportListDlg>(data, nullptr);
                // mode is converted straight to TListMode.
                dialog->ListMode = TListMode(mode);
                for (int index = 0; index < data.Recipes().Count(); ++index)
                    dialog->AllRecipes.push_back(data.Recipes().Items(index));
                if (mode == 2) {
                    // min caps the mark count at the list size: with one recipe one is marked, and
                    // with none, none.
                    const std::size_t marked = std::min<std::size_t>(2, dialog->AllRecipes.size());
                    // The marked set is the leading range of AllRecipes, e.g. its first two
                    // entries.
                    dialog->MarkedRecipes = {dialog->AllRecipes.begin(), dialog->AllRecipes.begin() + marked};
                    ControlNamed<QCheckBox>(*dialog, "cbSelectedOnly").setVisible(true);
                    ControlNamed<QCheckBox>(*dialog, "cbSelectedOnly").setChecked(true);
                    ControlNamed<QLabel>(*dialog, "lblCount").setVisible(true);
                }
                // The book shows every option.
                ControlNamed<QRadioButton>(*dialog, "rbRecipeBook").setChecked(true);
                return dialog;
            }};
}
