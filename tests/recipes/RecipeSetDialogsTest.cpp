/*
 * Checks the recipe property dialog TRecFlagsDlg in change, determine and display-only modes, and
 * the recipe type dialog TRecTypesDlg: titles, list rows, help topics, which buttons show, and how
 * ticks map to flag and type sets. Each test builds a dialog without a parent and drives it
 * through its named controls. The last test feeds the dialog's ticked types and chosen action into
 * ApplySetAction and compares the result per action.
 */
#include "ControlLookup.h"
#include "StoreTestSupport.h"

#include "controls/CheckListBox.h"
#include "controls/RadioGroup.h"
#include "model/SetAction.h"
#include "recipes/RecFlagsDlg.h"
#include "recipes/RecTypesDlg.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using enum TRecipeType;

struct RecipeSetDialogs : ::testing::Test {
    SettingsGuard settings;

    // Item texts of a check list, in row order.
    static QStringList rows(const TCheckListBox &list)
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.item(row)->text();
        return texts;
    }
    // A click on the row's tick, as the user gives it.
    static void clickTick(TCheckListBox &list, int row)
    {
        QListWidgetItem *item = list.item(row);
        // Sets the check state on the item directly rather than through a mouse event, flipping
        // between checked and unchecked.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

} // namespace

TEST_F(RecipeSetDialogs, ChangeModeOffersAllEightPropertiesAndTheActions)
{
    TRecFlagsDlg dialog(nullptr);
    // Mode and flags are set before show, and the controls are read only after it.
    dialog.SetMode(TRecFlagsMode::Change);
    dialog.SetFlags(TRecipeFlags{TRecipeFlag::rfVegan, TRecipeFlag::rfLowCalories});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Eigenschaften ändern"));
    EXPECT_EQ(rows(ControlNamed<TCheckListBox>(dialog, "clFlags")),
              (QStringList{QStringLiteral("enthält Schweinefleisch"), QStringLiteral("vegetarisch"),
                           QStringLiteral("vegan"), QStringLiteral("koscher"), QStringLiteral("Vollwertkost"),
                           QStringLiteral("für Diabetiker geeignet"), QStringLiteral("fettarm"),
                           QStringLiteral("kalorienarm")}));
    EXPECT_EQ(dialog.GetFlags(), (TRecipeFlags{TRecipeFlag::rfVegan, TRecipeFlag::rfLowCalories}));
    EXPECT_TRUE(ControlNamed<TRadioGroup>(dialog, "rgAction").isVisible());
    EXPECT_FALSE(ControlNamed<QLabel>(dialog, "lblHint").isVisible());
    EXPECT_EQ(dialog.Action(), TSetAction::Add);
    EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_RecipeFlags"));
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isVisible());
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnClose").isVisible());

    // The select-all action ticks all eight rows, one bit each, giving 0xFF; the uncheck button
    // then clears every bit.
    ControlNamed<QAction>(dialog, "mItemFlgAlles").trigger();
    EXPECT_EQ(dialog.GetFlags().bits(), 0xFF);
    QTest::mouseClick(&ControlNamed<QToolButton>(dialog, "sbUncheckSelectedGroups"), Qt::LeftButton);
    EXPECT_EQ(dialog.GetFlags().bits(), 0);
}

TEST_F(RecipeSetDialogs, DetermineModeOffersTheFoodPropertiesAndNeedsOneTicked)
{
    TRecFlagsDlg dialog(nullptr);
    dialog.SetMode(TRecFlagsMode::Determine);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Eigenschaften ermitteln"));
    EXPECT_EQ(rows(ControlNamed<TCheckListBox>(dialog, "clFlags")),
              (QStringList{QStringLiteral("enthält Schweinefleisch"), QStringLiteral("vegetarisch"),
                           QStringLiteral("vegan"), QStringLiteral("koscher")}));
    EXPECT_FALSE(ControlNamed<TRadioGroup>(dialog, "rgAction").isVisible());
    EXPECT_TRUE(ControlNamed<QLabel>(dialog, "lblHint").isVisible());
    EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_SetRecipeFlags"));
    // With no row ticked OK stays disabled; ticking row 2 enables it and unticking disables it
    // again.
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());

    clickTick(ControlNamed<TCheckListBox>(dialog, "clFlags"), 2);
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    clickTick(ControlNamed<TCheckListBox>(dialog, "clFlags"), 2);
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());

    // Even a caller's full set leaves the properties foods don't carry alone.
    dialog.SetFlags(TRecipeFlags::fromBits(0xFF));
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    // Of 0xFF only the low four bits, 0x0F, one per row shown, remain; the check button adds
    // nothing beyond them.
    EXPECT_EQ(dialog.GetFlags().bits(), 0x0F);
    QTest::mouseClick(&ControlNamed<QToolButton>(dialog, "sbCheckSelectedGroups"), Qt::LeftButton);
    EXPECT_EQ(dialog.GetFlags().bits(), 0x0F);
}

TEST_F(RecipeSetDialogs, DisplayOnlyKeepsTheTicksAndOffersOnlyClose)
{
    TRecFlagsDlg dialog(nullptr);
    dialog.SetMode(TRecFlagsMode::Change);
    dialog.SetDisplayOnly(true);
    dialog.SetFlags(TRecipeFlags{TRecipeFlag::rfVegetarian});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Eigenschaften"));
    // In display-only mode ticks do not change: after two clicks the set is still vegetarian
    // alone.
    clickTick(ControlNamed<TCheckListBox>(dialog, "clFlags"), 0);
    clickTick(ControlNamed<TCheckListBox>(dialog, "clFlags"), 1);
    EXPECT_EQ(dialog.GetFlags(), TRecipeFlags{TRecipeFlag::rfVegetarian});

    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnClose").isVisible());
    EXPECT_EQ(ControlNamed<QPushButton>(dialog, "btnClose").text(), QStringLiteral("S&chließen"));
    // Every control that could change or confirm the set is hidden, leaving Close.
    for (const QWidget *hidden : std::initializer_list<const QWidget *>{
             &ControlNamed<QPushButton>(dialog, "btnOK"), &ControlNamed<QPushButton>(dialog, "btnCancel"),
             dialog.HelpButton(), &ControlNamed<TRadioGroup>(dialog, "rgAction"),
             &ControlNamed<QToolButton>(dialog, "sbCheckSelectedGroups"),
             &ControlNamed<QToolButton>(dialog, "sbUncheckSelectedGroups")})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(ControlNamed<TCheckListBox>(dialog, "clFlags").contextMenuPolicy(), Qt::NoContextMenu);
    // Close rejects the dialog.
    QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(RecipeSetDialogs, TypesDialogTicksExactlyTheTypesSet)
{
    TRecTypesDlg dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rezepttyp ändern"));
    EXPECT_EQ(rows(ControlNamed<TCheckListBox>(dialog, "clTypes")),
              (QStringList{QStringLiteral("Hauptspeise"), QStringLiteral("Nachspeise"), QStringLiteral("Vorspeise"),
                           QStringLiteral("Snack"), QStringLiteral("Beilage"), QStringLiteral("Süßspeise"),
                           QStringLiteral("Getränk")}));
    // A second SetTypes replaces the first, so Nachspeise and Getränk are cleared and only rows 0
    // and 2, Hauptspeise and Vorspeise, stay ticked.
    dialog.SetTypes(TRecipeTypes{rtDessert, rtDrink});
    dialog.SetTypes(TRecipeTypes{rtMainCourse, rtStarter});
    for (int row = 0; row < ControlNamed<TCheckListBox>(dialog, "clTypes").count(); ++row)
        EXPECT_EQ(ControlNamed<TCheckListBox>(dialog, "clTypes").Checked(row), row == 0 || row == 2) << row;
    EXPECT_EQ(dialog.GetTypes(), (TRecipeTypes{rtMainCourse, rtStarter}));
    EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_RecipeTypes"));
    EXPECT_EQ(ControlNamed<TRadioGroup>(dialog, "rgAction").title(), QStringLiteral(" Diese Typen.. "));
    dialog.SetAction(TSetAction::Replace);
    // Replace is the third radio button, index 2.
    EXPECT_EQ(ControlNamed<TRadioGroup>(dialog, "rgAction").ItemIndex(), 2);
    EXPECT_EQ(ControlNamed<TRadioGroup>(dialog, "rgAction").Button(2)->text(), QStringLiteral("Er&setzen"));
}

TEST_F(RecipeSetDialogs, ChosenActionAppliesTheTickedTypes)
{
    struct Case {
        TSetAction action;
        TRecipeTypes expected;
    };
    const TRecipeTypes recipe{rtMainCourse, rtSnack};
    const TRecipeTypes ticked{rtSnack, rtDrink};
    const Case cases[] = {
        {TSetAction::Add, TRecipeTypes{rtMainCourse, rtSnack, rtDrink}},
        {TSetAction::Remove, TRecipeTypes{rtMainCourse}},
        {TSetAction::Replace, TRecipeTypes{rtSnack, rtDrink}},
    };
    TRecTypesDlg dialog(nullptr);
    dialog.SetTypes(ticked);
    for (const Case &c : cases) {
        // Clicks the button at the action's enum value, so action values must match the button
        // order; Add unites the sets, Remove drops the ticked Snack, Replace keeps only the ticked
        // types.
        ControlNamed<TRadioGroup>(dialog, "rgAction").Button(int(c.action))->click();
        EXPECT_EQ(ApplySetAction(recipe, dialog.GetTypes(), dialog.Action()), c.expected) << int(c.action);
    }
}
