#include "ModalTesting.h"
#include "RecipeEditorFixture.h"

#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "model/RecipeFilter.h"
#include "recipes/RecSelectDlg.h"
#include "recipes/RecipePickList.h"
#include "recipes/SupplementDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Six recipes, of which a filter on the rating hides "Brot|hell" and "Zwiebelkuchen".
struct RecipePickDialogs : RecipeEditorFixture {
    TRecipe *pie = nullptr;
    TRecipe *pancakes = nullptr;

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
        data.Recipes().SetModified(false);
    }

    TRecipe *AddRecipe(const QString &name, int rating)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(name);
        recipe->SetRating(rating);
        return recipe;
    }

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
        auto dialog = std::make_unique<TRecSelectDlg>(data.Recipes(), nullptr);
        dialog->SetMode(mode);
        dialog->SetSelectedRecipe(preset);
        dialog->show();
        return dialog;
    }
};

} // namespace

TEST_F(RecipePickDialogs, BothListEveryRecipeWithoutTouchingTheFilter)
{
    TRecipeList &recipes = data.Recipes();
    recipes.Filter()->SetMinRating(2);
    recipes.Filter()->SetActive(true);
    recipes.ApplyFilter();
    ASSERT_EQ(recipes.FilteredRecipes().size(), 4u);
    int filterEvents = 0;
    recipes.SetOnFilter(TRecipeList::NotifyEvent([&filterEvents](TRecipeList &) { ++filterEvents; }));

    const QStringList all{QStringLiteral("Äpfel im Schlafrock"), QStringLiteral("Brot|hell"),
                          QStringLiteral("Linsensuppe"),         QStringLiteral("Pfannkuchen"),
                          QStringLiteral("Rührei"),              QStringLiteral("Zwiebelkuchen")};
    auto pick = OpenPick(TRecSelectMode::RecipeOnly, nullptr);
    EXPECT_EQ(Rows(*pick->LBRecipes), all);
    TSupplementDlg supplement(recipes, nullptr);
    supplement.show();
    EXPECT_EQ(Rows(*supplement.LBRecipes), all);

    EXPECT_EQ(filterEvents, 0);
    EXPECT_TRUE(recipes.Filter()->Active());
    EXPECT_EQ(recipes.FilteredRecipes().size(), 4u);
}

TEST_F(RecipePickDialogs, SectionsOfTheChosenRecipe)
{
    auto dialog = OpenPick(TRecSelectMode::IngredientSections, bread);
    EXPECT_TRUE(dialog->LBSections->isVisible());
    EXPECT_FALSE(dialog->LBSuggestions->isVisible());
    // A recipe without sections offers only the part outside them.
    ASSERT_EQ(dialog->LBSections->count(), 1);
    EXPECT_EQ(dialog->LBSections->item(0)->text(), QStringLiteral("[Keiner]"));
    EXPECT_TRUE(dialog->IsSectionChosen(QString()));
    EXPECT_TRUE(dialog->BtnOK->isEnabled());
    EXPECT_EQ(dialog->SelectedRecipe(), bread);

    dialog->SelectRecipe(pie->ID());
    ASSERT_EQ(dialog->LBSections->count(), 3);
    EXPECT_EQ(dialog->LBSections->item(1)->text(), QStringLiteral("Teig"));
    EXPECT_EQ(dialog->LBSections->item(2)->text(), QStringLiteral("Belag"));
    EXPECT_TRUE(dialog->IsSectionChosen(QString()));
    EXPECT_FALSE(dialog->IsSectionChosen(QStringLiteral("Teig")));
    dialog->LBSections->item(1)->setSelected(true);
    EXPECT_TRUE(dialog->IsSectionChosen(QStringLiteral("teig")));
    EXPECT_FALSE(dialog->IsSectionChosen(QStringLiteral("Belag")));
    dialog->LBSections->clearSelection();
    EXPECT_FALSE(dialog->BtnOK->isEnabled()) << "no section chosen";
    EXPECT_FALSE(dialog->IsSectionChosen(QString()));

    auto steps = OpenPick(TRecSelectMode::StepSections, pie);
    ASSERT_EQ(steps->LBSections->count(), 2);
    EXPECT_EQ(steps->LBSections->item(1)->text(), QStringLiteral("Backen"));
    EXPECT_EQ(steps->HelpTopic(), QStringLiteral("Dlg_RecOperations"));
}

TEST_F(RecipePickDialogs, PresetRecipeIsChosenUnlessItIsGone)
{
    auto present = OpenPick(TRecSelectMode::RecipeOnly, pancakes);
    EXPECT_EQ(present->SelectedRecipe(), pancakes);
    EXPECT_EQ(present->SelectedIndex(), data.Recipes().IndexOf(pancakes));
    EXPECT_TRUE(present->BtnOK->isEnabled());
    EXPECT_FALSE(present->LBSections->isVisible());

    TRecipe gone(&data.Recipes());
    gone.SetName(QStringLiteral("Gelöscht"));
    auto missing = OpenPick(TRecSelectMode::RecipeOnly, &gone);
    EXPECT_TRUE(missing->LBRecipes->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(missing->SelectedRecipe(), nullptr);
    EXPECT_FALSE(missing->BtnOK->isEnabled());
}

TEST_F(RecipePickDialogs, SuggestionsAndShowingTheRecipe)
{
    auto dialog = std::make_unique<TRecSelectDlg>(data.Recipes(), nullptr);
    dialog->SetMode(TRecSelectMode::Suggestions);
    dialog->SetSuggestions({{QStringLiteral("Zwiebelkuchen (vor 3 Wochen)"), data.Recipes().IndexOf(pie)},
                            {QStringLiteral("Pfannkuchen (vor 5 Wochen)"), data.Recipes().IndexOf(pancakes)}});
    dialog->show();
    EXPECT_EQ(dialog->HelpTopic(), QStringLiteral("Dlg_RecSuggestions"));
    EXPECT_EQ(dialog->LBRecipes->statusTip(), QStringLiteral("Zubereitungsdatum für dieses Rezept speichern"));
    ASSERT_TRUE(dialog->BtnShowRecipe->isVisible());
    EXPECT_FALSE(dialog->BtnShowRecipe->isEnabled());
    EXPECT_EQ(Rows(*dialog->LBSuggestions).value(0), QStringLiteral("Zwiebelkuchen (vor 3 Wochen)"));

    ClickRow(*dialog->LBSuggestions, 1);
    EXPECT_EQ(dialog->SelectedRecipe(), pancakes);
    EXPECT_TRUE(dialog->BtnOK->isEnabled());
    ASSERT_TRUE(dialog->BtnShowRecipe->isEnabled());
    QTest::mouseClick(dialog->BtnShowRecipe, Qt::LeftButton);
    EXPECT_EQ(slotCalls,
              QStringList({QStringLiteral("FocusRecipe(Pfannkuchen)"), QStringLiteral("ShowRecipeText(Pfannkuchen)")}));

    // Without a main window there is nothing to show the recipe in.
    WindowSlots().Recipes.ShowRecipeText = nullptr;
    ClickRow(*dialog->LBSuggestions, 0);
    EXPECT_EQ(dialog->SelectedRecipe(), pie);
    EXPECT_FALSE(dialog->BtnShowRecipe->isEnabled());
}

TEST_F(RecipePickDialogs, DoubleClickTakesTheRecipe)
{
    ModalTesting::whenShown<TRecSelectDlg>([](TRecSelectDlg &dialog) { ClickRow(*dialog.LBRecipes, 3, true); });
    TRecSelectDlg dialog(data.Recipes(), nullptr);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.SelectedRecipe(), pancakes);
    EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_RecOperations"));
    EXPECT_EQ(dialog.LBRecipes->statusTip(), QStringLiteral("Daten aus diesem Rezept übernehmen"));
}

TEST_F(RecipePickDialogs, SideDishKindFollowsWhereTheUserWorks)
{
    TSupplementDlg dialog(data.Recipes(), nullptr);
    dialog.show();
    EXPECT_TRUE(dialog.RBName->isChecked());
    EXPECT_TRUE(dialog.EditName->hasFocus() || !dialog.isActiveWindow());

    ClickRow(*dialog.LBRecipes, 2);
    EXPECT_TRUE(dialog.RBRecipe->isChecked());
    EXPECT_EQ(dialog.SelectedRecipe(), soup);

    QTest::keyClicks(dialog.EditName, QStringLiteral("Salat"));
    EXPECT_TRUE(dialog.RBName->isChecked());
    EXPECT_EQ(dialog.EditName->text(), QStringLiteral("Salat"));

    dialog.SelectRecipe(bread->ID());
    EXPECT_EQ(dialog.SelectedRecipe(), bread);
    EXPECT_EQ(dialog.SelectedIndex(), data.Recipes().IndexOf(bread));
    TRecipe stranger(&data.Recipes());
    dialog.SelectRecipe(stranger.ID());
    EXPECT_EQ(dialog.SelectedRecipe(), nullptr);
}
