// The food table window on a large table: 10,000 foods in 40 groups with
// 1,500 kinds, and 5,000 recipes of 12 ingredients that link 3,000 of them.
// Run offscreen (QT_QPA_PLATFORM=offscreen) with the per-user folder pointed
// at a temporary folder.
#include "BenchMain.h"

#include "controls/OwnerDrawComboBox.h"
#include "tests/common/ControlLookup.h"
#include "foods/FoodListDlg.h"
#include "foods/FoodTreeView.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QTreeView>

#include <array>
#include <memory>

namespace {

constexpr int FoodCount = 10000;
constexpr int GroupCount = 40;
constexpr int KindCount = 1500;
constexpr int RecipeCount = 5000;
constexpr int IngredientsPerRecipe = 12;
// Foods whose index is a multiple of 3 below 9,000 are the 3,000 linked ones; the other 7,000 have
// no ingredient pointing at them.
constexpr int LinkedFoodCount = 3000;

const std::array Words{"Äpfel", "Birnen", "Möhren", "Kartoffeln", "Weizenmehl", "Vollmilch", "Sahne", "Butter",
                       "Käse", "Joghurt", "Hähnchenbrust", "Rinderhack", "Lachsfilet", "Olivenöl", "Grieß"};
const std::array Makers{"Hofgut Sonnental", "Müller & Söhne", "Bäckerei Groß", "Molkerei Alpenblick", "Gärtnerei"};

void fillDatabase(TData &data)
{
    for (int g = 0; g < GroupCount; ++g)
        data.FoodGroups().Add()->SetName(QStringLiteral("Gruppe %1").arg(g + 1));
    TFoodList &foods = data.Foods();
    foods.BeginUpdate();
    for (int i = 0; i < FoodCount; ++i) {
        TFood *food = foods.Add();
        // kind runs 0 to 1499 and the group is kind % 40, so all foods of one kind share a group.
        const int kind = i % KindCount;
        // 7919 has no factor 2 or 5, so (i * 7919) % 10000 gives each food a different number: i =
        // 1 gives Words[7] and 7919.
        food->SetName(QStringLiteral("%1 Nr. %2")
                          .arg(QString::fromUtf8(Words[std::size_t(i * 7) % Words.size()]))
                          .arg((i * 7919) % FoodCount));
        food->SetGroup(data.FoodGroups().Items(kind % GroupCount));
        food->SetKind(QStringLiteral("Gattung %1").arg(kind));
        food->SetManufacturer(QString::fromUtf8(Makers[std::size_t(i) % Makers.size()]));
        // Energies spread over 0 to 3699.
        food->SetCaloricValue(double((i * 31) % 3700));
    }
    foods.EndUpdate();
    TRecipeList &recipes = data.Recipes();
    recipes.BeginUpdate();
    for (int r = 0; r < RecipeCount; ++r) {
        TRecipe *recipe = recipes.Add();
        recipe->SetName(QStringLiteral("Rezept %1").arg(r));
        for (int i = 0; i < IngredientsPerRecipe; ++i) {
            // Ingredient r * 12 + i links food ((r * 12 + i) % 3000) * 3, so recipe 1's first
            // ingredient links food 36, and the 60,000 ingredients link each of the 3,000 foods 20
            // times.
            const TFood *food = foods.Items(((r * IngredientsPerRecipe + i) % LinkedFoodCount) * 3);
            TIngredient *item = recipe->Ingredients().Add();
            item->SetType(TIngredientType::Food);
            item->SetName(food->Name());
            item->SetLinkID(food->ID());
        }
    }
    recipes.EndUpdate();
}

struct TBenchWindow {
    TData data;
    std::unique_ptr<TFoodListDlg> window;

    TBenchWindow()
    {
        // The database is filled before the window is made, so the window sees the full table from
        // the start.
        fillDatabase(data);
        window = std::make_unique<TFoodListDlg>(data);
        window->resize(1280, 800);
        window->show();
        // Pending events run before any timing, so the timed loops do not pay for the first show.
        QApplication::processEvents();
    }
};

int columnOf(int fieldCode)
{
    for (int column = 0; column < FoodTableColumnCount; ++column) {
        if (FoodTableColumns()[std::size_t(column)].FieldCode == fieldCode)
            return column;
    }
    // A field code with no column falls back to column 0.
    return 0;
}

// Every food is tested for a linking ingredient for its check box.
void GroupedFillSortedByName(benchmark::State &state)
{
    TBenchWindow bench;
    bench.window->SetSort(0, true);
    for (auto _ : state) {
        // Events queued by the fill are handled inside the timed loop, so their work counts too.
        bench.window->FillFoodList(false);
        QApplication::processEvents();
    }
    state.counters["foods"] = bench.window->ShownCount();
}
BENCHMARK(GroupedFillSortedByName)->Unit(benchmark::kMillisecond);

// Only the linked foods: the link box of the others cleared.
void GroupedFillOfLinkedFoods(benchmark::State &state)
{
    TBenchWindow bench;
    ControlNamed<QCheckBox>(*bench.window, "cbShowUnlinkedFoods").setChecked(false);
    for (auto _ : state) {
        bench.window->FillFoodList(false);
        QApplication::processEvents();
    }
    state.counters["foods"] = bench.window->ShownCount();
}
BENCHMARK(GroupedFillOfLinkedFoods)->Unit(benchmark::kMillisecond);

void ResortByColumn(benchmark::State &state, int fieldCode)
{
    TBenchWindow bench;
    const int column = columnOf(fieldCode);
    bool ascending = true;
    for (auto _ : state) {
        bench.window->SetSort(column, ascending);
        QApplication::processEvents();
        // The direction alternates so that every call changes the order instead of repeating the
        // same sort.
        ascending = !ascending;
    }
}
BENCHMARK_CAPTURE(ResortByColumn, Energy, FieldCode::CaloricValue)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResortByColumn, Manufacturer, FieldCode::Manufacturer)->Unit(benchmark::kMillisecond);

void ChooseGroupInCombo(benchmark::State &state)
{
    TBenchWindow bench;
    int item = 1;
    for (auto _ : state) {
        ControlNamed<TOwnerDrawComboBox>(*bench.window, "comboGroups").setCurrentIndex(item);
        bench.window->ComboGroupsChange();
        QApplication::processEvents();
        // item cycles 1, 2, up to 40 and back to 1, since 40 % 40 + 1 = 1, so index 0 is never
        // chosen.
        item = item % GroupCount + 1;
    }
    state.counters["foods"] = bench.window->ShownCount();
}
BENCHMARK(ChooseGroupInCombo)->Unit(benchmark::kMillisecond);

void CollectFoodsOfAllNodes(benchmark::State &state)
{
    TBenchWindow bench;
    // Every node is expanded and selected once before timing; each iteration collects from the
    // same selection into the reused vector.
    ControlNamed<QTreeView>(*bench.window, "vtFoods").expandAll();
    ControlNamed<QTreeView>(*bench.window, "vtFoods").selectAll();
    std::vector<TFood *> foods;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.window->CollectFoods(foods));
    // The counter is the size the last collection left in the vector.
    state.counters["foods"] = double(foods.size());
}
BENCHMARK(CollectFoodsOfAllNodes)->Unit(benchmark::kMillisecond);

// 1,000 marked foods of 10,000 go, their links leaving 60,000 ingredients.
void DeleteMarkedFoods(benchmark::State &state)
{
    TScriptedPromptService prompts;
    TScopedPromptService scope(prompts);
    std::unique_ptr<TBenchWindow> bench;
    for (auto _ : state) {
        state.PauseTiming();
        // Deleting consumes the foods, so each iteration builds a new window while timing is
        // paused; assigning bench also destroys the previous one untimed.
        bench = std::make_unique<TBenchWindow>();
        ControlNamed<QTreeView>(*bench->window, "vtFoods").expandAll();
        QItemSelection marked;
        int row = 0;
        bench->window->Tree().ForEachFoodNode([&marked, &row](const QModelIndex &node, TFood *) {
            // Every tenth food node in walk order is marked, starting with the first.
            if (row++ % 10 == 0)
                marked.select(node, node);
        });
        ControlNamed<QTreeView>(*bench->window, "vtFoods").selectionModel()->select(marked, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        std::vector<TFood *> foods;
        state.counters["foods"] = bench->window->CollectFoods(foods);
        // The confirmation the delete asks for is answered Yes in advance.
        prompts.Answer(TModalResult::mrYes);
        state.ResumeTiming();
        bench->window->MItemLebLoeschenClick();
        QApplication::processEvents();
    }
}
// Only three iterations run, since each needs a whole new database and window.
BENCHMARK(DeleteMarkedFoods)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every ingredient unlinked, then linked again by the names of the 10,000 shown foods.
void RelinkIngredients(benchmark::State &state)
{
    TScriptedPromptService prompts;
    TScopedPromptService scope(prompts);
    TBenchWindow bench;
    TRecipeList &recipes = bench.data.Recipes();
    for (auto _ : state) {
        state.PauseTiming();
        // All 60,000 ingredients lose type and link untimed, so each timed relink starts with
        // nothing linked.
        for (int r = 0; r < recipes.Count(); ++r) {
            for (int i = 0; i < recipes.Items(r)->IngredientCount(); ++i) {
                TIngredient &item = *recipes.Items(r)->GetIngredient(i);
                item.SetType(TIngredientType::None);
                item.SetLinkID(NoID);
            }
        }
        // The relink's prompt is answered OK before it is asked.
        prompts.Answer(TModalResult::mrOk);
        state.ResumeTiming();
        bench.window->MItemTabZutatenVerknuepfenClick();
    }
    // The counter states the 60,000 ingredients each pass relinks.
    state.counters["ingredients"] = RecipeCount * IngredientsPerRecipe;
}
BENCHMARK(RelinkIngredients)->Unit(benchmark::kMillisecond);

// The names of the 10,000 shown foods into their 60,000 linked ingredients.
void NamesIntoRecipes(benchmark::State &state)
{
    TScriptedPromptService prompts;
    TScopedPromptService scope(prompts);
    TBenchWindow bench;
    for (auto _ : state) {
        // An OK is queued for every iteration's prompt.
        prompts.Answer(TModalResult::mrOk);
        bench.window->MItemTabNamenUebernehmenClick();
    }
    state.counters["ingredients"] = RecipeCount * IngredientsPerRecipe;
}
BENCHMARK(NamesIntoRecipes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // RunBenchmarks is given QApplication as its type, since these benchmarks make widgets.
    return RunBenchmarks<QApplication>(argc, argv);
}
