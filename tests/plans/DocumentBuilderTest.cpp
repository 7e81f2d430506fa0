/*
 * Tests TDocumentBuilder, which turns a meal plan database into RTF lines, CSV lines, week and
 * plan pictures, contents and unit tables, and preview documents. Most tests add entries through
 * the MealPlanTest helpers, build a document and read the RTF back with RtfReader. The helpers
 * here then inspect the result: tableRows collects cell texts, picturesAndLinks counts images and
 * anchors, and pictureHeights lists embedded image heights. Tests change settings after the
 * builder is made and expect the next build to follow them. fillTree must run before a plan list
 * is built, because it is what sets builder.Plan. Window-backed content comes from TestSlots
 * fills.
 */
#include "MealPlanTestSupport.h"

#include "TestSlots.h"
#include "TextPictures.h"

#include "model/ScaleUnitList.h"
#include "plans/DocumentBuilder.h"
#include "plans/ExportSettingsFile.h"
#include "plans/MenuTree.h"
#include "platform/DateTimeValue.h"
#include "platform/RtfReader.h"
#include "store/DatabaseFileNames.h"
#include "store/Html.h"
#include "util/IniList.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <memory>

namespace {

// Mixes RTF braces, a field group and a paragraph mark. The injection test expects this string
// back as literal text, with no picture or link.
const QString Injection = QStringLiteral("Pizza {\\field{\\*\\fldinst INCLUDEPICTURE \"http://x\"}}\\par");

using TRows = std::vector<QStringList>;

// The cell texts of every table row of the document, tables in order.
TRows tableRows(const QTextDocument &document)
{
    TRows rows;
    // Only the root frame's direct children are visited, so a table nested in another frame is not
    // collected.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        const auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                QTextCursor cursor = cell.firstCursorPosition();
                // The selection runs from the cell's first to its last cursor position, so it
                // covers every paragraph in the cell.
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                // A paragraph's end and a line break within one both begin a new line.
                QString text = cursor.selectedText()
                                   .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
                                   .replace(QChar::LineSeparator, QLatin1Char('\n'));
                // Trailing newlines are stripped, so a cell that ends with a paragraph compares
                // equal to plain text.
                while (text.endsWith(QLatin1Char('\n')))
                    text.chop(1);
                cells << text;
            }
            rows.push_back(cells);
        }
    }
    return rows;
}

// Pictures and links of the document: what an injected field would leave.
int picturesAndLinks(const QTextDocument &document)
{
    int found = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Counted per fragment, so an image or a link split over several fragments counts more
            // than once.
            if (format.isImageFormat() || format.isAnchor())
                ++found;
        }
    return found;
}

// The heights of the document's pictures in order, each looked up by its name.
std::vector<int> pictureHeights(const QTextDocument &document)
{
    std::vector<int> heights;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                heights.push_back(document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                                      .value<QImage>()
                                      .height());
    return heights;
}

std::unique_ptr<QTextDocument> readBack(const QStringList &lines)
{
    auto document = std::make_unique<QTextDocument>();
    // The lines are converted to Latin-1. Builds that must stay ASCII are also checked with
    // pureAscii.
    EXPECT_TRUE(RtfReader::load(*document, lines.join(QLatin1Char('\n')).toLatin1()));
    return document;
}

bool pureAscii(const QStringList &lines)
{
    // Any character above 127 means non-ASCII text reached the RTF without being escaped.
    for (const QString &line : lines)
        for (const QChar c : line)
            if (c.unicode() > 127)
                return false;
    return true;
}

struct DocumentBuilderTest : MealPlanTest {
    // Arial at size 10 is what the font table line and the week picture's title height are checked
    // against.
    TExportSettings settings{.FontName = QStringLiteral("Arial"), .FontSize = 10};
    TMenuTreeModel tree;
    TMenuPainter painter{data.MenuList()};
    TDocumentBuilder builder{data, settings};
    TRecipeList otherRecipes;

    // An entry whose recipe is in no list of the database.
    void addGoneEntry(const QString &name, std::int32_t date, TMeal meal)
    {
        // Identifiers are the clock plus the list's count: a count the
        // database does not reach keeps this recipe apart from its recipes.
        for (int i = 0; i < 5; ++i)
            otherRecipes.Add();
        // This is the sixth recipe of a separate list and is never added to the database, so the
        // entry's recipe exists in no database list.
        TRecipe *gone = otherRecipes.Add();
        gone->SetName(name);
        addEntry(gone, date, meal);
    }

    void fillTree()
    {
        tree.Fill(data.MenuList(), QString());
        // TreeWidth 420 becomes the plan picture's width, as checked in
        // PlanPicturesHoldEachDayBlockOnce.
        builder.Plan = TPlanSource{.Tree = &tree, .Painter = &painter, .Style = TMenuPaintStyle(), .TreeWidth = 420};
    }
    // Lunch on Tuesday, 04.02.2025, in the week from Monday.
    void pizzaWeek(const QString &name = QStringLiteral("Pizza"))
    {
        addEntry(addRecipe(name), day(2025, 2, 4), TMeal::Lunch);
        builder.WeekStart = QDate(2025, 2, 3);
    }
};

} // namespace

TEST_F(DocumentBuilderTest, PlanListBeginsWithTheFixedLinesAndHoldsOneRowPerDayAndMenu)
{
    // The plan title line below reads "Speiseplan Woche", the name of this file without its folder
    // or extension.
    data.SetMenuListFileName(QStringLiteral("/tmp/Woche.men"));
    addEntry(addRecipe(QStringLiteral("Suppe")), day(2025, 3, 5), TMeal::Lunch, TRecipeType::rtStarter);
    TRecipe *roast = addRecipe(QStringLiteral("Braten"));
    // The 240 × 120 picture is expected back at 90 × 45, with the same 2:1 ratio.
    QImage picture(240, 120, QImage::Format_RGB32);
    picture.fill(Qt::red);
    roast->SetPicture(picture);
    addEntry(roast, day(2025, 3, 5), TMeal::Supper);
    addGoneEntry(QStringLiteral("Müsli (gelöscht)"), day(2025, 3, 6), TMeal::Breakfast);
    fillTree();
    builder.BuildPlanListRTF();

    const QStringList &lines = builder.DocLines;
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031"));
    EXPECT_EQ(lines[1], QStringLiteral("{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Arial;}}"));
    EXPECT_EQ(lines[2], QStringLiteral("{\\colortbl ;\\red0\\green255\\blue255;\\red217\\green217\\blue217;}"));
    EXPECT_EQ(lines[3], QStringLiteral("{\\*\\generator Riched20 10.0.17763}\\viewkind4\\uc1"));
    EXPECT_EQ(lines[4], QStringLiteral("\\pard\\widctlpar\\sa200\\sl276\\slmult1\\b\\f0\\fs40 Speiseplan Woche\\par"));
    EXPECT_EQ(lines.last(), QStringLiteral("}"));
    // Still ASCII although "Müsli (gelöscht)" holds umlauts, so those must be written as escapes.
    EXPECT_TRUE(pureAscii(lines));

    const auto document = readBack(lines);
    EXPECT_EQ(picturesAndLinks(*document), 1) << "the one main picture";
    EXPECT_EQ(FirstDocumentPicture(*document).size(), QSize(90, 45));
    const TRows rows = tableRows(*document);
    // The five rows are the first day, its Suppe and Braten, the second day, and its Müsli, in
    // that order.
    ASSERT_EQ(rows.size(), 5U) << "two days and three menus";
    EXPECT_TRUE(rows[0][0].startsWith(QStringLiteral("Mi"))) << rows[0][0].toStdString();
    // The meal and the recipe kind sit on separate lines, because the soup was planned as a
    // starter.
    EXPECT_EQ(rows[1][0], QStringLiteral("Mittagessen:\nVorspeise"));
    EXPECT_EQ(rows[1][1], QStringLiteral("Suppe"));
    EXPECT_TRUE(rows[2][1].startsWith(QStringLiteral("Braten")));
    EXPECT_TRUE(rows[4][1].startsWith(QStringLiteral("Müsli (gelöscht)"))) << "a gone recipe by its stored name";
    EXPECT_FALSE(builder.PlanBitmap.isNull()) << "the preview shows the day blocks";
}

TEST_F(DocumentBuilderTest, DataTextsCannotInjectRtf)
{
    TRecipe *recipe = addRecipe(Injection);
    addEntry(recipe, day(2025, 2, 4), TMeal::Lunch);
    builder.WeekStart = QDate(2025, 2, 3);
    // The font name also tries to break out of the font table, and it is applied only after the
    // builder exists.
    settings.FontName = QStringLiteral("Arial}{\\field x");
    fillTree();

    builder.BuildPlanListRTF();
    EXPECT_TRUE(pureAscii(builder.DocLines));
    const auto list = readBack(builder.DocLines);
    // Only the first line is compared, since the plan list cell may hold more lines below the
    // name.
    EXPECT_EQ(tableRows(*list).at(1).at(1).section(QLatin1Char('\n'), 0, 0), Injection);
    EXPECT_EQ(picturesAndLinks(*list), 0);

    builder.BuildWeekRTF();
    EXPECT_TRUE(pureAscii(builder.DocLines));
    const auto week = readBack(builder.DocLines);
    // Column 0 holds the meal and column 1 is Monday, so column 2 is the Tuesday with the entry.
    EXPECT_EQ(tableRows(*week).at(1).at(2), Injection);
    EXPECT_EQ(picturesAndLinks(*week), 0);

    // The page caption carries a kind prefix before the recipe name, and both contain the
    // injection text.
    builder.Pages.Add(QStringLiteral("Pizza - ") + Injection, Injection, TPageKind::Recipe, recipe->ID(), 3, 1);
    builder.BuildContents(1);
    bool found = false;
    for (const QStringList &row : tableRows(builder.Content))
        found = found || row.at(0).trimmed() == Injection;
    EXPECT_TRUE(found);
    EXPECT_EQ(picturesAndLinks(builder.Content), 0);

    data.ScaleUnits().Add(Injection, QString());
    QTextDocument units;
    int counter = 0;
    builder.BuildUnitTable(units, counter);
    const TRows unitRows = tableRows(units);
    // A header row plus the one unit added here, whose long name is the injection text.
    ASSERT_EQ(unitRows.size(), 2U);
    EXPECT_EQ(unitRows[1][0], Injection);
    EXPECT_EQ(picturesAndLinks(units), 0);
}

TEST_F(DocumentBuilderTest, WeekCsvQuotesEveryCellAndDoublesInnerQuotes)
{
    pizzaWeek();
    QStringList lines;
    builder.BuildWeekCSV(lines);
    // The first header cell is empty for the meal column. Filled cells are quoted and empty ones
    // are left bare, and five days appear while weekends are off.
    EXPECT_EQ(lines, QStringList({QStringLiteral(";\"MO, 03.02.\";\"DI, 04.02.\";\"MI, 05.02.\";\"DO, 06.02.\";\"FR, 07.02.\""),
                                  QStringLiteral("\"Mittagessen\";;\"Pizza\";;;")}));

    data.MenuList().Items(0)->Recipe()->SetName(QStringLiteral("5\" Pizza"));
    builder.BuildWeekCSV(lines);
    // The inner quote is doubled inside the quoted cell, as in common CSV.
    EXPECT_EQ(lines.value(1), QStringLiteral("\"Mittagessen\";;\"5\"\" Pizza\";;;"));

    builder.WeekStart = QDate(2025, 2, 10);
    builder.BuildWeekCSV(lines);
    // A week without entries gives no meal rows at all, not empty ones.
    EXPECT_EQ(lines.size(), 1) << "an empty week gives the header only";
}

TEST_F(DocumentBuilderTest, GoneRecipeIsListedInTheCsvButLeftOutOfTheWeekGrid)
{
    pizzaWeek();
    addGoneEntry(QStringLiteral("Eintopf"), day(2025, 2, 5), TMeal::Lunch);
    QStringList lines;
    builder.BuildWeekCSV(lines);
    // The CSV lists the gone recipe under Wednesday by its stored name.
    EXPECT_EQ(lines.value(1), QStringLiteral("\"Mittagessen\";;\"Pizza\";\"Eintopf\";;"));

    builder.BuildWeekRTF();
    const TRows rows = tableRows(*readBack(builder.DocLines));
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[1][2], QStringLiteral("Pizza"));
    // The RTF week grid leaves that Wednesday cell empty.
    EXPECT_EQ(rows[1][3], QString());
}

TEST_F(DocumentBuilderTest, WeekTitleUsesTheIsoWeekAndRowsEndByTheDayCount)
{
    // This Monday's week has its Thursday in the next year, so ISO numbering makes it week 1 of
    // that year.
    EXPECT_EQ(TDocumentBuilder::WeekTitle(QDate(2025, 12, 29)), QStringLiteral("Speiseplan für die Woche 1/2026"));
    pizzaWeek();
    builder.WeekStart = QDate(2025, 12, 29);
    builder.BuildWeekRTF();
    EXPECT_TRUE(builder.DocLines.join(QString()).contains(QStringLiteral("Woche 1/2026")));
    for (const bool weekends : {false, true}) {
        settings.IncludeWeekends = weekends;
        builder.WeekStart = QDate(2025, 2, 3);
        builder.BuildWeekRTF();
        // Each column is 1800 twips wide, so six columns end at 10800 and eight at 14400.
        const QString last = weekends ? QStringLiteral("\\cellx14400") : QStringLiteral("\\cellx10800");
        EXPECT_EQ(builder.DocLines.count(last), 2) << "header and the one meal row end there";
        // The header row and the one meal row each state one boundary per column.
        EXPECT_EQ(builder.DocLines.join(QString()).count(QStringLiteral("\\cellx")), 2 * (weekends ? 8 : 6));
        EXPECT_EQ(tableRows(*readBack(builder.DocLines)).at(0).size(), weekends ? 8 : 6);
    }
}

TEST_F(DocumentBuilderTest, WeekPictureSizeFollowsMealsAndTitle)
{
    addEntry(addRecipe(QStringLiteral("Pizza")), day(2025, 2, 4), TMeal::Lunch);
    addEntry(addRecipe(QStringLiteral("Brot")), day(2025, 2, 8), TMeal::Supper);
    builder.WeekStart = QDate(2025, 2, 3);
    settings.IncludeWeekends = true;
    builder.BuildWeekImage();

    QFont font(settings.FontName);
    font.setPointSize(settings.FontSize * 2);
    font.setBold(true);
    // QFontMetrics is given a QImage as its paint device, so the measured height matches text
    // drawn into the picture.
    QImage probe(1, 1, QImage::Format_RGB888);
    const QImage picture = FirstDocumentPicture(builder.Preview);
    EXPECT_EQ(picture.width(), 800);
    // Rows of 75 pixels for the header and the two meals planned, plus the bold double-size title
    // line and 20 pixels.
    EXPECT_EQ(picture.height(), 3 * 75 + QFontMetrics(font, &probe).height() + 20);
}

// A week picture's meal row grows to the dishes of its fullest cell, so that
// every dish planned shows, in the plan's order of the cell's column.
TEST_F(DocumentBuilderTest, AWeekPictureRowGrowsToShowEveryDishOfAMeal)
{
    const QStringList dishes{QStringLiteral("Suppe"), QStringLiteral("Braten"), QStringLiteral("Knödel"),
                             QStringLiteral("Salat"), QStringLiteral("Kuchen"), QStringLiteral("Tee"),
                             QStringLiteral("Obst")};
    for (const QString &dish : dishes)
        addEntry(addRecipe(dish), day(2025, 2, 4), TMeal::Lunch);
    builder.WeekStart = QDate(2025, 2, 3);
    builder.BuildWeekImage();

    const QImage picture = FirstDocumentPicture(builder.Preview);
    // Six columns when weekends are off: the meal column and five days. Tuesday's cell is column
    // 2, and the 3-pixel insets keep off its rules.
    const int column = picture.width() / 6;
    const QList<int> tuesday = TextLinesPerCell(picture, 2 * column + 3, 3 * column - 3);
    // The Tuesday header cell holds two lines, and the lunch cell holds one line for each of the
    // seven dishes.
    EXPECT_EQ(tuesday, QList<int>({2, int(dishes.size())})) << "day and date, then every dish";
}

TEST_F(DocumentBuilderTest, PlanPicturesHoldEachDayBlockOnce)
{
    addEntry(addRecipe(QStringLiteral("Suppe")), day(2025, 3, 5), TMeal::Lunch);
    addEntry(addRecipe(QStringLiteral("Braten")), day(2025, 3, 6), TMeal::Supper);
    addEntry(addRecipe(QStringLiteral("Brot")), day(2025, 3, 6), TMeal::Breakfast);
    fillTree();
    builder.BuildPlanImages();
    // Building again with another font size must replace the earlier pictures, not add to them,
    // and the heights do not depend on the font size.
    settings.FontSize = 12;
    builder.BuildPlanImages();
    EXPECT_EQ(builder.PlanBitmap.width(), 420);
    // Two day rows, plus one menu row on the first day and two on the second.
    EXPECT_EQ(builder.PlanBitmap.height(), 2 * DayRowHeight + 3 * MenuRowHeight);
    EXPECT_EQ(pictureHeights(builder.Preview),
              std::vector<int>({DayRowHeight + MenuRowHeight, DayRowHeight + 2 * MenuRowHeight}))
        << "every day shows its own block";
}

TEST_F(DocumentBuilderTest, UnitTableListsTheOfferedOriginsUnderItsHeadings)
{
    data.ScaleUnits().Add(QStringLiteral("Esslöffel"), QString())->SetEuropean(true);
    data.ScaleUnits().Add(QStringLiteral("Cup"), QString())->SetEuropean(false);
    // Each origin filter lists only the units marked for it. With both origins, the European unit
    // comes first.
    for (const auto &[origins, expected] : std::vector<std::pair<TUnitOrigins, QStringList>>{
             {TUnitOrigin::Europe, {QStringLiteral("Esslöffel")}},
             {TUnitOrigin::USA, {QStringLiteral("Cup")}},
             {TUnitOrigin::USA | TUnitOrigin::Europe, {QStringLiteral("Esslöffel"), QStringLiteral("Cup")}}}) {
        Settings.UnitOrigin = origins;
        builder.Pages.Clear();
        QTextDocument units;
        // The counter starts at 4 and the table's page gets number 5, so the counter is raised
        // before it is used.
        int counter = 4;
        builder.BuildUnitTable(units, counter);
        EXPECT_EQ(counter, 5);
        ASSERT_EQ(builder.Pages.Count(), 1);
        const TPageInfo &page = *builder.Pages.GetItem(0);
        EXPECT_EQ(page.Caption, QStringLiteral("Einheitentabelle"));
        EXPECT_EQ(page.Kind, TPageKind::UnitTable);
        EXPECT_EQ(page.SortNumber, 9999);
        EXPECT_EQ(page.PageNumber, 5);
        EXPECT_EQ(units.begin().text(), QStringLiteral("Maßeinheiten"));
        const TRows rows = tableRows(units);
        ASSERT_EQ(rows.size(), std::size_t(expected.size() + 1));
        EXPECT_EQ(rows[0], QStringList({QStringLiteral("Langbez."), QStringLiteral("Kurzb D"), QStringLiteral("Kurz E"),
                                        QStringLiteral("gasf."), QStringLiteral("fest"), QStringLiteral("flüssig")}));
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_EQ(rows[std::size_t(i) + 1][0], expected[i]);
    }
}

TEST_F(DocumentBuilderTest, ContentsIndentsRecipesBelowTheirKind)
{
    // The arguments are caption, name, kind, recipe ID, page number and one more value. Captions
    // of the form "kind - name" give a recipe its kind.
    builder.Pages.Add(QStringLiteral("Suppen"), QStringLiteral("Suppen"), TPageKind::Group, NoID, 2, 1);
    builder.Pages.Add(QStringLiteral("Suppe - Linsensuppe"), QStringLiteral("Linsensuppe"), TPageKind::Recipe, 1, 3, 1);
    builder.Pages.Add(QStringLiteral("Suppe - Erbsensuppe"), QStringLiteral("Erbsensuppe"), TPageKind::Recipe, 2, 4, 1);
    builder.Pages.Add(QStringLiteral("Brot"), QStringLiteral("Brot"), TPageKind::Recipe, 3, 5, 1);
    builder.BuildContents(1);

    const TRows rows = tableRows(builder.Content);
    std::vector<QStringList> filled;
    // Empty spacer rows are dropped, so only entry rows are compared.
    for (const QStringList &row : rows)
        if (!row.join(QString()).trimmed().isEmpty())
            filled.push_back(row);
    ASSERT_EQ(filled.size(), 5U);
    // Counts the whitespace trimmed from both ends of the text.
    const auto indent = [](const QString &text) { return text.size() - text.trimmed().size(); };
    EXPECT_EQ(filled[0], QStringList({QStringLiteral("Suppen"), QStringLiteral("2")}));
    // One "Suppe" kind row is inserted before the first recipe of that kind and not repeated, so
    // four pages give five rows.
    EXPECT_EQ(filled[1][0].trimmed(), QStringLiteral("Suppe"));
    EXPECT_EQ(filled[2][0].trimmed(), QStringLiteral("Linsensuppe"));
    EXPECT_EQ(filled[3][0].trimmed(), QStringLiteral("Erbsensuppe"));
    EXPECT_EQ(filled[3][1], QStringLiteral("4"));
    EXPECT_EQ(filled[4][0].trimmed(), QStringLiteral("Brot"));
    EXPECT_GT(indent(filled[2][0]), indent(filled[1][0]));
    EXPECT_GT(indent(filled[2][0]), indent(filled[4][0])) << "a recipe without kind is indented less";
    // Building the contents adds a page for the contents itself after all the others.
    EXPECT_EQ(builder.Pages.GetItem(builder.Pages.Count() - 1)->Kind, TPageKind::Contents);
}

TEST_F(DocumentBuilderTest, TipsDocumentNeedsAnOpenTipsWindow)
{
    // With no tip rows slot filled, the tips document stays empty.
    builder.BuildTipsDocument(builder.Preview);
    EXPECT_TRUE(builder.Preview.isEmpty());
    TestSlots().Fill(MainWindowSlots().TipRows, [] {
        return std::vector<TTipRow>{{QStringLiteral("Backen"), QStringLiteral("Hefe"), 7.0}};
    });
    TestSlots().Fill(MainWindowSlots().CopyTipText, [](bool replace, QTextCursor &target, double id) {
        EXPECT_FALSE(replace);
        target.insertText(QStringLiteral("Tipp %1").arg(id));
    });
    builder.BuildTipsDocument(builder.Preview);
    const QString text = builder.Preview.toPlainText();
    // Each tip gets a heading made of its two names, followed by the text the slot copied for its
    // ID: 7.0 gives "Tipp 7".
    EXPECT_TRUE(text.startsWith(QStringLiteral("Tipps und Tricks\n\nBacken - Hefe\n\nTipp 7"))) << text.toStdString();
}

TEST_F(DocumentBuilderTest, ShoppingTextAsksTheWindowWithTheSettings)
{
    settings.OnlySelectedItems = true;
    settings.Data = TRecipeViewElement::Cost;
    // onlyMarked comes from OnlySelectedItems and withPrices from the Cost flag. QString::arg
    // prints each as 1.
    TestSlots().Fill(PlanSlots().ShoppingListText, [](QStringList &lines, bool onlyMarked, bool withPrices) {
        lines << QStringLiteral("Mehl") << QStringLiteral("%1 %2").arg(onlyMarked).arg(withPrices);
    });
    builder.DocKind = TDocKind::ShoppingList;
    builder.Refresh();
    EXPECT_EQ(builder.DocLines, QStringList({QStringLiteral("Mehl"), QStringLiteral("1 1")}));
    EXPECT_TRUE(builder.Preview.toPlainText().contains(QStringLiteral("Mehl")));
}

TEST_F(DocumentBuilderTest, ExportSettingsGoThroughTheirSection)
{
    TExportSettings loaded;
    // With nothing saved, the defaults are Arial at size 10, with weight as the only data element.
    LoadExportSettings(loaded);
    EXPECT_EQ(loaded.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(loaded.FontSize, 10);
    EXPECT_EQ(loaded.Data, TRecipeViewElements(TRecipeViewElement::Weight)) << "only the weight by default";

    settings = TExportSettings{.FontName = QStringLiteral("Courier"), .FontSize = 14, .ShowKind = true,
                               .IncludeWeekends = true, .Data = TRecipeViewElement::Supplements | TRecipeViewElement::Cost};
    // The settings folder is created first so that saving can write the file.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(UserSettingsFile()).path()));
    ASSERT_TRUE(SaveExportSettings(settings));
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    // Each data flag is stored as its own Data_ key in the ExportSettings section.
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("ExportSettings"), QStringLiteral("Data_Supplements"), false));
    LoadExportSettings(loaded);
    EXPECT_EQ(loaded.FontName, settings.FontName);
    EXPECT_EQ(loaded.FontSize, 14);
    EXPECT_TRUE(loaded.ShowKind);
    EXPECT_TRUE(loaded.IncludeWeekends);
    EXPECT_EQ(loaded.Data, settings.Data);
}

TEST_F(DocumentBuilderTest, SavedViewSetsTheElementsOfItsSection)
{
    Settings.Current_FileName = QDir::temp().filePath(QStringLiteral("Kochbuch.krz"));
    // The view file sits beside the database and has the .vsf extension.
    const QString file = DatabaseUserFileName(Settings.Current_FileName, QStringLiteral(".vsf"));
    QFile::remove(file);
    // Without the view file, ApplySavedView reports false.
    EXPECT_FALSE(builder.ApplySavedView(QStringLiteral("Nur &Zutaten")));

    TIniList views;
    // The section name is the view caption "Nur &Zutaten" with the ampersand dropped and spaces
    // turned into underscores.
    views.WriteBool(QStringLiteral("Nur_Zutaten"), QStringLiteral("Beschreibung"), false);
    views.WriteBool(QStringLiteral("Nur_Zutaten"), QStringLiteral("Vor-_und_Zubereitungszeit"), false);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(views.SaveToFile(file));
    // Clearing the flags first shows that every flag set afterwards came from applying the view.
    settings.Data = {};
    EXPECT_TRUE(builder.ApplySavedView(QStringLiteral("Nur &Zutaten")));
    EXPECT_FALSE(settings.Data.testFlag(TRecipeViewElement::Descriptions));
    EXPECT_FALSE(settings.Data.testFlag(TRecipeViewElement::Times));
    EXPECT_TRUE(settings.Data.testFlag(TRecipeViewElement::Supplements)) << "a missing key sets its element";
    EXPECT_TRUE(settings.Data.testFlag(TRecipeViewElement::Flags));
    QFile::remove(file);
}

TEST_F(DocumentBuilderTest, RefreshRendersTheRecipeAndListsItsPage)
{
    builder.Recipe = addRecipe(QStringLiteral("Linsensuppe"));
    // Refresh renders the single recipe and records one page for it: number 1, sort number 0.
    builder.Refresh();
    EXPECT_TRUE(builder.Preview.toPlainText().contains(QStringLiteral("Linsensuppe")));
    ASSERT_EQ(builder.Pages.Count(), 1);
    const TPageInfo &page = *builder.Pages.GetItem(0);
    EXPECT_EQ(page.Kind, TPageKind::Recipe);
    EXPECT_EQ(page.Caption, QStringLiteral("Linsensuppe"));
    EXPECT_EQ(page.RecipeID, builder.Recipe->ID());
    EXPECT_EQ(page.PageNumber, 1);
    EXPECT_EQ(page.SortNumber, 0);
}
// Two dishes planned for one meal: each begins its own line in the RTF, the
// HTML page and the picture that the preview shows and the printout prints,
// where a silver rule parts them; the CSV parts them with a comma.
TEST_F(DocumentBuilderTest, EachDishOfAMealBeginsItsOwnLineInEveryWeekDocument)
{
    const QString roulades = QStringLiteral("Omas Rinderrouladen");
    const QString soup = QStringLiteral("Linsensuppe wie bei Tante Gerda");
    addEntry(addRecipe(roulades), day(2025, 2, 4), TMeal::Supper);
    addEntry(addRecipe(soup), day(2025, 2, 4), TMeal::Supper);
    builder.WeekStart = QDate(2025, 2, 3);
    for (const bool weekends : {false, true}) {
        SCOPED_TRACE(weekends);
        settings.IncludeWeekends = weekends;
        builder.BuildWeekRTF();
        // The two dishes share one supper cell on separate lines, in the order they were planned.
        EXPECT_EQ(tableRows(*readBack(builder.DocLines)).at(1).at(2), roulades + QLatin1Char('\n') + soup);

        QStringList lines;
        // The HTML week page comes from the database's HTML writer with the same settings, and is
        // read back through QTextDocument.
        data.HTML().WriteWeekPage(data.MenuList(), lines, settings, DateTimeValue::fromDate(builder.WeekStart));
        QTextDocument page;
        page.setHtml(lines.join(QLatin1Char('\n')));
        EXPECT_EQ(tableRows(page).at(1).at(2), roulades + QLatin1Char('\n') + soup);

        builder.BuildWeekCSV(lines);
        EXPECT_TRUE(lines.value(1).contains(QLatin1Char('"') + roulades + QStringLiteral(", ") + soup + QLatin1Char('"')))
            << lines.value(1).toStdString();

        builder.BuildWeekImage();
        const QImage picture = FirstDocumentPicture(builder.Preview);
        const int column = picture.width() / (weekends ? 8 : 6);
        // Tuesday's header cell holds one block and the supper cell two dishes.
        const QList<int> tuesday = DishesPerCell(picture, 2 * column + 3, 3 * column - 3);
        EXPECT_EQ(tuesday, QList<int>({1, 2})) << "day and date, then both dishes";
    }
}

// The dark pixels drawn in a day's cell of the week picture's last row,
// inside the cell's rules and the margin the text is drawn in.
QRect lastRowInk(const QImage &picture, int dayColumn, int columns)
{
    const int width = picture.width() / columns;
    const int left = dayColumn * width + 2;
    const int right = (dayColumn + 1) * width - 3;
    // Walks up from y while pixels are light, with gray at 128 or above, so it stops on the next
    // dark rule line, or at row 0.
    const auto ruleAbove = [&picture, left](int y) {
        while (y > 0 && qGray(picture.pixel(left, y)) >= 128)
            --y;
        return y;
    };
    // The bottom rule, then the rule above it, bound the last row, and only the pixels between
    // them are scanned.
    const int bottom = ruleAbove(picture.height() - 1);
    QRect ink;
    for (int y = ruleAbove(bottom - 1) + 1; y < bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A word wider than its column of the seven-day picture is set smaller and
// shows whole: narrower and lower in the same measure, and off the cell's
// rules. Cut at both sides, it would keep its height.
TEST_F(DocumentBuilderTest, AWordWiderThanItsColumnShowsWhole)
{
    addEntry(addRecipe(QStringLiteral("Schokoladenpudding")), day(2025, 2, 5), TMeal::Supper);
    builder.WeekStart = QDate(2025, 2, 3);
    settings.IncludeWeekends = false;
    builder.BuildWeekImage();
    // Column 3 is Wednesday, after the meal column, in the six-column five-day picture.
    const QRect wide = lastRowInk(FirstDocumentPicture(builder.Preview), 3, 6);
    settings.IncludeWeekends = true;
    builder.BuildWeekImage();
    const QImage picture = FirstDocumentPicture(builder.Preview);
    const QRect narrow = lastRowInk(picture, 3, 8);
    // The usable room is the column width less 4 pixels of margin, matching the insets in
    // lastRowInk.
    const int room = picture.width() / 8 - 4;
    ASSERT_GT(wide.width(), room) << "whole in the five-day table, the word is wider than the seven-day room";
    // Width and height must shrink by nearly the same ratio, within 0.08, which is how a scaled
    // word differs from one that is clipped.
    EXPECT_NEAR(double(narrow.width()) / wide.width(), double(narrow.height()) / wide.height(), 0.08);
    // Both edges of the ink stay inside the Wednesday cell's bounds, clear of its rules.
    EXPECT_GT(narrow.left(), 3 * picture.width() / 8 + 2);
    EXPECT_LT(narrow.right(), 4 * picture.width() / 8 - 3);
}
