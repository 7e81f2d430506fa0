/*
 * Opens the export dispatcher on the sample recipes, in one of two setups. The list setup covers
 * the whole list, with two recipes counted as selected and book export allowed. The other setup
 * covers a single recipe. The file also opens the folder chooser set to the sample folder. The
 * list or single choice is fixed when the entry is made and captured by its opener.
 */
#include "ExportFmtGallery.h"
#include "ControlLookup.h"
#include "RecipeEditorGallery.h"

#include "model/RecipeList.h"
#include "plans/ExportFmtDlg.h"
#include "plans/FolderSelectDlg.h"
#include "store/Data.h"

#include <QCheckBox>

TGalleryWindow ExportFmtGallery(bool list)
{
    const QString name = list ? QStringLiteral("ExportFmtDlgList") : QStringLiteral("ExportFmtDlgRecipe");
    return {name, QSize(), [list](TGalleryContext &context) -> std::unique_ptr<QWidget> {
                TData &data = context.Data;
                (void)OpenSampleRecipes(context);
                auto dialog = std::make_unique<TExportFmtDlg>(data, nullptr);
                if (list) {
                    dialog->ExportSource = TExportSource::RecipeList;
                    dialog->TotalCount = data.Recipes().Count();
                    // A fixed count of two that is not tied to any real selection among the
                    // recipes.
                    dialog->SelectedCount = 2;
                    dialog->AllowBook = true;
                    ControlNamed<QCheckBox>(*dialog, "cbSelectedOnly").setChecked(true);
                } else {
                    // With no recipes the dialog gets a null recipe, but the total stays one.
                    dialog->Recipe = data.Recipes().Count() > 0 ? data.Recipes().Items(0) : nullptr;
                    dialog->TotalCount = 1;
                }
                return dialog;
            }};
}

TGalleryWindow FolderSelectGallery()
{
    return {QStringLiteral("FolderSelectDlg"), QSize(), [](TGalleryContext &context) -> std::unique_ptr<QWidget> {
                auto dialog = std::make_unique<TFolderSelectDlg>(nullptr);
                dialog->Folder = context.SampleFolder;
                return dialog;
            }};
}
