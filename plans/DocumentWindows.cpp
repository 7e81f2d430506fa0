#include "plans/DocumentWindows.h"

#include "plans/ExportDocDlg.h"
#include "plans/ExportFmtDlg.h"
#include "plans/ExportListDlg.h"
#include "plans/PrintDlg.h"
#include "plans/ExportSettingsFile.h"
#include "plans/RecipeBook.h"
#include "store/Data.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

void RegisterDocumentWindows(TWindowSlots &slots)
{
    LoadPrintSettings(PrintSettings);
    slots.AskPrint = [](TPrintRequest &request, QWidget *opener) { return RunPrintDialog(request, opener); };
    // Printing a recipe: the dialog chooses what the print shows, and the
    // recipe is rendered that way into the caller's document.
    slots.ExportRecipeDocument = [](TRecipe *recipe, QTextDocument &document, QWidget *opener) {
        TExportDocDlg dialog(Data(), TDocKind::RecipePrint, opener);
        dialog.Builder().Recipe = recipe;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        int pageCounter = 0;
        Data().RenderRecipe(*recipe, document, pageCounter, dialog.Builder().ImageIndex, ExportSettings, nullptr,
                            dialog.Builder().RenderMode);
        return true;
    };
    slots.ShowRecipeDocument = [](TRecipe *recipe, const TRecipeGroup *group, QWidget *opener) {
        TExportDocDlg dialog(Data(), TDocKind::Recipe, opener);
        dialog.Builder().Recipe = recipe;
        dialog.Builder().RecipeGroup = group;
        dialog.exec();
    };
    slots.ShowUnitTableDocument = [](QWidget *opener) {
        TExportDocDlg dialog(Data(), TDocKind::UnitTable, opener);
        dialog.exec();
    };
    // Printing the main list: the dialog chooses the form, the main window the
    // print options, and the document is built from the choices after both closed.
    slots.AskRecipeListPrint = [](TRecipeListPrint &job, QWidget *opener) {
        TExportListDlg dialog(Data(), opener);
        dialog.ListMode = TListMode::Print;
        dialog.MarkedRecipes = job.Marked;
        dialog.AllRecipes = job.Listed;
        dialog.RBRecipeBook->setEnabled(true);
        dialog.CBSelectedOnly->setVisible(true);
        dialog.CBSelectedOnly->setEnabled(job.SelectedOnly);
        dialog.CBSelectedOnly->setChecked(job.SelectedOnly);
        dialog.LblCount->setVisible(true);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        job.Output = dialog.Form();
        job.SelectedOnly = &dialog.Source() == &dialog.MarkedRecipes;
        return true;
    };
    slots.BuildRecipeListDocument = [](const TRecipeListPrint &job, QTextDocument &document) {
        return BuildRecipeListDocument(Data(), job.Output, job.SelectedOnly ? job.Marked : job.Listed,
                                       job.ExcludeImage, document);
    };
    slots.ShowTipsDocument = [] {
        TExportDocDlg dialog(Data(), TDocKind::Tips, QApplication::activeWindow());
        dialog.exec();
    };

    // The export dispatcher on one recipe, the main list or the meal plan.
    slots.ExportRecipes = [](const TRecipeExportRequest &request, QWidget *opener) {
        TExportFmtDlg dialog(Data(), opener);
        if (request.ListMode) {
            dialog.ExportSource = request.CollectPlanned ? TExportSource::MealPlan : TExportSource::RecipeList;
            dialog.SelectedCount = request.Marked;
            dialog.TotalCount = request.Total;
            dialog.AllowBook = request.Grouped;
            dialog.CBSelectedOnly->setEnabled(request.Marked > 0);
            if (request.CollectPlanned)
                dialog.CollectRecipes = request.CollectPlanned;
            else
                dialog.CollectRecipes = [](std::vector<TRecipe *> &list, bool selectedOnly) {
                    return WindowSlots().CollectRecipes ? WindowSlots().CollectRecipes(list, selectedOnly, true) : 0;
                };
        } else {
            dialog.Recipe = request.Recipe;
            dialog.RecipeGroup = request.Group;
            dialog.TotalCount = 1;
        }
        dialog.exec();
    };
}
