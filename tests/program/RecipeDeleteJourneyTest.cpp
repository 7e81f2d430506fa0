/*
 * Tests deleting recipes from the main list while the recipe viewer shows one, choosing a linked
 * recipe inside the viewer, and a memory refusal that arrives while the delete question waits. The
 * fixture starts the whole program on a fresh copy of the sample for every test, so one test's
 * deletions never reach another. The parameterised test runs once per RecipeDeleteCase, covering
 * the whole list against a search result and one recipe against two. Recipes are found by name in
 * the sample; after a deletion they are checked only by ID.
 */
#include "ControlLookup.h"
#include "MenuClicks.h"
#include "OutOfMemoryText.h"
#include "ProgramScope.h"
#include "RefusedMessage.h"

#include "app/QtPromptService.h"

#include "model/Ingredient.h"
#include "recipes/RecTextDlg.h"
#include "store/ResultList.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

struct RecipeDeleteCase {
    // Also the test's name: the generator at the end turns "one recipe from the whole list" into
    // one_recipe_from_the_whole_list.
    const char *Name;
    // The list shows a search result holding the recipes instead of them all.
    bool SearchResult;
    // A second recipe chosen beside the first: the command asks first.
    const char *Second;
};

// The four cases pair each list kind with one and with two recipes.
const RecipeDeleteCase RecipeDeleteCases[] = {
    {"one recipe from the whole list", false, nullptr},
    {"one recipe from a search result", true, nullptr},
    {"two recipes from the whole list", false, "Kartoffelsuppe"},
    {"two recipes from a search result", true, "Kartoffelsuppe"},
};

// Deleting recipes from the main list while the recipe viewer shows one of them.
struct RecipeDeleteJourney : ::testing::Test, TProgramScope {
    void SetUp() override
    {
        // A folder of its own for each test's copy, so changes saved or deleted in one never show
        // up in the next.
        start({copySample(QStringLiteral("journey-recipe-delete"))});
        waitForTheStartInfoToGo();
    }
};
struct RecipeDeleteJourneyCase : RecipeDeleteJourney, ::testing::WithParamInterface<RecipeDeleteCase> {};

} // namespace

TEST_P(RecipeDeleteJourneyCase, TheDeletedRecipesLeaveTheListAndTheViewer)
{
    const RecipeDeleteCase &test = GetParam();
    const QString firstName = QStringLiteral("Linseneintopf");
    TRecipe *first = data().Recipes().FindByName(firstName);
    ASSERT_NE(first, nullptr);
    // Linseneintopf is always deleted; Second, when set, adds a second recipe.
    std::vector<TRecipe *> deleted{first};
    if (test.Second) {
        TRecipe *second = data().Recipes().FindByName(QString::fromLatin1(test.Second));
        ASSERT_NE(second, nullptr);
        deleted.push_back(second);
    }
    // The IDs are taken now, because the pointers point at recipes that the delete removes; every
    // check after the delete goes by ID or only compares pointers.
    std::vector<TItemID> ids;
    for (const TRecipe *recipe : deleted)
        ids.push_back(recipe->ID());
    const int before = data().Recipes().Count();
    if (test.SearchResult) {
        // The result list is rebuilt to hold just the recipes to be deleted plus one other recipe,
        // so the result is not empty once they are gone.
        data().ResultList().Clear();
        for (TRecipe *recipe : deleted)
            data().ResultList().Add(recipe);
        // One more recipe stays in the result.
        for (int i = 0; i < data().Recipes().Count() && data().ResultList().Count() == int(deleted.size()); ++i)
            if (TRecipe *other = data().Recipes().Items(i); std::find(deleted.begin(), deleted.end(), other) == deleted.end())
                data().ResultList().Add(other);
        // Makes the main list show the result list instead of all recipes.
        main().SetSearchMode(true);
        ASSERT_TRUE(main().SearchMode());
    }

    selectRecipe(firstName);
    // The viewer is opened on the first recipe before the delete, so the test can check that it
    // drops the recipe.
    action("mItemAnsRezept")->trigger();
    TRecTextDlg *viewer = openWindow<TRecTextDlg>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->ShownRecipe(), first);
    TRecipeListView &list = main().RecipeList();
    if (test.Second) {
        const QModelIndex row = list.Model().IndexOf(list.Model().FindRecipeNode(deleted.back()));
        ASSERT_TRUE(row.isValid());
        // Select without Clear adds the second row to the first one's selection, giving the two
        // marked rows the command works on.
        list.selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(list.SelectedNodes().size(), 2U);
    }

    prompts.Clear();
    // Yes answers the question asked before deleting several recipes; with one recipe the answer
    // may go unused.
    prompts.Answer(TModalResult::mrYes);
    QAction *remove = action("mItemRezLoeschen");
    ASSERT_TRUE(remove->isEnabled());
    remove->trigger();
    // Lets the list and the viewer take up the deletion before they are checked.
    QCoreApplication::processEvents();

    EXPECT_EQ(data().Recipes().Count(), before - int(deleted.size()));
    for (const TItemID id : ids) {
        EXPECT_EQ(data().Recipes().FindByID(id), nullptr);
        // The list model must hold no recipe node with a deleted ID, in search mode as in the
        // whole list.
        for (const TRecipeTreeModel::Node *node : list.Model().AllNodes())
            EXPECT_FALSE(node->Data.Kind == TRecipeNodeKind::Recipe && SameID(node->Data.ID, id));
    }
    for (const TRecipe *recipe : deleted)
        EXPECT_FALSE(data().ResultList().Contains(recipe));
    // The viewer may have closed; if it stays open, it shows no deleted recipe, and its text no
    // longer names Linseneintopf.
    if (TRecTextDlg *shown = openWindow<TRecTextDlg>()) {
        const TRecipe *viewed = shown->ShownRecipe();
        EXPECT_TRUE(std::find(deleted.begin(), deleted.end(), viewed) == deleted.end());
        EXPECT_TRUE(viewed == nullptr || data().Recipes().IndexOf(viewed) >= 0);
        EXPECT_FALSE(ControlNamed<TRecipeTextView>(*shown, "reRecipe").toPlainText().contains(firstName));
    }
    // The list still works on what is left.
    main().FillRecipeList(true);
}

// Choosing the linked recipe moves the main list's choice, which closes the
// viewer before it shows the recipe again.
TEST_F(RecipeDeleteJourney, ALinkedRecipeChosenInTheViewerStaysShown)
{
    const QString mainName = QStringLiteral("Linseneintopf");
    TRecipe *origin = data().Recipes().FindByName(mainName);
    TRecipe *linked = data().Recipes().FindByName(QStringLiteral("Kartoffelsuppe"));
    ASSERT_NE(origin, nullptr);
    ASSERT_NE(linked, nullptr);
    // The new ingredient links Kartoffelsuppe, so the viewer's menu of linked recipes has an
    // entry.
    origin->AddIngredient()->SetRecipe(*linked);
    selectRecipe(mainName);
    action("mItemAnsRezept")->trigger();
    const TRecTextDlg *viewer = openWindow<TRecTextDlg>();
    ASSERT_NE(viewer, nullptr);
    QMenu *linkedRecipes = viewer->Action(TRecTextAction::MItemZutatenRezept)->menu();
    ASSERT_FALSE(linkedRecipes->actions().isEmpty());
    linkedRecipes->actions().constFirst()->trigger();
    // Runs the pending deferred deletions, so a viewer the choice closed is gone before the open
    // one is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    viewer = openWindow<TRecTextDlg>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->ShownRecipe(), linked);
}

// A message refused memory while the question before deleting two recipes
// waits: "Ja" deletes nothing, and the memory message shows once, after it.
TEST_F(RecipeDeleteJourney, ARefusalWhileTheQuestionWaitsDeletesNothing)
{
    TRecipe *first = data().Recipes().FindByName(QStringLiteral("Linseneintopf"));
    TRecipe *second = data().Recipes().FindByName(QStringLiteral("Kartoffelsuppe"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const TItemID firstID = first->ID();
    const TItemID secondID = second->ID();
    const int before = data().Recipes().Count();
    selectRecipe(first->Name());
    TRecipeListView &list = main().RecipeList();
    list.selectionModel()->select(list.Model().IndexOf(list.Model().FindRecipeNode(second)),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(list.SelectedNodes().size(), 2U);

    // The desktop prompt service replaces the scripted one for this test, so real QMessageBoxes
    // show and the timer below answers them.
    TQtPromptService desktop;
    const TScopedPromptService desktopPrompts(desktop);
    TRefusedMessage refused;
    QStringList shown;
    QList<QPointer<QMessageBox>> answered;
    QTimer answering;
    // Every 5 ms the timer looks for a visible message box it has not answered yet. On the first
    // one, the question, it posts the refused message. Its default button is clicked through a
    // queued call, so the click lands in the box's own loop after this slot returns.
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || answered.contains(box))
            return;
        answered << box;
        shown << box->text();
        if (shown.size() == 1)
            refused.Post();
        QMetaObject::invokeMethod(box->defaultButton(), &QAbstractButton::click, Qt::QueuedConnection);
    });
    answering.start(5);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(main(), *action("mItemRezLoeschen")));
    // Two boxes are expected: the question, then the memory message once the question is answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2 && !QApplication::activeModalWidget(); }));
    QCoreApplication::processEvents();

    EXPECT_TRUE(refused.Handled());
    // The memory message comes after the question and only once, and the "Ja" given to the
    // question deletes neither recipe.
    EXPECT_EQ(shown, QStringList({QStringLiteral("Möchten Sie wirklich alle markierten Rezepte löschen?"), OutOfMemory}));
    EXPECT_EQ(data().Recipes().Count(), before);
    EXPECT_NE(data().Recipes().FindByID(firstID), nullptr);
    EXPECT_NE(data().Recipes().FindByID(secondID), nullptr);
}

// Names each instance after its case, with spaces replaced by underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RecipeDeleteJourneyCase, ::testing::ValuesIn(RecipeDeleteCases),
                         [](const ::testing::TestParamInfo<RecipeDeleteCase> &info) {
                             QString name = QString::fromLatin1(info.param.Name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });
