// The list menu's import of a generated Meal-Master file, timed the way a user
// meets it: the program put together as main() does it (TProgram, with the
// shipped unit table), the first import of a fresh process, without warm-up.
// Each measure runs in a process of its own, so that its peak memory is its own:
//   path    from "Weiter" in the import dialog: the file read into the import
//           list, the selection shown, after its OK every recipe taken over,
//           the unit correction's dialog filled and shown, after its OK (a row
//           ticked for each unit the table knows) the units corrected, the
//           closing report, and the main window showing the imported recipes
//   engine  the file read into the import list alone
//   read    the file's bytes read through as cat reads them
// Messages and progress boxes are the program's own, as main() makes them, so
// the progress boxes move and paint as the user sees them; each message box and
// dialog is answered as soon as it has shown. The ticking of the rows is the
// user's part: it is timed apart and not in the wait.
// Usage: mealmaster_import_path_bench [--recipes 5000|50000|200000] [--runs 5] [--keep folder]
// A measure alone: mealmaster_import_path_bench --measure path|engine file recipes,
// with HOME and the XDG folders set to a fresh folder.
#include "MealMasterFileGenerator.h"
#include "tests/common/ControlLookup.h"

#include "app/InfoDlg.h"
#include "app/QtPromptService.h"
#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "app/RecipeTreeModel.h"
#include "app/main/Program.h"
#include "controls/FileNameEdit.h"
#include "controls/OutOfMemoryGuard.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/HeapTuning.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "recipes/UnitsReplaceDlg.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace {

constexpr TImportOptions Options = TImportOption::RecipeGroups | TImportOption::Sections;
const QString ReadCaption = QStringLiteral("Rezeptdatei einlesen");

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

// A moment on the wall clock and on the main thread's processor clock, which a
// busy machine stretches less: on an idle one the wait is near the latter.
struct TMoment {
    double Wall = -1;
    double Processor = -1;

    [[nodiscard]] bool Met() const { return Wall >= 0; }
};

double threadSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// The moments of the user's path, all met on the main thread.
struct TMoments {
    QElapsedTimer Clock;
    TMoment Start;
    TMoment ListRead;
    TMoment SelectionShown;
    TMoment TakenOver;
    TMoment UnitsShown;
    TMoment UnitsOK;
    TMoment Report;
    TMoment Refreshed;

    [[nodiscard]] TMoment Now() const { return {seconds(Clock), threadSeconds()}; }
};

TMoments &Moments()
{
    static TMoments moments;
    return moments;
}

// The program's own prompt service, noting when the file's read closes its
// progress box and when the closing report is asked for; any other message is told.
class TTimedPrompts : public TQtPromptService {
public:
    TProgressBox *ShowProgress(const QString &caption, int max) override
    {
        m_caption = caption;
        return TQtPromptService::ShowProgress(caption, max);
    }
    void CloseProgress() override
    {
        if (m_caption == ReadCaption && !Moments().ListRead.Met())
            Moments().ListRead = Moments().Now();
        m_caption.clear();
        TQtPromptService::CloseProgress();
    }
    TModalResult Message(TMsgKind kind, const QString &text, TMsgButtons buttons) override
    {
        m_reportAsked = kind == TMsgKind::Information && !Moments().Report.Met() && Moments().UnitsOK.Met();
        if (!m_reportAsked)
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return TQtPromptService::Message(kind, text, buttons);
    }
    // The closing report is on the screen: the wait for it ends.
    void MessageShown()
    {
        if (m_reportAsked && !Moments().Report.Met())
            Moments().Report = Moments().Now();
        m_reportAsked = false;
    }

private:
    QString m_caption;
    bool m_reportAsked = false;
};

// Runs an action on a window of a class once it has shown and the events its
// showing posted were handled, as the user acts on what is on the screen.
class TWindowAnswers : public QObject {
public:
    template <typename Window>
    void On(std::function<void(Window &)> action)
    {
        m_answers.push_back([action](QWidget &widget) {
            auto *window = dynamic_cast<Window *>(&widget);
            if (!window)
                return false;
            QTimer::singleShot(0, window, [window, action] { action(*window); });
            return true;
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            for (const auto &answer : m_answers)
                if (answer(*static_cast<QWidget *>(watched)))
                    break;
        }
        return false;
    }

private:
    std::vector<std::function<bool(QWidget &)>> m_answers;
};

template <typename Condition>
void waitFor(Condition done, const char *what)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.hasExpired(60000))
            fail(what);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
}

// The start's info window goes when the start is done and its timer has ticked;
// dialogs opened meanwhile would take it as their parent.
void letTheStartInfoGo()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *info = qobject_cast<TInfoDlg *>(widget);
        if (!info || !info->Splash() || !info->isVisible())
            continue;
        const QPointer<TInfoDlg> splash(info);
        for (int tick = 0; tick < 3 && splash && splash->isVisible(); ++tick)
            splash->TimerTimer();
        waitFor([&splash] { return splash.isNull() || !splash->isVisible(); }, "the start's info window stayed");
        return;
    }
}

struct TCorrection {
    int Rows = 0;
    QSet<QString> TickedUnits;
};

// The program started on no database, as a new user finds it, the file's
// name in the import dialog from the last import.
[[noreturn]] void measurePath(const QString &fileName, int recipeCount)
{
    TMoments &moments = Moments();
    moments.Clock.start();
    TTimedPrompts prompts;
    TProgram program(prompts, {});
    TRecMainForm &main = program.MainForm();
    TData &data = program.Data();
    main.SetUpdaterFile(QString());
    // No exchange folder is looked into at the start.
    Settings.AutoImportRecipes = false;
    main.resize(1000, 760);
    main.show();
    waitFor([&main] { return main.Started(); }, "the program did not start");
    letTheStartInfoGo();
    if (!ScaleUnitsLoaded)
        fail("the shipped unit table was not loaded");

    // The unit correction makes its dialog right after the take-over.
    TUnitsReplaceDialogFactory &createUnitsDialog = WindowServices().CreateUnitsReplaceDialog;
    if (!createUnitsDialog)
        fail("the program has no unit correction dialog");
    double peakBeforeCorrection = 0;
    createUnitsDialog = [create = createUnitsDialog, &peakBeforeCorrection] {
        Moments().TakenOver = Moments().Now();
        peakBeforeCorrection = peakMiB();
        return create();
    };

    TWindowAnswers answers;
    qApp->installEventFilter(&answers);
    answers.On<TImportRecDlg>([&](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName").SetFileName(fileName);
        ControlNamed<QRadioButton>(source, "RBRecGrpImport").setChecked(true);
        ControlNamed<QCheckBox>(source, "cBAllowSections").setChecked(true);
        moments.Start = moments.Now();
        ControlNamed<QPushButton>(source, "btnStart").click();
    });
    answers.On<TImportSelDlg>([&](TImportSelDlg &selection) {
        moments.SelectionShown = moments.Now();
        if (selection.CheckedCount() != recipeCount)
            fail("the selection does not offer every recipe");
        ControlNamed<QPushButton>(selection, "btnOK").click();
    });
    TCorrection correction;
    answers.On<TUnitsReplaceDlg>([&](TUnitsReplaceDlg &units) {
        moments.UnitsShown = moments.Now();
        correction.Rows = units.RowCount();
        // One ticked row of a unit serves every ingredient of that unit.
        for (int row = 0; row < units.RowCount(); ++row) {
            const TReplaceEntry &entry = units.Entry(row);
            if (entry.UnitKnown && !correction.TickedUnits.contains(entry.OldUnit) && units.SetChecked(row, true))
                correction.TickedUnits.insert(entry.OldUnit);
        }
        moments.UnitsOK = moments.Now();
        ControlNamed<QPushButton>(units, "btnOK").click();
    });

    // The user reads a message and closes it.
    answers.On<QMessageBox>([&prompts](QMessageBox &box) {
        prompts.MessageShown();
        if (QAbstractButton *button = box.defaultButton() ? box.defaultButton() : box.escapeButton())
            button->click();
        else
            box.reject();
    });

    Settings.Import_FileName = fileName;
    QAction *import = main.findChild<QAction *>(QStringLiteral("mItemRezImpRezeptdatei"));
    if (!import || !import->isEnabled())
        fail("the import command is missing or disabled");
    import->trigger();
    // The list painted as the main window shows it.
    QCoreApplication::processEvents();
    moments.Refreshed = moments.Now();
    const double peak = peakMiB();

    for (const TMoment &moment : {moments.Start, moments.ListRead, moments.SelectionShown, moments.TakenOver,
                                  moments.UnitsShown, moments.UnitsOK, moments.Report})
        if (!moment.Met())
            fail("a step of the import did not happen");
    if (data.Recipes().Count() != recipeCount)
        fail("the take-over lost recipes");
    if (!main.SearchMode() || !main.RecipeList().Model().FindRecipeNode(data.Recipes().Items(recipeCount - 1)))
        fail("the main window does not show the imported recipes");
    qint64 ingredients = 0;
    qint64 uncorrected = 0;
    for (int r = 0; r < data.Recipes().Count(); ++r) {
        const TRecipe &recipe = *data.Recipes().Items(r);
        ingredients += recipe.IngredientCount();
        for (int i = 0; i < recipe.IngredientCount(); ++i)
            uncorrected += correction.TickedUnits.contains(recipe.GetIngredient(i)->Unit()) ? 1 : 0;
    }
    if (correction.TickedUnits.isEmpty() || uncorrected > 0)
        fail("the ticked units were not corrected");

    std::map<QString, double> figures;
    // Each span on both clocks; the processor's under the name with "cpu" added.
    const auto span = [&figures](const char *name, const TMoment &from, const TMoment &to, double less = 0,
                                 double lessProcessor = 0) {
        figures[QString::fromLatin1(name)] = to.Wall - from.Wall - less;
        figures[QString::fromLatin1(name) + QStringLiteral("cpu")] = to.Processor - from.Processor - lessProcessor;
    };
    span("ticking", moments.UnitsShown, moments.UnitsOK);
    span("wait", moments.Start, moments.Refreshed, figures[QStringLiteral("ticking")],
         figures[QStringLiteral("tickingcpu")]);
    span("list", moments.Start, moments.ListRead);
    span("shown", moments.ListRead, moments.SelectionShown);
    span("takeover", moments.SelectionShown, moments.TakenOver);
    span("unitsdialog", moments.TakenOver, moments.UnitsShown);
    span("tounits", moments.SelectionShown, moments.UnitsShown);
    span("correction", moments.UnitsOK, moments.Report);
    span("refresh", moments.Report, moments.Refreshed);
    figures.insert({{QStringLiteral("rows"), double(correction.Rows)},
                    {QStringLiteral("ticked"), double(correction.TickedUnits.size())},
                    {QStringLiteral("ingredients"), double(ingredients)},
                    {QStringLiteral("peak"), peak},
                    {QStringLiteral("peakbefore"), peakBeforeCorrection}});
    report(figures);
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

// Each process gets a home of its own, so that every import is a first one
// and the user's own settings stay untouched.
QProcessEnvironment freshHome(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto set = [&](const char *name, const QString &path) {
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(name), path);
    };
    set("HOME", home);
    set("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    set("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    set("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    set("KULINARO_MACHINE_DIR", home + QStringLiteral("/machine"));
    return environment;
}

std::map<QString, double> runMeasure(const QString &what, const QString &fileName, int recipeCount,
                                     const QString &home)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setProcessEnvironment(freshHome(home));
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
    QString kept;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--recipes"))
            recipeCount = arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QLatin1String("--runs"))
            runs = std::max(1, arguments.at(i + 1).toInt());
        else if (arguments.at(i) == QLatin1String("--keep"))
            kept = arguments.at(i + 1);
    }
    // A kept folder holds the file and the homes afterwards, to profile a measure alone.
    QTemporaryDir folder(kept.isEmpty() ? QDir::tempPath() + QStringLiteral("/kulinaro-import-XXXXXX")
                                        : kept + QStringLiteral("/kulinaro-import-XXXXXX"));
    folder.setAutoRemove(kept.isEmpty());
    const QString fileName = folder.filePath(QStringLiteral("rezepte.mmf"));
    if (!MealMasterFile::Write(fileName, recipeCount))
        fail("the file cannot be written");
    std::printf("%d recipes, %.1f MB, %lld ingredients written, %d runs, load %.1f at the start\n", recipeCount,
                double(QFileInfo(fileName).size()) / 1e6,
                static_cast<long long>(MealMasterFile::IngredientTotal(recipeCount)), runs, loadAverage());
    std::map<QString, std::vector<double>> figures;
    // The measures take turns, so that a change of the machine's load meets each alike.
    for (int run = 0; run < runs; ++run) {
        figures[QStringLiteral("cat")].push_back(readLikeCat(fileName));
        for (const QString &what : {QStringLiteral("engine"), QStringLiteral("path")}) {
            const QString home = folder.filePath(QStringLiteral("home-%1-%2").arg(what).arg(run));
            for (const auto &[name, value] : runMeasure(what, fileName, recipeCount, home))
                figures[what + QLatin1Char('.') + name].push_back(value);
        }
    }
    const auto at = [&](const char *name) { return median(figures[QString::fromLatin1(name)]); };
    const auto range = [&](const char *name) {
        const std::vector<double> &values = figures[QString::fromLatin1(name)];
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        return QStringLiteral("%1 to %2 s").arg(*low, 0, 'f', 3).arg(*high, 0, 'f', 3);
    };
    const double cat = at("cat");
    std::printf("medians of %d, load %.1f at the end; wall time, then the main thread's processor time\n", runs,
                loadAverage());
    const auto phase = [&](const char *text, const char *name, bool ranged) {
        const QByteArray wall = QByteArray("path.") + name;
        std::printf("  %-40s %8.3f s  %8.3f s", text, at(wall.constData()), at((wall + "cpu").constData()));
        if (ranged)
            std::printf("  (%s)", qPrintable(range(wall.constData())));
        std::printf("\n");
    };
    phase("the user's whole wait", "wait", true);
    phase("  import list (Weiter to list read)", "list", false);
    phase("  selection shown", "shown", false);
    phase("  take-over (OK to units dialog made)", "takeover", false);
    phase("  units dialog filled and shown", "unitsdialog", false);
    phase("  = OK in the selection to units shown", "tounits", true);
    phase("  correction (its OK to the report)", "correction", true);
    phase("  main window's refresh", "refresh", false);
    std::printf("  whole wait to cat-like read %.1f x\n", at("path.wait") / cat);
    std::printf("  the user ticking %.0f of %.0f rows (not in the wait) %.3f s\n", at("path.ticked"),
                at("path.rows"), at("path.ticking"));
    std::printf("  engine alone                          %8.3f s  %6.1f x cat\n", at("engine.engine"),
                at("engine.engine") / cat);
    std::printf("  cat-like read                         %8.4f s\n", cat);
    std::printf("  peak memory, path                     %8.0f MiB (%.0f MiB before the unit correction)\n",
                at("path.peak"), at("path.peakbefore"));
    std::printf("  peak memory, engine                   %8.0f MiB\n", at("engine.peak"));
    std::printf("  ingredients taken over                %8.0f (written %lld)\n", at("path.ingredients"),
                static_cast<long long>(MealMasterFile::IngredientTotal(recipeCount)));
    return 0;
}

}

int main(int argc, char **argv)
{
    if (argc == 5 && std::string_view(argv[1]) == "--measure") {
        TuneHeapForLargeCollections();
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QApplication::setOrganizationName(QStringLiteral("Tarvos"));
        QApplication::setApplicationName(QStringLiteral("Kulinaro"));
        TGuardedApplication application(argc, argv);
        const QString fileName = QString::fromLocal8Bit(argv[3]);
        const int recipeCount = std::atoi(argv[4]);
        if (std::string_view(argv[2]) == "engine")
            measureEngine(fileName, recipeCount);
        measurePath(fileName, recipeCount);
    }
    return compare(argc, argv);
}
