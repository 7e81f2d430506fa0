/*
 * GoogleTest cases that drive the recipe editor's side-dish list "lbSupplements" through its tool
 * buttons, actions, keys and mouse, then check the list texts, each entry's SideDishRecipeID, the
 * Modified flag, which actions are enabled, and what FormToRecipe writes back. The
 * SideDishCommands fixture adds parts to the recipe before Open() loads them, and its helpers read
 * and select rows of the opened editor. Dialogs and prompts are answered ahead of time: a
 * ModalTesting::whenShown handler or a prompts.Answer call must come before the action that opens
 * them. Recipe links reach the shell only through slots recorded in slotCalls or filled through
 * TestSlots.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RecipeListsFixture.h"
#include "TestSlots.h"

#include "controls/QZLabel.h"
#include "model/IngredientList.h"
#include "recipes/RecipePickList.h"
#include "recipes/SideDishList.h"
#include "recipes/SupplementDlg.h"
#include "util/slots/PlanSlots.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The helpers look the list up in the current editor on every call, so they work only after Open()
// and always see the list of the last opened editor.
struct SideDishCommands : RecipeListsFixture {
    // A side dish of the recipe: a linked recipe, or a free title.
    void AddSideDish(const TRecipe *linked, const QString &title = {})
    {
        // A linked part takes the linked recipe's Name as its title and ignores the title
        // argument; a free part keeps the title with a null recipe.
        TRecipePart *part = recipe->AddPart();
        part->SetRecipe(linked);
        part->SetTitle(linked ? linked->Name() : title);
    }

    [[nodiscard]] QListWidgetItem *Entry(int row) const { return ControlNamed<QListWidget>(*editor, "lbSupplements").item(row); }
    // Returns the entry texts in row order, so a test can compare the whole list in one assertion.
    [[nodiscard]] QStringList Entries() const
    {
        QStringList texts;
        for (int row = 0; row < ControlNamed<QListWidget>(*editor, "lbSupplements").count(); ++row)
            texts << Entry(row)->text();
        return texts;
    }
    // Clears the old selection first, so only the given rows end up selected; rows must not be
    // empty, because the first row is read to become the current item.
    void Select(std::initializer_list<int> rows) const
    {
        ControlNamed<QListWidget>(*editor, "lbSupplements").clearSelection();
        for (const int row : rows)
            Entry(row)->setSelected(true);
        // NoUpdate moves the current item without touching the selection built above.
        ControlNamed<QListWidget>(*editor, "lbSupplements").setCurrentItem(Entry(*rows.begin()), QItemSelectionModel::NoUpdate);
    }

    // The next side-dish dialog takes a typed name, or the recipe of that identifier.
    static void AnswerName(const QString &name)
    {
        // Sets up only the next TSupplementDlg to be shown, so it must run before the action that
        // opens the dialog; the typed name is entered before rbName is checked and OK is clicked.
        ModalTesting::whenShown<TSupplementDlg>([name](TSupplementDlg &dialog) {
            ControlNamed<QLineEdit>(dialog, "editName").setText(name);
            ControlNamed<QRadioButton>(dialog, "rbName").setChecked(true);
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
    }
    static void AnswerRecipe(TItemID id)
    {
        // Checks rbRecipe before picking the recipe by identifier, then confirms with OK.
        ModalTesting::whenShown<TSupplementDlg>([id](TSupplementDlg &dialog) {
            ControlNamed<QRadioButton>(dialog, "rbRecipe").setChecked(true);
            dialog.SelectRecipe(id);
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
    }
};

// A new dialog starts with rbName checked, and its label shows the caption "Kuchen" set up by the
// fixture; the typed name becomes an entry with NoID.
TEST_F(SideDishCommands, ATypedSideDishIsStoredWithoutRecipe)
{
    recipe->AddGroup(sweets);
    Open();
    ModalTesting::whenShown<TSupplementDlg>([](TSupplementDlg &dialog) {
        EXPECT_EQ(ControlNamed<TQZLabel>(dialog, "lblRecipeName").Caption(), QStringLiteral("Kuchen"));
        EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbName").isChecked());
        ControlNamed<QLineEdit>(dialog, "editName").setText(QStringLiteral("Salat"));
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ControlNamed<QToolButton>(*editor, "sbAddSupplement").click();
    ASSERT_EQ(Entries(), QStringList{"Salat"});
    EXPECT_EQ(SideDishRecipeID(*Entry(0)), NoID);
    EXPECT_TRUE(editor->Modified());
    Select({0});
    // A free entry has no recipe to show, so only editing is offered.
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeilRezeptAnzeigen)->isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeilBearbeiten)->isEnabled());

    // A blank name and Cancel add nothing.
    AnswerName(QStringLiteral("  "));
    // Both answers are queued before their trigger: the first gives a blank name, the second
    // cancels. The list still holding only "Salat" shows that neither added an entry.
    editor->Action(TRecEditAction::MItemBeilNeu)->trigger();
    ModalTesting::whenShown<TSupplementDlg>(
        [](TSupplementDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnCancel").click(); });
    editor->Action(TRecEditAction::MItemBeilNeu)->trigger();
    EXPECT_EQ(Entries(), QStringList{"Salat"});

    // FormToRecipe turns each entry back into a part; a free entry gives a null recipe and NoID.
    editor->FormToRecipe(recipe);
    ASSERT_EQ(recipe->PartCount(), 1);
    EXPECT_EQ(recipe->GetPart(0)->Title(), QStringLiteral("Salat"));
    EXPECT_EQ(recipe->GetPart(0)->Recipe(), nullptr);
    EXPECT_EQ(recipe->GetPart(0)->RecipeID(), NoID);
}

// The linked name contains '|'. The test checks that the link survives the way from the dialog
// into the list, into the recipe part, and back into a freshly opened editor.
TEST_F(SideDishCommands, ARecipeWithTheOldSeparatorInItsNameStaysLinked)
{
    TRecipe *ab = data.Recipes().Add();
    ab->SetName(QStringLiteral("A|B"));
    Open();
    AnswerRecipe(ab->ID());
    editor->Action(TRecEditAction::MItemBeilNeu)->trigger();
    ASSERT_EQ(Entries(), QStringList{"A|B"});
    editor->FormToRecipe(recipe);
    ASSERT_EQ(recipe->PartCount(), 1);
    EXPECT_EQ(recipe->GetPart(0)->Recipe(), ab);

    // Reopening reads the entries from the stored part, so the ID checked here comes from the
    // round trip and not from the dialog.
    Open();
    ASSERT_EQ(Entries(), QStringList{"A|B"});
    EXPECT_TRUE(SameID(SideDishRecipeID(*Entry(0)), ab->ID()));
    Select({0});
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeilRezeptAnzeigen)->isEnabled());

    // Editing shows the linked recipe; a typed name then makes it a free side dish.
    ModalTesting::whenShown<TSupplementDlg>([ab](TSupplementDlg &dialog) {
        EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbRecipe").isChecked());
        EXPECT_EQ(dialog.SelectedRecipe(), ab);
        ControlNamed<QLineEdit>(dialog, "editName").setText(QStringLiteral("Reis"));
        ControlNamed<QRadioButton>(dialog, "rbName").setChecked(true);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    // Row 0 is still selected from Select({0}), so the edit button works on the linked entry.
    ControlNamed<QToolButton>(*editor, "sbEditSupplement").click();
    EXPECT_EQ(Entries(), QStringList{"Reis"});
    EXPECT_EQ(SideDishRecipeID(*Entry(0)), NoID);
    EXPECT_TRUE(editor->Modified());
}

// With rows 0 and 2 selected, delete is on but edit is off. A single delete removes both rows, and
// one undo step brings both back in their old places, with the link intact.
TEST_F(SideDishCommands, DeletingTwoSideDishesIsUndone)
{
    AddSideDish(bread);
    AddSideDish(nullptr, QStringLiteral("Salat"));
    AddSideDish(nullptr, QStringLiteral("Reis"));
    Open();
    Select({0, 2});
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeilLoeschen)->isEnabled());
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeilBearbeiten)->isEnabled());
    ControlNamed<QToolButton>(*editor, "sbDeleteSupplement").click();
    EXPECT_EQ(Entries(), QStringList{"Salat"});
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->text(), QStringLiteral("Rückgängig: Beilagen löschen"));
    editor->Action(TRecEditAction::MItemBeaRueckgaengig)->trigger();
    // "Brot|hell" is the text of the fixture's bread recipe, shown as the entry for the linked
    // part.
    EXPECT_EQ(Entries(), (QStringList{"Brot|hell", "Salat", "Reis"}));
    EXPECT_TRUE(SameID(SideDishRecipeID(*Entry(0)), bread->ID()));

    // The Delete key does the same; without a selection nothing happens.
    Select({1});
    QTest::keyClick(&ControlNamed<QListWidget>(*editor, "lbSupplements"), Qt::Key_Delete);
    EXPECT_EQ(Entries(), (QStringList{"Brot|hell", "Reis"}));
    // With no selection the delete button is disabled, and the Delete key below leaves the list
    // unchanged.
    ControlNamed<QListWidget>(*editor, "lbSupplements").clearSelection();
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbDeleteSupplement").isEnabled());
    QTest::keyClick(&ControlNamed<QListWidget>(*editor, "lbSupplements"), Qt::Key_Delete);
    EXPECT_EQ(Entries(), (QStringList{"Brot|hell", "Reis"}));
}

// Ctrl+Return on a linked entry calls the FocusRecipe slot with that recipe; slotCalls records
// each call as text.
TEST_F(SideDishCommands, KeysAndMouseShowTheRecipeOrEditTheEntry)
{
    AddSideDish(bread);
    AddSideDish(nullptr, QStringLiteral("Salat"));
    Open();
    QListWidget &list = ControlNamed<QListWidget>(*editor, "lbSupplements");
    Select({0});
    QTest::keyClick(&list, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(slotCalls, QStringList{"FocusRecipe(Brot|hell)"});

    // Enter edits a free entry, with Ctrl too.
    const Qt::KeyboardModifiers withAndWithoutControl[] = {Qt::NoModifier, Qt::ControlModifier};
    // The loop runs once without and once with Ctrl. On a free entry both open the edit dialog
    // filled with its name; the asked flag proves the dialog was shown.
    for (const Qt::KeyboardModifiers modifiers : withAndWithoutControl) {
        Select({1});
        bool asked = false;
        ModalTesting::whenShown<TSupplementDlg>([&asked](TSupplementDlg &dialog) {
            asked = true;
            EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbName").isChecked());
            EXPECT_EQ(ControlNamed<QLineEdit>(dialog, "editName").text(), QStringLiteral("Salat"));
            ControlNamed<QPushButton>(dialog, "btnCancel").click();
        });
        QTest::keyClick(&list, Qt::Key_Return, modifiers);
        EXPECT_TRUE(asked);
    }
    // A single recorded call means Return on the free entry never reached FocusRecipe, and Cancel
    // left the editor unmodified.
    EXPECT_EQ(slotCalls.size(), 1);
    EXPECT_FALSE(editor->Modified());

    // Insert asks for a new side dish.
    AnswerName(QStringLiteral("Brot"));
    // Insert asks for a new side dish and appends it after the existing rows.
    QTest::keyClick(&list, Qt::Key_Insert);
    EXPECT_EQ(Entries(), (QStringList{"Brot|hell", "Salat", "Brot"}));

    // Ctrl over a linked entry: the hand cursor, and a click shows its recipe.
    const QPoint linked = list.visualItemRect(Entry(0)).center();
    const QPoint free = list.visualItemRect(Entry(1)).center();
    // Sends one MouseMove with the given modifiers to the viewport and returns the cursor shape it
    // left behind. Only Ctrl over a linked entry gives the hand cursor.
    const auto move = [&list](const QPoint &point, Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(QEvent::MouseMove, point, list.viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                          modifiers);
        QApplication::sendEvent(list.viewport(), &event);
        return list.viewport()->cursor().shape();
    };
    EXPECT_EQ(move(linked, Qt::ControlModifier), Qt::PointingHandCursor);
    EXPECT_EQ(move(linked, Qt::NoModifier), Qt::ArrowCursor);
    EXPECT_EQ(move(free, Qt::ControlModifier), Qt::ArrowCursor);
    // A Ctrl-click on the free row adds no slot call; on the linked row it adds a second
    // FocusRecipe call.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, free);
    EXPECT_EQ(slotCalls.size(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, linked);
    EXPECT_EQ(slotCalls, (QStringList{"FocusRecipe(Brot|hell)", "FocusRecipe(Brot|hell)"}));
}

// Rows 0 (linked bread) and 1 ("Salat") are selected, "Reis" is not. The linked entry copies
// bread's two ingredients, the free entry adds its title, so the shopping list holds three items
// in that order. The Yes answer to the prompt then calls ShowShoppingList.
TEST_F(SideDishCommands, ToTheShoppingListCopiesTheRecipesIngredientsOrAddsTheTitle)
{
    for (const char *name : {"Mehl", "Hefe"}) {
        TIngredient *item = bread->AddIngredient();
        item->SetName(QString::fromUtf8(name));
        item->SetAmount(1);
    }
    AddSideDish(bread);
    AddSideDish(nullptr, QStringLiteral("Salat"));
    AddSideDish(nullptr, QStringLiteral("Reis"));
    Open();
    Select({0, 1});
    prompts.Answer(TModalResult::mrYes);
    editor->Action(TRecEditAction::MItemBeilEinkaufsliste)->trigger();
    QStringList names;
    for (int i = 0; i < data.ShoppingList().Count(); ++i)
        names << data.ShoppingList().Items(i)->Name();
    EXPECT_EQ(names, (QStringList{"Mehl", "Hefe", "Salat"}));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Text,
              QStringLiteral("Die markierten Beilagen wurden zur Einkaufsliste hinzugefügt. Soll die Einkaufsliste "
                             "jetzt angezeigt werden?"));
    EXPECT_EQ(slotCalls, QStringList{"ShowShoppingList()"});
    // The recipe's own ingredients stay where they are.
    EXPECT_EQ(bread->Ingredients().Count(), 2);

    // A shown shopping list is refilled without a question.
    QAction shoppingList;
    shoppingList.setCheckable(true);
    shoppingList.setChecked(true);
    // The toggle slot returns a checked action, which stands for a shopping list already on
    // screen; that path skips the question and calls FillShoppingList instead.
    TestSlots().Fill(PlanSlots().ShoppingListToggle, [&shoppingList] { return &shoppingList; });
    TestSlots().Fill(PlanSlots().FillShoppingList, [this] { slotCalls << QStringLiteral("FillShoppingList()"); });
    slotCalls.clear();
    prompts.Clear();
    Select({2});
    editor->Action(TRecEditAction::MItemBeilEinkaufsliste)->trigger();
    // Adding "Reis" takes the list from three items to four.
    EXPECT_EQ(data.ShoppingList().Count(), 4);
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(slotCalls, QStringList{QStringLiteral("FillShoppingList()")});
    // The toggle lambda captures the local action by reference, so the slot is cleared before that
    // action goes out of scope.
    PlanSlots().ShoppingListToggle = nullptr;
}

// bread is put in the coloured group, and its entry should show that colour while a free entry
// shows the palette's Base colour.
TEST_F(SideDishCommands, ALinkedEntryIsDrawnOnItsMainGroupsColour)
{
    sweets->SetColor(QColor(0x40, 0xC0, 0x80));
    bread->AddGroup(sweets);
    AddSideDish(bread);
    AddSideDish(nullptr, QStringLiteral("Salat"));
    Open();
    // Clearing the selection keeps the highlight colour out of the grabbed picture.
    ControlNamed<QListWidget>(*editor, "lbSupplements").clearSelection();
    const QImage picture = ControlNamed<QListWidget>(*editor, "lbSupplements").viewport()->grab().toImage();
    const auto colourAt = [&](int row) {
        const QRect rect = ControlNamed<QListWidget>(*editor, "lbSupplements").visualItemRect(Entry(row));
        // Samples 2 pixels inside the row's right edge at its vertical centre, where the
        // background shows.
        return QColor(picture.pixel(rect.right() - 2, rect.center().y()));
    };
    EXPECT_EQ(colourAt(0), sweets->Color());
    EXPECT_EQ(colourAt(1), QApplication::palette().color(QPalette::Base));
}

// At a larger font a row still holds a capital umlaut's dots: the text line
// sits centred in its row and the dots reach above the font's ascent.
TEST_F(SideDishCommands, ARowHoldsCapitalUmlautsAtALargerFont)
{
    AddSideDish(nullptr, QStringLiteral("Ölsardinen"));
    Open();
    auto &list = ControlNamed<QListWidget>(*editor, "lbSupplements");
    QFont larger = list.font();
    larger.setPointSize(12);
    list.setFont(larger);
    // doItemsLayout recomputes the row sizes for the new font before visualItemRect is read.
    list.doItemsLayout();
    const QFontMetrics metrics(larger);
    const QRect row = list.visualItemRect(Entry(0));
    // Centres the font's line height in the row, then adds the ascent. For example, a row 24 high
    // with a line height of 19 and an ascent of 15 gives a baseline 2.5 + 15 = 17.5 below the row
    // top.
    const double baseline = row.top() + (row.height() - metrics.height()) / 2.0 + metrics.ascent();
    // tightBoundingRect's top is negative above the baseline, so the sum is where the dots start,
    // and it must not lie above the row.
    EXPECT_GE(baseline + metrics.tightBoundingRect(QStringLiteral("Ö")).top(), row.top());
}

} // namespace
