/*
 * Calls the food slots registered by RegisterFoodWindows, with scripted handlers for each dialog
 * they open, and checks what comes back through the request or the return value. The fixture
 * installs its own data with three foods, Zucker and Salz at zero stock, and in TearDown empties
 * the test slots and unsets the data. The tests cover the allergens dialog in food and recipe
 * mode, choosing one food through a filter, and confirming the foods with empty stock.
 */
#include "ControlLookup.h"
#include "FoodDialogFixture.h"
#include "ModalTesting.h"
#include "StoreTestSupport.h"
#include "TestSlots.h"

#include "controls/CheckListBox.h"
#include "controls/RadioGroup.h"
#include "foods/AllergensDlg.h"
#include "foods/FoodSelectDlg.h"
#include "foods/FoodWindows.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

struct FoodChoiceSlotsTest : FoodDialogFixture {
    SettingsGuard guard;
    TData data;
    // Keeps the registration returned in SetUp for the fixture's lifetime.
    TWindowSlotScope registered;

    void SetUp() override
    {
        FoodDialogFixture::SetUp();
        // Gives the slots this fixture's data to work on. TearDown resets it to null before the
        // base fixture tears down.
        SetData(&data);
        registered = RegisterFoodWindows(WindowSlots());
        // Zucker and Salz are used up.
        for (const auto &[name, stock] : {std::pair{"Zucker", 0.0}, std::pair{"Mehl", 500.0}, std::pair{"Salz", 0.0}}) {
            // The foods go in as Zucker, Mehl, Salz, so Salz is at position 2, the value the
            // choice and empty-stock slots return.
            TFood *food = data.Foods().Add();
            food->SetName(QString::fromLatin1(name));
            food->SetStock(stock);
        }
    }
    void TearDown() override
    {
        TestSlots().Empty();
        SetData(nullptr);
        FoodDialogFixture::TearDown();
    }
};

} // namespace

TEST_F(FoodChoiceSlotsTest, AllergensOfFoodsComeBackAfterOk)
{
    ModalTesting::whenShown<TAllergensDlg>([](TAllergensDlg &dialog) {
        EXPECT_EQ(dialog.Mode(), TAllergensMode::Foods);
        EXPECT_TRUE(ControlNamed<QLabel>(dialog, "imgFood").isVisible());
        EXPECT_FALSE(ControlNamed<QLabel>(dialog, "imgRecipe").isVisible());
        // The dialog starts from the request: allergens 0x0012, and Replace shown as action index
        // 2.
        EXPECT_EQ(dialog.GetAllergens().bits(), 0x0012);
        EXPECT_EQ(ControlNamed<TRadioGroup>(dialog, "rgAction").ItemIndex(), 2);
        // Checking item 15 adds bit 15, turning 0x0012 into 0x8012. Action button 1 stands for
        // Remove.
        ControlNamed<TCheckListBox>(dialog, "clAllergens").item(15)->setCheckState(Qt::Checked);
        ControlNamed<TRadioGroup>(dialog, "rgAction").Button(1)->click();
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    TAllergensRequest request{.Mode = TAllergensMode::Foods, .Allergens = 0x0012, .Action = TSetAction::Replace};
    // OK returns true and writes both allergens and action back into the request.
    EXPECT_TRUE(FoodSlots().EditAllergens(request, &opener));
    EXPECT_EQ(request.Allergens, 0x8012);
    EXPECT_EQ(request.Action, TSetAction::Remove);
}

TEST_F(FoodChoiceSlotsTest, AllergensStayAfterCancelAndInViewOnlyMode)
{
    for (const bool viewOnly : {false, true}) {
        // Recipe mode shows the recipe picture. The dialog is left with Close in view-only mode
        // and with Cancel otherwise, and both return false with the request's allergens unchanged.
        ModalTesting::whenShown<TAllergensDlg>([viewOnly](TAllergensDlg &dialog) {
            EXPECT_TRUE(ControlNamed<QLabel>(dialog, "imgRecipe").isVisible());
            ControlNamed<QToolButton>(dialog, "sbCheckSelectedGroups").click();
            (viewOnly ? &ControlNamed<QPushButton>(dialog, "btnClose")
                      : &ControlNamed<QPushButton>(dialog, "btnCancel"))
                ->click();
        });
        TAllergensRequest request{.Mode = TAllergensMode::Recipes, .ViewOnly = viewOnly, .Allergens = 0x0001};
        EXPECT_FALSE(FoodSlots().EditAllergens(request, &opener));
        EXPECT_EQ(request.Allergens, 0x0001);
    }
}

TEST_F(FoodChoiceSlotsTest, ChooseFoodGivesTheChosenFoodsPosition)
{
    ModalTesting::whenShown<TFoodSelectDlg>([](TFoodSelectDlg &dialog) {
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblRecipeName").text(), QStringLiteral("Brotteig"));
        // The lower-case filter leaves only Salz. OK returns its position 2 in the food list.
        ControlNamed<QLineEdit>(dialog, "editFilter").setText(QStringLiteral("salz"));
        ASSERT_EQ(ControlNamed<QListWidget>(dialog, "lbFoods").count(), 1);
        ControlNamed<QListWidget>(dialog, "lbFoods").item(0)->setSelected(true);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    EXPECT_EQ(FoodSlots().ChooseFood(QStringLiteral("Brotteig"), QColor(Qt::yellow), &opener), 2);

    ModalTesting::whenShown<TFoodSelectDlg>(
        [](TFoodSelectDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnCancel").click(); });
    // Cancel returns -1.
    EXPECT_EQ(FoodSlots().ChooseFood(QStringLiteral("Brotteig"), QColor(), &opener), -1);
}

TEST_F(FoodChoiceSlotsTest, EmptyStocksAreConfirmedByEachFormsButton)
{
    // The shopping list form ends with OK or Cancel, the other form, titled for empty stocks, with
    // Add or Close. Both empty foods are listed in name order, so row 0 is Salz, food position 2.
    const struct {
        bool shoppingListForm;
        const char *button;
        std::vector<int> ticked;
    } cases[] = {
        {true, "btnOK", {2}},
        {true, "btnCancel", {}},
        {false, "btnAdd", {2}},
        {false, "btnClose", {}},
    };
    for (const auto &c : cases) {
        ModalTesting::whenShown<TFoodSelectDlg>([&c](TFoodSelectDlg &dialog) {
            EXPECT_EQ(dialog.windowTitle() == QStringLiteral("Leere Lebensmittel-Vorr\u00E4te"), !c.shoppingListForm);
            ASSERT_EQ(ControlNamed<TCheckListBox>(dialog, "clbFoods").count(), 2);
            ControlNamed<TCheckListBox>(dialog, "clbFoods").item(0)->setCheckState(Qt::Checked);
            child<QPushButton>(dialog, c.button)->click();
        });
        // Starting at {7} shows the slot replaces the vector's content: confirming gives {2},
        // Cancel or Close gives none. The return is 2 in every case, the number of empty-stock
        // foods.
        std::vector<int> ticked{7};
        EXPECT_EQ(FoodSlots().ChooseEmptyStockFoods(c.shoppingListForm, ticked, &opener), 2) << c.button;
        EXPECT_EQ(ticked, c.ticked) << c.button;
    }
}

TEST_F(FoodChoiceSlotsTest, NoEmptyStocksShowNothing)
{
    // With stock given to Zucker and Salz, no food is empty. No handler is queued, and the slot
    // returns 0 with the vector left empty.
    data.Foods().Items(0)->SetStock(100);
    data.Foods().Items(2)->SetStock(100);
    std::vector<int> ticked;
    EXPECT_EQ(FoodSlots().ChooseEmptyStockFoods(true, ticked, &opener), 0);
    EXPECT_TRUE(ticked.empty());
}
