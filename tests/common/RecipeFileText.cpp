// Prints the recipes of a recipe database as the program reads them, one line
// per recipe, ingredient and step, so that a script can check what a person
// typed and saved: "Rezept: <name>", "Kommentar: <comment>" where it has one,
// "Zutat: <amount, C locale>|<unit>|<name>", "Schritt: <text>".
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/OperationList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // The data module measures texts with fonts; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream out(stdout);
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: kulinaro_recipe_text <recipe database>\n";
        return 2;
    }
    TData data;
    if (data.LoadRecipeFile(arguments[1], data.Recipes(), nullptr, QString(), QString(), {}) != TFileResult::Success) {
        QTextStream(stderr) << "not readable: " << arguments[1] << '\n';
        return 1;
    }
    for (int r = 0; r < data.Recipes().Count(); ++r) {
        const TRecipe &recipe = *data.Recipes().Items(r);
        out << "Rezept: " << recipe.Name() << '\n';
        if (!recipe.Comment().isEmpty())
            out << "Kommentar: " << recipe.Comment() << '\n';
        for (int i = 0; i < recipe.IngredientCount(); ++i) {
            const TIngredient &ingredient = *recipe.GetIngredient(i);
            out << "Zutat: " << QString::number(ingredient.Amount()) << '|' << ingredient.Unit() << '|'
                << ingredient.Name() << '\n';
        }
        for (int i = 0; i < recipe.Operations().Count(); ++i)
            out << "Schritt: " << recipe.Operations().Items(i)->Text() << '\n';
    }
    return 0;
}
