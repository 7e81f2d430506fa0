/*
 * Tests the two import dialogs: the source dialog TImportRecDlg and the selection dialog
 * TImportSelDlg. The tests drive them through widgets looked up by object name, through simulated
 * mouse clicks, and through direct calls such as LoadSource, FillList and SetExchangeMode. A
 * fixture makes a fresh TData the current data and answers prompts from a scripted service that
 * records what was asked. It also deletes the user settings file before and after each test,
 * because both dialogs store their choices there. Helpers walk the selection model in tree order,
 * collect the checked rows, and aim clicks at a row's source cell, away from its check box. The
 * tests cover the selection count, sort order, checking and marking, format detection,
 * exchange-mode loading, remembered choices, and names shown as plain text rather than HTML.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ResourceLimit.h"
#include "StoreTestSupport.h"
#include "TaggedName.h"
#include "TestEnvironment.h"
#include "ViewClicks.h"

#include "controls/FileNameEdit.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "store/Data.h"
#include "util/ExchangeFormatDetection.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Members are built in declaration order, and promptScope takes prompts in its initializer, so
// prompts must stay declared before it.
struct ImportDialogsTest : ::testing::Test {
    SettingsGuard guard;
    TScriptedPromptService prompts;
    TScopedPromptService promptScope{prompts};
    TData data;
    // Each fixture gets its own temporary folder, and writeFile and exchangeFile put every test
    // file there.
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("importdialogs"));

    void SetUp() override
    {
        // Makes the fixture's data the current data. TearDown resets it to null because data is
        // destroyed together with the fixture.
        SetData(&data);
        ScaleUnitsLoaded = true;
        // Both dialogs read their choices from there.
        QFile::remove(UserSettingsFile());
    }
    void TearDown() override
    {
        SetData(nullptr);
        // Deleting the file again keeps choices that one test's dialogs saved from being read by
        // the next test's dialogs.
        QFile::remove(UserSettingsFile());
    }

    // Writes bytes to folder/name and returns that path. A failed open is only a non-fatal
    // expectation, so the path is still returned and the test's later checks fail instead. The
    // QFile closes when it leaves scope, so the bytes are on disk before the caller uses the path.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Adds a recipe called name to the main list, saves it as folder/name.ref, then clears the
    // main list so that only the file holds the recipe. For example, "Erstes" gives
    // folder/Erstes.ref.
    QString exchangeFile(const QString &name)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(name);
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".ref");
        EXPECT_EQ(data.SaveExchangeFile(path, *recipe), TFileResult::Success);
        data.Recipes().Clear();
        return path;
    }
    // The rows of the selection in tree order, each group's recipes after it.
    static QModelIndexList treeRows(const QAbstractItemModel &rows, const QModelIndex &parent = {})
    {
        // Depth-first over column 0. A group Obst holding Apfel and Birne, followed by Brei,
        // yields Obst, Apfel, Birne, Brei.
        QModelIndexList found;
        for (int row = 0; row < rows.rowCount(parent); ++row) {
            found << rows.index(row, 0, parent);
            found << treeRows(rows, found.constLast());
        }
        return found;
    }
    // Display texts of the given indexes, in the order given.
    static QStringList texts(const QModelIndexList &rows)
    {
        QStringList shown;
        for (const QModelIndex &row : rows)
            shown << row.data().toString();
        return shown;
    }
    // The names of the checked rows, in tree order.
    static QStringList checkedNames(const TImportSelDlg &dialog)
    {
        QModelIndexList checked = treeRows(*ControlNamed<QTreeView>(dialog, "vTRecipes").model());
        // Group rows have no check state, so the test compares unequal to Qt::Checked and they
        // always drop out, just as unchecked recipes do.
        checked.removeIf([](const QModelIndex &row) { return row.data(Qt::CheckStateRole) != Qt::Checked; });
        return texts(checked);
    }
    // A double click as the user makes it: the first click, then the second.
    static void doubleClick(QTreeView &view, const QModelIndex &row)
    {
        // Both the click and the double click use the same point, so they land on the same cell of
        // the same row.
        const QPoint at = cellOf(view, row);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    }
    // The middle of a row's "Quelle" cell, away from the check box.
    static QPoint cellOf(QTreeView &view, const QModelIndex &row)
    {
        // Scrolling first keeps the row inside the viewport; for a row out of view, visualRect
        // would give a point the click could not hit.
        view.scrollTo(row);
        return view.visualRect(row.siblingAtColumn(5)).center();
    }
    // Text of the most recent prompt the scripted service recorded, or an empty string when
    // nothing was asked.
    QString lastMessage() const { return prompts.Asked().isEmpty() ? QString() : prompts.Asked().constLast().Text; }
};

} // namespace

TEST_F(ImportDialogsTest, SelectionCountsGroupRowsAndNeedsACheckForOK)
{
    // One group row and three recipe rows make four data sets in the count. The recipes start
    // checked, which gives 3 of 4.
    TRecipeGroup *group = data.ImpRecipeGroups().Add();
    group->SetName(QStringLiteral("Suppen"));
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        data.ImpRecipes().Add()->SetName(name), data.ImpRecipes().FindByName(name)->AddGroup(group);
    TImportSelDlg dialog(data);
    dialog.show();
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblSelCount").text(), QStringLiteral("3 von 4 Datensätzen ausgewählt"));
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    // The first checked recipe in tree order is A, the first child of the group.
    EXPECT_EQ(dialog.GetFirstCheckedRecipe()->Name(), QStringLiteral("A"));
    ControlNamed<QToolButton>(dialog, "SBCheckNone").click();
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblSelCount").text(), QStringLiteral("0 von 4 Datensätzen ausgewählt"));
    // With nothing checked, OK is disabled and GetFirstCheckedRecipe returns null.
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
    EXPECT_EQ(dialog.GetFirstCheckedRecipe(), nullptr);
}

// The country cell shows its name once, right of where the flag goes; the
// name is not painted a second time under the flag.
TEST_F(ImportDialogsTest, TheCountryCellShowsItsNameOnce)
{
    TOrigin *origin = data.ImpOrigins().Add();
    origin->SetName(QStringLiteral("Xanadu"));
    TRecipe *recipe = data.ImpRecipes().Add();
    recipe->SetName(QStringLiteral("Suppe"));
    recipe->SetOrigin(origin);
    TImportSelDlg dialog(data);
    dialog.show();
    auto *view = dialog.findChild<QTreeView *>();
    ASSERT_NE(view, nullptr);
    // Column 4 of the only row holds the origin's name.
    const QModelIndex cell = view->model()->index(0, 4);
    ASSERT_EQ(cell.data().toString(), QStringLiteral("Xanadu"));
    // The delegate paints the cell straight into a 200 by 20 white image, so the test can inspect
    // its pixels without a screen grab.
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QStyleOptionViewItem option;
        // The option carries the view's palette and font and covers the whole image, so where the
        // text lands depends only on the delegate's layout.
        option.initFrom(view);
        option.rect = image.rect();
        option.widget = view;
        option.state = QStyle::State_Enabled;
        view->itemDelegate()->paint(&painter, option, cell);
    }
    int underFlag = 0;
    int name = 0;
    // Counts dark pixels (gray below 100). Those in the first 18 columns fall under the flag area
    // and the rest belong to the name, so the text must start right of x = 18.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            (x < 18 ? underFlag : name) += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_EQ(underFlag, 0);
    EXPECT_GT(name, 0);
}

// Recipe rows sort by name as QString compares without case, umlauts and
// characters beyond Latin-1 included, at the top and within a group, after the
// groups; also with a name of characters beyond the 16-bit range.
TEST_F(ImportDialogsTest, RecipeRowsSortByNameWithoutRegardToCase)
{
    const QStringList plain{QStringLiteral("birne"), QStringLiteral("Apfel 2"), QStringLiteral("apfel"),
                            QStringLiteral("Äpfel"), QStringLiteral("APFEL"),   QStringLiteral("Apfelmus"),
                            QStringLiteral("Zwiebel"), QStringLiteral("ölig"),  QStringLiteral("Öl"),
                            QStringLiteral("Éclair"), QStringLiteral("eclair"), QStringLiteral("[Rest]"),
                            QStringLiteral("Łosoś"), QStringLiteral("apfel_"),  QStringLiteral("Birne")};
    // The two extra names begin with characters outside the 16-bit range, which QString stores as
    // surrogate pairs.
    const QStringList wide = plain + QStringList{QStringLiteral("\U0001D504pfel"), QStringLiteral("\U0001D51Epfel")};
    // A stable sort keeps names that compare equal without case, such as "apfel" and "APFEL", in
    // the order they were added, and the dialog's order must match exactly.
    const auto sorted = [](QStringList names) {
        std::stable_sort(names.begin(), names.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return names;
    };
    const auto childTexts = [](const QAbstractItemModel &rows, const QModelIndex &parent) {
        QStringList shown;
        for (int i = 0; i < rows.rowCount(parent); ++i)
            shown << rows.index(i, 0, parent).data().toString();
        return shown;
    };
    for (const QStringList &names : {plain, wide}) {
        data.ImpRecipes().Clear();
        data.ImpRecipeGroups().Clear();
        TRecipeGroup *group = data.ImpRecipeGroups().Add();
        group->SetName(QStringLiteral("Obst"));
        // Each name is added twice, once at the top level and once in the group Obst. The top
        // level therefore has names.size() recipe rows plus the group row.
        for (const QString &name : names) {
            data.ImpRecipes().Add()->SetName(name);
            data.ImpRecipes().Add()->SetName(name);
            // Items(Count() - 1) is the copy just added, so only the second copy joins the group.
            data.ImpRecipes().Items(data.ImpRecipes().Count() - 1)->AddGroup(group);
        }
        TImportSelDlg dialog(data);
        // FillList is called directly, so the model is filled without showing the dialog.
        dialog.FillList();
        const QAbstractItemModel &rows = *ControlNamed<QTreeView>(dialog, "vTRecipes").model();
        // The extra row is the group, which sorts before the recipes.
        ASSERT_EQ(rows.rowCount(), names.size() + 1);
        EXPECT_EQ(rows.index(0, 0).data().toString(), QStringLiteral("Obst"));
        // mid(1) skips the group row, leaving just the top-level recipes.
        EXPECT_EQ(childTexts(rows, {}).mid(1), sorted(names));
        EXPECT_EQ(childTexts(rows, rows.index(0, 0)), sorted(names));
    }
}

// Group rows come first, by name, each with its recipes; only recipe rows have
// a check box, and a click on it or a double click on the row turns it over.
TEST_F(ImportDialogsTest, GroupRowsComeFirstAndOnlyRecipeRowsTurnOver)
{
    TRecipeGroup *fruit = data.ImpRecipeGroups().Add();
    fruit->SetName(QStringLiteral("Obst"));
    TRecipeGroup *bread = data.ImpRecipeGroups().Add();
    bread->SetName(QStringLiteral("Brot"));
    // The recipes are added out of order and mixed between groups, so any order the dialog shows
    // comes from its own sorting.
    const std::pair<const char *, TRecipeGroup *> recipes[] = {
        {"Mus", nullptr}, {"Birne", fruit}, {"Zwieback", bread}, {"Apfel", fruit}, {"Brei", nullptr}};
    for (const auto &[name, group] : recipes) {
        TRecipe *recipe = data.ImpRecipes().Add();
        recipe->SetName(QString::fromUtf8(name));
        if (group)
            recipe->AddGroup(group);
    }
    TImportSelDlg dialog(data);
    // With Fatal reporting, the tester checks the model's consistency on each change and aborts
    // the test at the first violation.
    QAbstractItemModelTester tester(ControlNamed<QTreeView>(dialog, "vTRecipes").model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    dialog.show();
    // The columns take their widths once the dialog shows.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    QTreeView &view = ControlNamed<QTreeView>(dialog, "vTRecipes");
    const QModelIndexList rows = treeRows(*view.model());
    // Brot sorts before Obst, each followed by its recipes by name; the ungrouped Brei and Mus
    // come last.
    EXPECT_EQ(texts(rows), (QStringList{"Brot", "Zwieback", "Obst", "Apfel", "Birne", "Brei", "Mus"}));
    // Obst holds two recipes, and its column 1 shows that count in brackets.
    EXPECT_EQ(rows.at(2).siblingAtColumn(1).data().toString(), QStringLiteral("[2]"));
    // All five recipes start checked (5 of 7), and Zwieback is the first of them in tree order.
    EXPECT_EQ(dialog.GetFirstCheckedRecipe()->Name(), QStringLiteral("Zwieback"));
    for (const QModelIndex &group : {rows.at(0), rows.at(2)}) {
        EXPECT_TRUE(group.data(Qt::CheckStateRole).isNull());
        EXPECT_FALSE(group.flags() & Qt::ItemIsUserCheckable);
    }
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblSelCount").text(), QStringLiteral("5 von 7 Datensätzen ausgewählt"));

    // rows.at(1) is Zwieback, so clicking its check box leaves four checked, and Apfel becomes the
    // first checked recipe.
    ClickCheckBox(view, rows.at(1));
    EXPECT_EQ(checkedNames(dialog), (QStringList{"Apfel", "Birne", "Brei", "Mus"}));
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblSelCount").text(), QStringLiteral("4 von 7 Datensätzen ausgewählt"));
    EXPECT_EQ(dialog.GetFirstCheckedRecipe()->Name(), QStringLiteral("Apfel"));
    // rows.at(6) is Mus; the double click turns its check off.
    doubleClick(view, rows.at(6));
    EXPECT_EQ(checkedNames(dialog), (QStringList{"Apfel", "Birne", "Brei"}));
    // The double click on Zwieback checks it again. The double click on the group row Obst changes
    // no check, so the count stays 4 of 7.
    doubleClick(view, rows.at(1));
    doubleClick(view, rows.at(2));
    EXPECT_EQ(checkedNames(dialog), (QStringList{"Zwieback", "Apfel", "Birne", "Brei"}));
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblSelCount").text(), QStringLiteral("4 von 7 Datensätzen ausgewählt"));
    // Check all brings all five recipes back; the two group rows are never counted as checked.
    ControlNamed<QToolButton>(dialog, "SBCheckAll").click();
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblSelCount").text(), QStringLiteral("5 von 7 Datensätzen ausgewählt"));
}

// A header click sorts the recipes of every level by that column, ascending:
// rating, time and the day added by their values, the other columns by their
// texts without regard to case. The groups stay first; checks and the marked
// row go with their recipes.
TEST_F(ImportDialogsTest, HeaderClickSortsEachLevelAndChecksAndMarksFollow)
{
    struct Recipe {
        const char *name;
        int rating;
        double seconds;
        const char *source;
        bool grouped;
    };
    // The values give each sorted column a different order. Only Kiwi and Dattel are in the group.
    const Recipe recipes[] = {{"Creme", 5, 86400, "alt", false},   {"Apfel", 3, 36000, "zeitung", false},
                              {"birne", 1, 1800, "Buch", false},   {"Kiwi", 4, 0, "Markt", true},
                              {"Dattel", 0, 60, "Zoo", true}};
    TRecipeGroup *group = data.ImpRecipeGroups().Add();
    group->SetName(QStringLiteral("Obst"));
    for (const Recipe &item : recipes) {
        TRecipe *recipe = data.ImpRecipes().Add();
        recipe->SetName(QString::fromUtf8(item.name));
        recipe->SetRating(std::uint8_t(item.rating));
        recipe->SetCookingTime(item.seconds);
        recipe->SetSource(QString::fromUtf8(item.source));
        if (item.grouped)
            recipe->AddGroup(group);
    }
    struct Case {
        int column;
        QStringList top;
        QStringList grouped;
    };
    // The expected orders follow the data: column 0 by name without case, column 1 by rating
    // (birne 1, Apfel 3, Creme 5; Dattel 0, Kiwi 4), column 3 by seconds (Kiwi 0 before Dattel
    // 60), and column 5 by source text without case (alt, Buch, zeitung; Markt, Zoo).
    const Case cases[] = {
        {0, {"Apfel", "birne", "Creme"}, {"Dattel", "Kiwi"}},
        {1, {"birne", "Apfel", "Creme"}, {"Dattel", "Kiwi"}},
        {3, {"birne", "Apfel", "Creme"}, {"Kiwi", "Dattel"}},
        {5, {"Creme", "birne", "Apfel"}, {"Kiwi", "Dattel"}},
    };
    for (const Case &sort : cases) {
        SCOPED_TRACE(sort.column);
        // Each case uses a new dialog, so every sort starts from the order the dialog fills in.
        TImportSelDlg dialog(data);
        QAbstractItemModelTester tester(ControlNamed<QTreeView>(dialog, "vTRecipes").model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents();
        QTreeView &view = ControlNamed<QTreeView>(dialog, "vTRecipes");
        const QAbstractItemModel &rows = *view.model();
        // Searches the whole tree, children included, for the exact name. value(0) gives an
        // invalid index when nothing matches.
        const auto find = [&rows](const QString &name) {
            return rows.match(rows.index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive)
                .value(0);
        };
        ClickCheckBox(view, find(QStringLiteral("Apfel")));
        ClickCheckBox(view, find(QStringLiteral("Kiwi")));
        // A click on birne's source cell marks (selects) that row without touching its check box.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellOf(view, find(QStringLiteral("birne"))));
        // The header click lands 5 pixels into the section, so it hits the column itself and not
        // the border between sections.
        QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {},
                          QPoint(view.header()->sectionViewportPosition(sort.column) + 5, 5));
        EXPECT_EQ(view.header()->sortIndicatorSection(), sort.column);
        const QModelIndexList all = treeRows(rows);
        // The group Obst stays first with its sorted recipes, and the top-level recipes follow in
        // their sorted order.
        EXPECT_EQ(texts(all), QStringList{"Obst"} + sort.grouped + sort.top);
        QStringList checked = sort.grouped + sort.top;
        checked.removeAll(QStringLiteral("Apfel"));
        checked.removeAll(QStringLiteral("Kiwi"));
        EXPECT_EQ(checkedNames(dialog), checked);
        EXPECT_EQ(texts(view.selectionModel()->selectedRows()), QStringList{"birne"});
        // Six data sets are five recipes plus the group; Apfel and Kiwi stay unchecked after the
        // sort, which leaves 3.
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblSelCount").text(), QStringLiteral("3 von 6 Datensätzen ausgewählt"));
    }
}

TEST_F(ImportDialogsTest, SourceFormatDecidesWhatCanStartAndWhichOptionsPass)
{
    // A text with no format markers is detected as unknown, which leaves Start disabled.
    const QString plain = writeFile(QStringLiteral("notiz.txt"), "Nur ein Text\nohne Marken\n");
    const QString mealMaster = TestEnvironment::dataFile(QStringLiteral("exchange/four-recipes.mm"));
    TImportRecDlg dialog(data);
    dialog.show();
    ControlNamed<TFileNameEdit>(dialog, "fEFileName").SetFileName(plain);
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblFileFormat").text(), QStringLiteral("Unbekannt"));
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnStart").isEnabled());
    // The name is wrapped in double quotes, and the format is still detected from the file inside
    // them.
    ControlNamed<TFileNameEdit>(dialog, "fEFileName").SetFileName(QLatin1Char('"') + mealMaster + QLatin1Char('"'));
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblFileFormat").text(), QStringLiteral("Meal-Master"));
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnStart").isEnabled());
    // The US-unit conversion option is passed on for a Meal-Master source.
    ControlNamed<QCheckBox>(dialog, "cBConvertUnits").setChecked(true);
    EXPECT_TRUE(dialog.ChosenOptions().testFlag(TImportOption::ConvertUSUnits));

    // Cleared so that the database file about to be chosen is not yet the open database.
    Settings.Current_FileName.clear();
    const QString database = folder + QStringLiteral("/rezepte.rez");
    ASSERT_EQ(data.SaveDatabase(database, data.Recipes(), false, false, false), TFileResult::Success);
    ControlNamed<TFileNameEdit>(dialog, "fEFileName").SetFileName(database);
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblFileFormat").text(), QStringLiteral("Kulinaro"));
    // For a database source the conversion flag is not passed on, even though its check box is
    // still checked.
    EXPECT_FALSE(dialog.ChosenOptions().testFlag(TImportOption::ConvertUSUnits));

    // Now the chosen file is the open database, so LoadSource refuses it with a message instead of
    // loading it.
    Settings.Current_FileName = database;
    QString mainRecipe;
    EXPECT_EQ(dialog.LoadSource(mainRecipe),
              QStringLiteral("Die Datei \"%1\" ist bereits als Rezeptdatenbank geöffnet.").arg(database));
}

TEST_F(ImportDialogsTest, ExchangeModeLoadsTheFilesThereAndReportsTheMissingOne)
{
    const QString first = exchangeFile(QStringLiteral("Erstes"));
    // The missing file sits between two existing ones, so the test shows that loading goes on past
    // it.
    const QString missing = folder + QStringLiteral("/fehlt.ref");
    const QString third = exchangeFile(QStringLiteral("Drittes"));
    TImportRecDlg dialog(data);
    dialog.SetExchangeMode({first, missing, third}, QStringLiteral("Es gibt 3 neue Rezepte im Austauschordner."));
    dialog.show();
    // Start loads every file. It reports the missing file through the prompt service and the
    // dialog ends rejected, yet both existing files are in the import list.
    ControlNamed<QPushButton>(dialog, "btnStart").click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Datei \"%1\" existiert nicht.").arg(missing));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_NE(data.ImpRecipes().FindByName(QStringLiteral("Erstes")), nullptr);
    EXPECT_NE(data.ImpRecipes().FindByName(QStringLiteral("Drittes")), nullptr);
}

TEST_F(ImportDialogsTest, TheFoodTableIsTakenFromBesideTheNewExchangeFile)
{
    const auto foodTable = [this](const QString &baseName, const QString &food) {
        TFoodList foods;
        foods.Add()->SetName(food);
        ASSERT_EQ(foods.SaveToFile(folder + QLatin1Char('/') + baseName + QStringLiteral(".leb")),
                  TFileResult::Success);
    };
    // The setting points at an older exchange file, and a food table is written beside it, so the
    // test can tell which table the dialog reads.
    Settings.Import_FileName = exchangeFile(QStringLiteral("Altes"));
    foodTable(QStringLiteral("Altes"), QStringLiteral("Altes Mehl"));
    const QString fresh = exchangeFile(QStringLiteral("Neues"));
    foodTable(QStringLiteral("Neues"), QStringLiteral("Neues Mehl"));
    TImportRecDlg dialog(data);
    dialog.SetExchangeMode({fresh}, QString());
    ControlNamed<QCheckBox>(dialog, "cBImportFoods").setChecked(true);
    QString mainRecipe;
    // LoadSource returns an empty string on success and an error text otherwise.
    ASSERT_EQ(dialog.LoadSource(mainRecipe), QString());
    // The setting moves to the new file, and the foods come from the table beside it (Neues.leb)
    // and not from Altes.leb.
    EXPECT_EQ(Settings.Import_FileName, fresh);
    EXPECT_NE(data.ImpFoods().FindByName(QStringLiteral("Neues Mehl")), nullptr);
    EXPECT_EQ(data.ImpFoods().FindByName(QStringLiteral("Altes Mehl")), nullptr);
}

TEST_F(ImportDialogsTest, EveryCorpusFileGoesThroughBothDialogsIntoTheDatabase)
{
    KULINARO_SKIP_WITHOUT_CORPUS();
    int imported = 0;
    for (const QString &kind : {QStringLiteral("mealmaster"), QStringLiteral("rezkonv"), QStringLiteral("cookml")}) {
        const QDir corpus(TestEnvironment::corpusFile(kind));
        for (const QString &name : corpus.entryList(QDir::Files)) {
            const QString path = corpus.filePath(name);
            SCOPED_TRACE(path.toStdString());
            // A direct import tells how many recipes the file gives, and its result is not
            // checked. The main list is then cleared again.
            TRecipeList direct;
            (void)data.ImportRecipesFromFile(path, DetectRecipeFileFormat(path), nullptr, {}, QString(), QString(),
                                             direct);
            data.Recipes().Clear();
            prompts.Clear();
            // One mrAll answer is queued per recipe, for the prompts the dialog import may raise
            // for each of them.
            for (int i = 0; i < direct.Count(); ++i)
                prompts.Answer(TModalResult::mrAll);
            // A file that gives no recipe reports an error instead of offering a selection, so
            // there would be no selection dialog to drive.
            if (direct.Count() == 0)
                continue;
            TImportRecDlg dialog(data);
            ControlNamed<TFileNameEdit>(dialog, "fEFileName").SetFileName(path);
            dialog.show();
            // The handler is registered before Start, because the selection dialog runs modally
            // inside the click on Start.
            ModalTesting::whenShown<TImportSelDlg>([](TImportSelDlg &selection) {
                ControlNamed<QToolButton>(selection, "SBCheckAll").click();
                ControlNamed<QPushButton>(selection, "btnOK").click();
            });
            ControlNamed<QPushButton>(dialog, "btnStart").click();
            EXPECT_EQ(data.Recipes().Count(), direct.Count());
            // With every recipe checked, all are moved into the main list and the import list is
            // left empty.
            EXPECT_EQ(data.ImpRecipes().Count(), 0) << "every recipe chosen, so each is moved over, none copied";
            imported += data.Recipes().Count();
        }
    }
    EXPECT_GT(imported, 20);
}

TEST_F(ImportDialogsTest, CheckCommandsFollowTheMarkedRowsAndInvert)
{
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        data.ImpRecipes().Add()->SetName(name);
    TImportSelDlg dialog(data);
    dialog.show();
    // The columns take their widths once the dialog shows.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    QTreeView &view = ControlNamed<QTreeView>(dialog, "vTRecipes");
    const QAbstractItemModel &rows = *view.model();
    // A click on B, then a Ctrl+click on C, marks both rows. The clicks hit the source cells, so
    // no check changes.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellOf(view, rows.index(1, 0)));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, cellOf(view, rows.index(2, 0)));
    // Check-selected leaves exactly the marked rows checked: B and C, while A and D, which started
    // checked, become unchecked.
    ControlNamed<QToolButton>(dialog, "SBCheckSelected").click();
    EXPECT_EQ(checkedNames(dialog), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblSelCount").text(), QStringLiteral("2 von 4 Datensätzen ausgewählt"));
    // Uncheck-selected does the reverse and leaves only the unmarked rows A and D checked.
    ControlNamed<QToolButton>(dialog, "SBUncheckSelected").click();
    EXPECT_EQ(checkedNames(dialog), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    // Unchecking D leaves only A checked, so inverting the checks gives B, C and D.
    ClickCheckBox(view, rows.index(3, 0));
    QAction *invert = ControlNamed<QMenu>(dialog, "menuList").actions().constLast();
    ASSERT_EQ(invert->text(), QStringLiteral("Auswahl umkehren"));
    invert->trigger();
    EXPECT_EQ(checkedNames(dialog), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblSelCount").text(), QStringLiteral("3 von 4 Datensätzen ausgewählt"));
}

TEST_F(ImportDialogsTest, BothDialogsKeepTheirChoicesInTheSettingsFile)
{
    // The settings folder may not exist yet, and the dialogs need it to write their file.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(UserSettingsFile()).path()));
    {
        TImportSelDlg selection(data);
        ControlNamed<QRadioButton>(selection, "rBNewDatasetsOInly").setChecked(true);
        ControlNamed<QCheckBox>(selection, "cBCompleteData").setChecked(false);
        ControlNamed<QCheckBox>(selection, "cBImportUnits").setChecked(true);
        selection.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&selection));
        // Drags the border of column 0 to a width of 234, which must be stored together with the
        // other choices.
        DragColumnBorder(ControlNamed<QTreeView>(selection, "vTRecipes"), 0, 234);
        // Both dialogs are closed with Rejected, so the choices are stored even when the user
        // cancels.
        selection.done(QDialog::Rejected);
        TImportRecDlg source(data);
        ControlNamed<QRadioButton>(source, "RBRecUseGrp").setChecked(true);
        // RBRecCreateGroup belongs to the panel nested under RBRecUseGrp, so both stay checked
        // together.
        ControlNamed<QRadioButton>(source, "RBRecCreateGroup").setChecked(true);
        ControlNamed<QLineEdit>(source, "editRecGroupName").setText(QStringLiteral("Neu importiert"));
        ControlNamed<QCheckBox>(source, "cBSetSource").setChecked(true);
        ControlNamed<QLineEdit>(source, "editSource").setText(QStringLiteral("Omas Heft"));
        ControlNamed<QCheckBox>(source, "cBImportFoods").setChecked(true);
        source.done(QDialog::Rejected);
    }
    // Reads the file back directly, to show that the values are in the file under each dialog's
    // own section.
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("ImportSelDlg"), QStringLiteral("RBNewDatasetsOInly"), false));
    EXPECT_EQ(ini.ReadString(QStringLiteral("ImportRecDlg"), QStringLiteral("EditSource"), QString()),
              QStringLiteral("Omas Heft"));

    TImportSelDlg selection(data);
    // The remembered radio button wins over the other option of the same choice.
    EXPECT_FALSE(ControlNamed<QRadioButton>(selection, "rBOverwrite").isChecked());
    EXPECT_TRUE(ControlNamed<QRadioButton>(selection, "rBNewDatasetsOInly").isChecked());
    EXPECT_FALSE(ControlNamed<QCheckBox>(selection, "cBCompleteData").isChecked());
    EXPECT_TRUE(ControlNamed<QCheckBox>(selection, "cBImportUnits").isChecked());
    EXPECT_EQ(ControlNamed<QTreeView>(selection, "vTRecipes").columnWidth(0), 234);
    TImportRecDlg source(data);
    EXPECT_TRUE(ControlNamed<QRadioButton>(source, "RBRecUseGrp").isChecked());
    EXPECT_FALSE(ControlNamed<QRadioButton>(source, "RBRecNoGrpImport").isChecked());
    EXPECT_TRUE(ControlNamed<QRadioButton>(source, "RBRecCreateGroup").isChecked());
    EXPECT_EQ(ControlNamed<QLineEdit>(source, "editRecGroupName").text(), QStringLiteral("Neu importiert"));
    EXPECT_TRUE(ControlNamed<QCheckBox>(source, "cBSetSource").isChecked());
    EXPECT_EQ(ControlNamed<QLineEdit>(source, "editSource").text(), QStringLiteral("Omas Heft"));
    EXPECT_TRUE(ControlNamed<QCheckBox>(source, "cBImportFoods").isChecked());
}

TEST_F(ImportDialogsTest, ASecondExchangeImportOffersOnlyItsOwnRecipes)
{
    const QString first = exchangeFile(QStringLiteral("Erstes"));
    const QString second = exchangeFile(QStringLiteral("Zweites"));
    QString mainRecipe;
    {
        TImportRecDlg dialog(data);
        dialog.SetExchangeMode({first}, QString());
        // The first load fills the import list with Erstes.
        ASSERT_EQ(dialog.LoadSource(mainRecipe), QString());
    }
    ASSERT_NE(data.ImpRecipes().FindByName(QStringLiteral("Erstes")), nullptr);
    TImportRecDlg dialog(data);
    dialog.SetExchangeMode({second}, QString());
    ASSERT_EQ(dialog.LoadSource(mainRecipe), QString());
    // The second load replaces the import list, so only Zweites is offered: the count is 1.
    EXPECT_EQ(data.ImpRecipes().FindByName(QStringLiteral("Erstes")), nullptr);
    EXPECT_NE(data.ImpRecipes().FindByName(QStringLiteral("Zweites")), nullptr);
    EXPECT_EQ(data.ImpRecipes().Count(), 1);
}

// A file that is recognised but gives no recipe says why, instead of an empty selection.
TEST_F(ImportDialogsTest, AFileThatGivesNoRecipeSaysWhy)
{
    // The file is well-formed CookML but has no recipe in it.
    const QString empty =
        writeFile(QStringLiteral("leer.cml"), "<?xml version=\"1.0\"?>\n<cookml version=\"1.1\"></cookml>\n");
    TImportRecDlg dialog(data);
    dialog.show();
    ControlNamed<TFileNameEdit>(dialog, "fEFileName").SetFileName(empty);
    ASSERT_EQ(ControlNamed<QLabel>(dialog, "lblFileFormat").text(), QStringLiteral("CookML"));
    QString mainRecipe;
    // The message names the detected format and takes the place of an empty selection.
    EXPECT_EQ(dialog.LoadSource(mainRecipe),
              QStringLiteral("In der Datei wurde kein Rezept im Format CookML gefunden."));
}

// The recipe an exchange file names and the line that says where the files
// come from show a name whose first tag is HTML as it is; laid out as HTML,
// either would open the picture the tag names as the path is typed.
TEST_F(ImportDialogsTest, ATaggedRecipeNameShowsAsItIsAndReadsNothing)
{
    // TaggedName builds the recipe name from the test folder, and the test checks that both
    // dialogs show it unchanged.
    const QString tagged = TaggedName(folder);
    TRecipe *recipe = data.Recipes().Add();
    recipe->SetName(tagged);
    const QString exchange = folder + QStringLiteral("/apfel.ref");
    ASSERT_EQ(data.SaveExchangeFile(exchange, *recipe), TFileResult::Success);
    data.Recipes().Clear();
    // RunWithResourceLimits runs the lambda under its limits. The check passes only when ExitCode
    // is 0, which the lambda returns only when both labels show the name unchanged.
    const ChildUsage usage = RunWithResourceLimits({}, [&] {
        TImportRecDlg typed(data);
        typed.show();
        ControlNamed<TFileNameEdit>(typed, "fEFileName").SetFileName(exchange);
        (void)typed.grab();
        TImportRecDlg offered(data);
        offered.SetExchangeMode({exchange}, tagged);
        offered.show();
        (void)offered.grab();
        return ShownLabelText(ControlNamed<QLabel>(typed, "lblFileFormat"))
                           == QStringLiteral("Austauschdatei (Rezept: %1)").arg(tagged)
                       && ShownLabelText(ControlNamed<QLabel>(offered, "lblSource")) == tagged
                   ? 0
                   : 1;
    });
    EXPECT_EQ(usage.ExitCode, 0);
}

// Each choice of the dialog keeps one option checked: opened with any option
// remembered, a second click on the checked one leaves it checked and the
// choice's other options unchecked; an option of the nested group panel
// counts for its own choice only.
TEST_F(ImportDialogsTest, ASecondClickKeepsTheCheckedOptionOfEachChoice)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(UserSettingsFile()).path()));
    data.RecipeGroups().Add()->SetName(QStringLiteral("Suppen"));
    data.FoodGroups().Add()->SetName(QStringLiteral("Gemüse"));
    // ShownBy names the option of the outer choice that shows the nested panel, or null for an
    // outer choice.
    const struct {
        QStringList Options;
        const char *ShownBy;
    } choices[] = {
        {{QStringLiteral("RBRecNoGrpImport"), QStringLiteral("RBRecGrpImport"), QStringLiteral("RBRecUseGrp")}, nullptr},
        {{QStringLiteral("RBRecCreateGroup"), QStringLiteral("RBRecExistingGroup")}, "RBRecUseGrp"},
        {{QStringLiteral("RBFoodNoGrpImport"), QStringLiteral("RBFoodGrpImport"), QStringLiteral("RBFoodUseGrp")}, nullptr},
        {{QStringLiteral("RBFoodCreateGroup"), QStringLiteral("RBFoodExistingGroup")}, "RBFoodUseGrp"},
    };
    const auto radio = [](TImportRecDlg &dialog, const QString &name) -> QRadioButton & {
        return ControlNamed<QRadioButton>(dialog, name.toLatin1().constData());
    };
    for (const auto &choice : choices) {
        for (const QString &remembered : choice.Options) {
            SCOPED_TRACE(remembered.toStdString());
            {
                TImportRecDlg before(data);
                // Import foods is checked, and so is the outer option when the choice is nested,
                // so the remembered option is set while its panel is in use.
                ControlNamed<QCheckBox>(before, "cBImportFoods").setChecked(true);
                if (choice.ShownBy)
                    ControlNamed<QRadioButton>(before, choice.ShownBy).setChecked(true);
                radio(before, remembered).setChecked(true);
                // Closing with Rejected writes the remembered option to the settings file, and the
                // next dialog reads it from there.
                before.done(QDialog::Rejected);
            }
            TImportRecDlg dialog(data);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            QRadioButton &option = radio(dialog, remembered);
            ASSERT_TRUE(option.isChecked());
            // A hidden or disabled option would ignore the click, and the check would then pass
            // without testing anything.
            ASSERT_TRUE(option.isVisible() && option.isEnabled());
            // Checked as the dialog opens, each click is a second one.
            for (int click = 1; click <= 2; ++click) {
                // The click lands 8 pixels in at mid-height, near the start of the button where
                // its indicator sits.
                QTest::mouseClick(&option, Qt::LeftButton, {}, QPoint(8, option.height() / 2));
                for (const QString &name : choice.Options)
                    EXPECT_EQ(radio(dialog, name).isChecked(), name == remembered) << name.toStdString() << " " << click;
            }
            dialog.done(QDialog::Rejected);
        }
    }
}
