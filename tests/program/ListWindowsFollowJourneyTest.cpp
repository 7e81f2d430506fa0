#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "RangeTyping.h"

#include "controls/EnhancedEdit.h"
#include "foods/FoodListDlg.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "plans/AmountDlg.h"
#include "plans/MenuEditDlg.h"
#include "plans/MenuListDlg.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingTree.h"
#include "recipes/RecEditDlg.h"
#include "util/NodeData.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <functional>
#include <utility>

namespace {

// Runs its own step before each message it answers, as a person acts while a
// question waits.
struct TActingPrompts : TScriptedPromptService {
    explicit TActingPrompts(std::function<void()> act)
        : Act(std::move(act))
    {
    }
    TModalResult Message(TMsgKind kind, const QString &text, TMsgButtons buttons) override
    {
        // Once: what it does may ask questions of its own.
        if (const std::function<void()> act = std::exchange(Act, nullptr))
            act();
        return TScriptedPromptService::Message(kind, text, buttons);
    }
    std::function<void()> Act;
};

struct ListWindowsFollowJourney : ::testing::Test, TProgramScope {
    void SetUp() override
    {
        start({copySample(QStringLiteral("journey-windows-follow"))});
        waitForTheStartInfoToGo();
    }
};

} // namespace

// Saving a recipe with automatic food saving on keeps a recipe line a line of
// its recipe: no empty food of its name is made and linked in its place.
TEST_F(ListWindowsFollowJourney, SavingARecipeKeepsItsRecipeLines)
{
    ASSERT_TRUE(Settings.AutoSaveFoods);
    const TRecipe *mash = data().Recipes().FindByName(QStringLiteral("Kartoffelpüree"));
    ASSERT_NE(mash, nullptr);
    TRecipe *fish = selectRecipe(QStringLiteral("Lachs mit Spinat"));
    ASSERT_NE(fish, nullptr);
    TIngredient *line = fish->AddIngredient(200, QStringLiteral("Gramm"), mash->Name(), QString(), QString());
    line->SetRecipe(*mash);
    const int foods = data().Foods().Count();

    bool saved = false;
    ModalTesting::whenShown<TRecEditDlg>([&saved](TRecEditDlg &editor) {
        // A word typed at the end of the name makes a change to save.
        auto &name = ControlNamed<QLineEdit>(editor, "editName");
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        name.setFocus();
        QTest::keyClick(editor.windowHandle(), Qt::Key_End);
        QTest::keyClick(editor.windowHandle(), Qt::Key_X);
        ASSERT_TRUE(editor.Action(TRecEditAction::SBOk)->isEnabled());
        editor.Action(TRecEditAction::SBOk)->trigger();
        saved = !editor.isVisible();
    });
    action("mItemRezBearbeiten")->trigger();
    ASSERT_TRUE(saved);
    EXPECT_EQ(fish->Name(), QStringLiteral("Lachs mit Spinatx"));

    EXPECT_EQ(data().Foods().Count(), foods);
    EXPECT_EQ(data().Foods().FindByName(mash->Name()), nullptr);
    const TIngredient *kept = fish->Ingredients().Find(mash->Name(), QStringLiteral("*"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Type(), TIngredientType::Recipe);
    EXPECT_TRUE(SameID(kept->LinkID(), mash->ID()));
    EXPECT_EQ(kept->Amount(), 200.0);
    EXPECT_TRUE(prompts.Asked().isEmpty() || !prompts.Asked().back().Text.contains(QStringLiteral("Lebensmitteltabelle")));
}

// The shopping list's amount dialog refuses an amount no household buys, as
// the ware dialog does, and the list keeps its amount.
TEST_F(ListWindowsFollowJourney, TheAmountDialogRefusesAnAmountBeyondTheRange)
{
    selectRecipe(QStringLiteral("Spaghetti Bolognese"));
    prompts.Answer(TModalResult::mrYes);
    action("mItemRezEinkaufsliste")->trigger();
    TShoppingListDlg *shopping = openWindow<TShoppingListDlg>();
    ASSERT_NE(shopping, nullptr);
    auto &view = ControlNamed<QTreeView>(*shopping, "vtItems");
    const QModelIndex spaghetti = ShoppingRowsNamed(*shopping, QStringLiteral("Spaghetti")).value(0);
    ASSERT_TRUE(spaghetti.isValid());
    const double before = NodeDataOf(spaghetti)->Values[ColAmount];
    view.selectionModel()->setCurrentIndex(spaghetti, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    bool shown = false;
    ModalTesting::whenShown<TAmountDlg>([this, &shown](TAmountDlg &dialog) {
        shown = true;
        ShowActive(dialog);
        ExpectTypedNumberRefused(prompts, dialog, ControlNamed<TEnhancedEdit>(dialog, "editAmount"),
                                 QStringLiteral("99999999"), QStringLiteral("Bitte eine Zahl zwischen -999.999 und 999.999 eingeben."),
                                 ControlNamed<QPushButton>(dialog, "btnOK"));
        dialog.reject();
    });
    ControlNamed<QAction>(*shopping, "mItemMenge").trigger();
    EXPECT_TRUE(shown);
    const TIngredient *item = data().ShoppingList().Find(QStringLiteral("Spaghetti"), QStringLiteral("*"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Amount(), before);
}

// A new database with a new, empty food table empties an open food table.
TEST_F(ListWindowsFollowJourney, AnOpenFoodTableShowsTheNewEmptyTable)
{
    action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    ASSERT_GT(table->Tree().rowCount(), 0);
    ASSERT_FALSE(data().RecipeDBModified());
    prompts.Answer(TModalResult::mrYes); // a new, empty food table too
    action("mItemDatNeuRezeptdatei")->trigger();
    ASSERT_EQ(data().Foods().Count(), 0);
    EXPECT_EQ(table->Tree().rowCount(), 0);
    EXPECT_EQ(table->ShownCount(), 0);
}

// Adding to the meal plan or the shopping list and not wanting to see it now
// still shows the new state in the window that is open.
TEST_F(ListWindowsFollowJourney, OpenListsShowAddedItemsAlsoWhenNotShownAgain)
{
    selectRecipe(QStringLiteral("Kartoffelsuppe"));
    prompts.Answer(TModalResult::mrYes);
    action("mItemRezEinkaufsliste")->trigger();
    TShoppingListDlg *shopping = openWindow<TShoppingListDlg>();
    ASSERT_NE(shopping, nullptr);
    ASSERT_EQ(ShoppingRowsNamed(*shopping, QStringLiteral("Linsen")).size(), 0);
    selectRecipe(QStringLiteral("Linseneintopf"));
    prompts.Answer(TModalResult::mrNo);
    action("mItemRezEinkaufsliste")->trigger();
    EXPECT_EQ(ShoppingRowsNamed(*shopping, QStringLiteral("Linsen")).size(), 1);

    action("mItemAnsSpeiseplan")->trigger();
    TMenuListDlg *plan = openWindow<TMenuListDlg>();
    ASSERT_NE(plan, nullptr);
    const int entries = data().MenuList().Count();
    const auto shownEntries = [plan] {
        const QAbstractItemModel &tree = *ControlNamed<QTreeView>(*plan, "vtMenus").model();
        int count = 0;
        for (int day = 0; day < tree.rowCount(); ++day)
            count += tree.rowCount(tree.index(day, 0));
        return count;
    };
    ASSERT_EQ(shownEntries(), entries);
    selectRecipe(QStringLiteral("Linseneintopf"));
    ModalTesting::whenShown<TMenuEditDlg>(
        [](TMenuEditDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnOK").click(); });
    prompts.Answer(TModalResult::mrNo);
    action("mItemRezSpeiseplan")->trigger();
    ASSERT_EQ(data().MenuList().Count(), entries + 1);
    EXPECT_EQ(shownEntries(), entries + 1);
}

// The shopping list closed by the user while the main window asks whether to
// show it comes up anew on "Ja".
TEST_F(ListWindowsFollowJourney, AListClosedWhileItsQuestionWaitsComesUpAnew)
{
    selectRecipe(QStringLiteral("Kartoffelsuppe"));
    prompts.Answer(TModalResult::mrYes);
    action("mItemRezEinkaufsliste")->trigger();
    QPointer<TShoppingListDlg> closed = openWindow<TShoppingListDlg>();
    ASSERT_FALSE(closed.isNull());

    selectRecipe(QStringLiteral("Linseneintopf"));
    TActingPrompts acting([&closed] {
        closed->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    acting.Answer(TModalResult::mrYes);
    {
        const TScopedPromptService watched(acting);
        action("mItemRezEinkaufsliste")->trigger();
    }
    EXPECT_TRUE(closed.isNull());
    TShoppingListDlg *shown = openWindow<TShoppingListDlg>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(ShoppingRowsNamed(*shown, QStringLiteral("Linsen")).size(), 1);
}
