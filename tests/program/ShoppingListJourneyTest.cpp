#include "../app/PdfPrinting.h"
#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "RangeTyping.h"
#include "WindowTyping.h"

#include "controls/EnhancedEdit.h"
#include "controls/HelpRouter.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "plans/AmountDlg.h"
#include "plans/ExportDocDlg.h"
#include "plans/PrintDlg.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingTree.h"
#include "util/NodeData.h"

#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QTreeView>
#include <QWindow>

namespace {

// The shopping list beside the main window, holding the ingredients of a soup.
struct ShoppingListJourney : ::testing::Test, TProgramScope {
    TShoppingListDlg *shopping = nullptr;
    QString folder;

    void SetUp() override
    {
        const QString database = copySample(QStringLiteral("journey-shopping-list"));
        folder = QFileInfo(database).path();
        start({database});
        waitForTheStartInfoToGo();
        ASSERT_NE(selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
        action("mItemAnsEinkaufsliste")->trigger();
        shopping = openWindow<TShoppingListDlg>();
        ASSERT_NE(shopping, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return ControlNamed<QAction>(*shopping, "mItemAktuellesRezept").isEnabled(); }));
        ControlNamed<QAction>(*shopping, "mItemAktuellesRezept").trigger();
        ASSERT_GT(data().ShoppingList().Count(), 0);
    }
    [[nodiscard]] QStringList shownMenuTitles() const { return MenuClicks::ShownTitles(*shopping->menuBar()); }
};

} // namespace

// "Menge" of a ware typed as 555 without Enter, then "Ware > Menge..": the
// dialog starts from 555 and OK keeps it.
TEST_F(ShoppingListJourney, AnAmountTypedIntoItsCellReachesTheAmountCommand)
{
    shopping->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shopping));
    auto &items = ControlNamed<QTreeView>(*shopping, "vtItems");
    const QModelIndex ware = ShoppingRowsNamed(*shopping, QStringLiteral("Kartoffeln")).value(0);
    ASSERT_TRUE(ware.isValid());
    items.setFocus(Qt::OtherFocusReason);
    items.selectionModel()->setCurrentIndex(ware.siblingAtColumn(ColAmount),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    KeyThroughWindow(*shopping, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()); }));
    KeyThroughWindow(*shopping, Qt::Key_A, Qt::ControlModifier);
    TypeThroughWindow(*shopping, QStringLiteral("555"));

    double shown = -1;
    ModalTesting::whenShown<TAmountDlg>([&shown](TAmountDlg &dialog) {
        shown = ControlNamed<TEnhancedEdit>(dialog, "editAmount").Value();
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, ControlNamed<QAction>(*shopping, "mItemMenge")));
    EXPECT_EQ(shown, 555);
    const QModelIndex after = ShoppingRowsNamed(*shopping, QStringLiteral("Kartoffeln")).value(0);
    ASSERT_TRUE(after.isValid());
    EXPECT_EQ(NodeDataOf(after)->Values[ColAmount], 555);
    const TIngredientList &list = data().ShoppingList();
    double stored = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->Name() == QStringLiteral("Kartoffeln"))
            stored += list.Items(i)->Amount();
    EXPECT_EQ(stored, 555);
}

// Without help pages the window offers no "Hilfe", neither in its menu bar nor
// on its toolbar; with them it does, the next time it opens.
TEST_F(ShoppingListJourney, HelpShowsOnlyWithTheHelpPages)
{
    ASSERT_FALSE(HelpAvailable());
    EXPECT_FALSE(shownMenuTitles().contains(QStringLiteral("Hilfe"))) << shownMenuTitles().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(ControlNamed<QAction>(*shopping, "sBHelp").isVisible());

    const QString folder = UserDataFolder() + QStringLiteral("help");
    const auto removeHelp = qScopeGuard([&folder] { QDir(folder).removeRecursively(); });
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(TestEnvironment::writeFile(folder + QStringLiteral("/Dlg_ShoppingList.html"), "<html></html>"));
    shopping->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return openWindow<TShoppingListDlg>() == nullptr; }));
    action("mItemAnsEinkaufsliste")->trigger();
    shopping = openWindow<TShoppingListDlg>();
    ASSERT_NE(shopping, nullptr);
    EXPECT_TRUE(shownMenuTitles().contains(QStringLiteral("Hilfe"))) << shownMenuTitles().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(ControlNamed<QAction>(*shopping, "sBHelp").isVisible());
}

namespace {

// Amounts as people write them, the amount they mean and the text the
// shopping list shows for it.
const struct {
    const char *typed;
    double stored;
    const char *shown;
} WareTypedAmounts[] = {
    {"½", 0.5, "1/2"},     {"¼", 0.25, "1/4"},   {"¾", 0.75, "3/4"},   {"1½", 1.5, "1,5"},
    {"1 1/2", 1.5, "1,5"}, {"1,5", 1.5, "1,5"}, {"3/4", 0.75, "3/4"}, {"-2", -2, "mehr als 2"},
};

const QString EditedWare = QStringLiteral("Kartoffeln");

// The ware's row, made the only selection and the current row at the column.
void selectWare(TShoppingListDlg &shopping, int column = ColName, const QString &name = EditedWare)
{
    const QModelIndex ware = ShoppingRowsNamed(shopping, name).value(0);
    ASSERT_TRUE(ware.isValid()) << name.toStdString();
    auto &items = ControlNamed<QTreeView>(shopping, "vtItems");
    items.setFocus(Qt::OtherFocusReason);
    items.selectionModel()->setCurrentIndex(ware.siblingAtColumn(column),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

double storedWareAmount(const TData &data)
{
    const TIngredientList &list = data.ShoppingList();
    double stored = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->Name() == EditedWare)
            stored += list.Items(i)->Amount();
    return stored;
}

QString shownWareAmount(const TShoppingListDlg &shopping)
{
    return ShoppingRowsNamed(shopping, EditedWare).value(0).siblingAtColumn(ColAmount).data(Qt::DisplayRole).toString();
}

// Whether a cell's editor has the keyboard: a number field or a pick list.
bool cellEditorOpen()
{
    const QWidget *focus = QApplication::focusWidget();
    return qobject_cast<const TEnhancedEdit *>(focus) || qobject_cast<const QComboBox *>(focus)
           || (focus && qobject_cast<const QComboBox *>(focus->parentWidget()));
}

// F2 on the ware's cell of the column, Strg+A, the keys, Enter.
void typeIntoWareColumn(TShoppingListDlg &shopping, int column, const QString &typed)
{
    selectWare(shopping, column);
    KeyThroughWindow(shopping, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor(cellEditorOpen));
    KeyThroughWindow(shopping, Qt::Key_A, Qt::ControlModifier);
    TypeThroughWindow(shopping, typed);
    KeyThroughWindow(shopping, Qt::Key_Return);
    if (cellEditorOpen())
        KeyThroughWindow(shopping, Qt::Key_Escape);
}

void typeIntoWareCell(TShoppingListDlg &shopping, const QString &typed)
{
    typeIntoWareColumn(shopping, ColAmount, typed);
}

// "Ware > Menge..", the keys into its amount field, Enter; Escape when it stays.
void typeIntoAmountDialog(TShoppingListDlg &shopping, const QString &typed)
{
    selectWare(shopping);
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
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(shopping, ControlNamed<QAction>(shopping, "mItemMenge")));
    EXPECT_TRUE(shown);
}

QModelIndex dealerRowNamed(const TShoppingListDlg &shopping, const QString &dealer)
{
    for (const QModelIndex &node : shopping.Tree().AllNodes())
        if (ShoppingNodeKind(*NodeDataOf(node)) == TShoppingNodeKind::Dealer && NodeDataOf(node)->Texts[ColName] == dealer)
            return node;
    return {};
}

} // namespace

// Each amount typed into the ware's amount cell, or into "Ware > Menge..", is
// kept as the amount it means and the cell shows that amount, "-2" as "mehr als
// 2"; a text without an amount is refused with the message of every number
// field, and the ware keeps its amount.
TEST_F(ShoppingListJourney, AmountsTypedForAWareAreKeptAsMeant)
{
    shopping->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shopping));
    const struct {
        const char *way;
        void (*typeIn)(TShoppingListDlg &, const QString &);
    } ways[] = {{"cell", typeIntoWareCell}, {"Menge..", typeIntoAmountDialog}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        for (const auto &c : WareTypedAmounts) {
            way.typeIn(*shopping, QString::fromUtf8(c.typed));
            EXPECT_EQ(storedWareAmount(data()), c.stored) << c.typed;
            EXPECT_EQ(shownWareAmount(*shopping), QString::fromUtf8(c.shown)) << c.typed;
        }
        const double before = storedWareAmount(data());
        const QString shownBefore = shownWareAmount(*shopping);
        prompts.Clear();
        way.typeIn(*shopping, QStringLiteral("etwas"));
        ASSERT_EQ(prompts.Asked().size(), 1) << "no message for a text without an amount";
        EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Bitte eine Zahl zwischen -999.999 und 999.999 eingeben."));
        EXPECT_EQ(storedWareAmount(data()), before);
        EXPECT_EQ(shownWareAmount(*shopping), shownBefore);
    }
}

// In the grouped view "Ware > Händler.." proposes the ware's own dealer, and OK
// with it leaves the ware with that dealer; the ware's own dealer row takes no
// drop of it, another dealer's row does.
TEST_F(ShoppingListJourney, TheDealerCommandStartsFromTheWaresDealer)
{
    shopping->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shopping));
    const QString dealer = QStringLiteral("Wochenmarkt Lindenplatz");
    const QString other = QStringLiteral("Bioladen Sonnenblume");
    ASSERT_TRUE(dealerRowNamed(*shopping, dealer).isValid()) << "the list starts grouped by dealers";
    ASSERT_TRUE(dealerRowNamed(*shopping, other).isValid());
    selectWare(*shopping);
    prompts.Clear();
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, ControlNamed<QAction>(*shopping, "mItemHaendler")));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Caption, QStringLiteral("Händler ändern"));
    const QString proposed = prompts.Asked().first().Value;
    EXPECT_EQ(proposed, dealer);

    selectWare(*shopping);
    prompts.Answer(TModalResult::mrOk, proposed);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, ControlNamed<QAction>(*shopping, "mItemHaendler")));
    const TIngredientList &list = data().ShoppingList();
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Items(i)->Name() == EditedWare) {
            EXPECT_EQ(list.Items(i)->Dealer(), dealer);
        }
    }

    selectWare(*shopping);
    EXPECT_FALSE(shopping->AcceptsItemDrop(dealerRowNamed(*shopping, dealer)));
    EXPECT_TRUE(shopping->AcceptsItemDrop(dealerRowNamed(*shopping, other)));
}

namespace {

// The ware's price and the list's total, as the window shows them.
QStringList shownPriceAndTotal(const TShoppingListDlg &shopping)
{
    return {ShoppingRowsNamed(shopping, EditedWare).value(0).siblingAtColumn(ColPrice).data(Qt::DisplayRole).toString(),
            shopping.StatusText(1)};
}

} // namespace

// An amount typed into the ware's cell or "Ware > Menge..", and a unit typed
// into its cell, show the ware's new price and the new total at once: what the
// list shows once it is closed and opened again.
TEST_F(ShoppingListJourney, AnEditedAmountOrUnitShowsThePriceAndTotalAtOnce)
{
    const struct {
        const char *way;
        void (*edit)(TShoppingListDlg &);
    } ways[] = {
        {"amount cell", [](TShoppingListDlg &list) { typeIntoWareCell(list, QStringLiteral("1 1/2")); }},
        {"Menge..", [](TShoppingListDlg &list) { typeIntoAmountDialog(list, QStringLiteral("3/4")); }},
        {"unit cell", [](TShoppingListDlg &list) { typeIntoWareColumn(list, ColUnit, QStringLiteral("Kilogramm")); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        shopping->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shopping));
        const QStringList before = shownPriceAndTotal(*shopping);
        ASSERT_FALSE(before.first().isEmpty()) << "the ware has a price";
        way.edit(*shopping);
        const QStringList shown = shownPriceAndTotal(*shopping);
        EXPECT_NE(shown, before);

        shopping->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return openWindow<TShoppingListDlg>() == nullptr; }));
        action("mItemAnsEinkaufsliste")->trigger();
        shopping = openWindow<TShoppingListDlg>();
        ASSERT_NE(shopping, nullptr);
        EXPECT_EQ(shown, shownPriceAndTotal(*shopping));
    }
}

namespace {

// Keys over the text of a field of the active dialog.
void typeOver(QWidget &dialog, QWidget &field, const QString &typed)
{
    field.setFocus(Qt::OtherFocusReason);
    KeyThroughWindow(dialog, Qt::Key_A, Qt::ControlModifier);
    TypeThroughWindow(dialog, typed);
}

// The amount typed into the dialog's amount field, left by Tab or straight by
// the click on OK that confirms it, as the window system delivers the click.
void typeAmountAndClickOK(QDialog &dialog, const QString &typed, bool byTab)
{
    auto &amount = ControlNamed<TEnhancedEdit>(dialog, "editAmount");
    typeOver(dialog, amount, typed);
    if (byTab) {
        KeyThroughWindow(dialog, Qt::Key_Tab);
        EXPECT_FALSE(amount.hasFocus());
        EXPECT_EQ(amount.text(), typed);
    }
    const auto &ok = ControlNamed<QPushButton>(dialog, "btnOK");
    MenuClicks::ClickInWindow(dialog, ok, ok.rect().center());
}

// What the list holds for the ware: its amounts added up and its units.
struct TStoredWare {
    double Amount = 0;
    QStringList Units;
};

TStoredWare storedWare(const TData &data, const QString &name)
{
    TStoredWare ware;
    const TIngredientList &list = data.ShoppingList();
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Items(i)->Name() == name) {
            ware.Amount += list.Items(i)->Amount();
            ware.Units << list.Items(i)->Unit();
        }
    }
    return ware;
}

QString shownAmountOf(const TShoppingListDlg &shopping, const QString &name)
{
    return ShoppingRowsNamed(shopping, name).value(0).siblingAtColumn(ColAmount).data(Qt::DisplayRole).toString();
}

} // namespace

// 0,003 kg typed into "Ware hinzufügen", "Ware bearbeiten" or "Menge ändern"
// stays 0,003 kg when the amount field is left by Tab or by the click on OK:
// the list holds that amount with its unit and shows "0,003".
TEST_F(ShoppingListJourney, ASmallAmountTypedStaysWhatWasTyped)
{
    const QString typed = QStringLiteral("0,003");
    const QString unit = QStringLiteral("Kilogramm");
    const struct {
        const char *command;
        bool newWare;   // its name is typed
        bool unitTyped; // else the ware keeps its unit
    } commands[] = {{"sBAdd", true, true}, {"sBEdit", false, true}, {"mItemMenge", false, false}};
    const struct {
        const char *way;
        bool byTab;
        QStringList wares; // one per command
    } leavings[] = {
        {"Tab", true, {QStringLiteral("Safran"), QStringLiteral("Zwiebel"), QStringLiteral("Möhre")}},
        {"click on OK", false, {QStringLiteral("Vanille"), QStringLiteral("Lauch"), QStringLiteral("Schlagsahne")}},
    };
    for (const auto &leaving : leavings) {
        for (std::size_t i = 0; i < std::size(commands); ++i) {
            const auto &command = commands[i];
            const QString ware = leaving.wares[qsizetype(i)];
            SCOPED_TRACE(std::string(leaving.way) + ", " + command.command);
            shopping->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(shopping));
            if (!command.newWare)
                selectWare(*shopping, ColName, ware);
            const QString keptUnit = command.unitTyped ? unit : storedWare(data(), ware).Units.value(0);
            bool shown = false;
            ModalTesting::whenShown<QDialog>([&](QDialog &dialog) {
                shown = true;
                ShowActive(dialog);
                if (command.newWare)
                    typeOver(dialog, ControlNamed<QComboBox>(dialog, "comboName"), ware);
                if (command.unitTyped)
                    typeOver(dialog, ControlNamed<QComboBox>(dialog, "comboUnit"), unit);
                typeAmountAndClickOK(dialog, typed, leaving.byTab);
            });
            ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, ControlNamed<QAction>(*shopping, command.command)));
            EXPECT_TRUE(shown);
            EXPECT_DOUBLE_EQ(storedWare(data(), ware).Amount, 0.003);
            EXPECT_EQ(storedWare(data(), ware).Units, QStringList{keptUnit});
            EXPECT_EQ(shownAmountOf(*shopping, ware), typed);
        }
    }
}

namespace {

// The list printed into a PDF file through "Drucken/Exportieren..", as text.
QString printedList(TProgramScope &scope, TShoppingListDlg &shopping, const QString &pdf)
{
    ModalTesting::whenShown<TExportDocDlg>([&scope, &pdf](TExportDocDlg &document) {
        ModalTesting::whenShown<TPrintDlg>([](TPrintDlg &options) {
            auto &printers = ControlNamed<QComboBox>(options, "comboPrinter");
            printers.setCurrentIndex(printers.count() - 1);
            ControlNamed<QPushButton>(options, "btnOK").click();
        });
        scope.prompts.AnswerFile(pdf);
        ControlNamed<QPushButton>(document, "btnPrint").click();
        ControlNamed<QPushButton>(document, "btnClose").click();
    });
    EXPECT_TRUE(MenuClicks::ChooseInMenuBar(shopping, ControlNamed<QAction>(shopping, "sBPrint")));
    return PdfText(pdf);
}

// The printed line of the ware.
QString printedLineOf(const QString &printed, const QString &ware)
{
    return printed.split(QLatin1Char('\n')).filter(ware).value(0).trimmed();
}

} // namespace

// "Neue Ware" with the amount "-2" is a ware of "mehr als 2": its row and the
// printed list say so, its amount cell opens on "-2" and confirmed so changes
// nothing, and the list saved and opened again keeps -2.
TEST_F(ShoppingListJourney, AWareOfMoreThanAnAmountIsShownPrintedAndKept)
{
    const QString ware = QStringLiteral("Wachteleier");
    shopping->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shopping));
    bool shown = false;
    ModalTesting::whenShown<QDialog>([&](QDialog &dialog) {
        shown = true;
        ShowActive(dialog);
        typeOver(dialog, ControlNamed<QComboBox>(dialog, "comboName"), ware);
        typeOver(dialog, ControlNamed<QComboBox>(dialog, "comboUnit"), QStringLiteral("Stück"));
        typeAmountAndClickOK(dialog, QStringLiteral("-2"), false);
    });
    prompts.Clear();
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, ControlNamed<QAction>(*shopping, "sBAdd")));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(prompts.Asked().isEmpty()) << prompts.Asked().value(0).Text.toStdString();
    EXPECT_EQ(storedWare(data(), ware).Amount, -2);
    EXPECT_EQ(shownAmountOf(*shopping, ware), QStringLiteral("mehr als 2"));

    selectWare(*shopping, ColAmount, ware);
    KeyThroughWindow(*shopping, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor(cellEditorOpen));
    EXPECT_EQ(qobject_cast<TEnhancedEdit *>(QApplication::focusWidget())->text(), QStringLiteral("-2"));
    KeyThroughWindow(*shopping, Qt::Key_Return);
    EXPECT_FALSE(cellEditorOpen());
    EXPECT_TRUE(prompts.Asked().isEmpty()) << prompts.Asked().value(0).Text.toStdString();
    EXPECT_EQ(storedWare(data(), ware).Amount, -2);
    EXPECT_EQ(shownAmountOf(*shopping, ware), QStringLiteral("mehr als 2"));

    EXPECT_TRUE(printedLineOf(printedList(*this, *shopping, folder + QStringLiteral("/Liste.pdf")), ware)
                    .startsWith(QStringLiteral("mehr als 2 ")));

    const QString file = folder + QStringLiteral("/Wachteleier.shp");
    prompts.AnswerFile(file);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, ControlNamed<QAction>(*shopping, "mItemLstSpeichernAls")));
    ASSERT_TRUE(QFileInfo::exists(file));
    data().ShoppingList().Clear();
    shopping->FillList(data().ShoppingList());
    prompts.AnswerFile(file);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, ControlNamed<QAction>(*shopping, "sBLoad")));
    EXPECT_EQ(storedWare(data(), ware).Amount, -2);
    EXPECT_EQ(shownAmountOf(*shopping, ware), QStringLiteral("mehr als 2"));
}

// 500 g Weizenmehl of one recipe and 9.999.999 g of another go into the list:
// their sum is no amount, so the list keeps two wares, and the window and the
// printed list show both, each with its amount.
TEST_F(ShoppingListJourney, WaresTheListKeepsApartShowApartWithTheirAmounts)
{
    const QString flour = QStringLiteral("Weizenmehl");
    const struct {
        const char *recipe;
        double amount;
    } recipes[] = {{"Apfelkuchen", 500}, {"Marmorkuchen", 9999999}};
    for (const auto &added : recipes) {
        TRecipe *recipe = selectRecipe(QString::fromUtf8(added.recipe));
        ASSERT_NE(recipe, nullptr);
        bool hasFlour = false;
        for (int i = 0; i < recipe->IngredientCount(); ++i) {
            if (recipe->GetIngredient(i)->Name() == flour) {
                recipe->GetIngredient(i)->SetAmount(added.amount);
                hasFlour = true;
            }
        }
        ASSERT_TRUE(hasFlour) << added.recipe;
        ControlNamed<QAction>(*shopping, "mItemAktuellesRezept").trigger();
    }
    EXPECT_EQ(storedWare(data(), flour).Units.size(), 2) << "the list keeps two wares";

    QStringList amounts;
    for (const QModelIndex &row : ShoppingRowsNamed(*shopping, flour))
        amounts << row.siblingAtColumn(ColAmount).data(Qt::DisplayRole).toString();
    EXPECT_EQ(amounts, QStringList({QStringLiteral("500"), QStringLiteral("9999999")}));

    const QString printed =
        printedList(*this, *shopping, folder + QStringLiteral("/Mehl.pdf"));
    const QStringList lines = printed.split(QLatin1Char('\n')).filter(flour);
    ASSERT_EQ(lines.size(), 2) << printed.toStdString();
    EXPECT_TRUE(lines[0].trimmed().startsWith(QStringLiteral("500 "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].trimmed().startsWith(QStringLiteral("9999999 "))) << lines[1].toStdString();
}
