// The main window's part of the settings dialog: what it hands the dialog and
// what it does with the answer.
#include "app/RecMainForm.h"

#include "app/RecipeListView.h"
#include "app/SettingsDlg.h"
#include "util/Settings.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

void TRecMainForm::ShowSettingsDialog(const QString &page)
{
    TSettingsViewState state;
    state.RecipeColumns = m_layout.Visible;
    state.Grouping = {CBGroupedList->isChecked(), CBGroupByKind->isChecked(), CBMainGroupsOnly->isChecked()};
    state.FoodGroupingAvailable = FoodSlots().FoodTableGrouped && FoodSlots().SetFoodTableGrouped;
    if (state.FoodGroupingAvailable)
        state.FoodGrouped = FoodSlots().FoodTableGrouped();
    if (!RunSettingsDialog(m_data, this, page, state))
        return;
    m_layout.Visible = state.RecipeColumns;
    CBGroupedList->setChecked(state.Grouping.Grouped);
    CBGroupByKind->setChecked(state.Grouping.GroupByKind);
    CBMainGroupsOnly->setChecked(state.Grouping.MainGroupsOnly);
    UpdateListColumns();
    if (state.FoodGroupingAvailable)
        FoodSlots().SetFoodTableGrouped(state.FoodGrouped);
    // Whichever page it was opened on, any page may have changed what the viewer and the list show.
    if (RecipeViewerShown() && RecipeSlots().UpdateRecipeText)
        RecipeSlots().UpdateRecipeText();
    CBGroupedListChange();
}

void TRecMainForm::MItemPrgEinstellungenClick()
{
    ShowSettingsDialog(QString());
}

void TRecMainForm::addColumnCommands(QMenu *list)
{
    const auto columns = [this] { ShowSettingsDialog(QStringLiteral("Rezeptliste")); };
    addCommand(TMainAction::MItemLstSichtbareSpalten,
               {QStringLiteral("Sichtbare &Spalten.."),
                QStringLiteral("Die sichtbaren Spalten der Rezeptliste wählen")},
               list, columns);
    addCommand(TMainAction::MItemListeSpalten,
               {QStringLiteral("Sichtbare &Spalten.."),
                QStringLiteral("Die sichtbaren Spalten der Rezeptliste wählen")},
               m_listPopup, columns);
}
