// The recipe log window on 20,000 log lines of 300 recipes in 12 groups over five
// years: filling the filter lists and showing the log, and one check click.
#include "BenchMain.h"
#include "BenchRecipes.h"

#include "controls/CheckListBox.h"
#include "recipes/RecLogDlg.h"
#include "recipes/RecLogTreeModel.h"
#include "recipes/RecipeLogStatistics.h"
#include "store/Data.h"
#include "tests/common/ControlLookup.h"
#include "util/ProgramFolders.h"
#include "util/RecipeLogEntry.h"
#include "util/Settings.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

constexpr int LineCount = 20000;
constexpr int RecipeCount = 300;
constexpr std::int32_t FirstDay = 44562; // 1 January 2022

// window is declared last, so it is destroyed before the data and the temporary folder.
struct LogBench {
    QTemporaryDir folder;
    TData data;

    explicit LogBench(int page)
    {
        // Points the XDG data home into the temporary folder before the user data folder is
        // created below.
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
        BenchData::FillRecipes(data.RecipeGroups(), data.Recipes(), RecipeCount);
        Settings.Current_FileName = folder.filePath(QStringLiteral("Rezepte.rez"));
        QStringList lines;
        for (int i = 0; i < LineCount; ++i) {
            // Steps of 7 through 300 recipes reach each one, since 7 and 300 share no factor: i =
            // 43 gives 301 mod 300 = recipe 1.
            const TRecipe &recipe = *data.Recipes().Items((i * 7) % RecipeCount);
            TLogEntry entry;
            entry.ID = recipe.ID();
            entry.Name = recipe.Name();
            entry.GroupID = recipe.MainGroup()->ID();
            entry.GroupName = recipe.MainGroup()->Name();
            // Days spread over 1,826 days from FirstDay in steps of 37: i = 50 gives FirstDay +
            // 1,850 mod 1,826 = FirstDay + 24.
            entry.Day = FirstDay + (i * 37) % 1826;
            lines << LogEntryToStr(entry);
        }
        QDir().mkpath(UserDataFolder());
        // The log is written, with a header naming the recipe file set above, before the window is
        // made.
        SaveListWithHeader(TRecLogDlg::LogFileName(), Settings.Current_FileName, lines);
        window = std::make_unique<TRecLogDlg>(data, nullptr);
        // The page is chosen before the first show, so the setup's processEvents draws that page.
        ControlNamed<QTabWidget>(*window, "pcLogFile").setCurrentIndex(page);
        window->show();
        QApplication::processEvents();
    }
    std::unique_ptr<TRecLogDlg> window;
};

void FillFilterListsAndShowLog(benchmark::State &state)
{
    LogBench bench(int(state.range(0)));
    for (auto _ : state) {
        // Each iteration refills the filter lists and then lets the window process the events that
        // follow.
        bench.window->FillFilterLists();
        QApplication::processEvents();
    }
    state.counters["lines"] = double(bench.window->Lines().size());
    state.counters["recipe rows"] = bench.window->RecipeNodeCount();
}
// On the calendar page (0) and on the list page with its expanded tree (1).
BENCHMARK(FillFilterListsAndShowLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void CheckClick(benchmark::State &state)
{
    LogBench bench(int(state.range(0)));
    TCheckListBox &list = ControlNamed<TCheckListBox>(*bench.window, "clbRecipes");
    // Starts true, so the first iteration unchecks the first recipe and the next one checks it
    // again.
    bool checked = true;
    for (auto _ : state) {
        checked = !checked;
        list.SetChecked(0, checked);
        bench.window->ShowLog();
        QApplication::processEvents();
    }
    state.counters["recipe rows"] = bench.window->RecipeNodeCount();
}
BENCHMARK(CheckClick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The parts without the window: the statistics of the lines and the tree rows.
void StatisticsOnly(benchmark::State &state)
{
    LogBench bench(0);
    // The window's lines are copied once, so the loop parses the same list without the window.
    QStringList lines = bench.window->Lines();
    TRecipeLogStatistics statistics(bench.data.Recipes());
    TRecLogTreeModel tree(bench.data.ILGroups(), 0);
    TLogFilterLists lists = statistics.Fill(lines);
    // Every recipe item is checked before Show receives the list.
    for (TLogFilterItem &item : lists.Recipes)
        item.Checked = true;
    for (auto _ : state) {
        // Argument 0 times Fill alone; 1 times Show for the year 2024 on the lists built above.
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(statistics.Fill(lines));
        else
            benchmark::DoNotOptimize(statistics.Show(TLogDataType::Recipes, lists.Recipes, 2024, tree, false));
    }
}
// Filling the lists (0), building the tree and the day colours (1).
BENCHMARK(StatisticsOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
