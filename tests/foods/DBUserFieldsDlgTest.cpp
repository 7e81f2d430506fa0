/*
 * Drives the user-field list dialog, whose rows become a layout of captions, each paired with the
 * slot its values come from. The fixture builds layouts whose slots equal their positions, and it
 * sets the list's selection and current row directly. Tests then press tool buttons or keys and
 * read Layout() back. Captions are asked through the fixture's prompts object, whose queued
 * answers and recorded questions show what was asked. The last test goes through the registered
 * food window slot, which writes the layout back only on OK.
 */
#include "ControlLookup.h"
#include "FoodDialogFixture.h"
#include "ModalTesting.h"
#include "TestSlots.h"

#include "foods/DBUserFieldsDlg.h"
#include "foods/FoodWindows.h"
#include "util/WindowSlots.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

struct DBUserFieldsDlgTest : FoodDialogFixture {
    void TearDown() override
    {
        // Empties the registered test slots before the base teardown so that none carry over into
        // the next test.
        TestSlots().Empty();
        FoodDialogFixture::TearDown();
    }
    static TUserFieldLayout fields(std::initializer_list<const char *> captions)
    {
        // Slot numbers equal positions in the list: {"A","B"} gives A from slot 0 and B from slot
        // 1.
        TUserFieldLayout layout;
        for (const char *caption : captions)
            layout.push_back({QString::fromUtf8(caption), int(layout.size())});
        return layout;
    }
    static void select(TDBUserFieldsDlg &dialog, std::initializer_list<int> rows, int current)
    {
        // The current row is set first with NoUpdate, so moving it selects nothing. Then exactly
        // the given rows are selected, which keeps the current row and the selection independent.
        ControlNamed<QListWidget>(dialog, "lbUserFields").setCurrentRow(current, QItemSelectionModel::NoUpdate);
        ControlNamed<QListWidget>(dialog, "lbUserFields").clearSelection();
        for (const int row : rows)
            ControlNamed<QListWidget>(dialog, "lbUserFields").item(row)->setSelected(true);
    }
};

} // namespace

TEST_F(DBUserFieldsDlgTest, RowsBecomeTheLayoutOfCaptionsAndSourceSlots)
{
    TDBUserFieldsDlg dialog(&opener);
    dialog.SetLayout(fields({"A", "B"}));
    dialog.show();
    EXPECT_EQ(dialog.Layout(), fields({"A", "B"})) << "unchanged rows give the layout they came from";

    // Moving row 1 up turns A, B into B, A. The next select picks A at row 1, which Delete
    // removes, leaving B with slot 1.
    select(dialog, {1}, 1);
    ControlNamed<QToolButton>(dialog, "sbUp").click();
    select(dialog, {1}, 1);
    ControlNamed<QToolButton>(dialog, "sbDelete").click();
    prompts.Answer(TModalResult::mrOk, QStringLiteral("C"));
    ControlNamed<QToolButton>(dialog, "sbAdd").click();
    // An added caption has no source slot yet, so it carries NewUserField.
    EXPECT_EQ(dialog.Layout(), (TUserFieldLayout{{QStringLiteral("B"), 1}, {QStringLiteral("C"), NewUserField}}));
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbUserFields").currentRow(), 1) << "the added row is the current one";
    EXPECT_EQ(prompts.Asked().value(0).Caption, QStringLiteral("Benutzerfeld hinzufügen"));
    EXPECT_EQ(prompts.Asked().value(0).Text, QStringLiteral("Feldbezeichnung eingeben:"));

    // Renaming keeps the slot the values come from.
    select(dialog, {0}, 0);
    prompts.Answer(TModalResult::mrOk, QStringLiteral("B2"));
    ControlNamed<QToolButton>(dialog, "sbEdit").click();
    EXPECT_EQ(prompts.Asked().value(1).Caption, QStringLiteral("Benutzerfeld umbenennen"));
    // The rename box opens with the current caption filled in.
    EXPECT_EQ(prompts.Asked().value(1).Value, QStringLiteral("B"));
    EXPECT_EQ(dialog.Layout().at(0), (TUserFieldEntry{QStringLiteral("B2"), 1}));
}

// A caption is asked with the width the database stores it in, added or
// renamed, so the row holds what the box showed.
TEST_F(DBUserFieldsDlgTest, CaptionsAreAskedWithTheirStoredWidth)
{
    // 300 characters, which is longer than the 255 the box allows.
    const QString typed(300, QLatin1Char('x'));
    for (const char *button : {"sbAdd", "sbEdit"}) {
        SCOPED_TRACE(button);
        prompts.Clear();
        TDBUserFieldsDlg dialog(&opener);
        dialog.SetLayout(fields({"A"}));
        dialog.show();
        select(dialog, {0}, 0);
        prompts.Answer(TModalResult::mrOk, typed);
        ControlNamed<QToolButton>(dialog, button).click();
        // Both buttons ask with width 255, and the row takes the first 255 characters. After Add
        // the new row is current; after Edit the renamed row 0 is current.
        EXPECT_EQ(prompts.Asked().value(0).Width, 255);
        EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbUserFields").currentItem()->text(), typed.left(255));
    }
}

TEST_F(DBUserFieldsDlgTest, EmptyInputOrCancelChangesNothing)
{
    TDBUserFieldsDlg dialog(&opener);
    dialog.SetLayout(fields({"A"}));
    dialog.show();
    select(dialog, {0}, 0);
    // Empty text is treated like a cancel, so neither add nor rename changes a row, but each click
    // still asks once.
    prompts.Answer(TModalResult::mrOk, QString());
    ControlNamed<QToolButton>(dialog, "sbAdd").click();
    prompts.Answer(TModalResult::mrOk, QString());
    ControlNamed<QToolButton>(dialog, "sbEdit").click();
    prompts.Answer(TModalResult::mrCancel, QStringLiteral("X"));
    ControlNamed<QToolButton>(dialog, "sbEdit").click();
    // One question is asked per click, and the layout still equals the one that was set.
    EXPECT_EQ(prompts.Asked().size(), 3);
    EXPECT_EQ(dialog.Layout(), fields({"A"}));
}

TEST_F(DBUserFieldsDlgTest, SixRowsDisableAddingAndIns)
{
    TDBUserFieldsDlg dialog(&opener);
    dialog.SetLayout(fields({"1", "2", "3", "4", "5"}));
    dialog.show();
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbAdd").isEnabled());
    // The list gets focus so the Insert key reaches it. Insert adds a row like sbAdd does and
    // takes the queued answer "6".
    ControlNamed<QListWidget>(dialog, "lbUserFields").setFocus();
    prompts.Answer(TModalResult::mrOk, QStringLiteral("6"));
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbUserFields"), Qt::Key_Insert);
    ASSERT_EQ(ControlNamed<QListWidget>(dialog, "lbUserFields").count(), 6);
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbAdd").isEnabled());
    // With six rows neither Insert nor a direct AddField call opens a box, so only the first
    // question is recorded and no seventh row appears.
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbUserFields"), Qt::Key_Insert);
    dialog.AddField();
    EXPECT_EQ(prompts.Asked().size(), 1) << "no input box with six rows";
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbUserFields").count(), 6);
}

TEST_F(DBUserFieldsDlgTest, ButtonStatesFollowTheSelection)
{
    TDBUserFieldsDlg dialog(&opener);
    dialog.show();
    // With no rows, all five buttons that act on rows are disabled.
    for (const QToolButton *button :
         {&ControlNamed<QToolButton>(dialog, "sbDelete"), &ControlNamed<QToolButton>(dialog, "sbEdit"),
          &ControlNamed<QToolButton>(dialog, "sbClear"), &ControlNamed<QToolButton>(dialog, "sbUp"),
          &ControlNamed<QToolButton>(dialog, "sbDown")})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    dialog.SetLayout(fields({"A", "B", "C"}));
    select(dialog, {0, 1}, 1);
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbDelete").isEnabled());
    // Edit needs exactly one selected row, while delete, up and down accept a block of rows.
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbEdit").isEnabled()) << "two rows selected";
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbUp").isEnabled());
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbDown").isEnabled());
    select(dialog, {2}, 2);
    // When the last row is selected, it cannot move down.
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbDown").isEnabled());
    ControlNamed<QToolButton>(dialog, "sbClear").click();
    EXPECT_TRUE(dialog.Layout().empty());
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbClear").isEnabled());
}

TEST_F(DBUserFieldsDlgTest, SelectedBlocksMoveOnePlace)
{
    TDBUserFieldsDlg dialog(&opener);
    dialog.SetLayout(fields({"A", "B", "C", "D"}));
    dialog.show();
    // The second row overtakes the first; the block ends selected on top.
    select(dialog, {0, 1}, 1);
    ControlNamed<QToolButton>(dialog, "sbUp").click();
    // Slots travel with their captions, so B keeps slot 1 at the top.
    EXPECT_EQ(dialog.Layout().at(0), (TUserFieldEntry{QStringLiteral("B"), 1}));
    EXPECT_EQ(dialog.Layout().at(1), (TUserFieldEntry{QStringLiteral("A"), 0}));

    // The order is now B, A, C, D. Rows 1 and 2 (A and C) move down past D, giving B, D, A, C.
    select(dialog, {1, 2}, 1);
    ControlNamed<QToolButton>(dialog, "sbDown").click();
    QStringList order;
    for (const TUserFieldEntry &entry : dialog.Layout())
        order << entry.Caption;
    EXPECT_EQ(order, (QStringList{"B", "D", "A", "C"}));
    // The selection follows the moved block to rows 2 and 3.
    EXPECT_TRUE(ControlNamed<QListWidget>(dialog, "lbUserFields").item(2)->isSelected());
    EXPECT_TRUE(ControlNamed<QListWidget>(dialog, "lbUserFields").item(3)->isSelected());
    EXPECT_FALSE(ControlNamed<QListWidget>(dialog, "lbUserFields").item(1)->isSelected());

    select(dialog, {2, 3}, 3);
    // The Delete key acts like sbDelete on the two selected rows.
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbUserFields"), Qt::Key_Delete);
    EXPECT_EQ(dialog.Layout().size(), 2u);
}

TEST_F(DBUserFieldsDlgTest, SlotGivesBackTheLayoutOnlyOnOk)
{
    const TWindowSlotScope registered = RegisterFoodWindows(WindowSlots());
    TUserFieldLayout layout = fields({"A", "B"});
    ModalTesting::whenShown<TDBUserFieldsDlg>([](TDBUserFieldsDlg &dialog) {
        ControlNamed<QListWidget>(dialog, "lbUserFields").setCurrentRow(0);
        ControlNamed<QToolButton>(dialog, "sbDelete").click();
        ControlNamed<QPushButton>(dialog, "btnCancel").click();
    });
    // Cancel returns false and leaves the caller's layout as it was, even though a row was deleted
    // in the dialog.
    EXPECT_FALSE(FoodSlots().EditUserFields(layout));
    EXPECT_EQ(layout, fields({"A", "B"}));
    ModalTesting::whenShown<TDBUserFieldsDlg>([](TDBUserFieldsDlg &dialog) {
        ControlNamed<QListWidget>(dialog, "lbUserFields").setCurrentRow(0);
        ControlNamed<QToolButton>(dialog, "sbDelete").click();
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    // OK returns true and writes the edited layout back: only B remains, still with slot 1.
    EXPECT_TRUE(FoodSlots().EditUserFields(layout));
    EXPECT_EQ(layout, (TUserFieldLayout{{QStringLiteral("B"), 1}}));
}
