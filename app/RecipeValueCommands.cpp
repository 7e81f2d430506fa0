/*
 * Runs the main window's commands that derive properties and allergens from the marked recipes'
 * ingredients, compute or clear their nutrients, cost, caloric value and alcohol content, show or
 * relink their ingredients' foods and check their units. Value commands describe their work as a
 * TValueTexts and TValueStep pair and all run through computeValues, which asks per recipe, stores
 * inside an update bracket and collects the stored recipes in the data's result list before
 * showing it. computeStoredValue turns a single-number computation with a TRecipe getter and
 * setter into such a step.
 */
#include "app/RecipeValueCommands.h"

#include "app/RecMainForm.h"
#include "app/RecipeCommands.h"
#include "app/RecipeListView.h"
#include "controls/MenuFilling.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/FoodValues.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/PromptService.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

const QString Paragraph = QStringLiteral("\n\n");

QString quotedName(const TRecipe &recipe)
{
    return QLatin1Char('"') + recipe.Name() + QLatin1Char('"');
}

// The two questions on an incomplete computation share their wording; subject
// ends in the verb ("Der Preis für das Rezept konnte").
QString incompleteQuestion(const QString &cause, const QString &subject, const QString &store)
{
    // cause and subject are joined by concatenation, so the result still holds its %1 for
    // computeValues to fill with the recipe's quoted name.
    return QStringLiteral("Für einige Zutaten des Rezepts %1 ") + cause + QStringLiteral(". ") + subject
           + QStringLiteral(" daher möglicherweise nicht vollständig berechnet werden.") + Paragraph + store;
}

QString unclearAmount(const QString &subject, const QString &store)
{
    return incompleteQuestion(QStringLiteral("ist keine eindeutige Menge angegeben"), subject, store);
}

QString missingValue(const QString &what, const QString &subject, const QString &store)
{
    return incompleteQuestion(what + QStringLiteral(" in der Lebensmitteltabelle gespeichert"), subject, store);
}

QString storedValue(const QString &already, const QString &value)
{
    // arg applies to the second fragment alone, whose lowest placeholder is %2, so both %2 become
    // the value's name while the %1 of the first fragment stays for the recipe's name.
    return QStringLiteral("Für das Rezept %1 ist bereits ") + already
           + QStringLiteral(" gespeichert. Soll der gespeicherte %2 mit dem errechneten %2 überschrieben werden?")
                 .arg(value);
}

// The four answers of every loop question; All ends the questions for the rest of the loop.
constexpr TMsgButtons LoopButtons = TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel | TMsgButton::All;

// "In 1 Rezept" for one recipe, "In 3 Rezepten" for more.
QString recipeCountText(QString text, int count)
{
    // Only that exact phrase is made singular, before arg fills in the count; a text without it is
    // filled unchanged.
    if (count == 1)
        text.replace(QStringLiteral("In %1 Rezepten"), QStringLiteral("In %1 Rezept"));
    return text.arg(count);
}

} // namespace

TRecipeValueCommands::TRecipeValueCommands(TRecMainForm &window, TData &data, TRecipeCommands &commands)
    : QObject(&window), m_window(window), m_data(data), m_commands(commands), m_list(window.RecipeList())
{
    createActions();
}

// The property and allergen commands go into their own sub-menus; the six other commands and the
// nutrient sub-menu follow a separator in both the recipe menu and the popup, as the same QAction
// and QMenu objects. The compute and clear handlers read each entry's data as a field code.
void TRecipeValueCommands::createActions()
{
    QMenu *recipeMenu = m_window.Menu(TMainMenu::Rez);
    QMenu *popup = m_window.Menu(TMainMenu::Liste);
    using A = TMainAction;
    const auto add = [this](QMenu *menu, A id, const TActionLook &look, void (TRecipeValueCommands::*command)()) {
        QAction *action = m_window.MakeCommand(id, look);
        ConnectActionCommand(action, this, command);
        if (menu)
            menu->addAction(action);
        return action;
    };
    const auto subMenu = [this](QMenu *parent, const char *name, const QString &title) {
        auto *menu = new QMenu(title, &m_window);
        menu->setObjectName(QString::fromLatin1(name));
        parent->addMenu(menu);
        return menu;
    };
    add(m_window.Menu(TMainMenu::RezEigenschaften), A::MItemRezEigAutomatisch,
        {QStringLiteral("&Automatisch setzen..")},
        &TRecipeValueCommands::MItemRezEigAutomatischClick);
    add(m_window.Menu(TMainMenu::RezAllergene), A::MItemRezAllAutomatisch,
        {QStringLiteral("Automatisch &ermitteln..")},
        &TRecipeValueCommands::MItemRezAllAutomatischClick);

    // One sub-menu, shown in the recipe menu and the list's popup.
    m_nutrientMenu = new QMenu(QStringLiteral("&Nährwerte"), &m_window);
    m_nutrientMenu->setObjectName(QStringLiteral("mItemRezNaehrwerte"));
    add(m_nutrientMenu, A::MItemRezNaehrAnzeigen, {QStringLiteral("&Anzeigen..")},
        &TRecipeValueCommands::MItemRezNaehrAnzeigenClick);
    m_computeMenu = subMenu(m_nutrientMenu, "mItemRezNaehrBerechnen", QStringLiteral("&Berechnen"));
    m_clearMenu = subMenu(m_nutrientMenu, "mItemRezNaehrLoeschen", QStringLiteral("&Löschen"));
    ApplyMenuEntries(*m_computeMenu, m_data.BuildFoodValueMenu(QStringLiteral("berechnen")),
                     [this](QAction *item) { MItemRezNaehrBerechnenClick(item); });
    ApplyMenuEntries(*m_clearMenu, m_data.BuildFoodValueMenu(QStringLiteral("löschen")),
                     [this](QAction *item) { MItemRezNaehrLoeschenClick(item); });

    const QList<QAction *> commands {
        add(nullptr, A::MItemRezZutatenAnzeigen, {QStringLiteral("&Zutaten anzeigen..")},
            &TRecipeValueCommands::MItemRezZutatenAnzeigenClick),
        add(nullptr, A::MItemRezZutatenVerknuepfen, {QStringLiteral("Zutaten &verknüpfen")},
            &TRecipeValueCommands::MItemRezZutatenVerknuepfenClick),
        add(nullptr, A::MItemRezEinheitenPruefen, {QStringLiteral("Einheiten &prüfen")},
            &TRecipeValueCommands::MItemRezEinheitenPruefenClick),
        add(nullptr, A::MItemRezKostenBerechnen, {QStringLiteral("&Kosten berechnen")},
            &TRecipeValueCommands::MItemRezKostenBerechnenClick),
        add(nullptr, A::MItemRezBrennwertBerechnen, {QStringLiteral("&Brennwert berechnen")},
            &TRecipeValueCommands::MItemRezBrennwertBerechnenClick),
        add(nullptr, A::MItemRezAlkoholBerechnen, {QStringLiteral("Alkoho&lgehalt berechnen")},
            &TRecipeValueCommands::MItemRezAlkoholBerechnenClick),
    };
    for (QMenu *menu : {recipeMenu, popup}) {
        menu->addSeparator();
        menu->addActions(commands);
        menu->addMenu(m_nutrientMenu);
    }
}

// Every command needs a selected row, and those that open another window also need that window's
// slot. Showing nutrients needs exactly one selected row with the focused row a recipe; showing
// and relinking ingredients need a non-empty food table.
void TRecipeValueCommands::UpdateStates()
{
    using A = TMainAction;
    const auto action = [this](A id) { return m_window.Action(id); };
    const bool marked = !m_list.SelectedNodes().empty();
    const bool foods = m_data.Foods().Count() > 0;
    action(A::MItemRezEigAutomatisch)->setEnabled(marked && bool(RecipeSlots().DetermineRecipeFlags));
    action(A::MItemRezAllAutomatisch)->setEnabled(marked && bool(FoodSlots().EditAllergens));
    action(A::MItemRezNaehrAnzeigen)
        ->setEnabled(m_list.SelectedNodes().size() == 1 && m_list.FocusedNodeKind() == TRecipeNodeKind::Recipe
                     && bool(FoodSlots().ShowFoodValues));
    action(A::MItemRezZutatenAnzeigen)->setEnabled(marked && foods && bool(FoodSlots().ShowFoodSearchResult));
    action(A::MItemRezZutatenVerknuepfen)->setEnabled(marked && foods);
    action(A::MItemRezEinheitenPruefen)
        ->setEnabled(marked && ScaleUnitsLoaded && m_data.CanCorrectRecipeUnits());
    for (const A id : {A::MItemRezKostenBerechnen, A::MItemRezBrennwertBerechnen, A::MItemRezAlkoholBerechnen})
        action(id)->setEnabled(marked);
    for (QMenu *menu : {m_nutrientMenu, m_computeMenu, m_clearMenu})
        menu->menuAction()->setEnabled(marked);
}

// Properties and allergens.

void TRecipeValueCommands::deriveSets(const std::function<TComputeResult(TRecipe &)> &compute,
                                      const QString &unchanged, const QString &corrected)
{
    const std::vector<TRecipe *> recipes = m_commands.markedRecipes();
    TResultList &results = m_data.ResultList();
    {
        TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
        results.Clear();
        for (TRecipe *recipe : recipes)
            if (compute(*recipe) == TComputeResult::Complete)
                results.Add(recipe);
        if (results.IsEmpty()) {
            PromptService().ShowInformation(unchanged);
        } else {
            m_window.ShowSearchResult();
            PromptService().ShowInformation(recipeCountText(corrected, results.Count()));
            m_data.SetRecipesModified(true);
        }
    }
    m_commands.afterBatch(false);
}

void TRecipeValueCommands::MItemRezEigAutomatischClick()
{
    // bits starts empty and the dialog fills it with the chosen properties; nothing runs when the
    // slot is empty, no recipe is marked or the dialog returns false.
    std::uint8_t bits = 0;
    if (!RecipeSlots().DetermineRecipeFlags || m_commands.markedRecipes().empty()
        || !RecipeSlots().DetermineRecipeFlags(bits, &m_window))
        return;
    const TRecipeFlags chosen = TRecipeFlags::fromBits(bits);
    deriveSets([chosen](TRecipe &recipe) { return recipe.ComputeFlags(chosen); },
               QStringLiteral("Die Eigenschaften aller markierten Rezepte waren korrekt gesetzt, es wurde nichts "
                              "geändert."),
               QStringLiteral("In %1 Rezepten wurden Eigenschaften aufgrund der Zutaten korrigiert."));
}

void TRecipeValueCommands::MItemRezAllAutomatischClick()
{
    if (!FoodSlots().EditAllergens || m_commands.markedRecipes().empty())
        return;
    TAllergensRequest request;
    request.Mode = TAllergensMode::Determine;
    if (!FoodSlots().EditAllergens(request, &m_window))
        return;
    const TAllergens chosen = TAllergens::fromBits(request.Allergens);
    deriveSets([chosen](TRecipe &recipe) { return recipe.ComputeAllergens(chosen); },
               QStringLiteral("Die in allen markierten Rezepten enthaltenen Allergene waren korrekt gesetzt, es "
                              "wurde nichts geändert."),
               QStringLiteral("In %1 Rezepten wurden enthaltene Allergene aufgrund der Zutaten korrigiert."));
}

// The value computations.

void TRecipeValueCommands::computeValues(const TValueTexts &texts, const TValueStep &step)
{
    const std::vector<TRecipe *> recipes = m_commands.markedRecipes();
    if (m_data.Foods().Count() == 0 || recipes.empty())
        return;
    TBusyCursor busy;
    TResultList &results = m_data.ResultList();
    {
        TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
        results.Clear();
        // The answer carries from recipe to recipe; Alle asks no more.
        TModalResult answer = TModalResult::mrYes;
        const auto ask = [&answer](const QString &question, const TRecipe &recipe) {
            answer = PromptService().Ask(question.arg(quotedName(recipe)), LoopButtons);
        };
        for (TRecipe *recipe : recipes) {
            if (answer == TModalResult::mrCancel)
                break;
            const TComputeResult result = step.Compute(*recipe);
            // A computation that misses a linked food or recipe (a deleted one,
            // or the recipe itself) has no value to store: the recipe keeps its own.
            if (result == TComputeResult::NoIngredients || result == TComputeResult::LinkMissing)
                continue;
            // A missing value is doubtful only when the command gives a question for it; the
            // alcohol command gives none, so its missing values are handled like complete ones.
            const bool doubtful =
                result == TComputeResult::UnclearAmount
                || (result == TComputeResult::MissingValue && !texts.MissingValue.isEmpty());
            if (result <= TComputeResult::MissingValue && answer != TModalResult::mrAll) {
                if (doubtful)
                    ask(result == TComputeResult::UnclearAmount ? texts.UnclearAmount : texts.MissingValue, *recipe);
                // Who declined storing an incomplete value is not asked to overwrite with it.
                const bool storing = !doubtful || answer == TModalResult::mrYes;
                // The nutrient step has no HasStoredValue, so nutrients never bring the overwrite
                // question.
                if (storing && step.HasStoredValue && step.HasStoredValue(*recipe))
                    ask(texts.StoredValue, *recipe);
            }
            // No skips this recipe only; the loop goes on, and a later question can change the
            // answer again.
            if (answer != TModalResult::mrYes && answer != TModalResult::mrAll)
                continue;
            // E.g. cost after All: a recipe holding 3.50 and computing 3.50 is skipped and not
            // counted, one holding 0 and computing 2.80 is stored and listed. Without Differs, as
            // for nutrients, each accepted result is stored.
            if (step.Differs && !step.Differs(*recipe))
                continue;
            step.Store(*recipe);
            results.Add(recipe);
        }
        if (results.IsEmpty()) {
            PromptService().ShowInformation(texts.NothingStored);
        } else {
            m_window.ShowSearchResult();
            PromptService().ShowInformation(recipeCountText(texts.Stored, results.Count()));
            m_data.SetRecipesModified(true);
        }
    }
    m_commands.afterBatch(true);
}

// The entry's code picks one nutrient, or all food values for any code that is not a nutrient. For
// one nutrient the block starts from the recipe's current values before that code is computed into
// it, and Store copies the whole block back.
void TRecipeValueCommands::MItemRezNaehrBerechnenClick(QAction *item)
{
    const int code = item->data().toInt();
    const QString value = QStringLiteral("Die Nährwerte für das Rezept konnten");
    const QString store = QStringLiteral("Sollen die errechneten Nährwerte trotzdem im Rezept gespeichert werden?");
    const TValueTexts texts{
        unclearAmount(value, store),
        missingValue(QStringLiteral("sind keine Nährwerte"), value, store),
        QString(),
        QStringLiteral("In %1 Rezepten wurden die Nährwerte auf Basis der Zutaten korrigiert."),
        QStringLiteral("Die Nährwerte aller markierten Rezepte waren korrekt, es wurde nichts geändert."),
    };
    // The scratch block lives as long as the loop that fills and stores it.
    TFoodValues block;
    const TValueStep step{
        [&block, code](TRecipe &recipe) {
            if (!FieldCode::IsNutrient(code))
                return recipe.ComputeAllFoodValues(block, true);
            block.AssignFrom(recipe.Values());
            return recipe.ComputeFoodValues(block, code, true);
        },
        nullptr,
        nullptr,
        [&block](TRecipe &recipe) { recipe.Values().AssignFrom(block); },
    };
    computeValues(texts, step);
}

void TRecipeValueCommands::MItemRezKostenBerechnenClick()
{
    // With the per-portion getter and setter, the overwrite question comes up when the recipe
    // already holds a cost above 0.
    const QString value = QStringLiteral("Der Preis für das Rezept konnte");
    const QString store = QStringLiteral("Soll der errechnete Preis trotzdem im Rezept gespeichert werden?");
    computeStoredValue(
        {unclearAmount(value, store), missingValue(QStringLiteral("ist kein Preis"), value, store),
         storedValue(QStringLiteral("ein Preis"), QStringLiteral("Preis")),
         QStringLiteral("In %1 Rezepten wurde der Preis pro Portion aufgrund der Preise der Zutaten korrigiert."),
         QStringLiteral("Die Preise aller markierten Rezepte waren korrekt, es wurde nichts geändert.")},
        [](const TRecipe &recipe, double &value) { return recipe.ComputeCost(value, true); }, &TRecipe::CostPerPortion,
        &TRecipe::SetCostPerPortion);
}

void TRecipeValueCommands::MItemRezBrennwertBerechnenClick()
{
    const QString value = QStringLiteral("Ein Brennwert für das Rezept konnte");
    const QString store = QStringLiteral("Soll der errechnete Brennwert trotzdem im Rezept gespeichert werden?");
    computeStoredValue(
        {unclearAmount(value, store), missingValue(QStringLiteral("ist kein Brennwert"), value, store),
         storedValue(QStringLiteral("ein Brennwert"), QStringLiteral("Brennwert")),
         QStringLiteral("In %1 Rezepten wurde der Brennwert aufgrund der Brennwerte der Zutaten korrigiert."),
         QStringLiteral("Die Brennwerte aller markierten Rezepte waren korrekt, es wurde nichts geändert.")},
        [](const TRecipe &recipe, double &value) { return recipe.ComputeCaloricValue(value, true); },
        &TRecipe::CaloricValue, &TRecipe::SetCaloricValue);
}

void TRecipeValueCommands::MItemRezAlkoholBerechnenClick()
{
    // Checked here although computeValues checks the same, so the sub-recipes' flags are cleared
    // only when a computation will run.
    if (m_data.Foods().Count() == 0 || m_commands.markedRecipes().empty())
        return;
    // Sub-recipes are computed afresh, whatever they hold.
    m_data.Recipes().ClearValuesSetFlags();
    const QString value = QStringLiteral("Der Alkoholgehalt für das Rezept konnte");
    const QString store = QStringLiteral("Soll der errechnete Alkoholgehalt trotzdem im Rezept gespeichert werden?");
    computeStoredValue(
        {unclearAmount(value, store), QString(),
         storedValue(QStringLiteral("ein Alkoholgehalt"), QStringLiteral("Alkoholgehalt")),
         QStringLiteral("In %1 Rezepten wurde der Alkoholgehalt auf Basis der Zutaten korrigiert."),
         QStringLiteral("Der Alkoholgehalt aller markierten Rezepte war korrekt, es wurde nichts geändert.")},
        [](const TRecipe &recipe, double &value) { return recipe.ComputeAlcoholContent(value); },
        &TRecipe::AlcoholContent, &TRecipe::SetAlcoholContent);
}

// One double is shared by the four steps: Compute writes it, Differs compares the getter's value
// with it and Store passes it to the setter, which holds because computeValues runs them in that
// order for one recipe before the next. HasStoredValue counts only a value above 0 as stored. E.g.
// stored 4.00 and computed 4.20: asked to overwrite unless All was given, then 4.20 differs and is
// stored.
void TRecipeValueCommands::computeStoredValue(const TValueTexts &texts,
                                              const std::function<TComputeResult(const TRecipe &, double &)> &compute,
                                              double (TRecipe::*stored)() const, void (TRecipe::*store)(double))
{
    double value = 0;
    computeValues(texts, {[&](TRecipe &recipe) { return compute(recipe, value); },
                          [stored](const TRecipe &recipe) { return (recipe.*stored)() > 0; },
                          [&](const TRecipe &recipe) { return (recipe.*stored)() != value; },
                          [&](TRecipe &recipe) { (recipe.*store)(value); }});
}

// Showing and clearing nutrients.

void TRecipeValueCommands::MItemRezNaehrAnzeigenClick()
{
    // Works on the focused row, which must be a recipe. The dialog gets a separate TFoodValues
    // filled from the recipe and opens view-only; the current group's colour is passed when the
    // list has a current group.
    TRecipe *recipe = m_list.FocusedNodeKind() == TRecipeNodeKind::Recipe ? m_list.GetFocusedRecipe() : nullptr;
    if (!FoodSlots().ShowFoodValues || !recipe)
        return;
    TFoodValues values;
    values.AssignFrom(recipe->Values());
    TFoodValuesRequest request;
    request.Values = &values;
    request.Description = QStringLiteral("Rezept:");
    request.DatasetName = recipe->Name();
    if (const TRecipeGroup *group = m_list.GetCurrentGroup())
        request.DatasetColor = group->Color();
    request.NumPortions = recipe->Portions();
    request.WeightPerPortion = recipe->WeightPerPortion();
    request.ViewOnly = true;
    (void)FoodSlots().ShowFoodValues(request, &m_window);
}

// Asks before reading the marked recipes, so a Yes with nothing marked changes nothing. A nutrient
// code clears just that value, named in the question by its short title.
void TRecipeValueCommands::MItemRezNaehrLoeschenClick(QAction *item)
{
    const int code = item->data().toInt();
    const bool all = !FieldCode::IsNutrient(code);
    const QString question =
        all ? QStringLiteral("Sollen wirklich alle Nährwerte der markierten Rezepte gelöscht werden?")
            : QStringLiteral("Soll wirklich der Anteil von %1 in allen markierten Rezepten gelöscht werden?")
                  .arg(FieldCodeShortTitle(code));
    if (PromptService().Ask(question) != TModalResult::mrYes)
        return;
    const std::vector<TRecipe *> recipes = m_commands.markedRecipes();
    if (recipes.empty())
        return;
    {
        TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
        for (TRecipe *recipe : recipes) {
            if (all)
                recipe->ClearFoodValues();
            else
                recipe->ClearFoodValue(code);
        }
    }
    m_commands.afterBatch(true);
}

// Ingredients and their foods.

void TRecipeValueCommands::MItemRezZutatenAnzeigenClick()
{
    // Collects the distinct foods of the marked recipes' ingredients: the linked food, or for an
    // unlinked ingredient the food found by its name; Contains keeps a food shared by two recipes
    // to one entry. The list is cleared first, so it ends empty when nothing is found, and with an
    // empty food table the error is shown.
    const std::vector<TRecipe *> recipes = m_commands.markedRecipes();
    if (recipes.empty())
        return;
    TResultList &results = m_data.ResultList();
    results.Clear();
    {
        TBusyCursor busy;
        const TFoodList &foods = m_data.Foods();
        for (const TRecipe *recipe : recipes) {
            for (int i = 0; foods.Count() > 0 && i < recipe->Ingredients().Count(); ++i) {
                const TIngredient &ingredient = *recipe->Ingredients().Items(i);
                TFood *food = ingredient.Food();
                if (!food)
                    food = foods.FindByName(ingredient.Name());
                if (food && !results.Contains(food))
                    results.Add(food);
            }
        }
    }
    if (results.IsEmpty()) {
        PromptService().ShowError(QStringLiteral("Die markierten Rezepte enthalten keine Zutaten, die mit einem "
                                                 "Lebensmittel in der Lebensmitteltabelle verknüpft sind."));
        return;
    }
    if (FoodSlots().ShowFoodSearchResult)
        FoodSlots().ShowFoodSearchResult();
}

void TRecipeValueCommands::MItemRezZutatenVerknuepfenClick()
{
    const std::vector<TRecipe *> recipes = m_commands.markedRecipes();
    if (m_data.Foods().Count() == 0 || recipes.empty())
        return;
    {
        TBusyCursor busy;
        m_data.ResultList().Clear();
        // The result list is cleared and every marked recipe relinked inside one bracket; the
        // inner block closes the bracket and the busy cursor before afterBatch(false) runs.
        TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
        for (TRecipe *recipe : recipes)
            recipe->RelinkFoods();
    }
    m_commands.afterBatch(false);
}

void TRecipeValueCommands::MItemRezEinheitenPruefenClick()
{
    const std::vector<TRecipe *> recipes = m_commands.markedRecipes();
    if (recipes.empty())
        return;
    // A false result is reported as needing no correction and skips afterBatch.
    if (!m_data.CorrectRecipeUnits(recipes)) {
        PromptService().ShowInformation(
            QStringLiteral("Die Maßeinheiten aller Zutaten entsprechen dem Standard, es ist keine Korrektur notwendig."));
        return;
    }
    m_commands.afterBatch(true);
}
