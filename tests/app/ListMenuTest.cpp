/*
 * Exercises the recipe list menus of the main window on a small data set: one group holding two
 * soups and a salad with no group, with the clock pinned to one moment so last-used dates are
 * predictable. Each test fills the slots its commands call out to, starts the window, and runs
 * commands by action name through run(), which fails on a missing or disabled action as a menu
 * would. Results are read back from the tree model behind the list, the selection, the recipe
 * filter, the data's modified flag and, for printing, from the PDF the print job writes.
 */
#include "ControlLookup.h"
#include "MainWindowScope.h"
#include "PdfPrinting.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "app/FilterPane.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "store/ResultList.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using Node = TRecipeTreeModel::Node;

// Every date in these tests is measured from this moment, noon on a fixed day.
const QDateTime FixedNow(QDate(2025, 3, 5), QTime(12, 0));

// "Suppen" holds "Zwiebelsuppe" (kind "Klar") and "Linsensuppe"; "Salat" has no group.
struct ListMenuTest : ::testing::Test, TMainWindowScope {
    TRecipeGroup *soups = nullptr;
    TRecipe *onion = nullptr;
    TRecipe *lentil = nullptr;
    TRecipe *salad = nullptr;

    void SetUp() override
    {
        // The clock returns FixedNow until TearDown clears the source.
        Clock::setTimeSource([] { return FixedNow; });
        soups = data.RecipeGroups().Add();
        soups->SetName(QStringLiteral("Suppen"));
        onion = addRecipe("Zwiebelsuppe", soups);
        // Gives the onion soup a kind row below its group.
        onion->AddGroupKind(QStringLiteral("Suppen"), QStringLiteral("Klar"));
        onion->Ingredients().Add(500, QStringLiteral("Gramm"), QStringLiteral("Zwiebel"), QString(), QString());
        // One gram of salt stays under the minimum weight of 50 set in the similar-recipes test,
        // so salt offers no similar recipes.
        onion->Ingredients().Add(1, QStringLiteral("Gramm"), QStringLiteral("Salz"), QString(), QString());
        lentil = addRecipe("Linsensuppe", soups);
        lentil->Ingredients().Add(200, QStringLiteral("Gramm"), QStringLiteral("Zwiebel"), QString(), QString());
        salad = addRecipe("Salat", nullptr);
        salad->Ingredients().Add(300, QStringLiteral("Gramm"), QStringLiteral("Gurke"), QString(), QString());
        // Clears the modified flag so tests can see whether a command sets it.
        data.Recipes().SetModified(false);
    }
    void TearDown() override { Clock::setTimeSource({}); }
    // A null group leaves the recipe at the top level of the tree.
    TRecipe *addRecipe(const char *name, TRecipeGroup *group)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(QString::fromUtf8(name));
        if (group)
            recipe->AddGroup(group);
        return recipe;
    }
    // Runs a command as the menu would; its state follows the window's.
    void run(const char *name)
    {
        // An ASSERT failing here only leaves this helper; the calling test goes on with the
        // failure recorded.
        QAction *command = action(name);
        ASSERT_NE(command, nullptr) << name;
        ASSERT_TRUE(command->isEnabled()) << name;
        command->trigger();
    }
    [[nodiscard]] TRecipeTreeModel &model() const { return list().Model(); }
    // Reads the first text column of each selected row, in selection order.
    [[nodiscard]] std::vector<QString> selectedNames() const
    {
        std::vector<QString> names;
        for (const Node *node : list().SelectedNodes())
            names.push_back(node->Data.Texts[0]);
        return names;
    }
    // Maps the node to its model index to ask the list view whether that row is open.
    [[nodiscard]] bool expanded(const Node *node) const { return list().isExpanded(model().IndexOf(node)); }
};

TEST_F(ListMenuTest, NewGroupRowsOnlyForGroupsThatWereMade)
{
    // The group dialog's own rule: it adds a group only while there is room.
    TestSlots().Fill(FoodSlots().AddRecipeGroup, [this](QWidget *) {
        TRecipeGroup *group = data.RecipeGroups().Add();
        if (group)
            group->SetName(QStringLiteral("Neu %1").arg(data.RecipeGroups().Count()));
        return group;
    });
    start();
    const std::size_t rows = model().TopNodes().size();
    run("mItemLstNeuGruppe");
    ASSERT_EQ(model().TopNodes().size(), rows + 1);
    const Node *added = model().TopNodes().back();
    // The fixture's group plus the new one make two, hence the name ends in 2.
    EXPECT_EQ(added->Data.Texts[0], QStringLiteral("Neu 2"));
    EXPECT_EQ(added->Data.Kind, TRecipeNodeKind::Group);
    EXPECT_EQ(selectedNames(), std::vector<QString>{QStringLiteral("Neu 2")});

    // Fills the groups up to 64; the next run leaves the count there and adds no row, so rows only
    // follow groups that were made.
    while (data.RecipeGroups().Count() < 64)
        data.RecipeGroups().Add();
    run("mItemLstNeuGruppe");
    EXPECT_EQ(data.RecipeGroups().Count(), 64);
    EXPECT_EQ(model().TopNodes().size(), rows + 1);
}

TEST_F(ListMenuTest, NewKindGoesBelowTheCurrentGroupOrToTheTop)
{
    start();
    list().FocusRecipe(lentil);
    // Answers the name prompt the command shows.
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Cremig"));
    run("mItemLstNeuGattung");
    const Node *groupRow = model().FindGroupNode(soups);
    // The lentil soup lies in the soup group, so its new kind is placed below that group's row.
    const Node *kind = model().FindKindNode(groupRow, QStringLiteral("Cremig"));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->Parent, groupRow);
    EXPECT_EQ(kind->Data.Texts[1], QStringLiteral("Suppen"));
    EXPECT_EQ(prompts.Asked().back().Text, QStringLiteral("Name der Rezeptgattung:"));

    // "Salat" has no group: its new kind stands at the top level.
    list().FocusRecipe(salad);
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Frisch"));
    run("mItemLstNeuGattung");
    const Node *top = model().TopNodes().back();
    EXPECT_EQ(top->Data.Texts[0], QStringLiteral("Frisch"));
    EXPECT_EQ(top->Data.Kind, TRecipeNodeKind::Kind);
    // At the top level the kind has no group name in its second column.
    EXPECT_EQ(top->Data.Texts[1], QString());
    EXPECT_EQ(selectedNames(), std::vector<QString>{QStringLiteral("Frisch")});
}

TEST_F(ListMenuTest, LevelsAndSelectionWorkOnTheTree)
{
    start();
    const Node *groupRow = model().FindGroupNode(soups);
    const Node *kindRow = model().FindKindNode(groupRow, QStringLiteral("Klar"));
    ASSERT_NE(kindRow, nullptr);

    // mItemLstDatGattungen opens group rows but not kind rows, mItemLstDatGruppen closes them
    // again and mItemLstDatAlle opens both levels.
    run("mItemLstDatGattungen");
    EXPECT_TRUE(expanded(groupRow));
    EXPECT_FALSE(expanded(kindRow));
    run("mItemLstDatGruppen");
    EXPECT_FALSE(expanded(groupRow));
    run("mItemLstDatAlle");
    EXPECT_TRUE(expanded(groupRow));
    EXPECT_TRUE(expanded(kindRow));

    // Collapsing first shows that selecting the recipes also opens the rows that hold them.
    list().collapseAll();
    run("mItemLstAusRezepte");
    EXPECT_TRUE(expanded(groupRow));
    for (const Node *node : list().SelectedNodes())
        EXPECT_EQ(node->Data.Kind, TRecipeNodeKind::Recipe) << node->Data.Texts[0].toStdString();
    // Only recipe rows are selected, one for each of the three recipes.
    EXPECT_EQ(list().SelectedNodes().size(), 3u);
    run("mItemLstAusAlles");
    EXPECT_EQ(list().SelectedNodes().size(), model().AllNodes().size());
}

TEST_F(ListMenuTest, SimilarRecipesFilterByTheIngredient)
{
    start();
    Settings.MinimumIngredientWeight = 50;
    list().collapseAll();
    list().FocusRecipe(onion);
    // The list menu fills its similar submenu from the focused row while it is about to be shown.
    Q_EMIT window->menuBar()->findChild<QMenu *>(QStringLiteral("mItemLst"))->aboutToShow();
    QMenu *similar = window->findChild<QMenu *>(QStringLiteral("mItemLstAehnliche"));
    ASSERT_TRUE(similar->menuAction()->isEnabled());
    // Salt weighs less than the setting.
    ASSERT_EQ(similar->actions().size(), 1) << similar->actions().back()->text().toStdString();
    EXPECT_EQ(similar->actions().front()->text(), QStringLiteral("mit \"Zwiebel\""));
    similar->actions().front()->trigger();

    const TRecipeFilter &filter = *data.Recipes().Filter();
    EXPECT_TRUE(filter.Active());
    EXPECT_EQ(filter.Ingredients(), QStringLiteral("Zwiebel"));
    EXPECT_EQ(filter.MinIngredientWeight(), 50);
    // The salad has no onion, so the filter drops it, and every row left with children is opened.
    EXPECT_EQ(model().FindRecipeNode(salad), nullptr);
    for (const Node *node : model().AllNodes())
        if (!node->Children.empty()) {
            EXPECT_TRUE(expanded(node)) << node->Data.Texts[0].toStdString();
        }
    EXPECT_TRUE(
        ControlNamed<QPushButton>(ControlNamed<TFilterPane>(*window, "filterPane"), "sbResetFilter").isEnabled());

    // A group row offers nothing similar.
    list().FocusNode(model().FindGroupNode(soups));
    Q_EMIT window->menuBar()->findChild<QMenu *>(QStringLiteral("mItemLst"))->aboutToShow();
    EXPECT_FALSE(similar->menuAction()->isEnabled());
}

TEST_F(ListMenuTest, ResettingTheFilterAlsoLeavesTheSearchResults)
{
    start();
    // The result list holds only the salad, so search mode hides the onion soup until the filter
    // reset leaves search mode.
    data.ResultList().Add(salad);
    window->SetSearchMode(true);
    ASSERT_EQ(model().FindRecipeNode(onion), nullptr);
    run("mItemLstFilterZuruecksetzen");
    EXPECT_FALSE(window->SearchMode());
    EXPECT_NE(model().FindRecipeNode(onion), nullptr);
}

TEST_F(ListMenuTest, PrintingSinglePagesDatesOnlyRecipesNotUsedToday)
{
    // Lentil soup was used a quarter day before noon, still today, so it keeps that value; onion
    // soup, three days back, and the salad, never used, both get today.
    const double today = DateTimeValue::fromDateTime(FixedNow);
    lentil->SetLastUsed(today - 0.25);
    onion->SetLastUsed(today - 3);
    TRecipeListPrint asked;
    TestSlots().Fill(DocumentSlots().AskRecipeListPrint, [&asked](TRecipeListPrint &job, QWidget *) {
        asked = job;
        job.Output = TRecipeListOutput::SinglePages;
        job.SelectedOnly = false;
        return true;
    });
    TPrintRequest offered;
    TestSlots().Fill(DocumentSlots().AskPrint, [&offered](TPrintRequest &request, QWidget *) {
        offered = request;
        // Accepts the offer to stamp the printed recipes as used.
        request.SetLastUsed = true;
        return true;
    });
    // Writes one line per listed recipe, so each name can be found in the PDF.
    TestSlots().Fill(DocumentSlots().BuildRecipeListDocument, [](const TRecipeListPrint &job, QTextDocument &document, TPicturesLeftOut &) {
        QTextCursor cursor(&document);
        for (const TRecipe *recipe : job.Listed)
            cursor.insertText(recipe->Name() + QLatin1Char('\n'));
        return true;
    });
    const QString pdf = TestEnvironment::rootFolder() + QStringLiteral("/list.pdf");
    // The printed output is read back from this file below.
    PrintToPdf(data, pdf);
    start();
    list().FocusRecipe(onion);
    run("mItemLstDrucken");

    // Only the focused recipe is marked, while all three are listed.
    EXPECT_EQ(asked.Marked, std::vector<TRecipe *>{onion});
    EXPECT_EQ(asked.Listed.size(), 3u);
    EXPECT_FALSE(asked.SelectedOnly);
    EXPECT_TRUE(offered.OfferLastUsed);
    EXPECT_TRUE(offered.OfferExcludeImage);
    EXPECT_DOUBLE_EQ(onion->LastUsed(), today);
    EXPECT_DOUBLE_EQ(salad->LastUsed(), today);
    EXPECT_DOUBLE_EQ(lentil->LastUsed(), today - 0.25);
    // Stamping last-used dates marks the recipe data as modified.
    EXPECT_TRUE(data.RecipeDBModified());
    const QString printed = PdfText(pdf);
    for (const char *name : {"Zwiebelsuppe", "Linsensuppe", "Salat"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(name))) << name;
}

TEST_F(ListMenuTest, TheListOptionsReachTheDocumentsAndACancelledBuildPrintsNothing)
{
    start();
    // The two list check boxes are read back through the main window slots in both states.
    ControlNamed<QCheckBox>(*window, "cbGroupedList").setChecked(true);
    ControlNamed<QCheckBox>(*window, "cbMainGroupsOnly").setChecked(false);
    ASSERT_TRUE(MainWindowSlots().RecipeListGrouped && MainWindowSlots().RecipeListMainGroupsOnly);
    EXPECT_TRUE(MainWindowSlots().RecipeListGrouped());
    EXPECT_FALSE(MainWindowSlots().RecipeListMainGroupsOnly());
    ControlNamed<QCheckBox>(*window, "cbGroupedList").setChecked(false);
    ControlNamed<QCheckBox>(*window, "cbMainGroupsOnly").setChecked(true);
    EXPECT_FALSE(MainWindowSlots().RecipeListGrouped());
    EXPECT_TRUE(MainWindowSlots().RecipeListMainGroupsOnly());

    TestSlots().Fill(DocumentSlots().AskRecipeListPrint, [](TRecipeListPrint &job, QWidget *) {
        job.Output = TRecipeListOutput::SinglePages;
        return true;
    });
    TestSlots().Fill(DocumentSlots().AskPrint, [](TPrintRequest &request, QWidget *) {
        request.SetLastUsed = true;
        return true;
    });
    // A build that returns false stops the job: no PDF, no dates and no modified flag.
    TestSlots().Fill(DocumentSlots().BuildRecipeListDocument, [](const TRecipeListPrint &, QTextDocument &, TPicturesLeftOut &) { return false; });
    const QString pdf = TestEnvironment::rootFolder() + QStringLiteral("/cancelled.pdf");
    QFile::remove(pdf);
    PrintToPdf(data, pdf);
    list().FocusRecipe(onion);
    run("mItemLstDrucken");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(onion->LastUsed(), 0.0);
    EXPECT_FALSE(data.RecipeDBModified());
}

TEST_F(ListMenuTest, ExportingTheListHandsOverEveryListedRecipe)
{
    TRecipeExportRequest asked;
    std::vector<TRecipe *> results;
    // Captures the request and the result list as they stand at export time.
    TestSlots().Fill(DocumentSlots().ExportRecipes, [&](const TRecipeExportRequest &request, QWidget *) {
        asked = request;
        results = data.ResultList().Recipes();
    });
    start();
    list().FocusRecipe(lentil);
    run("mItemLstExportieren");
    EXPECT_TRUE(asked.ListMode);
    // All three recipes are handed over, with the one focused recipe counted as marked.
    EXPECT_EQ(asked.Total, 3);
    EXPECT_EQ(asked.Marked, 1);
    EXPECT_TRUE(asked.Grouped);
    EXPECT_EQ(results.size(), 3u);

    // One recipe, with the group its row lies in.
    run("mItemRezExportieren");
    // The single-recipe command sends the focused recipe and the group whose row holds it.
    EXPECT_FALSE(asked.ListMode);
    EXPECT_EQ(asked.Recipe, lentil);
    EXPECT_EQ(asked.Group, soups);
    EXPECT_EQ(asked.Total, 1);
}

TEST_F(ListMenuTest, MenuStatesFollowTheSlotsAndTheGrouping)
{
    start();
    // With none of their slots filled and no filter set, these commands start disabled.
    for (const char *name : {"mItemLstDrucken", "mItemLstExportieren", "mItemLstFilter", "mItemLstNeuGruppe",
                             "mItemLstFilterZuruecksetzen"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    EXPECT_TRUE(action("mItemLstGruppiertAnzeigen")->isChecked());
    EXPECT_FALSE(window->findChild<QMenu *>(QStringLiteral("mItemLstRezeptnamen"))->menuAction()->isVisible());

    // Turning grouping off unchecks the box, changes the model options, shows the name submenu and
    // hides the main-groups command.
    run("mItemLstGruppiertAnzeigen");
    EXPECT_FALSE(ControlNamed<QCheckBox>(*window, "cbGroupedList").isChecked());
    EXPECT_FALSE(model().Options().Grouped);
    EXPECT_TRUE(window->findChild<QMenu *>(QStringLiteral("mItemLstRezeptnamen"))->menuAction()->isVisible());
    EXPECT_FALSE(action("mItemLstHauptgruppen")->isVisible());
    run("mItemLstNamGattungName");
    EXPECT_TRUE(Settings.RecipeView.ShowKind);

    // The popup's "Neu" holds the new recipe, group and kind; its print menu's
    // "Rezept.." follows the recipe's print command.
    const QMenu *popupNew = window->findChild<QMenu *>(QStringLiteral("mItemListeNeu"));
    ASSERT_NE(popupNew, nullptr);
    EXPECT_EQ(popupNew->actions(), (QList<QAction *>{action("mItemLstNeuRezept"), action("mItemLstNeuGruppe"),
                                                      action("mItemLstNeuGattung")}));
    list().FocusRecipe(salad);
    EXPECT_EQ(action("mItemListeDrkRezept")->isEnabled(), action("mItemRezDrucken")->isEnabled());

    QHeaderView *header = list().header();
    // Moves the first column to the fourth position; the command must put every column back at its
    // own index.
    header->moveSection(0, 3);
    run("mItemLstSpaltenpositionen");
    for (int column = 0; column < header->count(); ++column)
        EXPECT_EQ(header->visualIndex(column), column);
}

} // namespace
