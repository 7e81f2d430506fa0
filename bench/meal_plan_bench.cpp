// The meal-plan window: filling it with 1,000 menus, and repainting 20 visible
// menus with pictures once their pictures were fitted by the first paint.
#include "BenchMain.h"

#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "plans/MenuListDlg.h"
#include "store/Data.h"
#include "tests/common/ControlLookup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

constexpr int MenuCount = 1000;
constexpr int RecipeCount = 200;
// Four meals a day, so the 1,000 menus fill 250 days.
const std::array Meals{TMeal::Breakfast, TMeal::Lunch, TMeal::Supper, TMeal::LateSupper};

void fillPlan(TData &data, bool pictures)
{
    std::vector<TRecipe *> recipes;
    for (int i = 0; i < RecipeCount; ++i) {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(QStringLiteral("Rezept Nr. %1 mit einem längeren Namen").arg(i));
        // Costs run from 1.25 to 7.25 and energies from 1500 to 3490, varying by recipe.
        recipe->SetCostPerPortion(1.25 + i % 7);
        recipe->SetCaloricValue(1500 + 10 * i);
        recipe->SetComment(QStringLiteral("Am Vortag vorbereiten"));
        // Pictures are made only when asked for: 640 by 480, in hue i % 360, one per recipe.
        if (pictures) {
            QImage picture(640, 480, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i % 360, 160, 200));
            recipe->SetPicture(picture);
        }
        recipes.push_back(recipe);
    }
    const std::int32_t firstDay = 45000;
    for (int i = 0; i < MenuCount; ++i)
        data.MenuList().Add(recipes[std::size_t(i * 7 % RecipeCount)], firstDay + i / int(Meals.size()),
                            Meals[std::size_t(i) % Meals.size()], TRecipeType::rtMainCourse);
    // This global setting makes every menu row show supplements, cost, energy and comment.
    Settings.MenuShow = TMenuShowItem::Supplements | TMenuShowItem::Cost | TMenuShowItem::CaloricValue |
                        TMenuShowItem::Comment;
}

void FillMealPlanWindow(benchmark::State &state)
{
    TData data;
    fillPlan(data, false);
    // The window is never shown, so only FillList's work is timed.
    TMenuListDlg window(data);
    for (auto _ : state)
        window.FillList(data.MenuList());
    state.counters["menus"] = window.CountEntryNodes(false);
}
BENCHMARK(FillMealPlanWindow)->Unit(benchmark::kMillisecond);

void RepaintVisibleMenus(benchmark::State &state)
{
    TData data;
    fillPlan(data, true);
    TMenuListDlg window(data);
    // 20 menu rows and the 5 day rows above them fill the tree.
    window.resize(700, 20 * MenuRowHeight + 5 * DayRowHeight + 120);
    window.show();
    window.FillList(data.MenuList());
    QWidget &viewport = *ControlNamed<QTreeView>(window, "vtMenus").viewport();
    QImage screen(viewport.size(), QImage::Format_RGB32);
    // This render is untimed, so the loop times only the repaints after it.
    viewport.render(&screen);
    for (auto _ : state)
        viewport.render(&screen);
    // The rows counter is the viewport height measured in menu rows, day rows included, as a check
    // of what was painted.
    state.counters["rows"] = viewport.height() / double(MenuRowHeight);
}
BENCHMARK(RepaintVisibleMenus)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The window keeps its settings in the per-user folder; the run gets one of its own.
    const QTemporaryDir home;
    // Set before any window is made, so its settings land in the temporary folder, which is
    // removed when home goes.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    return RunBenchmarks<QApplication>(argc, argv);
}
