#include "CommandWalk.h"
#include "ControlLookup.h"
#include "WalkPrompts.h"

#include "StartInfo.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "app/RecipeTreeModel.h"
#include "app/main/Program.h"
#include "controls/QZDateEdit.h"
#include "diet/DietCalendarDlg.h"
#include "diet/DietCalendarModel.h"
#include "diet/DietCalendarRows.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/Keyring.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "store/DatabaseFileNames.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/slots/MainSlots.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Mode = TWalkPrompts::Mode;

// Commands the walk never triggers: they end the program.
const QStringList QuittingCommands = {QStringLiteral("mItemPrgBeenden")};

// Commands that save without asking, so may change the database files while
// every prompt is cancelled.
const QStringList SavingCommands = {QStringLiteral("mItemDatSpeichern")};

// The toggles that show a window beside the walked one, by the window's class.
// "Rezept als Text" of the main window and the meal plan is not among them: the
// viewer presses both, and they stay down while no single recipe is chosen in
// the main list, so that the viewer comes back with the next one.
const QMap<QString, QByteArray> WindowToggles = {
    {QStringLiteral("mItemAnsLebensmitteltabelle"), "TFoodListDlg"},
    {QStringLiteral("mItemLebensmitteltabelle"), "TFoodListDlg"},
    {QStringLiteral("mItemAnsSpeiseplan"), "TMenuListDlg"},
    {QStringLiteral("mItemAnsEinkaufsliste"), "TShoppingListDlg"},
    {QStringLiteral("sBAnsShoppingList"), "TShoppingListDlg"},
    {QStringLiteral("mItemAnsErnaehrungsKalender"), "TDietCalendarDlg"},
    {QStringLiteral("mItemAnsBrennwertRechner"), "TCalValCalcDlg"},
};

// Commands that may stay disabled in every state the walk reaches, each with
// the reason. They need a state the walk does not make yet.
const QStringList MayStayDisabled = {
    // Add the chosen food to the open recipe editor (menu bar, popup); the
    // food table's walk runs without an editor open.
    QStringLiteral("mItemLebRezept"),
    QStringLiteral("mItemListeRezept"),
    // Need text chosen or typed in one of the editor's text fields, an
    // ingredient with an unknown unit, or a recipe with a link.
    QStringLiteral("mItemBeaAllesAuswaehlen"),
    QStringLiteral("mItemBeaAusMarkiertenText"),
    QStringLiteral("mItemBeaKopMarkiertenText"),
    QStringLiteral("mItemBeaRueckgaengig"),
    QStringLiteral("sBUndo"),
    QStringLiteral("mItemDatAusschneiden"),
    QStringLiteral("mItemDatKopieren"),
    QStringLiteral("mItemRezEinheitenKorrigieren"),
    QStringLiteral("mItemRezLinkOeffnen"),
    // Needs a recipe with a last cooking day; the sample's recipes have none.
    QStringLiteral("mItemRezHistorie"),
    // The editor's states follow its selection, pictures and portions: these
    // need a recipe with pictures or chosen side dishes, a picture on the
    // clipboard, several steps chosen, a row that is not first in its list, a
    // name of several words or changed portions, and the sample's first recipe
    // as the walk opens it offers none of them.
    QStringLiteral("mItemBeilBearbeiten"),
    QStringLiteral("mItemBeilEinkaufsliste"),
    QStringLiteral("mItemBeilLoeschen"),
    QStringLiteral("mItemBeilRezeptAnzeigen"),
    QStringLiteral("mItemRezBerMengen"),
    QStringLiteral("mItemPortMengen"),
    QStringLiteral("mItemArbNachOben"),
    QStringLiteral("mItemArbVerknuepfen"),
    QStringLiteral("mItemArbZusammenfassen"),
    QStringLiteral("mItemZutAufteilen"),
    QStringLiteral("mItemZutNachOben"),
    QStringLiteral("mItemBeaEinBild"),
    QStringLiteral("mItemBeaKopBild"),
    QStringLiteral("mItemImgEinfuegen"),
    QStringLiteral("mItemImgKopieren"),
    QStringLiteral("mItemBildAlleLoeschen"),
    QStringLiteral("mItemBildArbeitsschritt"),
    QStringLiteral("mItemBildExportieren"),
    QStringLiteral("mItemBildGross"),
    QStringLiteral("mItemBildHauptbild"),
    QStringLiteral("mItemBildLoeschen"),
    QStringLiteral("mItemBildNachHinten"),
    QStringLiteral("mItemBildNachVorne"),
    QStringLiteral("mItemBildNaechstes"),
    QStringLiteral("mItemBildVerknuepfen"),
    QStringLiteral("mItemBildVorheriges"),
    // Need text chosen in the tip's text, or a search run before.
    QStringLiteral("mItemBeaAusschneiden"),
    QStringLiteral("mItemBeaKopieren"),
    QStringLiteral("mItemBeaWeitersuchen"),
    QStringLiteral("mItemFormatFett"),
    QStringLiteral("mItemFormatKursiv"),
    QStringLiteral("mItemFormatUnterstrichen"),
};

// A copy of the sample database the build wrote, in a fresh folder, with the
// recipe log it keeps in the per-user folder.
QString copyWalkSample(const QString &folder)
{
    const QString sample = QCoreApplication::applicationDirPath() + QStringLiteral("/../sample");
    for (const QString &file : QDir(sample).entryList(QDir::Files))
        QFile::copy(sample + QLatin1Char('/') + file, folder + QLatin1Char('/') + file);
    const QString database = folder + QStringLiteral("/Beispiel.rez");
    const QString log = DatabaseUserFileName(database, QStringLiteral(".log"));
    QDir().mkpath(QFileInfo(log).path());
    QFile::copy(sample + QStringLiteral("/Beispiel.log"), log);
    return database;
}

// The first row below parent that holds a diet entry, depth first.
QModelIndex firstEntryRow(const TDietCalendarModel &model, const QModelIndex &parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (const TDietRow *data = model.RowOf(index); data && data->IsRealEntry())
            return index;
        if (const QModelIndex entry = firstEntryRow(model, index); entry.isValid())
            return entry;
    }
    return {};
}

void chooseRow(QAbstractItemView &view, const QModelIndex &row)
{
    view.setCurrentIndex(row);
    view.selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The first entry without children, depth first.
QModelIndex firstLeaf(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (!model.hasChildren(index))
            return index;
        if (const QModelIndex leaf = firstLeaf(model, index); leaf.isValid())
            return leaf;
    }
    return {};
}

QList<QAbstractItemView *> shownViews(QWidget &window)
{
    QList<QAbstractItemView *> views;
    for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>())
        if (view->isVisible() && view->model() && view->window() == &window)
            views << view;
    return views;
}

// The program as main() puts it together on a copy of the sample database,
// with the walk's prompts and the scripted keyring.
class CommandWalk : public ::testing::Test {
protected:
    SettingsGuard guard;
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("walk-%1").arg(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())));
    QString output = TestEnvironment::makeTempFolder(QStringLiteral("walk-output-%1").arg(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())));
    QString database = copyWalkSample(folder);
    TWalkPrompts prompts{folder, output};
    Keyring::ScriptedSecretStore keyring;
    Keyring::ScopedSecretStore keyringScope{keyring};
    std::unique_ptr<TProgram> program;
    TCommandWalk walk{prompts, folder};

    void SetUp() override
    {
        Settings = TSettings();
        QFile::remove(UserSettingsFile());
        QFile::remove(MachineSettingsFile());
        program = std::make_unique<TProgram>(prompts, QStringList{database});
        main().SetUpdaterFile(QString());
        main().resize(1000, 760);
        main().show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return main().Started(); }));
        // A dialog opened while the start's info window shows does not take a close.
        ASSERT_TRUE(LetTheStartInfoGo());
        walk.Skip(QuittingCommands);
        walk.MaySave(SavingCommands);
        walk.Toggles(WindowToggles);
    }
    void TearDown() override
    {
        // As at the program's end: the diet calendar outlives the set-up otherwise.
        prompts.SetMode(Mode::Cancel);
        delete shownWindow("TDietCalendarDlg");
        program.reset();
        QApplication::clipboard()->clear();
    }

    [[nodiscard]] TRecMainForm &main() const { return program->MainForm(); }
    [[nodiscard]] TData &data() const { return program->Data(); }

    void runMainCommand(const char *name) const
    {
        if (auto *action = main().findChild<QAction *>(QString::fromLatin1(name)); action && action->isEnabled())
            action->trigger();
    }
    // The program's shown top-level window of that class.
    static QWidget *shownWindow(const char *className)
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->inherits(className))
                return widget;
        return nullptr;
    }

    // The states every window is walked in: as it is, with its first entries
    // chosen and both clipboards filled, and with everything chosen.
    [[nodiscard]] std::vector<TCommandWalk::State> states()
    {
        return {
            {"nothing chosen",
             [this](QWidget &window) {
                 data().ProgramClipboard().Clear();
                 QApplication::clipboard()->clear();
                 for (QAbstractItemView *view : shownViews(window))
                     view->clearSelection();
             }},
            {"first entry, clipboards filled",
             [this](QWidget &window) {
                 fillClipboards();
                 for (QAbstractItemView *view : shownViews(window))
                     if (const QModelIndex leaf = firstLeaf(*view->model(), view->rootIndex()); leaf.isValid()) {
                         view->setCurrentIndex(leaf);
                         if (view->selectionModel())
                             view->selectionModel()->select(
                                 leaf, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                     }
             }},
            {"everything chosen",
             [this](QWidget &window) {
                 fillClipboards();
                 for (QAbstractItemView *view : shownViews(window))
                     view->selectAll();
             }},
        };
    }
    void fillClipboards() const
    {
        TClipboardList &clipboard = data().ProgramClipboard();
        if (clipboard.Count() == 0) {
            if (const TRecipe *recipe = data().Recipes().Items(0))
                clipboard.AddRecipeItem(recipe, TClipboardKind::Recipe, 0);
            if (const TFood *food = data().Foods().Items(0))
                clipboard.AddFood(*food);
        }
        if (QApplication::clipboard()->text().isEmpty())
            QApplication::clipboard()->setText(QStringLiteral("Rundgang\n200 g Mehl\n2 Eier"));
    }

    // Walks a window the main window's command opens beside it, in the common
    // states and the window's own.
    void walkWindow(const char *command, const char *className, const std::vector<TCommandWalk::State> &own = {})
    {
        std::vector<TCommandWalk::State> walked = states();
        walked.insert(walked.end(), own.begin(), own.end());
        const auto open = [this, command, className]() -> QWidget * {
            if (QWidget *shown = shownWindow(className))
                return shown;
            runMainCommand(command);
            (void)QTest::qWaitFor([className] { return shownWindow(className) != nullptr; }, 2000);
            return shownWindow(className);
        };
        for (const Mode mode : {Mode::Cancel, Mode::Agree})
            EXPECT_TRUE(walk.Walk(open, walked, mode)) << className << " did not open";
    }

    // Walks a modal window the main window's command opens, from inside it; it is
    // opened again while commands that close it leave others untried.
    void walkModal(const char *command, const char *className, const std::function<void()> &prepare = {})
    {
        walkModalFrom(
            [this, command, prepare] {
                if (prepare)
                    prepare();
                runMainCommand(command);
            },
            className);
    }
    // Walks a modal window that open() opens, from inside it.
    void walkModalFrom(const std::function<void()> &open, const char *className)
    {
        for (const Mode mode : {Mode::Cancel, Mode::Agree}) {
            bool complete = false;
            for (int opened = 0; opened < 8 && !complete; ++opened) {
                bool shown = false;
                auto poll = std::make_shared<std::function<void()>>();
                const auto again = [poll] {
                    if (*poll)
                        (*poll)();
                };
                *poll = [&, again] {
                    if (shown)
                        return;
                    QWidget *modal = QApplication::activeModalWidget();
                    if (!modal || !modal->inherits(className)) {
                        QTimer::singleShot(5, again);
                        return;
                    }
                    shown = true;
                    QPointer<QWidget> dialog(modal);
                    const auto stillOpen = [dialog]() -> QWidget * {
                        return dialog && dialog->isVisible() ? dialog.data() : nullptr;
                    };
                    complete = walk.Walk(stillOpen, states(), mode);
                    prompts.SetMode(Mode::Cancel);
                    prompts.NextCommand();
                    // Leaving without keeping what the walk changed.
                    prompts.Answer(TModalResult::mrNo);
                    if (dialog)
                        dialog->close();
                    if (auto *open = qobject_cast<QDialog *>(dialog.data()); open && open->isVisible())
                        open->QDialog::done(QDialog::Rejected);
                };
                QTimer::singleShot(0, again);
                open();
                *poll = nullptr;
                if (!shown) {
                    ADD_FAILURE() << className << " did not open";
                    return;
                }
            }
            EXPECT_TRUE(complete) << className << " kept closing";
        }
    }

    void checkWalk()
    {
        QStringList never = walk.NeverEnabled();
        for (const QString &allowed : MayStayDisabled)
            never.removeAll(allowed);
        std::printf("%d commands triggered\nnever enabled: %s\n", walk.Triggered(),
                    qPrintable(walk.NeverEnabled().join(QStringLiteral(", "))));
        EXPECT_TRUE(never.isEmpty()) << "never enabled: " << never.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(walk.EnabledOnlyInMenus().isEmpty())
            << "enabled only once their menu opened: " << walk.EnabledOnlyInMenus().join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Faults().join(QLatin1Char('\n')).toStdString();
    }

    void selectFirstRecipe() const
    {
        if (QWidget *window = &main())
            for (QAbstractItemView *view : shownViews(*window))
                if (const QModelIndex leaf = firstLeaf(*view->model(), view->rootIndex()); leaf.isValid())
                    view->setCurrentIndex(leaf);
    }
};

} // namespace

TEST_F(CommandWalk, MainWindow)
{
    const auto open = [this]() -> QWidget * { return &main(); };
    std::vector<TCommandWalk::State> walked = states();
    walked.push_back({"a recipe shown as text", [this](QWidget &) {
                          selectFirstRecipe();
                          const TRecipeViewerServices *viewer = WindowServices().RecipeViewer;
                          if (!viewer || !viewer->IsVisible())
                              runMainCommand("mItemAnsRezept");
                      }});
    for (const Mode mode : {Mode::Cancel, Mode::Agree})
        EXPECT_TRUE(walk.Walk(open, walked, mode));
    checkWalk();
}

namespace {

// The start's info window shown again and active, as in the program's first
// seconds; it goes as soon as a dialog shows, from inside the dialog's event
// loop, as its own timer closes it.
class TStartInfoWhileDialogs : public QObject {
public:
    TStartInfoWhileDialogs() { qApp->installEventFilter(this); }

    static void Show()
    {
        if (!ShownStartInfo())
            MainWindowSlots().ShowSplash();
        if (TInfoDlg *info = ShownStartInfo()) {
            info->activateWindow();
            (void)QTest::qWaitFor([info] { return QApplication::activeWindow() == info; }, 1000);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow() && dialog != ShownStartInfo()
            && ShownStartInfo())
            QTimer::singleShot(0, [] { (void)LetTheStartInfoGo(); });
        return false;
    }
};

} // namespace

TEST_F(CommandWalk, MainWindowWhileTheStartInfoShows)
{
    TStartInfoWhileDialogs startInfo;
    const auto open = [this]() -> QWidget * { return &main(); };
    const std::vector<TCommandWalk::State> walked = {
        {"right after the start, the info window still showing", [](QWidget &) { TStartInfoWhileDialogs::Show(); }}};
    EXPECT_TRUE(walk.Walk(open, walked, Mode::Cancel));
    EXPECT_GT(walk.Triggered(), 0);
    EXPECT_TRUE(LetTheStartInfoGo());
    EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Faults().join(QLatin1Char('\n')).toStdString();
}

namespace {

// A window beside the main window and a dialog of it that leaves the main
// window usable: the main window's toggle for it, its class, its command for
// the dialog and the dialog's class.
struct TSideDialog {
    const char *Toggle;
    const char *WindowClass;
    const char *Command;
    const char *DialogClass;
};

// The viewer comes first: after "Datenbank › Neu" no recipe is left to show.
const TSideDialog SideDialogs[] = {
    {"mItemAnsRezept", "TRecTextDlg", "mItemDrucken", "TPrintDlg"},
    {"mItemAnsSpeiseplan", "TMenuListDlg", "sBCreate", "TRecFilterDlg"},
    {"mItemAnsEinkaufsliste", "TShoppingListDlg", "sBFavorites", "TFavoritesDlg"},
    {"mItemAnsErnaehrungsKalender", "TDietCalendarDlg", "sBEditPerson", "TDBPersonDlg"},
    {"mItemAnsLebensmitteltabelle", "TFoodListDlg", "mItemLstFilter", "TFoodFilterDlg"},
};

} // namespace

// The main window's commands, each while a dialog of a window beside it runs,
// from inside that dialog. A command that makes the window go ends the dialog:
// the window and its dialog are opened again for the commands left.
TEST_F(CommandWalk, MainWindowWhileASideWindowsDialogRuns)
{
    const auto open = [this]() -> QWidget * { return &main(); };
    for (const TSideDialog &side : SideDialogs) {
        SCOPED_TRACE(side.DialogClass);
        const std::string stateName = std::string("a dialog of the ") + side.WindowClass + " open";
        bool complete = false;
        bool noRecipeLeft = false;
        for (int opened = 0; opened < 200 && !complete; ++opened) {
            TRecipe *recipe = data().Recipes().Items(0);
            noRecipeLeft = recipe == nullptr;
            if (noRecipeLeft && QLatin1String(side.WindowClass) == QLatin1String("TRecTextDlg"))
                break;
            TRecipeListView &list = main().RecipeList();
            list.expandAll();
            if (recipe)
                list.FocusNode(list.Model().FindRecipeNode(recipe));
            QCoreApplication::processEvents();
            if (!shownWindow(side.WindowClass)) {
                QAction *toggle = main().findChild<QAction *>(QLatin1String(side.Toggle));
                ASSERT_NE(toggle, nullptr) << side.Toggle;
                ASSERT_TRUE(toggle->isEnabled()) << side.Toggle;
                // The viewer's toggle stays down while no recipe was chosen.
                if (toggle->isChecked())
                    toggle->trigger();
                toggle->trigger();
                (void)QTest::qWaitFor([&side] { return shownWindow(side.WindowClass) != nullptr; }, 2000);
            }
            QWidget *window = shownWindow(side.WindowClass);
            ASSERT_NE(window, nullptr) << side.WindowClass << " did not open";
            QAction *command = window->findChild<QAction *>(QLatin1String(side.Command));
            ASSERT_TRUE(command && command->isEnabled()) << side.Command;
            bool shown = false;
            auto poll = std::make_shared<std::function<void()>>();
            const auto again = [poll] {
                if (*poll)
                    (*poll)();
            };
            *poll = [&, again] {
                QWidget *modal = QApplication::activeModalWidget();
                if (!modal || !modal->inherits(side.DialogClass)) {
                    QTimer::singleShot(5, again);
                    return;
                }
                shown = true;
                const QPointer<QWidget> dialog(modal);
                const TCommandWalk::State running{stateName.c_str(), [](QWidget &) {},
                                                  [dialog] { return dialog && dialog->isVisible(); }};
                complete = walk.Walk(open, {running}, Mode::Cancel);
                prompts.SetMode(Mode::Cancel);
                prompts.NextCommand();
                if (auto *open = qobject_cast<QDialog *>(dialog.data()); open && open->isVisible())
                    open->QDialog::done(QDialog::Rejected);
            };
            QTimer::singleShot(0, again);
            command->trigger();
            *poll = nullptr;
            ASSERT_TRUE(shown) << side.DialogClass << " did not open";
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(complete || noRecipeLeft) << side.WindowClass << " kept going";
        std::printf("%s: %d commands triggered so far\n", side.WindowClass, walk.Triggered());
    }
    EXPECT_GT(walk.Triggered(), 0);
    EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Faults().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CommandWalk, FoodTable)
{
    walkWindow("mItemAnsLebensmitteltabelle", "TFoodListDlg");
    checkWalk();
}

TEST_F(CommandWalk, MealPlan)
{
    walkWindow("mItemAnsSpeiseplan", "TMenuListDlg");
    checkWalk();
}

TEST_F(CommandWalk, ShoppingList)
{
    // "Aktuelles Rezept" adds the recipe focused in the main window; the start
    // does not always leave one focused by the time the walk begins.
    TRecipeListView &list = main().RecipeList();
    list.expandAll();
    list.FocusNode(list.Model().FindRecipeNode(data().Recipes().Items(0)));
    walkWindow("mItemAnsEinkaufsliste", "TShoppingListDlg");
    checkWalk();
}

TEST_F(CommandWalk, DietCalendar)
{
    const auto calendarOf = [](QWidget &window) -> TDietCalendarDlg & { return static_cast<TDietCalendarDlg &>(window); };
    walkWindow("mItemAnsErnaehrungsKalender", "TDietCalendarDlg",
               {{"an entry chosen, the range changed",
                 [this, calendarOf](QWidget &window) {
                     data().ProgramClipboard().Clear();
                     TDietCalendarDlg &calendar = calendarOf(window);
                     if (const QModelIndex entry = firstEntryRow(calendar.Model()); entry.isValid())
                         chooseRow(ControlNamed<QTreeView>(calendar, "vTCalendar"), entry);
                     auto &endDate = ControlNamed<TQZDateEdit>(calendar, "dEEndDate");
                     if (!ControlNamed<QAction>(calendar, "sBUpdateCalendar").isEnabled())
                         endDate.SetDate(endDate.Date() + 1);
                 }},
                {"its day chosen, the entry copied and pasted",
                 [calendarOf](QWidget &window) {
                     TDietCalendarDlg &calendar = calendarOf(window);
                     const auto dayOfFirstEntry = [&calendar] {
                         QModelIndex day = firstEntryRow(calendar.Model()).parent();
                         while (day.isValid() && !calendar.Model().RowOf(day)->IsDay())
                             day = day.parent();
                         return day;
                     };
                     const QModelIndex entry = firstEntryRow(calendar.Model());
                     if (!entry.isValid())
                         return;
                     chooseRow(ControlNamed<QTreeView>(calendar, "vTCalendar"), entry);
                     ControlNamed<QAction>(calendar, "mItemBeaKopieren").trigger();
                     QCoreApplication::processEvents();
                     chooseRow(ControlNamed<QTreeView>(calendar, "vTCalendar"), dayOfFirstEntry());
                     if (!ControlNamed<QAction>(calendar, "sBTabSave").isEnabled())
                         ControlNamed<QAction>(calendar, "mItemBeaEinfuegen").trigger();
                     // The paste builds the rows anew.
                     chooseRow(ControlNamed<QTreeView>(calendar, "vTCalendar"), dayOfFirstEntry());
                 }}});
    checkWalk();
}

TEST_F(CommandWalk, RecipeEditor)
{
    walkModal("mItemRezBearbeiten", "TRecEditDlg", [this] { selectFirstRecipe(); });
    checkWalk();
}

TEST_F(CommandWalk, TipsAndTricks)
{
    walkModal("mItemAnsTippsTricks", "TTippsTricksDlg");
    checkWalk();
}

