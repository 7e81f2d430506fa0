/*
 * Tests the recipe commands of the main window by triggering their menu actions against a small
 * store built in SetUp. Each test calls start(), marks rows in the recipe tree with select(), and
 * arms answers on prompts before run() triggers an action by name. Afterwards it checks the
 * recipes, the groups, the tree and what prompts recorded. Commands that need a dialog get a
 * lambda through TestSlots().Fill, and without one those commands are disabled. SetUp clears the
 * modified flag, so RecipeDBModified() reflects only what a command changed.
 */
#include "MainWindowScope.h"
#include "PdfPrinting.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "model/FoodTypes.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/RecipeTypes.h"
#include "store/Data.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/slots/DietSlots.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QFile>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

#include <memory>

namespace {

using Node = TRecipeTreeModel::Node;

// "Backen" is the main group of "Apfelkuchen" (kind "Kuchen") and "Aal";
// "Brot" has the main group "Vorrat" and belongs to "Backen" too.
struct RecipeCommandsTest : ::testing::Test, TMainWindowScope {
    // Filled by SetUp from data's Add calls; the tests use them to find rows and to check results.
    TRecipeGroup *baking = nullptr;
    TRecipeGroup *stock = nullptr;
    TRecipe *apple = nullptr;
    TRecipe *eel = nullptr;
    TRecipe *bread = nullptr;

    // Groups are made before recipes because addRecipe takes them, and the kind is keyed by the
    // group name "Backen".
    void SetUp() override
    {
        baking = data.RecipeGroups().Add();
        baking->SetName(QStringLiteral("Backen"));
        stock = data.RecipeGroups().Add();
        stock->SetName(QStringLiteral("Vorrat"));
        apple = addRecipe("Apfelkuchen", {baking});
        apple->AddGroupKind(QStringLiteral("Backen"), QStringLiteral("Kuchen"));
        eel = addRecipe("Aal", {baking});
        // The order of the groups matters: stock comes first, and the tests treat it as bread's
        // main group.
        bread = addRecipe("Brot", {stock, baking});
        // The link is what mItemRezLinkOeffnen opens, and it lets bread pass a filter that asks
        // for a link.
        bread->SetLink(QStringLiteral("https://example.org"));
        // Cleared last, so building the store is not counted as a change by tests that check
        // RecipeDBModified().
        data.Recipes().SetModified(false);
    }
    // Adds the recipe to data and adds the groups in the given order, so the first one becomes its
    // main group.
    TRecipe *addRecipe(const char *name, std::initializer_list<TRecipeGroup *> groups)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(QString::fromUtf8(name));
        for (TRecipeGroup *group : groups)
            recipe->AddGroup(group);
        return recipe;
    }
    // These helpers search the current tree on each call and give nullptr for anything with no
    // row, such as a recipe the filter hides.
    [[nodiscard]] Node *groupRow(const TRecipeGroup *group) const { return list().Model().FindGroupNode(group); }
    // This row exists only while some recipe in "Backen" has the kind "Kuchen"; after SetUp that
    // is apple alone.
    [[nodiscard]] Node *kindRow() const { return list().Model().FindKindNode(groupRow(baking), QStringLiteral("Kuchen")); }
    [[nodiscard]] Node *recipeRow(const TRecipe *recipe) const { return list().Model().FindRecipeNode(recipe); }
    // The first node gets the focus, which commands treat as the current row; then every node is
    // added to the selection as a whole row. At least one node is needed, because the first is
    // dereferenced.
    void select(std::initializer_list<Node *> nodes)
    {
        list().FocusNode(*nodes.begin());
        for (Node *node : nodes)
            list().selectionModel()->select(list().Model().IndexOf(node),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Runs a command as its menu would; its state follows the selection made.
    void run(const char *name)
    {
        QAction *command = action(name);
        // A failed assertion here returns from run only, so the calling test goes on and its later
        // checks fail as well.
        ASSERT_TRUE(command->isEnabled()) << name;
        command->trigger();
    }
    // A deleted recipe is no longer found, so IndexOf gives a negative value.
    [[nodiscard]] bool exists(const TRecipe *recipe) const { return data.Recipes().IndexOf(recipe) >= 0; }
    [[nodiscard]] QString lastMessage() const
    {
        // This gives an empty string when nothing was asked, so a case that expects no question
        // compares equal to QString().
        return prompts.Asked().isEmpty() ? QString() : prompts.Asked().back().Text;
    }
};

// Rows is "recipe", "group" or "kind", and anything else marks the baking group together with
// bread. An empty Word means that no question is expected. The flags say which recipes must be
// gone afterwards.
struct DeleteCase {
    const char *Rows;
    const char *Word;
    bool AppleGone, EelGone, BreadGone, HiddenGone;
};

struct RecipeDeleteTest : RecipeCommandsTest, ::testing::WithParamInterface<DeleteCase> {};

TEST_P(RecipeDeleteTest, AsksByWhatIsSelected)
{
    const DeleteCase &c = GetParam();
    // The filter hides this one; the group row stands for it all the same.
    TRecipe *hidden = addRecipe("Geheim", {baking});
    // A rating of 9 is above the filter's maximum of 5, so Geheim gets no row once the filter is
    // active.
    hidden->SetRating(9);
    data.Recipes().Filter()->SetMinRating(0);
    data.Recipes().Filter()->SetMaxRating(5);
    data.Recipes().Filter()->SetActive(true);
    start();
    ASSERT_EQ(recipeRow(hidden), nullptr);
    const QString rows = QString::fromLatin1(c.Rows);
    if (rows == QLatin1String("recipe"))
        select({recipeRow(eel)});
    else if (rows == QLatin1String("group"))
        select({groupRow(baking)});
    else if (rows == QLatin1String("kind"))
        select({kindRow()});
    else
        select({groupRow(baking), recipeRow(bread)});
    // The question is built only when Word has a first character. For example, "Gruppen" gives the
    // delete question that names groups.
    const QString question = *c.Word ? QStringLiteral("Möchten Sie wirklich alle markierten %1 löschen?")
                                           .arg(QString::fromUtf8(c.Word))
                                     : QString();
    // Yes is armed only when a question is expected; deleting a single recipe asks nothing, and
    // lastMessage() stays empty.
    if (!question.isEmpty())
        prompts.Answer(TModalResult::mrYes);
    run("mItemRezLoeschen");
    EXPECT_EQ(lastMessage(), question);
    EXPECT_EQ(!exists(apple), c.AppleGone);
    EXPECT_EQ(!exists(eel), c.EelGone);
    EXPECT_EQ(!exists(bread), c.BreadGone);
    EXPECT_EQ(!exists(hidden), c.HiddenGone);
    EXPECT_NE(data.RecipeGroups().IndexOf(baking), -1) << "the group itself stays";
}

// Worked through: a recipe row deletes eel only; the group row deletes apple, eel and the hidden
// one, but not bread, whose main group is stock; the kind row deletes apple; group plus bread
// deletes all four. The Rows text names each instance.
INSTANTIATE_TEST_SUITE_P(Rows, RecipeDeleteTest,
                         ::testing::Values(DeleteCase{"recipe", "", false, true, false, false},
                                           DeleteCase{"group", "Gruppen", true, true, false, true},
                                           DeleteCase{"kind", "Datensätze", true, false, false, false},
                                           DeleteCase{"both", "Datensätze", true, true, true, true}),
                         [](const auto &info) { return std::string(info.param.Rows); });

TEST_F(RecipeCommandsTest, DeleteStopsOnNo)
{
    start();
    select({groupRow(baking)});
    // Answering No stops the command, so all three recipes from SetUp remain.
    prompts.Answer(TModalResult::mrNo);
    run("mItemRezLoeschen");
    EXPECT_EQ(data.Recipes().Count(), 3);
}

TEST_F(RecipeCommandsTest, GroupAndKindRemoval)
{
    start();
    select({kindRow()});
    // Deleting the kind clears apple's kind in "Backen" and leaves the focus on apple.
    run("mItemRezGattungLoeschen");
    EXPECT_TRUE(apple->GroupKind(QStringLiteral("Backen"), false).isEmpty());
    EXPECT_EQ(list().GetFocusedRecipe(), apple);

    // Renaming a kind to nothing does the same.
    apple->SetGroupKind(QStringLiteral("Backen"), QStringLiteral("Torte"));
    // The kind changed outside the tree, so the list is refilled and expanded before the "Torte"
    // row is looked up.
    window->FillRecipeList(false);
    list().expandAll();
    select({list().Model().FindKindNode(groupRow(baking), QStringLiteral("Torte"))});
    // OK with empty text renames the kind to nothing, which removes it as the delete command does.
    prompts.Answer(TModalResult::mrOk, QString());
    run("mItemRezBearbeiten");
    EXPECT_EQ(prompts.Asked().back().Caption, QStringLiteral("Gattung umbenennen"));
    EXPECT_TRUE(apple->GroupKind(QStringLiteral("Backen"), false).isEmpty());

    select({groupRow(baking)});
    // The delete-kind command is hidden while a group row is marked.
    EXPECT_FALSE(action("mItemRezGattungLoeschen")->isVisible());
    run("mItemRezGruppeLoeschen");
    EXPECT_EQ(data.RecipeGroups().IndexOf(baking), -1);
    EXPECT_EQ(data.Recipes().Count(), 3) << "the recipes stay";
    // The single record is the rename prompt from above, so deleting the group asked nothing.
    EXPECT_TRUE(prompts.Asked().size() == 1) << "no question";
    EXPECT_TRUE(data.RecipeDBModified());
}

TEST_F(RecipeCommandsTest, EditRefillsOnlyWhenTheGroupsChanged)
{
    std::function<void(TRecipe &)> change;
    // The edit slot runs whatever change holds at that moment and reports success, so each run
    // below makes a different edit.
    TestSlots().Fill(RecipeSlots().EditExisting, [&change](TRecipe *recipe, TRecipeGroup *) {
        change(*recipe);
        return true;
    });
    start();
    select({recipeRow(eel)});
    // The node is kept to compare pointers: after a rename alone, the same node must still stand
    // for eel, so the tree was only re-sorted.
    Node *row = recipeRow(eel);
    change = [](TRecipe &recipe) { recipe.SetName(QStringLiteral("Zander")); };
    run("mItemRezBearbeiten");
    EXPECT_EQ(recipeRow(eel), row) << "re-sorted, the rows kept";

    // A change of groups is the case that refills the list, and the focus and the selection must
    // come back to eel.
    change = [this](TRecipe &recipe) { recipe.AddGroup(stock); };
    run("mItemRezBearbeiten");
    EXPECT_NE(list().Model().FindGroupNode(stock), nullptr);
    EXPECT_EQ(list().GetFocusedRecipe(), eel);
    Node *focused = list().SelectedNodes().front();
    EXPECT_EQ(list().Model().RecipeOf(focused), eel);
}

TEST_F(RecipeCommandsTest, NewRecipeHiddenByTheFilterGetsNoRow)
{
    TRecipeGroup *preset = nullptr;
    QString presetKind;
    // Records the preset group and kind, then adds a recipe; when copying, it takes the source
    // recipe's name.
    TestSlots().Fill(RecipeSlots().CreateNew, [&](TRecipeGroup *group, const QString &kind, TRecipe *copyFrom) {
        preset = group;
        presetKind = kind;
        TRecipe *added = data.Recipes().Add();
        added->SetName(copyFrom ? copyFrom->Name() : QStringLiteral("Neu"));
        return added;
    });
    // With this filter only bread, which has a link, is shown; the new recipe has none.
    data.Recipes().Filter()->SetHasLink(true);
    data.Recipes().Filter()->SetActive(true);
    start();
    select({recipeRow(bread)});
    run("mItemRezNeu");
    EXPECT_EQ(data.Recipes().Count(), 4);
    // The new recipe is preset with bread's main group, stock, not with "Backen".
    EXPECT_EQ(preset, stock);
    // Items(3) is the fourth recipe, the one just created, and the filter gives it no row.
    EXPECT_EQ(recipeRow(data.Recipes().Items(3)), nullptr);

    data.Recipes().Filter()->SetActive(false);
    window->FillRecipeList(false);
    list().expandAll();
    select({recipeRow(apple)});
    // Duplicating apple passes on its kind "Kuchen", and the focus moves to the copy, Items(4).
    run("mItemRezDuplizieren");
    EXPECT_EQ(presetKind, QStringLiteral("Kuchen"));
    EXPECT_EQ(list().GetFocusedRecipe(), data.Recipes().Items(4));
}

TEST_F(RecipeCommandsTest, CommandsWithoutTheirSlotsAreOff)
{
    start();
    select({recipeRow(apple)});
    // No slots are filled in this test, so every command that depends on one is disabled; deleting
    // needs none.
    for (const char *name : {"mItemRezNeu", "mItemRezBearbeiten", "mItemRezDuplizieren", "mItemRezDrucken",
                             "mItemRezTypen", "mItemRezEigManuell", "mItemRezPersHinzufuegen"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    EXPECT_TRUE(action("mItemRezLoeschen")->isEnabled());
    EXPECT_FALSE(action("mItemRezBenutzer")->isVisible());
}

TEST_F(RecipeCommandsTest, GroupItemsToggleAndNoneClears)
{
    start();
    // The group menu is installed after start(), and its entries are rebuilt when it opens.
    window->SetAttributeMenu(TAttributeMenu::RecipeGroup, data.BuildGroupMenu(true));
    select({recipeRow(bread)});
    auto *menu = window->findChild<QMenu *>(QStringLiteral("mItemRezGruppe"));
    // Opening the menu sets the ticks from the marked recipe, so it is emitted after every change
    // of selection.
    Q_EMIT menu->aboutToShow();
    // Entry 0 is "none", and the groups follow in list order, so baking's entry is at 1 plus its
    // index.
    QAction *bakingItem = menu->actions().at(1 + data.RecipeGroups().IndexOf(baking));
    ASSERT_TRUE(bakingItem->isChecked());
    // Triggering a ticked group takes it away from bread and leaves its other group, stock.
    bakingItem->trigger();
    EXPECT_FALSE(bread->HasGroup(baking));
    EXPECT_TRUE(bread->HasGroup(stock));

    select({recipeRow(apple)});
    Q_EMIT menu->aboutToShow();
    // The "none" entry removes every group and, with them, every kind.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(apple->GroupCount(), 0);
    EXPECT_TRUE(apple->GroupKinds().isEmpty());
}

// A name with "&" is a mnemonic sign in the menu's caption, not in the name.
TEST_F(RecipeCommandsTest, OriginItemsTickTheRecipesOriginAndAssignIt)
{
    TOrigin *italy = data.Origins().Add();
    italy->SetName(QStringLiteral("Italien"));
    TOrigin *trinidad = data.Origins().Add();
    trinidad->SetName(QStringLiteral("Trinidad & Tobago"));
    apple->SetOrigin(italy);
    start();
    // There are three entries: "none" first, then Italien and Trinidad & Tobago in the order they
    // were added.
    window->SetAttributeMenu(TAttributeMenu::RecipeOrigin, data.BuildOriginMenu(true));
    select({recipeRow(apple)});
    auto *menu = window->findChild<QMenu *>(QStringLiteral("mItemRezLand"));
    // Opened as the user opens it: the entries as they are then.
    const auto opened = [menu] {
        Q_EMIT menu->aboutToShow();
        return menu->actions();
    };
    ASSERT_EQ(opened().size(), 3);
    EXPECT_TRUE(opened().at(1)->isChecked());
    EXPECT_FALSE(opened().at(2)->isChecked());
    opened().at(2)->trigger();
    EXPECT_EQ(apple->Origin(), trinidad);
    // Reopening the menu shows the new origin ticked, so the ticks come from the recipe and not
    // from the last click.
    EXPECT_TRUE(opened().at(2)->isChecked());
    opened().at(0)->trigger();
    EXPECT_EQ(apple->Origin(), nullptr);
    EXPECT_TRUE(opened().at(0)->isChecked());
}

// A kind is stored after its group's name on one line: every box it is typed
// into takes as much as fits beside the longest group name, and that is kept.
TEST_F(RecipeCommandsTest, TypedKindsTakeWhatFitsBesideAnyGroupName)
{
    // A group name of the full NameWidth leaves the least room for a kind.
    const QString longGroup(TRecipeGroup::NameWidth, QLatin1Char('G'));
    stock->SetName(longGroup);
    TRecipe *soup = addRecipe("Suppe", {stock});
    // No kind yet: the kind box takes a typed one.
    apple->DeleteGroupKind(QStringLiteral("Backen"));
    start();
    // The expected stored kind is exactly KindWidth copies of the letter that was typed.
    const auto kept = [](char letter) { return QString(TRecipe::KindWidth, QLatin1Char(letter)); };
    const auto soupKind = [&] { return soup->GroupKind(longGroup, false); };
    // The order of the boxes matters. The first stores 'a' on soup. The second finds that kind's
    // row and renames it to 'b'. The third adds a new kind 'c' from the group row, and its check
    // looks for that row.
    const struct {
        const char *command;
        char letter;
        std::function<Node *()> row;
        std::function<QString()> stored;
    } boxes[] = {
        {"mItemRezGattung", 'a', [&] { return recipeRow(soup); }, soupKind},
        {"mItemRezBearbeiten", 'b', [&] { return list().Model().FindKindNode(groupRow(stock), kept('a')); }, soupKind},
        {"mItemLstNeuGattung", 'c', [&] { return groupRow(stock); },
         [&] { return list().Model().FindKindNode(groupRow(stock), kept('c')) ? kept('c') : QString(); }},
    };
    for (const auto &box : boxes) {
        SCOPED_TRACE(box.command);
        // Cleared so that the size check below counts only this box's prompt.
        prompts.Clear();
        // Expanded again, because the kind row made by the box before must be found in the tree.
        list().expandAll();
        Node *row = box.row();
        ASSERT_NE(row, nullptr);
        select({row});
        // Typing 300 letters is far beyond the limit, so the stored kind shows the cut.
        prompts.Answer(TModalResult::mrOk, QString(300, QLatin1Char(box.letter)));
        run(box.command);
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().back().Width, TRecipe::KindWidth);
        EXPECT_EQ(box.stored(), kept(box.letter));
    }
    // Worked through: the stored line is the group name, one separator and the kind, so NameWidth
    // plus 1 plus KindWidth must equal LongTextWidth.
    EXPECT_EQ(longGroup.size() + 1 + TRecipe::KindWidth, TRecipe::LongTextWidth) << "the line holds it whole";
}

TEST_F(RecipeCommandsTest, KindBoxOffersExistingKindsOrTakesATypedOne)
{
    start();
    select({recipeRow(eel)});
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Kuchen"));
    // eel's main group "Backen" already has the kind "Kuchen", so the box offers that list and
    // cannot be edited.
    run("mItemRezGattung");
    const TPromptRecord &asked = prompts.Asked().back();
    EXPECT_EQ(asked.Caption, QStringLiteral("Rezeptgattung ändern"));
    EXPECT_FALSE(asked.Editable);
    EXPECT_EQ(asked.Items, QStringList{QStringLiteral("Kuchen")});
    EXPECT_EQ(eel->GroupKind(QStringLiteral("Backen"), false), QStringLiteral("Kuchen"));

    // With no other recipe in a group, nothing is offered, and the box takes the typed kind for
    // bread's main group, Vorrat.
    apple->ClearGroups();
    eel->ClearGroups();
    window->FillRecipeList(false);
    list().expandAll();
    select({recipeRow(bread)});
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Brotsorte"));
    run("mItemRezGattung");
    EXPECT_TRUE(prompts.Asked().back().Items.isEmpty());
    EXPECT_EQ(bread->GroupKind(QStringLiteral("Vorrat"), false), QStringLiteral("Brotsorte"));
}

TEST_F(RecipeCommandsTest, TypesDialogStartsFromTheLastMarkedRecipe)
{
    // Rows in name order: "Aal", then "Apfelkuchen", the last marked one.
    eel->SetTypes(TRecipeTypes::fromBits(0b001));
    apple->SetTypes(TRecipeTypes::fromBits(0b110));
    TRecipeSetRequest shown;
    std::function<void(TRecipeSetRequest &)> answer = [](TRecipeSetRequest &) {};
    // The slot keeps a copy of the request as it was shown, then lets answer change it.
    TestSlots().Fill(RecipeSlots().EditRecipeTypes, [&](TRecipeSetRequest &request, QWidget *) {
        shown = request;
        answer(request);
        return true;
    });
    start();
    // The dialog starts from apple's types because apple is the last marked row in name order, not
    // because it has the focus.
    select({recipeRow(apple), recipeRow(eel)});
    run("mItemRezTypen");
    EXPECT_EQ(shown.Action, TSetAction::Replace);
    EXPECT_EQ(shown.Bits, 0b110);
    EXPECT_EQ(eel->Types().bits(), 0b110) << "OK unchanged gives all the shown types";

    // Adding zero bits is the case where an accepted dialog must leave every recipe as it was.
    answer = [](TRecipeSetRequest &request) {
        request.Bits = 0;
        request.Action = TSetAction::Add;
    };
    eel->SetTypes(TRecipeTypes::fromBits(0b001));
    run("mItemRezTypen");
    EXPECT_EQ(eel->Types().bits(), 0b001) << "adding nothing changes nothing";
    EXPECT_EQ(apple->Types().bits(), 0b110);
}

TEST_F(RecipeCommandsTest, AllergensAndPersons)
{
    TAllergensRequest shown;
    // The allergen slot keeps what it was shown and answers by adding bit 0b1.
    TestSlots().Fill(FoodSlots().EditAllergens, [&](TAllergensRequest &request, QWidget *) {
        shown = request;
        request.Allergens = 0b1;
        request.Action = TSetAction::Add;
        return true;
    });
    int chosen = 0;
    TestSlots().Fill(DietSlots().ChoosePerson, [&chosen](QString &person, QWidget *) {
        ++chosen;
        person = QStringLiteral("Anna");
        return true;
    });
    apple->SetAllergens(TAllergens::fromBits(0b100));
    start();
    select({recipeRow(apple), recipeRow(eel)});
    run("mItemRezAllManuell");
    // The dialog shows apple's 0b100 with Replace. After the Add, apple has 0b100 | 0b1 = 0b101
    // and eel has 0b1.
    EXPECT_EQ(shown.Allergens, 0b100);
    EXPECT_EQ(shown.Action, TSetAction::Replace);
    EXPECT_EQ(apple->Allergens().bits(), 0b101);
    EXPECT_EQ(eel->Allergens().bits(), 0b1);

    // With no person assigned, removal gives a message and never calls ChoosePerson, so chosen
    // stays 0.
    run("mItemRezPersEntfernen");
    EXPECT_EQ(lastMessage(), QStringLiteral("Keinem der ausgewählten Rezepte ist eine Person zugewiesen."));
    EXPECT_EQ(chosen, 0);
    run("mItemRezPersHinzufuegen");
    EXPECT_EQ(apple->Persons(), QStringLiteral("Anna"));
    run("mItemRezPersEntfernen");
    EXPECT_TRUE(eel->Persons().isEmpty());
    // Adding and then removing each asked for a person once.
    EXPECT_EQ(chosen, 2);
}

TEST_F(RecipeCommandsTest, SourceIsCutAndTheBookMarkFollows)
{
    start();
    select({groupRow(baking)});
    // The source of 100 characters is cut to 80. Only recipes whose main group is baking get it,
    // which leaves bread out.
    prompts.Answer(TModalResult::mrOk, QString(100, QLatin1Char('q')));
    run("mItemRezQuelle");
    EXPECT_EQ(prompts.Asked().back().Caption, QStringLiteral("Rezeptquelle ändern"));
    for (const TRecipe *recipe : {apple, eel})
        EXPECT_EQ(recipe->Source().size(), 80);
    EXPECT_TRUE(bread->Source().isEmpty()) << "listed under its main group only";
    apple->SetPublic(false);
    eel->SetPublic(false);
    select({recipeRow(apple)});
    // The recipe book mark is switched on for the marked recipe only.
    run("mItemRezRezeptbuch");
    EXPECT_TRUE(apple->Public());
    EXPECT_FALSE(eel->Public());
}

TEST_F(RecipeCommandsTest, LinkOpensThroughThePromptService)
{
    start();
    select({recipeRow(bread)});
    run("mItemRezLinkOeffnen");
    EXPECT_EQ(prompts.OpenedLinks(), QStringList{QStringLiteral("https://example.org")});
}

TEST_F(RecipeCommandsTest, PrintingGoesToTheViewerOrToThePrinter)
{
    int exported = 0;
    // The export slot puts the recipe name into the document and counts its calls.
    TestSlots().Fill(DocumentSlots().ExportRecipeDocument, [&exported](TRecipe *recipe, QTextDocument &document, TPicturesLeftOut &, QWidget *) {
        ++exported;
        document.setPlainText(recipe->Name());
        return true;
    });
    TPrintRequest asked;
    // Accepting with SetLastUsed set is what stamps the recipe's last-used time.
    TestSlots().Fill(DocumentSlots().AskPrint, [&asked](TPrintRequest &request, QWidget *) {
        asked = request;
        request.SetLastUsed = true;
        return true;
    });
    const QString pdf = TestEnvironment::makeTempFolder(QStringLiteral("print")) + QStringLiteral("/rezept.pdf");
    // The printed text is read back from this file below through PdfText.
    PrintToPdf(data, pdf);
    start();
    select({recipeRow(apple)});
    run("mItemRezDrucken");
    EXPECT_TRUE(asked.OfferLastUsed);
    EXPECT_GT(apple->LastUsed(), 0.0);
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Apfelkuchen")));

    // Once the recipe text counts as shown, printing goes to the viewer's print slot, so the
    // export count stays at 1.
    TestSlots().Fill(RecipeSlots().RecipeTextShown, [] { return true; });
    int viewerPrinted = 0;
    TestSlots().Fill(RecipeSlots().PrintRecipeText, [&viewerPrinted] { ++viewerPrinted; });
    run("mItemRezDrucken");
    RecipeSlots().RecipeTextShown = nullptr;
    EXPECT_EQ(viewerPrinted, 1);
    EXPECT_EQ(exported, 1);
}

} // namespace
