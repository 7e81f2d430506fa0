#include "FoodDialogFixture.h"
#include "ModalTesting.h"
#include "TestSlots.h"

#include "foods/DBUserFieldsDlg.h"
#include "foods/FoodWindows.h"
#include "util/WindowServices.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

struct DBUserFieldsDlgTest : FoodDialogFixture {
    void TearDown() override
    {
        TestSlots().Empty();
        FoodDialogFixture::TearDown();
    }
    static TUserFieldLayout fields(std::initializer_list<const char *> captions)
    {
        TUserFieldLayout layout;
        for (const char *caption : captions)
            layout.push_back({QString::fromUtf8(caption), int(layout.size())});
        return layout;
    }
    static void select(TDBUserFieldsDlg &dialog, std::initializer_list<int> rows, int current)
    {
        dialog.LBUserFields->setCurrentRow(current, QItemSelectionModel::NoUpdate);
        dialog.LBUserFields->clearSelection();
        for (const int row : rows)
            dialog.LBUserFields->item(row)->setSelected(true);
    }
};

} // namespace

TEST_F(DBUserFieldsDlgTest, RowsBecomeTheLayoutOfCaptionsAndSourceSlots)
{
    TDBUserFieldsDlg dialog(&opener);
    dialog.SetLayout(fields({"A", "B"}));
    dialog.show();
    EXPECT_EQ(UserFieldLayout(dialog), fields({"A", "B"})) << "unchanged rows give the layout they came from";

    select(dialog, {1}, 1);
    dialog.SBUp->click();
    select(dialog, {1}, 1);
    dialog.SBDelete->click();
    prompts.Answer(TModalResult::mrOk, QStringLiteral("C"));
    dialog.SBAdd->click();
    EXPECT_EQ(UserFieldLayout(dialog),
              (TUserFieldLayout{{QStringLiteral("B"), 1}, {QStringLiteral("C"), NewUserField}}));
    EXPECT_EQ(dialog.LBUserFields->currentRow(), 1) << "the added row is the current one";
    EXPECT_EQ(prompts.Asked().value(0).Caption, QStringLiteral("Benutzerfeld hinzufügen"));
    EXPECT_EQ(prompts.Asked().value(0).Text, QStringLiteral("Feldbezeichnung eingeben:"));

    // Renaming keeps the slot the values come from.
    select(dialog, {0}, 0);
    prompts.Answer(TModalResult::mrOk, QStringLiteral("B2"));
    dialog.SBEdit->click();
    EXPECT_EQ(prompts.Asked().value(1).Caption, QStringLiteral("Benutzerfeld umbenennen"));
    EXPECT_EQ(prompts.Asked().value(1).Value, QStringLiteral("B"));
    EXPECT_EQ(UserFieldLayout(dialog).at(0), (TUserFieldEntry{QStringLiteral("B2"), 1}));
}

TEST_F(DBUserFieldsDlgTest, EmptyInputOrCancelChangesNothing)
{
    TDBUserFieldsDlg dialog(&opener);
    dialog.SetLayout(fields({"A"}));
    dialog.show();
    select(dialog, {0}, 0);
    prompts.Answer(TModalResult::mrOk, QString());
    dialog.SBAdd->click();
    prompts.Answer(TModalResult::mrOk, QString());
    dialog.SBEdit->click();
    prompts.Answer(TModalResult::mrCancel, QStringLiteral("X"));
    dialog.SBEdit->click();
    EXPECT_EQ(prompts.Asked().size(), 3);
    EXPECT_EQ(UserFieldLayout(dialog), fields({"A"}));
}

TEST_F(DBUserFieldsDlgTest, SixRowsDisableAddingAndIns)
{
    TDBUserFieldsDlg dialog(&opener);
    dialog.SetLayout(fields({"1", "2", "3", "4", "5"}));
    dialog.show();
    EXPECT_TRUE(dialog.SBAdd->isEnabled());
    dialog.LBUserFields->setFocus();
    prompts.Answer(TModalResult::mrOk, QStringLiteral("6"));
    QTest::keyClick(dialog.LBUserFields, Qt::Key_Insert);
    ASSERT_EQ(dialog.LBUserFields->count(), 6);
    EXPECT_FALSE(dialog.SBAdd->isEnabled());
    QTest::keyClick(dialog.LBUserFields, Qt::Key_Insert);
    dialog.AddField();
    EXPECT_EQ(prompts.Asked().size(), 1) << "no input box with six rows";
    EXPECT_EQ(dialog.LBUserFields->count(), 6);
}

TEST_F(DBUserFieldsDlgTest, ButtonStatesFollowTheSelection)
{
    TDBUserFieldsDlg dialog(&opener);
    dialog.show();
    for (const QToolButton *button : {dialog.SBDelete, dialog.SBEdit, dialog.SBClear, dialog.SBUp, dialog.SBDown})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    dialog.SetLayout(fields({"A", "B", "C"}));
    select(dialog, {0, 1}, 1);
    EXPECT_TRUE(dialog.SBDelete->isEnabled());
    EXPECT_FALSE(dialog.SBEdit->isEnabled()) << "two rows selected";
    EXPECT_TRUE(dialog.SBUp->isEnabled());
    EXPECT_TRUE(dialog.SBDown->isEnabled());
    select(dialog, {2}, 2);
    EXPECT_FALSE(dialog.SBDown->isEnabled());
    dialog.SBClear->click();
    EXPECT_TRUE(UserFieldLayout(dialog).empty());
    EXPECT_FALSE(dialog.SBClear->isEnabled());
}

TEST_F(DBUserFieldsDlgTest, SelectedBlocksMoveOnePlace)
{
    TDBUserFieldsDlg dialog(&opener);
    dialog.SetLayout(fields({"A", "B", "C", "D"}));
    dialog.show();
    // The second row overtakes the first; the block ends selected on top.
    select(dialog, {0, 1}, 1);
    dialog.SBUp->click();
    EXPECT_EQ(UserFieldLayout(dialog).at(0), (TUserFieldEntry{QStringLiteral("B"), 1}));
    EXPECT_EQ(UserFieldLayout(dialog).at(1), (TUserFieldEntry{QStringLiteral("A"), 0}));

    select(dialog, {1, 2}, 1);
    dialog.SBDown->click();
    QStringList order;
    for (const TUserFieldEntry &entry : UserFieldLayout(dialog))
        order << entry.Caption;
    EXPECT_EQ(order, (QStringList{"B", "D", "A", "C"}));
    EXPECT_TRUE(dialog.LBUserFields->item(2)->isSelected());
    EXPECT_TRUE(dialog.LBUserFields->item(3)->isSelected());
    EXPECT_FALSE(dialog.LBUserFields->item(1)->isSelected());

    select(dialog, {2, 3}, 3);
    QTest::keyClick(dialog.LBUserFields, Qt::Key_Delete);
    EXPECT_EQ(UserFieldLayout(dialog).size(), 2u);
}

TEST_F(DBUserFieldsDlgTest, SlotGivesBackTheLayoutOnlyOnOk)
{
    const TWindowSlotScope registered = RegisterFoodWindows(WindowSlots());
    TUserFieldLayout layout = fields({"A", "B"});
    ModalTesting::whenShown<TDBUserFieldsDlg>([](TDBUserFieldsDlg &dialog) {
        dialog.LBUserFields->setCurrentRow(0);
        dialog.SBDelete->click();
        dialog.BtnCancel->click();
    });
    EXPECT_FALSE(WindowSlots().Foods.EditUserFields(layout));
    EXPECT_EQ(layout, fields({"A", "B"}));
    ModalTesting::whenShown<TDBUserFieldsDlg>([](TDBUserFieldsDlg &dialog) {
        dialog.LBUserFields->setCurrentRow(0);
        dialog.SBDelete->click();
        dialog.BtnOK->click();
    });
    EXPECT_TRUE(WindowSlots().Foods.EditUserFields(layout));
    EXPECT_EQ(layout, (TUserFieldLayout{{QStringLiteral("B"), 1}}));
}
