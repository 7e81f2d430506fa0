/*
 * Tests the food table's batch commands, which change every marked food at once. They cover group
 * and dealer assignment, kind, manufacturer and trademark prompts, consistency, the price factor,
 * energy, stock, flags, allergens and nutrient values. FoodTableFixture supplies the data, the
 * Obst and Gemüse groups, row lookup, selection, action and menu access, and the scripted prompts.
 * SetUp adds one dealer and four foods and then shows the window. Prompt answers are queued with
 * prompts.Answer before the command is triggered and read back through prompts.Asked. Dialogs are
 * driven by a ModalTesting::whenShown handler registered before the trigger. Tick marks of
 * sub-menus are read only after open() has let the menu set them.
 */
#include "ControlLookup.h"
#include "FoodTableFixture.h"
#include "ModalTesting.h"

#include "controls/CheckListBox.h"
#include "controls/EnhancedEdit.h"
#include "controls/RadioGroup.h"
#include "foods/AllergensDlg.h"
#include "foods/DealerDlg.h"
#include "foods/FoodCostDlg.h"
#include "foods/FoodFlagsDlg.h"
#include "foods/FoodStockDlg.h"
#include "foods/FoodValueDlg.h"
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/FoodValues.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {

struct FoodTableBatchTest : FoodTableFixture {
    // The only dealer, so the dealer sub-menus hold "Keiner" plus this one entry.
    TDealer *markt = nullptr;

    void SetUp() override
    {
        FoodTableFixture::SetUp();
        markt = data.Dealers().Add();
        markt->SetName(QStringLiteral("Markt"));
        // Birne and Apfel share the Obst group and the kind Kernobst, Karotte is in Gemüse, and
        // Zitrone has no group.
        addFood("Birne", obst, "Kernobst");
        addFood("Apfel", obst, "Kernobst");
        addFood("Karotte", gemuese);
        addFood("Zitrone");
        // Shown after the foods exist so the tree is filled with them.
        showWindow();
    }

    // Opens the sub-menu as the user would before choosing in it.
    void open(const char *menuName)
    {
        // Popping the menu up lets it set its tick marks; it is hidden at once so no open menu
        // lingers into the next step.
        menu(menuName)->popup(QPoint());
        menu(menuName)->hide();
    }
    // The caption of the ticked item of a sub-menu, empty when none is.
    QString ticked(const char *menuName) const
    {
        // Returns the first checked entry's caption, so with an exclusive group this is the one
        // tick; with none ticked the result is an empty QString.
        for (const QAction *entry : menu(menuName)->actions()) {
            if (entry->isChecked())
                return entry->text();
        }
        return {};
    }
};

} // namespace

TEST_F(FoodTableBatchTest, BatchItemsFollowTheSelection)
{
    struct Case {
        const char *What;
        QList<QModelIndex> Selected;
        bool MainMenu, Popup, ShowValues;
    };
    // A group row enables the main-menu batch items but not the popup's, and showing values needs
    // a food row in front: with the Gemüse row passed first it stays off, even though a food is
    // marked too.
    const Case cases[] = {
        {"nothing", {}, false, false, false},
        {"one food", {node("Birne")}, true, true, true},
        {"a group", {groupNode(obst)}, true, false, true},
        {"a group row first, then a food", {groupNode(gemuese), node("Birne")}, true, false, false},
    };
    for (const Case &c : cases) {
        // Each case replaces the selection completely, so cases do not carry over.
        select(c.Selected);
        for (const char *name : {"mItemLebGattung", "mItemLebHersteller", "mItemLebMarke", "mItemLebPreis",
                                 "mItemLebEigenschaften", "mItemLebAllergene"})
            EXPECT_EQ(action(name)->isEnabled(), c.MainMenu) << c.What << " " << name;
        for (const char *name : {"menuFoodGroup", "menuFoodDealer", "menuFoodCharacter", "menuFoodEnergy",
                                 "menuFoodNutrients", "menuFoodStock"})
            EXPECT_EQ(menu(name)->isEnabled(), c.MainMenu) << c.What << " " << name;
        EXPECT_EQ(action("mItemLebNaehrAnzeigen")->isEnabled(), c.ShowValues) << c.What;
        // The popup's enabled states are computed when it opens, so it is opened before checking
        // and closed so the next case starts without it.
        openPopup();
        EXPECT_EQ(action("mItemLebGattung")->isEnabled(), c.Popup) << c.What;
        for (const char *name : {"popupGroup", "popupDealer", "popupCharacter", "popupEnergy", "popupNutrients",
                                 "popupStock"})
            EXPECT_EQ(menu(name)->isEnabled(), c.Popup) << c.What << " " << name;
        closePopup();
    }
}

TEST_F(FoodTableBatchTest, GroupAndDealerItemsAssignAndTickTheFocusedFoods)
{
    select({node("Zitrone"), node("Karotte")});
    // Assigning through the main-menu item changes both marked foods, including Zitrone, which had
    // no group.
    item("menuFoodGroup", "Obst")->trigger();
    EXPECT_EQ(food("Zitrone")->Group(), obst);
    EXPECT_EQ(food("Karotte")->Group(), obst);
    // The tree was filled again and keeps the first selected food, Karotte of the group sorted first.
    EXPECT_EQ(window->Tree().FindFoodNode(*food("Zitrone")).parent(), groupNode(obst));
    // Although Zitrone was passed to select first, Karotte is kept because, in the refilled tree,
    // it sits under Gemüse, which sorts before Obst.
    EXPECT_EQ(selectedNames(), QStringList{QStringLiteral("Karotte")});
    select({node("Zitrone")});
    open("menuFoodGroup");
    // The tick shows the focused food's present group, Obst.
    EXPECT_EQ(ticked("menuFoodGroup"), QStringLiteral("Obst"));

    // A popup item assigns just like the main-menu one, and its tick follows the same food.
    item("popupDealer", "Markt")->trigger();
    EXPECT_EQ(food("Zitrone")->Dealer(), markt);
    open("popupDealer");
    EXPECT_EQ(ticked("popupDealer"), QStringLiteral("Markt"));
    // "Keiner" clears the dealer, and "Keine" below clears the group; both leave nullptr.
    item("menuFoodDealer", "Keiner")->trigger();
    EXPECT_EQ(food("Zitrone")->Dealer(), nullptr);

    item("menuFoodGroup", "Keine")->trigger();
    EXPECT_EQ(food("Zitrone")->Group(), nullptr);
}

TEST_F(FoodTableBatchTest, GroupItemTicksByTheListPositionAfterAGroupWasDeleted)
{
    select({groupNode(obst)});
    // Deleting Obst leaves only Gemüse, so every group shifts to a new list position.
    window->MItemLebGruppeLoeschenClick();
    ASSERT_EQ(data.FoodGroups().Count(), 1);
    window->FocusFood(food("Karotte"));
    open("menuFoodGroup");
    // Karotte's group is still ticked after the list shrank, so the tick is found from the group's
    // present position.
    EXPECT_EQ(ticked("menuFoodGroup"), QStringLiteral("Gemüse"));
    // The items carry the groups' present positions.
    window->FocusFood(food("Zitrone"));
    // Choosing the item assigns the group at its present position, not the one it had before the
    // deletion.
    item("menuFoodGroup", "Gemüse")->trigger();
    EXPECT_EQ(food("Zitrone")->Group(), gemuese);
}

TEST_F(FoodTableBatchTest, KindManufacturerAndTrademarkAskWithTheKnownValues)
{
    // Kinds come sorted, manufacturers in table order; the start is the first marked food's.
    food("Zitrone")->SetKind(QStringLiteral("Agrumen"));
    food("Karotte")->SetKind(QStringLiteral("Wurzel"));
    food("Apfel")->SetManufacturer(QStringLiteral("Zeller Hof"));
    food("Karotte")->SetManufacturer(QStringLiteral("Bauer Adam"));
    // Each case names the command, the field code it writes, the prompt texts, the offered choices
    // and the value the prompt starts with.
    struct Case {
        const char *Action;
        int Code;
        const char *Caption, *Label;
        QStringList Choices;
        const char *Start;
    };
    // The kind choices are the distinct kinds, sorted; Kernobst comes from Birne and Apfel. The
    // manufacturers follow table order, so Apfel's "Zeller Hof" comes before Karotte's "Bauer
    // Adam". With no trademarks the list is empty. The start is Karotte's value, although Zitrone
    // is passed to select first.
    const Case cases[] = {
        {"mItemLebGattung", FieldCode::Kind, "Gattung ändern", "Gattung:",
         {QStringLiteral("Agrumen"), QStringLiteral("Kernobst"), QStringLiteral("Wurzel")}, "Wurzel"},
        {"mItemLebHersteller", FieldCode::Manufacturer, "Hersteller ändern", "Hersteller:",
         {QStringLiteral("Zeller Hof"), QStringLiteral("Bauer Adam")}, "Bauer Adam"},
        {"mItemLebMarke", FieldCode::Trademark, "Handelsmarke ändern", "Handelsmarke:", {}, ""},
    };
    for (const Case &c : cases) {
        prompts.Clear();
        select({node("Zitrone"), node("Karotte")});
        // A 300-character answer, to check that the stored text is cut.
        prompts.Answer(TModalResult::mrOk, QString(300, QLatin1Char('n')));
        action(c.Action)->trigger();
        ASSERT_EQ(prompts.Asked().size(), 1) << c.Action;
        const TPromptRecord &asked = prompts.Asked().first();
        EXPECT_EQ(asked.What, TPromptKind::InputCombo) << c.Action;
        EXPECT_EQ(asked.Caption, QString::fromUtf8(c.Caption)) << c.Action;
        EXPECT_EQ(asked.Text, QString::fromUtf8(c.Label)) << c.Action;
        EXPECT_TRUE(asked.Editable) << c.Action;
        EXPECT_EQ(asked.Items, c.Choices) << c.Action;
        EXPECT_EQ(asked.Value, QString::fromUtf8(c.Start)) << c.Action;
        for (const char *name : {"Zitrone", "Karotte"})
            EXPECT_EQ(food(name)->GetFieldText(c.Code), QString(255, QLatin1Char('n'))) << c.Action << name;
        // Birne is not marked and keeps its kind.
        EXPECT_EQ(food("Birne")->Kind(), QStringLiteral("Kernobst")) << c.Action;
    }
    // The new kind shows as a kind row.
    EXPECT_TRUE(window->Tree().FindKindNode({}, QString(255, QLatin1Char('n'))).isValid());
}

TEST_F(FoodTableBatchTest, ConsistencyGoesToTheSelectedFoodRowsAndIsTicked)
{
    select({node("Birne"), node("Zitrone")});
    action("mItemLebKonFluessig")->trigger();
    // The consistency item goes to each selected food row; Apfel, not selected, stays unknown.
    EXPECT_EQ(food("Birne")->Character(), TSubstanceCharacter::chFluid);
    EXPECT_EQ(food("Zitrone")->Character(), TSubstanceCharacter::chFluid);
    EXPECT_EQ(food("Apfel")->Character(), TSubstanceCharacter::chUnknown);
    food("Birne")->SetCharacter(TSubstanceCharacter::chSolid);
    // Selecting again refreshes the tick marks: Fest is ticked for Birne's value and Fluessig is
    // not ticked for Zitrone's.
    select({node("Birne"), node("Zitrone")});
    EXPECT_TRUE(action("mItemLebKonFest")->isChecked());
    EXPECT_FALSE(action("mItemLebKonFluessig")->isChecked());
}

TEST_F(FoodTableBatchTest, PriceFactorIsAppliedOncePerFood)
{
    food("Birne")->SetCostPerUnit(2.0);
    food("Apfel")->SetCostPerUnit(3.0);
    // Birne is reached both through its marked row and through the marked Obst group, yet it must
    // change only once.
    select({groupNode(obst), node("Birne")});
    // The dialog starts with the factor 1; "1,1" uses the comma as decimal separator, as the cell
    // texts do.
    ModalTesting::whenShown<TFoodCostDlg>([](TFoodCostDlg &dialog) {
        EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editFactor").Value(), 1.0);
        ControlNamed<TEnhancedEdit>(dialog, "editFactor").setText(QStringLiteral("1,1"));
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    action("mItemLebPreis")->trigger();
    // 2.0 × 1.1 = 2.2, not 2.0 × 1.1 × 1.1 = 2.42; Apfel, reached only through the group, goes
    // from 3.0 to 3.3.
    EXPECT_NEAR(food("Birne")->CostPerUnit(), 2.2, 1e-9);
    EXPECT_NEAR(food("Apfel")->CostPerUnit(), 3.3, 1e-9);
    EXPECT_EQ(food("Birne")->GetFieldText(FieldCode::CostPerUnit), QStringLiteral("2,20 €"));
}

TEST_F(FoodTableBatchTest, EnergyPromptInTheShownUnit)
{
    // Scale 1 shows energy in kCal; the stored value stays in kJ, so Birne's 418.68 kJ shows as
    // 418.68 / 4.1868 = 100.
    Settings.CaloricScale = 1;
    EnergyUnitText = QStringLiteral("kCal");
    food("Birne")->SetCaloricValue(418.68);
    select({node("Apfel"), node("Birne")});
    struct Case {
        const char *Entered;
        const char *Shown;
        double Stored;
    };
    // A number is read as every typed number is.
    const Case cases[] = {{"50", "100", 209.34}, {"1 1/2", "50", 1.5 * 4.1868}, {"100", "2", 418.68}};
    for (const Case &c : cases) {
        prompts.Clear();
        prompts.Answer(TModalResult::mrOk, QString::fromUtf8(c.Entered));
        action("mItemLebBrennwertBearbeiten")->trigger();
        ASSERT_EQ(prompts.Asked().size(), 1) << c.Entered;
        EXPECT_EQ(prompts.Asked().first().Caption, QStringLiteral("Brennwert bearbeiten"));
        EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Brennwert der markierten Lebensmittel (in kCal):"));
        EXPECT_EQ(prompts.Asked().first().Value, QString::fromUtf8(c.Shown)) << c.Entered;
        // Only Birne is checked per case; Apfel is checked at the end and holds the same last
        // value, 418.68.
        EXPECT_NEAR(food("Birne")->CaloricValue(), c.Stored, 1e-9) << c.Entered;
    }
    EXPECT_NEAR(food("Apfel")->CaloricValue(), 418.68, 1e-9);
    // Column 8 holds the energy cell, rendered in the chosen unit.
    EXPECT_EQ(window->Tree().GetCellText(node("Birne").siblingAtColumn(8)), QStringLiteral("100 kCal"));
    // EnergyUnitText is restored so later tests see the kJ text.
    EnergyUnitText = QStringLiteral("kJ");
}

// An energy no food can hold, in the unit shown, or a text that holds no number
// is refused with the range and asked for again as typed; a cancelled second
// prompt changes nothing.
TEST_F(FoodTableBatchTest, EnergyBeyondWhatFoodCanHoldIsAskedForAgain)
{
    food("Birne")->SetCaloricValue(400);
    select({node("Birne")});
    struct Case {
        int Scale;
        const char *Entered;
        const char *Message;
        const char *Corrected; // none: the second prompt is cancelled
        double Stored;
    };
    // Scale 0 works in kJ with an upper bound of 4.000; scale 1 works in kCal, where 4000 / 4.1868
    // ≈ 955.4 gives the bound 955. The Stored values carry over: the cancelled cases keep what the
    // case before stored, 3000 and 500 × 4.1868. "½" is accepted as 0.5 kCal.
    const Case cases[] = {
        {0, "1E+30", "Bitte eine Zahl zwischen 0 und 4.000 eingeben.", "3000", 3000},
        {0, "-5", "Bitte eine Zahl zwischen 0 und 4.000 eingeben.", nullptr, 3000},
        {1, "1000", "Bitte eine Zahl zwischen 0 und 955 eingeben.", "500", 500 * 4.1868},
        {1, "2-3", "Bitte eine Zahl zwischen 0 und 955 eingeben.", nullptr, 500 * 4.1868},
        {1, "abc", "Bitte eine Zahl zwischen 0 und 955 eingeben.", "½", 0.5 * 4.1868},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Entered);
        Settings.CaloricScale = c.Scale;
        EnergyUnitText = c.Scale ? QStringLiteral("kCal") : QStringLiteral("kJ");
        prompts.Clear();
        // Three answers are queued in order: the bad input, an OK for the range message and then
        // either a corrected input or a cancel.
        prompts.Answer(TModalResult::mrOk, QString::fromUtf8(c.Entered));
        prompts.Answer(TModalResult::mrOk);
        if (c.Corrected)
            prompts.Answer(TModalResult::mrOk, QString::fromUtf8(c.Corrected));
        else
            prompts.Answer(TModalResult::mrCancel);
        action("mItemLebBrennwertBearbeiten")->trigger();
        // Input, message and re-input: exactly three prompts, whether the second input is taken or
        // cancelled.
        ASSERT_EQ(prompts.Asked().size(), 3);
        EXPECT_EQ(prompts.Asked().at(1).What, TPromptKind::Message);
        EXPECT_EQ(prompts.Asked().at(1).Text, QString::fromUtf8(c.Message));
        EXPECT_EQ(prompts.Asked().at(2).What, TPromptKind::InputText);
        // The second input prompt starts with the rejected text exactly as it was typed.
        EXPECT_EQ(prompts.Asked().at(2).Value, QString::fromUtf8(c.Entered));
        EXPECT_NEAR(food("Birne")->CaloricValue(), c.Stored, 1e-9);
    }
    EnergyUnitText = QStringLiteral("kJ");
}

TEST_F(FoodTableBatchTest, ValuesGivenToggleSetsOrClearsTheEnergy)
{
    // -1 means no values are given; Apfel has a value that the switching on must not overwrite.
    food("Birne")->SetCaloricValue(-1);
    food("Apfel")->SetCaloricValue(200);
    select({node("Birne"), node("Apfel")});
    QAction *given = action("mItemLebBrennwertVorhanden");
    // Not ticked while the marked foods include one with no values.
    EXPECT_FALSE(given->isChecked());
    given->trigger();
    // Switching on gives Birne 0 but keeps Apfel's 200.
    EXPECT_EQ(food("Birne")->CaloricValue(), 0.0);
    EXPECT_EQ(food("Apfel")->CaloricValue(), 200.0);
    EXPECT_TRUE(given->isChecked());
    given->trigger();
    // Switching off sets every marked food to -1, dropping Apfel's 200 as well.
    EXPECT_EQ(food("Birne")->CaloricValue(), -1.0);
    EXPECT_EQ(food("Apfel")->CaloricValue(), -1.0);

    // Without marked foods only the check mark changes.
    select({});
    EXPECT_TRUE(given->isChecked());
    // With nothing marked, the trigger only flips the check mark; Zitrone, never marked, keeps 0.
    given->trigger();
    EXPECT_FALSE(given->isChecked());
    EXPECT_EQ(food("Zitrone")->CaloricValue(), 0.0);
}

TEST_F(FoodTableBatchTest, KeepStockAndStockAmount)
{
    food("Birne")->SetStock(200);
    food("Apfel")->SetStockUnit(TStockUnit::Kilogram);
    food("Apfel")->SetStock(2);
    // Zitrone keeps no stock; Birne keeps 200 in the default unit, which the dialog below shows as
    // gram.
    food("Zitrone")->SetStock(-1);
    select({node("Birne"), node("Zitrone")});
    QAction *kept = action("mItemLebVorVerwalten");
    EXPECT_FALSE(kept->isChecked());
    kept->trigger();
    // Switching on gives Zitrone a stock of 0 and leaves Birne's 200 alone; switching off sets
    // both marked foods to -1.
    EXPECT_EQ(food("Zitrone")->Stock(), 0.0);
    EXPECT_EQ(food("Birne")->Stock(), 200.0);
    kept->trigger();
    EXPECT_EQ(food("Zitrone")->Stock(), -1.0);
    EXPECT_EQ(food("Birne")->Stock(), -1.0);

    // 5 with "kg/l" is 5 kg, whatever unit the food counted in.
    food("Birne")->SetStock(200);
    ModalTesting::whenShown<TFoodStockDlg>([](TFoodStockDlg &dialog) {
        EXPECT_EQ(ControlNamed<QDoubleSpinBox>(dialog, "seStock").value(), 200);
        EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbStockGram").isChecked());
        ControlNamed<QDoubleSpinBox>(dialog, "seStock").setValue(5);
        ControlNamed<QToolButton>(dialog, "sbStockKilogram").click();
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    // Both marked foods get 5 kg, including Zitrone, whose stock was -1 after the switching off.
    action("mItemLebVorMenge")->trigger();
    EXPECT_EQ(food("Birne")->StockUnit(), TStockUnit::Kilogram);
    EXPECT_EQ(food("Birne")->Stock(), 5.0);
    EXPECT_EQ(food("Zitrone")->StockUnit(), TStockUnit::Kilogram);
    EXPECT_EQ(food("Zitrone")->Stock(), 5.0);

    select({node("Apfel")});
    ModalTesting::whenShown<TFoodStockDlg>([](TFoodStockDlg &dialog) {
        // The dialog starts in the first marked food's unit, here Apfel's kilogram, and keeps it
        // when only the amount changes.
        EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbStockKilogram").isChecked());
        ControlNamed<QDoubleSpinBox>(dialog, "seStock").setValue(3);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    action("mItemLebVorMenge")->trigger();
    EXPECT_EQ(food("Apfel")->StockUnit(), TStockUnit::Kilogram);
    EXPECT_EQ(food("Apfel")->Stock(), 3.0);
}

TEST_F(FoodTableBatchTest, FlagsAndAllergensCombineByTheChosenAction)
{
    food("Birne")->SetFlags({TFoodFlag::ffPork});
    food("Apfel")->SetFlags({TFoodFlag::ffKosher});
    select({node("Birne"), node("Apfel")});
    const QStringList order = selectedNames();
    // The dialog starts with the flags of the food last in selectedNames' order.
    const TFoodFlags lastShown = food(order.last().toUtf8().constData())->Flags();
    ModalTesting::whenShown<TFoodFlagsDlg>([lastShown](TFoodFlagsDlg &dialog) {
        EXPECT_EQ(dialog.GetFlags(), lastShown);
        // With action index 2 the chosen flags replace each food's flags: pork and kosher are both
        // gone afterwards.
        EXPECT_EQ(ControlNamed<TRadioGroup>(dialog, "rgAction").ItemIndex(), 2);
        dialog.SetFlags({TFoodFlag::ffVegan, TFoodFlag::ffVegetarian});
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    action("mItemLebEigenschaften")->trigger();
    const TFoodFlags chosen{TFoodFlag::ffVegan, TFoodFlag::ffVegetarian};
    EXPECT_EQ(food("Birne")->Flags(), chosen);
    EXPECT_EQ(food("Apfel")->Flags(), chosen);

    food("Birne")->SetAllergens({TAllergen::alGluten, TAllergen::alEgg});
    food("Apfel")->SetAllergens({TAllergen::alGluten});
    ModalTesting::whenShown<TAllergensDlg>([](TAllergensDlg &dialog) {
        EXPECT_EQ(dialog.Mode(), TAllergensMode::Foods);
        EXPECT_TRUE(ControlNamed<QLabel>(dialog, "imgFood").isVisible());
        EXPECT_FALSE(ControlNamed<QLabel>(dialog, "imgRecipe").isVisible());
        // With action index 1 the chosen allergens are removed. Birne's {gluten, egg} minus
        // {gluten} leaves {egg}, and Apfel's {gluten} becomes empty.
        EXPECT_EQ(ControlNamed<TRadioGroup>(dialog, "rgAction").ItemIndex(), 1);
        dialog.SetAllergens({TAllergen::alGluten});
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    action("mItemLebAllergene")->trigger();
    EXPECT_EQ(food("Birne")->Allergens(), TAllergens{TAllergen::alEgg});
    EXPECT_TRUE(food("Apfel")->Allergens().isEmpty());
}

TEST_F(FoodTableBatchTest, DeletingNutrientValuesAsksFirst)
{
    // Every nutrient of both foods is set to 10, so any cleared value is plainly 0.
    for (const char *name : {"Birne", "Apfel"}) {
        for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code)
            food(name)->FoodValues().SetValue(code, 10);
    }
    select({node("Birne")});
    // The first answer is No, so the value must stay at 10.
    prompts.Answer(TModalResult::mrNo);
    item("menuFoodNutrientsDelete", "Eisen")->trigger();
    EXPECT_EQ(asked(), QStringList{QStringLiteral(
                           "Soll wirklich der Anteil von Eisen in allen markierten Lebensmitteln gelöscht werden?")});
    // The "Eisen" item acts on code 30.
    EXPECT_EQ(food("Birne")->FoodValues().GetValue(30), 10.0);

    prompts.Answer(TModalResult::mrYes);
    item("menuFoodNutrientsDelete", "Eisen")->trigger();
    // After the Yes, only code 30 is cleared and every other nutrient keeps 10.
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code)
        EXPECT_EQ(food("Birne")->FoodValues().GetValue(code), code == 30 ? 0.0 : 10.0) << code;

    prompts.Clear();
    prompts.Answer(TModalResult::mrYes);
    // "Alle" in the popup clears every nutrient, but only for the marked Birne; Apfel keeps 10
    // throughout.
    item("popupNutrientsDelete", "Alle")->trigger();
    EXPECT_EQ(asked(),
              QStringList{QStringLiteral("Sollen wirklich alle Nährwerte der markierten Lebensmittel gelöscht werden?")});
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code) {
        EXPECT_EQ(food("Birne")->FoodValues().GetValue(code), 0.0) << code;
        EXPECT_EQ(food("Apfel")->FoodValues().GetValue(code), 10.0) << code;
    }
}

TEST_F(FoodTableBatchTest, ShowingNutrientValuesNeedsAFoodRow)
{
    select({groupNode(obst)});
    // A group row is not a food, so the command only shows the message and opens no dialog.
    action("mItemLebNaehrAnzeigen")->trigger();
    EXPECT_EQ(asked(), QStringList{QStringLiteral("Für dieses Lebensmittel ist keine Menge angegeben.")});

    food("Birne")->FoodValues().SetValue(FieldCode::FirstNutrient, 1234);
    select({node("Birne")});
    // The values are shown read-only, as one portion of 100 g.
    ModalTesting::whenShown<TFoodValueDlg>([](TFoodValueDlg &dialog) {
        EXPECT_TRUE(dialog.ViewOnly());
        EXPECT_EQ(dialog.Values().GetValue(FieldCode::FirstNutrient), 1234.0);
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblDescr").text(), QStringLiteral("Lebensmittel:"));
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblDatasetName").text(), QStringLiteral("Birne"));
        EXPECT_EQ(dialog.NumPortions(), 1);
        EXPECT_EQ(dialog.WeightPerPortion(), 100.0);
        dialog.reject();
    });
    action("mItemLebNaehrAnzeigen")->trigger();
    // Still one prompt: showing Birne's values asked nothing new.
    EXPECT_EQ(prompts.Asked().size(), 1);
}

TEST_F(FoodTableBatchTest, DealerEditChangesTheFocusedFoodsDealer)
{
    food("Birne")->SetDealer(markt);
    markt->SetCity(QStringLiteral("Ulm"));
    // Apfel has no dealer; this first trigger registers no dialog handler and only checks that the
    // test goes on.
    select({node("Apfel")});
    action("mItemLebHaendlerBearbeiten")->trigger();
    select({node("Birne")});
    ModalTesting::whenShown<TDealerDlg>([](TDealerDlg &dialog) {
        EXPECT_EQ(ControlNamed<QLineEdit>(dialog, "editName").text(), QStringLiteral("Markt"));
        EXPECT_EQ(ControlNamed<QLineEdit>(dialog, "editCity").text(), QStringLiteral("Ulm"));
        ControlNamed<QLineEdit>(dialog, "editName").setText(QStringLiteral("Wochenmarkt"));
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    action("mItemLebHaendlerBearbeiten")->trigger();
    // Only the name was changed; the city survives the edit.
    EXPECT_EQ(markt->Name(), QStringLiteral("Wochenmarkt"));
    EXPECT_EQ(markt->City(), QStringLiteral("Ulm"));
    // The preview is refreshed with the new dealer name.
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblPreviewDealer").text().contains(QStringLiteral("Wochenmarkt")), true);

    // A click on the preview's dealer logo edits the dealer too.
    bool opened = false;
    // The flag is set only if the editor opens on the renamed dealer; cancel leaves it unchanged.
    ModalTesting::whenShown<TDealerDlg>([&opened](TDealerDlg &dialog) {
        opened = ControlNamed<QLineEdit>(dialog, "editName").text() == QStringLiteral("Wochenmarkt");
        ControlNamed<QPushButton>(dialog, "btnCancel").click();
    });
    QTest::mouseClick(&ControlNamed<QLabel>(*window, "imgPreviewDealer"), Qt::LeftButton);
    EXPECT_TRUE(opened);
}
