#include "ControlLookup.h"
#include "MealPlanTestSupport.h"
#include "ModalTesting.h"

#include "controls/HelpRouter.h"
#include "controls/OwnerDrawComboBox.h"
#include "model/Dealer.h"
#include "model/FoodGroup.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "plans/FavoritesDlg.h"
#include "plans/FavoritesFile.h"
#include "plans/FavoritesTree.h"
#include "plans/FavoritesWindows.h"
#include "plans/ItemEditDlg.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

namespace {

// The shopping-list window as far as the favourites reach it.
struct TRecordingShoppingList : TShoppingListServices {
    // Returned by IsVisible; a test clears it to check that a hidden list is not rebuilt.
    bool Visible = true;
    // Counts FillList calls, that is, how many times the shopping list was rebuilt.
    int Fills = 0;
    void FillList(const TIngredientList &) override { ++Fills; }
    void RepaintItems() override {}
    void UpdateCaption() override {}
    void SetCanPaste(bool) override {}
    void SetSaveEnabled(bool) override {}
    [[nodiscard]] bool SaveEnabled() const override { return false; }
    void SetStatusText(int, const QString &) override {}
    [[nodiscard]] bool IsVisible() const override { return Visible; }
};

// The parameters are ordered name, form, group, dealer, but the braces follow TShoppingItem's own
// member order: name, group, dealer, form.
TShoppingItem favorite(const char *name, const char *form = "", const char *group = "", const char *dealer = "")
{
    return {QString::fromUtf8(name), QString::fromUtf8(group), QString::fromUtf8(dealer), QString::fromUtf8(form)};
}

QStringList fieldsOf(const TShoppingItem &item)
{
    // Uses the same name, form, group, dealer order as favorite(), so expectations read like the
    // calls that built them.
    return {item.Name, item.Form, item.Group, item.Dealer};
}

struct FavoritesDlgTest : MealPlanTest {
    std::unique_ptr<TFavoritesDlg> dialog;

    void SetUp() override
    {
        MealPlanTest::SetUp();
        // The folder of the favourites file is created so that the save on closing can succeed,
        // and any file left by an earlier test is removed so each test starts without favourites.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(FavoritesFile()).path()));
        QFile::remove(FavoritesFile());
        // One dealer and one food group that later rows can match by name.
        data.Dealers().AddNamed(QStringLiteral("Aldi"));
        TFoodGroup *bakery = data.FoodGroups().Add();
        bakery->SetName(QStringLiteral("Backwaren"));
    }
    void TearDown() override
    {
        // The dialog is destroyed first; the shopping-list hook is cleared because it may point to
        // a stack object of the finished test.
        dialog.reset();
        WindowServices().ShoppingList = nullptr;
        QFile::remove(FavoritesFile());
        MealPlanTest::TearDown();
    }
    // With an empty vector no file is written, so the dialog starts empty because SetUp removed
    // the file.
    void open(const std::vector<TShoppingItem> &inFile = {})
    {
        if (!inFile.empty()) {
            ASSERT_TRUE(SaveFavoritesFile(FavoritesFile(), inFile));
        }
        dialog = std::make_unique<TFavoritesDlg>(data, nullptr);
        // Loading is a separate call after construction and must come before show for the rows to
        // appear.
        dialog->LoadFavorites();
        dialog->show();
        // Waiting for exposure gives the tree real geometry, which the mouse clicks through
        // visualRect and header positions rely on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    [[nodiscard]] QStringList names() const
    {
        QStringList shown;
        for (const TShoppingItem &item : dialog->Tree().Items())
            shown << item.Name;
        return shown;
    }
    // Replaces the whole selection with full rows; the row numbers refer to the sorted order, not
    // the order of the file.
    void select(const QList<int> &rows)
    {
        QItemSelectionModel *selection = ControlNamed<QTreeView>(*dialog, "vtFavorites").selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(dialog->Tree().index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static QByteArray fileBytes()
    {
        QFile file(FavoritesFile());
        // A missing file yields empty bytes, which no written file can produce because it always
        // holds at least the comment line.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Fills the item dialog once it shows and confirms it.
    static void answerItemDialog(const TShoppingItem &item, QString *caption = nullptr, bool *favoriteMode = nullptr,
                                 TShoppingItem *shown = nullptr)
    {
        // The lambda copies the item and pointers by value because it runs later, when the modal
        // item dialog appears.
        ModalTesting::whenShown<TItemEditDlg>([=](TItemEditDlg &itemDialog) {
            if (caption)
                *caption = itemDialog.windowTitle();
            if (favoriteMode)
                *favoriteMode =
                    itemDialog.FavoriteMode() && !ControlNamed<QWidget>(itemDialog, "panelAmount").isVisible();
            if (shown)
                *shown = itemDialog.Item();
            ControlNamed<QComboBox>(itemDialog, "comboName").setEditText(item.Name);
            ControlNamed<QLineEdit>(itemDialog, "editForm").setText(item.Form);
            itemDialog.SelectDealerName(item.Dealer);
            itemDialog.SelectGroupName(item.Group);
            // Clicking OK ends the modal run so the click that opened the dialog can return.
            ControlNamed<QPushButton>(itemDialog, "btnOK").click();
        });
    }
};

} // namespace

TEST_F(FavoritesDlgTest, WithoutAFileTheDialogIsEmptyAndClosingWritesOnlyTheComment)
{
    open();
    EXPECT_EQ(dialog->FavoriteCount(), 0);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Einkaufs-Favoriten"));
    EXPECT_FALSE(ControlNamed<QToolButton>(*dialog, "sbClear").isEnabled());
    ControlNamed<QPushButton>(*dialog, "btnClose").click();
    // Even with no favourites, closing writes the comment line alone.
    EXPECT_EQ(fileBytes(), QByteArray("; NoTitle\r\n"));
}

TEST_F(FavoritesDlgTest, AFavouriteAddedInTheItemDialogIsWrittenOnClosing)
{
    open();
    QString caption;
    bool favoriteMode = false;
    // The answer is registered before the Add click because that click blocks until the item
    // dialog closes.
    answerItemDialog(favorite("Mehl", "Type 405", "Backwaren"), &caption, &favoriteMode);
    ControlNamed<QToolButton>(*dialog, "sbAdd").click();
    EXPECT_EQ(caption, QStringLiteral("Favorit hinzufügen"));
    EXPECT_TRUE(favoriteMode);
    ASSERT_EQ(dialog->FavoriteCount(), 1);
    EXPECT_TRUE(ControlNamed<QToolButton>(*dialog, "sbClear").isEnabled());
    // Escape closes the dialog and still saves the file.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Mehl with form Type 405, group Backwaren and no dealer becomes key Mehl;Type 405 and value
    // Backwaren; with an empty dealer after the separator.
    EXPECT_EQ(fileBytes(), QByteArray("; NoTitle\r\n\r\n[Favorites]\r\nMehl;Type 405=Backwaren;\r\n"));
}

TEST_F(FavoritesDlgTest, ANameWithTheSeparatorComesBackWithACommaAndItsOwnForm)
{
    // The file is written with separators inside name and group; closing rewrites it and reopening
    // reads the commas that replaced them.
    open({favorite("Mehl; fein", "Type 550", "Back;waren", "Aldi")});
    ControlNamed<QPushButton>(*dialog, "btnClose").click();
    open();
    ASSERT_EQ(dialog->FavoriteCount(), 1);
    EXPECT_EQ(fieldsOf(dialog->Tree().Items().front()), (QStringList{"Mehl, fein", "Type 550", "Back,waren", "Aldi"}));
}

TEST_F(FavoritesDlgTest, EditingShowsTheFavouriteAndRefillsItsRow)
{
    open({favorite("Milch", "", "", "Aldi"), favorite("Brot", "", "Backwaren")});
    // Row 1 is Milch, because the rows are sorted by name and Brot comes first.
    select({1});
    QString caption;
    TShoppingItem shown;
    answerItemDialog(favorite("Zwieback", "fein", "Backwaren", ""), &caption, nullptr, &shown);
    const QPoint row =
        ControlNamed<QTreeView>(*dialog, "vtFavorites").visualRect(dialog->Tree().index(1, FavName)).center();
    // The single click focuses and selects the name cell, then the double click opens the item
    // dialog for editing.
    QTest::mouseClick(ControlNamed<QTreeView>(*dialog, "vtFavorites").viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(ControlNamed<QTreeView>(*dialog, "vtFavorites").viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(caption, QStringLiteral("Favorit bearbeiten"));
    // The editor is filled with the selected favourite before the answer overwrites it.
    EXPECT_EQ(fieldsOf(shown), (QStringList{"Milch", "", "", "Aldi"}));
    // Zwieback replaces Milch and the rows are re-sorted, so it ends up after Brot.
    EXPECT_EQ(names(), (QStringList{"Brot", "Zwieback"})) << "sorted by name again";
    const TShoppingItem edited = dialog->Tree().Items().back();
    EXPECT_EQ(fieldsOf(edited), (QStringList{"Zwieback", "fein", "Backwaren", ""}));
}

TEST_F(FavoritesDlgTest, ButtonsFollowTheSelection)
{
    open({favorite("Brot"), favorite("Milch"), favorite("Salz")});
    // No selection disables delete, add-to-list and edit; one row enables all three; two rows
    // enable delete and add-to-list but not edit. Delete All and Add depend only on the list not
    // being empty.
    const struct {
        QList<int> rows;
        bool deleteAndList;
        bool edit;
    } cases[] = {
        {{}, false, false},
        {{1}, true, true},
        {{0, 2}, true, false},
    };
    for (const auto &c : cases) {
        select(c.rows);
        EXPECT_EQ(ControlNamed<QToolButton>(*dialog, "sbDelete").isEnabled(), c.deleteAndList);
        EXPECT_EQ(ControlNamed<QToolButton>(*dialog, "sbAddToShoppingList").isEnabled(), c.deleteAndList);
        EXPECT_EQ(ControlNamed<QToolButton>(*dialog, "sbEdit").isEnabled(), c.edit);
        EXPECT_TRUE(ControlNamed<QToolButton>(*dialog, "sbClear").isEnabled());
        EXPECT_TRUE(ControlNamed<QToolButton>(*dialog, "sbAdd").isEnabled());
    }
    // Ctrl+A in the tree selects all three rows.
    QTest::keyClick(&ControlNamed<QTreeView>(*dialog, "vtFavorites"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(dialog->SelectedNodes().size(), 3u);
}

TEST_F(FavoritesDlgTest, DeletingOneByOneDisablesDeleteAllAndSeveralAreAskedFor)
{
    open({favorite("Brot"), favorite("Milch"), favorite("Salz")});
    select({0, 2});
    // The No answer is queued before the delete so the question about several rows is refused and
    // nothing is removed.
    prompts.Answer(TModalResult::mrNo);
    ControlNamed<QToolButton>(*dialog, "sbDelete").click();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().front().Text, QStringLiteral("Möchten Sie wirklich alle markierten Favoriten löschen?"));
    EXPECT_EQ(dialog->FavoriteCount(), 3);
    // Each pass deletes one selected row with the Delete key, which asks no question, so the loop
    // runs three times.
    while (dialog->FavoriteCount() > 0) {
        select({0});
        QTest::keyClick(&ControlNamed<QTreeView>(*dialog, "vtFavorites"), Qt::Key_Delete);
    }
    EXPECT_EQ(prompts.Asked().size(), 1) << "one favourite goes without a question";
    EXPECT_FALSE(ControlNamed<QToolButton>(*dialog, "sbClear").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*dialog, "sbDelete").isEnabled());
}

TEST_F(FavoritesDlgTest, DeleteAllAsksFirst)
{
    open({favorite("Brot"), favorite("Milch")});
    // The answers are used in order: the first click gets No and keeps both rows, the second gets
    // Yes and clears them.
    prompts.Answer(TModalResult::mrNo);
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QToolButton>(*dialog, "sbClear").click();
    EXPECT_EQ(dialog->FavoriteCount(), 2);
    ControlNamed<QToolButton>(*dialog, "sbClear").click();
    EXPECT_EQ(dialog->FavoriteCount(), 0);
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked().back().Text, QStringLiteral("Möchten Sie wirklich alle Favoriten löschen?"));
    EXPECT_FALSE(ControlNamed<QToolButton>(*dialog, "sbClear").isEnabled());
    ControlNamed<QPushButton>(*dialog, "btnClose").click();
    // After closing with no favourites, the saved file holds no entries.
    EXPECT_TRUE(LoadFavoritesFile(FavoritesFile()).empty());
}

TEST_F(FavoritesDlgTest, AddingToTheShoppingListTwiceAddsEveryTimeAndRebuildsAVisibleList)
{
    TRecordingShoppingList shoppingList;
    WindowServices().ShoppingList = &shoppingList;
    open({favorite("Mehl", "Type 405", "Backwaren", "Aldi"), favorite("Milch", "", "", "")});
    select({0, 1});
    ControlNamed<QToolButton>(*dialog, "sbAddToShoppingList").click();
    // Return adds the selected rows once more, so two favourites added twice give four entries,
    // and each addition rebuilds the visible list, giving two fills.
    QTest::keyClick(&ControlNamed<QTreeView>(*dialog, "vtFavorites"), Qt::Key_Return);
    const TIngredientList &list = data.ShoppingList();
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(shoppingList.Fills, 2);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
    const TIngredient *flour = list.Items(0);
    EXPECT_EQ(flour->Name(), QStringLiteral("Mehl"));
    EXPECT_EQ(flour->Form(), QStringLiteral("Type 405"));
    EXPECT_EQ(flour->Group(), QStringLiteral("Backwaren"));
    EXPECT_EQ(flour->Dealer(), QStringLiteral("Aldi"));
    // A favourite has no amount or unit, so the shopping entry gets zero and an empty unit.
    EXPECT_EQ(flour->Amount(), 0.0);
    EXPECT_EQ(flour->Unit(), QString());
    // The entries follow the selection order, Mehl then Milch, repeated, so Milch is at index 1
    // and 3.
    EXPECT_EQ(list.Items(1)->Name(), QStringLiteral("Milch"));
    EXPECT_EQ(list.Items(3)->Name(), QStringLiteral("Milch"));

    // A hidden window is left for its next showing; Ctrl+Enter needs exactly one favourite.
    shoppingList.Visible = false;
    // With two rows still selected, Ctrl+Return adds nothing and the count stays at four.
    QTest::keyClick(&ControlNamed<QTreeView>(*dialog, "vtFavorites"), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(list.Count(), 4);
    select({1});
    QTest::keyClick(&ControlNamed<QTreeView>(*dialog, "vtFavorites"), Qt::Key_Return, Qt::ControlModifier);
    // With one row selected, Ctrl+Return adds it, but the fill count stays at two because the list
    // reports itself hidden.
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(shoppingList.Fills, 2);
}

TEST_F(FavoritesDlgTest, HeaderClicksSortWithoutRegardToCaseAndReverseTheSortColumn)
{
    // The lowercase brot sorts between Apfel and Zucker only because case is ignored.
    open({favorite("brot", "", "Zutaten", "Lidl"), favorite("Apfel", "", "obst", "aldi"),
          favorite("Zucker", "", "Backwaren", "")});
    EXPECT_EQ(names(), (QStringList{"Apfel", "brot", "Zucker"})) << "by name at first";
    QHeaderView *header = ControlNamed<QTreeView>(*dialog, "vtFavorites").header();
    // Clicks 10 pixels into a header section at half the header height.
    const auto clickColumn = [header](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    };
    // Clicking the column that is already sorted reverses it to descending.
    clickColumn(FavName);
    EXPECT_EQ(names(), (QStringList{"Zucker", "brot", "Apfel"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // A new column sorts ascending: Backwaren, obst, Zutaten gives Zucker, Apfel, brot.
    clickColumn(FavGroup);
    EXPECT_EQ(names(), (QStringList{"Zucker", "Apfel", "brot"}));
    EXPECT_EQ(header->sortIndicatorSection(), int(FavGroup));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // The empty dealer sorts first, then aldi before Lidl, which gives the same order as the group
    // column.
    clickColumn(FavDealer);
    EXPECT_EQ(names(), (QStringList{"Zucker", "Apfel", "brot"}));
    ControlNamed<QPushButton>(*dialog, "btnClose").click();
    // The file is written in the order the rows currently show, not in the order they were loaded.
    EXPECT_EQ(fileBytes(), QByteArray("; NoTitle\r\n\r\n[Favorites]\r\nZucker;=Backwaren;\r\nApfel;=obst;aldi\r\n"
                                      "brot;=Zutaten;Lidl\r\n"))
        << "the file takes the order of the rows";
}

TEST_F(FavoritesDlgTest, RowsKnowTheirDealerAndGroupAndShowTheirPictures)
{
    // Names compare without regard to case, the last of equal ones wins.
    data.Dealers().AddNamed(QStringLiteral("ALDI"));
    QImage logo(16, 16, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // Items(1) is the later ALDI, which gets the red logo; the dealer images are rebuilt after the
    // logo is set so the pictures include it.
    data.Dealers().Items(1)->SetLogo(logo);
    data.RebuildDealerImages();
    TFoodGroup *fruit = data.FoodGroups().Add();
    fruit->SetName(QStringLiteral("Obst"));
    open({favorite("Apfel", "", "obst", "aldi"), favorite("Brot", "", "Kuchen", "Edeka")});
    // The fatal model tester aborts as soon as the favourites model breaks a model rule while the
    // test runs.
    QAbstractItemModelTester tester(&dialog->Tree(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const TNodeData *apple = NodeDataOf(dialog->Tree().index(0, 0));
    ASSERT_NE(apple, nullptr);
    // Apple's aldi and obst match the second dealer, ALDI, and the second group, Obst, only when
    // compared without case; bread's Edeka and Kuchen match nothing, which gives -1 below.
    EXPECT_EQ(apple->ExtraIndex, 1);
    EXPECT_EQ(apple->ImageIndex, 1);
    EXPECT_EQ(apple->Kind, 1);
    EXPECT_EQ(apple->FieldCodes[FavDealer], 58);
    EXPECT_EQ(apple->FieldCodes[FavName], 43);
    const TNodeData *bread = NodeDataOf(dialog->Tree().index(1, 0));
    EXPECT_EQ(bread->ExtraIndex, -1);
    EXPECT_EQ(bread->ImageIndex, -1);

    const QVariant dealerPicture = dialog->Tree().index(0, FavDealer).data(Qt::DecorationRole);
    ASSERT_TRUE(dealerPicture.canConvert<QPixmap>());
    // The red centre pixel shows that the dealer picture comes from ALDI's logo, the one that wins
    // among equal names.
    EXPECT_EQ(dealerPicture.value<QPixmap>().toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_TRUE(dialog->Tree().index(0, FavGroup).data(Qt::DecorationRole).canConvert<QPixmap>());
    // Unmatched dealers and groups have no decoration, and the name column never has one.
    EXPECT_FALSE(dialog->Tree().index(1, FavDealer).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(dialog->Tree().index(1, FavGroup).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(dialog->Tree().index(0, FavName).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(dialog->Tree().headerData(FavForm, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Form"));
    EXPECT_EQ(ControlNamed<QTreeView>(*dialog, "vtFavorites").editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(FavoritesDlgTest, InsOpensTheItemDialogAndHelpHasItsTopic)
{
    QStringList topics;
    // The help router is replaced by a pair that reports help as available and records each
    // requested topic; it is reset at the end.
    HelpRouter() = {[] { return true; }, [&topics](const QString &topic) { topics << topic; }};
    open();
    answerItemDialog(favorite("Salz"));
    // Insert in the tree opens the item dialog just like the Add button.
    QTest::keyClick(&ControlNamed<QTreeView>(*dialog, "vtFavorites"), Qt::Key_Insert);
    EXPECT_EQ(names(), (QStringList{"Salz"}));
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_EQ(topics, (QStringList{"Dlg_Favorites"}));
    HelpRouter() = {};
}

TEST_F(FavoritesDlgTest, TheWindowSlotShowsTheFileWithTheAddedFavouritesAndSavesThem)
{
    ASSERT_TRUE(SaveFavoritesFile(FavoritesFile(), {favorite("Milch")}));
    // The returned scope is kept until the test ends so that the registered slot stays set.
    const TWindowSlotScope registered = RegisterFavoritesWindows(WindowSlots());
    ASSERT_TRUE(PlanSlots().ShowFavorites);
    QStringList shown;
    ModalTesting::whenShown<TFavoritesDlg>([&shown](TFavoritesDlg &favorites) {
        for (const TShoppingItem &item : favorites.Tree().Items())
            shown << item.Name;
        ControlNamed<QPushButton>(favorites, "btnClose").click();
    });
    // The slot shows the file's Milch together with the two passed favourites, sorted by name, and
    // closing saves all three in that order, so Zucker is last.
    PlanSlots().ShowFavorites({favorite("Zucker", "", "Backwaren", "Aldi"), favorite("Brot")}, nullptr);
    EXPECT_EQ(shown, (QStringList{"Brot", "Milch", "Zucker"}));
    const std::vector<TShoppingItem> saved = LoadFavoritesFile(FavoritesFile());
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(fieldsOf(saved[2]), (QStringList{"Zucker", "", "Backwaren", "Aldi"}));
}
