/*
 * Computes what ingredient and step rows show, and what the recipe editor derives from the
 * included ingredient rows. This covers colours from a status bit set, the food or recipe a row
 * links, its weight in grams, its price and energy texts, and the recipe's weight per portion,
 * allergens and flags. A row's link lives in ExtraIndex (the ingredient type), ImageIndex (the
 * substance character) and ValLinkID. RowIngredient finds a row's ingredient in m_recipe by the
 * row ID. Calculations OR their fault bits into m_calcStatus, and ShowCalcMarks switches the marks
 * on when any bit is set.
 */
#include "recipes/RecipeRows.h"

#include "controls/ColorRoutines.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/PersonEnergy.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "util/NodeData.h"
#include "util/PromptService.h"
#include "util/Settings.h"

QColor TRecipeRows::StatusColor(int status)
{
    // stNoFood wins outright. Otherwise the last matching bit in the list wins, so stAmountMissing
    // outranks all others. Without any bit, the base colour is used.
    if (status & stNoFood)
        return toQColor(0xDDDDFF);
    TColor color = 0xE2D0FA;
    const std::pair<int, TColor> bitColors[] = {
        {stNoEnergy, 0xFFE9DA}, {stNoPrice, 0xC0FCC0}, {stNoWeight, 0xFFFFDD}, {stAmountMissing, 0xC5EBFF}};
    for (const auto &[bit, bitColor] : bitColors) {
        if (status & bit)
            color = bitColor;
    }
    return toQColor(color);
}

QList<TRecipeRows::TLegendLine> TRecipeRows::Legend()
{
    // One line with no fault, then one line per fault, each coloured as StatusColor shows that bit
    // alone.
    QList<TLegendLine> lines{{QStringLiteral("kein Fehler"), toQColor(clInfoBk)}};
    const std::pair<QString, int> faults[] = {
        {QStringLiteral("Menge fehlt"), stAmountMissing},      {QStringLiteral("Kein Lebensmittel"), stNoFood},
        {QStringLiteral("Gewicht undefiniert"), stNoWeight},   {QStringLiteral("Preis fehlt"), stNoPrice},
        {QStringLiteral("Brennwert fehlt"), stNoEnergy}};
    for (const auto &[text, bit] : faults)
        lines << TLegendLine{text, StatusColor(bit)};
    return lines;
}

QColor TRecipeRows::RowBackground(const QModelIndex &node) const
{
    const TNodeData &row = *NodeDataOf(node);
    // Section and Text rows keep the colour stored in their record.
    if (RowKind(row) != TRecipeRowKind::Item)
        return row.Color;
    const int status = int(row.Values[ValStatus]);
    // Status marks show only in the ingredient tree, only while marks are on, and only for rows
    // with a fault.
    if (m_showMarks && node.model() == &m_ingredients && status > 0)
        return StatusColor(status);
    const bool inSection = node.parent().isValid();
    // row() counts within the parent, so stripes restart in each section, using a different colour
    // pair inside sections.
    if (node.row() % 2 == 0)
        return toQColor(inSection ? 0xEEEEEE : 0xAAFFFF);
    return toQColor(inSection ? clWindow : clInfoBk);
}

QColor TRecipeRows::CellTextColor(const QModelIndex &cell) const
{
    const TNodeData &row = *NodeDataOf(cell);
    if (cell.model() != &m_ingredients || RowKind(row) != TRecipeRowKind::Item)
        return {};
    // The unit cell turns maroon for a faulty row whose ValUnitText is set. The name cell turns
    // red when stock management is on and this row would overdraw the stock.
    if (cell.column() == ColUnit && row.Values[ValStatus] > 0 && row.Values[ValUnitText] != 0)
        return toQColor(clMaroon);
    if (cell.column() == ColName && Settings.ManageFoodStocks && row.Values[ValStockLeft] < 0)
        return toQColor(clRed);
    return {};
}

void TRecipeRows::RepaintIngredients()
{
    for (const QModelIndex &node : TreeOrder(m_ingredients))
        m_ingredients.NodeChanged(node);
}

void TRecipeRows::SetShowMarks(bool shown)
{
    m_showMarks = shown;
    RepaintIngredients();
    if (OnShowMarks)
        OnShowMarks(shown);
}

void TRecipeRows::ShowCalcMarks()
{
    // Marks are shown only when the last calculation found faults.
    SetShowMarks(m_calcStatus > 0);
}

// A row finds its ingredient in the working recipe by the ID of the last write-back.
TIngredient *TRecipeRows::RowIngredient(const TNodeData &row) const
{
    return m_recipe ? m_recipe->Ingredients().FindByID(row.ID) : nullptr;
}

TScaleUnit *TRecipeRows::RowScaleUnit(const TNodeData &row) const
{
    // A row with an ingredient takes its unit from that ingredient. Otherwise the unit cell's text
    // is looked up among known units.
    if (const TIngredient *ingredient = RowIngredient(row))
        return ingredient->ScaleUnitIn(&m_data.ScaleUnits());
    return m_data.ScaleUnits().FindKnownUnit(row.Texts[ColUnit]);
}

// The linked recipe of a recipe row of known consistency.
TRecipe *TRecipeRows::RowRecipe(const TNodeData &row) const
{
    // Only a row typed as a recipe, with a character set and a positive link ID, resolves to a
    // recipe. SetRowFood's cleared state, with ImageIndex -1, never does.
    if (row.ExtraIndex != int(TIngredientType::Recipe) || row.ImageIndex < 0 || row.Values[ValLinkID] <= 0)
        return nullptr;
    return m_data.Recipes().FindByID(row.Values[ValLinkID]);
}

TFood *TRecipeRows::FindRowFood(const TNodeData &row, bool byName) const
{
    // Lookup order: the ingredient's food, then a food by the link ID, then, if byName is set, a
    // food by the name cell.
    if (const TIngredient *ingredient = RowIngredient(row)) {
        if (TFood *food = ingredient->Food())
            return food;
    }
    if (row.Values[ValLinkID] != NoID) {
        if (TFood *food = m_data.Foods().FindByID(row.Values[ValLinkID]))
            return food;
    }
    return byName ? m_data.Foods().FindByName(row.Texts[ColName]) : nullptr;
}

void TRecipeRows::SetRowFood(TNodeData &row, const TFood *food)
{
    if (food) {
        row.ImageIndex = int(food->Character());
        row.ExtraIndex = int(TIngredientType::Food);
        row.Values[ValLinkID] = food->ID();
        row.Texts[ColSource] = food->SourceURL();
    } else {
        // Clearing ImageIndex to -1 also stops RowRecipe from resolving the row.
        row.ImageIndex = -1;
        row.ExtraIndex = 0;
        row.Values[ValLinkID] = NoID;
        row.Texts[ColSource].clear();
    }
}

void TRecipeRows::RefreshRowFood(const QModelIndex &node, bool recompute)
{
    TNodeData &row = *NodeDataOf(node);
    // A name lookup is allowed, so an unlinked row is linked once a food of its name exists.
    SetRowFood(row, FindRowFood(row, true));
    if (recompute)
        UpdateRowValues(row);
    // Notifies the ingredient tree, so node must belong to it.
    m_ingredients.NodeChanged(node);
}

double TRecipeRows::RowGramsForFood(const TNodeData &row, const TFood &food) const
{
    const double amount = row.Values[ValAmount];
    // Example: with an empty unit and a food of 60 g per unit, 2 gives 120 g. With a piece unit
    // that converts to 0, the food's weight per unit is used the same way.
    if (row.Texts[ColUnit].isEmpty() && food.WeightPerUnit() > 0)
        return food.WeightPerUnit() * amount;
    double grams = 0;
    if (amount > 0) {
        if (const TScaleUnit *unit = m_data.ScaleUnits().FindByName(row.Texts[ColUnit])) {
            grams = unit->ToGrams(food.Character(), amount);
            if (grams == 0 && food.WeightPerUnit() > 0 && unit->IsPieceUnit())
                grams = food.WeightPerUnit() * amount;
        }
    }
    return grams;
}

double TRecipeRows::RecipeRowGrams(const TNodeData &row, const TRecipe &recipe) const
{
    const double amount = row.Values[ValAmount];
    const TScaleUnit *unit = RowScaleUnit(row);
    // Converts with the row's character. If that yields 0, the amount counts as portions: 2 × 250
    // g gives 500 g.
    double grams = unit ? unit->ToGrams(TSubstanceCharacter(row.ImageIndex), amount) : 0.0;
    if (grams == 0)
        grams = recipe.WeightPerPortion() * amount;
    return grams;
}

// Sets status to a single fault bit and also ORs it into m_calcStatus. Unlike RowGramsForFood, it
// finds the unit through RowScaleUnit and has no shortcut for an empty unit.
double TRecipeRows::RowGrams(const TNodeData &row, int &status)
{
    status = 0;
    double grams = 0;
    const double amount = row.Values[ValAmount];
    if (const TRecipe *recipe = RowRecipe(row)) {
        if (amount <= 0)
            status = stAmountMissing;
        else if ((grams = RecipeRowGrams(row, *recipe)) == 0)
            status = stNoWeight;
    } else if (const TFood *food = RowFoodUnlessRecipe(row)) {
        if (amount <= 0) {
            status = stAmountMissing;
        } else {
            const TScaleUnit *unit = RowScaleUnit(row);
            grams = unit ? unit->ToGrams(food->Character(), amount) : 0.0;
            if (grams == 0 && food->WeightPerUnit() > 0)
                grams = food->WeightPerUnit() * amount;
            if (grams == 0)
                status = stNoWeight;
        }
    } else {
        status = stNoFood;
    }
    m_calcStatus |= status;
    return grams;
}

double TRecipeRows::IngredientGrams(const TIngredient &ingredient) const
{
    // With an amount and a unit, the converted value is returned even when it is 0. Only otherwise
    // does the food's weight per unit count. A recipe ingredient is never matched to a food by
    // name.
    if (ingredient.Amount() > 0) {
        if (const TScaleUnit *unit = ingredient.ScaleUnitIn(&m_data.ScaleUnits()))
            return unit->ToGrams(ingredient.Character(), ingredient.Amount());
    }
    const TFood *food = ingredient.Food();
    if (!food && ingredient.Type() != TIngredientType::Recipe)
        food = m_data.Foods().FindByName(ingredient.Name());
    return food ? food->WeightPerUnit() * ingredient.Amount() : 0.0;
}

TFoodValues *TRecipeRows::RowFoodValues(const TNodeData &row) const
{
    if (const TRecipe *recipe = RowRecipe(row))
        return &recipe->Values();
    if (const TFood *food = FindRowFood(row, true))
        return &food->FoodValues();
    return nullptr;
}

void TRecipeRows::UpdateRowValues(TNodeData &row) const
{
    // -1 marks an unknown value; its text is then left empty.
    double price = -1.0;
    double energy = -1.0;
    const TItemID link = row.Values[ValLinkID];
    if (row.ExtraIndex == int(TIngredientType::Food) && link > 0) {
        if (const TFood *food = m_data.Foods().FindByID(link)) {
            const double grams = RowGramsForFood(row, *food);
            if (food->CostPerUnit() > 0 && grams > 0) {
                // Cost is per kilogram and caloric value per 100 g. Example: 250 g at 4.00 per kg
                // costs 1.00, and at 360 per 100 g gives 900. Energy is filled only when a price
                // can be computed.
                price = food->CostPerUnit() * grams / 1000.0;
                energy = grams * food->CaloricValue() / 100.0;
            }
            if (Settings.ManageFoodStocks && food->Stock() >= 0)
                row.Values[ValStockLeft] = food->StockInGrams() - grams;
        }
    } else if (const TRecipe *recipe = RowRecipe(row)) {
        const double pricePerKilogram = recipe->CostPerKilogram();
        if (pricePerKilogram > 0) {
            const double amount = row.Values[ValAmount];
            double grams = 0;
            // The unit converts only when one is given or the portion weight is unknown. Otherwise
            // the amount counts as portions of the recipe.
            if (!row.Texts[ColUnit].isEmpty() || recipe->WeightPerPortion() == 0) {
                if (const TScaleUnit *unit = m_data.ScaleUnits().FindByName(row.Texts[ColUnit]))
                    grams = unit->ToGrams(TSubstanceCharacter(row.ImageIndex), amount);
            }
            if (grams == 0)
                grams = recipe->WeightPerPortion() * amount;
            if (grams > 0) {
                price = grams * pricePerKilogram / 1000.0;
                energy = grams * recipe->Per100Grams(recipe->CaloricValue()) / 100.0;
            }
        }
    }
    row.Values[ValPrice] = price;
    row.Texts[ColPrice] = price > 0 ? GermanFormat::numberGrouped(price, 2) + QStringLiteral(" €") : QString();
    row.Values[ValEnergy] = energy;
    // Energy is held in kJ and shown in kCal only when the recipe list uses the calories scale.
    if (energy <= 0)
        row.Texts[ColEnergy].clear();
    else if (m_data.Recipes().CaloricScale() == TCaloricScale::csCalories)
        row.Texts[ColEnergy] = GermanFormat::number(KJToKCal(energy), 0) + QStringLiteral(" kCal");
    else
        row.Texts[ColEnergy] = GermanFormat::number(energy, 0) + QStringLiteral(" kJ");
}

void TRecipeRows::UpdateRowStatus(TNodeData &row) const
{
    if (RowKind(row) != TRecipeRowKind::Item)
        return;
    // A missing weight implies a missing price. A row with neither a recipe nor a food gets every
    // bit except stAmountMissing, which depends only on the amount.
    int status = row.Values[ValAmount] == 0 ? stAmountMissing : 0;
    if (const TRecipe *recipe = RowRecipe(row)) {
        if (RecipeRowGrams(row, *recipe) == 0)
            status |= stNoWeight | stNoPrice;
        else if (recipe->CostPerKilogram() == 0)
            status |= stNoPrice;
        if (recipe->CaloricValue() == 0)
            status |= stNoEnergy;
    } else if (const TFood *food = RowFoodUnlessRecipe(row)) {
        if (RowGramsForFood(row, *food) == 0)
            status |= stNoWeight | stNoPrice;
        else if (food->CostPerUnit() == 0)
            status |= stNoPrice;
        if (food->CaloricValue() == 0)
            status |= stNoEnergy;
    } else {
        status |= stNoFood | stNoWeight | stNoPrice | stNoEnergy;
    }
    row.Values[ValStatus] = status;
}

// Calculations over the included rows

QList<TRecipeRows::TRowGrams> TRecipeRows::IncludedRowGrams()
{
    // Stops at the first row without a food, so that row, if any, is the last entry.
    // ComputeWeightPerPortion relies on this.
    QList<TRowGrams> visited;
    for (const QModelIndex &node : TreeOrder(m_ingredients)) {
        TNodeData &row = *NodeDataOf(node);
        if (RowKind(row) != TRecipeRowKind::Item || row.Values[ValIncluded] <= 0 || RowHidden(node))
            continue;
        TRowGrams entry{node};
        entry.Grams = RowGrams(row, entry.Status);
        // Overwrites the row's status with this calculation's fault.
        row.Values[ValStatus] = entry.Status;
        visited << entry;
        if (entry.Status & stNoFood)
            break;
    }
    return visited;
}

void TRecipeRows::MarkRow(TNodeData &row, int bits)
{
    row.Values[ValStatus] = int(row.Values[ValStatus]) | bits;
    m_calcStatus |= bits;
}

// A recipe-typed row never resolves to a food, not by the link ID and not by its name.
const TFood *TRecipeRows::RowFoodUnlessRecipe(const TNodeData &row) const
{
    return row.ExtraIndex != int(TIngredientType::Recipe) ? FindRowFood(row, true) : nullptr;
}

double TRecipeRows::RowPricePerKilogram(const TNodeData &row) const
{
    if (const TRecipe *recipe = RowRecipe(row))
        return recipe->CostPerKilogram();
    const TFood *food = RowFoodUnlessRecipe(row);
    return food ? food->CostPerUnit() : 0.0;
}

double TRecipeRows::RowEnergyPer100Grams(const TNodeData &row) const
{
    if (const TRecipe *recipe = RowRecipe(row))
        return recipe->Per100Grams(recipe->CaloricValue());
    const TFood *food = RowFoodUnlessRecipe(row);
    return food ? food->CaloricValue() : 0.0;
}

double TRecipeRows::RowAlcoholContent(const TNodeData &row) const
{
    if (const TRecipe *recipe = RowRecipe(row))
        return recipe->AlcoholContent();
    const TFood *food = RowFoodUnlessRecipe(row);
    return food ? food->AlcoholContent() : 0.0;
}

double TRecipeRows::RowValuesBasis(const TNodeData &row) const
{
    // Recipe values are given per portion weight, food values per 100 g.
    if (const TRecipe *recipe = RowRecipe(row))
        return recipe->WeightPerPortion();
    return 100.0;
}

double TRecipeRows::ComputeWeightPerPortion(bool showMessages, int portions)
{
    double sum = 0;
    QStringList names;
    bool noWeight = false;
    const QList<TRowGrams> visited = IncludedRowGrams();
    for (const TRowGrams &entry : visited) {
        // Rows of 0 g are listed by name instead of being added. Example: 200, 300 and 0 g over 2
        // portions give 250 g, naming the third row.
        if (entry.Grams > 0)
            sum += entry.Grams;
        else
            names << NodeDataOf(entry.Node)->Texts[ColName];
        // Any row without a weight turns the message from information into an error.
        noWeight = noWeight || (entry.Status & stNoWeight) != 0;
    }
    const bool noFood = !visited.isEmpty() && (visited.last().Status & stNoFood) != 0;
    // Marks are switched on before any message, so the faulty rows are coloured while it shows.
    ShowCalcMarks();
    if (noFood) {
        if (showMessages)
            PromptService().ShowError(QStringLiteral("Das Gewicht einer Portion des Rezepts kann nicht berechnet werden, "
                                                     "da nicht für alle Zutaten ein Eintrag in der Lebensmitteltabelle "
                                                     "existiert."));
        return 0;
    }
    if (showMessages && !names.isEmpty()) {
        const QString last = QStringLiteral("Das Gewicht einer Portion des Rezepts konnte daher möglicherweise nicht "
                                            "vollständig berechnet werden.");
        const QString list = names.join(QStringLiteral(", "));
        if (noWeight)
            PromptService().ShowError(QStringLiteral("Für einige Zutaten (") + list
                                      + QStringLiteral(") ist kein Gewicht angegeben. ") + last);
        else
            PromptService().ShowInformation(QStringLiteral("Für einige Zutaten (") + list
                                            + QStringLiteral(") ist keine eindeutige Menge angegeben. ") + last);
    }
    // A portion count of 0 or less divides by 1.
    return sum / (portions > 0 ? portions : 1);
}

bool TRecipeRows::FailRow(TNodeData &row)
{
    // Returns false so that a caller can return it directly.
    MarkRow(row, stNoFood);
    return false;
}

bool TRecipeRows::ComputeAllergenSet(std::uint16_t &allergens)
{
    // Bits are ORed into the caller's value, which is not cleared here. On failure, the bits
    // gathered so far remain.
    for (const QModelIndex &node : TreeOrder(m_ingredients)) {
        TNodeData &row = *NodeDataOf(node);
        if (RowKind(row) != TRecipeRowKind::Item || row.Values[ValIncluded] <= 0 || RowHidden(node))
            continue;
        if (const TRecipe *recipe = RowRecipe(row))
            allergens |= recipe->Allergens().bits();
        else if (const TFood *food = RowFoodUnlessRecipe(row))
            allergens |= food->Allergens().bits();
        else
            return FailRow(row);
    }
    return true;
}

bool TRecipeRows::ComputeFlagSet(TRecipeFlags &flags)
{
    constexpr int FlagCount = 4;
    std::array<int, FlagCount> counts{};
    int included = 0;
    for (const QModelIndex &node : TreeOrder(m_ingredients)) {
        TNodeData &row = *NodeDataOf(node);
        if (RowKind(row) != TRecipeRowKind::Item || row.Values[ValIncluded] <= 0 || RowHidden(node))
            continue;
        ++included;
        const TRecipe *recipe = RowRecipe(row);
        const TFood *food = recipe ? nullptr : RowFoodUnlessRecipe(row);
        if (!recipe && !food)
            return FailRow(row);
        // Recipe and food flags are compared by the same index, 0 to 3.
        for (int i = 0; i < FlagCount; ++i) {
            if (recipe ? recipe->Flags().contains(TRecipeFlag(i)) : food->Flags().contains(TFoodFlag(i)))
                ++counts[std::size_t(i)];
        }
    }
    // Pork is set if any included row has it. Each other flag needs every included row. With no
    // included rows, flags 1 to 3 are set and pork is cleared. Flags beyond the four are left as
    // they were.
    flags.set(TRecipeFlag::rfPork, counts[0] > 0);
    for (int i = 1; i < FlagCount; ++i)
        flags.set(TRecipeFlag(i), counts[std::size_t(i)] == included);
    return true;
}
