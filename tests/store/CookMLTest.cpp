/*
 * Exercises the CookML import and export of TData end to end. Recipes are exported to files or
 * lines, read back into the import list and compared field by field, while hand-written and corpus
 * documents show what the reader accepts. Each test gets a fresh fixture with its own data, a
 * scripted prompt service installed for the test's lifetime and a temporary folder for written
 * files. Imports go through importText or importFile, which add to data.ImpRecipes(), so tests
 * that import twice clear that list first. Other tests call the document readers, the ISO date
 * helpers and progress boxes directly to check streaming, dates and cancelling.
 */
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Origin.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/CookML.h"
#include "store/CookMLRecipe.h"
#include "store/Data.h"
#include "store/ExchangeImport.h"
#include "platform/BoundedPicture.h"
#include "util/ProgramVersion.h"

#include "PictureFixtures.h"
#include "SilentProgressBox.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file shows up as failed
// content checks.
QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Members are built in declaration order, so the scoped service wraps prompts only after prompts
// exists and is destroyed before it; gtest builds a new fixture per test, so each test starts with
// empty data.
struct CookMLTest : ::testing::Test {
    TData data;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("cookml"));

    TRecipeGroup *addGroup(const QString &name)
    {
        TRecipeGroup *group = data.RecipeGroups().Add();
        group->SetName(name);
        return group;
    }

    // Reads CookML lines into the import list with no progress box and empty extra strings; by
    // default both groups and sections are taken over, and tests narrow this by passing a single
    // option.
    TFileResult importText(const QStringList &lines, TImportOptions options = GroupsAndSections)
    {
        return data.ImportRecipesFromText(lines, TRecipeFormat::CookML, data.ImpRecipes(), QString(), QString(),
                                          options, nullptr);
    }

    // Same as importText but reads from a file, again with no progress box and the import list as
    // target.
    TFileResult importFile(const QString &fileName, TImportOptions options = GroupsAndSections)
    {
        return data.ImportRecipesFromFile(fileName, TRecipeFormat::CookML, nullptr, options, QString(), QString(),
                                          data.ImpRecipes());
    }

    // Callers assert the import count before using an index.
    TRecipe &imported(int index) { return *data.ImpRecipes().Items(index); }
};

}

TEST_F(CookMLTest, ReadsTheCorpusFileOfAnotherProgram)
{
    // Skips the test when the corpus of foreign files is not available.
    KULINARO_SKIP_WITHOUT_CORPUS();
    const QString fileName = TestEnvironment::corpusFile(QStringLiteral("cookml/lvzheqi-COOKBOOK-Kochbuch.cml"));
    // Only recipe groups are requested, which is enough for the document's category to become the
    // group checked below.
    ASSERT_EQ(importFile(fileName, TImportOption::RecipeGroups), TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 1);
    const TRecipe &recipe = imported(0);
    EXPECT_EQ(recipe.Name(), QStringLiteral("KNAX MANGO-DIPP"));
    EXPECT_EQ(recipe.Portions(), 1);
    ASSERT_EQ(recipe.GroupCount(), 1);
    EXPECT_EQ(recipe.GetGroupName(0), QStringLiteral("Sauce"));

    // Every word of the preparation ends up in the steps, the last one without full stop too.
    QXmlStreamReader xml(fileBytes(fileName));
    // Moves to the root element; the loop then keeps the text of the last text element, which is
    // the preparation the steps are compared with.
    ASSERT_TRUE(xml.readNextStartElement());
    QString preparation;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            preparation = xml.readElementText();
    }
    ASSERT_GT(recipe.OperationCount(), 5);
    const QRegularExpression blanks(QStringLiteral("\\s"));
    // Whitespace is stripped on both sides because splitting into steps changes spaces and line
    // breaks, but no word may be lost or added.
    EXPECT_EQ(StepTexts(recipe).join(QString()).remove(blanks), preparation.remove(blanks));
    EXPECT_TRUE(StepTexts(recipe).last().endsWith(QStringLiteral("Peter Mess")));
}

TEST_F(CookMLTest, AnEmptyDocumentGivesNoRecipe)
{
    KULINARO_SKIP_WITHOUT_CORPUS();
    const QString fileName = TestEnvironment::corpusFile(QStringLiteral("cookml/lvzheqi-COOKBOOK-cookbook-empty.cml"));
    // A document without recipes is a success that adds nothing.
    EXPECT_EQ(importFile(fileName), TFileResult::Success);
    EXPECT_EQ(data.ImpRecipes().Count(), 0);
}

TEST_F(CookMLTest, RefusesOtherKindsNoLinesAndMissingFiles)
{
    const QStringList lines{QStringLiteral("<cookml><recipe lang=\"DE\"><head title=\"A\"/></recipe></cookml>")};
    // Valid CookML lines are refused when the caller names any other format.
    for (const TRecipeFormat kind : {TRecipeFormat::Unknown, TRecipeFormat::ExchangeFile})
        EXPECT_EQ(data.ImportRecipesFromText(lines, kind, data.ImpRecipes(), {}, {}, {}, nullptr),
                  TFileResult::WrongKind);
    // No lines at all count as the wrong kind, unlike an empty but complete document, which
    // succeeds.
    EXPECT_EQ(importText({}), TFileResult::WrongKind);
    EXPECT_EQ(data.ImpRecipes().Count(), 0);
    // A file that does not exist in the temporary folder gives Missing, not WrongKind.
    EXPECT_EQ(importFile(folder + QStringLiteral("/fehlt.cml")), TFileResult::Missing);
    // The same lines succeed as CookML, showing the refusals came only from the kind and the empty
    // input.
    EXPECT_EQ(importText(lines), TFileResult::Success);
    EXPECT_EQ(data.ImpRecipes().Count(), 1);
}

TEST_F(CookMLTest, WritesTheDocumentStartWithCrLfAndEscapesEveryText)
{
    TRecipe *recipe = data.Recipes().Add();
    // Ampersand, quotes and angle brackets all need escaping in XML attributes or text.
    recipe->SetName(QStringLiteral("Tom & \"Jerry\" <1>"));
    recipe->SetPortions(2);
    TIngredient *ingredient = recipe->AddIngredient();
    ingredient->SetName(QStringLiteral("Salz & Pfeffer"));
    ingredient->SetGroup(QStringLiteral("<Würze>"));
    recipe->AddOperation()->SetText(QStringLiteral("Würzen & <rühren>."));
    const QString fileName = folder + QStringLiteral("/escape.cml");
    ASSERT_EQ(data.ExportRecipesToFile(fileName, {recipe}, TRecipeFormat::CookML, {}), TFileResult::Success);

    const QByteArray bytes = fileBytes(fileName);
    // Splitting on LF only leaves each line's CR at its end, which the expectations below include.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r");
    EXPECT_EQ(lines[1], "<!DOCTYPE cookml SYSTEM \"cookml.dtd\">\r");
    EXPECT_EQ(lines[2], "<?xml-stylesheet href=\"cookml.xsl\" type=\"text/xsl\"?>\r");
    // The root element carries the program version in its three-number form.
    EXPECT_EQ(lines[3], "<cookml version=\"1.0.11\" prog=\"Tarvos Kulinaro\" progver=\""
                            + ProgramVersionText(VersionTextForm::ThreeNumbers).toUtf8() + "\">\r");
    // Equal counts of LF and CRLF mean no bare LF appears anywhere in the file.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.endsWith("</cookml>\r\n"));

    QXmlStreamReader xml(bytes);
    // Reading to the end without error shows the escaping left the document well-formed.
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    // Reading the file back shows every escape is undone, including the group text in angle
    // brackets.
    ASSERT_EQ(importFile(fileName), TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 1);
    EXPECT_EQ(imported(0).Name(), recipe->Name());
    EXPECT_EQ(imported(0).GetIngredient(0)->Name(), QStringLiteral("Salz & Pfeffer"));
    EXPECT_EQ(imported(0).GetIngredient(0)->Group(), QStringLiteral("<Würze>"));
    EXPECT_EQ(StepTexts(imported(0)), QStringList{QStringLiteral("Würzen & <rühren>.")});
}

TEST_F(CookMLTest, RoundTripKeepsWhatTheFormatCarries)
{
    TRecipeGroup *soups = addGroup(QStringLiteral("Suppen"));
    TRecipeGroup *quick = addGroup(QStringLiteral("Schnell & gut"));
    TOrigin *origin = data.Origins().Add();
    origin->SetName(QStringLiteral("Österreich"));
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);

    std::vector<TRecipe *> recipes;
    for (int i = 0; i < 3; ++i) {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(QStringLiteral("Grießklößchensuppe Nr. %1").arg(i + 1));
        recipe->SetPortions(std::uint8_t(i + 2));
        // Recipe 1 gets only the second group, the others get both in the order first then second,
        // so group order is checked too.
        recipe->AddGroup(i == 1 ? quick : soups);
        if (i != 1)
            recipe->AddGroup(quick);
        recipe->SetOrigin(origin);
        // The format keeps whole minutes: 2759 seconds becomes 45 minutes and comes back as 2700.
        recipe->SetPreparationTime(2759);
        // Cooking times of 0, 1800 and 3600 are whole minutes and return unchanged.
        recipe->SetCookingTime(1800.0 * i);
        recipe->SetCostPerPortion(1234.5 + i);
        recipe->SetComment(QStringLiteral("Heiß servieren"));
        // Only the first recipe has a picture; for the others the size check compares two recipes
        // without a picture.
        if (i == 0)
            recipe->SetPicture(picture);
        // The table covers a plain amount, a fraction, a zero amount without unit and ingredients
        // with and without a group.
        const struct {
            double amount;
            const char *unit, *name, *form, *group;
        } items[] = {
            {250, "g", "Grieß", "fein", "Klößchen"},
            {1.5, "EL", "Öl", "", ""},
            {0, "", "Salz", "", ""},
            {0.25, "l", "Brühe", "", "Suppe"},
        };
        for (const auto &item : items) {
            TIngredient *ingredient = recipe->AddIngredient();
            ingredient->SetAmount(item.amount);
            ingredient->SetUnit(QString::fromUtf8(item.unit));
            ingredient->SetName(QString::fromUtf8(item.name));
            ingredient->SetForm(QString::fromUtf8(item.form));
            ingredient->SetGroup(QString::fromUtf8(item.group));
        }
        recipe->AddOperation()->SetText(QStringLiteral("Grieß in Butter rühren."));
        recipe->AddOperation()->SetText(QStringLiteral("Klößchen %1 Min. ziehen lassen.").arg(10 + i));
        recipes.push_back(recipe);
    }
    const QString fileName = folder + QStringLiteral("/rezepte.cml");
    ASSERT_EQ(data.ExportRecipesToFile(fileName, recipes, TRecipeFormat::CookML, {}), TFileResult::Success);
    ASSERT_EQ(importFile(fileName), TFileResult::Success);

    ASSERT_EQ(data.ImpRecipes().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TRecipe &original = *recipes[std::size_t(i)];
        const TRecipe &copy = imported(i);
        EXPECT_EQ(copy.Name(), original.Name());
        EXPECT_EQ(copy.Portions(), original.Portions());
        ASSERT_EQ(copy.GroupCount(), original.GroupCount());
        for (int g = 0; g < copy.GroupCount(); ++g)
            EXPECT_EQ(copy.GetGroupName(g), original.GetGroupName(g));
        EXPECT_EQ(copy.OriginName(), QStringLiteral("Österreich"));
        // Expected 2700 rather than 2759, as explained where the time is set.
        EXPECT_EQ(copy.PreparationTime(), 2700);
        EXPECT_EQ(copy.CookingTime(), original.CookingTime());
        EXPECT_DOUBLE_EQ(copy.CostPerPortion(), original.CostPerPortion());
        EXPECT_EQ(copy.Comment(), original.Comment());
        // Named groups first, then the ingredients without group.
        QStringList expectedItems, copiedItems;
        // Items come back grouped: the two with a group (indexes 0 and 3) first, then the two
        // without (1 and 2).
        for (const int index : {0, 3, 1, 2}) {
            const TIngredient &item = *original.GetIngredient(index);
            // Amount goes through arg so 1.5, 0.25 and 0 compare as text alongside the string
            // fields.
            expectedItems.append(QStringLiteral("%1|%2|%3|%4|%5").arg(item.Amount()).arg(item.Unit(), item.Name(),
                                                                        item.Form(), item.Group()));
        }
        for (int k = 0; k < copy.IngredientCount(); ++k) {
            const TIngredient &item = *copy.GetIngredient(k);
            copiedItems.append(QStringLiteral("%1|%2|%3|%4|%5").arg(item.Amount()).arg(item.Unit(), item.Name(),
                                                                      item.Form(), item.Group()));
        }
        EXPECT_EQ(copiedItems, expectedItems);
        EXPECT_EQ(StepTexts(copy), StepTexts(original));
        EXPECT_EQ(copy.MainPicture().size(), original.MainPicture().size());
    }
    // The exported 640×480 picture comes back as 400×300, scaled by 0.625 with its 4:3 ratio kept.
    EXPECT_EQ(imported(0).MainPicture().size(), QSize(400, 300));
}

TEST_F(CookMLTest, ReadsAForeignDocumentInItsDeclaredEncoding)
{
    // The file declares Latin-1, so the umlauts below only match if the declared encoding is
    // honoured.
    ASSERT_EQ(importFile(TestEnvironment::dataFile(QStringLiteral("cookml/foreign-latin1.cml"))),
              TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 1);
    const TRecipe &recipe = imported(0);
    EXPECT_EQ(recipe.Name(), QStringLiteral("Käsespätzle & Röstzwiebeln"));
    EXPECT_EQ(recipe.Portions(), 6);
    EXPECT_EQ(recipe.PreparationTime(), 1200);
    EXPECT_EQ(recipe.GetGroupName(0), QStringLiteral("Hauptgerichte"));
    ASSERT_EQ(recipe.IngredientCount(), 3);
    EXPECT_EQ(recipe.GetIngredient(0)->Name(), QStringLiteral("Mehl"));
    EXPECT_EQ(recipe.GetIngredient(0)->Form(), QStringLiteral("Type 405"));
    EXPECT_EQ(recipe.GetIngredient(0)->Amount(), 500);
    EXPECT_EQ(recipe.GetIngredient(0)->Unit(), QStringLiteral("g"));
    EXPECT_EQ(recipe.GetIngredient(0)->Group(), QStringLiteral("Teig"));
    EXPECT_EQ(recipe.GetIngredient(1)->Name(), QStringLiteral("Eier Größe M"));
    EXPECT_EQ(recipe.GetIngredient(2)->Amount(), 1.5);
    // The third ingredient stands outside any part and therefore has no group.
    EXPECT_EQ(recipe.GetIngredient(2)->Group(), QString());
    // Angle brackets escaped in the file come back literally in the step text.
    EXPECT_EQ(StepTexts(recipe), (QStringList{QStringLiteral("Mehl, Eier und Salz zu einem zähen Teig schlagen."),
                                              QStringLiteral("Den Teig <portionsweise> in kochendes Wasser schaben."),
                                              QStringLiteral("Mit Käse schichten")}));
}

TEST_F(CookMLTest, ReadsADocumentThatIsNotWellFormedLineByLine)
{
    // The raw ampersands in an attribute and in text make this document not well-formed, and the
    // second recipe is cut off in the middle of its text.
    const QStringList lines = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
        "<!DOCTYPE cookml SYSTEM \"cookml.dtd\">\n"
        "<cookml version=\"1.0.11\" prog=\"Alt\">\n"
        "  <recipe lang=\"DE\">\n"
        "    <head title=\"Brot & Butter\" servingqty=\"255\" createdate=\"08-03-15T14:05:09\" timeprpqty=\"45\" costs=\"3,50 €\">\n"
        "      <cat>Brot</cat>\n"
        "      <cat>Frühstück</cat>\n"
        "      <sourceline>Oma &amp; Opa</sourceline>\n"
        "    </head>\n"
        "    <part title=\"Belag\">\n"
        "      <ingredient item=\"Butter\"/>\n"
        "      <ingredient qty=\"2\" unit=\"Scheiben\" item=\"Brot\"/>\n"
        "      <inote>frisch (dunkel)</inote>\n"
        "    </part>\n"
        "    <preparation>\n"
        "      <text>Brot & Butter schneiden.\n"
        "Essen\n"
        "      </text>\n"
        "    </preparation>\n"
        "  </recipe>\n"
        "  <recipe lang=\"DE\">\n"
        "    <head title=\"Ohne Ende\" servingqty=\"x\">\n"
        "    </head>\n"
        "    <preparation>\n"
        "      <text>Nur ein Schritt.").split(QLatin1Char('\n'));
    // Line-by-line reading still succeeds and keeps the cut-off second recipe as well.
    ASSERT_EQ(importText(lines), TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 2);
    const TRecipe &recipe = imported(0);
    EXPECT_EQ(recipe.Name(), QStringLiteral("Brot & Butter"));
    // The test expects a serving quantity of 255 to come back as 0 portions.
    EXPECT_EQ(recipe.Portions(), 0);
    // The two-digit year 08 is read as 2008.
    EXPECT_EQ(recipe.AdditionTime(), ParseISODateTime(u"2008-03-15T14:05:09"));
    // 45 minutes of preparation give 2700 seconds.
    EXPECT_EQ(recipe.PreparationTime(), 2700);
    // The decimal comma and the currency sign are handled: "3,50 €" becomes 3.5.
    EXPECT_DOUBLE_EQ(recipe.CostPerPortion(), 3.5);
    // Both categories become groups in document order.
    EXPECT_EQ(recipe.GroupsText(5, QLatin1Char(',')), QStringLiteral("Brot,Frühstück"));
    EXPECT_EQ(recipe.Source(), QStringLiteral("Oma & Opa"));
    ASSERT_EQ(recipe.IngredientCount(), 2);
    // An ingredient without quantity gets amount 0.
    EXPECT_EQ(recipe.GetIngredient(0)->Amount(), 0);
    // The note's text outside the parentheses is appended to the item name, and the part inside
    // becomes the form.
    EXPECT_EQ(recipe.GetIngredient(1)->Name(), QStringLiteral("Brot frisch"));
    EXPECT_EQ(recipe.GetIngredient(1)->Form(), QStringLiteral("dunkel"));
    EXPECT_EQ(recipe.GetIngredient(1)->Group(), QStringLiteral("Belag"));
    // The text's line break splits it into two steps, and the trailing indentation is dropped.
    EXPECT_EQ(StepTexts(recipe), (QStringList{QStringLiteral("Brot & Butter schneiden."), QStringLiteral("Essen")}));
    EXPECT_EQ(imported(1).Name(), QStringLiteral("Ohne Ende"));
    // The invalid serving quantity "x" does not drop the recipe, and its unterminated text still
    // becomes a step.
    EXPECT_EQ(StepTexts(imported(1)), QStringList{QStringLiteral("Nur ein Schritt.")});

    // Cleared because a second import would otherwise add to the recipes already read.
    data.ImpRecipes().Clear();
    // With only sections requested, the categories do not turn into groups.
    ASSERT_EQ(importText(lines, TImportOption::Sections), TFileResult::Success);
    EXPECT_EQ(imported(0).GroupCount(), 0);
}

// QXmlStreamReader is given a document piece by piece: texts that run across
// the pieces, and the two halves of a character beyond 16 bits wherever a
// piece ends, read as the plain reader reads them.
TEST_F(CookMLTest, TheXmlReaderReadsALargeDocumentAsThePlainReaderDoes)
{
    // U+1F600, two halves in UTF-16.
    const QByteArray wide = "\xF0\x9F\x98\x80";
    // The one-byte prefix shifts every surrogate pair by one UTF-16 unit, so the pairs meet the
    // piece ends at both alignments.
    for (const QByteArray &before : {QByteArray(), QByteArray("x")}) {
        // Each text is 300000 × 4 = 1,200,000 bytes, i.e. 600000 UTF-16 units, and appears three
        // times in each of the two recipes.
        const QByteArray text = before + wide.repeated(300000);
        QByteArray document = "<?xml version=\"1.0\"?>\n<cookml>\n";
        for (int i = 0; i < 2; ++i) {
            document += "<recipe lang=\"de\"><head title=\"Suppe\"><hint>" + text
                        + "</hint></head>\n<part><ingredient item=\"Salz\"><inote>" + text
                        + "</inote></ingredient></part>\n<preparation><text>" + text
                        + "</text></preparation></recipe>\n";
        }
        document += "</cookml>\n";
        TRecipeList target;
        // The import object writes to a throwaway list and is given the document's size.
        TExchangeImport import(target, QString(), QString(), {}, nullptr, document.size());
        // Builds a callback that appends each recipe read to the given list.
        const auto into = [](QList<TCookMLRecipe> &read) {
            return [&read](const TCookMLRecipe &recipe) { read.append(recipe); };
        };
        QList<TCookMLRecipe> plain;
        QList<TCookMLRecipe> piecewise;
        // The plain reader takes the bytes, while the piecewise reader takes the decoded string.
        ASSERT_TRUE(ReadPlainCookMLDocument(document, into(plain), import));
        ASSERT_TRUE(ReadCookMLDocument(QString::fromUtf8(document), into(piecewise), import));
        ASSERT_EQ(plain.size(), 2);
        // The whole hint arrives as one string, so no character was lost or doubled at a piece
        // boundary.
        EXPECT_EQ(plain.at(1).Hints, QStringList{QString::fromUtf8(text)});
        EXPECT_TRUE(piecewise == plain);
    }
}

TEST_F(CookMLTest, ParsesIsoDatesAsWrittenAndRefusesImpossibleOnes)
{
    const double date = ParseISODateTime(u"2008-03-15T14:05:09");
    EXPECT_EQ(FormatISODateTime(date), QStringLiteral("2008-03-15T14:05:09"));
    // A date alone equals the floor of the same day with a time, so the whole part counts days and
    // the fraction holds the time of day.
    EXPECT_EQ(ParseISODateTime(u"2008-03-15"), std::floor(date));
    // The two-digit year 81 is read as 1981.
    EXPECT_EQ(ParseISODateTime(u"81-01-02"), ParseISODateTime(u"1981-01-02"));
    // Refused are empty text, month 13, 29 February of the non-leap year 2007, year 0, day 0 and a
    // word; each gives the value the test expects for refused text.
    for (const char16_t *text : {u"", u"2008-13-01", u"2007-02-29", u"0000-01-01", u"2008-01-00", u"heute"})
        EXPECT_EQ(ParseISODateTime(text), -50000) << QString::fromUtf16(text).toStdString();
    // A zero date formats as an empty string.
    EXPECT_EQ(FormatISODateTime(0), QString());
}

TEST_F(CookMLTest, ExportShowsProgressForSeveralRecipesAndStopsOnAbbruch)
{
    std::vector<TRecipe *> recipes{data.Recipes().Add(), data.Recipes().Add(), data.Recipes().Add()};
    QStringList lines;
    // Exporting a single recipe shows no progress box.
    EXPECT_TRUE(data.ExportRecipesToText(lines, {recipes[0]}, TRecipeFormat::CookML, {}));
    EXPECT_TRUE(prompts.Asked().isEmpty());
    // Several recipes show one progress box with this caption and the recipe count, and it is
    // closed afterwards.
    EXPECT_TRUE(data.ExportRecipesToText(lines, recipes, TRecipeFormat::CookML, {}));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Caption, QStringLiteral("Rezepte exportieren"));
    EXPECT_EQ(prompts.Asked()[0].Value, QStringLiteral("3"));
    EXPECT_EQ(prompts.ProgressClosed(), 1);

    // Cancelling at the second step makes the export fail as CannotCreate with no file left
    // behind, and the box is still closed, for two closings in all.
    prompts.CancelProgressAt(2);
    const QString fileName = folder + QStringLiteral("/abbruch.cml");
    EXPECT_EQ(data.ExportRecipesToFile(fileName, recipes, TRecipeFormat::CookML, {}), TFileResult::CannotCreate);
    EXPECT_FALSE(QFile::exists(fileName));
    EXPECT_EQ(prompts.ProgressClosed(), 2);
}

TEST_F(CookMLTest, ImportStepsTheProgressBoxEveryTenthLine)
{
    std::vector<TRecipe *> recipes;
    for (int i = 0; i < 4; ++i) {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(QStringLiteral("Rezept %1").arg(i));
        recipe->AddIngredient()->SetName(QStringLiteral("Mehl"));
        recipes.push_back(recipe);
    }
    const QString fileName = folder + QStringLiteral("/fortschritt.cml");
    ASSERT_EQ(data.ExportRecipesToFile(fileName, recipes, TRecipeFormat::CookML, {}), TFileResult::Success);
    // The exported line count sets the expected progress maximum; more than 30 lines make that
    // maximum at least 3.
    const qsizetype lineCount = fileBytes(fileName).count('\n');
    ASSERT_GT(lineCount, 30);

    // The box starts with maximum 0, and the import sets it to lines / 10, for example 35 lines →
    // 3.
    TProgressBox *progress = prompts.ShowProgress(QStringLiteral("Rezepte importieren"), 0);
    ASSERT_EQ(data.ImportRecipesFromFile(fileName, TRecipeFormat::CookML, progress, {}, QString(), QString(),
                                         data.ImpRecipes()),
              TFileResult::Success);
    EXPECT_EQ(progress->Max(), lineCount / 10);
    // The box reaches its maximum by the end of the import.
    EXPECT_EQ(progress->Position(), progress->Max());
    EXPECT_EQ(data.ImpRecipes().Count(), 4);
}

namespace {

// A progress box whose Abbruch is clicked once the import has decoded so many
// pixels of pictures.
class TClickedAfterPixels : public TSilentProgressBox
{
public:
    // The decoded-pixel counter keeps growing across imports, so the click point is set relative
    // to its value when the box is built.
    explicit TClickedAfterPixels(qint64 pixels)
        : m_clickAt(DecodedPicturePixels() + pixels)
    {
    }
    // Counts the message runs so the test can check they ran before each picture.
    void ProcessMessages() override { ++MessageRuns; }
    // True once the pixels decoded since construction reach the given count; with 0 this is true
    // from the start.
    bool Cancelled() const override { return DecodedPicturePixels() >= m_clickAt; }

    int MessageRuns = 0;

private:
    qint64 m_clickAt;
};

} // namespace

// The progress box's Abbruch ends an import as the box moves and between two
// pictures, the longest steps of a reading: window messages run before each.
TEST_F(CookMLTest, AbbruchEndsAnImportAsTheBoxMovesAndBetweenItsPictures)
{
    // Writes a file with the given number of recipes, each with the same head content.
    const auto write = [this](const QString &name, const QByteArray &head, int recipes) {
        const QString fileName = folder + '/' + name;
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<cookml>\n"
                   + ("<recipe lang=\"de\"><head title=\"Suppe\">" + head + "</head></recipe>\n").repeated(recipes)
                   + "</cookml>\n");
        return fileName;
    };
    // Each picture is 100×100, so every decoded picture adds 10000 pixels.
    const QByteArray gif = PictureFixtures::gifCoding(100, 100, 100 * 100);
    const QString pictures = write(QStringLiteral("bilder.cml"), "<picbin format=\"GIF\">" + gif.toBase64() + "</picbin>", 3);
    const QString plain = write(QStringLiteral("ohne.cml"), {}, 3);
    // Clicking at 0 pixels stops both files before any picture, 10000 stops after the first
    // picture, and 40000 is never reached by three pictures (30000), so that import succeeds.
    const struct {
        QString fileName;
        qint64 clickAfterPixels;
        int decoded;
        bool cancelled;
    } cases[] = {
        {plain, 0, 0, true},
        {pictures, 0, 0, true},
        {pictures, 100 * 100, 1, true},
        {pictures, 4 * 100 * 100, 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileName.toStdString() + ", decoded " + std::to_string(c.decoded));
        data.ImpRecipes().Clear();
        TClickedAfterPixels progress(c.clickAfterPixels);
        const qint64 before = DecodedPicturePixels();
        const TFileResult result = data.ImportRecipesFromFile(c.fileName, TRecipeFormat::CookML, &progress, {},
                                                              QString(), QString(), data.ImpRecipes());
        EXPECT_EQ(DecodedPicturePixels() - before, c.decoded * 100 * 100);
        // Message runs exceed the decoded pictures because they run before each picture and also
        // as the box moves.
        EXPECT_GT(progress.MessageRuns, c.decoded);
        // A cancelled import reports ReadError with its message and keeps no recipe at all.
        EXPECT_EQ(result, c.cancelled ? TFileResult::ReadError : TFileResult::Success);
        EXPECT_EQ(data.ImportErrorText(), c.cancelled ? QStringLiteral("Das Einlesen wurde abgebrochen.") : QString());
        EXPECT_EQ(data.ImpRecipes().Count(), c.cancelled ? 0 : 3);
    }
}
