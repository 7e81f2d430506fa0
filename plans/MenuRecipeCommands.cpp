/*
 * Runs the meal-plan window's recipe export and print commands through the document slots, which
 * are function members that may be unset; each command returns without a word when one it needs is
 * missing. A single selected entry row takes the one-recipe path. Any other selection works on the
 * recipes the window collects, with the selected ones counted apart as marked.
 */
#include "plans/MenuRecipeCommands.h"

#include "model/MenuListItem.h"
#include "model/Recipe.h"
#include "plans/MenuListDlg.h"
#include "plans/MenuTree.h"
#include "store/Data.h"
#include "store/RecipePictureExport.h"
#include "store/ResultList.h"
#include "util/slots/DocumentSlots.h"

#include "util/PromptService.h"

#include <QItemSelectionModel>
#include <QTextDocument>

namespace {

// The recipe of the one selected menu; none when more or other rows are selected.
TRecipe *singleSelectedRecipe(const TData &data, const QModelIndexList &selected)
{
    // An entry whose plan item cannot be found, or whose item has no recipe, also gives none.
    if (selected.size() != 1 || !IsEntryNode(selected.front()))
        return nullptr;
    const TMenuListItem *entry = EntryOfNode(selected.front(), data.MenuList());
    return entry ? entry->Recipe() : nullptr;
}

// Print options without the recipe count: they print what the other dialog chose.
bool askCopies(TPrintRequest &request, QWidget *opener)
{
    request.MarkedCount = 1;
    request.AllCount = 1;
    return DocumentSlots().AskPrint(request, opener);
}

void print(const TData &data, const QTextDocument &document, const QString &title, int copies,
           const TPicturesLeftOut &leftOut)
{
    // Pictures left out are reported only after the print succeeded.
    if (!data.PrintRichEdit(document, title, copies))
        PromptService().ShowError(QStringLiteral("Die Rezepte konnten nicht gedruckt werden."));
    else
        (void)ReportPicturesLeftOut(leftOut, QStringLiteral("Die Rezepte wurden gedruckt"));
}

} // namespace

void ExportPlannedRecipes(TData &data, TMenuListDlg &window)
{
    if (!DocumentSlots().ExportRecipes)
        return;
    const QModelIndexList selected = window.SelectedRows();
    TRecipeExportRequest request;
    // Only a lone entry row exports one recipe; a lone day row falls through to the list mode
    // below.
    if (selected.size() == 1 && IsEntryNode(selected.front())) {
        // One menu without a recipe has nothing to export.
        request.Recipe = singleSelectedRecipe(data, selected);
        if (!request.Recipe)
            return;
        request.Total = 1;
        DocumentSlots().ExportRecipes(request, &window);
        return;
    }
    std::vector<TRecipe *> marked;
    std::vector<TRecipe *> planned;
    request.ListMode = true;
    request.Grouped = true;
    // The dialog can collect again later, for the selection or for all rows; the lambda holds the
    // window by reference, so the request must not outlive it.
    request.CollectPlanned = [&window](std::vector<TRecipe *> &list, bool selectedOnly) {
        return window.CollectRecipes(list, selectedOnly);
    };
    request.Marked = window.CollectRecipes(marked, true);
    request.Total = window.CollectRecipes(planned, false);
    TResultList &results = data.ResultList();
    // The result list is emptied and refilled with every planned recipe, so whatever it held
    // before is lost.
    results.Clear();
    for (TRecipe *recipe : planned)
        results.Add(recipe);
    DocumentSlots().ExportRecipes(request, &window);
}

void PrintPlannedRecipes(TData &data, TMenuListDlg &window)
{
    if (!DocumentSlots().ExportRecipeDocument || !DocumentSlots().AskPrint || !DocumentSlots().AskRecipeListPrint
        || !DocumentSlots().BuildRecipeListDocument)
        return;
    const QModelIndexList selected = window.SelectedRows();
    if (selected.size() == 1 && IsEntryNode(selected.front())) {
        TRecipe *recipe = singleSelectedRecipe(data, selected);
        if (!recipe)
            return;
        QTextDocument document;
        TPicturesLeftOut leftOut;
        TPrintRequest request;
        if (!DocumentSlots().ExportRecipeDocument(recipe, document, leftOut, &window) || !askCopies(request, &window))
            return;
        print(data, document, recipe->Name(), request.Copies, leftOut);
        return;
    }
    TRecipeListPrint job;
    const int marked = window.CollectRecipes(job.Marked, true);
    window.CollectRecipes(job.Listed, false);
    // With at most one marked recipe the job covers every listed recipe.
    job.SelectedOnly = marked > 1;
    if (!DocumentSlots().AskRecipeListPrint(job, &window))
        return;
    TPrintRequest request;
    if (!askCopies(request, &window))
        return;
    QTextDocument document;
    TPicturesLeftOut leftOut;
    if (!DocumentSlots().BuildRecipeListDocument(job, document, leftOut))
        return;
    // Single pages print under the title Rezepte, every other output as Rezeptbuch.
    const bool singlePages = job.Output == TRecipeListOutput::SinglePages;
    print(data, document, singlePages ? QStringLiteral("Rezepte") : QStringLiteral("Rezeptbuch"), request.Copies,
          leftOut);
}
