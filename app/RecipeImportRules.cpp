/*
 * Holds helpers for the exchange import: filtering the found files against recipe change times,
 * choosing the server path, wording the prompt and pulling addition times back from a second
 * recipe list. None of them touches a window; each works only on its arguments.
 */
#include "app/RecipeImportRules.h"

#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/FileList.h"
#include "util/FileRoutines.h"
#include "util/Settings.h"

namespace {

// True only for a non-empty string of ASCII digits; for example, "12a" and "" both give false.
bool isDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

void RemoveKnownExchangeFiles(TFileList &files, const TRecipeList &recipes)
{
    // Walks backwards so that Delete(i) never shifts an entry not yet visited.
    for (int i = files.Count() - 1; i >= 0; --i) {
        const TFileListItem &file = *files.GetItem(i);
        const QString title = ExtractFileTitle(file.FileName);
        if (!isDigits(title))
            continue;
        const TRecipe *recipe = recipes.FindByIDText(title);
        if (recipe && FileTimeResolution(recipe->Timestamp()) >= FileTimeResolution(file.Date))
            files.Delete(i);
    }
}

QString ExchangeServerPath(const QString &exchangeFolder)
{
    // An empty setting or one starting with '/' falls back to DefaultExchangeFolder.
    if (exchangeFolder.isEmpty() || exchangeFolder.startsWith(QLatin1Char('/')))
        return DefaultExchangeFolder;
    return exchangeFolder;
}

QString ExchangeImportText(int count)
{
    if (count == 1)
        return QStringLiteral("Es gibt ein neues Rezept im Austauschordner. Optionen für den Import des Rezepts wählen:");
    return QStringLiteral("Es gibt %1 neue Rezepte im Austauschordner. Optionen für den Import der Rezepte wählen:")
        .arg(count);
}

int TakeCreationDates(TRecipeList &recipes, const TRecipeList &other)
{
    int changed = 0;
    // Recipes are matched by name, and a source LastUsed of zero or less is ignored. For example,
    // an addition time of 100 with a source timestamp of 80 and a last use of 60 ends at 60 and
    // counts once.
    for (int i = 0; i < recipes.Count(); ++i) {
        TRecipe &recipe = *recipes.Items(i);
        const TRecipe *source = other.FindByName(recipe.Name());
        if (!source)
            continue;
        const double before = recipe.AdditionTime();
        if (recipe.AdditionTime() > source->Timestamp())
            recipe.SetAdditionTime(source->Timestamp());
        if (source->LastUsed() > 0 && recipe.AdditionTime() > source->LastUsed())
            recipe.SetAdditionTime(source->LastUsed());
        if (recipe.AdditionTime() != before)
            ++changed;
    }
    return changed;
}
