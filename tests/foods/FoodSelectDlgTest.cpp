/*
 * Tests the food selection dialog in three setups over five foods that the fixture puts into its
 * own data set. In the single list, typed text narrows the rows and OK needs a clicked row. In the
 * check list, OK and Add need at least one tick. The empty-stocks setup lists only used-up foods
 * and closes through Enter, Esc, Close or Add. Helpers read rows and ticks as text and work out
 * click points within a row.
 */
#include "ControlLookup.h"
#include "FoodDialogFixture.h"
#include "StoreTestSupport.h"

#include "controls/CheckListBox.h"
#include "foods/FoodSelectDlg.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodList.h"
#include "store/Data.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <tuple>

namespace {

struct FoodSelectDlgTest : FoodDialogFixture {
    SettingsGuard guard;
    TData data;

    // The data set is made current here and cleared in TearDown before the base fixture's
    // TearDown, so it is never left current once the test is over.
    void SetUp() override
    {
        FoodDialogFixture::SetUp();
        SetData(&data);
        // Name, stock, minimum stock: Zucker and Brot are used up.
        const std::tuple<const char *, double, double> foods[] = {
            {"Zucker", 0, -1},   {"Vollmilch", 500, 250}, {"\u00C4pfel", 3, -1},
            {"MILCHREIS", 1000, -1}, {"Brot", 100, 200},
        };
        // Zucker has stock 0, and Brot has 100 against a minimum of 200. The empty-stocks tests
        // list only these two, while Vollmilch at 500 against 250 stays out.
        for (const auto &[name, stock, minStock] : foods) {
            TFood *food = data.Foods().Add();
            food->SetName(QString::fromUtf8(name));
            food->SetStock(stock);
            food->SetMinStock(minStock);
        }
    }
    void TearDown() override
    {
        SetData(nullptr);
        FoodDialogFixture::TearDown();
    }

    static QStringList rows(const QListWidget &list)
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.item(row)->text();
        return texts;
    }
    // One character per row, x for ticked and - for not. For example, "--x--" means row 2 of five
    // is ticked.
    static QString ticks(const TCheckListBox &list)
    {
        QString pattern;
        for (int row = 0; row < list.count(); ++row)
            pattern += list.Checked(row) ? QLatin1Char('x') : QLatin1Char('-');
        return pattern;
    }
    // The pattern needs at least one character per row, because at() is read for every row.
    static void setTicks(TCheckListBox &list, const QString &pattern)
    {
        for (int row = 0; row < list.count(); ++row)
            list.SetChecked(row, pattern.at(row) == QLatin1Char('x'));
    }
    // The centre of the row's visual rectangle, used as the click point on the list's viewport.
    static QPoint rowCentre(const QListWidget &list, int row)
    {
        return list.visualItemRect(list.item(row)).center();
    }
    // Where the style puts a row's tick box: at its left.
    static QPoint tickBox(const QListWidget &list, int row)
    {
        const QRect rect = list.visualItemRect(list.item(row));
        // The point is 10 pixels in from the row's left edge, at its vertical centre.
        return {rect.left() + 10, rect.center().y()};
    }
    // The mode and the filter are set first, and then FillList builds the rows. The dialog is
    // shown last.
    std::unique_ptr<TFoodSelectDlg> checkList(bool emptyStockOnly = false)
    {
        auto dialog = std::make_unique<TFoodSelectDlg>(data, &opener);
        dialog->SetCheckListMode(true);
        dialog->FoodFilter().SetEmptyStockOnly(emptyStockOnly);
        dialog->FillList();
        dialog->show();
        return dialog;
    }
};

} // namespace

TEST_F(FoodSelectDlgTest, SingleListNarrowsByTheTypedPartInNameOrder)
{
    TFoodSelectDlg dialog(data, &opener);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Lebensmittel ausw\u00E4hlen"));
    dialog.show();
    EXPECT_TRUE(shown(dialog, "lbFoods"));
    EXPECT_TRUE(shown(dialog, "editFilter"));
    EXPECT_FALSE(shown(dialog, "clbFoods"));
    const struct {
        const char *typed;
        QStringList listed;
    } cases[] = {
        {"", {"\u00C4pfel", "Brot", "MILCHREIS", "Vollmilch", "Zucker"}},
        {"milch", {"MILCHREIS", "Vollmilch"}},
        {"\u00E4pf", {"\u00C4pfel"}},
        {"REIS", {"MILCHREIS"}},
        {"xyz", {}},
    };
    // Rows come sorted by name with Äpfel first. Typed text matches anywhere in the name
    // regardless of case: "REIS" finds MILCHREIS, and "milch" finds both milk foods.
    for (const auto &c : cases) {
        ControlNamed<QLineEdit>(dialog, "editFilter").setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(rows(ControlNamed<QListWidget>(dialog, "lbFoods")), c.listed) << c.typed;
    }
    // F1 opens help under Dlg_FoodSelect in the single list. The check list uses Dlg_FoodsSelect
    // instead.
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_FoodSelect")});
}

TEST_F(FoodSelectDlgTest, OkWaitsForAClickedRowAndEveryTypedChangeDropsIt)
{
    TFoodSelectDlg dialog(data, &opener);
    dialog.show();
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    EXPECT_EQ(dialog.GetSelectedFood(), nullptr);
    // Row 1 of the sorted list is Brot. Clicking it selects that food and turns OK on.
    QTest::mouseClick(ControlNamed<QListWidget>(dialog, "lbFoods").viewport(), Qt::LeftButton, {},
                      rowCentre(ControlNamed<QListWidget>(dialog, "lbFoods"), 1));
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    ASSERT_NE(dialog.GetSelectedFood(), nullptr);
    EXPECT_EQ(dialog.GetSelectedFood()->Name(), QStringLiteral("Brot"));

    // Typing m narrows the list to MILCHREIS and Vollmilch and drops the selection, so OK is off
    // again.
    QTest::keyClicks(&ControlNamed<QLineEdit>(dialog, "editFilter"), QStringLiteral("m"));
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    EXPECT_EQ(dialog.GetSelectedFood(), nullptr);
    EXPECT_EQ(rows(ControlNamed<QListWidget>(dialog, "lbFoods")).size(), 2);
    // Enter with OK disabled does not close.
    QTest::keyClick(&ControlNamed<QLineEdit>(dialog, "editFilter"), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // After the narrowing, row 1 is Vollmilch. Return in the list then accepts, because OK is on.
    QTest::mouseClick(ControlNamed<QListWidget>(dialog, "lbFoods").viewport(), Qt::LeftButton, {},
                      rowCentre(ControlNamed<QListWidget>(dialog, "lbFoods"), 1));
    EXPECT_EQ(dialog.GetSelectedFood()->Name(), QStringLiteral("Vollmilch"));
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbFoods"), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(FoodSelectDlgTest, DoubleClickOnARowClosesWithOk)
{
    TFoodSelectDlg dialog(data, &opener);
    dialog.show();
    // Row 3 of the full sorted list is Vollmilch. A single click comes before the double click,
    // and the double click accepts.
    const QPoint row = rowCentre(ControlNamed<QListWidget>(dialog, "lbFoods"), 3);
    QTest::mouseClick(ControlNamed<QListWidget>(dialog, "lbFoods").viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(ControlNamed<QListWidget>(dialog, "lbFoods").viewport(), Qt::LeftButton, {}, row);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(dialog.GetSelectedFood(), nullptr);
    EXPECT_EQ(dialog.GetSelectedFood()->Name(), QStringLiteral("Vollmilch"));
}

TEST_F(FoodSelectDlgTest, CheckListButtonsWaitForATick)
{
    auto dialog = checkList();
    EXPECT_TRUE(shown(*dialog, "clbFoods"));
    EXPECT_FALSE(shown(*dialog, "lbFoods"));
    EXPECT_FALSE(shown(*dialog, "editFilter"));
    EXPECT_EQ(rows(ControlNamed<TCheckListBox>(*dialog, "clbFoods")).size(), 5);
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnAdd").isEnabled());

    // The click lands on row 2's tick box, which is MILCHREIS, and ticks it.
    QTest::mouseClick(ControlNamed<TCheckListBox>(*dialog, "clbFoods").viewport(), Qt::LeftButton, {},
                      tickBox(ControlNamed<TCheckListBox>(*dialog, "clbFoods"), 2));
    EXPECT_EQ(ticks(ControlNamed<TCheckListBox>(*dialog, "clbFoods")), QStringLiteral("--x--"));
    EXPECT_EQ(dialog->TickedRowCount(), 1);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnAdd").isEnabled());
    // Each row's object is the food's position in the food table.
    EXPECT_EQ(ControlNamed<TCheckListBox>(*dialog, "clbFoods").ItemObject(2),
              data.Foods().IndexOfName(QStringLiteral("MILCHREIS")));

    // A second click on the same box unticks it, and both buttons turn off again.
    QTest::mouseClick(ControlNamed<TCheckListBox>(*dialog, "clbFoods").viewport(), Qt::LeftButton, {},
                      tickBox(ControlNamed<TCheckListBox>(*dialog, "clbFoods"), 2));
    EXPECT_EQ(dialog->TickedRowCount(), 0);
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnAdd").isEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_FoodsSelect")});
}

TEST_F(FoodSelectDlgTest, TheFourButtonsTickByTheirTags)
{
    using B = TFoodSelectDlg::TTickButton;
    // CheckAll ticks every row. CheckSelected leaves only the current row ticked, and with no
    // current row (-1) it unticks all. UncheckSelected clears only the current row, and with none
    // it changes nothing. UncheckAll clears every row. In each case btnAdd is on exactly when some
    // tick remains.
    const struct {
        const char *before;
        int selected;
        B button;
        const char *after;
    } cases[] = {
        {"-x---", 2, B::CheckAll, "xxxxx"},      {"-x---", -1, B::CheckAll, "xxxxx"},
        {"xx-x-", 2, B::CheckSelected, "--x--"}, {"xx-x-", -1, B::CheckSelected, "-----"},
        {"xxx--", 1, B::UncheckSelected, "x-x--"}, {"xxx--", -1, B::UncheckSelected, "xxx--"},
        {"x-xxx", 0, B::UncheckAll, "-----"},
    };
    auto dialog = checkList();
    for (const auto &c : cases) {
        setTicks(ControlNamed<TCheckListBox>(*dialog, "clbFoods"), QString::fromLatin1(c.before));
        ControlNamed<TCheckListBox>(*dialog, "clbFoods").setCurrentRow(c.selected);
        dialog->ApplyTickButton(c.button);
        EXPECT_EQ(ticks(ControlNamed<TCheckListBox>(*dialog, "clbFoods")), QString::fromLatin1(c.after))
            << c.before << " " << int(c.button);
        EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnAdd").isEnabled(),
                  QString::fromLatin1(c.after).contains(QLatin1Char('x')));
    }
    // The buttons themselves carry those tags.
    ControlNamed<TCheckListBox>(*dialog, "clbFoods").setCurrentRow(4);
    ControlNamed<QToolButton>(*dialog, "sbCheckSelected").click();
    EXPECT_EQ(ticks(ControlNamed<TCheckListBox>(*dialog, "clbFoods")), QStringLiteral("----x"));
    ControlNamed<QToolButton>(*dialog, "sbCheckAll").click();
    // Row 4 is still current, so CheckAll followed by UncheckSelected leaves xxxx-.
    ControlNamed<QToolButton>(*dialog, "sbUncheckSelected").click();
    EXPECT_EQ(ticks(ControlNamed<TCheckListBox>(*dialog, "clbFoods")), QStringLiteral("xxxx-"));
    ControlNamed<QToolButton>(*dialog, "sbUncheckAll").click();
    EXPECT_EQ(ticks(ControlNamed<TCheckListBox>(*dialog, "clbFoods")), QStringLiteral("-----"));
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
}

TEST_F(FoodSelectDlgTest, EmptyStocksListOnlyUsedUpFoods)
{
    // Only the used-up foods remain, in name order.
    auto dialog = checkList(true);
    EXPECT_EQ(rows(ControlNamed<TCheckListBox>(*dialog, "clbFoods")),
              (QStringList{QStringLiteral("Brot"), QStringLiteral("Zucker")}));
}

TEST_F(FoodSelectDlgTest, EmptyStocksCloseWithOkByEnterAndEscAndWithYesByShoppingList)
{
    const struct {
        const char *what;
        std::function<void(TFoodSelectDlg &)> close;
        int result;
    } cases[] = {
        {"Enter",
         [](TFoodSelectDlg &d) { QTest::keyClick(&ControlNamed<TCheckListBox>(d, "clbFoods"), Qt::Key_Return); },
         QDialog::Accepted},
        {"Esc", [](TFoodSelectDlg &d) { QTest::keyClick(&ControlNamed<TCheckListBox>(d, "clbFoods"), Qt::Key_Escape); },
         QDialog::Accepted},
        {"Schlie\u00DFen", [](TFoodSelectDlg &d) { ControlNamed<QPushButton>(d, "btnClose").click(); },
         QDialog::Accepted},
        {"Einkaufsliste", [](TFoodSelectDlg &d) { ControlNamed<QPushButton>(d, "btnAdd").click(); },
         int(TModalResult::mrYes)},
    };
    // SetUpAsEmptyStocks comes before FillList. In this setup OK and Cancel are hidden, and Close
    // is the default button.
    for (const auto &c : cases) {
        TFoodSelectDlg dialog(data, &opener);
        dialog.SetUpAsEmptyStocks();
        dialog.FillList();
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Leere Lebensmittel-Vorr\u00E4te"));
        EXPECT_FALSE(shown(dialog, "btnOK"));
        EXPECT_FALSE(shown(dialog, "btnCancel"));
        EXPECT_EQ(rows(ControlNamed<TCheckListBox>(dialog, "clbFoods")),
                  (QStringList{QStringLiteral("Brot"), QStringLiteral("Zucker")}));
        EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnClose").isDefault());
        // Every row is ticked so that Add is on, and the list takes focus so the keys reach it.
        // Enter, Esc and Close all end with Accepted, Esc included, while Add ends with mrYes.
        dialog.ApplyTickButton(TFoodSelectDlg::TTickButton::CheckAll);
        ControlNamed<TCheckListBox>(dialog, "clbFoods").setFocus();
        c.close(dialog);
        EXPECT_FALSE(dialog.isVisible()) << c.what;
        EXPECT_EQ(dialog.result(), c.result) << c.what;
    }
}
