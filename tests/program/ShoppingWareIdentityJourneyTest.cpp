/*
 * Builds three recipes under a fixed clock reading so that their ingredients at the same position
 * share an identifier, then puts all of them onto the shopping list and checks that each list
 * command touches only the chosen ware. SetUp installs the clock and the recipes, and TearDown
 * removes the clock. Each case then runs fillListFromRecipes, takes a snapshot with wares(), picks
 * its row with choose, runs its command, and applies its expected change to the snapshot. The list
 * afterwards must equal that edited snapshot line for line. The shopping pointer is set anew by
 * every fill.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "controls/EnhancedEdit.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "plans/AmountDlg.h"
#include "plans/FavoritesFile.h"
#include "plans/ItemEditDlg.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingTree.h"
#include "platform/Clock.h"
#include "store/ResultList.h"
#include "util/NodeData.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTreeView>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// What the user sees of a ware.
struct TWare {
    // The fields mirror the ingredient's getters one to one; Visible false marks a ware that the
    // cut command hid.
    double Amount = 0;
    QString Unit;
    QString Dealer;
    QString Group;
    QString Form;
    bool Visible = true;
};

using TWares = std::multimap<QString, TWare>;

// One readable line per ware, so that a failure names what changed.
std::vector<std::string> described(const TWares &wares)
{
    // The multimap yields names in sorted order and equal names in insertion order, so two equal
    // lists give equal vectors.
    std::vector<std::string> lines;
    // A hidden ware gets " (ausgeschnitten)" appended after its form; a visible one gets nothing
    // there.
    for (const auto &[name, ware] : wares)
        lines.push_back(QStringLiteral("%1: %2 %3, %4/%5, %6%7")
                            .arg(name)
                            .arg(ware.Amount)
                            .arg(ware.Unit, ware.Dealer, ware.Group, ware.Form,
                                 ware.Visible ? QString() : QStringLiteral(" (ausgeschnitten)"))
                            .toStdString());
    return lines;
}

// Three recipes typed in at one moment, as a household does after a shopping
// trip: their k-th ingredients were made with the same clock reading and the
// same position, so they share an identifier. All of them go onto the
// shopping list with the main window's command.
struct ShoppingWareIdentityJourney : ::testing::Test, TProgramScope {
    // Index 0 and index 1 are the recipes whose first ingredients the test compares for a shared
    // identifier.
    const QStringList recipeNames{QStringLiteral("Reistopf"), QStringLiteral("Fischpfanne"),
                                  QStringLiteral("Obstquark")};
    // Null until fillListFromRecipes runs, and reassigned by every fill.
    TShoppingListDlg *shopping = nullptr;

    void SetUp() override
    {
        start({copySample(QStringLiteral("journey-ware-identity"))});
        waitForTheStartInfoToGo();
        // Every ingredient made below is stamped with this one reading, which is what gives the
        // k-th ingredients of the three recipes the same identifier; it must be set before the
        // recipes are added.
        Clock::setTimeSource([] { return QDateTime(QDate(2026, 3, 2), QTime(18, 30)); });
        // Each ingredient gets its amount in "Gramm" and the name, with the two trailing texts
        // left empty.
        const auto recipe = [this](const QString &name, const std::vector<std::pair<QString, double>> &items) {
            TRecipe *made = data().Recipes().Add();
            made->SetName(name);
            for (const auto &[ware, grams] : items)
                made->AddIngredient(grams, QStringLiteral("Gramm"), ware, QString(), QString());
        };
        recipe(recipeNames[0], {{QStringLiteral("Langkornreis"), 200}, {QStringLiteral("Spaghetti"), 250},
                                {QStringLiteral("Ei"), 120}});
        recipe(recipeNames[1], {{QStringLiteral("Rotkohl"), 500}, {QStringLiteral("Lachs"), 300},
                                {QStringLiteral("Spinat"), 400}});
        recipe(recipeNames[2], {{QStringLiteral("Zitrone"), 80}, {QStringLiteral("Zucker"), 50},
                                {QStringLiteral("Quark"), 250}});
        // Refreshes the main window's recipe list so that selectRecipe can find the three new
        // recipes.
        main().FillRecipeList(false);
    }
    // An empty source leaves the clock as it is without this test.
    void TearDown() override { Clock::setTimeSource({}); }

    // A new list made of the three recipes, shown.
    void fillListFromRecipes()
    {
        // Starts every case from exactly the nine recipe wares, without what the previous case's
        // command left behind.
        data().ShoppingList().Clear();
        for (const QString &name : recipeNames) {
            selectRecipe(name);
            // One answer is queued per trigger, for the question asked after each recipe is added.
            prompts.Answer(TModalResult::mrYes); // show the shopping list now
            action("mItemRezEinkaufsliste")->trigger();
        }
        shopping = openWindow<TShoppingListDlg>();
        ASSERT_NE(shopping, nullptr);
        // Three recipes with three ingredients each give nine wares.
        ASSERT_EQ(data().ShoppingList().Count(), 9);
    }
    [[nodiscard]] TWares wares() const
    {
        // A multimap, because after the copy case two wares are named "Ei".
        TWares all;
        const TIngredientList &list = data().ShoppingList();
        for (int i = 0; i < list.Count(); ++i) {
            const TIngredient &item = *list.Items(i);
            all.insert({item.Name(), {item.Amount(), item.Unit(), item.Dealer(), item.Group(), item.Form(),
                                      item.Visible()}});
        }
        return all;
    }
    [[nodiscard]] QModelIndex rowOf(const QString &name) const
    {
        // An invalid index when no row has the name, so callers check isValid.
        return ShoppingRowsNamed(*shopping, name).value(0);
    }
    [[nodiscard]] QTreeView &view() const { return ControlNamed<QTreeView>(*shopping, "vtItems"); }
    // The ware's row made the selection and the focus, as a click does.
    void choose(const QString &name) const
    {
        const QModelIndex row = rowOf(name);
        ASSERT_TRUE(row.isValid()) << name.toStdString();
        // Makes the whole row the only selection and the current index, which the commands act on.
        view().selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect
                                                          | QItemSelectionModel::Rows);
    }
    void trigger(const char *name) const
    {
        QAction &command = ControlNamed<QAction>(*shopping, name);
        // A disabled command fails the case instead of silently doing nothing.
        ASSERT_TRUE(command.isEnabled()) << name;
        command.trigger();
    }
};

} // namespace

// Each command of the list acts on the ware the user chose and on no other,
// also on a ware that shares its origin's identifier with wares of the other
// recipes.
TEST_F(ShoppingWareIdentityJourney, EachCommandChangesTheChosenWareOnly)
{
    {
        // The wares' origins do share identifiers, as in the program's own recipes.
        const TRecipe &rice = *data().Recipes().FindByName(recipeNames[0]);
        const TRecipe &fish = *data().Recipes().FindByName(recipeNames[1]);
        // The test's premise: Langkornreis and Rotkohl, both ingredient 0, carry the same
        // identifier, just as Spaghetti and Lachs do at position 1.
        ASSERT_TRUE(SameID(rice.GetIngredient(0)->ID(), fish.GetIngredient(0)->ID()));
    }
    struct Case {
        const char *command;
        QString ware;
        std::function<void(ShoppingWareIdentityJourney &)> run;
        // The chosen ware as it should be afterwards; the list afterwards.
        std::function<void(TWares &expected, const TWare &chosen)> expect;
    };
    const Case cases[] = {
        {"edit", QStringLiteral("Langkornreis"),
         [](ShoppingWareIdentityJourney &t) {
             // The handler is registered before the trigger because the dialog runs modally inside
             // the trigger.
             ModalTesting::whenShown<TItemEditDlg>([](TItemEditDlg &dialog) {
                 EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboName").currentText().toStdString(),
                           "Langkornreis");
                 ControlNamed<QLineEdit>(dialog, "editForm").setText(QStringLiteral("parboiled"));
                 dialog.accept();
             });
             t.trigger("sBEdit");
         },
         [](TWares &expected, const TWare &) { expected.find(QStringLiteral("Langkornreis"))->second.Form = QStringLiteral("parboiled"); }},
        {"amount", QStringLiteral("Spaghetti"),
         [](ShoppingWareIdentityJourney &t) {
             ModalTesting::whenShown<TAmountDlg>([](TAmountDlg &dialog) {
                 // Sets the value directly instead of typing, so only the command's effect is
                 // tested.
                 ControlNamed<TEnhancedEdit>(dialog, "editAmount").SetValue(500);
                 dialog.accept();
             });
             t.trigger("mItemMenge");
         },
         [](TWares &expected, const TWare &) { expected.find(QStringLiteral("Spaghetti"))->second.Amount = 500; }},
        {"in-place amount", QStringLiteral("Langkornreis"),
         [](ShoppingWareIdentityJourney &t) {
             const QModelIndex cell = t.rowOf(QStringLiteral("Langkornreis")).siblingAtColumn(ColAmount);
             t.view().selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect
                                                                  | QItemSelectionModel::Rows);
             t.shopping->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(t.shopping));
             // F2 on the amount cell opens the in-place editor, which must then hold the focus.
             QTest::keyClick(t.shopping->windowHandle(), Qt::Key_F2);
             auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
             ASSERT_NE(editor, nullptr);
             // Selecting all first makes the typed 750 replace the 200 instead of being added to
             // it.
             QTest::keyClick(t.shopping->windowHandle(), Qt::Key_A, Qt::ControlModifier);
             for (const char digit : {'7', '5', '0'})
                 QTest::keyClick(t.shopping->windowHandle(), digit);
             QTest::keyClick(t.shopping->windowHandle(), Qt::Key_Return);
             // The next fill shows what the list holds.
             t.shopping->FillList(t.data().ShoppingList());
             const QModelIndex rice = t.rowOf(QStringLiteral("Langkornreis"));
             ASSERT_TRUE(rice.isValid());
             // After the refill the row's stored amount value is 750 and not the 200 from the
             // recipe.
             EXPECT_EQ(NodeDataOf(rice)->Values[ColAmount], 750.0);
         },
         [](TWares &expected, const TWare &) { expected.find(QStringLiteral("Langkornreis"))->second.Amount = 750; }},
        {"delete", QStringLiteral("Langkornreis"), [](ShoppingWareIdentityJourney &t) { t.trigger("sBDelete"); },
         [](TWares &expected, const TWare &) { expected.erase(QStringLiteral("Langkornreis")); }},
        {"copy", QStringLiteral("Ei"),
         [](ShoppingWareIdentityJourney &t) {
             // Copy, then choose Ei again before pasting, so the paste lands on Ei; the expected
             // list gains a second Ei equal to its state before the command.
             t.trigger("mItemKopieren");
             t.choose(QStringLiteral("Ei"));
             t.trigger("mItemEinfuegen");
         },
         [](TWares &expected, const TWare &chosen) { expected.insert({QStringLiteral("Ei"), chosen}); }},
        {"cut", QStringLiteral("Spaghetti"),
         [](ShoppingWareIdentityJourney &t) {
             t.trigger("mItemAusschneiden");
             // The cut ware stays in the list but its row is hidden; Lachs shares Spaghetti's
             // identifier and must stay visible.
             EXPECT_TRUE(t.view().isRowHidden(t.rowOf(QStringLiteral("Spaghetti")).row(),
                                              t.rowOf(QStringLiteral("Spaghetti")).parent()));
             EXPECT_FALSE(t.view().isRowHidden(t.rowOf(QStringLiteral("Lachs")).row(),
                                               t.rowOf(QStringLiteral("Lachs")).parent()));
         },
         [](TWares &expected, const TWare &) { expected.find(QStringLiteral("Spaghetti"))->second.Visible = false; }},
        {"favourite", QStringLiteral("Langkornreis"),
         [](ShoppingWareIdentityJourney &t) {
             // Removing the file first means the one expected entry can only come from this
             // command.
             QFile::remove(FavoritesFile());
             // Declines the offer to show the favourites now, so no window opens.
             t.prompts.Answer(TModalResult::mrNo); // not shown now
             t.trigger("mItemAlsFavorit");
             const std::vector<TShoppingItem> favourites = LoadFavoritesFile(FavoritesFile());
             ASSERT_EQ(favourites.size(), 1u);
             EXPECT_EQ(favourites.front().Name.toStdString(), "Langkornreis");
         },
         [](TWares &, const TWare &) {}},
        {"show in food table", QStringLiteral("Langkornreis"),
         [](ShoppingWareIdentityJourney &t) {
             t.trigger("mItemInLebensmitteltabelle");
             const TResultList &shown = t.data().ResultList();
             // Exactly one food is shown, that of Langkornreis, and not those of Rotkohl or
             // Zitrone, which share its identifier.
             EXPECT_EQ(shown.Count(), 1);
             EXPECT_TRUE(shown.Contains(t.data().Foods().FindByName(QStringLiteral("Langkornreis"))));
         },
         [](TWares &, const TWare &) {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        fillListFromRecipes();
        TWares expected = wares();
        ASSERT_EQ(expected.size(), 9u);
        // Copied before the command runs, so the copy case can expect the ware as it was.
        const TWare chosen = expected.find(c.ware)->second;
        choose(c.ware);
        c.run(*this);
        c.expect(expected, chosen);
        // Comparing readable lines makes a failure name the ware that changed and how.
        EXPECT_EQ(described(wares()), described(expected));
    }
}
