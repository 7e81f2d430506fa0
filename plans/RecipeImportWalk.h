#pragma once

#include "store/ImportOptions.h"
#include "util/PromptService.h"

#include <QString>

#include <functional>
#include <vector>

class TData;
class TRecipe;
class TRecipeList;

// What is done with an import recipe whose name the database already has.
enum class TDuplicateRule { AskOverwrite, NewOnly };

struct TRecipeImportRules {
    TDuplicateRule Rule = TDuplicateRule::AskOverwrite;
    // With NewOnly: empty fields of the existing recipe are filled from the import.
    bool CompleteData = true;
    TImportOptions Options;
    // The recipe of a single-recipe exchange file; its recipe ingredients are relinked.
    QString MainRecipeName;
    // The database file lazily read import recipes come from.
    QString SourceFile;
    // Exchange files are named after their recipe's identifier: a recipe taken
    // from one keeps it while the database has no other recipe of it, so the
    // file is known as taken the next time the exchange folder is looked at.
    bool KeepIdentifiers = false;
};

// Asked for an import recipe whose name exists: Yes, No, Cancel or All.
using TDuplicateQuestion = std::function<TModalResult(const QString &recipeName)>;

struct TRecipeImportOutcome {
    // Recipes that came in without their group or origin because the list was full.
    int WithoutGroupOrOrigin = 0;
};

// Whether the selection lists the import recipe under the rules.
[[nodiscard]] bool ListedForImport(const TRecipe &recipe, const TRecipeList &database, const TRecipeImportRules &rules);

// Takes the recipes (of the data module's import list) into the database as the
// rules and the answers say; the added or completed recipes end in the result
// list. The progress box may be none; its Abbruch ends the walk like Cancel.
TRecipeImportOutcome ImportRecipesIntoDatabase(TData &data, const std::vector<TRecipe *> &recipes,
                                               const TRecipeImportRules &rules, const TDuplicateQuestion &ask,
                                               TProgressBox *progress);

// The closing report of an import.
[[nodiscard]] QString RecipeImportReport(int taken, int withoutGroupOrOrigin, int droppedPictures = 0);
// The question for an import recipe whose name exists.
[[nodiscard]] QString DuplicateRecipeQuestion(const QString &recipeName);
