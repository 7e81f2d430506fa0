/*
 * Tests the allergen dialog through its named child controls. The areas covered are setting and
 * reading a 16-bit allergen mask, the tick-all and untick-all buttons and popup actions, which
 * buttons each state shows, and each mode's title, status tips and help topic. Each test builds
 * the dialog on the fixture's opener and drives it with clicks, key presses or direct changes to
 * an item's check state. It then reads back GetAllergens or the controls' state. F1 help requests
 * are recorded in helpOpened, which the mode test clears and compares for each case.
 */
#include "ControlLookup.h"
#include "FoodDialogFixture.h"

#include "controls/CheckListBox.h"
#include "controls/RadioGroup.h"
#include "foods/AllergensDlg.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

using AllergensDlgTest = FoodDialogFixture;

// A tick the user changes, as a click on the item's box does.
void userTick(TCheckListBox &list, int row, bool ticked)
{
    // Changes the item's state directly, so no click position is needed. The tests expect the
    // dialog to react to this as it would to a user tick.
    list.item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

TEST_F(AllergensDlgTest, SetAllergensTicksItemsByBitAndTheButtonsTickAll)
{
    TAllergensDlg dialog(&opener);
    // 0x8000 sets only bit 15, so exactly one of the 16 items must be ticked, row 15. Bit n maps
    // to row n.
    dialog.SetAllergens(TAllergens::fromBits(0x8000));
    ASSERT_EQ(ControlNamed<TCheckListBox>(dialog, "clAllergens").count(), 16);
    EXPECT_EQ(ControlNamed<TCheckListBox>(dialog, "clAllergens").CheckedCount(), 1);
    EXPECT_TRUE(ControlNamed<TCheckListBox>(dialog, "clAllergens").Checked(15));
    EXPECT_EQ(ControlNamed<TCheckListBox>(dialog, "clAllergens").item(15)->text(), QStringLiteral("Sulfite"));
    EXPECT_EQ(ControlNamed<TCheckListBox>(dialog, "clAllergens").item(4)->text(),
              QStringLiteral("Gluten (Klebereiwei\u00DF)"));

    dialog.show();
    ControlNamed<QToolButton>(dialog, "sbCheckSelectedGroups").click();
    // Tick-all sets all 16 bits, giving 0xFFFF. Untick-all then gives 0.
    EXPECT_EQ(dialog.GetAllergens().bits(), 0xFFFF);
    ControlNamed<QToolButton>(dialog, "sbUncheckSelectedGroups").click();
    EXPECT_EQ(dialog.GetAllergens().bits(), 0);
    // 0x0011 sets bits 0 and 4, so rows 0 and 4 are ticked, and the mask reads back unchanged
    // after the bulk buttons.
    dialog.SetAllergens(TAllergens::fromBits(0x0011));
    EXPECT_EQ(dialog.GetAllergens().bits(), 0x0011);
    // The popup offers the same two commands.
    EXPECT_EQ(ControlNamed<TCheckListBox>(dialog, "clAllergens").contextMenuPolicy(), Qt::ActionsContextMenu);
    // The actions are found by object name, and triggering them must act like the two tool
    // buttons.
    child<QAction>(dialog, "actCheckAll")->trigger();
    EXPECT_EQ(dialog.GetAllergens().bits(), 0xFFFF);
    child<QAction>(dialog, "actUncheckAll")->trigger();
    EXPECT_TRUE(dialog.GetAllergens().isEmpty());
}

TEST_F(AllergensDlgTest, EditingShowsOkCancelTheTickButtonsAndTheAction)
{
    TAllergensDlg dialog(&opener);
    // The action index is set before show and must survive showing: Button(2) is still checked
    // afterwards.
    ControlNamed<TRadioGroup>(dialog, "rgAction").SetItemIndex(2);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Allergene bearbeiten"));
    for (const char *name : {"btnOK", "btnCancel", "sbCheckSelectedGroups", "sbUncheckSelectedGroups", "rgAction"})
        EXPECT_TRUE(shown(dialog, name)) << name;
    EXPECT_FALSE(shown(dialog, "btnClose"));
    EXPECT_FALSE(shown(dialog, "lblHint"));
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isDefault());
    EXPECT_TRUE(ControlNamed<TRadioGroup>(dialog, "rgAction").Button(2)->isChecked());
    // Picking button 1 and then OK must accept the dialog and leave the index at 1.
    ControlNamed<TRadioGroup>(dialog, "rgAction").Button(1)->click();
    ControlNamed<QPushButton>(dialog, "btnOK").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ControlNamed<TRadioGroup>(dialog, "rgAction").ItemIndex(), 1);
}

TEST_F(AllergensDlgTest, ViewOnlyKeepsEveryTickAndShowsOnlyClose)
{
    TAllergensDlg dialog(&opener);
    // 0x0012 ticks rows 1 and 4. SetViewOnly comes after, so these are the ticks the view-only
    // dialog keeps.
    dialog.SetAllergens(TAllergens::fromBits(0x0012));
    dialog.SetViewOnly(true);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Allergene"));
    for (const char *name : {"btnOK", "btnCancel", "sbCheckSelectedGroups", "sbUncheckSelectedGroups", "rgAction"})
        EXPECT_FALSE(shown(dialog, name)) << name;
    ASSERT_TRUE(shown(dialog, "btnClose"));
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnClose").isDefault());
    EXPECT_EQ(ControlNamed<TCheckListBox>(dialog, "clAllergens").contextMenuPolicy(), Qt::NoContextMenu);
    // InitialChecks reports the mask held when view-only took effect, which is the value the ticks
    // return to after a user change.
    EXPECT_EQ(dialog.InitialChecks().bits(), 0x0012);

    userTick(ControlNamed<TCheckListBox>(dialog, "clAllergens"), 1, false);
    userTick(ControlNamed<TCheckListBox>(dialog, "clAllergens"), 7, true);
    // Unticking row 1 and ticking row 7 would give 0x0090, but the mask stays 0x0012 because
    // view-only undoes each change.
    EXPECT_EQ(dialog.GetAllergens().bits(), 0x0012);
    // A real click on an item's box too.
    const QRect row = ControlNamed<TCheckListBox>(dialog, "clAllergens")
                          .visualItemRect(ControlNamed<TCheckListBox>(dialog, "clAllergens").item(0));
    // Aims at the item's box near the left edge of row 0, so the real mouse path is covered as
    // well as setCheckState.
    QTest::mouseClick(ControlNamed<TCheckListBox>(dialog, "clAllergens").viewport(), Qt::LeftButton, {},
                      QPoint(row.left() + 10, row.center().y()));
    EXPECT_EQ(dialog.GetAllergens().bits(), 0x0012);

    // With only Close shown, Escape must still close the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(AllergensDlgTest, DeterminingEnablesOkWhileAnAllergenIsTicked)
{
    TAllergensDlg dialog(&opener);
    dialog.SetMode(TAllergensMode::Determine);
    // SetMode changes the title at once, before the dialog is shown.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Allergene ermitteln"));
    dialog.SetAllergens(TAllergens::fromBits(0x0001));
    dialog.show();
    EXPECT_TRUE(shown(dialog, "lblHint"));
    EXPECT_TRUE(shown(dialog, "rgAction"));
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    // Unticking row 0 leaves no ticks, so OK turns off; ticking row 3 turns it back on. The two
    // bulk buttons below do the same.
    userTick(ControlNamed<TCheckListBox>(dialog, "clAllergens"), 0, false);
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    userTick(ControlNamed<TCheckListBox>(dialog, "clAllergens"), 3, true);
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    ControlNamed<QToolButton>(dialog, "sbUncheckSelectedGroups").click();
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    ControlNamed<QToolButton>(dialog, "sbCheckSelectedGroups").click();
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
}

TEST_F(AllergensDlgTest, OkIsEnabledWhenTheDeterminingDialogShowsWithoutTicks)
{
    TAllergensDlg dialog(&opener);
    dialog.SetMode(TAllergensMode::Determine);
    dialog.show();
    // OK starts enabled even with nothing ticked. It turns off only after a tick change leaves the
    // list empty, as the test above shows.
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
}

TEST_F(AllergensDlgTest, ModesNameTheirHintsAndHelpTopics)
{
    // Each case pairs a mode with the list's status tip, the action group's status tip and the
    // help topic F1 must open.
    const struct {
        TAllergensMode mode;
        const char *listHint;
        const char *actionHint;
        const char *topic;
    } cases[] = {
        {TAllergensMode::Recipes, "Im Gericht enthaltene Allergene auswählen",
         "Die gewählten Allergene zu den Rezepten hinzufügen, daraus entfernen oder darin ersetzen", "Dlg_Allergens"},
        {TAllergensMode::Determine, "Im Gericht enthaltene Allergene auswählen",
         "Die gewählten Allergene zu den Rezepten hinzufügen, daraus entfernen oder darin ersetzen",
         "Dlg_SetAllergens"},
        {TAllergensMode::Foods, "In den Lebensmitteln enthaltene Allergene auswählen",
         "Die gewählten Allergene zu den Lebensmitteln hinzufügen, daraus entfernen oder darin ersetzen",
         "Dlg_SetAllergens"},
    };
    for (const auto &c : cases) {
        // Cleared for each case, so each comparison sees only the topic opened by that case's F1.
        helpOpened.clear();
        TAllergensDlg dialog(&opener);
        dialog.SetAllergens(TAllergens::fromBits(0x00FF));
        dialog.SetMode(c.mode);
        // Ticks set before SetMode are dropped: 0x00FF (rows 0 to 7) reads back empty.
        EXPECT_TRUE(dialog.GetAllergens().isEmpty()) << "a new mode starts unticked";
        EXPECT_EQ(ControlNamed<TCheckListBox>(dialog, "clAllergens").statusTip(), QString::fromUtf8(c.listHint));
        EXPECT_EQ(ControlNamed<TRadioGroup>(dialog, "rgAction").statusTip(), QString::fromUtf8(c.actionHint));
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_F1);
        EXPECT_EQ(helpOpened, QStringList{QString::fromLatin1(c.topic)});
        // Closes this case's dialog before the next one is built on the same opener.
        dialog.reject();
    }
}
