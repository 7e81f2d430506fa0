/*
 * Registers the document callbacks in the window slots; the returned scope holds the
 * registrations. Print settings are loaded once at registration. Each callback builds its dialog
 * or builder only when called. The print and export-document callbacks return false when their
 * dialog is not accepted. The unshown builders share ExportSettings, loading them on first use.
 */
#include "plans/DocumentWindows.h"

#include "controls/CommandDialog.h"
#include "controls/DialogOwner.h"
#include "plans/DocumentBuilder.h"
#include "plans/ExportDocDlg.h"
#include "plans/ExportFmtDlg.h"
#include "plans/ExportListDlg.h"
#include "plans/ExportSettingsFile.h"
#include "plans/PrintDlg.h"
#include "plans/RecipeBook.h"
#include "platform/DocumentImages.h"
#include "store/Data.h"
#include "util/Settings.h"
#include "util/WindowSlots.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The whole document with its pictures, in place of what into held.
void copyDocument(QTextDocument &from, QTextDocument &into)
{
    // Clearing into and copying the default font keeps text without a font of its own looking as
    // it did in from.
    into.clear();
    into.setDefaultFont(from.defaultFont());
    QTextCursor whole(&from);
    whole.select(QTextCursor::Document);
    QTextCursor target(&into);
    InsertWithImages(target, whole, from);
}

} // namespace

TWindowSlotScope RegisterDocumentWindows(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    LoadPrintSettings(PrintSettings);
    scope.Fill(slots.Documents.AskPrint,
               [](TPrintRequest &request, QWidget *opener) { return RunPrintDialog(request, opener); });
    // Printing a recipe: the dialog chooses what the print shows, and its
    // preview is what the caller prints.
    scope.Fill(slots.Documents.ExportRecipeDocument,
               [](TRecipe *recipe, QTextDocument &document, TPicturesLeftOut &leftOut, QWidget *opener) {
                   // On accept, the preview built for printing is copied with its pictures,
                   // together with the list of recipes whose pictures were left out.
                   TExportDocDlg dialog(Data(), TDocKind::RecipePrint, opener);
                   TDocumentBuilder &builder = dialog.Builder();
                   builder.Recipe = recipe;
                   if (ExecInCommand(dialog) != QDialog::Accepted)
                       return false;
                   copyDocument(builder.Preview, document);
                   leftOut = builder.PicturesLeftOut;
                   return true;
               });
    scope.Fill(slots.Documents.ShowRecipeDocument, [](TRecipe *recipe, const TRecipeGroup *group, QWidget *opener) {
        TExportDocDlg dialog(Data(), TDocKind::Recipe, opener);
        dialog.Builder().Recipe = recipe;
        dialog.Builder().RecipeGroup = group;
        ExecInPlace(dialog);
    });
    scope.Fill(slots.Documents.ShowUnitTableDocument, [](QWidget *opener) {
        TExportDocDlg dialog(Data(), TDocKind::UnitTable, opener);
        ExecInPlace(dialog);
    });
    // Printing the main list: the dialog chooses the form, the main window the
    // print options, and the document is built from the choices after both closed.
    scope.Fill(slots.Documents.AskRecipeListPrint, [](TRecipeListPrint &job, QWidget *opener) {
        // The dialog's choices go back into job. SelectedOnly is true when the chosen source is
        // the dialog's own marked list, compared by address.
        TExportListDlg dialog(Data(), opener);
        dialog.ListMode = TListMode::Print;
        dialog.MarkedRecipes = job.Marked;
        dialog.AllRecipes = job.Listed;
        dialog.AllowRecipeBook(true);
        dialog.ShowPrintCount(job.SelectedOnly);
        if (ExecInCommand(dialog) != QDialog::Accepted)
            return false;
        job.Output = dialog.Form();
        job.SelectedOnly = &dialog.Source() == &dialog.MarkedRecipes;
        return true;
    });
    scope.Fill(slots.Documents.BuildRecipeListDocument,
               [](const TRecipeListPrint &job, QTextDocument &document, TPicturesLeftOut &leftOut) {
                   // Builds from the marked or the listed recipes, following the SelectedOnly
                   // choice.
                   return BuildRecipeListDocument(Data(), job.Output, job.SelectedOnly ? job.Marked : job.Listed,
                                                  job.ExcludeImage, document, leftOut);
               });
    // Unshown builders take the settings as they stand, read once when no dialog did.
    const auto exportSettings = []() -> TExportSettings & {
        // An empty font name means no settings have been read yet, so the first call loads them.
        if (ExportSettings.FontName.isEmpty())
            LoadExportSettings(ExportSettings);
        return ExportSettings;
    };
    scope.Fill(slots.Documents.BuildUnitTableDocument, [exportSettings](QTextDocument &target) {
        TDocumentBuilder builder(Data(), exportSettings());
        // A counter of -1 gives the unit table no page number.
        int pageCounter = -1;
        builder.BuildUnitTable(target, pageCounter);
    });
    scope.Fill(slots.Documents.BuildTipsDocument, [exportSettings](QTextDocument &target) {
        TDocumentBuilder builder(Data(), exportSettings());
        builder.BuildTipsDocument(target);
    });
    scope.Fill(slots.Documents.ShowTipsDocument, [](QWidget *opener) {
        TExportDocDlg dialog(Data(), TDocKind::Tips, DialogOwner(opener));
        ExecInPlace(dialog);
    });

    // The export dispatcher on one recipe, the main list or the meal plan.
    scope.Fill(slots.Documents.ExportRecipes, [](const TRecipeExportRequest &request, QWidget *opener) {
        TExportFmtDlg dialog(Data(), opener);
        // In list mode, a plan collector means the meal plan is the source and its collector is
        // used. Otherwise the recipe list is collected through the main window slot, giving 0
        // recipes when that slot is unset.
        if (request.ListMode) {
            dialog.ExportSource = request.CollectPlanned ? TExportSource::MealPlan : TExportSource::RecipeList;
            dialog.SelectedCount = request.Marked;
            dialog.TotalCount = request.Total;
            dialog.AllowBook = request.Grouped;
            dialog.OfferMarkedOnly(request.Marked > 0);
            if (request.CollectPlanned)
                dialog.CollectRecipes = request.CollectPlanned;
            else
                dialog.CollectRecipes = [](std::vector<TRecipe *> &list, bool selectedOnly) {
                    return MainWindowSlots().CollectRecipes
                               ? MainWindowSlots().CollectRecipes(list, selectedOnly, true)
                               : 0;
                };
        } else {
            // A single recipe export, with its group, counts as one recipe.
            dialog.Recipe = request.Recipe;
            dialog.RecipeGroup = request.Group;
            dialog.TotalCount = 1;
        }
        ExecInPlace(dialog);
    });
    return scope;
}
