#include "plans/DocumentWindows.h"

#include "plans/ExportDocDlg.h"
#include "plans/PrintDlg.h"
#include "plans/ExportSettingsFile.h"
#include "store/Data.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QApplication>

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
    slots.ShowTipsDocument = [] {
        TExportDocDlg dialog(Data(), TDocKind::Tips, QApplication::activeWindow());
        dialog.exec();
    };
}
