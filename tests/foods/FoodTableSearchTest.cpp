/*
 * Checks searching, replacing, filtering and the similar-foods filter in the food table. The
 * fixture adds five foods whose table order differs from the tree's name order, then shows the
 * window. search and replace script the search dialog through answerSearchDialog before triggering
 * their command. Step style selects one hit at a time and enables search again. List style puts
 * the window in search mode showing all hits. Messages are compared with the three templates
 * below, with %1 filled by the searched text.
 */
#include "ControlLookup.h"
#include "FoodTableFixture.h"
#include "ModalTesting.h"

#include "controls/CheckListBox.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/RadioGroup.h"
#include "foods/FoodFilterDlg.h"
#include "foods/SearchFoodDlg.h"
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/FoodFilter.h"
#include "model/FoodValues.h"
#include "store/ResultList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The values are the item indices of the rgResultStyle radio group.
enum class TStyle { Step = 0, List = 1 };

// Brace-initialising with only a text searches the name field, step-wise, not whole-word, with an
// empty replacement.
struct SearchChoice {
    QString Text;
    QList<int> Fields{FieldCode::Name};
    TStyle Style = TStyle::Step;
    bool WholeWord = false;
    QString Replacement;
};

struct FoodTableSearchTest : FoodTableFixture {
    // Table order differs from the tree's name order: Apfelsaft comes first.
    void SetUp() override
    {
        FoodTableFixture::SetUp();
        addFood("Karotte", gemuese);
        addFood("Apfelsaft", obst);
        addFood("Apfel Apfel", obst);
        addFood("Eier mit Ei");
        addFood("Birne", obst);
        showWindow();
    }

    // Fills the search dialog that the next command opens and closes it with OK.
    static void answerSearchDialog(const SearchChoice &choice)
    {
        // The choice is captured by value because the lambda runs later, when the command shows
        // the dialog. A field row is ticked only if its item object is in Fields. Case sensitivity
        // is always switched off.
        ModalTesting::whenShown<TSearchFoodDlg>([choice](TSearchFoodDlg &dialog) {
            ControlNamed<QComboBox>(dialog, "comboSearchText").setEditText(choice.Text);
            ControlNamed<QComboBox>(dialog, "comboReplaceText").setEditText(choice.Replacement);
            for (int row = 0; row < ControlNamed<TCheckListBox>(dialog, "clbFields").count(); ++row)
                ControlNamed<TCheckListBox>(dialog, "clbFields")
                    .SetChecked(
                        row, choice.Fields.contains(ControlNamed<TCheckListBox>(dialog, "clbFields").ItemObject(row)));
            ControlNamed<QCheckBox>(dialog, "cbWholeWord").setChecked(choice.WholeWord);
            ControlNamed<QCheckBox>(dialog, "cbCaseSensitive").setChecked(false);
            ControlNamed<TRadioGroup>(dialog, "rgResultStyle").SetItemIndex(int(choice.Style));
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
    }
    void search(const SearchChoice &choice)
    {
        answerSearchDialog(choice);
        action("mItemBeaSuchen")->trigger();
    }
    void replace(const SearchChoice &choice)
    {
        answerSearchDialog(choice);
        action("mItemBeaErsetzen")->trigger();
    }
    bool searchAgainEnabled() const { return action("mItemBeaWeitersuchen")->isEnabled(); }
    // Sets the FieldCode::FirstNutrient value of the named food.
    void setCarbohydrates(const char *name, double milligrams)
    {
        food(name)->FoodValues().SetValue(FieldCode::FirstNutrient, milligrams);
    }
};

const QString NotInDatabase = QStringLiteral("Der Text \"%1\" wurde nicht in der Lebensmitteldatenbank gefunden.");
const QString NotAgain = QStringLiteral("Der Text \"%1\" wurde nicht noch einmal in der Liste gefunden.");
const QString NotInList = QStringLiteral("Der Text \"%1\" wurde nicht in der Liste gefunden.");

} // namespace

// The tree lists "Apfel Apfel" first, yet the first hit is Apfelsaft, added earlier to the table.
// The third search finds nothing after the two hits. It reports an error, disables search again
// and does not enter search mode.
TEST_F(FoodTableSearchTest, StepSearchGoesOnInTableOrder)
{
    ASSERT_EQ(shownNames().indexOf(QStringLiteral("Apfel Apfel")) < shownNames().indexOf(QStringLiteral("Apfelsaft")),
              true);
    EXPECT_FALSE(searchAgainEnabled());
    search({QStringLiteral("apfel")});
    EXPECT_EQ(selectedNames(), QStringList{QStringLiteral("Apfelsaft")});
    EXPECT_TRUE(searchAgainEnabled());
    EXPECT_TRUE(asked().isEmpty());

    action("mItemBeaWeitersuchen")->trigger();
    EXPECT_EQ(selectedNames(), QStringList{QStringLiteral("Apfel Apfel")});
    EXPECT_TRUE(searchAgainEnabled());

    action("mItemBeaWeitersuchen")->trigger();
    EXPECT_EQ(asked(), QStringList{NotAgain.arg(QStringLiteral("apfel"))});
    EXPECT_EQ(prompts.Asked().first().Kind, TMsgKind::Error);
    EXPECT_FALSE(searchAgainEnabled());
    EXPECT_FALSE(window->SearchMode());
}

// A list search first shows 2 hits. The failed step search reports the text but leaves those 2
// rows shown, while the result list is emptied.
TEST_F(FoodTableSearchTest, NothingFoundLeavesTheTreeAndEmptiesTheResults)
{
    search({QStringLiteral("Apfel"), {FieldCode::Name}, TStyle::List});
    ASSERT_TRUE(window->SearchMode());
    search({QStringLiteral("xyz")});
    EXPECT_EQ(asked(), QStringList{NotInDatabase.arg(QStringLiteral("xyz"))});
    EXPECT_EQ(shownNames().size(), 2);
    EXPECT_TRUE(data.ResultList().IsEmpty());
    EXPECT_FALSE(searchAgainEnabled());
}

// Under the Gemüse group filter, Birne is a hit that cannot be shown. The selection is cleared
// with no message, and search again stays enabled but asks nothing.
TEST_F(FoodTableSearchTest, AHitTheFilterHidesClearsTheSelectionAndSearchAgainDoesNothing)
{
    ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups")
        .setCurrentIndex(ControlNamed<TOwnerDrawComboBox>(*window, "comboGroups").findText(QStringLiteral("Gemüse")));
    window->ComboGroupsChange();
    ASSERT_EQ(shownNames(), QStringList{QStringLiteral("Karotte")});
    select({node("Karotte")});
    search({QStringLiteral("Birne")});
    EXPECT_TRUE(window->SelectedNodes().isEmpty());
    EXPECT_TRUE(searchAgainEnabled());
    action("mItemBeaWeitersuchen")->trigger();
    EXPECT_TRUE(asked().isEmpty());
    EXPECT_TRUE(searchAgainEnabled());
}

// List style switches the filter label and enables the reset button. It also disables search
// again, since every hit is already shown.
TEST_F(FoodTableSearchTest, ListSearchShowsTheHitsAndANewOneReplacesThem)
{
    search({QStringLiteral("Apfel"), {FieldCode::Name}, TStyle::List});
    EXPECT_TRUE(window->SearchMode());
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblFilter").text(), QStringLiteral("Suchergebnis"));
    EXPECT_TRUE(ControlNamed<QToolButton>(*window, "sbResetFilter").isEnabled());
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Apfel Apfel"), QStringLiteral("Apfelsaft")}));
    EXPECT_FALSE(searchAgainEnabled());

    search({QStringLiteral("Birne"), {FieldCode::Name}, TStyle::List});
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Birne")});
    EXPECT_EQ(selectedNames(), QStringList{QStringLiteral("Birne")});

    // A food found in two fields is listed once.
    food("Birne")->SetManufacturer(QStringLiteral("Birnenhof"));
    search({QStringLiteral("Birne"), {FieldCode::Name, FieldCode::Manufacturer}, TStyle::List});
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Birne")});
}

// Only the first match in a name changes: "Apfel Apfel" becomes "Birne Apfel". With whole words,
// "Ei" skips "Eier" and replaces the standalone "Ei". Each case rebuilds the table around the one
// food and Zitrone.
TEST_F(FoodTableSearchTest, ReplaceTakesTheFirstMatchOfEachNameCell)
{
    struct Case {
        const char *Before;
        SearchChoice Choice;
        const char *After;
    };
    const Case cases[] = {
        {"Apfelsaft", {QStringLiteral("saf"), {FieldCode::Name}, TStyle::Step, false, QStringLiteral("mos")},
         "Apfelmost"},
        {"Apfel Apfel", {QStringLiteral("Apfel"), {FieldCode::Name}, TStyle::Step, false, QStringLiteral("Birne")},
         "Birne Apfel"},
        {"Eier mit Ei", {QStringLiteral("Ei"), {FieldCode::Name}, TStyle::Step, true, QStringLiteral("X")},
         "Eier mit X"},
    };
    for (const Case &c : cases) {
        // The food alone in its group, whose row is collapsed.
        data.Foods().Clear();
        TFood *changed = addFood(c.Before, obst);
        addFood("Zitrone", obst);
        window->FillFoodList(false);
        window->MItemLstDatAlleClick(2);
        replace(c.Choice);
        // After replacing, the food is selected, its cell shows the new name and its group row is
        // expanded.
        EXPECT_EQ(changed->Name(), QString::fromUtf8(c.After)) << c.Before;
        EXPECT_EQ(selectedNames(), QStringList{changed->Name()}) << c.Before;
        const QModelIndex row = window->Tree().FindFoodNode(*changed);
        EXPECT_EQ(window->Tree().GetCellText(row), changed->Name()) << c.Before;
        EXPECT_TRUE(ControlNamed<TFoodTreeView>(*window, "vtFoods").isExpanded(row.parent())) << c.Before;
    }
    EXPECT_TRUE(asked().isEmpty());
}

// A dealer replacement is taken only if a dealer with that name exists. "Laden" does not, so Birne
// keeps Markt, the search text is reported and nothing is selected.
TEST_F(FoodTableSearchTest, GroupAndDealerCellsTakeOnlyExistingNames)
{
    TDealer *markt = data.Dealers().Add();
    markt->SetName(QStringLiteral("Markt"));
    TDealer *laden = data.Dealers().Add();
    laden->SetName(QStringLiteral("Bioladen"));
    food("Birne")->SetDealer(markt);
    const SearchChoice unknownDealer{QStringLiteral("Markt"), {FieldCode::Dealer}, TStyle::Step, false,
                                     QStringLiteral("Laden")};
    replace(unknownDealer);
    EXPECT_EQ(food("Birne")->Dealer(), markt);
    EXPECT_EQ(asked(), QStringList{NotInList.arg(QStringLiteral("Markt"))});
    EXPECT_TRUE(window->SelectedNodes().isEmpty());

    prompts.Clear();
    // "bioladen" finds Bioladen regardless of case, so the replacement goes through without a
    // message.
    replace({QStringLiteral("Markt"), {FieldCode::Dealer}, TStyle::Step, false, QStringLiteral("bioladen")});
    EXPECT_EQ(food("Birne")->Dealer(), laden);
    EXPECT_TRUE(asked().isEmpty());

    // Obst to Gemüse moves the foods, Obst to Nuss leaves them.
    replace({QStringLiteral("Obst"), {FieldCode::Group}, TStyle::Step, false, QStringLiteral("Nuss")});
    EXPECT_EQ(food("Birne")->Group(), obst);
    prompts.Clear();
    replace({QStringLiteral("Obst"), {FieldCode::Group}, TStyle::Step, false, QStringLiteral("gemüse")});
    EXPECT_EQ(food("Birne")->Group(), gemuese);
    EXPECT_EQ(food("Apfelsaft")->Group(), gemuese);
    EXPECT_EQ(selectedNames().size(), 3);
    EXPECT_TRUE(asked().isEmpty());
}

TEST_F(FoodTableSearchTest, FilterDialogStoresTheFilterAndTheResetShowsTheWholeTable)
{
    // The filter dialog must open with an active filter. Each call queues one dialog answer that
    // sets only the name.
    const auto nameFilter = [](const char *name) {
        ModalTesting::whenShown<TFoodFilterDlg>([name](TFoodFilterDlg &dialog) {
            EXPECT_TRUE(dialog.Filter().Active());
            ControlNamed<QLineEdit>(dialog, "editName").setText(QString::fromUtf8(name));
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
    };
    nameFilter("Birne");
    ControlNamed<QToolButton>(*window, "sbFilter").click();
    EXPECT_TRUE(data.Foods().Filter().Active());
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Birne")});
    EXPECT_TRUE(ControlNamed<QToolButton>(*window, "sbResetFilter").isEnabled());
    EXPECT_TRUE(action("mItemLstFilterZuruecksetzen")->isEnabled());

    // In search mode the new name is stored in the filter, but the hits stay shown.
    search({QStringLiteral("Apfel"), {FieldCode::Name}, TStyle::List});
    ASSERT_TRUE(window->SearchMode());
    nameFilter("Karotte");
    action("mItemLstFilter")->trigger();
    EXPECT_EQ(data.Foods().Filter().Name(), QStringLiteral("Karotte"));
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Apfel Apfel"), QStringLiteral("Apfelsaft")}));

    // The reset ends search mode, deactivates the filter and shows all 5 foods. Both reset
    // controls are disabled afterwards.
    ControlNamed<QToolButton>(*window, "sbResetFilter").click();
    EXPECT_FALSE(window->SearchMode());
    EXPECT_FALSE(data.Foods().Filter().Active());
    EXPECT_EQ(shownNames().size(), 5);
    EXPECT_FALSE(ControlNamed<QToolButton>(*window, "sbResetFilter").isEnabled());
    EXPECT_FALSE(action("mItemLstFilterZuruecksetzen")->isEnabled());
}

TEST_F(FoodTableSearchTest, ACancelledFilterDialogChangesNothing)
{
    ModalTesting::whenShown<TFoodFilterDlg>([](TFoodFilterDlg &dialog) {
        ControlNamed<QLineEdit>(dialog, "editName").setText(QStringLiteral("Birne"));
        ControlNamed<QPushButton>(dialog, "btnCancel").click();
    });
    action("mItemLstFilter")->trigger();
    EXPECT_FALSE(data.Foods().Filter().Active());
    EXPECT_EQ(shownNames().size(), 5);
}

TEST_F(FoodTableSearchTest, SimilarFoodsLieWithinTheSetShare)
{
    Settings.FoodValueSimilarity = 10;
    setCarbohydrates("Birne", 200);
    setCarbohydrates("Apfelsaft", 180);
    setCarbohydrates("Apfel Apfel", 220);
    setCarbohydrates("Karotte", 179.9);
    setCarbohydrates("Eier mit Ei", 220.1);
    window->FocusFood(food("Birne"));
    item("menuListSimilar", "Kohlenhydrate")->trigger();
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Apfel Apfel"), QStringLiteral("Apfelsaft"),
                                         QStringLiteral("Birne")}));
    EXPECT_EQ(selectedNames(), QStringList{QStringLiteral("Birne")});
    EXPECT_TRUE(ControlNamed<TFoodTreeView>(*window, "vtFoods").isExpanded(groupNode(obst)));
    EXPECT_TRUE(ControlNamed<QToolButton>(*window, "sbResetFilter").isEnabled());

    // Nothing of the nutrient: neither bound applies.
    setCarbohydrates("Birne", 0);
    item("popupSimilar", "Kohlenhydrate")->trigger();
    EXPECT_EQ(shownNames().size(), 5);
    EXPECT_TRUE(data.Foods().Filter().Active());
}

// In search mode the similar filter is only stored, so the hits shown stay the same. Without a
// focused food the command leaves the filter inactive.
TEST_F(FoodTableSearchTest, SimilarFoodsInSearchResultModeOnlyStoreTheFilter)
{
    setCarbohydrates("Birne", 200);
    search({QStringLiteral("i"), {FieldCode::Name}, TStyle::List});
    ASSERT_TRUE(window->SearchMode());
    const QStringList hits = shownNames();
    window->FocusFood(food("Birne"));
    item("menuListSimilar", "Kohlenhydrate")->trigger();
    EXPECT_EQ(shownNames(), hits);
    EXPECT_TRUE(data.Foods().Filter().Active());
    window->MItemLstFilterZuruecksetzenClick();
    EXPECT_EQ(shownNames().size(), 5);
    // Without a focused food nothing happens.
    window->FocusFood(nullptr);
    item("menuListSimilar", "Kohlenhydrate")->trigger();
    EXPECT_FALSE(data.Foods().Filter().Active());
}
