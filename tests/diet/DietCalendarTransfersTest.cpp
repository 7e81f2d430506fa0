/*
 * Tests moving diet entries into the calendar window. This covers cut, copy and paste through the
 * program clipboard, keyboard shortcuts, and dropping foods, recipes and entries. It also covers
 * taking over entries from an import list, another person, another file and the recipe log. Each
 * test opens the window through the fixture and selects rows through the tree's selection model.
 * It then triggers named actions or calls window methods directly and checks the diet list, day
 * row energies and recorded prompts. Modal dialogs are answered by a zero timer or by
 * ModalTesting::whenShown, which is set up before the command that opens them.
 */
#include "ControlLookup.h"
#include "DietCalendarTest.h"
#include "ModalTesting.h"
#include "ShortcutCases.h"

#include "diet/DietCalendarModel.h"
#include "diet/FeedDlg.h"
#include "diet/ImportDietDlg.h"
#include "model/ConsumptionPreset.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/ClipboardList.h"
#include "store/DatabaseFileNames.h"
#include "util/RecipeDragData.h"
#include "util/RecipeLogEntry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace {

// The message shown when a take-over adds nothing.
const QString NoneTaken = QStringLiteral("Es wurden keine Einträge hinzugefügt oder ergänzt.");

struct DietCalendarTransfersTest : DietCalendarTest {
    // Appends to the given list, or to the data's diet list when list is null. Kind and amount
    // stay as Add leaves them.
    TDietEntry *addEntry(int day, const QString &description, int energy, TDietList *list = nullptr,
                         const QString &person = QStringLiteral("Anna"))
    {
        TDietEntry *entry = (list ? *list : data.DietList()).Add();
        entry->SetPersonName(person);
        entry->SetDate(day);
        entry->SetDescription(description);
        entry->SetEnergy(energy);
        return entry;
    }
    // Index 0 is the pizza, because SetUp adds it before any test entry.
    TDietEntry *pizza() const { return data.DietList().Items(0); }
    // Clears first, then selects whole rows, so an empty list just clears the selection.
    static void select(TDietCalendarDlg &window, std::initializer_list<const TDietRow *> rows)
    {
        QItemSelectionModel &selection = *ControlNamed<QTreeView>(window, "vTCalendar").selectionModel();
        selection.clearSelection();
        for (const TDietRow *row : rows)
            selection.select(window.Model().IndexOf(*row),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static TDietRow *entryRow(TDietCalendarDlg &window, const TDietEntry &entry)
    {
        return window.Rows().FindEntryNode(entry);
    }
    // Runs the command and closes a modal dialog it opens; whether one opened.
    template<typename Command>
    static bool opensDialog(Command command)
    {
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        command();
        QCoreApplication::processEvents();
        return opened;
    }
    // Unlike messages(), keeps only messages whose kind is Question.
    QStringList questions() const
    {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked()) {
            if (record.What == TPromptKind::Message && record.Kind == TMsgKind::Question)
                texts << record.Text;
        }
        return texts;
    }
};

TEST_F(DietCalendarTransfersTest, CutEntriesMoveOnTheirFirstPasteAndAreCopiedAfterwards)
{
    TDietEntry *soup = addEntry(Day, QStringLiteral("Suppe"), 1000);
    auto window = open();
    // Worked sums: both entries weigh 4187 + 1000 = 5187. Cutting leaves the 5th's sum alone. The
    // first paste moves 5187 from the 5th to the 6th. The second paste copies them back, so the
    // 5th returns to its first sum.
    const int fifth = dayRow(*window, Day)->Energy();
    const int sixth = dayRow(*window, Day + 1)->Energy();
    // A day row alone offers nothing to copy or cut.
    select(*window, {dayRow(*window, Day)});
    EXPECT_FALSE(ControlNamed<QAction>(*window, "mItemBeaKopieren").isEnabled());
    EXPECT_FALSE(ControlNamed<QAction>(*window, "mItemBeaAusschneiden").isEnabled());
    select(*window, {entryRow(*window, *pizza()), entryRow(*window, *soup)});
    EXPECT_TRUE(ControlNamed<QAction>(*window, "mItemBeaKopieren").isEnabled());
    ASSERT_TRUE(ControlNamed<QAction>(*window, "mItemBeaAusschneiden").isEnabled());

    ControlNamed<QAction>(*window, "mItemBeaAusschneiden").trigger();

    EXPECT_FALSE(pizza()->Visible());
    EXPECT_FALSE(soup->Visible());
    EXPECT_TRUE(entryRow(*window, *soup)->Hidden);
    EXPECT_EQ(dayRow(*window, Day)->Energy(), fifth);
    EXPECT_EQ(data.ProgramClipboard().CountOfKind(TClipboardKind::DietEntry), 2);
    // With entries selected, paste stays disabled until a day row has the focus.
    EXPECT_FALSE(ControlNamed<QAction>(*window, "mItemBeaEinfuegen").isEnabled()) << "entries are no place to paste to";

    // Saving is switched off first, so the check below proves the paste switched it back on.
    window->SetSaveEnabled(false);
    window->FocusNode(*dayRow(*window, Day + 1));
    ASSERT_TRUE(ControlNamed<QAction>(*window, "mItemBeaEinfuegen").isEnabled());
    ControlNamed<QAction>(*window, "mItemBeaEinfuegen").trigger();

    // A cut entry is moved by its first paste, so the count stays 2.
    EXPECT_EQ(data.DietList().Count(), 2);
    EXPECT_TRUE(pizza()->Visible());
    EXPECT_EQ(soup->Date(), Day + 1);
    EXPECT_EQ(pizza()->Date(), Day + 1);
    EXPECT_FALSE(entryRow(*window, *soup)->Hidden);
    EXPECT_EQ(entryRow(*window, *soup)->Parent, dayRow(*window, Day + 1));
    EXPECT_EQ(dayRow(*window, Day)->Energy(), fifth - 5187);
    EXPECT_EQ(dayRow(*window, Day + 1)->Energy(), sixth + 5187);
    EXPECT_TRUE(window->SaveEnabled());

    window->FocusNode(*dayRow(*window, Day));
    ControlNamed<QAction>(*window, "mItemBeaEinfuegen").trigger();

    // The second paste copies instead, adding two entries.
    EXPECT_EQ(data.DietList().Count(), 4);
    EXPECT_EQ(soup->Date(), Day + 1);
    EXPECT_EQ(dayRow(*window, Day)->Energy(), fifth);
    // Three children: the basal row plus the two copies.
    EXPECT_EQ(dayRow(*window, Day)->Children.size(), 3U);
}

// A day row added with Ctrl beside chosen entries takes the focus but stays
// out of the selection: the level is the one the selection began with.
TEST_F(DietCalendarTransfersTest, ADayAddedBesideChosenEntriesKeepsThem)
{
    TDietEntry *soup = addEntry(Day, QStringLiteral("Suppe"), 1000);
    auto window = open();
    select(*window, {entryRow(*window, *pizza()), entryRow(*window, *soup)});
    const QModelIndex day = window->Model().IndexOf(*dayRow(*window, Day + 1));
    QItemSelectionModel &selection = *ControlNamed<QTreeView>(*window, "vTCalendar").selectionModel();
    // Select flags on setCurrentIndex move the focus to the day but add no row, because entries
    // set the level.
    selection.setCurrentIndex(day, QItemSelectionModel::Select | QItemSelectionModel::Rows);

    ASSERT_EQ(ControlNamed<QTreeView>(*window, "vTCalendar").currentIndex(), day);
    EXPECT_FALSE(selection.isRowSelected(day.row(), day.parent()));
    EXPECT_EQ(selection.selectedRows().size(), 2);
    EXPECT_TRUE(ControlNamed<QAction>(*window, "mItemBeaKopieren").isEnabled());
}

// The main shortcuts work right after the selection or the clipboard changed,
// without a menu opened first; the tree's own copy key does not get them.
TEST_F(DietCalendarTransfersTest, ShortcutsWorkRightAfterASelectionOrClipboardChange)
{
    auto window = open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ControlNamed<QTreeView>(*window, "vTCalendar").setFocus();
    // The cases run in order, each on the state the last one left. Ctrl+C copies pizza. Ctrl+V
    // adds item 1 on the 6th. With the clipboard emptied, Ctrl+V adds nothing. Ctrl+X hides pizza.
    // Delete removes item 1, leaving one entry.
    const TShortcutCase cases[] = {
        {"Ctrl+C after choosing an entry", [&] { window->FocusNode(*entryRow(*window, *pizza())); },
         Qt::ControlModifier | Qt::Key_C,
         [&] { return data.ProgramClipboard().CountOfKind(TClipboardKind::DietEntry) == 1; }},
        {"Ctrl+V after choosing a day", [&] { window->FocusNode(*dayRow(*window, Day + 1)); },
         Qt::ControlModifier | Qt::Key_V,
         [&] { return data.DietList().Count() == 2 && data.DietList().Items(1)->Date() == Day + 1; }},
        {"Ctrl+V does nothing once the program clipboard was emptied",
         [&] {
             data.ClearClipboard();
             // ClipboardChange lets the window react to the emptied clipboard before the key is
             // pressed.
             data.ClipboardChange();
         },
         Qt::ControlModifier | Qt::Key_V, [&] { return data.DietList().Count() == 2; }},
        {"Ctrl+X after choosing an entry", [&] { window->FocusNode(*entryRow(*window, *pizza())); },
         Qt::ControlModifier | Qt::Key_X, [&] { return !pizza()->Visible(); }},
        {"Entf after choosing the copied entry",
         [&] {
             window->FocusNode(*entryRow(*window, *data.DietList().Items(1)));
             // The Ok answer is queued before the key, so the delete confirmation is accepted.
             prompts.Answer(TModalResult::mrOk);
         },
         QKeyCombination(Qt::Key_Delete), [&] { return data.DietList().Count() == 1; }},
    };
    PressShortcuts(ControlNamed<QTreeView>(*window, "vTCalendar"), cases);
}

TEST_F(DietCalendarTransfersTest, TheTreeTakesTheClipboardKeys)
{
    auto window = open();
    window->activateWindow();
    ControlNamed<QTreeView>(*window, "vTCalendar").setFocus();
    select(*window, {entryRow(*window, *pizza())});

    // The key goes to the tree itself, not to a window action.
    QTest::keyClick(&ControlNamed<QTreeView>(*window, "vTCalendar"), Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(pizza()->Visible());
    window->FocusNode(*dayRow(*window, Day + 1));
    QTest::keyClick(&ControlNamed<QTreeView>(*window, "vTCalendar"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pizza()->Date(), Day + 1);
}

TEST_F(DietCalendarTransfersTest, CopyingSomethingElseBringsCutEntriesBack)
{
    // The soup is on the 6th, so it has its own row to select.
    TDietEntry *soup = addEntry(Day + 1, QStringLiteral("Suppe"), 1000);
    auto window = open();
    select(*window, {entryRow(*window, *pizza())});
    ControlNamed<QAction>(*window, "mItemBeaAusschneiden").trigger();
    ASSERT_TRUE(entryRow(*window, *pizza())->Hidden);

    select(*window, {entryRow(*window, *soup)});
    // Copying another entry ends the pending cut: pizza shows again on its old date.
    ControlNamed<QAction>(*window, "mItemBeaKopieren").trigger();

    EXPECT_TRUE(pizza()->Visible());
    EXPECT_FALSE(entryRow(*window, *pizza())->Hidden);
    EXPECT_TRUE(soup->Visible());
    EXPECT_EQ(pizza()->Date(), Day);
}

TEST_F(DietCalendarTransfersTest, PastedRecipesAndFoodsBecomeIntakesOfOnePieceOrPortion)
{
    TRecipe *stew = data.Recipes().Add();
    stew->SetName(QStringLiteral("Eintopf"));
    // 2000.7 is expected to become energy 2000.
    stew->SetCaloricValue(2000.7);
    TFood *apple = data.Foods().Add();
    apple->SetName(QStringLiteral("Apfel"));
    apple->SetCaloricValue(200);
    // 200 at 150 per unit gives 200 × 150 / 100 = 300 for one piece.
    apple->SetWeightPerUnit(150);
    auto window = open();
    data.ClearClipboard();
    // The clipboard is cleared so only these two items get pasted. The recipe is added first.
    data.ProgramClipboard().AddRecipeItem(stew, TClipboardKind::Recipe, NoID);
    data.ProgramClipboard().AddFood(*apple);

    window->PasteEntries(*dayRow(*window, Day + 1));

    ASSERT_EQ(data.DietList().Count(), 3);
    // Even so, the food lands at index 1 and the recipe at 2, after the pizza.
    const TDietEntry &food = *data.DietList().Items(1);
    const TDietEntry &recipe = *data.DietList().Items(2);
    EXPECT_EQ(food.Kind(), TDietEntryKind::Food);
    EXPECT_EQ(food.LinkID(), apple->ID());
    EXPECT_EQ(food.Energy(), 300);
    EXPECT_EQ(recipe.Kind(), TDietEntryKind::Recipe);
    EXPECT_EQ(recipe.LinkID(), stew->ID());
    EXPECT_EQ(recipe.Energy(), 2000);
    for (const TDietEntry *entry : {&food, &recipe}) {
        EXPECT_EQ(entry->Amount(), 1);
        EXPECT_EQ(entry->Date(), Day + 1);
        EXPECT_EQ(entry->PersonName(), QStringLiteral("Anna"));
    }
}

TEST_F(DietCalendarTransfersTest, ADroppedFoodCountsOnePieceAndOpensTheEditor)
{
    struct Case {
        double WeightPerUnit;
        int Energy;
    };
    // Per-unit weight 50 gives 200 × 50 / 100 = 100. Weight 0 gives the whole caloric value, 200.
    for (const Case test : {Case{50, 100}, Case{0, 200}}) {
        TFood *food = data.Foods().Add();
        food->SetName(QStringLiteral("Brötchen"));
        food->SetCaloricValue(200);
        food->SetWeightPerUnit(test.WeightPerUnit);
        auto window = open();
        const int count = data.DietList().Count();

        // A single dropped food opens the entry editor, which the helper rejects. The entry stays
        // anyway.
        EXPECT_TRUE(opensDialog([&] { window->DropFoods(*dayRow(*window, Day + 1), {food}); }));

        ASSERT_EQ(data.DietList().Count(), count + 1);
        const TDietEntry &entry = *data.DietList().Items(count);
        EXPECT_EQ(entry.Energy(), test.Energy);
        EXPECT_EQ(entry.Amount(), 1);
        EXPECT_EQ(entry.AmountIsWeight(), 0);
        EXPECT_EQ(entry.Date(), Day + 1);
    }
}

TEST_F(DietCalendarTransfersTest, ThreeDroppedFoodsOpenNothing)
{
    std::vector<const TFood *> foods;
    for (const char *name : {"Apfel", "Birne", "Pflaume"}) {
        TFood *food = data.Foods().Add();
        food->SetName(QString::fromUtf8(name));
        food->SetCaloricValue(100);
        foods.push_back(food);
    }
    auto window = open();
    // Only the food MIME payload is copied into a plain QMimeData, so the drop relies on that type
    // alone.
    const QByteArray ids = FoodMimeData({foods[0]->ID(), foods[1]->ID(), foods[2]->ID()})->data(FoodMimeType);
    QMimeData drag;
    drag.setData(FoodMimeType, ids);
    ASSERT_TRUE(window->MayDrop(drag, dayRow(*window, Day + 1)));
    // Foods can be dropped on a day row but not on an entry row.
    EXPECT_FALSE(window->MayDrop(drag, entryRow(*window, *pizza())));

    EXPECT_FALSE(opensDialog([&] { window->ApplyDrop(drag, *dayRow(*window, Day + 1), false); }));

    // Pizza plus three foods. No dialog opened, unlike a single food.
    EXPECT_EQ(data.DietList().Count(), 4);
    EXPECT_EQ(dayRow(*window, Day + 1)->Children.size(), 4U); // with the basal rate
}

TEST_F(DietCalendarTransfersTest, FoodsDraggedOntoADayRowAreTakenThere)
{
    std::vector<double> ids;
    for (const char *name : {"Apfel", "Birne"}) {
        TFood *food = data.Foods().Add();
        food->SetName(QString::fromUtf8(name));
        food->SetCaloricValue(100);
        ids.push_back(food->ID());
    }
    auto window = open();
    const auto drag = FoodMimeData(ids);
    window->resize(900, 600);
    // Expanding and laying out the tree gives every row a real rectangle, so pointOf hits it.
    ControlNamed<QTreeView>(*window, "vTCalendar").expandAll();
    ControlNamed<QTreeView>(*window, "vTCalendar").doItemsLayout();
    QWidget *viewport = ControlNamed<QTreeView>(*window, "vTCalendar").viewport();
    const auto pointOf = [&](const TDietRow &row) {
        return QPointF(
            ControlNamed<QTreeView>(*window, "vTCalendar").visualRect(window->Model().IndexOf(row)).center());
    };
    const auto accepted = [&](QEvent::Type type, const TDietRow &row) {
        // A new event for each call, with DragEnter or DragMove chosen by the caller.
        QDragMoveEvent over(pointOf(row).toPoint(), Qt::CopyAction, drag.get(), Qt::LeftButton, Qt::NoModifier, type);
        QCoreApplication::sendEvent(viewport, &over);
        return over.isAccepted();
    };
    // Entering over an entry row is accepted. Moving over it is refused, and over a day row
    // accepted.
    ASSERT_TRUE(accepted(QEvent::DragEnter, *entryRow(*window, *pizza())));
    EXPECT_FALSE(accepted(QEvent::DragMove, *entryRow(*window, *pizza())));
    ASSERT_TRUE(accepted(QEvent::DragMove, *dayRow(*window, Day)));

    QDropEvent drop(pointOf(*dayRow(*window, Day)), Qt::CopyAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);

    // Pizza plus the two dropped foods, all on the 5th.
    ASSERT_EQ(data.DietList().Count(), 3);
    EXPECT_EQ(data.DietList().Items(2)->Date(), Day);
    EXPECT_EQ(dayRow(*window, Day)->Children.size(), 4U); // with the basal rate
}

TEST_F(DietCalendarTransfersTest, DroppedRecipesComeFromTheRecipeTypeOfTheDrag)
{
    TRecipe *stew = data.Recipes().Add();
    stew->SetName(QStringLiteral("Eintopf"));
    stew->SetCaloricValue(1500);
    auto window = open();
    // The new entry links to stew, whose ID is passed in the second list.
    const auto drag = MenuEntryMimeData({42}, {stew->ID()});
    ASSERT_TRUE(window->MayDrop(*drag, dayRow(*window, Day)));

    EXPECT_TRUE(opensDialog([&] { window->ApplyDrop(*drag, *dayRow(*window, Day), false); }));

    ASSERT_EQ(data.DietList().Count(), 2);
    EXPECT_EQ(data.DietList().Items(1)->LinkID(), stew->ID());
}

TEST_F(DietCalendarTransfersTest, DraggedEntriesMoveOrWithCtrlAreCopied)
{
    auto window = open();
    select(*window, {entryRow(*window, *pizza())});
    // Entries cannot be dropped on their own day or on a month row, only on another day.
    EXPECT_FALSE(window->MayDropEntries(dayRow(*window, Day)));
    EXPECT_FALSE(window->MayDropEntries(dayRow(*window, Day)->Parent));
    ASSERT_TRUE(window->MayDropEntries(dayRow(*window, Day + 1)));

    // With true (Ctrl) a copy is added and pizza stays on the 5th.
    window->DropEntries(*dayRow(*window, Day + 1), true);
    ASSERT_EQ(data.DietList().Count(), 2);
    EXPECT_EQ(pizza()->Date(), Day);
    EXPECT_EQ(data.DietList().Items(1)->Date(), Day + 1);
    EXPECT_EQ(data.DietList().Items(1)->Description(), QStringLiteral("Pizza"));

    window->SetSaveEnabled(false);
    select(*window, {entryRow(*window, *pizza())});
    // Without Ctrl the entry moves, and its row gets the 6th as parent.
    window->DropEntries(*dayRow(*window, Day + 1), false);
    EXPECT_EQ(data.DietList().Count(), 2);
    EXPECT_EQ(pizza()->Date(), Day + 1);
    EXPECT_EQ(entryRow(*window, *pizza())->Parent, dayRow(*window, Day + 1));
    EXPECT_TRUE(window->SaveEnabled());
}

struct TakeOverTest : DietCalendarTransfersTest {
    // Anna has A, B and C on the 5th; the same three and D are offered.
    void offerDuplicates()
    {
        // Anna's A, B and C have energy 100. Emil's offered A–D have 200, 300, 400 and 500.
        // Duplicates match even though energy and person differ.
        for (const char *name : {"A", "B", "C"})
            addEntry(Day, QString::fromUtf8(name), 100);
        int energy = 100;
        for (const char *name : {"A", "B", "C", "D"})
            addEntry(Day, QString::fromUtf8(name), energy += 100, &data.ImpDietList(), QStringLiteral("Emil"));
    }
    // With ask, rBOverwrite is chosen, which asks about each duplicate. Without ask,
    // rBNewDatasetsOInly skips duplicates. Returns how many entries were added.
    int takeOver(TDietCalendarDlg &window, bool ask)
    {
        const int before = data.DietList().Count();
        TImportDietDlg dialog(data, &window);
        dialog.FillTree();
        (ask ? &ControlNamed<QRadioButton>(dialog, "rBOverwrite")
             : &ControlNamed<QRadioButton>(dialog, "rBNewDatasetsOInly"))
            ->setChecked(true);
        window.TakeOverEntries(dialog);
        return data.DietList().Count() - before;
    }
};

TEST_F(TakeOverTest, NotImportingSkipsEntriesThePersonHasOnThatDay)
{
    offerDuplicates();
    auto window = open();
    // Only D is new, and it is taken over as Anna's without any question.
    EXPECT_EQ(takeOver(*window, false), 1);
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(messages().last(),
              QStringLiteral("1 Einträge wurden zum Ernährungskalender hinzugefügt oder ergänzt."));
    EXPECT_EQ(data.DietList().Items(data.DietList().Count() - 1)->PersonName(), QStringLiteral("Anna"));
    EXPECT_TRUE(window->SaveEnabled());
}

TEST_F(TakeOverTest, EverythingSkippedSaysSoAndLeavesTheCalendarAsItWas)
{
    offerDuplicates();
    // Removing D leaves only duplicates to offer.
    data.ImpDietList().Delete(3);
    auto window = open();
    window->SetSaveEnabled(false);
    EXPECT_EQ(takeOver(*window, false), 0);
    EXPECT_EQ(messages().last(), NoneTaken);
    // With nothing taken, saving stays off and the progress display closes once.
    EXPECT_FALSE(window->SaveEnabled());
    EXPECT_EQ(prompts.ProgressClosed(), 1);
}

TEST_F(TakeOverTest, AllTakesTheRestWithoutAsking)
{
    offerDuplicates();
    auto window = open();
    prompts.Answer(TModalResult::mrAll);
    // All on the first question takes A–D with no further questions.
    EXPECT_EQ(takeOver(*window, true), 4);
    ASSERT_EQ(questions().size(), 1);
    EXPECT_EQ(questions().first(), QStringLiteral("Der Eintrag \"A\" existiert am 05.03.2025 bereits im "
                                                  "Ernährungskalender. Möchten Sie ihn trotzdem übernehmen?"));
}

TEST_F(TakeOverTest, CancelStopsAfterTheCurrentEntryKeepingWhatWasTaken)
{
    offerDuplicates();
    auto window = open();
    prompts.Answer(TModalResult::mrYes);
    prompts.Answer(TModalResult::mrCancel);
    // Yes takes A. Cancel on B stops there, so C and D are never reached.
    EXPECT_EQ(takeOver(*window, true), 1);
    EXPECT_EQ(questions().size(), 2);
    EXPECT_EQ(data.DietList().FindEntry(QStringLiteral("Anna"), Day, QStringLiteral("D")), nullptr);
}

TEST_F(TakeOverTest, ThePersonMenuLeavesOutOnlyTheChosenPerson)
{
    data.PersonList().AddNamed(QStringLiteral("Annabell"));
    auto window = open();
    const int chosen = ControlNamed<QComboBox>(*window, "comboPerson").findText(QStringLiteral("Annabell"));
    ASSERT_GE(chosen, 0);
    ControlNamed<QComboBox>(*window, "comboPerson").setCurrentIndex(chosen);
    Q_EMIT ControlNamed<QComboBox>(*window, "comboPerson").activated(chosen);

    // The menu is popped up and hidden to fill the person submenu before it is read.
    ControlNamed<QMenu>(*window, "menuUebernehmen").popup(QPoint());
    ControlNamed<QMenu>(*window, "menuUebernehmen").hide();

    QStringList captions;
    for (const QAction *action : ControlNamed<QMenu>(*window, "menuUebPerson").actions())
        captions << action->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("Anna")));
    // Anna, a prefix of Annabell, stays listed. Only the chosen person is left out.
    EXPECT_FALSE(captions.contains(QStringLiteral("Annabell")));
}

TEST_F(TakeOverTest, AnotherPersonsEntriesAreOfferedAndTaken)
{
    addEntry(Day + 1, QStringLiteral("Brot"), 900, nullptr, QStringLiteral("Emil"));
    auto window = open();
    ModalTesting::whenShown<TImportDietDlg>([](TImportDietDlg &dialog) {
        EXPECT_EQ(dialog.CheckedEntryCount(), 1);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    int emil = 0;
    while (data.PersonList().Items(emil)->Name() != QStringLiteral("Emil"))
        ++emil;
    // Emil's index in the person list is found by name, since the list is not in insertion order.
    window->MItemEinUebPersonClick(emil);

    ASSERT_EQ(data.DietList().Count(), 3);
    // Emil's bread is added as Anna's.
    EXPECT_EQ(data.DietList().Items(2)->PersonName(), QStringLiteral("Anna"));
    EXPECT_EQ(data.DietList().Items(2)->Description(), QStringLiteral("Brot"));
}

TEST_F(TakeOverTest, TheOpenFileAndFilesOfOtherKindsAreRefused)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("dietTakeOver"));
    const QString open = folder + QStringLiteral("/Anna.dlf");
    TPresetList presets;
    ASSERT_EQ(data.SaveDietFile(open, data.DietList(), presets), TFileResult::Success);
    const QString text = folder + QStringLiteral("/Notiz.dlf");
    QFile note(text);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("keine Einträge");
    note.close();
    Settings.Dietlist_FileName = open;
    auto window = this->open();

    // The same file by another way.
    const QString alias = folder + QStringLiteral("/../") + QDir(folder).dirName() + QStringLiteral("/Anna.dlf");
    prompts.AnswerFile(alias);
    window->MItemEinUebDateiClick();
    EXPECT_EQ(messages().last(),
              QStringLiteral("Die Datei \"%1\" ist bereits als Ernährungskalender geöffnet.").arg(alias));

    prompts.AnswerFile(text);
    window->MItemEinUebDateiClick();
    // A text file without calendar data gives a read error, and nothing is taken.
    EXPECT_EQ(messages().last(), QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(text));
    EXPECT_EQ(data.DietList().Count(), 1);
}

TEST_F(TakeOverTest, AnotherCalendarFilesEntriesAreTaken)
{
    TDietList other;
    addEntry(Day + 1, QStringLiteral("Brot"), 900, &other, QStringLiteral("Emil"));
    const QString file =
        TestEnvironment::makeTempFolder(QStringLiteral("dietTakeOverFile")) + QStringLiteral("/Emil.dlf");
    TPresetList presets;
    ASSERT_EQ(data.SaveDietFile(file, other, presets), TFileResult::Success);
    auto window = open();
    prompts.AnswerFile(file);
    ModalTesting::whenShown<TImportDietDlg>(
        [](TImportDietDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnOK").click(); });

    // whenShown is set up before the click, so the import dialog is confirmed when it opens.
    window->MItemEinUebDateiClick();

    ASSERT_EQ(data.DietList().Count(), 2);
    EXPECT_EQ(data.DietList().Items(1)->Description(), QStringLiteral("Brot"));
    EXPECT_EQ(data.DietList().Items(1)->PersonName(), QStringLiteral("Anna"));
}

TEST_F(TakeOverTest, TheRecipeLogOffersOnePortionPerRemainingLine)
{
    Settings.Current_FileName =
        TestEnvironment::makeTempFolder(QStringLiteral("dietLog")) + QStringLiteral("/Küche.rez");
    TRecipe *stew = data.Recipes().Add();
    stew->SetName(QStringLiteral("Eintopf"));
    stew->SetCaloricValue(1499.6);
    const auto line = [](TItemID id, const QString &name, int day) {
        TLogEntry entry;
        entry.ID = id;
        entry.Name = name;
        entry.Day = day;
        // Each log line holds an ID, a name and a day.
        return LogEntryToStr(entry);
    };
    // The log folder must exist before the list can be saved.
    QDir().mkpath(QFileInfo(CurrentRecipeLogFile()).absolutePath());
    ASSERT_TRUE(SaveListWithHeader(CurrentRecipeLogFile(), Settings.Current_FileName,
                                   {line(stew->ID(), stew->Name(), Day),
                                    line(12345, QStringLiteral("Eintopf"), Day + 1),
                                    line(999, QStringLiteral("Unbekannt"), Day)}));
    auto window = open();
    ModalTesting::whenShown<TImportDietDlg>([](TImportDietDlg &dialog) { dialog.reject(); });

    window->MItemEinUebLogbuchClick();

    const TDietList &offered = data.ImpDietList();
    // Only the third line is left out. Both remaining offers link to stew, with 1499.6 becoming
    // 1500.
    ASSERT_EQ(offered.Count(), 2);
    for (int i = 0; i < offered.Count(); ++i) {
        EXPECT_EQ(offered.Items(i)->Amount(), 1);
        EXPECT_EQ(offered.Items(i)->Energy(), 1500);
        EXPECT_EQ(offered.Items(i)->LinkID(), stew->ID());
        EXPECT_EQ(offered.Items(i)->Kind(), TDietEntryKind::Recipe);
    }
    EXPECT_EQ(offered.Items(1)->Date(), Day + 1);
    // The dialog was rejected, so only the pizza stays in the calendar.
    EXPECT_EQ(data.DietList().Count(), 1);
    QFile::remove(CurrentRecipeLogFile());
}

} // namespace
