/*
 * Tests pasting recipes into the recipe editor. The fixture opens a copied sample database and
 * selects the edited recipe in SetUp, and inEditor runs steps inside the modal editor that the
 * edit command opens. Recipes are held in the program clipboard, either added directly or copied
 * by the main window's command. The paste's questions and per-recipe amount dialogs are answered
 * ahead of time, then the section rows of both trees are collected and checked.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "model/Operation.h"
#include "model/OperationList.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecipeEditCommands.h"
#include "store/ClipboardList.h"
#include "util/NodeData.h"

#include <QLineEdit>
#include <QTreeView>

namespace {

// The texts of the section rows of one of the editor's trees.
QStringList sectionTexts(const QAbstractItemModel &tree, const QModelIndex &parent = {})
{
    // Walks depth first: every row's children are searched whether or not the row is a section,
    // and empty texts of a section are skipped.
    QStringList texts;
    for (int row = 0; row < tree.rowCount(parent); ++row) {
        const QModelIndex node = tree.index(row, 0, parent);
        if (const TNodeData *data = NodeDataOf(node); data && RowKind(*data) == TRecipeRowKind::Section)
            for (const QString &text : data->Texts)
                if (!text.isEmpty())
                    texts << text;
        texts << sectionTexts(tree, node);
    }
    return texts;
}

bool mentions(const QStringList &texts, const TRecipe &recipe)
{
    // A substring match, so a section text that carries the recipe's name among other words
    // counts.
    return std::any_of(texts.begin(), texts.end(),
                       [&recipe](const QString &text) { return text.contains(recipe.Name()); });
}

// The editor opened by the main window's command on a recipe of the sample
// database, with other recipes held in the program clipboard.
struct EditorPasteJourney : ::testing::Test, TProgramScope {
    TRecipe *edited = nullptr;

    void SetUp() override
    {
        start({copySample(QStringLiteral("journey-editor-paste"))});
        waitForTheStartInfoToGo();
        edited = selectRecipe(QStringLiteral("Griechischer Salat"));
        ASSERT_NE(edited, nullptr);
    }
    // Runs the action inside the editor the edit command opens; Cancel closes it.
    void inEditor(const std::function<void(TRecEditDlg &)> &action)
    {
        bool ran = false;
        // Registered before the trigger below because the editor is modal; the trigger returns
        // only once it closes, and ran shows that the steps were reached.
        ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
            action(editor);
            ran = true;
            // Queued for a question that closing the editor may ask.
            prompts.Answer(TModalResult::mrNo);
            editor.close();
        });
        this->action("mItemRezBearbeiten")->trigger();
        EXPECT_TRUE(ran);
    }
    // Answers the amount dialog of each held recipe in turn.
    static void answerAmounts(const std::vector<bool> &accept)
    {
        // The handler has to register its successor from inside itself, so the function is held by
        // a shared pointer that it captures. Each end of the chain sets the pointer's target to
        // nullptr, which breaks that self-reference.
        auto next = std::make_shared<std::function<void(std::size_t)>>();
        *next = [accept, next](std::size_t index) {
            if (index >= accept.size()) {
                *next = nullptr;
                return;
            }
            ModalTesting::whenShown<TIngredientDlg>([accept, next, index](TIngredientDlg &dialog) {
                // Only an accepted dialog arms the next one. With {true, false} the first dialog
                // is accepted, the second is rejected, and a third is never answered.
                accept[index] ? dialog.accept() : dialog.reject();
                if (accept[index])
                    (*next)(index + 1);
                else
                    *next = nullptr;
            });
        };
        (*next)(0);
    }
};

} // namespace

TEST_F(EditorPasteJourney, SectionsComeOnlyFromTheRecipesWhoseAmountWasGiven)
{
    TRecipe *first = data().Recipes().FindByName(QStringLiteral("Linseneintopf"));
    TRecipe *second = data().Recipes().FindByName(QStringLiteral("Spaghetti Bolognese"));
    TRecipe *third = data().Recipes().FindByName(QStringLiteral("Rote Grütze"));
    ASSERT_TRUE(first && second && third);
    // Three recipes are held in this order, so answerAmounts({true, false}) gives only the first
    // one an amount.
    for (TRecipe *held : {first, second, third})
        data().ProgramClipboard().AddRecipeItem(held, TClipboardKind::Recipe, 0);

    QStringList ingredientSections;
    QStringList stepSections;
    inEditor([&](TRecEditDlg &editor) {
        // Two Yes answers, one for the sections question and one for the steps question.
        prompts.Answer(TModalResult::mrYes);
        prompts.Answer(TModalResult::mrYes);
        answerAmounts({true, false});
        editor.Action(TRecEditAction::MItemBeaEinZutaten)->trigger();
        ingredientSections = sectionTexts(*ControlNamed<TRecEditTreeView>(editor, "vtIngredients").model());
        stepSections = sectionTexts(*ControlNamed<TRecEditTreeView>(editor, "vtOperations").model());
    });
    // The first recipe, whose amount was accepted, is expected in both trees, and the other two in
    // neither.
    EXPECT_TRUE(mentions(ingredientSections, *first));
    EXPECT_TRUE(mentions(stepSections, *first));
    for (const TRecipe *skipped : {second, third}) {
        EXPECT_FALSE(mentions(ingredientSections, *skipped)) << skipped->Name().toStdString();
        EXPECT_FALSE(mentions(stepSections, *skipped)) << skipped->Name().toStdString();
    }
}

TEST_F(EditorPasteJourney, NothingAddedAsksNoStepsQuestion)
{
    data().ProgramClipboard().AddRecipeItem(data().Recipes().FindByName(QStringLiteral("Linseneintopf")),
                                            TClipboardKind::Recipe, 0);
    inEditor([&](TRecEditDlg &editor) {
        // Cleared so that Asked() counts only what the paste asks.
        prompts.Clear();
        prompts.Answer(TModalResult::mrYes);
        answerAmounts({false});
        editor.Action(TRecEditAction::MItemBeaEinZutaten)->trigger();
        // The only amount dialog is rejected, so nothing is added and the steps question is not
        // asked.
        EXPECT_EQ(prompts.Asked().size(), 1) << "only the sections question";
    });
}

TEST_F(EditorPasteJourney, CtrlVPastesTheRecipeCopiedInTheMainWindow)
{
    TRecipe *copied = selectRecipe(QStringLiteral("Linseneintopf"));
    ASSERT_NE(copied, nullptr);
    // The main window's copy command holds the selected recipe, which the assertion below counts
    // as one.
    action("mItemBeaKopRezept")->trigger();
    ASSERT_EQ(data().ProgramClipboard().CountOfKind(TClipboardKind::Recipe), 1);
    // The editor then opens on a different recipe, so a matching name afterwards has to come from
    // the paste.
    selectRecipe(QStringLiteral("Griechischer Salat"));
    QString shownName;
    inEditor([&](TRecEditDlg &editor) {
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        // Away from the text fields, whose own Ctrl+V pastes text.
        if (QWidget *focused = editor.focusWidget())
            focused->clearFocus();
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        shownName = ControlNamed<QLineEdit>(editor, "editName").text();
    });
    EXPECT_EQ(shownName, copied->Name());
}
