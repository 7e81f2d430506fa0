/*
 * Runs the recipe edit dialog's calculations: weight, cost, energy, alcohol content, nutrient
 * values, flags and allergens, all worked out from the ingredient rows, plus new amounts for a
 * changed number of portions. Each sum first stores the rows into FRecipe and takes the included
 * rows with their grams through VisitRows. The sum is then divided by PortionDivisor and kept in a
 * per-portion member, which ShowPerPortionValues displays. Single commands pass true and show
 * their own messages. The selection dialog runs the same calculations with false and reports once
 * at the end from the rows' collected status bits. CreateCalcActions has to run before
 * ConnectCalcButtons, which looks the actions up.
 */
#include "recipes/RecEditDlg.h"

#include "controls/ActionMaker.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"

#include "controls/DropdownCheckList.h"
#include "controls/EnhancedEdit.h"
#include "controls/PropertyEditLink.h"
#include "controls/RangeSpinBox.h"
#include "model/FoodValues.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeTypes.h"
#include "recipes/RecalcQueryDlg.h"
#include "util/NodeData.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QAction>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

using A = TRecEditAction;

namespace {

using Rows = TRecipeRows;

// Flags are held as 8 bits, with one check item per bit.
constexpr int FlagItemCount = 8;
// Allergens are held as 16 bits, with one check item per bit.
constexpr int CalcAllergenItemCount = 16;

// Paragraphs of a message as the prompt service shows them.
const QString Paragraph = QStringLiteral("\n\r\r");
// Appended to the opening of each error sentence when a row has no food entry.
const QString NoFoodEntry =
    QStringLiteral(", da nicht für alle Zutaten ein Eintrag in der Lebensmitteltabelle existiert.");

QString IngredientsText(const QStringList &names, const QString &middle, const QString &closing)
{
    // The names are joined with ", " inside the opening bracket, so middle has to start with ")".
    return QStringLiteral("Für einige Zutaten (") + names.join(QStringLiteral(", ")) + middle + closing;
}

// Yes takes a result the user was warned about.
bool TakeAnyway(const QString &text, const QString &question)
{
    // Only Yes takes the result; No or any other answer keeps the old value.
    return PromptService().Message(TMsgKind::Question, text + Paragraph + question,
                                   TMsgButton::Yes | TMsgButton::No)
           == TModalResult::mrYes;
}

QString RowName(const Rows::TRowGrams &entry)
{
    // The row's text from the name column, used in messages.
    return NodeDataOf(entry.Node)->Texts[Rows::ColName];
}

} // namespace

void TRecEditDlg::CreateCalcActions()
{
    // The quantities entry's text is replaced later by UpdateCalcButtons with the current portion
    // count.
    m_actions.Make(this, A::MItemRezBerAuswahl, {QStringLiteral("Auswahl..")});
    m_actions.Make(this, A::MItemRezBerGewicht, {QStringLiteral("Gewicht")});
    m_actions.Make(this, A::MItemRezBerKosten, {QStringLiteral("Kosten")});
    m_actions.Make(this, A::MItemRezBerBrennwert, {QStringLiteral("Brennwert")});
    m_actions.Make(this, A::MItemRezBerAlkoholgehalt, {QStringLiteral("Alkoholgehalt")});
    m_actions.Make(this, A::MItemRezBerEigenschaften, {QStringLiteral("Eigenschaften")});
    m_actions.Make(this, A::MItemRezBerNaehrwerte, {QStringLiteral("Nährwerte")});
    m_actions.Make(this, A::MItemRezBerAllergene, {QStringLiteral("Allergene")});
    m_actions.Make(this, A::MItemRezBerMengen, {QStringLiteral("Mengen für n Portionen")});
}

void TRecEditDlg::ConnectCalcButtons()
{
    const auto bind = [this](QAction *item, QToolButton *button, void (TRecEditDlg::*handler)(bool)) {
        // Menu entries and buttons both run the handler with messages on.
        ConnectActionCommand(item, this, [this, handler] { (this->*handler)(true); });
        // A button is no action and takes no focus: it passes the door as every command does.
        if (button)
            ConnectCheckedCommand(*button, *this, [this, handler] { (this->*handler)(true); });
    };
    bind(Action(A::MItemRezBerAuswahl), SBCheckAlcohol, &TRecEditDlg::MItemRezBerAuswahlClick);
    bind(Action(A::MItemRezBerGewicht), SBCalcWeight, &TRecEditDlg::MItemRezBerGewichtClick);
    bind(Action(A::MItemRezBerKosten), SBCalcCost, &TRecEditDlg::MItemRezBerKostenClick);
    bind(Action(A::MItemRezBerBrennwert), SBCalcCaloricValue, &TRecEditDlg::MItemRezBerBrennwertClick);
    bind(Action(A::MItemRezBerAlkoholgehalt), SBCalcAlcoholicContent, &TRecEditDlg::MItemRezBerAlkoholgehaltClick);
    bind(Action(A::MItemRezBerEigenschaften), SBCalcFlags, &TRecEditDlg::MItemRezBerEigenschaftenClick);
    // Nutrients have no button, so only the menu entry runs them.
    bind(Action(A::MItemRezBerNaehrwerte), nullptr, &TRecEditDlg::RecalculateNutrients);
    bind(Action(A::MItemRezBerAllergene), SBCalcAllergens, &TRecEditDlg::MItemRezBerAllergeneClick);
    // The quantities handler takes no flag, so it is connected on its own.
    ConnectActionCommand(Action(A::MItemRezBerMengen), this, &TRecEditDlg::MItemRezBerMengenClick);
    // A chosen portion category sets the number of portions from the total weight.
    connect(this, &TRecEditDlg::PortionCategoryChosen, this, &TRecEditDlg::MItemPortBerechnenClick);
    // Adding or removing rows, or resetting the model, can change which calculations are possible,
    // so the states are refreshed.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_ingredientModel, signal, this, &TRecEditDlg::UpdateCalcButtons);
    connect(m_ingredientModel, &QAbstractItemModel::modelReset, this, &TRecEditDlg::UpdateCalcButtons);
}

// States

void TRecEditDlg::UpdateCalcButtons()
{
    const bool rows = m_ingredientModel->rowCount() > 0;
    // Energy and the selection also need every unit to be known; cost, nutrients and alcohol need
    // only rows.
    const bool energy = rows && FUnitsKnown;
    SBCalcCost->setEnabled(rows);
    SBCalcCaloricValue->setEnabled(energy);
    for (QAction *item : {Action(A::MItemRezBerAuswahl), Action(A::MItemRezBerBrennwert)})
        item->setEnabled(energy);
    for (QAction *item :
         {Action(A::MItemRezBerKosten), Action(A::MItemRezBerNaehrwerte), Action(A::MItemRezBerAlkoholgehalt)})
        item->setEnabled(rows);
    // A slip typed into the box names no number: the menu offers the number held.
    const int portions = SENumPortions->KeptValue();
    for (QAction *item : {Action(A::MItemRezBerMengen), Action(A::MItemPortMengen)}) {
        // The portions' button menu comes later than the calculations.
        if (!item)
            continue;
        // The entry is enabled only for a different, non-zero count while FPortions is not zero.
        // For example, with FPortions 4 and 6 in the box, it reads "Mengen für 6 Portionen" and is
        // enabled.
        item->setEnabled(portions != FPortions && portions != 0 && FPortions != 0);
        item->setText(QStringLiteral("Mengen für %1 Portionen").arg(portions));
        item->setStatusTip(QStringLiteral("Mengen der Zutaten für %1 Portionen berechnen").arg(portions));
    }
}

void TRecEditDlg::SENumPortionsChange()
{
    // A new count changes which quantities entry applies, so the states are refreshed.
    UpdateCalcButtons();
    UpdateRecipeButtons();
    EditNameChange();
}

void TRecEditDlg::MItemRezBerechnenClick()
{
    // Brings the calculation states and the portion menu up to date.
    UpdateCalcButtons();
    RebuildPortionMenu();
}

// The frame of every calculation

QList<TRecipeRows::TRowGrams> TRecEditDlg::VisitRows(bool &noFood)
{
    // Stores the rows into FRecipe first, so the grams are taken from the rows as they are edited.
    m_rows->StoreIngredients(*FRecipe);
    QList<TRecipeRows::TRowGrams> visited = m_rows->IncludedRowGrams();
    // Only the last visited entry's status is read for the no-food bit.
    noFood = !visited.isEmpty() && (visited.last().Status & Rows::stNoFood) != 0;
    return visited;
}

std::optional<double> TRecEditDlg::TotalGrams(QStringList &withoutGrams)
{
    bool noFood = false;
    const QList<Rows::TRowGrams> visited = VisitRows(noFood);
    // Marks are shown even when no total follows.
    m_rows->ShowCalcMarks();
    if (noFood)
        return std::nullopt;
    double sum = 0;
    for (const Rows::TRowGrams &entry : visited) {
        if (entry.Grams > 0)
            sum += std::nearbyint(entry.Grams);
        else
            withoutGrams << RowName(entry);
    }
    return sum;
}

// The single calculations

void TRecEditDlg::MItemRezBerGewichtClick(bool withMessages)
{
    QStringList withoutGrams;
    const std::optional<double> total = TotalGrams(withoutGrams);
    if (!total) {
        if (withMessages)
            PromptService().ShowError(QStringLiteral("Das Gesamtgewicht der Zutaten kann nicht berechnet werden")
                                      + NoFoodEntry);
        return;
    }
    // The warning only informs and asks nothing, and the partial weight is kept.
    if (withMessages && !withoutGrams.isEmpty()) {
        // The rows' collected status decides whether a missing amount or a missing stored weight
        // is named.
        const QString middle = m_rows->CalcStatus() & Rows::stAmountMissing
                                   ? QStringLiteral(") ist keine Menge angegeben. ")
                                   : QStringLiteral(") ist kein Gewicht in der Lebensmitteltabelle gespeichert. ");
        PromptService().ShowWarning(IngredientsText(
            withoutGrams, middle,
            QStringLiteral("Das Gesamtgewicht der Zutaten konnte daher möglicherweise nicht vollständig berechnet "
                           "werden.")));
    }
    // For example, 1003 g over 4 portions gives 250.75, stored as 251.
    m_weightPerPortion = std::nearbyint(*total / PortionDivisor());
    ShowPerPortionValues();
    EditNameChange();
}

// valueOf reads one row's value per "per" grams. Each row adds grams × value / per; for example,
// 250 g at 8.00 per kg, with per 1000, adds 2.00.
std::optional<TRecEditDlg::TRowSum> TRecEditDlg::SumRows(double (TRecipeRows::*valueOf)(const TNodeData &) const,
                                                        double per, int missingBit)
{
    bool noFood = false;
    const QList<Rows::TRowGrams> visited = VisitRows(noFood);
    TRowSum result;
    if (!noFood) {
        for (const Rows::TRowGrams &entry : visited) {
            TNodeData &row = *NodeDataOf(entry.Node);
            if (entry.Grams <= 0) {
                // Rows with no grams are only named, while rows with no value are also marked with
                // missingBit.
                result.WithoutGrams << RowName(entry);
            } else if (const double value = (*m_rows.*valueOf)(row); value > 0) {
                result.Sum += entry.Grams * value / per;
            } else {
                result.WithoutValue << RowName(entry);
                m_rows->MarkRow(row, missingBit);
            }
        }
    }
    // Marks are shown whether or not a sum follows.
    m_rows->ShowCalcMarks();
    return noFood ? std::nullopt : std::optional<TRowSum>(result);
}

bool TRecEditDlg::TakeRowSum(const TRowSum &sum, const QString &missing, const QString &closingWithoutValue,
                             const QString &closingWithoutGrams, const QString &question)
{
    // Missing values are asked about first, and only one question is ever shown. With both lists
    // empty, the sum is taken without asking.
    if (!sum.WithoutValue.isEmpty())
        return TakeAnyway(IngredientsText(sum.WithoutValue, missing, closingWithoutValue), question);
    if (!sum.WithoutGrams.isEmpty())
        return TakeAnyway(IngredientsText(sum.WithoutGrams, QStringLiteral(") ist keine eindeutige Menge angegeben. "),
                                          closingWithoutGrams),
                          question);
    return true;
}

void TRecEditDlg::MItemRezBerKostenClick(bool withMessages)
{
    const std::optional<TRowSum> sum = SumRows(&TRecipeRows::RowPricePerKilogram, 1000.0, Rows::stNoPrice);
    if (!sum) {
        if (withMessages)
            PromptService().ShowError(QStringLiteral("Der Preis des Rezepts kann nicht berechnet werden") + NoFoodEntry);
        return;
    }
    // Without messages the sum is always taken, even with rows missing.
    if (withMessages
        && !TakeRowSum(*sum, QStringLiteral(") ist kein Preis in der Lebensmitteltabelle gespeichert. "),
                       QStringLiteral("Ein Preis für das Rezept konnte daher möglicherweise nicht vollständig "
                                      "berechnet werden."),
                       QStringLiteral("Der Preis für das Rezept konnte daher möglicherweise nicht vollständig "
                                      "berechnet werden."),
                       QStringLiteral("Soll der errechnete Preis trotzdem im Rezept gespeichert werden?")))
        return;
    // The total price divided by the portions; for example, 2.00 over 2 portions gives 1.00 per
    // portion.
    m_costPerPortion = sum->Sum / PortionDivisor();
    ShowPerPortionValues();
    EditNameChange();
}

void TRecEditDlg::MItemRezBerBrennwertClick(bool withMessages)
{
    // Energy is stored per 100 g, so each row adds grams × value / 100.
    const std::optional<TRowSum> sum = SumRows(&TRecipeRows::RowEnergyPer100Grams, 100.0, Rows::stNoEnergy);
    if (!sum) {
        if (withMessages)
            PromptService().ShowError(QStringLiteral("Der Brennwert des Rezepts kann nicht berechnet werden")
                                      + NoFoodEntry);
        return;
    }
    const QString closing =
        QStringLiteral("Ein Brennwert für das Rezept konnte daher möglicherweise nicht vollständig berechnet werden.");
    // The same closing is used whether a value or an amount is missing.
    if (withMessages
        && !TakeRowSum(*sum, QStringLiteral(") ist kein Brennwert in der Lebensmitteltabelle gespeichert. "), closing,
                       closing, QStringLiteral("Soll der errechnete Brennwert trotzdem im Rezept gespeichert werden?")))
        return;
    m_energyPerPortion = sum->Sum / PortionDivisor();
    ShowPerPortionValues();
    EditNameChange();
}

void TRecEditDlg::MItemRezBerAlkoholgehaltClick(bool withMessages)
{
    // The alcohol content is set against the weight of a portion, so without a weight the
    // calculation stops here.
    const double weight = m_rows->ComputeWeightPerPortion(false, PortionDivisor());
    if (weight <= 0) {
        if (withMessages)
            PromptService().ShowError(QStringLiteral("Der Alkoholgehalt des Rezepts kann nicht berechnet werden, da das "
                                                     "Gewicht einer Portion des Rezepts nicht berechnet werden kann."));
        return;
    }
    bool noFood = false;
    const QList<Rows::TRowGrams> visited = VisitRows(noFood);
    m_rows->ShowCalcMarks();
    if (noFood) {
        if (withMessages)
            PromptService().ShowError(QStringLiteral("Der Alkoholgehalt des Rezepts kann nicht berechnet werden")
                                      + NoFoodEntry);
        return;
    }
    double alcohol = 0;
    QStringList withoutGrams;
    for (const Rows::TRowGrams &entry : visited) {
        if (entry.Grams <= 0) {
            withoutGrams << RowName(entry);
        } else if (const double percent = m_rows->RowAlcoholContent(*NodeDataOf(entry.Node)); percent > 0) {
            // Rows with no alcohol add nothing and are not named. For example, 500 g at 12 adds
            // 60.
            alcohol += percent * entry.Grams / 100.0;
        }
    }
    if (withMessages && !withoutGrams.isEmpty()) {
        const QString middle = m_rows->CalcStatus() & Rows::stAmountMissing
                                   ? QStringLiteral(") ist keine Menge angegeben. ")
                                   : QStringLiteral(") kann kein eindeutiges Gewicht ermittelt werden. ");
        if (!TakeAnyway(IngredientsText(withoutGrams, middle,
                                        QStringLiteral("Der Alkoholgehalt für das Rezept konnte daher möglicherweise "
                                                       "nicht vollständig berechnet werden.")),
                        QStringLiteral("Soll der errechnete Alkoholgehalt trotzdem im Rezept gespeichert werden?")))
            return;
    }
    // Per portion, then scaled to the weight: 60 over 4 portions is 15, and against 300 g that
    // gives 5.
    EditAlcoholContent->SetValue(alcohol / PortionDivisor() * (100.0 / weight));
    EditNameChange();
}

void TRecEditDlg::RecalculateNutrients(bool withMessages)
{
    bool noFood = false;
    const QList<Rows::TRowGrams> visited = VisitRows(noFood);
    m_rows->ShowCalcMarks();
    if (noFood) {
        if (withMessages)
            PromptService().ShowError(QStringLiteral("Die Nährwerte des Rezepts können nicht berechnet werden")
                                      + NoFoodEntry);
        return;
    }
    TFoodValues sum;
    QStringList withoutGrams;
    for (const Rows::TRowGrams &entry : visited) {
        if (entry.Grams <= 0) {
            withoutGrams << RowName(entry);
            continue;
        }
        const TNodeData &row = *NodeDataOf(entry.Node);
        const TFoodValues *values = m_rows->RowFoodValues(row);
        const double basis = m_rows->RowValuesBasis(row);
        // Each row's values are scaled by grams / basis, so 200 g with a basis of 100 counts
        // twice. Rows with no values or basis add nothing and are not named.
        if (values && basis > 0)
            sum.AddScaled(*values, entry.Grams / basis);
    }
    if (withMessages && !withoutGrams.isEmpty()) {
        const QString middle = m_rows->CalcStatus() & Rows::stAmountMissing
                                   ? QStringLiteral(") ist keine Menge angegeben. ")
                                   : QStringLiteral(") kann kein Gewicht ermittelt werden. ");
        if (!TakeAnyway(IngredientsText(withoutGrams, middle,
                                        QStringLiteral("Die Nährwerte für das Rezept konnten daher möglicherweise "
                                                       "nicht vollständig berechnet werden.")),
                        QStringLiteral("Sollen die errechneten Nährwerte trotzdem im Rezept gespeichert werden?")))
            return;
    }
    sum.Divide(PortionDivisor());
    // The result goes straight into the working recipe's values, not into a form control.
    FRecipe->Values().AssignFrom(sum);
    EditNameChange();
}

void TRecEditDlg::MItemRezBerEigenschaftenClick(bool withMessages)
{
    m_rows->StoreIngredients(*FRecipe);
    std::uint8_t bits = 0;
    // The calculation starts from the flags checked now.
    for (int i = 0; i < FlagItemCount; ++i)
        bits |= std::uint8_t(CLFlags->GetChecked(i) ? 1u << i : 0u);
    TRecipeFlags flags = TRecipeFlags::fromBits(bits);
    // The checks are changed only when the flags could be worked out; otherwise the error names
    // the missing food entries.
    if (m_rows->ComputeFlagSet(flags)) {
        for (int i = 0; i < FlagItemCount; ++i)
            CLFlags->SetChecked(i, flags.contains(TRecipeFlag(i)));
        EditNameChange();
    } else if (withMessages) {
        PromptService().ShowError(QStringLiteral("Die Eigenschaften des Rezepts können nicht ermittelt werden")
                                  + NoFoodEntry);
    }
    m_rows->ShowCalcMarks();
}

void TRecEditDlg::MItemRezBerAllergeneClick(bool withMessages)
{
    m_rows->StoreIngredients(*FRecipe);
    // The calculation starts from the allergens checked now.
    std::uint16_t allergens = 0;
    for (int i = 0; i < CalcAllergenItemCount; ++i)
        allergens |= std::uint16_t(CLAllergens->GetChecked(i) ? 1u << i : 0u);
    // As with flags, the checks are changed only when the allergens could be worked out.
    if (m_rows->ComputeAllergenSet(allergens)) {
        for (int i = 0; i < CalcAllergenItemCount; ++i)
            CLAllergens->SetChecked(i, (allergens >> i) & 1u);
        EditNameChange();
    } else if (withMessages) {
        PromptService().ShowError(QStringLiteral("Die im Rezept enthaltenen Allergene können nicht ermittelt werden")
                                  + NoFoodEntry);
    }
    m_rows->ShowCalcMarks();
}

// The query

void TRecEditDlg::MItemRezBerAuswahlClick(bool withMessages)
{
    TRecalcQueryDlg dialog(this);
    // Called with messages off, the dialog is told that the portions changed.
    dialog.SetPortionsChanged(!withMessages);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    // Clears the status so that only this run's bits are reported at the end.
    m_rows->ResetCalcStatus();
    FSavedPortions = SENumPortions->value();
    // Flags and allergens run before the sums and are not stopped by a missing food entry.
    if (dialog.Chosen(TRecalcValue::Flags))
        MItemRezBerEigenschaftenClick(false);
    if (dialog.Chosen(TRecalcValue::Allergens))
        MItemRezBerAllergeneClick(false);
    const std::pair<TRecalcValue, void (TRecEditDlg::*)(bool)> steps[] = {
        {TRecalcValue::Weight, &TRecEditDlg::MItemRezBerGewichtClick},
        {TRecalcValue::Cost, &TRecEditDlg::MItemRezBerKostenClick},
        {TRecalcValue::CaloricValue, &TRecEditDlg::MItemRezBerBrennwertClick},
        {TRecalcValue::AlcoholContent, &TRecEditDlg::MItemRezBerAlkoholgehaltClick},
        {TRecalcValue::FoodValues, &TRecEditDlg::RecalculateNutrients},
    };
    for (const auto &[value, calculation] : steps) {
        // Once any step has set the no-food bit, the remaining sums are skipped.
        if (dialog.Chosen(value) && (m_rows->CalcStatus() & Rows::stNoFood) == 0)
            (this->*calculation)(false);
    }
    const int status = m_rows->CalcStatus();
    // A run without problems ends silently.
    if (status == 0)
        return;
    if (status & Rows::stNoFood) {
        PromptService().ShowError(QStringLiteral("Die Werte für das Rezept können nicht berechnet werden")
                                  + NoFoodEntry);
        return;
    }
    // A later bit's text replaces an earlier one's.
    const std::pair<int, QString> warnings[] = {
        {Rows::stNoWeight, QStringLiteral("Für einige Zutaten ist kein Gewicht in der Lebensmitteltabelle gespeichert. "
                                          "Das Gewicht einer Portion konnte daher nicht vollständig berechnet werden.")},
        {Rows::stNoPrice, QStringLiteral("Für einige Zutaten ist kein Preis in der Lebensmitteltabelle gespeichert. "
                                         "Der Preis für eine Portion konnte daher nicht vollständig berechnet werden.")},
        {Rows::stNoEnergy,
         QStringLiteral("Für einige Zutaten ist kein Brennwert in der Lebensmitteltabelle gespeichert. "
                        "Der Brennwert für eine Portion konnte daher nicht vollständig berechnet werden.")},
        {Rows::stAmountMissing,
         QStringLiteral("Für einige Zutaten ist keine eindeutige Menge angegeben. "
                        "Einige Werte für das Rezept konnten daher nicht vollständig berechnet werden.")},
    };
    QString text;
    // For example, with both no-price and missing-amount bits set, only the missing-amount text is
    // shown.
    for (const auto &[bit, warning] : warnings) {
        if (status & bit)
            text = warning;
    }
    PromptService().ShowWarning(text);
}

// Portions and amounts

void TRecEditDlg::MItemPortBerechnenClick(int category)
{
    // The category is kept in FPortionCategory even when no calculation follows.
    FPortionCategory = std::uint8_t(category);
    // Category 0, one out of range, or a portion weight setting of 0 changes no portions.
    if (category <= 0 || category >= PortionCategoryCount || Settings.PortionWeight == 0)
        return;
    QStringList withoutGrams;
    const std::optional<double> total = TotalGrams(withoutGrams);
    if (!total || *total <= 0)
        return;
    // Category 1 uses the portion weight from the settings; every other category uses its weight
    // from the table.
    const int grams = category == 1 ? int(Settings.PortionWeight) : PortionWeightTable[std::size_t(category)].Grams;
    // For example, 1300 g at 250 g per portion gives 5.2, so 5 portions; the result is kept
    // between 1 and 255.
    SENumPortions->setValue(std::clamp(int(std::nearbyint(*total / grams)), 1, 255));
    // The weight per portion is worked out again, without messages, for the new count.
    MItemRezBerGewichtClick(false);
}

void TRecEditDlg::MItemRezBerMengenClick()
{
    // The amounts are scaled to the portions typed, never to the digits before a slip.
    if (!CheckTypedSpinValue(*SENumPortions))
        return;
    const int portions = SENumPortions->value();
    // Zero portions on either side give no factor, so nothing is scaled.
    if (FPortions <= 0 || portions <= 0)
        return;
    // For example, going from 4 portions to 6 gives 1.5, so a loaded 200 g becomes 300 g.
    const double factor = double(portions) / FPortions;
    bool left = false;
    bool changed = false;
    TNodeTreeModel &tree = m_rows->Ingredients();
    for (const QModelIndex &node : TRecipeRows::TreeOrder(tree)) {
        TNodeData &row = *NodeDataOf(node);
        // Only item rows with an amount are scaled.
        if (RowKind(row) != TRecipeRowKind::Item || row.Values[Rows::ValAmount] <= 0)
            continue;
        // Scaling starts from the amount loaded with the recipe, found by name and section, so
        // repeated scaling does not compound.
        const TIngredient *loaded = FOrigIngredients->Find(row.Texts[Rows::ColName], m_rows->GetSection(tree, node));
        if (!loaded) {
            // A row that is not found among the loaded ingredients keeps its amount and leads to
            // the warning.
            left = true;
            continue;
        }
        row.Values[Rows::ValAmount] = loaded->Amount() * factor;
        row.Texts[Rows::ColAmount] = Rows::AmountText(row.Values[Rows::ValAmount]);
        m_rows->UpdateRowValues(row);
        tree.NodeChanged(node);
        changed = true;
    }
    if (left)
        PromptService().ShowWarning(QStringLiteral("Da die Zutaten des Rezepts geändert wurden, können nicht alle "
                                                   "Zutatenmengen neu berechnet werden."));
    if (changed)
        EditNameChange();
}
