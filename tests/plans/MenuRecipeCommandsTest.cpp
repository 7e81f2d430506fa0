/*
 * Tests the commands that export or print the recipes of a meal plan. Export and print go through
 * DocumentSlots, which the fixtures fill with recorders, so the tests see the request built from
 * the selection instead of real dialogs. The plan holds soup and roast on the 5th, soup on the 6th
 * and an entry without a recipe on the 7th. One selected menu acts on its recipe alone, while
 * several selected menus act on all planned recipes with the selected ones marked.
 */
#include "MenuListTestSupport.h"

#include "TestSlots.h"

#include "plans/MealPlanWindows.h"
#include "plans/MenuRecipeCommands.h"
#include "store/ResultList.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/PlanSlots.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <optional>

namespace {

struct MenuRecipeExportTest : MenuListWindowTest {
    std::optional<TRecipeExportRequest> request;
    TRecipe *soup = nullptr;
    TRecipe *roast = nullptr;

    void SetUp() override
    {
        MenuListWindowTest::SetUp();
        // Keeps a copy of the export request so the tests can inspect it after the command
        // returns.
        TestSlots().Fill(DocumentSlots().ExportRecipes, [this](const TRecipeExportRequest &asked, QWidget *) {
            request = asked;
        });
        soup = addRecipe(QStringLiteral("Suppe"));
        roast = addRecipe(QStringLiteral("Braten"));
        addEntry(soup, day(2025, 3, 5), TMeal::Lunch);
        addEntry(roast, day(2025, 3, 5), TMeal::Supper);
        addEntry(soup, day(2025, 3, 6), TMeal::Lunch);
        // An entry without a recipe on the 7th becomes day row 2.
        addEntry(nullptr, day(2025, 3, 7), TMeal::Lunch);
    }
};

} // namespace

TEST_F(MenuRecipeExportTest, OneSelectedMenuExportsItsRecipe)
{
    open();
    // The second entry of the 5th is the roast supper.
    select(entryRow(0, 1));
    ExportPlannedRecipes(data, *window);
    ASSERT_TRUE(request.has_value());
    EXPECT_FALSE(request->ListMode);
    EXPECT_EQ(request->Recipe, roast);
    EXPECT_EQ(request->Total, 1);
}

TEST_F(MenuRecipeExportTest, OneSelectedMenuWithoutRecipeExportsNothing)
{
    open();
    // The only entry of the 7th has no recipe, so no request is made.
    select(entryRow(2, 0));
    ExportPlannedRecipes(data, *window);
    EXPECT_FALSE(request.has_value());
}

TEST_F(MenuRecipeExportTest, SeveralMenusExportThePlannedRecipesWithTheSelectedOnesMarked)
{
    open();
    select(entryRow(0, 0));
    select(entryRow(0, 1), QItemSelectionModel::Select);
    ExportPlannedRecipes(data, *window);
    ASSERT_TRUE(request.has_value());
    EXPECT_TRUE(request->ListMode);
    EXPECT_EQ(request->Marked, 2);
    // Total counts planned entries with a recipe: soup, roast, soup gives 3. The result list holds
    // them in plan order.
    EXPECT_EQ(request->Total, 3) << "a recipe of two menus counts twice";
    EXPECT_EQ(data.ResultList().Recipes(), (std::vector<TRecipe *>{soup, roast, soup}));
    // The dispatcher collects from the plan, not from the main list, and offers the book.
    EXPECT_TRUE(request->Grouped);
    ASSERT_TRUE(request->CollectPlanned);
    std::vector<TRecipe *> marked;
    // Called with true, CollectPlanned fills the vector with the two selected recipes and returns
    // their count.
    EXPECT_EQ(request->CollectPlanned(marked, true), 2);
    EXPECT_EQ(marked, (std::vector<TRecipe *>{soup, roast}));
}

TEST_F(MenuRecipeExportTest, TheCommandNeedsTheExportDialog)
{
    struct Case {
        const char *name;
        bool slot;
    };
    // The second pass clears the slot. The first pass runs with the slot that SetUp filled, so the
    // order of the cases matters.
    for (const Case c : {Case{"with the export dialog", true}, Case{"without", false}}) {
        SCOPED_TRACE(c.name);
        if (!c.slot)
            DocumentSlots().ExportRecipes = nullptr;
        TMealPlanWindows windows(data);
        windows.OpenMealPlan(QString());
        windows.Window()->UpdateActions();
        // Recipe export depends on the export slot, while list export and list print stay enabled
        // either way.
        EXPECT_EQ(windows.Window()->Action(TMenuListAction::SBRecipeExport)->isEnabled(), c.slot);
        EXPECT_TRUE(windows.Window()->Action(TMenuListAction::SBListExport)->isEnabled());
        EXPECT_TRUE(windows.Window()->Action(TMenuListAction::SBListPrint)->isEnabled());
    }
}

namespace {

// The print slots record what they were given; printing goes into a PDF file.
struct MenuRecipePrintTest : MenuRecipeExportTest {
    QTemporaryDir folder;
    QString pdf;
    std::optional<TPrintRequest> printRequest;
    std::optional<TRecipeListPrint> listJob;
    TRecipe *documentRecipe = nullptr;

    // The recorders replace the document slots. The single-recipe document gets the recipe's name
    // as its text, and the list print always chooses the recipe book output.
    void SetUp() override
    {
        MenuRecipeExportTest::SetUp();
        pdf = folder.filePath(QStringLiteral("rezepte.pdf"));
        data.SetPrinterFactory([this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        TestSlots().Fill(DocumentSlots().ExportRecipeDocument, [this](TRecipe *recipe, QTextDocument &document, TPicturesLeftOut &, QWidget *) {
            documentRecipe = recipe;
            document.setPlainText(recipe->Name());
            return true;
        });
        TestSlots().Fill(DocumentSlots().AskPrint, [this](TPrintRequest &request, QWidget *) {
            printRequest = request;
            return true;
        });
        TestSlots().Fill(DocumentSlots().AskRecipeListPrint, [this](TRecipeListPrint &job, QWidget *) {
            listJob = job;
            job.Output = TRecipeListOutput::RecipeBook;
            return true;
        });
        TestSlots().Fill(DocumentSlots().BuildRecipeListDocument, [](const TRecipeListPrint &, QTextDocument &document, TPicturesLeftOut &) {
            document.setPlainText(QStringLiteral("Buch"));
            return true;
        });
    }
    // Reads the Title line that pdfinfo prints for the PDF, or returns an empty string when
    // pdfinfo runs longer than 30 s.
    [[nodiscard]] QString pdfTitle() const
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        if (!info.waitForFinished(30000))
            return {};
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Title:\\s+(.*)\\n"))
                                                  .match(QString::fromUtf8(info.readAllStandardOutput()));
        return match.captured(1).trimmed();
    }
};

} // namespace

TEST_F(MenuRecipePrintTest, OneSelectedMenuPrintsItsRecipeUnderItsName)
{
    open();
    select(entryRow(0, 1));
    PrintPlannedRecipes(data, *window);
    EXPECT_EQ(documentRecipe, roast);
    ASSERT_TRUE(printRequest.has_value());
    // A single menu yields a single recipe, so the options offer no selected-only choice, and the
    // PDF is titled with the recipe name.
    EXPECT_FALSE(printRequest->OfferSelectedOnly) << "no count in the print options";
    EXPECT_EQ(pdfTitle(), QStringLiteral("Braten"));
}

TEST_F(MenuRecipePrintTest, SeveralMenusPrintThePlannedRecipesAsBook)
{
    open();
    select(entryRow(0, 0));
    select(entryRow(0, 1), QItemSelectionModel::Select);
    PrintPlannedRecipes(data, *window);
    ASSERT_TRUE(listJob.has_value());
    // Marked holds the two selected recipes. Listed holds every planned recipe with its repeats,
    // in plan order.
    EXPECT_EQ(listJob->Marked, (std::vector<TRecipe *>{soup, roast}));
    EXPECT_EQ(listJob->Listed, (std::vector<TRecipe *>{soup, roast, soup}));
    EXPECT_TRUE(listJob->SelectedOnly) << "offered with more than one selected";
    // With the recipe book output chosen by the recorder, the PDF is titled "Rezeptbuch".
    EXPECT_EQ(pdfTitle(), QStringLiteral("Rezeptbuch"));
}
