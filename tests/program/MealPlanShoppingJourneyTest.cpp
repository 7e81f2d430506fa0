#include "../app/PdfPrinting.h"
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "ControlLookup.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/MenuListItem.h"
#include "plans/ExportDocDlg.h"
#include "plans/MenuEditDlg.h"
#include "plans/MenuListDlg.h"
#include "plans/PrintDlg.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingTree.h"
#include "controls/QZDateEdit.h"
#include "util/NodeData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

// Two soups go into a new meal plan, one by the recipe command and one dragged
// from the recipe list; the saved plan makes the shopping list, which is
// printed into a PDF file.
struct MealPlanShoppingJourney : ::testing::Test, TProgramScope {
    QString folder;

    void SetUp() override
    {
        const QString database = copySample(QStringLiteral("journey-plan-shopping"));
        folder = QFileInfo(database).path();
        start({database});
    }
    // The day the menu dialog offered; the dialog is agreed to as offered.
    static void agreeToMenuEntry(std::int32_t &offeredDay)
    {
        ModalTesting::whenShown<TMenuEditDlg>([&offeredDay](TMenuEditDlg &dialog) {
            offeredDay = std::int32_t(std::trunc(ControlNamed<TQZDateEdit>(dialog, "deDate").Date()));
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
    }
    // The shopping list's item row of that name.
    static const TNodeData *itemRow(const TShoppingListDlg &shopping, const QString &name)
    {
        const QModelIndexList rows = ShoppingRowsNamed(shopping, name);
        return rows.isEmpty() ? nullptr : NodeDataOf(rows.front());
    }
    // The summed amount of the ingredient of that name over the recipes, each
    // scaled from its own portions to the plan's portions per menu.
    static double plannedAmount(const std::vector<const TRecipe *> &recipes, const QString &name, int portions)
    {
        double sum = 0;
        for (const TRecipe *recipe : recipes)
            for (int i = 0; i < recipe->Ingredients().Count(); ++i)
                if (const TIngredient &ingredient = *recipe->Ingredients().Items(i); ingredient.Name() == name)
                    sum += ingredient.Amount() / recipe->Portions() * portions;
        return sum;
    }
};

} // namespace

TEST_F(MealPlanShoppingJourney, PlannedRecipesEndInThePrintedShoppingList)
{
    const TRecipe *soup = selectRecipe(QStringLiteral("Kartoffelsuppe"));
    std::int32_t soupDay = NoDay;
    agreeToMenuEntry(soupDay);
    prompts.Answer(TModalResult::mrYes); // show the plan now
    ASSERT_TRUE(action("mItemRezSpeiseplan")->isEnabled());
    action("mItemRezSpeiseplan")->trigger();
    TMenuListDlg *plan = openWindow<TMenuListDlg>();
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(data().MenuList().Count(), 1);
    EXPECT_EQ(data().MenuList().Items(0)->Recipe(), soup);
    EXPECT_EQ(data().MenuList().Items(0)->Date(), soupDay);

    // The stew is dropped on the soup's day.
    const TRecipe *stew = selectRecipe(QStringLiteral("Linseneintopf"));
    const QModelIndex day = ControlNamed<TMenuTreeView>(*plan, "vtMenus").model()->index(0, 0);
    ASSERT_TRUE(plan->MayDrop(TMenuDragSource::RecipeList, day));
    std::int32_t stewDay = NoDay;
    agreeToMenuEntry(stewDay);
    plan->DropOnMenus(TMenuDragSource::RecipeList, day);
    ASSERT_EQ(data().MenuList().Count(), 2);
    EXPECT_EQ(stewDay, soupDay) << "the day it was dropped on";
    // The plan's tree was made anew.
    EXPECT_EQ(ControlNamed<TMenuTreeView>(*plan, "vtMenus")
                  .model()
                  ->rowCount(ControlNamed<TMenuTreeView>(*plan, "vtMenus").model()->index(0, 0)),
              2);

    const QString planFile = folder + QStringLiteral("/Woche.men");
    prompts.AnswerFile(planFile);
    plan->Action(TMenuListAction::SBSave)->trigger();
    ASSERT_FALSE(data().MenuList().Modified());
    TMenuList saved;
    ASSERT_EQ(saved.LoadFromFile(planFile), TFileResult::Success);
    ASSERT_EQ(saved.Count(), 2);

    // Both menus are marked and go to the shopping list.
    const QAbstractItemModel &tree = *ControlNamed<TMenuTreeView>(*plan, "vtMenus").model();
    const QModelIndex planDay = tree.index(0, 0);
    QItemSelectionModel &selection = *ControlNamed<TMenuTreeView>(*plan, "vtMenus").selectionModel();
    selection.setCurrentIndex(tree.index(0, 0, planDay), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection.select(tree.index(1, 0, planDay), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    prompts.Answer(TModalResult::mrYes); // show the shopping list now
    ASSERT_TRUE(plan->Action(TMenuListAction::SBAddToShoppingList)->isEnabled());
    plan->Action(TMenuListAction::SBAddToShoppingList)->trigger();
    TShoppingListDlg *shopping = openWindow<TShoppingListDlg>();
    ASSERT_NE(shopping, nullptr);
    const int portions = ControlNamed<QSpinBox>(*plan, "seNumPortions").value();
    const std::vector<const TRecipe *> planned{soup, stew};
    const TFood *potatoes = data().Foods().FindByName(QStringLiteral("Kartoffeln"));
    ASSERT_NE(potatoes, nullptr);
    ASSERT_GT(potatoes->CostPerUnit(), 0);
    struct Item {
        QString Name;
        bool Priced;
    };
    for (const Item &item : {Item{QStringLiteral("Kartoffeln"), true}, Item{QStringLiteral("Zwiebel"), false},
                             Item{QStringLiteral("Möhre"), false}}) {
        SCOPED_TRACE(item.Name.toStdString());
        const TNodeData *row = itemRow(*shopping, item.Name);
        ASSERT_NE(row, nullptr);
        const double amount = plannedAmount(planned, item.Name, portions);
        EXPECT_DOUBLE_EQ(row->Values[ColAmount], amount);
        EXPECT_EQ(row->Texts[ColAmount], ShoppingAmountText(amount));
        if (item.Priced) {
            EXPECT_NEAR(row->Values[ColPrice], amount / 1000 * potatoes->CostPerUnit(), 0.005);
        }
    }
    EXPECT_GT(shopping->Total(), 0);

    const QString pdf = folder + QStringLiteral("/Einkauf.pdf");
    ModalTesting::whenShown<TExportDocDlg>([this, &pdf](TExportDocDlg &document) {
        ModalTesting::whenShown<TPrintDlg>([](TPrintDlg &options) {
            ControlNamed<QComboBox>(options, "comboPrinter")
                .setCurrentIndex(ControlNamed<QComboBox>(options, "comboPrinter").count() - 1);
            ControlNamed<QPushButton>(options, "btnOK").click();
        });
        prompts.AnswerFile(pdf);
        ControlNamed<QPushButton>(document, "btnPrint").click();
        ControlNamed<QPushButton>(document, "btnClose").click();
    });
    ASSERT_TRUE(ControlNamed<QAction>(*shopping, "sBPrint").isEnabled());
    ControlNamed<QAction>(*shopping, "sBPrint").trigger();
    const QString text = PdfText(pdf);
    const TNodeData *potatoRow = itemRow(*shopping, QStringLiteral("Kartoffeln"));
    ASSERT_NE(potatoRow, nullptr);
    // pdftotext reads "ff" as its ligature, so the potatoes are found by their amount.
    for (const QString &expected : {QStringLiteral("Linsen"), QStringLiteral("Zwiebel"), QStringLiteral("Möhre"),
                                    potatoRow->Texts[ColAmount] + QStringLiteral(" g")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in " << text.toStdString();
}

namespace {

// The smallest left and top edge of any word on the PDF's pages, in points.
QPointF firstWordCorner(const QString &pdf)
{
    QProcess boxes;
    boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!boxes.waitForFinished(30000))
        return {};
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""));
    QPointF corner(1e9, 1e9);
    for (const QRegularExpressionMatch &match : word.globalMatch(QString::fromUtf8(boxes.readAllStandardOutput())))
        corner = QPointF(std::min(corner.x(), match.captured(1).toDouble()),
                         std::min(corner.y(), match.captured(2).toDouble()));
    return corner;
}

} // namespace

// The sample's shopping list printed with prices into a PDF file: a heading
// names it, the page keeps its margins and the prices stand under each other,
// also behind a long name.
TEST(ShoppingListPrintJourney, ThePrintedListHasAHeadingMarginsAndAlignedPrices)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-shopping-print"));
    const QString folder = QFileInfo(database).path();
    scope.start({database, folder + QStringLiteral("/Beispiel.shp")});
    TShoppingListDlg *shopping = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (shopping = TProgramScope::openWindow<TShoppingListDlg>()) != nullptr; }));
    TProgramScope::waitForTheStartInfoToGo();
    // A priced good gets a name far longer than the others.
    const QString longName = QStringLiteral("Bio-Vollkornspaghetti aus Hartweizengrieß, besonders lang");
    TIngredientList &items = scope.data().ShoppingList();
    const auto priced = [&]() -> TIngredient * {
        for (const QModelIndex &row : shopping->Tree().AllNodes())
            if (const TNodeData *node = NodeDataOf(row); node && !node->Texts[ColPrice].isEmpty())
                for (int i = 0; i < items.Count(); ++i)
                    if (items.Items(i)->Name() == node->Texts[ColName])
                        return items.Items(i);
        return nullptr;
    }();
    ASSERT_NE(priced, nullptr);
    priced->SetName(longName);
    shopping->FillList(items);

    const QString pdf = folder + QStringLiteral("/Liste.pdf");
    ModalTesting::whenShown<TExportDocDlg>([&scope, &pdf](TExportDocDlg &document) {
        ModalTesting::whenShown<TPrintDlg>([](TPrintDlg &options) {
            auto &printers = ControlNamed<QComboBox>(options, "comboPrinter");
            printers.setCurrentIndex(printers.count() - 1);
            ControlNamed<QPushButton>(options, "btnOK").click();
        });
        ControlNamed<QCheckBox>(document, "cbCosts").setChecked(true);
        scope.prompts.AnswerFile(pdf);
        ControlNamed<QPushButton>(document, "btnPrint").click();
        ControlNamed<QPushButton>(document, "btnClose").click();
    });
    ControlNamed<QAction>(*shopping, "sBPrint").trigger();

    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front().trimmed(), QStringLiteral("Einkaufsliste")) << text.toStdString();
    // A long name wraps in its column rather than run into the price.
    for (const QString &word : longName.split(QLatin1Char(' ')))
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    // A price line: the good's price, then its price per unit. Each page is
    // laid out in character cells of its own, so a right-aligned price may end
    // one cell off.
    for (const QString &page : text.split(QLatin1Char('\f'))) {
        std::vector<qsizetype> priceEnds;
        for (const QString &line : page.split(QLatin1Char('\n')))
            if (line.count(QStringLiteral("€")) == 2)
                priceEnds.push_back(line.indexOf(QStringLiteral("€")));
        if (priceEnds.empty())
            continue;
        const auto [first, last] = std::minmax_element(priceEnds.begin(), priceEnds.end());
        EXPECT_LE(*last - *first, 1) << page.toStdString();
    }
    // Fifteen millimetres are 42.5 points.
    const QPointF corner = firstWordCorner(pdf);
    EXPECT_GE(corner.x(), 42.0);
    EXPECT_GE(corner.y(), 42.0);
}
