/*
 * Checks the shopping-item dialog's combo boxes for food names, dealers and food groups against a
 * meal-plan store the fixture fills. Before each test the fixture adds the dealers Lidl and Aldi
 * and the groups Backwaren and Getränke, and food() adds foods with a dealer, group and price.
 * Tests type into the boxes, press keys, click the dialog's tool buttons and read back which entry
 * is selected. The dealer editor slots are filled with lambdas that change the store directly, so
 * tests can follow how the dialog rebuilds its boxes afterwards.
 */
#include "ControlLookup.h"
#include "MealPlanTestSupport.h"
#include "ModalTesting.h"
#include "TestSlots.h"

#include "controls/EnhancedEdit.h"
#include "controls/HelpRouter.h"
#include "controls/OwnerDrawComboBox.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "plans/ItemEditDlg.h"
#include "util/slots/FoodSlots.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

struct ItemEditDlgTest : MealPlanTest {
    TDealer *aldi = nullptr;
    TDealer *lidl = nullptr;
    TFoodGroup *bakery = nullptr;
    TFoodGroup *drinks = nullptr;

    void SetUp() override
    {
        MealPlanTest::SetUp();
        // Lidl is added before Aldi, so the expected lists show the box sorts by name, not by the
        // order of adding.
        lidl = data.Dealers().AddNamed(QStringLiteral("Lidl"));
        aldi = data.Dealers().AddNamed(QStringLiteral("Aldi"));
        bakery = data.FoodGroups().Add();
        bakery->SetName(QStringLiteral("Backwaren"));
        drinks = data.FoodGroups().Add();
        drinks->SetName(QStringLiteral("Getränke"));
    }
    // A null dealer or group leaves the food without one. A cost of 0 reads as no price, as the
    // Saft case shows.
    TFood *food(const QString &name, const TDealer *dealer, const TFoodGroup *group, double cost)
    {
        TFood *added = data.Foods().Add();
        added->SetName(name);
        added->SetDealer(dealer);
        added->SetGroup(group);
        added->SetCostPerUnit(cost);
        return added;
    }
    // Every entry's text in order, the none entry included.
    static QStringList entries(const QComboBox &box)
    {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    }
    // Picks the name from the box's list as the arrow key does.
    static void chooseName(TItemEditDlg &dialog, const QString &name)
    {
        const int entry = ControlNamed<QComboBox>(dialog, "comboName").findText(name);
        ASSERT_GE(entry, 0);
        // Starting one above the entry and pressing Down changes the index by key, so the dialog
        // reacts as to a user's choice.
        ControlNamed<QComboBox>(dialog, "comboName").setCurrentIndex(entry - 1);
        QTest::keyClick(&ControlNamed<QComboBox>(dialog, "comboName"), Qt::Key_Down);
        ASSERT_EQ(ControlNamed<QComboBox>(dialog, "comboName").currentText(), name);
    }
};

} // namespace

TEST_F(ItemEditDlgTest, BoxesOfferFoodNamesDealersGroupsAndUnitsWithNoneFirst)
{
    food(QStringLiteral("Zucker"), nullptr, nullptr, 0);
    food(QStringLiteral("Äpfel"), nullptr, nullptr, 0);
    food(QStringLiteral("Brot"), nullptr, nullptr, 0);
    // Brot is added twice but offered once; the list is sorted with Äpfel first.
    food(QStringLiteral("Brot"), nullptr, nullptr, 0);
    TItemEditDlg dialog(data, nullptr);
    EXPECT_EQ(entries(ControlNamed<QComboBox>(dialog, "comboName")), (QStringList{"Äpfel", "Brot", "Zucker"}));
    EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboName").currentText(), QString());
    EXPECT_EQ(entries(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer")),
              (QStringList{"[keiner]", "Aldi", "Lidl"}));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").currentIndex(), 0);
    // Each entry's data is its dealer's list index, here Aldi's for entry 1.
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").itemData(1).toInt(), aldi->ListIndex())
        << "an entry knows its dealer";
    EXPECT_EQ(entries(ControlNamed<TOwnerDrawComboBox>(dialog, "comboGroup")),
              (QStringList{"[Keine]", "Backwaren", "Getränke"}));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboGroup").currentIndex(), 0);
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbEditDealer").isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ware zur Einkaufsliste hinzufügen"));
    EXPECT_FALSE(dialog.FavoriteMode());
}

TEST_F(ItemEditDlgTest, ItemSetAndReadSelectsEntriesByNameWithNoneForTheFirst)
{
    TItemEditDlg dialog(data, nullptr);
    // Dealer and group match by name in any letter case and read back in the entry's own spelling.
    // An empty name picks the none entry at 0 and reads back empty; an unknown name selects no
    // entry, -1, and also reads back empty. The edit-dealer button is usable only on a real
    // dealer's entry.
    const struct {
        const char *dealer;
        const char *group;
        int dealerEntry;
        int groupEntry;
        const char *dealerRead;
        const char *groupRead;
    } cases[] = {
        {"Lidl", "Getränke", 2, 2, "Lidl", "Getränke"},
        {"aldi", "BACKWAREN", 1, 1, "Aldi", "Backwaren"},
        {"", "", 0, 0, "", ""},
        {"Edeka", "Obst", -1, -1, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dealer);
        dialog.SetItem({QStringLiteral("Mehl"), QString::fromUtf8(c.group), QString::fromUtf8(c.dealer),
                        QStringLiteral("Type 405")});
        EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").currentIndex(), c.dealerEntry);
        EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboGroup").currentIndex(), c.groupEntry);
        EXPECT_EQ(ControlNamed<QToolButton>(dialog, "sbEditDealer").isEnabled(), c.dealerEntry > 0);
        const TShoppingItem read = dialog.Item();
        EXPECT_EQ(read.Name, QStringLiteral("Mehl"));
        EXPECT_EQ(read.Form, QStringLiteral("Type 405"));
        EXPECT_EQ(read.Dealer, QString::fromUtf8(c.dealerRead));
        EXPECT_EQ(read.Group, QString::fromUtf8(c.groupRead));
    }
}

TEST_F(ItemEditDlgTest, ChoosingAFoodNameFillsDealerGroupAndPrice)
{
    food(QStringLiteral("Mehl"), aldi, bakery, 0.89);
    food(QStringLiteral("Saft"), nullptr, drinks, 0);
    TItemEditDlg dialog(data, nullptr);
    ControlNamed<QLineEdit>(dialog, "editForm").setText(QStringLiteral("Type 405"));
    // Form and amount are set before the choice, to show that choosing a name leaves them alone.
    ControlNamed<TEnhancedEdit>(dialog, "editAmount").SetValue(2);
    chooseName(dialog, QStringLiteral("Mehl"));
    EXPECT_EQ(dialog.SelectedDealerName(), QStringLiteral("Aldi"));
    EXPECT_EQ(dialog.SelectedGroupName(), QStringLiteral("Backwaren"));
    EXPECT_DOUBLE_EQ(ControlNamed<TEnhancedEdit>(dialog, "editCost").Value(), 0.89);
    EXPECT_EQ(ControlNamed<QLineEdit>(dialog, "editForm").text(), QStringLiteral("Type 405")) << "form and amount stay";
    EXPECT_DOUBLE_EQ(ControlNamed<TEnhancedEdit>(dialog, "editAmount").Value(), 2);

    // A food without dealer and price: the first dealer entry and no price.
    chooseName(dialog, QStringLiteral("Saft"));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").currentIndex(), 0);
    EXPECT_EQ(dialog.SelectedGroupName(), QStringLiteral("Getränke"));
    // Saft's cost of 0 leaves the cost box empty rather than showing 0.
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editCost").text(), QString());
}

TEST_F(ItemEditDlgTest, ATypedNameThatIsNoFoodChangesNothing)
{
    food(QStringLiteral("Mehl"), aldi, bakery, 0.89);
    TItemEditDlg dialog(data, nullptr);
    dialog.SelectDealerName(QStringLiteral("Lidl"));
    ControlNamed<TEnhancedEdit>(dialog, "editCost").SetValue(3);
    ControlNamed<QComboBox>(dialog, "comboName").setFocus();
    // Zuckerwatte matches no food, so neither Return nor the button changes the dealer, group or
    // cost set before.
    ControlNamed<QComboBox>(dialog, "comboName").setEditText(QStringLiteral("Zuckerwatte"));
    QTest::keyClick(&ControlNamed<QComboBox>(dialog, "comboName"), Qt::Key_Return);
    ControlNamed<QToolButton>(dialog, "sbGetFoodData").click();
    EXPECT_EQ(dialog.SelectedDealerName(), QStringLiteral("Lidl"));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboGroup").currentIndex(), 0);
    EXPECT_DOUBLE_EQ(ControlNamed<TEnhancedEdit>(dialog, "editCost").Value(), 3);

    // The button takes a typed food name in any letter case.
    ControlNamed<QComboBox>(dialog, "comboName").setEditText(QStringLiteral("MEHL"));
    ControlNamed<QToolButton>(dialog, "sbGetFoodData").click();
    EXPECT_EQ(dialog.SelectedDealerName(), QStringLiteral("Aldi"));
}

TEST_F(ItemEditDlgTest, AFoodWhoseDealerIsNotInTheBoxLeavesNoDealerSelected)
{
    TItemEditDlg dialog(data, nullptr);
    // Dealer and group came after the dialog filled its boxes.
    TDealer *edeka = data.Dealers().AddNamed(QStringLiteral("Edeka"));
    TFoodGroup *fruit = data.FoodGroups().Add();
    fruit->SetName(QStringLiteral("Obst"));
    food(QStringLiteral("Apfel"), edeka, fruit, 2.5);
    ControlNamed<QComboBox>(dialog, "comboName").setEditText(QStringLiteral("Apfel"));
    ControlNamed<QToolButton>(dialog, "sbGetFoodData").click();
    // Both entries are missing from the boxes, so each box shows none at -1, yet the price is
    // still filled.
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").currentIndex(), -1);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboGroup").currentIndex(), -1);
    EXPECT_EQ(dialog.SelectedDealerName(), QString());
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbEditDealer").isEnabled());
    EXPECT_DOUBLE_EQ(ControlNamed<TEnhancedEdit>(dialog, "editCost").Value(), 2.5);
}

TEST_F(ItemEditDlgTest, FavouriteModeHidesTheAmountPanelShortensTheWindowAndHasItsOwnHelp)
{
    QStringList topics;
    // The router gets a callable that returns true and one that records each topic it is given.
    HelpRouter() = {[] { return true; }, [&topics](const QString &topic) { topics << topic; }};
    TItemEditDlg item(data, nullptr);
    TItemEditDlg favorite(data, nullptr);
    favorite.SetFavoriteMode(true);
    // Item first, then favourite, so topics fills in that order.
    for (TItemEditDlg *dialog : {&item, &favorite}) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QTest::keyClick(dialog, Qt::Key_F1);
    }
    EXPECT_TRUE(ControlNamed<QWidget>(item, "panelAmount").isVisible());
    EXPECT_FALSE(ControlNamed<QWidget>(favorite, "panelAmount").isVisible());
    // Hiding the panel shortens the favourite window by at least the panel's height, while the
    // width stays.
    EXPECT_GE(item.height() - favorite.height(), ControlNamed<QWidget>(item, "panelAmount").height());
    EXPECT_EQ(item.width(), favorite.width());
    EXPECT_EQ(topics, (QStringList{"Dlg_ItemEdit", "Dlg_Favorite"}));
    // Reset so no later test calls the lambda that holds topics, which ends with this test.
    HelpRouter() = {};
}

TEST_F(ItemEditDlgTest, AfterTheDealersDialogTheBoxStartsWithNoneAndKeepsItsDealer)
{
    int shown = 0;
    TDealer *renamed = nullptr;
    // Each run adds Edeka and, when renamed is set, deletes that dealer, so the box must be
    // rebuilt from the store.
    TestSlots().Fill(FoodSlots().EditDealers, [&](QWidget *) {
        ++shown;
        data.Dealers().AddNamed(QStringLiteral("Edeka"));
        if (renamed)
            data.Dealers().Delete(renamed->ListIndex());
        return true;
    });
    TItemEditDlg dialog(data, nullptr);
    // A kept dealer stays selected, none stays on the none entry, and a deleted dealer leaves no
    // entry selected, read here as empty.
    const struct {
        const char *selected;
        bool deleteIt;
        // None selected when empty.
        const char *afterwards;
    } cases[] = {
        {"Lidl", false, "Lidl"},
        {"", false, "[keiner]"},
        {"Aldi", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.selected);
        dialog.SelectDealerName(QString::fromUtf8(c.selected));
        // Only the Aldi case looks up a dealer to delete.
        renamed = c.deleteIt ? data.Dealers().FindByName(QString::fromUtf8(c.selected)) : nullptr;
        ControlNamed<QToolButton>(dialog, "sbEditDealers").click();
        EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").itemText(0), QStringLiteral("[keiner]"));
        // One entry per dealer plus the none entry.
        EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").count(), data.Dealers().Count() + 1)
            << "the new dealers are offered";
        const QString afterwards = QString::fromUtf8(c.afterwards);
        EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").currentIndex() >= 0
                      ? ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").currentText()
                      : QString(),
                  afterwards);
        EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").currentIndex() == 0,
                  afterwards == QStringLiteral("[keiner]"));
    }
    // The editor ran once per case.
    EXPECT_EQ(shown, 3);
}

TEST_F(ItemEditDlgTest, RenamingTheDealerInItsEditorKeepsItSelected)
{
    // Renames the dealer it is given and reports success.
    TestSlots().Fill(FoodSlots().EditDealer, [](TDealer &dealer, QWidget *) {
        dealer.SetName(QStringLiteral("Zumbrunnen"));
        return true;
    });
    TItemEditDlg dialog(data, nullptr);
    dialog.SelectDealerName(QStringLiteral("Aldi"));
    ASSERT_TRUE(ControlNamed<QToolButton>(dialog, "sbEditDealer").isEnabled());
    ControlNamed<QToolButton>(dialog, "sbEditDealer").click();
    // The box is sorted again after the rename, so Zumbrunnen moves behind Lidl to entry 2.
    EXPECT_EQ(entries(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer")),
              (QStringList{"[keiner]", "Lidl", "Zumbrunnen"}));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").currentIndex(), 2);
    EXPECT_EQ(dialog.SelectedDealerName(), QStringLiteral("Zumbrunnen"));

    // Cancelled in the editor: nothing changes.
    TestSlots().Fill(FoodSlots().EditDealer, [](TDealer &, QWidget *) { return false; });
    ControlNamed<QToolButton>(dialog, "sbEditDealer").click();
    EXPECT_EQ(dialog.SelectedDealerName(), QStringLiteral("Zumbrunnen"));
}

TEST_F(ItemEditDlgTest, SelectDealerFindsTheDealersEntryElseTheFirst)
{
    TItemEditDlg dialog(data, nullptr);
    dialog.SelectDealer(lidl);
    EXPECT_EQ(dialog.SelectedDealerName(), QStringLiteral("Lidl"));
    dialog.SelectDealer(nullptr);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").currentIndex(), 0);
    // A dealer added after the boxes were filled has no entry, so SelectDealer falls back to entry
    // 0. A food's missing dealer, by contrast, leaves no entry selected.
    TDealer *later = data.Dealers().AddNamed(QStringLiteral("Edeka"));
    dialog.SelectDealer(later);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(dialog, "comboDealer").currentIndex(), 0);
}
