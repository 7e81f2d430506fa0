#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "controls/EnhancedEdit.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "plans/AmountDlg.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingTree.h"
#include "util/NodeData.h"

#include <QTreeView>

#include <functional>

namespace {

// Amounts as people write them, the amount they mean and the text the
// shopping list shows for it.
const struct {
    const char *typed;
    double stored;
    const char *shown;
} WareTypedAmounts[] = {
    {"½", 0.5, "1/2"},     {"¼", 0.25, "1/4"},   {"¾", 0.75, "3/4"},   {"1½", 1.5, "1,5"},
    {"1 1/2", 1.5, "1,5"}, {"1,5", 1.5, "1,5"}, {"3/4", 0.75, "3/4"},
};

const QString WareRefusal = QStringLiteral("Bitte eine Zahl zwischen -999.999 und 999.999 eingeben.");
const QString EditedWare = QStringLiteral("Kartoffeln");

// The shopping list beside the main window, in its grouped view, holding the
// ingredients of a soup.
struct ShoppingWareEditJourney : ::testing::Test, TProgramScope {
    TShoppingListDlg *shopping = nullptr;

    void SetUp() override
    {
        start({copySample(QStringLiteral("journey-shopping-ware-edit"))});
        waitForTheStartInfoToGo();
        ASSERT_NE(selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
        action("mItemAnsEinkaufsliste")->trigger();
        shopping = openWindow<TShoppingListDlg>();
        ASSERT_NE(shopping, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return ControlNamed<QAction>(*shopping, "mItemAktuellesRezept").isEnabled(); }));
        ControlNamed<QAction>(*shopping, "mItemAktuellesRezept").trigger();
        ASSERT_FALSE(ShoppingRowsNamed(*shopping, EditedWare).isEmpty());
        shopping->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shopping));
    }

    // The ware's row, made the only selection and the current row at the column.
    QModelIndex selectWare(int column = ColName)
    {
        const QModelIndex ware = ShoppingRowsNamed(*shopping, EditedWare).value(0);
        EXPECT_TRUE(ware.isValid());
        auto &items = ControlNamed<QTreeView>(*shopping, "vtItems");
        items.setFocus(Qt::OtherFocusReason);
        items.selectionModel()->setCurrentIndex(ware.siblingAtColumn(column),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return ware;
    }
    [[nodiscard]] double storedAmount() const
    {
        const TIngredientList &list = data().ShoppingList();
        double stored = 0;
        for (int i = 0; i < list.Count(); ++i)
            if (list.Items(i)->Name() == EditedWare)
                stored += list.Items(i)->Amount();
        return stored;
    }
    [[nodiscard]] QString shownAmount() const
    {
        return ShoppingRowsNamed(*shopping, EditedWare).value(0).siblingAtColumn(ColAmount).data(Qt::DisplayRole).toString();
    }
    // F2 on the ware's amount cell, Strg+A, the keys, Enter.
    void typeIntoAmountCell(const QString &typed)
    {
        selectWare(ColAmount);
        KeyThroughWindow(*shopping, Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()); }));
        KeyThroughWindow(*shopping, Qt::Key_A, Qt::ControlModifier);
        TypeThroughWindow(*shopping, typed);
        KeyThroughWindow(*shopping, Qt::Key_Return);
        if (qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()))
            KeyThroughWindow(*shopping, Qt::Key_Escape);
    }
    // "Ware > Menge..", the keys into its amount field, Enter; Escape when it stays.
    void typeIntoAmountDialog(const QString &typed)
    {
        selectWare();
        bool shown = false;
        ModalTesting::whenShown<TAmountDlg>([&](TAmountDlg &dialog) {
            shown = true;
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            ControlNamed<TEnhancedEdit>(dialog, "editAmount").setFocus(Qt::OtherFocusReason);
            KeyThroughWindow(dialog, Qt::Key_A, Qt::ControlModifier);
            TypeThroughWindow(dialog, typed);
            KeyThroughWindow(dialog, Qt::Key_Return);
            if (dialog.isVisible())
                KeyThroughWindow(dialog, Qt::Key_Escape);
        });
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, ControlNamed<QAction>(*shopping, "mItemMenge")));
        EXPECT_TRUE(shown);
    }
    void expectWareRefusal(const std::function<void(const QString &)> &typeIn)
    {
        const double before = storedAmount();
        const QString shownBefore = shownAmount();
        prompts.Clear();
        typeIn(QStringLiteral("etwas"));
        ASSERT_EQ(prompts.Asked().size(), 1) << "no message for a text without an amount";
        EXPECT_EQ(prompts.Asked().first().Text, WareRefusal);
        EXPECT_EQ(storedAmount(), before);
        EXPECT_EQ(shownAmount(), shownBefore);
    }
};

QModelIndex dealerRowNamed(const TShoppingListDlg &shopping, const QString &dealer)
{
    for (const QModelIndex &node : shopping.Tree().AllNodes())
        if (ShoppingNodeKind(*NodeDataOf(node)) == TShoppingNodeKind::Dealer && NodeDataOf(node)->Texts[ColName] == dealer)
            return node;
    return {};
}

} // namespace

// Each amount typed into the ware's amount cell is kept as the amount it means
// and the cell shows that amount; a text without an amount is refused with the
// message of every number field, and the ware keeps its amount.
TEST_F(ShoppingWareEditJourney, AmountsTypedIntoTheWareCellAreKeptAsMeant)
{
    for (const auto &c : WareTypedAmounts) {
        typeIntoAmountCell(QString::fromUtf8(c.typed));
        EXPECT_EQ(storedAmount(), c.stored) << c.typed;
        EXPECT_EQ(shownAmount(), QString::fromUtf8(c.shown)) << c.typed;
    }
    expectWareRefusal([this](const QString &typed) { typeIntoAmountCell(typed); });
}

// The same through "Ware > Menge..".
TEST_F(ShoppingWareEditJourney, AmountsTypedIntoTheAmountDialogAreKeptAsMeant)
{
    for (const auto &c : WareTypedAmounts) {
        typeIntoAmountDialog(QString::fromUtf8(c.typed));
        EXPECT_EQ(storedAmount(), c.stored) << c.typed;
        EXPECT_EQ(shownAmount(), QString::fromUtf8(c.shown)) << c.typed;
    }
    expectWareRefusal([this](const QString &typed) { typeIntoAmountDialog(typed); });
}

// In the grouped view "Ware > Händler.." proposes the ware's own dealer, and OK
// with it leaves the ware with that dealer; the ware's own dealer row takes no
// drop of it, another dealer's row does.
TEST_F(ShoppingWareEditJourney, TheDealerCommandStartsFromTheWaresDealer)
{
    const QString dealer = QStringLiteral("Wochenmarkt Lindenplatz");
    const QString other = QStringLiteral("Bioladen Sonnenblume");
    ASSERT_TRUE(dealerRowNamed(*shopping, dealer).isValid()) << "the list starts grouped by dealers";
    ASSERT_TRUE(dealerRowNamed(*shopping, other).isValid());
    selectWare();
    prompts.Clear();
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, ControlNamed<QAction>(*shopping, "mItemHaendler")));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Caption, QStringLiteral("Händler ändern"));
    const QString proposed = prompts.Asked().first().Value;
    EXPECT_EQ(proposed, dealer);

    selectWare();
    prompts.Answer(TModalResult::mrOk, proposed);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, ControlNamed<QAction>(*shopping, "mItemHaendler")));
    const TIngredientList &list = data().ShoppingList();
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Items(i)->Name() == EditedWare) {
            EXPECT_EQ(list.Items(i)->Dealer(), dealer);
        }
    }

    selectWare();
    EXPECT_FALSE(shopping->AcceptsItemDrop(dealerRowNamed(*shopping, dealer)));
    EXPECT_TRUE(shopping->AcceptsItemDrop(dealerRowNamed(*shopping, other)));
}
