/*
 * Checks the recipe pick dialogs TRecSelectDlg and TSupplementDlg against a fixture with six
 * recipes, one of which has sections. OpenPick builds a select dialog in a chosen mode with a
 * preset recipe. It also attaches a fatal QAbstractItemModelTester to each pick list's model, so
 * any inconsistent model change stops the test. Tests click rows at their visual rectangles and
 * read rows back as display texts. They then check the selection, section lists, button states,
 * help topics and the slots called to show a recipe.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RecipeEditorFixture.h"

#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "model/RecipeFilter.h"
#include "recipes/RecSelectDlg.h"
#include "recipes/RecipePickList.h"
#include "recipes/SupplementDlg.h"
#include "util/slots/RecipeSlots.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Six recipes, of which a filter on the rating hides "Brot|hell" and "Zwiebelkuchen".
struct RecipePickDialogs : RecipeEditorFixture {
    TRecipe *pie = nullptr;
    TRecipe *pancakes = nullptr;

    // "Zwiebelkuchen" gets the ingredient sections "Teig" and "Belag", "Salz" outside any section,
    // and one step section "Backen".
    void SetUp() override
    {
        RecipeEditorFixture::SetUp();
        pie = AddRecipe(QStringLiteral("Zwiebelkuchen"), 1);
        pancakes = AddRecipe(QStringLiteral("Pfannkuchen"), 5);
        AddRecipe(QStringLiteral("Äpfel im Schlafrock"), 6);
        AddRecipe(QStringLiteral("Rührei"), 4);
        TIngredient *dough = pie->AddIngredient();
        dough->SetName(QStringLiteral("Mehl"));
        dough->SetGroup(QStringLiteral("Teig"));
        TIngredient *filling = pie->AddIngredient();
        filling->SetName(QStringLiteral("Zwiebeln"));
        filling->SetGroup(QStringLiteral("Belag"));
        pie->AddIngredient()->SetName(QStringLiteral("Salz"));
        pie->AddOperation()->SetGroup(QStringLiteral("Backen"));
        // Resetting the flag keeps the setup edits from counting as changes.
        data.Recipes().SetModified(false);
    }

    TRecipe *AddRecipe(const QString &name, int rating)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(name);
        recipe->SetRating(rating);
        return recipe;
    }

    // A single click selects the row. With twice set, a double-click follows at the same point,
    // which can accept the dialog.
    static void ClickRow(QAbstractItemView &view, int row, bool twice = false)
    {
        const QRect rect = view.visualRect(view.model()->index(row, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center());
        if (twice)
            QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, rect.center());
    }

    static QStringList Rows(const TRecipePickList &list)
    {
        QStringList rows;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            rows << list.model()->index(row, 0).data().toString();
        return rows;
    }

    std::unique_ptr<TRecSelectDlg> OpenPick(TRecSelectMode mode, const TRecipe *preset)
    {
        // The dialog reads the recipe list directly and has no parent, so the unique_ptr owns it.
        auto dialog = std::make_unique<TRecSelectDlg>(data.Recipes(), nullptr);
        dialog->SetMode(mode);
        dialog->SetSelectedRecipe(preset);
        // Lives as long as the list's model, through every change the test makes.
        for (TRecipePickList *list : dialog->findChildren<TRecipePickList *>())
            new QAbstractItemModelTester(list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                         list->model());
        dialog->show();
        return dialog;
    }
};

} // namespace

TEST_F(RecipePickDialogs, BothListEveryRecipeWithoutTouchingTheFilter)
{
    TRecipeList &recipes = data.Recipes();
    // A minimum rating of 2 filters out the two recipes named in the fixture comment and leaves 4.
    recipes.Filter()->SetMinRating(2);
    recipes.Filter()->SetActive(true);
    recipes.ApplyFilter();
    ASSERT_EQ(recipes.FilteredRecipes().size(), 4u);
    int filterEvents = 0;
    // Counts filter notifications, so the test would catch a dialog that re-applies the filter.
    recipes.SetOnFilter(TRecipeList::NotifyEvent([&filterEvents](TRecipeList &) { ++filterEvents; }));

    // Both dialogs list all six recipes, sorted by name with "Äpfel" first, whatever the filter
    // says.
    const QStringList all{QStringLiteral("Äpfel im Schlafrock"), QStringLiteral("Brot|hell"),
                          QStringLiteral("Linsensuppe"),         QStringLiteral("Pfannkuchen"),
                          QStringLiteral("Rührei"),              QStringLiteral("Zwiebelkuchen")};
    auto pick = OpenPick(TRecSelectMode::RecipeOnly, nullptr);
    EXPECT_EQ(Rows(ControlNamed<TRecipePickList>(*pick, "lbRecipes")), all);
    TSupplementDlg supplement(recipes, nullptr);
    supplement.show();
    EXPECT_EQ(Rows(ControlNamed<TRecipePickList>(supplement, "lbRecipes")), all);

    EXPECT_EQ(filterEvents, 0);
    EXPECT_TRUE(recipes.Filter()->Active());
    EXPECT_EQ(recipes.FilteredRecipes().size(), 4u);
}

TEST_F(RecipePickDialogs, SectionsOfTheChosenRecipe)
{
    auto dialog = OpenPick(TRecSelectMode::IngredientSections, bread);
    EXPECT_TRUE(ControlNamed<QListWidget>(*dialog, "lbSections").isVisible());
    EXPECT_FALSE(ControlNamed<TRecipePickList>(*dialog, "lbSuggestions").isVisible());
    // A recipe without sections offers only the part outside them.
    ASSERT_EQ(ControlNamed<QListWidget>(*dialog, "lbSections").count(), 1);
    EXPECT_EQ(ControlNamed<QListWidget>(*dialog, "lbSections").item(0)->text(), QStringLiteral("[Keiner]"));
    EXPECT_TRUE(dialog->IsSectionChosen(QString()));
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    EXPECT_EQ(dialog->SelectedRecipe(), bread);

    dialog->SelectRecipe(pie->ID());
    // "Zwiebelkuchen" gives three entries: "[Keiner]" first, then its sections in ingredient
    // order.
    ASSERT_EQ(ControlNamed<QListWidget>(*dialog, "lbSections").count(), 3);
    EXPECT_EQ(ControlNamed<QListWidget>(*dialog, "lbSections").item(1)->text(), QStringLiteral("Teig"));
    EXPECT_EQ(ControlNamed<QListWidget>(*dialog, "lbSections").item(2)->text(), QStringLiteral("Belag"));
    // Choosing a recipe selects "[Keiner]" by default.
    EXPECT_TRUE(dialog->IsSectionChosen(QString()));
    EXPECT_FALSE(dialog->IsSectionChosen(QStringLiteral("Teig")));
    ControlNamed<QListWidget>(*dialog, "lbSections").item(1)->setSelected(true);
    // Section names are matched case-insensitively, so "teig" finds "Teig".
    EXPECT_TRUE(dialog->IsSectionChosen(QStringLiteral("teig")));
    EXPECT_FALSE(dialog->IsSectionChosen(QStringLiteral("Belag")));
    ControlNamed<QListWidget>(*dialog, "lbSections").clearSelection();
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled()) << "no section chosen";
    EXPECT_FALSE(dialog->IsSectionChosen(QString()));

    auto steps = OpenPick(TRecSelectMode::StepSections, pie);
    // Step sections come from the recipe's operations, so there are only "[Keiner]" and "Backen".
    ASSERT_EQ(ControlNamed<QListWidget>(*steps, "lbSections").count(), 2);
    EXPECT_EQ(ControlNamed<QListWidget>(*steps, "lbSections").item(1)->text(), QStringLiteral("Backen"));
    EXPECT_EQ(steps->HelpTopic(), QStringLiteral("Dlg_RecOperations"));
}

TEST_F(RecipePickDialogs, PresetRecipeIsChosenUnlessItIsGone)
{
    auto present = OpenPick(TRecSelectMode::RecipeOnly, pancakes);
    EXPECT_EQ(present->SelectedRecipe(), pancakes);
    EXPECT_EQ(present->SelectedIndex(), data.Recipes().IndexOf(pancakes));
    EXPECT_TRUE(ControlNamed<QPushButton>(*present, "btnOK").isEnabled());
    EXPECT_FALSE(ControlNamed<QListWidget>(*present, "lbSections").isVisible());

    TRecipe gone(&data.Recipes());
    gone.SetName(QStringLiteral("Gelöscht"));
    auto missing = OpenPick(TRecSelectMode::RecipeOnly, &gone);
    // A preset recipe that is not in the list selects nothing and leaves OK disabled.
    EXPECT_TRUE(ControlNamed<TRecipePickList>(*missing, "lbRecipes").selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(missing->SelectedRecipe(), nullptr);
    EXPECT_FALSE(ControlNamed<QPushButton>(*missing, "btnOK").isEnabled());
}

TEST_F(RecipePickDialogs, SuggestionsAndShowingTheRecipe)
{
    auto dialog = std::make_unique<TRecSelectDlg>(data.Recipes(), nullptr);
    dialog->SetMode(TRecSelectMode::Suggestions);
    // Each suggestion pairs a display text with the recipe's index in the list.
    dialog->SetSuggestions({{QStringLiteral("Zwiebelkuchen (vor 3 Wochen)"), data.Recipes().IndexOf(pie)},
                            {QStringLiteral("Pfannkuchen (vor 5 Wochen)"), data.Recipes().IndexOf(pancakes)}});
    dialog->show();
    EXPECT_EQ(dialog->HelpTopic(), QStringLiteral("Dlg_RecSuggestions"));
    EXPECT_EQ(ControlNamed<TRecipePickList>(*dialog, "lbRecipes").statusTip(),
              QStringLiteral("Zubereitungsdatum für dieses Rezept speichern"));
    ASSERT_TRUE(ControlNamed<QPushButton>(*dialog, "btnShowRecipe").isVisible());
    // Show is visible but disabled until a suggestion is selected.
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnShowRecipe").isEnabled());
    EXPECT_EQ(Rows(ControlNamed<TRecipePickList>(*dialog, "lbSuggestions")).value(0),
              QStringLiteral("Zwiebelkuchen (vor 3 Wochen)"));

    ClickRow(ControlNamed<TRecipePickList>(*dialog, "lbSuggestions"), 1);
    EXPECT_EQ(dialog->SelectedRecipe(), pancakes);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    ASSERT_TRUE(ControlNamed<QPushButton>(*dialog, "btnShowRecipe").isEnabled());
    QTest::mouseClick(&ControlNamed<QPushButton>(*dialog, "btnShowRecipe"), Qt::LeftButton);
    // Showing first focuses the recipe in the main window, then shows its text.
    EXPECT_EQ(slotCalls,
              QStringList({QStringLiteral("FocusRecipe(Pfannkuchen)"), QStringLiteral("ShowRecipeText(Pfannkuchen)")}));

    // Without a main window there is nothing to show the recipe in.
    RecipeSlots().ShowRecipeText = nullptr;
    ClickRow(ControlNamed<TRecipePickList>(*dialog, "lbSuggestions"), 0);
    EXPECT_EQ(dialog->SelectedRecipe(), pie);
    // With the text slot cleared, the button stays disabled after the next selection.
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnShowRecipe").isEnabled());
}

TEST_F(RecipePickDialogs, DoubleClickTakesTheRecipe)
{
    ModalTesting::whenShown<TRecSelectDlg>(
        [](TRecSelectDlg &dialog) { ClickRow(ControlNamed<TRecipePickList>(dialog, "lbRecipes"), 3, true); });
    TRecSelectDlg dialog(data.Recipes(), nullptr);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.SelectedRecipe(), pancakes);
    // The default mode uses the help topic of the step mode.
    EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_RecOperations"));
    EXPECT_EQ(ControlNamed<TRecipePickList>(dialog, "lbRecipes").statusTip(),
              QStringLiteral("Daten aus diesem Rezept übernehmen"));
}

TEST_F(RecipePickDialogs, SideDishKindFollowsWhereTheUserWorks)
{
    TSupplementDlg dialog(data.Recipes(), nullptr);
    dialog.show();
    EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbName").isChecked());
    // Focus can only be checked while the window is active.
    EXPECT_TRUE(ControlNamed<QLineEdit>(dialog, "editName").hasFocus() || !dialog.isActiveWindow());

    // Row 2 is "Linsensuppe", and choosing it moves the kind to "recipe".
    ClickRow(ControlNamed<TRecipePickList>(dialog, "lbRecipes"), 2);
    EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbRecipe").isChecked());
    EXPECT_EQ(dialog.SelectedRecipe(), soup);

    // Typing a name moves the kind back to "name".
    QTest::keyClicks(&ControlNamed<QLineEdit>(dialog, "editName"), QStringLiteral("Salat"));
    EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbName").isChecked());
    EXPECT_EQ(ControlNamed<QLineEdit>(dialog, "editName").text(), QStringLiteral("Salat"));

    dialog.SelectRecipe(bread->ID());
    EXPECT_EQ(dialog.SelectedRecipe(), bread);
    EXPECT_EQ(dialog.SelectedIndex(), data.Recipes().IndexOf(bread));
    TRecipe stranger(&data.Recipes());
    // An ID that is not in the list clears the selection.
    dialog.SelectRecipe(stranger.ID());
    EXPECT_EQ(dialog.SelectedRecipe(), nullptr);
}
