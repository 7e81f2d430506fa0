/*
 * Checks how TRecipeBookBuilder turns recipes into one QTextDocument in three forms: a plain list,
 * single pages and a book. It also checks how TPageJoiner stitches separate page documents into
 * one. The fixture builds a TDocumentBuilder first and hands it, with the shared ExportSettings,
 * to the book builder. build() writes into one result document that later calls overwrite, so each
 * assertion reads the last build. Page records are read back from documents.Pages, printed text
 * from pageTexts, and pictures from the document's image resources.
 */
#include "RecipeBookTestSupport.h"

#include "PictureFixtures.h"
#include "TestSlots.h"

#include "plans/DocumentBuilder.h"
#include "plans/DocumentPages.h"
#include "plans/RecipeBook.h"
#include "platform/DocumentImages.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/MainSlots.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCursor>

namespace {

// Members initialise in declaration order, so documents must stay above book, which is constructed
// from it.
struct BookBuilderTest : RecipeBookTest {
    TDocumentBuilder documents{data, ExportSettings};
    TRecipeBookBuilder book{data, documents, ExportSettings};
    QTextDocument result;

    // Returns BuildDocument's success flag; false is what a cancelled build gives, as the
    // cancelling test shows.
    bool build(TRecipeListOutput form, const std::vector<TRecipe *> &source)
    {
        return book.BuildDocument(form, source, result);
    }
};

// Walks every fragment of every block and returns the first image the document refers to, loaded
// by name through DocumentImage. A document without an image gives a null QImage.
QImage pictureOf(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                return DocumentImage(document, format.toImageFormat().name());
    return {};
}

// "Name" then the page number in the next cell of the contents.
bool listsPage(const QString &contents, const QString &name, int page)
{
    // The name is escaped so its characters match literally. \s+ lets any spacing between the two
    // cells through, and \b stops page 2 from matching the start of 23.
    return contents.contains(QRegularExpression(QRegularExpression::escape(name) + QStringLiteral("\\s+")
                                                + QString::number(page) + QStringLiteral("\\b")));
}

} // namespace

TEST_F(BookBuilderTest, TheBookListsItsPagesAndNumbersThemInTheContents)
{
    ASSERT_TRUE(build(TRecipeListOutput::RecipeBook, allRecipes()));

    struct Entry {
        TPageKind Kind;
        QString Caption;
        QString PageName;
        int Page;
    };
    // Records come in this order, not page order. Erbsensuppe is recorded before Linsensuppe yet
    // numbered after it, and the contents record comes last though its text is the second page.
    // Chapter records have an empty Caption and are named only by PageName.
    const std::vector<Entry> expected{
        {TPageKind::Title, QStringLiteral("Mein Buch"), QStringLiteral("Mein Buch"), 1},
        {TPageKind::Group, QString(), QStringLiteral("Suppen"), 2},
        {TPageKind::Recipe, QStringLiteral("Erbsensuppe"), QStringLiteral("Erbsensuppe"), 4},
        {TPageKind::Recipe, QStringLiteral("Linsensuppe"), QStringLiteral("Linsensuppe"), 3},
        {TPageKind::Group, QString(), QStringLiteral("Kuchen"), 5},
        {TPageKind::Recipe, QStringLiteral("Apfelkuchen"), QStringLiteral("Apfelkuchen"), 6},
        {TPageKind::Contents, QStringLiteral("Inhalt"), QStringLiteral("Inhalt"), 6},
    };
    ASSERT_EQ(documents.Pages.Count(), int(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const TPageInfo &page = *documents.Pages.GetItem(int(i));
        EXPECT_EQ(page.Kind, expected[i].Kind);
        EXPECT_EQ(page.Caption, expected[i].Caption);
        EXPECT_EQ(page.PageName, expected[i].PageName);
        EXPECT_EQ(page.PageNumber, expected[i].Page);
    }

    const QStringList pages = pageTexts(result);
    // Seven printed pages: title, contents, soups chapter, the two soups, cake chapter and cake.
    ASSERT_EQ(pages.size(), 7) << pages.join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(pages[0].startsWith(QStringLiteral("Mein Buch\n")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Datum: 05.03.2025")));
    // The contents page opens with its heading and no page number, unlike the chapters and recipes
    // checked below.
    const QString contents = pages[1];
    EXPECT_TRUE(contents.startsWith(QStringLiteral("Inhalt")));
    EXPECT_TRUE(listsPage(contents, QStringLiteral("Suppen"), 2));
    EXPECT_TRUE(listsPage(contents, QStringLiteral("Erbsensuppe"), 4));
    EXPECT_TRUE(listsPage(contents, QStringLiteral("Linsensuppe"), 3));
    EXPECT_TRUE(listsPage(contents, QStringLiteral("Kuchen"), 5));
    EXPECT_TRUE(listsPage(contents, QStringLiteral("Apfelkuchen"), 6));
    // Order inside the contents: a chapter comes before its recipes, and a chapter's last recipe
    // comes before the next chapter.
    EXPECT_LT(contents.indexOf(QStringLiteral("Suppen")), contents.indexOf(QStringLiteral("Erbsensuppe")));
    EXPECT_LT(contents.indexOf(QStringLiteral("Linsensuppe")), contents.indexOf(QStringLiteral("Kuchen")));
    // Chapters and recipes begin with their page number.
    const QStringList starts{QStringLiteral("2\nSuppen\n"), QStringLiteral("3\n"), QStringLiteral("4\n"),
                             QStringLiteral("5\nKuchen\n"), QStringLiteral("6\n")};
    // pages[2] to pages[6] open with their page number. A chapter page adds its name on the next
    // line.
    for (int i = 0; i < starts.size(); ++i)
        EXPECT_TRUE(pages[i + 2].startsWith(starts[i])) << pages[i + 2].toStdString();
    // Linsensuppe prints on page 3 and Erbsensuppe on page 4, matching the numbers in the
    // contents.
    EXPECT_TRUE(pages[3].contains(QStringLiteral("Linsensuppe")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("Erbsensuppe")));
}

TEST_F(BookBuilderTest, EachFormTakesTheRecipesOfItsGroups)
{
    TRecipe *loose = addRecipe(QStringLiteral("Brotsalat"));
    // The cake now sits in the soups group as well, yet each form must render its recipe once,
    // under its main group.
    cake->AddGroup(soups);
    const std::vector<TRecipe *> source{lentils, peas, cake, loose};
    struct Case {
        TRecipeListOutput Form;
        bool LooseListed;
    };
    // Only the list form names the loose Brotsalat; the page forms leave it out.
    for (const Case &c : {Case{TRecipeListOutput::List, true}, Case{TRecipeListOutput::SinglePages, false},
                          Case{TRecipeListOutput::RecipeBook, false}}) {
        SCOPED_TRACE(int(c.Form));
        ASSERT_TRUE(build(c.Form, source));
        const QString text = result.toPlainText();
        EXPECT_EQ(text.contains(QStringLiteral("Brotsalat")), c.LooseListed);
        // In two groups, rendered once: under its main group.
        EXPECT_EQ(text.count(QStringLiteral("Apfelkuchen")), c.Form == TRecipeListOutput::RecipeBook ? 3 : 1)
            << text.toStdString();
    }
    // The book names the cake in its chapter, its page and the contents; the
    // soups' chapter does not list it.
    const QStringList pages = pageTexts(result);
    // These pages come from the last case, the book. The loose recipe adds no page, and the soups
    // chapter, pages[2], must not name the cake.
    ASSERT_EQ(pages.size(), 7);
    EXPECT_FALSE(pages[2].contains(QStringLiteral("Apfelkuchen")));
}

TEST_F(BookBuilderTest, SinglePagesHaveNoNumbersAndNoBreakAfterTheLast)
{
    ASSERT_TRUE(build(TRecipeListOutput::SinglePages, allRecipes()));
    const QStringList pages = pageTexts(result);
    // Three recipes give three pages, with no title, contents or chapter pages.
    ASSERT_EQ(pages.size(), 3);
    // No page opens with a digit, because single pages carry no page number.
    for (const QString &page : pages)
        EXPECT_FALSE(page.front().isDigit()) << page.toStdString();
    EXPECT_EQ(documents.Pages.Count(), 3);
    // The last block carries no forced page break, so the document does not end by starting an
    // extra page.
    EXPECT_FALSE(result.lastBlock().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

TEST_F(BookBuilderTest, TheListIsGroupedByMainGroupsWithTheirKinds)
{
    // Both soups get the kind Eintopf under Suppen; the cake keeps only its main group.
    lentils->AddGroupKind(QStringLiteral("Suppen"), QStringLiteral("Eintopf"));
    peas->AddGroupKind(QStringLiteral("Suppen"), QStringLiteral("Eintopf"));
    TRecipe *loose = addRecipe(QStringLiteral("Brotsalat"));
    const std::vector<TRecipe *> source{lentils, cake, peas, loose};

    // With the grouping slot answering true, kinds are nested one tab deep and recipes two. Source
    // order is kept inside a kind (Linsensuppe before Erbsensuppe), and the loose Brotsalat is
    // left out.
    TestSlots().Fill(MainWindowSlots().RecipeListGrouped, [] { return true; });
    ASSERT_TRUE(build(TRecipeListOutput::List, source));
    EXPECT_EQ(result.toPlainText(), QStringLiteral("Rezeptliste\n\nSuppen\n\tEintopf\n\t\tLinsensuppe\n"
                                                   "\t\tErbsensuppe\n\nKuchen\n\tApfelkuchen\n\n"));

    // With the slot emptied, the list is flat, in source order, and includes Brotsalat.
    MainWindowSlots().RecipeListGrouped = {};
    ASSERT_TRUE(build(TRecipeListOutput::List, source));
    EXPECT_EQ(result.toPlainText(),
              QStringLiteral("Rezeptliste\n\nLinsensuppe\nApfelkuchen\nErbsensuppe\nBrotsalat\n\n"));
}

TEST_F(BookBuilderTest, ChaptersListTheirRecipesSortedUnderTheirKinds)
{
    lentils->AddGroupKind(QStringLiteral("Suppen"), QStringLiteral("Eintopf"));
    peas->AddGroupKind(QStringLiteral("Suppen"), QStringLiteral("Eintopf"));
    TRecipe *broth = addRecipeIn(QStringLiteral("Brühe"), soups);
    ASSERT_TRUE(build(TRecipeListOutput::RecipeBook, {lentils, peas, broth, cake}));
    const QStringList pages = pageTexts(result);
    ASSERT_GE(pages.size(), 3);
    // Within a chapter, recipes without a kind come first (Brühe). Then each kind follows with its
    // recipes indented and sorted by name, so Erbsensuppe precedes Linsensuppe although lentils
    // come first in the source.
    EXPECT_EQ(pages[2].toStdString(), "2\nSuppen\n\nBrühe\nEintopf\n\tErbsensuppe\n\tLinsensuppe\n\n");
}

TEST_F(BookBuilderTest, AnEmptyTitleOrAnUncheckedSectionLeavesItsPageOut)
{
    struct Case {
        const char *Title;
        TRecipeBookSections Sections;
        int Pages;
        const char *First;
    };
    // An empty title drops the title page: contents, two chapters and three recipes make 6.
    // SectionTitles alone leaves chapters and recipes (5). Title alone gives the title page plus
    // three recipes (4), and UnitTable appends one more page.
    const Case cases[] = {
        {"", TRecipeBookSection::Title | TRecipeBookSection::Content | TRecipeBookSection::SectionTitles, 6, "Inhalt"},
        {"Mein Buch", TRecipeBookSection::SectionTitles, 5, "Suppen"},
        {"Mein Buch", TRecipeBookSection::Title, 4, "Mein Buch"},
        {"Mein Buch", TRecipeBookSection::Title | TRecipeBookSection::UnitTable, 5, "Mein Buch"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Title);
        ExportSettings.DocumentTitle = QString::fromUtf8(c.Title);
        ExportSettings.Sections = c.Sections;
        ASSERT_TRUE(build(TRecipeListOutput::RecipeBook, allRecipes()));
        const QStringList pages = pageTexts(result);
        EXPECT_EQ(pages.size(), c.Pages);
        // value(0) yields an empty string when nothing was built, so a missing page fails the
        // check instead of indexing out of range.
        EXPECT_TRUE(pages.value(0).startsWith(QString::fromUtf8(c.First))) << pages.value(0).toStdString();
    }
    // result still holds the last case, whose final page is the unit table.
    EXPECT_TRUE(pageTexts(result).last().startsWith(QStringLiteral("Maßeinheiten")));
}

TEST_F(BookBuilderTest, CancellingStopsAfterTheCurrentRecipeAndReportsIt)
{
    // Progress is cancelled at step 2. The build reports failure and keeps Erbsensuppe, but has
    // neither the cake nor the contents, and the progress display is closed exactly once.
    prompts.CancelProgressAt(2);
    EXPECT_FALSE(build(TRecipeListOutput::RecipeBook, allRecipes()));
    const QString text = result.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Erbsensuppe")));
    EXPECT_FALSE(text.contains(QStringLiteral("Apfelkuchen")));
    EXPECT_FALSE(text.contains(QStringLiteral("Inhalt")));
    EXPECT_EQ(prompts.ProgressClosed(), 1);
}

TEST_F(BookBuilderTest, TheTitleIsDatedByTheSavedDatabaseFile)
{
    const QString file = folder + QStringLiteral("/Kochbuch.rez");
    QFile database(file);
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    // With the recipes unmodified, the saved file's modification time, not today, dates the title
    // page.
    ASSERT_TRUE(database.setFileTime(QDateTime(QDate(2024, 11, 2), QTime(9, 0)), QFileDevice::FileModificationTime));
    database.close();
    Settings.Current_FileName = file;
    data.SetRecipesModified(false);
    QTextDocument page;
    int counter = 0;
    // Each BuildTitlePage call here advances counter by one, ending at 3 after three calls.
    book.BuildTitlePage(QStringLiteral("Mein Buch"), QString(), counter, page);
    EXPECT_TRUE(page.toPlainText().contains(QStringLiteral("Datum: 02.11.2024")));
    EXPECT_EQ(counter, 1);
    // Unsaved changes, or no file: today.
    data.SetRecipesModified(true);
    book.BuildTitlePage(QStringLiteral("Mein Buch"), QString(), counter, page);
    // The fixture's today is 05.03.2025, the date the other title checks in these tests also
    // expect.
    EXPECT_TRUE(page.toPlainText().contains(QStringLiteral("Datum: 05.03.2025")));
    data.SetRecipesModified(false);
    // A file that does not exist also falls back to today.
    Settings.Current_FileName = folder + QStringLiteral("/fehlt.rez");
    book.BuildTitlePage(QStringLiteral("Mein Buch"), QString(), counter, page);
    EXPECT_TRUE(page.toPlainText().contains(QStringLiteral("Datum: 05.03.2025")));
    EXPECT_EQ(counter, 3);
}

TEST_F(BookBuilderTest, TitleAndChapterPicturesAreScaledAndAnUnreadableOneIsSkipped)
{
    const QString pictureFile = folder + QStringLiteral("/titel.png");
    QImage wide(800, 200, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    ASSERT_TRUE(wide.save(pictureFile));
    QTextDocument page;
    int counter = 0;
    book.BuildTitlePage(QStringLiteral("Mein Buch"), pictureFile, counter, page);
    // The 800×200 picture is halved to 400×100, keeping its 4:1 ratio.
    EXPECT_EQ(pictureOf(page).size(), QSize(400, 100));

    const QString broken = folder + QStringLiteral("/kaputt.png");
    QFile file(broken);
    // The file exists but does not decode as an image; the title page must still build, without a
    // picture.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("\x89PNG kaputt") > 0);
    file.close();
    book.BuildTitlePage(QStringLiteral("Mein Buch"), broken, counter, page);
    // The earlier picture is no longer found either, so each call rebuilds page rather than adding
    // to it.
    EXPECT_TRUE(pictureOf(page).isNull());

    QImage upright(100, 400, QImage::Format_RGB32);
    upright.fill(Qt::red);
    soups->SetPicture(upright);
    // With the Images flag set and Document render mode, the 100×400 chapter picture becomes
    // 70×280, keeping its 1:4 ratio.
    ExportSettings.Data = TRecipeViewElement::Images;
    documents.RenderMode = TRenderMode::Document;
    book.BuildChapterPage(soups, {}, counter, page);
    EXPECT_EQ(pictureOf(page).size(), QSize(70, 280));
    // Clearing the Images flag leaves the chapter page without a picture.
    ExportSettings.Data = {};
    book.BuildChapterPage(soups, {}, counter, page);
    EXPECT_TRUE(pictureOf(page).isNull());
    // A null group is accepted. The five page calls in this test leave counter at 4, so not every
    // one of them advances it.
    book.BuildChapterPage(nullptr, {}, counter, page);
    EXPECT_EQ(counter, 4);
}

// A picture kept as the bytes a file held it in goes into the book as those bytes.
TEST(PageJoinerTest, PagesKeepTheirPicturesAndTheContentsGoBetween)
{
    // Builds a one-block page holding text and an image named bild. The image is stored either as
    // an ordinary image resource or, with asBytes, as kept encoded PNG bytes.
    const auto pageWith = [](const QString &text, const QColor &colour, bool asBytes) {
        auto page = std::make_unique<QTextDocument>();
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(colour);
        if (asBytes)
            KeepDocumentPicture(*page, QStringLiteral("bild"),
                                {"png", PictureFixtures::encoded(picture, "png"), picture.size()});
        else
            page->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild")), picture);
        QTextCursor cursor(page.get());
        cursor.insertText(text);
        QTextImageFormat image;
        image.setName(QStringLiteral("bild"));
        cursor.insertImage(image);
        return page;
    };
    QTextDocument book;
    TPageJoiner joiner(book);
    joiner.Append(*pageWith(QStringLiteral("Titel"), Qt::red, false));
    // The block number taken after the title marks where the contents go. Inserting there after
    // appending the recipe gives the order title, contents, recipe.
    const int after = joiner.NextBlockNumber();
    joiner.Append(*pageWith(QStringLiteral("Rezept"), Qt::blue, true));
    joiner.Insert(after, *pageWith(QStringLiteral("Inhalt"), Qt::green, false));

    // Each page arrives as one block, so three pages give three blocks.
    ASSERT_EQ(book.blockCount(), 3);
    const QColor expected[] = {Qt::red, Qt::green, Qt::blue};
    const QString texts[] = {QStringLiteral("Titel"), QStringLiteral("Inhalt"), QStringLiteral("Rezept")};
    int index = 0;
    // All three pages name their image bild, yet each block must resolve to its own colour, so the
    // joiner keeps the pictures apart.
    for (QTextBlock block = book.begin(); block.isValid(); block = block.next(), ++index) {
        EXPECT_TRUE(block.text().startsWith(texts[index]));
        // Every page but the first starts with a forced page break.
        EXPECT_EQ(bool(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore), index > 0);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QString name = it.fragment().charFormat().toImageFormat().name();
                EXPECT_EQ(DocumentImage(book, name).pixelColor(0, 0), expected[index]);
                // Only the recipe page, index 2, was given kept bytes, and only its picture keeps
                // them in the joined book.
                EXPECT_EQ(KeptDocumentPicture(book, name).has_value(), index == 2) << index;
            }
    }
}
