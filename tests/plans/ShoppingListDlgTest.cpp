/*
 * Exercises the shopping-list window against the fixture's unit table: how like items merge into
 * one row, how amounts and prices are shown and totalled, how the grouped tree is built, sorted
 * and ticked, and what text the list gives for documents. Each case adds its items first and then
 * opens the window, because the window reads the list when it is built; cases that change the list
 * afterwards call FillList again. The helper struct below wraps the grouping checkbox, food
 * creation, the item rows of the tree and the list text. Later cases cover stored settings, the
 * plan slots that open the window, help and the toolbar.
 */
#include "ControlLookup.h"
#include "ShoppingListFixture.h"
#include "TestEnvironment.h"
#include "ViewClicks.h"
#include "WindowChecks.h"

#include "controls/HelpRouter.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/ScaleUnitList.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingListWindows.h"
#include "util/IniList.h"
#include "util/WindowServices.h"
#include "util/slots/PlanSlots.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QTest>
#include <QTreeView>

#include <map>
#include <memory>

namespace {

struct ShoppingListDlgTest : ShoppingListFixture {
    // Sets the box and then calls the click handler itself, because QCheckBox::setChecked emits
    // toggled but not clicked, so the tree would not be rebuilt otherwise.
    void setGrouped(bool grouped)
    {
        ControlNamed<QCheckBox>(*window, "cbGroupedList").setChecked(grouped);
        window->CBGroupedListClick();
    }
    // Adds a food priced per kilogram; a non-zero weight per piece lets items counted in units
    // that weigh nothing still get a price.
    TFood *food(const QString &name, double costPerKilogram, double gramsPerPiece = 0.0)
    {
        TFood *added = data.Foods().Add();
        added->SetName(name);
        added->SetCostPerUnit(costPerKilogram);
        added->SetWeightPerUnit(gramsPerPiece);
        return added;
    }
    // Only item rows in the tree's node order, leaving out dealer and group rows, so grouped and
    // flat views can be compared the same way.
    [[nodiscard]] std::vector<const TNodeData *> itemRows() const
    {
        std::vector<const TNodeData *> rows;
        for (const QModelIndex &node : tree().AllNodes()) {
            if (IsShoppingItemNode(node))
                rows.push_back(NodeDataOf(node));
        }
        return rows;
    }
    // The lines are the same ones every document of the list is built from; onlyMarked keeps
    // ticked items only.
    [[nodiscard]] QStringList listText(bool onlyMarked, bool withPrices) const
    {
        QStringList lines;
        window->GetListText(lines, onlyMarked, withPrices);
        return lines;
    }
};

} // namespace

TEST_F(ShoppingListDlgTest, EmptyListShowsNoRowsAndZeroTotals)
{
    open();
    EXPECT_EQ(tree().rowCount(), 0);
    // The three status panels: item count, total price and clipboard state, all with German
    // captions and decimal commas.
    EXPECT_EQ(window->StatusText(0), QStringLiteral("0 Waren"));
    EXPECT_EQ(window->StatusText(1), QStringLiteral("Gesamtpreis: 0,00 €"));
    EXPECT_EQ(window->StatusText(2), QStringLiteral("Zwischenablage: [leer]"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Einkaufsliste - [unbenannt]"));
    // The open window registers itself with the window services and must clear that entry when
    // destroyed.
    EXPECT_EQ(WindowServices().ShoppingList, window.get());
    window.reset();
    EXPECT_EQ(WindowServices().ShoppingList, nullptr);
}

TEST_F(ShoppingListDlgTest, LikeItemsMergeWhereTheirUnitsAllow)
{
    struct Case {
        const char *name;
        double firstAmount;
        const char *firstUnit;
        double secondAmount;
        const char *secondUnit;
        QStringList amounts;
    };
    // Two items of one name; the expected row amounts tell whether they merged. Traced: 100 Gramm
    // plus 1 Kilogramm sum to 1100 in the first row's Gramm, while 1 Kilogramm plus 500 Gramm
    // gives 1,5 in Kilogramm.
    const Case cases[] = {
        {"same unit", 100, "Gramm", 50, "Gramm", {"150"}},
        {"both weigh a fluid: the first row's unit", 100, "Gramm", 1, "Kilogramm", {"1100"}},
        {"the other way round", 1, "Kilogramm", 500, "Gramm", {"1,5"}},
        {"an abbreviation of the unit table", 1, "Kilogramm", 500, "g", {"1,5"}},
        {"only a solid weight", 100, "Gramm", 1, "Pfund", {"100", "1"}},
        {"no scale unit", 100, "Gramm", 2, "Prise", {"100", "2"}},
        {"a sum no amount holds, as the list keeps them", 500, "Gramm", 9999999, "Gramm", {"500", "9999999"}},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty list in the same window, so rows of the case before
        // cannot merge with this one.
        data.ShoppingList().Clear();
        const TIngredient *first = item(QStringLiteral("Zucker"), c.firstAmount, QString::fromUtf8(c.firstUnit));
        const TIngredient *second = item(QStringLiteral("Zucker"), c.secondAmount, QString::fromUtf8(c.secondUnit));
        window->FillList(data.ShoppingList());
        QStringList amounts;
        for (const TNodeData *row : itemRows())
            amounts.append(row->Texts[ColAmount]);
        EXPECT_EQ(amounts, c.amounts);
        EXPECT_EQ(window->StatusText(0), QStringLiteral("%1 Waren").arg(c.amounts.size()));
        const QModelIndex firstRow = tree().FindItemNode(*first);
        // Whether merged or not, the first item's row keeps the unit text the first item was added
        // with.
        EXPECT_EQ(NodeDataOf(firstRow)->Texts[ColUnit], QString::fromUtf8(c.firstUnit));
        // A merged row carries both item IDs; an unmerged first row carries only its own.
        const std::vector<TItemID> shown = c.amounts.size() == 1 ? std::vector<TItemID>{first->ID(), second->ID()}
                                                                  : std::vector<TItemID>{first->ID()};
        EXPECT_EQ(tree().ItemIDs(firstRow), shown) << "a merged row knows every item it shows";
    }
}

TEST_F(ShoppingListDlgTest, RowsOfOtherUnitsStaySeparate)
{
    item(QStringLiteral("Mehl"), 100, QStringLiteral("Gramm"));
    item(QStringLiteral("Mehl"), 1, QStringLiteral("Pfund"));
    item(QStringLiteral("Mehl"), 2, QStringLiteral("Prise"));
    open();
    EXPECT_EQ(itemRows().size(), 3U);
    EXPECT_EQ(window->StatusText(0), QStringLiteral("3 Waren"));
}

TEST_F(ShoppingListDlgTest, ShortUnitNamesStillMergeLikeUnits)
{
    // The stored unit names are the long ones; only the shown text is shortened, and merging
    // compares the stored names.
    Settings.ShowShortUnitNames = true;
    item(QStringLiteral("Zucker"), 100, QStringLiteral("Gramm"));
    item(QStringLiteral("Zucker"), 50, QStringLiteral("Gramm"));
    item(QStringLiteral("Zimt"), 1, QStringLiteral("Bund"));
    item(QStringLiteral("Zimt"), 1, QStringLiteral("Bund"));
    open();
    QStringList texts;
    for (const TNodeData *row : itemRows())
        texts.append(row->Texts[ColName] + QLatin1Char(' ') + row->Texts[ColAmount] + QLatin1Char(' ') + row->Texts[ColUnit]);
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Zimt 2 Bd.", "Zucker 150 g"})) << "the stored units match, whatever is shown";
}

// One decimal, but a needed amount that one decimal would show as 0 takes the
// digits it needs: 1/8 l of a cake for twelve, planned for four, is 0,04 l.
TEST_F(ShoppingListDlgTest, AmountsShowFractionsAndMoreThan)
{
    struct Case {
        double amount;
        const char *text;
    };
    // Traced: 0.125 * 4 / 12 is about 0.0417, which one decimal would show as 0, so it keeps two
    // digits as 0,04; 0.06 rounds to 0,1 with one decimal; 0.0007 needs three digits and becomes
    // 0,001; 12.5 / 1000 * 3 is 0.0375, shown as 0,04. A negative amount reads as "mehr als" plus
    // its size, and zero shows nothing.
    const Case cases[] = {
        {0.125, "1/8"},       {0.5, "1/2"},       {-2, "mehr als 2"},         {1.5, "1,5"},   {0, ""},
        {0.125 * 4 / 12, "0,04"}, {0.04, "0,04"}, {0.004, "0,004"},       {0.06, "0,1"},  {2.44, "2,4"},
        {-0.04, "mehr als 0,04"}, {0.0007, "0,001"}, {12.5 / 1000 * 3, "0,04"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShoppingAmountText(c.amount), QString::fromUtf8(c.text)) << c.amount;

    // The window, and the text every document of the list is made from, show the same.
    item(QStringLiteral("Sahne"), 0.125 * 4 / 12, QStringLiteral("l"));
    open();
    ASSERT_EQ(itemRows().size(), 1U);
    EXPECT_EQ(itemRows().front()->Texts[ColAmount], QStringLiteral("0,04"));
    const QString cream = listText(false, true).filter(QStringLiteral("Sahne")).value(0);
    EXPECT_TRUE(cream.trimmed().startsWith(QStringLiteral("0,04 "))) << cream.toStdString();
    // Cleared so the next open sees only the two egg items.
    data.ShoppingList().Clear();

    // A negative amount merged with a positive one adds their sizes and stays negative: 2 and 3
    // give -5, shown as "mehr als 5".
    item(QStringLiteral("Eier"), -2, QStringLiteral("Bund"));
    item(QStringLiteral("Eier"), 3, QStringLiteral("Bund"));
    open();
    const auto rows = itemRows();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows.front()->Texts[ColAmount], QStringLiteral("mehr als 5"));
    EXPECT_EQ(rows.front()->Values[ColAmount], -5.0);
}

TEST_F(ShoppingListDlgTest, PricesComeFromTheOwnPriceOrTheFood)
{
    // Traced prices: Zucker 500 g at its own 2,00 € per kg is 1,00 €; Lauch 2 Bund at 250 g each
    // and 4,00 € per kg is 2,00 €; Safran 1 kg at 1231,50 €; Salz has no price; Kartoffeln 800 g
    // at 1,20 € per kg is 0,96 €. The total is 1 + 2 + 1231,5 + 0,96 = 1235,46.
    TIngredient *sugar = item(QStringLiteral("Zucker"), 500, QStringLiteral("Gramm"));
    sugar->SetCost(2.0);
    food(QStringLiteral("Lauch"), 4.0, 250.0);
    item(QStringLiteral("Lauch"), 2, QStringLiteral("Bund"));
    item(QStringLiteral("Safran"), 1, QStringLiteral("Kilogramm"))->SetCost(1231.5);
    item(QStringLiteral("Salz"), 1, QStringLiteral("Prise"));
    food(QStringLiteral("Kartoffeln"), 1.2, 150.0);
    item(QStringLiteral("Kartoffeln"), 800, QStringLiteral("g"));
    open();
    std::map<QString, const TNodeData *> byName;
    for (const TNodeData *row : itemRows())
        byName[row->Texts[ColName]] = row;
    EXPECT_EQ(byName.at("Zucker")->Texts[ColPrice], QStringLiteral("1,00 €"));
    EXPECT_EQ(byName.at("Zucker")->Texts[ColUnitPrice], QStringLiteral("2,00 €"));
    EXPECT_EQ(byName.at("Lauch")->Texts[ColPrice], QStringLiteral("2,00 €"))
        << "Bund weighs nothing: the food's 250 g per piece count";
    EXPECT_TRUE(byName.at("Salz")->Texts[ColPrice].isEmpty());
    EXPECT_EQ(byName.at("Salz")->Values[ColPrice], 0.0);
    EXPECT_EQ(byName.at("Kartoffeln")->Texts[ColPrice], QStringLiteral("0,96 €"))
        << "\"g\" is the abbreviation of Gramm, not 800 pieces";
    EXPECT_DOUBLE_EQ(window->Total(), 1235.46);
    EXPECT_EQ(window->StatusText(1), QStringLiteral("Gesamtpreis: 1.235,46 €"));

    // A merge prices the row again for its new amount.
    TIngredient more;
    more.SetName(QStringLiteral("Zucker"));
    more.SetAmount(1);
    more.SetUnit(QStringLiteral("Kilogramm"));
    window->AddItemNode(more);
    EXPECT_EQ(byName.at("Zucker")->Texts[ColAmount], QStringLiteral("1500"));
    EXPECT_EQ(byName.at("Zucker")->Texts[ColPrice], QStringLiteral("3,00 €"));
    EXPECT_EQ(window->StatusText(1), QStringLiteral("Gesamtpreis: 1.237,46 €"));
}

TEST_F(ShoppingListDlgTest, GroupedViewPutsItemsBelowDealersAndGroups)
{
    TFoodGroup *vegetables = data.FoodGroups().Add();
    vegetables->SetName(QStringLiteral("Gemüse"));
    vegetables->SetColor(QColor(200, 100, 50));
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::darkGreen);
    vegetables->SetIcon(icon);
    TFood *leek = food(QStringLiteral("Lauch"), 0.0);
    leek->SetGroup(vegetables);
    // Lauch sits under dealer Markt with the item's group Grünzeug, Brot under Markt with no
    // group, and Milch has no dealer, so it lands under the row of items without dealer.
    item(QStringLiteral("Lauch"), 1, QStringLiteral("Bund"), QStringLiteral("Markt"), QStringLiteral("Grünzeug"));
    item(QStringLiteral("Brot"), 1, QStringLiteral("Bund"), QStringLiteral("Markt"));
    item(QStringLiteral("Milch"), 1, QStringLiteral("Bund"), QString(), QStringLiteral("Molkerei"));
    TDealer *market = data.Dealers().AddNamed(QStringLiteral("Markt"));
    market->SetLogo(icon);
    open();
    {
        // The tester is fatal, so any inconsistent signal or index during this refill fails the
        // test at once; the scope ends it before the checks below.
        QAbstractItemModelTester tester(&tree(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        tree().Fill(data.ShoppingList());
    }
    ASSERT_TRUE(ControlNamed<QCheckBox>(*window, "cbGroupedList").isChecked()) << "grouped by default";
    // In the grouped view dealer and group are shown by the tree levels, so their columns are
    // hidden and the tree hangs on the name column.
    EXPECT_TRUE(ControlNamed<QTreeView>(*window, "vtItems").isColumnHidden(ColDealer));
    EXPECT_TRUE(ControlNamed<QTreeView>(*window, "vtItems").isColumnHidden(ColGroup));
    EXPECT_EQ(ControlNamed<QTreeView>(*window, "vtItems").treePosition(), int(ColName));

    const QModelIndex any = tree().FindDealerNode(AnyDealerText);
    ASSERT_TRUE(any.isValid());
    EXPECT_EQ(NodeDataOf(any)->Color, QColor(192, 252, 192));
    // The row for items without a dealer has no entry in the dealer list, hence -1; Markt, the
    // first listed dealer, has 0.
    EXPECT_EQ(NodeDataOf(any)->ExtraIndex, -1);
    const QModelIndex dairy = tree().FindGroupNode(any, QStringLiteral("Molkerei"));
    ASSERT_TRUE(dairy.isValid());
    EXPECT_EQ(NodeDataOf(tree().index(0, 0, dairy))->Texts[ColName], QStringLiteral("Milch"));

    const QModelIndex marketRow = tree().FindDealerNode(QStringLiteral("Markt"));
    ASSERT_TRUE(marketRow.isValid());
    EXPECT_EQ(NodeDataOf(marketRow)->ExtraIndex, 0);
    EXPECT_FALSE(tree().data(marketRow.siblingAtColumn(ColName), Qt::DecorationRole).value<QPixmap>().isNull())
        << "a listed dealer shows its logo";
    // Looked up by the item's own group, titled by the food's group.
    const QModelIndex greens = tree().index(0, 0, marketRow);
    EXPECT_EQ(NodeDataOf(greens)->Kind, std::uint8_t(TShoppingNodeKind::Group));
    EXPECT_EQ(NodeDataOf(greens)->Texts[ColName], QStringLiteral("Gemüse"));
    EXPECT_EQ(NodeDataOf(greens)->Color, QColor(200, 100, 50));
    // Group icons follow the default images in the image list, so the index is the group's own
    // index plus the size of that list.
    EXPECT_EQ(NodeDataOf(greens)->ImageIndex, vegetables->GetIndex() + int(data.ILDefault().size()));
    EXPECT_FALSE(tree().data(greens.siblingAtColumn(ColName), Qt::DecorationRole).isNull());
    const QModelIndex bread = tree().index(1, 0, marketRow);
    EXPECT_EQ(NodeDataOf(bread)->Texts[ColName], QStringLiteral("Brot")) << "an empty group hangs under its dealer";
    EXPECT_TRUE(NodeDataOf(bread)->HasParent);
    EXPECT_EQ(NodeDataOf(bread)->Values[ColDealer], 0.0);
    // The cell editors' kinds and pick lists.
    EXPECT_EQ(NodeDataOf(bread)->EditKinds[ColAmount], 1);
    EXPECT_EQ(NodeDataOf(bread)->FieldCodes[ColDealer], 58);
    EXPECT_EQ(NodeDataOf(bread)->FieldCodes[ColAmount], -1);
    EXPECT_TRUE(tree().flags(bread.siblingAtColumn(ColName)) & Qt::ItemIsEditable);
    // A double click is kept out of the edit triggers so it runs the window's edit command.
    EXPECT_EQ(ControlNamed<QTreeView>(*window, "vtItems").editTriggers(),
              QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed)
        << "a double click runs the edit command instead of the cell editor";

    // Flat view: the dealer column shows again and carries the tree, and only the three item rows
    // remain at top level.
    setGrouped(false);
    EXPECT_FALSE(ControlNamed<QTreeView>(*window, "vtItems").isColumnHidden(ColDealer));
    EXPECT_EQ(ControlNamed<QTreeView>(*window, "vtItems").treePosition(), int(ColDealer));
    EXPECT_EQ(tree().rowCount(), 3) << "flat: items only";
    EXPECT_EQ(tree().ItemCount(), 3);
    setGrouped(true);
    EXPECT_EQ(tree().ItemCount(), 3);
}

TEST_F(ShoppingListDlgTest, SortingComparesNumbersTextsAndKeepsGroupOrder)
{
    // The amounts sort differently as numbers than as text (2, 9, 10, 100 against "10", "100",
    // "2", "9"), and the names mix case and an umlaut.
    item(QStringLiteral("birnen"), 10, QStringLiteral("Bund"), QString(), QStringLiteral("Obst"));
    item(QStringLiteral("Äpfel"), 9, QStringLiteral("Bund"), QString(), QStringLiteral("Zeug"));
    item(QStringLiteral("Apfelmus"), 100, QStringLiteral("Bund"), QString(), QStringLiteral("Obst"));
    item(QStringLiteral("Brot"), 2, QStringLiteral("Bund"), QString(), QStringLiteral("Backwaren"));
    open();
    setGrouped(false);
    const auto names = [this] {
        QStringList result;
        for (const TNodeData *row : itemRows())
            result.append(row->Texts[ColName] + QLatin1Char(' ') + row->Texts[ColAmount]);
        return result;
    };
    window->SortBy(ColAmount, true);
    EXPECT_EQ(names(), (QStringList{"Brot 2", "Äpfel 9", "birnen 10", "Apfelmus 100"}));
    window->SortBy(ColName, true);
    // Case is ignored, so birnen falls between Apfelmus and Brot, while Äpfel sorts after Brot by
    // its character.
    EXPECT_EQ(names(), (QStringList{"Apfelmus 100", "birnen 10", "Brot 2", "Äpfel 9"}))
        << "without regard to case, by character";
    // Clicks the name header, which is already the ascending sort column, so the order turns over
    // and Äpfel comes first.
    QTest::mouseClick(
        ControlNamed<QTreeView>(*window, "vtItems").header()->viewport(), Qt::LeftButton, {},
        QPoint(ControlNamed<QTreeView>(*window, "vtItems").header()->sectionViewportPosition(ColName) + 5, 5));
    EXPECT_FALSE(window->SortAscending()) << "a second click on the sort column reverses";
    EXPECT_EQ(names().front(), QStringLiteral("Äpfel 9"));

    // In the grouped view the groups under the one dealer keep the order their items were added
    // in, though the names are sorted descending.
    setGrouped(true);
    window->SortBy(ColName, false);
    const QModelIndex dealer = tree().index(0, 0);
    QStringList groups;
    for (int row = 0; row < tree().rowCount(dealer); ++row)
        groups.append(NodeDataOf(tree().index(row, 0, dealer))->Texts[ColName]);
    EXPECT_EQ(groups, (QStringList{"Obst", "Zeug", "Backwaren"})) << "group rows keep the order they came in";
    EXPECT_TRUE(window->findChild<QAction *>(QStringLiteral("mItemSort2"))->isChecked());
}

TEST_F(ShoppingListDlgTest, CheckBoxesFollowTheTickedFlagAndChangeOnlyTheRow)
{
    TIngredient *ticked = item(QStringLiteral("Zucker"), 1, QStringLiteral("Bund"));
    ticked->SetFlags(TIngredient::TickedFlag);
    TIngredient *unticked = item(QStringLiteral("Salz"), 1, QStringLiteral("Bund"));
    open();
    const QModelIndex sugar = tree().FindItemNode(*ticked);
    const QModelIndex salt = tree().FindItemNode(*unticked);
    EXPECT_EQ(tree().data(sugar.siblingAtColumn(ColName), Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(tree().data(salt.siblingAtColumn(ColName), Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_TRUE(tree().data(tree().index(0, 0).siblingAtColumn(ColName), Qt::CheckStateRole).isNull())
        << "dealer rows have no box";
    // Ticking a row through the model is accepted and shows on the row, but does not write the
    // item's ticked flag.
    EXPECT_TRUE(tree().setData(salt.siblingAtColumn(ColName), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(tree().Checked(salt));
    EXPECT_EQ(unticked->Flags() & TIngredient::TickedFlag, 0) << "the item stays as it was";
}

TEST_F(ShoppingListDlgTest, ListTextForDocuments)
{
    item(QStringLiteral("Zucker"), 500, QStringLiteral("Gramm"), QStringLiteral("Markt"))->SetCost(2.0);
    TIngredient *salt = item(QStringLiteral("Salz"), 0, QStringLiteral("Prise"));
    salt->SetForm(QStringLiteral("grob"));
    salt->SetFlags(TIngredient::TickedFlag);
    open();
    setGrouped(false);
    window->SortBy(ColName, true);

    // Salz has amount 0, so only its name and form are written, and the list is sorted by name.
    // Unticked Zucker shows only while unmarked items are included.
    EXPECT_EQ(listText(false, false), (QStringList{"Salz, grob", "500 Gramm Zucker", "", "2 Waren"}))
        << "the dealer is named only when it is in the dealer list";
    EXPECT_EQ(listText(true, false), (QStringList{"Salz, grob", "", "2 Waren"}));

    const QStringList priced = listText(false, true);
    // With prices, the priced Zucker line has three tab-separated parts: text, price and unit
    // price, followed by an empty line, the count and the total.
    ASSERT_EQ(priced.size(), 5);
    EXPECT_EQ(priced.at(0), QStringLiteral("Salz, grob")) << "no own price, no price columns";
    const QStringList parts = priced.at(1).split(QLatin1Char('\t'));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_TRUE(parts.at(0).startsWith(QStringLiteral("500 Gramm Zucker ")));
    // The text part is padded with spaces until it is at least 240 pixels wide in Arial 10; one
    // character fewer falls short, so no more padding than needed is added.
    QImage canvas(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 10), &canvas);
    EXPECT_GE(metrics.horizontalAdvance(parts.at(0)), 240);
    EXPECT_LT(metrics.horizontalAdvance(parts.at(0).chopped(1)), 240);
    EXPECT_EQ(parts.at(1), QStringLiteral("1,00 €"));
    EXPECT_EQ(parts.at(2), QStringLiteral("2,00 € pro kg/l/Stck."));
    EXPECT_EQ(priced.mid(2), (QStringList{"", "2 Waren", "Gesamtpreis: 1,00 €"}));

    // An onion priced by its food has the window's price on paper too.
    food(QStringLiteral("Zwiebel"), 1.2, 100);
    item(QStringLiteral("Zwiebel"), 1, QString())->SetCost(0.0);
    window->FillList(data.ShoppingList());
    const QString onion = listText(false, true).filter(QStringLiteral("Zwiebel")).value(0);
    EXPECT_EQ(onion.section(QLatin1Char('\t'), 1), QStringLiteral("0,12 €\t")) << onion.toStdString();
    data.ShoppingList().Delete(data.ShoppingList().Count() - 1);
    window->FillList(data.ShoppingList());

    // Once Markt is in the dealer list, the flat line names the dealer in parentheses.
    data.Dealers().AddNamed(QStringLiteral("Markt"));
    window->FillList(data.ShoppingList());
    EXPECT_EQ(listText(false, false).at(1), QStringLiteral("500 Gramm Zucker (Markt)"));

    setGrouped(true);
    // Grouped text puts each dealer on its own line and indents its items with a tab.
    EXPECT_EQ(listText(false, false),
              (QStringList{"(beliebiger Händler)", "\tSalz, grob", "Markt", "\t500 Gramm Zucker", "", "2 Waren"}));
}

TEST_F(ShoppingListDlgTest, FocusAndShiftCollapseOfSiblings)
{
    const TIngredient *milk = item(QStringLiteral("Milch"), 1, QStringLiteral("Bund"), QStringLiteral("Hof"));
    item(QStringLiteral("Brot"), 1, QStringLiteral("Bund"), QStringLiteral("Markt"));
    open();
    // Focusing an item makes its row current and the only selected row.
    window->FocusItem(*milk);
    EXPECT_EQ(ControlNamed<QTreeView>(*window, "vtItems").currentIndex().siblingAtColumn(0),
              tree().FindItemNode(*milk));
    EXPECT_EQ(ControlNamed<QTreeView>(*window, "vtItems").selectionModel()->selectedRows().size(), 1);

    const QModelIndex first = tree().index(0, 0);
    const QModelIndex second = tree().index(1, 0);
    // Collapsing the first top-level row by itself leaves its sibling expanded.
    ControlNamed<QTreeView>(*window, "vtItems").collapse(first);
    EXPECT_TRUE(ControlNamed<QTreeView>(*window, "vtItems").isExpanded(second)) << "without Shift only the row itself";
    ControlNamed<QTreeView>(*window, "vtItems").expand(first);
    ControlNamed<QTreeView>(*window, "vtItems").setCurrentIndex(second.siblingAtColumn(ColName));
    // Shift with Left collapses the current row together with its siblings; Shift with Right
    // expands them all again.
    QTest::keyClick(&ControlNamed<QTreeView>(*window, "vtItems"), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_FALSE(ControlNamed<QTreeView>(*window, "vtItems").isExpanded(first));
    EXPECT_FALSE(ControlNamed<QTreeView>(*window, "vtItems").isExpanded(second));
    QTest::keyClick(&ControlNamed<QTreeView>(*window, "vtItems"), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(ControlNamed<QTreeView>(*window, "vtItems").isExpanded(first));
    EXPECT_TRUE(ControlNamed<QTreeView>(*window, "vtItems").isExpanded(second));
}

TEST_F(ShoppingListDlgTest, SettingsHaveDefaultsAndComeBack)
{
    open();
    // Default sort: column 1, ascending.
    EXPECT_EQ(window->SortColumn(), 1);
    EXPECT_TRUE(window->SortAscending());
    window->show();
    // Closing the window writes its settings to the user settings file read below.
    window->close();
    window.reset();
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    EXPECT_EQ(ini.ReadString("ShoppingListDlg", "SortColumn", "?"), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString("ShoppingListDlg", "SortAscending", "?"), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString("ShoppingListDlg", "Grouped_List", "?"), QStringLiteral("1"));
    // Width 0 is stored for a column whose width was never set by hand, so it keeps sizing itself
    // to its contents.
    EXPECT_EQ(ini.ReadInteger("ShoppingListDlg", "ListColumnWidth0", -1), 0) << "a column nobody sized follows its goods";

    // The list is saved to a file and set as the current list file, so the window opened next
    // records that file in its history.
    const QString listFile = QDir(QFileInfo(UserSettingsFile()).path()).filePath(QStringLiteral("Woche.shp"));
    ASSERT_EQ(data.ShoppingList().SaveToFile(listFile), TFileResult::Success);
    data.SetShoppingListFileName(listFile);
    open();
    setGrouped(false);
    window->SortBy(ColPrice, false);
    // Changes grouping, sort and a column's width, which closing must store.
    DragColumnBorder(ControlNamed<QTreeView>(*window, "vtItems"), ColForm, 133);
    window->close();
    window.reset();

    // With no current list file, the third window's history can only come from the stored
    // settings.
    data.SetShoppingListFileName(QString());
    open();
    EXPECT_FALSE(ControlNamed<QCheckBox>(*window, "cbGroupedList").isChecked());
    EXPECT_EQ(window->SortColumn(), int(ColPrice));
    EXPECT_FALSE(window->SortAscending());
    EXPECT_EQ(ControlNamed<QTreeView>(*window, "vtItems").header()->sectionSize(ColForm), 133);
    EXPECT_EQ(window->FileHistory(), QStringList{listFile});
}

TEST_F(ShoppingListDlgTest, WindowSlotsShowTheWindowAndItsText)
{
    item(QStringLiteral("Zucker"), 1, QStringLiteral("Bund"));
    // The window manager takes requests through the plan slots; before any window exists the text
    // request leaves the lines empty.
    TShoppingListWindows windows(data);
    QStringList lines;
    PlanSlots().ShoppingListText(lines, false, false);
    EXPECT_TRUE(lines.isEmpty()) << "no window, no text";
    PlanSlots().ShowShoppingList();
    ASSERT_NE(windows.Window(), nullptr);
    EXPECT_TRUE(windows.Window()->isVisible());
    item(QStringLiteral("Salz"), 1, QStringLiteral("Bund"));
    // Asking again while the window is open refills it from the list, which now holds two items.
    PlanSlots().ShowShoppingList();
    EXPECT_EQ(windows.Window()->ItemCount(), 2) << "showing the open window again rebuilds it";
    PlanSlots().ShoppingListText(lines, false, false);
    EXPECT_EQ(lines.last(), QStringLiteral("2 Waren"));
    windows.Window()->close();
    // The manager's pointer clears only after the closed window is deleted, which happens later in
    // the event loop, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&windows] { return windows.Window() == nullptr; }));
}

TEST_F(ShoppingListDlgTest, F1AndTheHelpItemOpenTheHelpTopicAndEscCloses)
{
    QStringList topics;
    // The router gets a check that always reports help available and a function that records each
    // requested topic.
    HelpRouter() = {[] { return true; }, [&topics](const QString &topic) { topics << topic; }};
    open();
    QTest::keyClick(window.get(), Qt::Key_F1);
    window->findChild<QMenu *>(QStringLiteral("mItemHilfe"))->actions().value(0)->trigger();
    // Restored before the checks, so a failing expectation cannot leave the recording router in
    // place.
    HelpRouter() = {};
    EXPECT_EQ(topics, QStringList(2, QStringLiteral("Dlg_ShoppingList")));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// The list's "Neu" and the item's "Neu" read differently in the toolbar.
TEST_F(ShoppingListDlgTest, ToolbarCaptionsAreDistinct)
{
    open();
    // No two toolbar actions share a caption, though both the list and the item have a "Neu"
    // command.
    EXPECT_EQ(WindowChecks::SharedToolbarCaptions(*window), QStringList());
    EXPECT_EQ(ControlNamed<QAction>(*window, "sBClear").text(), QStringLiteral("Neu"));
}
