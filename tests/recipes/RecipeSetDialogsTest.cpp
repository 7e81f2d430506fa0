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
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

} // namespace

TEST_F(RecipeSetDialogs, ChangeModeOffersAllEightPropertiesAndTheActions)
{
    TRecFlagsDlg dialog(nullptr);
    dialog.SetMode(TRecFlagsMode::Change);
    dialog.SetFlags(TRecipeFlags{TRecipeFlag::rfVegan, TRecipeFlag::rfLowCalories});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Eigenschaften ändern"));
    EXPECT_EQ(rows(*dialog.CLFlags),
              (QStringList{QStringLiteral("enthält Schweinefleisch"), QStringLiteral("vegetarisch"),
                           QStringLiteral("vegan"), QStringLiteral("koscher"), QStringLiteral("Vollwertkost"),
                           QStringLiteral("für Diabetiker geeignet"), QStringLiteral("fettarm"),
                           QStringLiteral("kalorienarm")}));
    EXPECT_EQ(dialog.GetFlags(), (TRecipeFlags{TRecipeFlag::rfVegan, TRecipeFlag::rfLowCalories}));
    EXPECT_TRUE(dialog.RGAction->isVisible());
    EXPECT_FALSE(dialog.LblHint->isVisible());
    EXPECT_EQ(dialog.Action(), TSetAction::Add);
    EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_RecipeFlags"));
    EXPECT_TRUE(dialog.BtnOK->isVisible());
    EXPECT_FALSE(dialog.BtnClose->isVisible());

    dialog.MItemFlgAlles->trigger();
    EXPECT_EQ(dialog.GetFlags().bits(), 0xFF);
    QTest::mouseClick(dialog.SBUncheckSelectedGroups, Qt::LeftButton);
    EXPECT_EQ(dialog.GetFlags().bits(), 0);
}

TEST_F(RecipeSetDialogs, DetermineModeOffersTheFoodPropertiesAndNeedsOneTicked)
{
    TRecFlagsDlg dialog(nullptr);
    dialog.SetMode(TRecFlagsMode::Determine);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Eigenschaften ermitteln"));
    EXPECT_EQ(rows(*dialog.CLFlags), (QStringList{QStringLiteral("enthält Schweinefleisch"),
                                                  QStringLiteral("vegetarisch"), QStringLiteral("vegan"),
                                                  QStringLiteral("koscher")}));
    EXPECT_FALSE(dialog.RGAction->isVisible());
    EXPECT_TRUE(dialog.LblHint->isVisible());
    EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_SetRecipeFlags"));
    EXPECT_FALSE(dialog.BtnOK->isEnabled());

    clickTick(*dialog.CLFlags, 2);
    EXPECT_TRUE(dialog.BtnOK->isEnabled());
    clickTick(*dialog.CLFlags, 2);
    EXPECT_FALSE(dialog.BtnOK->isEnabled());

    // Even a caller's full set leaves the properties foods don't carry alone.
    dialog.SetFlags(TRecipeFlags::fromBits(0xFF));
    EXPECT_TRUE(dialog.BtnOK->isEnabled());
    EXPECT_EQ(dialog.GetFlags().bits(), 0x0F);
    QTest::mouseClick(dialog.SBCheckSelectedGroups, Qt::LeftButton);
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
    clickTick(*dialog.CLFlags, 0);
    clickTick(*dialog.CLFlags, 1);
    EXPECT_EQ(dialog.GetFlags(), TRecipeFlags{TRecipeFlag::rfVegetarian});

    EXPECT_TRUE(dialog.BtnClose->isVisible());
    EXPECT_EQ(dialog.BtnClose->text(), QStringLiteral("S&chließen"));
    for (const QWidget *hidden : std::initializer_list<const QWidget *>{
             dialog.BtnOK, dialog.BtnCancel, dialog.HelpButton(), dialog.RGAction, dialog.SBCheckSelectedGroups,
             dialog.SBUncheckSelectedGroups})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(dialog.CLFlags->contextMenuPolicy(), Qt::NoContextMenu);
    QTest::mouseClick(dialog.BtnClose, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(RecipeSetDialogs, TypesDialogTicksExactlyTheTypesSet)
{
    TRecTypesDlg dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rezepttyp ändern"));
    EXPECT_EQ(rows(*dialog.CLTypes),
              (QStringList{QStringLiteral("Hauptspeise"), QStringLiteral("Nachspeise"), QStringLiteral("Vorspeise"),
                           QStringLiteral("Snack"), QStringLiteral("Beilage"), QStringLiteral("Süßspeise"),
                           QStringLiteral("Getränk")}));
    dialog.SetTypes(TRecipeTypes{rtDessert, rtDrink});
    dialog.SetTypes(TRecipeTypes{rtMainCourse, rtStarter});
    for (int row = 0; row < dialog.CLTypes->count(); ++row)
        EXPECT_EQ(dialog.CLTypes->Checked(row), row == 0 || row == 2) << row;
    EXPECT_EQ(dialog.GetTypes(), (TRecipeTypes{rtMainCourse, rtStarter}));
    EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_RecipeTypes"));
    EXPECT_EQ(dialog.RGAction->title(), QStringLiteral(" Diese Typen.. "));
    dialog.SetAction(TSetAction::Replace);
    EXPECT_EQ(dialog.RGAction->ItemIndex(), 2);
    EXPECT_EQ(dialog.RGAction->Button(2)->text(), QStringLiteral("Er&setzen"));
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
        dialog.RGAction->Button(int(c.action))->click();
        EXPECT_EQ(ApplySetAction(recipe, dialog.GetTypes(), dialog.Action()), c.expected) << int(c.action);
    }
}
