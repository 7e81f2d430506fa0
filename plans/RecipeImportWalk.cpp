#include "plans/RecipeImportWalk.h"

#include "model/DataList.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/IngredientWords.h"
#include "model/Origin.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "platform/BoundedPicture.h"
#include "platform/MachineFaults.h"
#include "platform/PictureBudget.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/CommandEnd.h"
#include "util/PacedProgress.h"
#include "util/Settings.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The database's group or origin of the import's name, added when missing; a
// full list gives none.
template<typename List, typename Item, typename Assign>
Item *MatchByName(List &list, const Item &source, bool &full, Assign assign)
{
    Item *item = list.FindByName(source.Name());
    if (!item) {
        item = list.Add();
        if (item)
            (item->*assign)(source);
        else
            full = true;
    }
    return item;
}

void DropUnknownPersons(TRecipe &recipe, const TPersonList &persons)
{
    QStringList names;
    recipe.GetPersons(names);
    QStringList known;
    for (const QString &name : names)
        if (persons.FindByName(name))
            known << name;
    if (known.size() != names.size())
        recipe.SetPersonList(known);
}

// Foods of the ingredients that the database lacks, with what the import's
// food table knows of them.
void AddMissingFoods(TData &data, TIngredientList &ingredients)
{
    for (int i = 0; i < ingredients.Count(); ++i) {
        TIngredient *ingredient = ingredients.Items(i);
        if (ingredient->Name().isEmpty() || ingredient->Type() != TIngredientType::Food
            || data.Foods().FindByName(ingredient->Name()))
            continue;
        const QString name = ingredient->Name();
        const TFood *source = data.ImpFoods().FindByID(ingredient->LinkID());
        if (!source)
            source = data.ImpFoods().FindByName(name);
        // A bare name that begins with an amount is a line whose amount was not read.
        if (!source && !NamesAFood(name, data.ScaleUnits()))
            continue;
        TFood *food = data.Foods().Add();
        TFoodGroup *group = nullptr;
        if (source) {
            food->AssignFrom(*source);
            if (const TFoodGroup *sourceGroup = source->Group()) {
                group = data.FoodGroups().FindByName(sourceGroup->Name());
                if (!group && (group = data.FoodGroups().Add()))
                    group->AssignFrom(*sourceGroup);
            }
        }
        food->SetName(name);
        food->SetGroup(group);
        ingredient->SetFood(*food);
    }
}

// Where each of the recipes stands in the import list, if they are every
// recipe of it, each once. Compares the addresses alone: reading tens of
// thousands of recipes here would fetch each into the cache once more before
// the walk does.
std::optional<std::vector<std::size_t>> PlacesInImportList(const TData &data, const std::vector<TRecipe *> &recipes)
{
    const TRecipeList &imported = data.ImpRecipes();
    if (recipes.size() != std::size_t(imported.Count()))
        return std::nullopt;
    std::vector<std::size_t> places(recipes.size());
    // Mostly they come in the list's order.
    bool inOrder = true;
    for (std::size_t i = 0; i < recipes.size() && inOrder; ++i) {
        inOrder = recipes[i] == imported.Items(int(i));
        places[i] = i;
    }
    if (inOrder)
        return places;
    using TPlaced = std::pair<const TRecipe *, std::size_t>;
    std::vector<TPlaced> listed;
    std::vector<TPlaced> held;
    listed.reserve(recipes.size());
    held.reserve(recipes.size());
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        listed.emplace_back(recipes[i], i);
        held.emplace_back(imported.Items(int(i)), i);
    }
    std::sort(listed.begin(), listed.end());
    std::sort(held.begin(), held.end());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (listed[i].first != held[i].first)
            return std::nullopt;
        places[listed[i].second] = held[i].second;
    }
    return places;
}

// The walk reads each recipe once, all over its object, and the recipes lie
// apart in memory: asking for the ones ahead early hides the waits for them.
void PrefetchRecipe(const TRecipe *recipe)
{
    const auto *bytes = reinterpret_cast<const char *>(recipe);
    for (std::size_t at = 0; at < sizeof(TRecipe); at += 64)
        __builtin_prefetch(bytes + at);
}

class TImportWalk {
public:
    TImportWalk(TData &data, const TRecipeImportRules &rules, const TDuplicateQuestion &ask, std::size_t incoming)
        : m_data(data), m_rules(rules), m_ask(ask)
    {
        // The list's own lookup scans every recipe on a miss, which nearly every
        // import recipe is; the first recipe of a name wins, as there.
        const TRecipeList &recipes = m_data.Recipes();
        m_byName.Reserve(recipes.Count() + qsizetype(incoming));
        for (int i = 0; i < recipes.Count(); ++i)
            Remember(recipes.Items(i));
    }

    // False once the walk is to end.
    bool Take(TRecipe &recipe)
    {
        const std::size_t position = m_taken++;
        const std::size_t key = ItemNameHash(recipe.Name());
        TRecipe *existing = Known(key, recipe.Name());
        bool completing = false;
        if (existing) {
            if (m_rules.Rule == TDuplicateRule::AskOverwrite) {
                if (!m_all) {
                    const TModalResult answer = m_ask(recipe.Name());
                    if (answer == TModalResult::mrCancel)
                        return false;
                    m_all = answer == TModalResult::mrAll;
                    if (answer != TModalResult::mrYes && !m_all)
                        return true;
                }
            } else if (m_rules.CompleteData && existing->CanComplete(recipe)) {
                completing = true;
            } else {
                return true;
            }
        }
        // Listed as it comes in, so a walk stopped in what follows lists it too;
        // the list has room for every recipe of the walk.
        TRecipe *target = existing;
        if (completing) {
            m_data.ResultList().Add(target);
            existing->MergeMissing(recipe);
        } else {
            target = AddCopy(recipe, position, key);
        }
        TakeOverFaults::CheckTaken();
        if (m_rules.Options.testFlag(TImportOption::Foods) && target->Ingredients().Count() > 0)
            AddMissingFoods(m_data, target->Ingredients());
        target->RelinkFoodsIn(&m_data.Foods());
        m_data.Recipes().FoldKeysNow(*target);
        return true;
    }

    void LinkMainRecipe()
    {
        if (!m_mainRecipe)
            return;
        TIngredientList &ingredients = m_mainRecipe->Ingredients();
        for (int i = 0; i < ingredients.Count(); ++i) {
            TIngredient *ingredient = ingredients.Items(i);
            if (ingredient->Type() != TIngredientType::Recipe)
                continue;
            const TRecipe *linked = m_made.value(ingredient->Name().toLower());
            if (!linked)
                linked = m_data.Recipes().FindByName(ingredient->Name());
            if (linked)
                ingredient->SetRecipe(*linked);
            else
                ingredient->SetLinkID(NoID);
        }
    }

    [[nodiscard]] int WithoutGroupOrOrigin() const { return m_withoutGroupOrOrigin; }

    // With every recipe of the import list taken over, new recipes are moved
    // into the database instead of copied.
    void MoveFromImportList(std::vector<std::size_t> places)
    {
        m_places = std::move(places);
        m_movable = m_data.ImpRecipes().TakeAll();
    }

    // The recipes not moved go back into the import list, in their order.
    void ReturnUnmoved()
    {
        m_data.ImpRecipes().GiveBack(m_movable);
        m_movable.clear();
        m_places.clear();
    }

    // A walk a refusal ended gives back what it did not move: the selection
    // still lists those recipes.
    ~TImportWalk()
    {
        try {
            ReturnUnmoved();
        } catch (...) {
        }
    }
    TImportWalk(const TImportWalk &) = delete;
    TImportWalk &operator=(const TImportWalk &) = delete;

private:
    // The first recipe remembered under the name, by SameItemName.
    [[nodiscard]] TRecipe *Known(std::size_t key, const QString &name) const
    {
        TRecipe *known = nullptr;
        m_byName.ForEach(key, [&](TRecipe *candidate) {
            if (SameItemName(candidate->Name(), name))
                known = candidate;
            return !known;
        });
        return known;
    }

    void Remember(TRecipe *recipe) { Remember(recipe, ItemNameHash(recipe->Name())); }
    void Remember(TRecipe *recipe, std::size_t key)
    {
        if (!Known(key, recipe->Name()))
            m_byName.Insert(key, recipe);
    }

    // The key is the hash of the recipe's name, which the copy keeps.
    TRecipe *AddCopy(TRecipe &recipe, std::size_t position, std::size_t key)
    {
        // A moved recipe gets a new identifier as it joins the database.
        const TItemID sourceID = recipe.ID();
        bool full = false;
        // Every group the recipe was read into, main group first, not only the main group:
        // "Categories: Hauptgericht, Schwaben" names two.
        std::vector<const TRecipeGroup *> groups;
        for (int i = 0; i < recipe.GroupCount(); ++i) {
            if (const TRecipeGroup *sourceGroup = recipe.GetGroup(i)) {
                if (const TRecipeGroup *group =
                        MatchByName(m_data.RecipeGroups(), *sourceGroup, full, &TRecipeGroup::AssignData))
                    groups.push_back(group);
            }
        }
        const TOrigin *sourceOrigin = recipe.Origin();
        TOrigin *origin =
            sourceOrigin ? MatchByName(m_data.Origins(), *sourceOrigin, full, &TOrigin::AssignFrom) : nullptr;
        if (full)
            ++m_withoutGroupOrOrigin;
        DropUnknownPersons(recipe, m_data.PersonList());
        const bool moved = position < m_places.size();
        TRecipe *target = moved ? m_data.Recipes().Adopt(std::move(m_movable[m_places[position]]))
                                : m_data.Recipes().Add();
        m_data.ResultList().Add(target);
        if (!moved)
            target->AssignFrom(recipe, false);
        if (m_rules.KeepIdentifiers && sourceID != NoID && !m_data.Recipes().FindByID(sourceID))
            target->SetID(sourceID);
        target->ClearGroups();
        for (const TRecipeGroup *group : groups)
            target->AddGroup(group);
        target->SetOrigin(origin);
        if (!m_rules.MainRecipeName.isEmpty() && target->Name() == m_rules.MainRecipeName)
            m_mainRecipe = target;
        // Only a main recipe links the others by name.
        if (!m_rules.MainRecipeName.isEmpty())
            m_made.insert(target->Name().toLower(), target);
        Remember(target, key);
        return target;
    }

    TData &m_data;
    const TRecipeImportRules &m_rules;
    const TDuplicateQuestion &m_ask;
    bool m_all = false;
    TRecipe *m_mainRecipe = nullptr;
    // The database recipes made in this run by their names, with a main recipe.
    QHash<QString, TRecipe *> m_made;
    // The database recipes by the hash of their names.
    TRecipeBuckets<std::size_t> m_byName;
    int m_withoutGroupOrOrigin = 0;
    // The import list's recipes while they may be moved; a moved one leaves an empty place.
    std::vector<std::unique_ptr<TRecipe>> m_movable;
    // For each recipe of the walk, in its order, its place in m_movable.
    std::vector<std::size_t> m_places;
    // The recipes the walk was given so far.
    std::size_t m_taken = 0;
};

} // namespace

bool ListedForImport(const TRecipe &recipe, const TRecipeList &database, const TRecipeImportRules &rules)
{
    if (rules.Rule == TDuplicateRule::AskOverwrite)
        return true;
    const TRecipe *existing = database.FindByName(recipe.Name());
    return !existing || (rules.CompleteData && existing->CanComplete(recipe));
}

TRecipeImportOutcome ImportRecipesIntoDatabase(TData &data, const std::vector<TRecipe *> &recipes,
                                               const TRecipeImportRules &rules, const TDuplicateQuestion &ask,
                                               TProgressBox *progress)
{
    data.ResultList().Clear();
    data.ResultList().Reserve(recipes.size());
    std::optional<TImportWalk> walk(std::in_place, data, rules, ask, recipes.size());
    if (auto places = PlacesInImportList(data, recipes))
        walk->MoveFromImportList(std::move(*places));
    int withoutGroupOrOrigin = 0;
    TPacedProgress paced(progress);
    data.Recipes().BeginUpdate();
    RunThenEnd(
        [&] {
            constexpr std::size_t Ahead = 2;
            for (std::size_t i = 0; i < recipes.size(); ++i) {
                TRecipe *recipe = recipes[i];
                if (i + Ahead < recipes.size())
                    PrefetchRecipe(recipes[i + Ahead]);
                if (!recipe->PicturesLoaded() && !rules.SourceFile.isEmpty())
                    (void)recipe->LoadFromRecipeFile(rules.SourceFile, 2);
                if (progress) {
                    // Tens of thousands of recipes pass in a second: the box shows
                    // the count and the current one a few times a second.
                    if (paced.StepIt()) {
                        progress->SetText(recipe->Name());
                        progress->ProcessMessages();
                    }
                    if (progress->Cancelled())
                        break;
                }
                if (!walk->Take(*recipe))
                    break;
            }
            paced.ShowAll();
            walk->ReturnUnmoved();
            walk->LinkMainRecipe();
            withoutGroupOrOrigin = walk->WithoutGroupOrOrigin();
            // Its look-ups go before the unit correction, whose dialog a large
            // import fills with many rows.
            walk.reset();
            if (ScaleUnitsLoaded)
                data.CorrectRecipeUnits(data.ResultList().Recipes());
        },
        [&] {
            // Stopped part-way, what came in stays, marked for saving.
            walk.reset();
            data.Recipes().EndUpdate();
            if (data.Recipes().Modified())
                data.SetRecipesModified(true);
            if (data.Foods().Modified())
                data.SetFoodsModified(true);
        });
    return {withoutGroupOrOrigin};
}

QString RecipeImportReport(int taken, int withoutGroupOrOrigin, int droppedPictures)
{
    // The file's pictures were left out when it was read, whatever was taken since.
    const QString pictures =
        droppedPictures > 0
            ? QStringLiteral(" %1 Bilder der Datei wurden nicht übernommen, weil sie zu groß sind (%2), ihr Rezept "
                             "schon %3 Bilder hat oder %4.")
                  .arg(droppedPictures)
                  .arg(PictureSizeLimitText())
                  .arg(TRecipeImageList::MaxPictures)
                  .arg(PicturesOverBudgetText())
            : QString();
    if (taken == 0)
        return QStringLiteral("Es wurden keine Rezepte hinzugefügt oder ergänzt.") + pictures;
    QString text = QStringLiteral("%1 Rezepte wurden hinzugefügt oder ergänzt. ").arg(taken)
                   + QStringLiteral("In der Rezeptliste werden nur neue oder geänderte Datensätze angezeigt.");
    if (withoutGroupOrOrigin > 0)
        text += QStringLiteral(" %1 Rezepte wurden ohne Gruppe oder Herkunft übernommen, weil die Liste voll ist "
                               "(höchstens 64 Einträge).")
                    .arg(withoutGroupOrOrigin);
    return text + pictures;
}

QString DuplicateRecipeQuestion(const QString &recipeName)
{
    return QStringLiteral("Das Rezept \"%1\" existiert bereits in der Datenbank. Möchten Sie es trotzdem importieren?")
        .arg(recipeName);
}
