// The food table window's edits of one field of all marked foods, and the
// check marks of their sub-menus.
#include "foods/FoodListDlg.h"

#include "controls/EnhancedEdit.h"
#include "controls/RadioGroup.h"
#include "foods/AllergensDlg.h"
#include "foods/DealerDlg.h"
#include "foods/FoodCostDlg.h"
#include "foods/FoodFlagsDlg.h"
#include "foods/FoodStockDlg.h"
#include "foods/FoodTreeView.h"
#include "foods/FoodValueDlg.h"
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/FoodValues.h"
#include "model/SetAction.h"
#include "store/Data.h"
#include "util/NameOrder.h"
#include "util/PromptService.h"
#include "util/TextRoutines.h"
#include "util/WindowServices.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>

#include <cmath>

namespace {

using A = TFoodListAction;

// The longest text askTextOfMarkedFoods writes; an entry longer than this is cut to this many
// characters before it is stored.
constexpr int MaxTextLength = 255;
// Kilojoules per kilocalorie.
constexpr double JoulePerCalorie = 4.1868;

// Does nothing when WindowServices has no main window, so batch edits also work while the table
// runs without one.
void refreshMainWindowModified()
{
    if (TMainWindowServices *main = WindowServices().MainWindow)
        main->UpdateModifiedState();
}

// True when CaloricScale is 1. Foods hold their energy in the other unit, and the energy edit
// converts with JoulePerCalorie on the way in and out.
bool kiloCalories()
{
    return Settings.CaloricScale == 1;
}

// Ticks the item whose tag is the index and clears the others.
void tickItem(QMenu &menu, int index)
{
    // Only checkable items are touched, so plain commands and separators keep their state. If no
    // item carries the index, for example an index of -1, every checkable item ends up cleared.
    for (QAction *item : menu.actions()) {
        if (item->isCheckable())
            item->setChecked(item->data().toInt() == index);
    }
}

} // namespace

// Rows without a food give null and are skipped. A food reached through several rows is kept once,
// in first-seen order. The linear search makes this quadratic in the number of selected rows.
std::vector<TFood *> TFoodListDlg::foodsOfSelectedFoodNodes() const
{
    std::vector<TFood *> foods;
    for (const QModelIndex &row : SelectedNodes()) {
        TFood *food = m_tree->FoodOf(row);
        if (food && std::find(foods.begin(), foods.end(), food) == foods.end())
            foods.push_back(food);
    }
    return foods;
}

// When there is no focused food, or it has no group, this call ticks nothing. The tick follows the
// focused food only, not all marked foods.
void TFoodListDlg::MItemLebGruppeClick(QMenu &menu)
{
    // Deleted or added groups move the others' list positions, which the items carry.
    buildGroupMenu(menu);
    const TFood *food = GetFocusedFood();
    const TFoodGroup *group = food ? food->Group() : nullptr;
    if (group)
        tickItem(menu, m_data.FoodGroups().IndexOfID(group->ID()));
}

// The dealer menu is not rebuilt, unlike the group menu, so its item tags must still match
// positions in Dealers().
void TFoodListDlg::MItemLebHaendlerClick(QMenu &menu)
{
    const TFood *food = GetFocusedFood();
    const TDealer *dealer = food ? food->Dealer() : nullptr;
    if (dealer)
        tickItem(menu, m_data.Dealers().IndexOf(dealer));
}

// Both copies of the group and dealer menus (index 0 and 1), every batch menu and the listed batch
// actions follow one enabled flag. Showing nutrient values needs exactly one selected row.
void TFoodListDlg::updateBatchStates(bool enabled)
{
    for (QMenu *menu : {m_groupMenus[0], m_groupMenus[1], m_dealerMenus[0], m_dealerMenus[1]})
        menu->setEnabled(enabled);
    for (const auto &menus : m_batchMenus) {
        for (QMenu *menu : menus)
            menu->setEnabled(enabled);
    }
    for (A id : {A::MItemLebGattung, A::MItemLebHersteller, A::MItemLebMarke, A::MItemLebPreis,
                 A::MItemLebEigenschaften, A::MItemLebAllergene})
        m_actions[id]->setEnabled(enabled);
    m_actions[A::MItemLebNaehrAnzeigen]->setEnabled(SelectedNodes().size() == 1);

    // The ticks show what the marked foods have in common.
    if (const TFood *food = GetFocusedFood()) {
        // Each consistency action carries its TSubstanceCharacter as an int in its data. Only the
        // focused food decides which one is ticked.
        for (A id : {A::MItemLebKonUnbekannt, A::MItemLebKonGasfoermig, A::MItemLebKonFluessig, A::MItemLebKonFest})
            m_actions[id]->setChecked(m_actions[id]->data().toInt() == int(food->Character()));
    }
    std::vector<TFood *> foods;
    CollectFoods(foods);
    // all_of over an empty range is true, so with nothing marked the "energy given" item is
    // ticked. A value of -1 means the energy is not given.
    m_actions[A::MItemLebBrennwertVorhanden]->setChecked(
        std::all_of(foods.begin(), foods.end(), [](const TFood *food) { return food->CaloricValue() >= 0; }));
    // This guard avoids the same empty-range truth for the stock item; with nothing marked that
    // item keeps its previous tick.
    if (!foods.empty())
        m_actions[A::MItemLebVorVerwalten]->setChecked(
            std::all_of(foods.begin(), foods.end(), [](const TFood *food) { return food->Stock() >= 0; }));
}

// groupIndex is a position in FoodGroups(), the same number the menu items carry as tags. If the
// groups change, the menus must be rebuilt before these positions match again.
void TFoodListDlg::MItemGruppeClick(int groupIndex)
{
    std::vector<TFood *> foods;
    CollectFoods(foods);
    const TFoodGroup *group = m_data.FoodGroups().Items(groupIndex);
    {
        // The bracket bundles all changes into one list update. It closes at the end of the block,
        // before FillFoodList, so the refill sees the finished state.
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetGroup(group);
    }
    // A full refill is needed because a new group moves foods to another branch of the tree.
    FillFoodList(true);
    refreshMainWindowModified();
}

void TFoodListDlg::MItemHaendlerClick(int dealerIndex)
{
    std::vector<TFood *> foods;
    CollectFoods(foods);
    // dealerIndex is a position in Dealers(), as tagged by the dealer menu.
    const TDealer *dealer = m_data.Dealers().Items(dealerIndex);
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetDealer(dealer);
    }
    FillFoodList(true);
    refreshMainWindowModified();
}

// Kind and Manufacturer have their own cases, and any other field code writes the trademark. The
// choices are the distinct values across the whole food list, not only the marked foods. Only
// kinds are sorted by name.
void TFoodListDlg::askTextOfMarkedFoods(int fieldCode, const QString &title, const QString &label)
{
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0)
        return;
    TNameList values;
    m_data.Foods().DistinctValues(fieldCode, values);
    if (fieldCode == FieldCode::Kind)
        SortByName(values, [](const TNameEntry &entry) { return entry.Name; });
    QStringList choices;
    for (const TNameEntry &entry : values)
        choices << entry.Name;
    // The prompt starts with the first non-empty value among the marked foods, in CollectFoods
    // order. If every value is empty, the prompt starts empty.
    QString text;
    for (const TFood *food : foods) {
        text = food->GetFieldText(fieldCode);
        if (!text.isEmpty())
            break;
    }
    if (PromptService().InputCombo(title, label, text, true, choices) != TModalResult::mrOk)
        return;
    // Every marked food gets the same text, so an empty entry clears the field on all of them.
    text.truncate(MaxTextLength);
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods) {
            switch (fieldCode) {
            case FieldCode::Kind: food->SetKind(text); break;
            case FieldCode::Manufacturer: food->SetManufacturer(text); break;
            default: food->SetTrademark(text); break;
            }
        }
    }
    // The kind is a level of the tree, so a kind change needs a full refill and an updated group
    // combo. Manufacturer and trademark only need a repaint.
    if (fieldCode == FieldCode::Kind) {
        FillFoodList(true);
        FillGroupCombo(m_data.Foods(), true);
    } else {
        m_tree->NodesChanged();
    }
}

void TFoodListDlg::MItemLebGattungClick()
{
    askTextOfMarkedFoods(FieldCode::Kind, QStringLiteral("Gattung ändern"), QStringLiteral("Gattung:"));
}

void TFoodListDlg::MItemLebHerstellerClick()
{
    askTextOfMarkedFoods(FieldCode::Manufacturer, QStringLiteral("Hersteller ändern"), QStringLiteral("Hersteller:"));
}

void TFoodListDlg::MItemLebMarkeClick()
{
    askTextOfMarkedFoods(FieldCode::Trademark, QStringLiteral("Handelsmarke ändern"), QStringLiteral("Handelsmarke:"));
}

void TFoodListDlg::MItemLebKonUnbekanntClick(int character)
{
    // This works on the selected food rows rather than CollectFoods. The int comes from the
    // action's data, the same value updateBatchStates compares against Character().
    const std::vector<TFood *> foods = foodsOfSelectedFoodNodes();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetCharacter(TSubstanceCharacter(character));
    }
    m_tree->NodesChanged();
    refreshMainWindowModified();
}

void TFoodListDlg::MItemLebPreisClick()
{
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0)
        return;
    TFoodCostDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Each price is scaled by the factor. For example, a factor of 1.1 turns 2.00 into 2.20, and 0
    // clears every marked price to 0.
    const double factor = dialog.EditFactor->Value();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetCostPerUnit(food->CostPerUnit() * factor);
    }
    m_tree->NodesChanged();
    // The main window's modified state is not refreshed here, unlike the other batch edits.
    UpdateSelectionState();
}

void TFoodListDlg::MItemLebBrennwertBearbeitenClick()
{
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0)
        return;
    // The prompt shows the first positive energy among the marked foods, or 0 when none has one.
    double energy = 0;
    for (const TFood *food : foods) {
        if (food->CaloricValue() > 0) {
            energy = food->CaloricValue();
            break;
        }
    }
    // For example, a stored 418.68 divided by 4.1868 shows as 100 when CaloricScale is 1.
    if (kiloCalories())
        energy /= JoulePerCalorie;
    // Whole numbers without thousands points, so that the entry reads back.
    QString text = QString::number(std::nearbyint(energy), 'f', 0);
    if (PromptService().InputText(QStringLiteral("Brennwert bearbeiten"),
                                  QStringLiteral("Brennwert der markierten Lebensmittel (in %1):").arg(EnergyUnitText),
                                  text, false)
        != TModalResult::mrOk)
        return;
    // Text that cannot be read falls back to -1. The negated test also rejects negative numbers
    // and NaN, while 0 is accepted.
    double entered = TextToFloatDef(text, -1);
    if (!(entered >= 0))
        return;
    // 100 typed in kilocalories is stored as 418.68. Every marked food gets the same value.
    if (kiloCalories())
        entered *= JoulePerCalorie;
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetCaloricValue(entered);
    }
    m_tree->NodesChanged();
    refreshMainWindowModified();
}

void TFoodListDlg::MItemLebBrennwertVorhandenClick()
{
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0)
        return;
    // The item's current tick is taken as the wanted state. Unticked sets every marked food to -1,
    // meaning no value. Ticked turns only missing values into 0 and keeps existing energies.
    const bool given = m_actions[A::MItemLebBrennwertVorhanden]->isChecked();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods) {
            if (!given)
                food->SetCaloricValue(-1);
            else if (food->CaloricValue() < 0)
                food->SetCaloricValue(0);
        }
    }
    m_tree->NodesChanged();
    refreshMainWindowModified();
}

void TFoodListDlg::MItemLebNaehrAnzeigenClick()
{
    const QModelIndexList rows = SelectedNodes();
    if (rows.isEmpty())
        return;
    // Only the first selected row is used. A group or kind row gives the error instead of the
    // values.
    if (m_tree->KindOf(rows.first()) != TFoodNodeKind::Food) {
        PromptService().ShowError(QStringLiteral("Für dieses Lebensmittel ist keine Menge angegeben."));
        return;
    }
    const TFood *food = m_tree->FoodOf(rows.first());
    if (!food)
        return;
    TFoodValueDlg dialog(this);
    dialog.Values().AssignFrom(food->FoodValues());
    // The food's values are shown for one portion of 100, read-only.
    dialog.SetNumPortions(1);
    dialog.SetWeightPerPortion(100);
    dialog.LblDescr->setText(QStringLiteral("Lebensmittel:"));
    const TFoodGroup *group = food->Group();
    dialog.SetDatasetName(food->Name(), group ? group->Color() : QColor());
    dialog.SetViewOnly(true);
    dialog.exec();
}

void TFoodListDlg::MItemLebNaehrLoeschenClick(int fieldCode, const QString &caption)
{
    // A field code below FirstNutrient means all nutrient values; otherwise only that one nutrient
    // is cleared.
    const bool all = fieldCode < FieldCode::FirstNutrient;
    const QString question =
        all ? QStringLiteral("Sollen wirklich alle Nährwerte der markierten Lebensmittel gelöscht werden?")
            : QStringLiteral("Soll wirklich der Anteil von %1 in allen markierten Lebensmitteln gelöscht werden?")
                  .arg(caption);
    // The question comes before the foods are collected, so it also appears when nothing is
    // marked.
    if (PromptService().Ask(question) != TModalResult::mrYes)
        return;
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0)
        return;
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods) {
            if (all)
                food->ClearValues();
            else
                food->ClearValue(fieldCode);
        }
    }
    m_tree->NodesChanged();
    UpdateModifiedState();
}

void TFoodListDlg::MItemLebEigenschaftenClick()
{
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0)
        return;
    TFoodFlagsDlg dialog(this);
    // The dialog shows the flags of the last marked food.
    for (const TFood *food : foods)
        dialog.SetFlags(food->Flags());
    dialog.RGAction->SetItemIndex(int(TSetAction::Replace));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TFoodFlags chosen = dialog.GetFlags();
    const auto how = TSetAction(dialog.RGAction->ItemIndex());
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetFlags(ApplySetAction(food->Flags(), chosen, how));
    }
    m_tree->NodesChanged();
    refreshMainWindowModified();
}

void TFoodListDlg::MItemLebAllergeneClick()
{
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0)
        return;
    TAllergensDlg dialog(this);
    dialog.SetMode(TAllergensMode::Foods);
    dialog.ImgFood->setVisible(true);
    dialog.ImgRecipe->setVisible(false);
    for (const TFood *food : foods)
        dialog.SetAllergens(food->Allergens());
    // Unlike the flags dialog, this one starts with Remove as the action.
    dialog.RGAction->SetItemIndex(int(TSetAction::Remove));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TAllergens chosen = dialog.GetAllergens();
    const auto how = TSetAction(dialog.RGAction->ItemIndex());
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetAllergens(ApplySetAction(food->Allergens(), chosen, how));
    }
    m_tree->NodesChanged();
    refreshMainWindowModified();
}

void TFoodListDlg::MItemLebVorVerwaltenClick()
{
    QAction *item = m_actions[A::MItemLebVorVerwalten];
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0) {
        // Without marked foods the click changes nothing, its check mark neither.
        item->setChecked(!item->isChecked());
        return;
    }
    // A stock of -1 means the stock is not kept. Ticking turns only negative stocks into 0, and
    // unticking turns only kept stocks into -1, so existing amounts survive when the tick is set
    // again.
    const bool kept = item->isChecked();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods) {
            if (kept && food->Stock() < 0)
                food->SetStock(0);
            else if (!kept && food->Stock() >= 0)
                food->SetStock(-1);
        }
    }
    m_tree->NodesChanged();
    refreshMainWindowModified();
}

void TFoodListDlg::MItemLebVorMengeClick()
{
    std::vector<TFood *> foods;
    if (CollectFoods(foods) == 0)
        return;
    TFoodStockDlg dialog(this);
    // The first marked food supplies the starting values. A negative stock shows as 0, and the int
    // conversion cuts fractions, so 2.7 shows as 2.
    dialog.SEStock->setValue(int(std::max(0.0, foods.front()->Stock())));
    dialog.SetStockUnit(foods.front()->StockUnit());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TStockUnit unit = dialog.StockUnit();
    const int amount = dialog.SEStock->value();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        // The unit first, so that the amount counts in the unit the user chose.
        for (TFood *food : foods) {
            food->SetStockUnit(unit);
            food->SetStock(amount);
        }
    }
    m_tree->NodesChanged();
    refreshMainWindowModified();
}

void TFoodListDlg::MItemLebHaendlerBearbeitenClick()
{
    const QModelIndexList rows = SelectedNodes();
    // Only the first selected row counts, and a group row has no dealer to edit.
    if (rows.isEmpty() || m_tree->KindOf(rows.first()) == TFoodNodeKind::Group)
        return;
    const TFood *food = m_tree->FoodOf(rows.first());
    TDealer *dealer = food ? food->Dealer() : nullptr;
    if (!dealer)
        return;
    TDealerDlg dialog(m_data, this);
    dialog.FillFromDealer(*dealer);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dealer object is changed in place, so every food referring to it shows the change.
    dialog.WriteToDealer(*dealer);
    m_tree->NodesChanged();
    UpdateSelectionState();
    refreshMainWindowModified();
}
