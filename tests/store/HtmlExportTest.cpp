/*
 * Exercises the HTML export from HtmlFixture. Pictures are written at fixed or fitted sizes into
 * an Images subfolder, and the writers fail when that folder cannot be made. File names are
 * cleaned of path and markup characters and numbered on collision, and path checks keep files
 * inside the export folder. The last test covers the sort and bounds of TPageList.
 */
#include "TestEnvironment.h"
#include "HtmlFixture.h"

#include "store/PageList.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>

namespace {

QSize StoredSize(const QString &path)
{
    // Reads only the image header, and an unreadable or missing file gives an invalid size.
    return QImageReader(path).size();
}

using HtmlExport = HtmlFixture;

TEST_F(HtmlExport, PicturesAreWrittenInTheirSizes)
{
    TRecipe *recipe = AddRecipe(QStringLiteral("Linsensuppe"), soups);
    recipe->SetRating(3);
    recipe->SetSkill(2);
    recipe->SetOrigin(italy);
    recipe->AddPicture(Picture(60, 40, Qt::red));
    ASSERT_TRUE(html.WriteRecipeImages(*recipe, folder));
    // Rating and skill images have fixed sizes, the recipe picture keeps its own size, and the
    // origin flag is 16 by 16.
    EXPECT_EQ(StoredSize(FolderFile(QStringLiteral("Images/Rating3.jpg"))), QSize(100, 10));
    EXPECT_EQ(StoredSize(FolderFile(QStringLiteral("Images/Skill2.jpg"))), QSize(50, 10));
    EXPECT_EQ(StoredSize(FolderFile(QStringLiteral("Images/Linsensuppe.jpg"))), recipe->MainPicture().size());
    EXPECT_EQ(StoredSize(FolderFile(QStringLiteral("Images/Italien.jpg"))), QSize(16, 16));

    ASSERT_TRUE(html.WriteGroupImage(*soups, folder));
    EXPECT_FALSE(StoredSize(FolderFile(QStringLiteral("Images/GRP_Suppen.jpg"))).isEmpty());

    const QString title = FolderFile(QStringLiteral("titel.png"));
    ASSERT_TRUE(Picture(1000, 500, Qt::darkGreen).save(title));
    ASSERT_TRUE(html.WriteTitleImage(title, folder));
    const QSize fitted = StoredSize(FolderFile(QStringLiteral("Images/Titelbild.jpg")));
    // The 1000x500 title keeps its 2:1 ratio inside 400x300, giving 400x200, so the width hits the
    // limit first.
    EXPECT_TRUE(fitted.width() <= 400 && fitted.height() <= 300 && fitted.width() == 400) << fitted.width();
    EXPECT_FALSE(html.WriteTitleImage(FolderFile(QStringLiteral("fehlt.png")), folder));
}

TEST_F(HtmlExport, PictureWritersFailWhenTheImagesFolderCannotBeMade)
{
    // A plain file named Images takes the path, so the subfolder cannot be created and all three
    // writers must return false.
    QFile blocker(FolderFile(QStringLiteral("Images")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TRecipe *recipe = AddRecipe(QStringLiteral("Linsensuppe"), soups);
    EXPECT_FALSE(html.WriteRecipeImages(*recipe, folder));
    EXPECT_FALSE(html.WriteGroupImage(*soups, folder));
    EXPECT_FALSE(html.WriteMenuImages(data.MenuList(), QImage(), QImage(), folder));
}

TEST_F(HtmlExport, HostileRecipeNameStaysInsideTheExportAndIsNoMarkup)
{
    const QString name = QStringLiteral("../x<script>");
    TRecipe *recipe = AddRecipe(name, soups);
    recipe->SetOrigin(italy);
    recipe->SetRating(4);
    recipe->SetSkill(1);
    recipe->AddPicture(Picture(30, 20, Qt::red));
    // Exports into a subfolder, so any file the name's ../ placed outside would appear beside
    // export in parent.
    const QString parent = folder;
    folder = parent + QStringLiteral("/export");
    ASSERT_TRUE(QDir().mkpath(folder));
    ExportBook({recipe});

    EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("export")});
    // The page name is the cleaned name: slashes and angle brackets are dropped, dots are kept.
    const QString page = FolderFile(QStringLiteral("..xscript.htm"));
    const QByteArray bytes = FileBytes(page);
    EXPECT_TRUE(bytes.contains("&lt;script&gt;"));
    EXPECT_FALSE(bytes.contains("<script"));

    QProcess checker;
    // Runs an external script from the source tree on the page; it needs python3 on the path and
    // waits up to 30 seconds.
    checker.start(QStringLiteral("python3"), {TestEnvironment::sourceFile(QStringLiteral("tests/check_html_page.py")), page, name});
    ASSERT_TRUE(checker.waitForFinished(30000));
    EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardError().toStdString();
}

TEST_F(HtmlExport, SameNamedRecipesGetNumberedFiles)
{
    TRecipe *first = AddRecipe(QStringLiteral("Suppe"), soups);
    TRecipe *second = AddRecipe(QStringLiteral("Suppe"), soups);
    second->AddPicture(Picture(30, 20, Qt::red));
    ExportBook({first, second});
    EXPECT_TRUE(QFile::exists(FolderFile(QStringLiteral("Suppe.htm"))));
    // The second Suppe gets (2) in its page and image names. Links percent-encode the blank and
    // brackets as %20, %28 and %29, while the index text stays Suppe.
    EXPECT_TRUE(FileBytes(FolderFile(QStringLiteral("Suppe (2).htm"))).contains("SRC=\"./Images/Suppe%20%282%29.jpg\""));
    EXPECT_TRUE(QFile::exists(FolderFile(QStringLiteral("Images/Suppe (2).jpg"))));
    EXPECT_TRUE(FileBytes(FolderFile(QStringLiteral("Index.html"))).contains("<LI><A HREF=\"Suppe%20%282%29.htm\">Suppe</A></LI>"));
}

TEST(ExportFileNames, CleanNamesFallBackForNothingLeft)
{
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {QStringLiteral("../x<script>"), QStringLiteral("..xscript")},
        {QStringLiteral("Tab\tund\x01 Feder|kiel"), QStringLiteral("Tabund Federkiel")},
        {QStringLiteral(".."), QStringLiteral("Rezept_1")},
        {QStringLiteral("."), QStringLiteral("Rezept_1")},
        {QStringLiteral("/:?"), QStringLiteral("Rezept_1")},
        {QString(), QStringLiteral("Rezept_1")},
    };
    // Characters unfit for file names are removed. When nothing usable is left, including names of
    // only dots, the given fallback is returned.
    for (const auto &c : cases)
        EXPECT_EQ(CleanExportName(c.name, QStringLiteral("Rezept_1")), c.expected) << c.name.toStdString();
    // 300 two-byte UTF-8 characters would take 600 bytes, so the result must be cut to at most
    // 200.
    EXPECT_LE(CleanExportName(QString(300, QChar(0x00E4)), QString()).toUtf8().size(), 200);
}

TEST(ExportFileNames, NamesAreUniquePerExportAndPathsStayInTheFolder)
{
    // Titelbild is reserved from the start, so a recipe asking for it gets a number.
    TExportFileNames names({QStringLiteral("Titelbild")});
    // Names are keyed by the first argument, and a key asked again returns its first name even
    // with a new wish. Collisions ignore case, but the number is added to the case that was asked
    // for, so suppe becomes suppe (3).
    EXPECT_EQ(names.NameFor(QStringLiteral("a"), QStringLiteral("Suppe"), {}), QStringLiteral("Suppe"));
    EXPECT_EQ(names.NameFor(QStringLiteral("b"), QStringLiteral("Suppe"), {}), QStringLiteral("Suppe (2)"));
    EXPECT_EQ(names.NameFor(QStringLiteral("c"), QStringLiteral("suppe"), {}), QStringLiteral("suppe (3)"));
    EXPECT_EQ(names.NameFor(QStringLiteral("a"), QStringLiteral("anders"), {}), QStringLiteral("Suppe"));
    EXPECT_EQ(names.NameFor(QStringLiteral("d"), QStringLiteral("Titelbild"), {}), QStringLiteral("Titelbild (2)"));
    // Clear forgets earlier assignments, so Suppe is free again.
    names.Clear();
    EXPECT_EQ(names.NameFor(QStringLiteral("b"), QStringLiteral("Suppe"), {}), QStringLiteral("Suppe"));

    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("names"));
    const QString outside = TestEnvironment::makeTempFolder(QStringLiteral("outside"));
    // A symlink leading out of the folder is refused, as are .. parts and a folder that does not
    // exist; an accepted path is canonical.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/x.htm"), folder + QStringLiteral("/link.htm")));
    EXPECT_EQ(ExportFilePath(folder, QStringLiteral("Suppe.htm")),
              QFileInfo(folder).canonicalFilePath() + QStringLiteral("/Suppe.htm"));
    EXPECT_EQ(ExportFilePath(folder, QStringLiteral("link.htm")), QString());
    EXPECT_EQ(ExportFilePath(folder, QStringLiteral("../Suppe.htm")), QString());
    EXPECT_EQ(ExportFilePath(folder, QStringLiteral("..")), QString());
    EXPECT_EQ(ExportFilePath(folder + QStringLiteral("/fehlt"), QStringLiteral("Suppe.htm")), QString());
}

TEST(PageList, SortsBySortNumberAndCaptionExchangingContents)
{
    TPageList pages;
    TPageInfo *first = pages.Add(QStringLiteral("Apfel"), QStringLiteral("a"), TPageKind::Recipe, NoID, 1, 2);
    pages.Add(QStringLiteral("Zitrone"), QStringLiteral("z"), TPageKind::Recipe, NoID, 2, 1);
    pages.Add(QStringLiteral("birne"), QStringLiteral("b"), TPageKind::Recipe, NoID, 3, 2);
    // The key is the last argument padded to four digits, then the caption in upper case, so 2 and
    // Apfel give 0002APFEL.
    EXPECT_EQ(PageSortKey(*first), QStringLiteral("0002APFEL"));
    // Order: Zitrone has key 0001, then 0002APFEL before 0002BIRNE, because upper case makes birne
    // sort after Apfel.
    pages.Sort();
    QStringList order;
    for (int i = 0; i < pages.Count(); ++i)
        order << pages.GetItem(i)->Caption;
    EXPECT_EQ(order, QStringList({QStringLiteral("Zitrone"), QStringLiteral("Apfel"), QStringLiteral("birne")}));
    // Sorting exchanges contents rather than pointers, so first still sits at index 0 but now
    // holds Zitrone's page name and number.
    EXPECT_EQ(pages.GetItem(0), first);
    EXPECT_EQ(first->PageName, QStringLiteral("z"));
    EXPECT_EQ(first->PageNumber, 2);

    // Deleting past the end leaves the count alone, and GetItem past the end gives nullptr.
    pages.Delete(7);
    EXPECT_EQ(pages.Count(), 3);
    EXPECT_EQ(pages.GetItem(3), nullptr);
    pages.Clear();
    EXPECT_EQ(pages.Count(), 0);
}

} // namespace
