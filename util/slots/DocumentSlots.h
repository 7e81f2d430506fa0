#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTextDocument;
class QWidget;
class TPicturesLeftOut;
class TRecipe;
class TRecipeGroup;

// The print dialog's choices; the last-used box shows only when offered.
struct TPrintRequest {
    int Copies = 1;
    bool OfferLastUsed = false;
    bool SetLastUsed = false;
    // "Ohne Bild drucken", whose choice stays in the print settings.
    bool OfferExcludeImage = false;
    bool ExcludeImage = false;
    // "Nur markierte Rezepte" with the count of the recipes to print.
    bool OfferSelectedOnly = false;
    bool SelectedOnly = false;
    int MarkedCount = 0;
    int AllCount = 0;
};

// What the recipe-list dialog prints: the list itself, one page per recipe, or a book.
enum class TRecipeListOutput { List, SinglePages, RecipeBook };

// The recipe-list dialog in print mode on the main list's recipes: it offers
// "Nur markierte Rezepte" when more than one is marked and gives back the choices.
struct TRecipeListPrint {
    std::vector<TRecipe *> Marked;
    std::vector<TRecipe *> Listed;
    // In: ticked when offered; after OK: the marked recipes only.
    bool SelectedOnly = false;
    TRecipeListOutput Output = TRecipeListOutput::List;
    // From the print options, for single pages.
    bool ExcludeImage = false;
};

// The export dialog on one recipe or on a list: the main list's recipes, or
// the meal plan's when its collector is set; the list's recipes are in the
// data module's result list.
struct TRecipeExportRequest {
    bool ListMode = false;
    // The meal plan's recipes: the marked ones or all of them; the count.
    std::function<int(std::vector<TRecipe *> &list, bool selectedOnly)> CollectPlanned;
    // One recipe, and the group whose row it was chosen under (may be none).
    TRecipe *Recipe = nullptr;
    TRecipeGroup *Group = nullptr;
    int Total = 0;
    int Marked = 0;
    bool Grouped = false;
};

// The import dialog on a recipe file, or on the new exchange files with the
// text above its options.
struct TRecipeImportRequest {
    bool ExchangeMode = false;
    // The file proposed in the source field.
    QString FileName;
    // Local files; those from the exchange server lie in a folder that lives
    // as long as the call.
    QStringList Files;
    QString SourceText;
};

// The documents (plans/): printing, export and import dialogs and the document
// builders.
struct TDocumentSlots {
    // The document builders, used unshown with the
    // export settings as they stand: the scale-unit table and the open tips
    // window's tips, each replacing the target's content.
    // Afterwards: nothing to refresh; no data changes.
    std::function<void(QTextDocument &target)> BuildUnitTableDocument;
    // Afterwards: nothing to refresh; no data changes.
    std::function<void(QTextDocument &target)> BuildTipsDocument;
    // The document dialog on all tips of the open tips window, shown modally on the opener.
    // Afterwards: nothing to refresh; no data changes.
    std::function<void(QWidget *opener)> ShowTipsDocument;
    // Printing one recipe: the export-document dialog puts its preview into document,
    // then the print dialog asks for the copies.
    // Afterwards: nothing to refresh; the caller prints the document.
    // The recipe is named in leftOut when its picture could not be put in.
    std::function<bool(TRecipe *recipe, QTextDocument &document, TPicturesLeftOut &leftOut, QWidget *opener)>
        ExportRecipeDocument;
    // Afterwards: nothing to refresh; the caller prints with the choices.
    std::function<bool(TPrintRequest &request, QWidget *opener)> AskPrint;
    // The document dialog (plans/), shown modally on the opener: one recipe
    // under its group (or none), and the scale-unit table.
    // Afterwards: nothing to refresh; no data changes.
    std::function<void(TRecipe *recipe, const TRecipeGroup *group, QWidget *opener)> ShowRecipeDocument;
    // Afterwards: nothing to refresh; no data changes.
    std::function<void(QWidget *opener)> ShowUnitTableDocument;
    // The recipe-list dialog in print mode (true on OK), and the document it then
    // builds for the choices, the print options' included; false when the build
    // was cancelled, and nothing is to be printed.
    // Afterwards: nothing to refresh; the caller builds the document.
    std::function<bool(TRecipeListPrint &job, QWidget *opener)> AskRecipeListPrint;
    // Afterwards: nothing to refresh; the caller prints the document.
    // Recipes whose picture could not be put in are named in leftOut.
    std::function<bool(const TRecipeListPrint &job, QTextDocument &document, TPicturesLeftOut &leftOut)>
        BuildRecipeListDocument;
    // The export dialog, shown modally.
    // Afterwards: nothing to refresh; no recipe changes.
    std::function<void(const TRecipeExportRequest &request, QWidget *opener)> ExportRecipes;
    // The import dialog, which takes the recipes into the import buffer and the
    // database; true on OK.
    // Afterwards: the Save state follows the data module; the caller lists the new recipes.
    std::function<bool(TRecipeImportRequest &request, QWidget *opener)> ImportRecipes;
    // The import selection dialog on the data module's import buffer, which
    // takes the ticked recipes into the database; false on Cancel. singleName
    // gets the ticked recipe's name when the buffer offered exactly one.
    // Afterwards: the Save state follows the data module; the caller lists the new recipes.
    std::function<bool(QString &singleName)> SelectImportedRecipes;
    // Importing a recipe from marked text: the dialog on a text file, or on the
    // system clipboard's text when the name is empty; the recipe it added to the
    // database, none on Cancel.
    // Afterwards: the Save state follows the data module; the caller lists and focuses the recipe.
    std::function<TRecipe *(const QString &fileName)> ImportRecipeFromText;
    // The same on the clipboard's text for the recipe editor: the recipe belongs
    // to no list and goes to the caller.
    // Afterwards: nothing to refresh; the database is untouched and the caller shows the recipe.
    std::function<std::unique_ptr<TRecipe>(QWidget *opener)> ImportRecipeTextForEditor;
};

// The slots of the program's one table (util/WindowSlots.h).
[[nodiscard]] TDocumentSlots &DocumentSlots();
