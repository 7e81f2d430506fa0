// The list menu's import of a generated Meal-Master file, timed the way a user
// meets it: the first import of a fresh process, without warm-up. Each measure
// runs in a process of its own, so that its peak memory is its own:
//   path    the file read into the import list, the selection shown, every
//           recipe taken over into the database and the closing report
//   engine  the file read into the import list alone
//   read    the file's bytes read through as cat reads them
// Usage: mealmaster_import_path_bench [--recipes 5000|50000|200000] [--runs 5]
#include "MealMasterFileGenerator.h"

#include "model/RecipeFilter.h"
#include "model/RecipeList.h"
#include "platform/HeapTuning.h"
#include "plans/ImportSelDlg.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

namespace {

constexpr TImportOptions Options = TImportOption::RecipeGroups | TImportOption::Sections;

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// The figures of a measuring process, "name=value" on one line, and a quick end
// without freeing the collection.
[[noreturn]] void report(const std::map<QString, double> &figures)
{
    QString line;
    for (const auto &[name, value] : figures)
        line += QStringLiteral("%1=%2 ").arg(name).arg(value, 0, 'f', 6);
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
    std::_Exit(0);
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

[[noreturn]] void measureEngine(const QString &fileName, int recipeCount)
{
    TData data;
    data.LoadScaleUnits();
    QElapsedTimer timer;
    timer.start();
    if (data.ImportRecipesFromFile(fileName, TRecipeFormat::MealMaster, nullptr, Options, QString(), QString(),
                                   data.ImpRecipes())
        != TFileResult::Success)
        fail("the import failed");
    const double engine = seconds(timer);
    if (data.ImpRecipes().Count() != recipeCount)
        fail("the import lost recipes");
    report({{QStringLiteral("engine"), engine}, {QStringLiteral("peak"), peakMiB()}});
}

// What the list menu's import command calls, in its order; the progress boxes
// and the closing report go to the built-in scripted prompt service.
[[noreturn]] void measurePath(const QString &fileName, int recipeCount)
{
    TData data;
    data.LoadScaleUnits();
    QElapsedTimer timer;
    timer.start();
    data.ImpRecipes().Clear();
    TProgressBox *progress = PromptService().ShowProgress(QStringLiteral("Rezeptdatei einlesen"), 0);
    if (data.ImportRecipesFromFile(fileName, TRecipeFormat::MealMaster, progress, Options, QString(), QString(),
                                   data.ImpRecipes())
        != TFileResult::Success)
        fail("the import failed");
    PromptService().CloseProgress();
    const double read = seconds(timer);
    TImportSelDlg selection(data);
    selection.Options = Options;
    selection.show();
    QApplication::processEvents();
    const double shown = seconds(timer);
    selection.ImportCheckedRecipes();
    const double path = seconds(timer);
    if (data.Recipes().Count() != recipeCount)
        fail("the take-over lost recipes");
    const double peak = peakMiB();
    // The filter's first pass over the recipes just taken over.
    TRecipeFilter &filter = *data.Recipes().Filter();
    filter.SetIngredients(QStringLiteral("Butter"));
    timer.restart();
    filter.SetActive(true);
    const double filterPass = seconds(timer);
    report({{QStringLiteral("path"), path},
            {QStringLiteral("list"), read},
            {QStringLiteral("shown"), shown - read},
            {QStringLiteral("takeover"), path - shown},
            {QStringLiteral("filter"), filterPass},
            {QStringLiteral("peak"), peak}});
}

// The file read through in blocks, as cat does; it lies in the page cache.
double readLikeCat(const QString &fileName)
{
    QElapsedTimer timer;
    timer.start();
    const int file = ::open(QFile::encodeName(fileName).constData(), O_RDONLY);
    if (file < 0)
        fail("the file cannot be opened");
    std::vector<char> block(128 * 1024);
    while (::read(file, block.data(), block.size()) > 0) {
    }
    ::close(file);
    return seconds(timer);
}

std::map<QString, double> runMeasure(const QString &what, const QString &fileName, int recipeCount)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--measure"), what, fileName, QString::number(recipeCount)});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        fail("a measuring process failed");
    std::map<QString, double> figures;
    for (const QString &pair : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals > 0)
            figures[pair.left(equals)] = pair.mid(equals + 1).trimmed().toDouble();
    }
    return figures;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double loadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

int compare(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    int recipeCount = 50000;
    int runs = 5;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--recipes"))
            recipeCount = arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QLatin1String("--runs"))
            runs = std::max(1, arguments.at(i + 1).toInt());
    }
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("rezepte.mmf"));
    if (!MealMasterFile::Write(fileName, recipeCount))
        fail("the file cannot be written");
    std::printf("%d recipes, %.1f MB, %d runs, load %.1f at the start\n", recipeCount,
                double(QFileInfo(fileName).size()) / 1e6, runs, loadAverage());
    std::map<QString, std::vector<double>> figures;
    // The measures take turns, so that a change of the machine's load meets each alike.
    for (int run = 0; run < runs; ++run) {
        figures[QStringLiteral("cat")].push_back(readLikeCat(fileName));
        for (const QString &what : {QStringLiteral("engine"), QStringLiteral("path")}) {
            for (const auto &[name, value] : runMeasure(what, fileName, recipeCount))
                figures[what + QLatin1Char('.') + name].push_back(value);
        }
    }
    const auto at = [&](const char *name) { return median(figures[QString::fromLatin1(name)]); };
    const double cat = at("cat");
    std::printf("medians of %d, load %.1f at the end\n", runs, loadAverage());
    std::printf("  user's path        %8.3f s  (import list %.3f s, selection shown %.3f s, take-over and report %.3f s)"
                "  %6.1f x cat\n",
                at("path.path"), at("path.list"), at("path.shown"), at("path.takeover"), at("path.path") / cat);
    std::printf("  engine alone       %8.3f s  %6.1f x cat\n", at("engine.engine"), at("engine.engine") / cat);
    std::printf("  cat-like read      %8.4f s\n", cat);
    std::printf("  peak memory, path  %8.0f MiB\n", at("path.peak"));
    std::printf("  peak memory, engine%8.0f MiB\n", at("engine.peak"));
    std::printf("  filter \"Butter\", first pass after the take-over %.1f ms\n", at("path.filter") * 1e3);
    return 0;
}

}

int main(int argc, char **argv)
{
    if (argc == 5 && std::string_view(argv[1]) == "--measure") {
        TuneHeapForLargeCollections();
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
        QApplication application(argc, argv);
        const QString fileName = QString::fromLocal8Bit(argv[3]);
        const int recipeCount = std::atoi(argv[4]);
        if (std::string_view(argv[2]) == "engine")
            measureEngine(fileName, recipeCount);
        measurePath(fileName, recipeCount);
    }
    return compare(argc, argv);
}
