/*
 * Builds the recipe pick dialog and keeps its OK and show buttons in step with what is chosen. The
 * constructor stacks the recipe list, the section list and the suggestion list in one column and
 * wires their choice signals to the click handlers. When the dialog shows, FormShow shows only the
 * lists the mode needs, restores a preset recipe and runs LBRecipesClick once. Each click handler
 * passes a list position through choose, which keeps it in FSelectedIndex or -1, and
 * SelectedRecipe reads the recipe at that position. Mode, preset and suggestions are read at show
 * time, so callers set them before showing and read SelectedRecipe and IsSectionChosen afterwards.
 */
#include "recipes/RecSelectDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "recipes/RecipePickList.h"
#include "util/slots/MainSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Row 0 of the section list, the part outside every section; IsSectionChosen checks that row for
// an empty section name.
const QString NoSection = QStringLiteral("[Keiner]");

} // namespace

// Both pick lists work on the same recipe list, and a suggestion's position picks a recipe of it;
// only LBRecipes is filled here, the suggestions come through SetSuggestions.
TRecSelectDlg::TRecSelectDlg(const TRecipeList &recipes, QWidget *opener)
    : TDialogFrame(QStringLiteral("RecSelect"), opener)
    , LBRecipes(new TRecipePickList(recipes, Body()))
    , LblSections(new TPlainLabel(QStringLiteral("Rezeptabschnitt:"), Body()))
    , LBSections(new QListWidget(Body()))
    , LblSuggestions(new TPlainLabel(QStringLiteral("Vorschläge:"), Body()))
    , LBSuggestions(new TRecipePickList(recipes, Body()))
    , BtnShowRecipe(Buttons()->addButton(QStringLiteral("An&zeigen"), QDialogButtonBox::ActionRole))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , m_recipes(recipes)
{
    setWindowTitle(QStringLiteral("Rezept auswählen"));
    LBRecipes->setObjectName(QStringLiteral("lbRecipes"));
    LblSections->setObjectName(QStringLiteral("lblSections"));
    LblSections->setBuddy(LBSections);
    LBSections->setObjectName(QStringLiteral("lbSections"));
    LBSections->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LblSuggestions->setObjectName(QStringLiteral("lblSuggestions"));
    LblSuggestions->setBuddy(LBSuggestions);
    LBSuggestions->setObjectName(QStringLiteral("lbSuggestions"));
    BtnShowRecipe->setObjectName(QStringLiteral("btnShowRecipe"));
    // Without auto-default the show button never becomes the default when it takes the focus, so
    // Enter keeps going to OK.
    BtnShowRecipe->setAutoDefault(false);
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    // OK stays off until a handler finds a chosen recipe and, in the section modes, a chosen
    // section row.
    BtnOK->setEnabled(false);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *column = new QVBoxLayout(Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(LBRecipes, 3);
    column->addWidget(LblSections);
    column->addWidget(LBSections, 1);
    column->addWidget(LblSuggestions);
    column->addWidget(LBSuggestions, 1);
    resize(420, 480);

    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    ConnectCheckedCommand(*BtnShowRecipe, *this, [this] { BtnShowRecipeClick(); });
    connect(LBRecipes, &TRecipePickList::RecipeChosen, this, &TRecSelectDlg::LBRecipesClick);
    connect(LBSuggestions, &TRecipePickList::RecipeChosen, this, &TRecSelectDlg::LBSuggestionsClick);
    connect(LBSections, &QListWidget::itemSelectionChanged, this, &TRecSelectDlg::LBSectionsClick);
    // A double-click accepts only while OK is enabled, so double-clicking a row that leaves no
    // valid choice does nothing.
    connect(LBRecipes, &QAbstractItemView::doubleClicked, this, &TRecSelectDlg::acceptWhenEnabled);
    connect(LBSuggestions, &QAbstractItemView::doubleClicked, this, &TRecSelectDlg::acceptWhenEnabled);
    // The recipe list is filled once here; FormShow only selects in it.
    LBRecipes->FillRecipeList();
}

QString TRecSelectDlg::HelpTopic() const
{
    // Only the suggestions mode has its own help topic; every other mode, RecipeOnly included,
    // shares the operations topic.
    return FMode == TRecSelectMode::Suggestions ? QStringLiteral("Dlg_RecSuggestions")
                                                : QStringLiteral("Dlg_RecOperations");
}

void TRecSelectDlg::SetSelectedRecipe(const TRecipe *recipe)
{
    // Only the identifier is kept, and it is applied in FormShow; a null recipe clears the preset.
    m_presetID = recipe ? recipe->ID() : NoID;
}

void TRecSelectDlg::SetSuggestions(const TNameList &suggestions)
{
    LBSuggestions->SetEntries(suggestions);
}

void TRecSelectDlg::SelectRecipe(TItemID id)
{
    LBRecipes->SelectRecipe(id);
}

TRecipe *TRecSelectDlg::SelectedRecipe() const
{
    return m_recipes.Items(FSelectedIndex);
}

void TRecSelectDlg::showEvent(QShowEvent *event)
{
    // FormShow runs before the base class shows the dialog, so visibility and selection are set
    // before it appears.
    FormShow();
    TDialogFrame::showEvent(event);
}

void TRecSelectDlg::FormShow()
{
    const bool sections = FMode == TRecSelectMode::IngredientSections || FMode == TRecSelectMode::StepSections;
    const bool suggestions = FMode == TRecSelectMode::Suggestions;
    LblSections->setVisible(sections);
    LBSections->setVisible(sections);
    LblSuggestions->setVisible(suggestions);
    LBSuggestions->setVisible(suggestions);
    BtnShowRecipe->setVisible(suggestions);
    LBRecipes->setStatusTip(suggestions ? QStringLiteral("Zubereitungsdatum für dieses Rezept speichern")
                                        : QStringLiteral("Daten aus diesem Rezept übernehmen"));
    if (m_presetID != NoID) {
        // The blocker keeps selecting the preset from running a handler; LBRecipesClick below then
        // runs once for whatever ends up selected.
        const QSignalBlocker blocker(LBRecipes);
        LBRecipes->SelectRecipe(m_presetID);
    }
    // This runs with or without a preset, so OK, the section list and the show button match the
    // current selection on every show.
    LBRecipesClick();
}

void TRecSelectDlg::choose(int index)
{
    // An index outside the recipe list becomes -1: with 5 recipes, both -1 from an empty selection
    // and 7 leave no choice.
    FSelectedIndex = index >= 0 && index < m_recipes.Count() ? index : -1;
}

void TRecSelectDlg::LBRecipesClick()
{
    // OK goes off first; in the section modes only LBSectionsClick turns it back on, in the other
    // modes only a found recipe does.
    BtnOK->setEnabled(false);
    choose(LBRecipes->SelectedIndex());
    const TRecipe *recipe = SelectedRecipe();
    if (recipe && (FMode == TRecSelectMode::IngredientSections || FMode == TRecSelectMode::StepSections)) {
        QStringList names;
        if (FMode == TRecSelectMode::IngredientSections)
            recipe->Ingredients().GetGroupNames(names);
        else
            recipe->Operations().GetGroupNames(names);
        // Clearing and refilling would fire itemSelectionChanged for each change; blocked, the
        // handler runs once after row 0 is selected.
        const QSignalBlocker blocker(LBSections);
        LBSections->clear();
        LBSections->addItem(NoSection);
        LBSections->addItems(names);
        // A newly chosen recipe starts with the part outside every section chosen, which enables
        // OK through LBSectionsClick.
        LBSections->item(0)->setSelected(true);
        LBSectionsClick();
    } else if (recipe) {
        BtnOK->setEnabled(true);
    }
    updateShowButton();
}

void TRecSelectDlg::LBSectionsClick()
{
    // The section list is only filled from LBRecipes, so the choice is read again from there and
    // not from the suggestions.
    choose(LBRecipes->SelectedIndex());
    // An empty section list counts as chosen. A recipe with sections "Teig" and "Füllung" gives
    // three rows; deselecting all three turns OK off.
    BtnOK->setEnabled(SelectedRecipe()
                      && (LBSections->count() == 0 || !LBSections->selectedItems().isEmpty()));
    updateShowButton();
}

void TRecSelectDlg::LBSuggestionsClick()
{
    // A suggestion click replaces any choice made in LBRecipes, since both store into
    // FSelectedIndex.
    choose(LBSuggestions->SelectedIndex());
    BtnOK->setEnabled(SelectedRecipe() != nullptr);
    updateShowButton();
}

bool TRecSelectDlg::IsSectionChosen(const QString &section) const
{
    // An empty section list, which the modes without sections never fill, means every section
    // counts as chosen.
    if (LBSections->count() == 0)
        return true;
    // The empty name stands for row 0; the loop below starts at row 1, so "[Keiner]" is never
    // matched as a section name.
    if (section.isEmpty())
        return LBSections->item(0)->isSelected();
    // Sections are told apart without regard to case, as the recipe's section list does.
    for (int row = 1; row < LBSections->count(); ++row) {
        const QListWidgetItem *item = LBSections->item(row);
        if (item->isSelected() && item->text().compare(section, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TRecSelectDlg::updateShowButton()
{
    // BtnShowRecipeClick checks the same three conditions again, so calling it directly without
    // them does nothing.
    BtnShowRecipe->setEnabled(SelectedRecipe() && MainWindowSlots().FocusRecipe && RecipeSlots().ShowRecipeText);
}

void TRecSelectDlg::BtnShowRecipeClick()
{
    TRecipe *recipe = SelectedRecipe();
    if (!recipe || !MainWindowSlots().FocusRecipe || !RecipeSlots().ShowRecipeText)
        return;
    // The recipe is focused in the main window before its text is shown there.
    MainWindowSlots().FocusRecipe(recipe);
    RecipeSlots().ShowRecipeText(recipe);
}

void TRecSelectDlg::acceptWhenEnabled()
{
    if (BtnOK->isEnabled())
        accept();
}
