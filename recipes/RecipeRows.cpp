/*
 * Builds the recipe editor's ingredient and step trees from a recipe and writes them back into it.
 * FillIngredientTree and FillStepTree clear a tree and add one row per ingredient or step,
 * creating section nodes on demand. StoreIngredients and StoreSteps rebuild the recipe's lists
 * from the rows in TreeOrder, skipping sections and hidden rows, and copy each new identifier back
 * into its row. The Find and Count methods rely on those identifiers and walk the same order.
 * Sections are top-level nodes, so every walk covers only two levels, and step row heights follow
 * the metrics last set by SetStepTextMetrics.
 */
#include "recipes/RecipeRows.h"

#include "controls/PropertyEditLink.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/OperationList.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "platform/DateTimeValue.h"
#include "store/Data.h"
#include "store/RecipeRoutines.h"
#include "util/NodeData.h"
#include "util/ProgramUtilities.h"
#include "util/Settings.h"

#include <QDateTime>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

const QColor TRecipeRows::SectionColor(0xC0, 0xC0, 0xC0);
const QColor TRecipeRows::TextElementColor(0xC0, 0xFC, 0xC0);

QString TRecipeRows::AmountText(double amount)
{
    return AmountToStr(amount, 2);
}

namespace {

std::uint8_t editKind(TCellEditKind kind)
{
    // Edit kinds are kept as bytes in the row's EditKinds array, so the enum is narrowed here.
    return std::uint8_t(kind);
}

// The column that holds a section's name.
int SectionColumn(const TNodeTreeModel &tree, const TNodeTreeModel &steps)
{
    // The tree is recognised by address: the step tree keeps a section's name in column 0, any
    // other tree in ColName (2).
    return &tree == &steps ? 0 : TRecipeRows::ColName;
}

}

TRecipeRows::TRecipeRows(TData &data, TNodeTreeModel &ingredients, TNodeTreeModel &steps)
    : m_data(data)
    , m_ingredients(ingredients)
    , m_steps(steps)
{
}

// Two levels only: each top-level node, then its children; grandchildren are never listed. For a
// section A holding b and c followed by an item D, the order is A, b, c, D.
QModelIndexList TRecipeRows::TreeOrder(const TNodeTreeModel &tree)
{
    QModelIndexList nodes;
    for (int row = 0; row < tree.rowCount(); ++row) {
        const QModelIndex top = tree.index(row, 0);
        nodes << top;
        for (int child = 0; child < tree.rowCount(top); ++child)
            nodes << tree.index(child, 0, top);
    }
    return nodes;
}

// Each index is mapped to its column-0 sibling before its position is looked up, so cells of any
// column sort by their row. An index not in the tree gets position -1 and sorts first. Each
// comparison scans the whole order list.
QModelIndexList TRecipeRows::InTreeOrder(const TNodeTreeModel &tree, QModelIndexList rows)
{
    const QModelIndexList order = TreeOrder(tree);
    std::sort(rows.begin(), rows.end(), [&order](const QModelIndex &a, const QModelIndex &b) {
        return order.indexOf(a.siblingAtColumn(0)) < order.indexOf(b.siblingAtColumn(0));
    });
    return rows;
}

// Building and writing back

void TRecipeRows::FillIngredientTree(TRecipe &recipe)
{
    m_ingredients.Clear();
    m_hidden.clear();
    const TIngredientList &items = recipe.Ingredients();
    for (int i = 0; i < items.Count(); ++i) {
        TIngredient &item = *items.Items(i);
        // Food ingredients are relinked: a missing food pointer is looked up by name, then the
        // ingredient is linked and renamed to the food's name. This changes the recipe itself,
        // which is why it is not const.
        if (item.Type() == TIngredientType::Food) {
            const TFood *food = item.Food();
            if (!food)
                food = m_data.Foods().FindByName(item.Name());
            if (food) {
                item.SetFood(*food);
                if (item.Name() != food->Name())
                    item.SetName(food->Name());
            }
        }
        // Only rows of the recipe's own ingredients are found by identifier.
        NodeDataOf(AddIngredientRow(QModelIndex(), &item, TRecipeRowKind::Item, item.Group()))->ID = item.ID();
    }
    // Sections first; rows of one kind keep their order.
    const auto isSection = [](const TNodeData &row) { return RowKind(row) == TRecipeRowKind::Section; };
    // The comparator returns an int: -1 when only a is a section, 1 when only b is, 0 otherwise.
    m_ingredients.SortNodes([&](const TNodeData &a, const TNodeData &b) { return isSection(b) - isSection(a); }, true);
}

QModelIndex TRecipeRows::AddIngredientRow(const QModelIndex &after, const TIngredient *ingredient, TRecipeRowKind kind,
                                          const QString &section)
{
    QModelIndex parent;
    // A group name that has no section yet creates one at the end of the top level.
    if (!section.isEmpty()) {
        parent = FindSectionNode(m_ingredients, section);
        if (!parent.isValid())
            parent = AddSectionNode(m_ingredients, section);
    }
    QModelIndex node;
    // When after is the section itself the row is appended inside it. Any other valid after gets
    // the row directly behind it among after's siblings, whatever the section argument names; the
    // section then only sets HasParent.
    if (after.isValid() && after != parent)
        node = m_ingredients.InsertNode(after.parent(), after.row() + 1);
    else
        node = m_ingredients.AddNode(parent);
    TNodeData &row = *NodeDataOf(node);
    InitNodeData(row);
    // An ingredient's own type overrides the kind argument: a text ingredient always gives a text
    // row.
    if (ingredient)
        kind = ingredient->Type() == TIngredientType::Text ? TRecipeRowKind::Text : TRecipeRowKind::Item;
    row.HasParent = !section.isEmpty();
    // Callers that fill from the recipe set the identifier afterwards.
    row.ID = NoID;
    if (kind == TRecipeRowKind::Text) {
        row.Texts[ColName] = ingredient ? ingredient->Name() : QString();
        row.ExtraIndex = int(TIngredientType::Text);
        row.ImageIndex = -1;
        row.EditKinds[ColName] = editKind(TCellEditKind::Text);
        row.Color = TextElementColor;
        row.Kind = std::uint8_t(TRecipeRowKind::Text);
        return node;
    }
    // ValUnitText 1 marks the unit cell as plain text until a scale unit is matched below; the row
    // starts included, with price and energy at -1.
    row.Values[ValUnitText] = 1.0;
    row.Values[ValIncluded] = 1.0;
    row.Values[ValPrice] = -1.0;
    row.Values[ValEnergy] = -1.0;
    row.ExtraIndex = 0;
    row.ImageIndex = -1;
    if (ingredient) {
        row.ImageIndex = int(ingredient->Character());
        row.ExtraIndex = int(ingredient->Type());
        row.Texts[ColAmount] = AmountText(ingredient->Amount());
        row.Texts[ColUnit] = ingredient->Unit();
        // When the unit matches a scale unit, the cell shows that unit's name and ValUnitText
        // drops to 0.
        if (m_data.ScaleUnits().Count() > 0) {
            if (const TScaleUnit *unit = ingredient->ScaleUnitIn(&m_data.ScaleUnits())) {
                row.Texts[ColUnit] = unit->Name();
                row.Values[ValUnitText] = 0.0;
            }
        }
        row.Texts[ColName] = ingredient->Name();
        row.Texts[ColForm] = ingredient->Form();
        row.Values[ValAmount] = ingredient->Amount();
        // Only food and recipe ingredients carry a link; every other type gets NoID.
        const bool linked = ingredient->Type() == TIngredientType::Food || ingredient->Type() == TIngredientType::Recipe;
        row.Values[ValLinkID] = linked ? ingredient->LinkID() : NoID;
        if (linked)
            UpdateRowValues(row);
    }
    // With every unit of the recipe known, the unit cell offers a fixed list instead of an
    // editable one.
    const TCellEditKind unitKind = m_unitsKnown ? TCellEditKind::FixedList : TCellEditKind::EditableList;
    const std::uint8_t number = editKind(TCellEditKind::Number);
    const std::uint8_t text = editKind(TCellEditKind::Text);
    // One entry per column: ColAmount a number, ColUnit the list chosen above, ColName an editable
    // list, then ColForm, ColPrice and ColEnergy text, and the last four columns numbers.
    row.EditKinds = {number, editKind(unitKind), editKind(TCellEditKind::EditableList), text, text, text,
                     number, number, number, number};
    // -1 marks a column that has no field code.
    row.FieldCodes = {-1, FieldCode::IngredientUnit, FieldCode::IngredientName, FieldCode::IngredientForm,
                      FieldCode::CostPerUnit, FieldCode::CaloricValue, -1, -1, -1, -1};
    if (row.ExtraIndex == int(TIngredientType::Food)) {
        if (const TFood *food = m_data.Foods().FindByID(row.Values[ValLinkID])) {
            // Stock left is the food's stock in grams minus this row's grams. For example 500 g in
            // stock and a 200 g row give 300. It is filled only when stocks are managed and the
            // food's stock is not negative.
            if (Settings.ManageFoodStocks && food->Stock() >= 0)
                row.Values[ValStockLeft] = food->StockInGrams() - RowGramsForFood(row, *food);
            row.Texts[ColSource] = food->SourceURL();
        }
    }
    row.Kind = std::uint8_t(TRecipeRowKind::Item);
    return node;
}

void TRecipeRows::StoreIngredients(TRecipe &recipe)
{
    // The recipe's list is rebuilt in tree order, and each row takes its new ingredient's
    // identifier so FindIngredientNode keeps matching.
    recipe.ClearIngredients();
    for (const QModelIndex &node : TreeOrder(m_ingredients)) {
        TNodeData &row = *NodeDataOf(node);
        // Section rows are skipped; their names reach the ingredients as groups through
        // RowToIngredient. Cut rows that are still hidden are left out.
        if ((RowKind(row) != TRecipeRowKind::Item && RowKind(row) != TRecipeRowKind::Text) || RowHidden(node))
            continue;
        TIngredient *ingredient = recipe.AddIngredient();
        RowToIngredient(*ingredient, node);
        row.ID = ingredient->ID();
    }
}

void TRecipeRows::RowToIngredient(TIngredient &ingredient, const QModelIndex &node) const
{
    const TNodeData &row = *NodeDataOf(node);
    if (RowKind(row) == TRecipeRowKind::Text) {
        ingredient.SetType(TIngredientType::Text);
    } else {
        // ExtraIndex holds the ingredient type, and a negative ImageIndex stands for an unknown
        // character.
        ingredient.SetType(TIngredientType(row.ExtraIndex));
        ingredient.SetCharacter(row.ImageIndex >= 0 ? TSubstanceCharacter(row.ImageIndex)
                                                    : TSubstanceCharacter::chUnknown);
        ingredient.SetAmount(row.Values[ValAmount]);
        ingredient.SetUnit(row.Texts[ColUnit]);
        ingredient.SetForm(row.Texts[ColForm]);
        ingredient.SetLinkID(row.Values[ValLinkID]);
    }
    ingredient.SetName(row.Texts[ColName]);
    // The group comes from the parent section's ColName, and only when the row is both flagged and
    // really below a section.
    if (row.HasParent && node.parent().isValid())
        ingredient.SetGroup(NodeDataOf(node.parent())->Texts[ColName]);
}

void TRecipeRows::FillStepTree(const TRecipe &recipe)
{
    m_steps.Clear();
    m_hidden.clear();
    const TOperationList &steps = recipe.Operations();
    // Only rows of the recipe's own steps are found by identifier.
    for (int i = 0; i < steps.Count(); ++i)
        NodeDataOf(AddStepRow(steps.Items(i), steps.Items(i)->Group(), QModelIndex()))->ID = steps.Items(i)->ID();
}

QModelIndex TRecipeRows::AddStepRow(const TOperation *step, const QString &section, const QModelIndex &after)
{
    QModelIndex parent;
    if (!section.isEmpty()) {
        parent = FindSectionNode(m_steps, section);
        if (!parent.isValid())
            parent = AddSectionNode(m_steps, section);
    }
    const QModelIndex node = after.isValid() && after != parent ? m_steps.InsertNode(after.parent(), after.row() + 1)
                                                                 : m_steps.AddNode(parent);
    TNodeData &row = *NodeDataOf(node);
    InitNodeData(row);
    if (step) {
        row.Texts[0] = step->Text();
        row.Texts[1] = step->Time() > 0 ? DurationText(false, step->Time()) : QString();
        row.Texts[2] = SkillName(step->Skill());
        row.Values[1] = SecondsToDays(step->Time());
        row.Values[2] = step->Skill();
        row.Values[3] = step->ImageID();
    } else {
        // A blank step gets the current date-time value, negated, as its identifier.
        row.ID = -DateTimeValue::fromDateTime(QDateTime::currentDateTime());
    }
    row.EditKinds[0] = editKind(TCellEditKind::Memo);
    row.EditKinds[1] = editKind(TCellEditKind::Duration);
    row.EditKinds[2] = editKind(TCellEditKind::Difficulty);
    row.EditKinds[3] = editKind(TCellEditKind::Number);
    // Step item rows use image 1; step sections use image 0.
    row.ImageIndex = 1;
    row.HasParent = !section.isEmpty();
    row.Kind = std::uint8_t(TRecipeRowKind::Item);
    // Measured right away, so a row added with long text gets its height before it is shown.
    UpdateStepRowHeight(node);
    return node;
}

void TRecipeRows::SetStepTextMetrics(const TStepTextMetrics &metrics)
{
    m_stepMetrics = metrics;
    // Only item rows are measured; sections keep the view's height.
    for (const QModelIndex &node : TreeOrder(m_steps))
        if (RowKind(*NodeDataOf(node)) == TRecipeRowKind::Item)
            UpdateStepRowHeight(node);
}

void TRecipeRows::UpdateStepRowHeight(const QModelIndex &node)
{
    // A non-positive row height means no metrics have been set, so heights are left as they are.
    if (m_stepMetrics.RowHeight <= 0)
        return;
    const QFontMetrics metrics(m_stepMetrics.Font);
    // The room around one line of text stays around every wrapped line.
    const int margin = m_stepMetrics.RowHeight - metrics.boundingRect(QStringLiteral("Mp")).height();
    // Rows inside a section lose the indentation from their width, with at least 1 pixel left.
    const int width = std::max(1, m_stepMetrics.TextWidth - (node.parent().isValid() ? m_stepMetrics.Indentation : 0));
    const QString &stored = NodeDataOf(node)->Texts[0];
    // Empty text is measured as one line, so an empty step never shrinks below a normal row.
    const QString text = stored.isEmpty() ? QStringLiteral("Mp") : stored;
    // The very tall rectangle keeps the wrapped height from being clipped.
    const int textHeight = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height();
    // For example, three wrapped lines of 15 give 45 + 5 = 50, which exceeds 20, so the row gets
    // 52. One line gives 15 + 5 = 20, which does not exceed 20, so 0 is passed.
    m_steps.SetNodeHeight(node, textHeight + margin > m_stepMetrics.RowHeight ? textHeight + margin + 2 : 0);
}

void TRecipeRows::SetStepText(const QModelIndex &row, const QString &text)
{
    NodeDataOf(row)->Texts[0] = text;
    // The height is updated before NodeChanged, so the repaint already uses the new height.
    UpdateStepRowHeight(row);
    m_steps.NodeChanged(row);
}

void TRecipeRows::StoreSteps(TRecipe &recipe)
{
    // Same pattern as StoreIngredients: the list is rebuilt and the new identifiers are copied
    // back into the rows.
    recipe.Operations().Clear();
    for (const QModelIndex &node : TreeOrder(m_steps)) {
        TNodeData &row = *NodeDataOf(node);
        if (RowKind(row) != TRecipeRowKind::Item || RowHidden(node))
            continue;
        TOperation *step = recipe.AddOperation();
        RowToStep(*step, node);
        row.ID = step->ID();
    }
}

void TRecipeRows::RowToStep(TOperation &step, const QModelIndex &node) const
{
    const TNodeData &row = *NodeDataOf(node);
    step.SetText(row.Texts[0]);
    step.SetTime(DaysToSeconds(row.Values[1]));
    // The stored skill is rounded to the nearest whole number and narrowed to a byte.
    step.SetSkill(std::uint8_t(std::lround(row.Values[2])));
    step.SetImageID(row.Values[3]);
    // A step section's name lives in column 0.
    if (row.HasParent && node.parent().isValid())
        step.SetGroup(NodeDataOf(node.parent())->Texts[0]);
}

void TRecipeRows::AddStepsFromRecipes(const QList<TRecipe *> &recipes)
{
    for (const TRecipe *recipe : recipes) {
        // The steps of each recipe land in a section named after that recipe's list name, created
        // on first use.
        const QString section = RecipeListName(*recipe, recipe->MainGroupName(), ExportSettings);
        const TOperationList &steps = recipe->Operations();
        for (int i = 0; i < steps.Count(); ++i)
            AddStepRow(steps.Items(i), section, QModelIndex());
    }
}

// Sections

QModelIndex TRecipeRows::FindSectionNode(const TNodeTreeModel &tree, const QString &name) const
{
    // The match is exact and case-sensitive, and the first section in tree order wins. Children
    // are scanned too, but only section rows can match.
    const int column = SectionColumn(tree, m_steps);
    for (const QModelIndex &node : TreeOrder(tree)) {
        const TNodeData &data = *NodeDataOf(node);
        if (RowKind(data) == TRecipeRowKind::Section && data.Texts[std::size_t(column)] == name)
            return node;
    }
    return {};
}

QModelIndex TRecipeRows::AddSectionNode(TNodeTreeModel &tree, const QString &name)
{
    const int column = SectionColumn(tree, m_steps);
    // New sections are always appended at the end of the top level.
    const QModelIndex node = tree.AddNode();
    TNodeData &data = *NodeDataOf(node);
    InitNodeData(data);
    data.Texts[std::size_t(column)] = name;
    data.EditKinds[std::size_t(column)] = editKind(TCellEditKind::Text);
    data.ImageIndex = &tree == &m_steps ? 0 : -1;
    data.Color = SectionColor;
    data.Kind = std::uint8_t(TRecipeRowKind::Section);
    return node;
}

QModelIndex TRecipeRows::MoveToSection(TNodeTreeModel &tree, const QModelIndex &row, const QString &section)
{
    // The row's data is copied before the row is removed, because the removal destroys it.
    const TNodeData record = *NodeDataOf(row);
    QModelIndex target;
    int position = 0;
    // With no section, a top-level row only loses HasParent. A child row goes to its section's row
    // number at the top level, which puts it directly before the section.
    if (section.isEmpty()) {
        if (!row.parent().isValid()) {
            NodeDataOf(row)->HasParent = false;
            return row;
        }
        position = row.parent().row();
    } else {
        target = FindSectionNode(tree, section);
        if (!target.isValid())
            target = AddSectionNode(tree, section);
        // A row already in the target section only has its flag set and is not moved.
        if (row.parent() == target) {
            NodeDataOf(row)->HasParent = true;
            return row;
        }
        position = tree.rowCount(target);
    }
    // A persistent index is used because removing the row can shift the target's row number. With
    // no section the target stays invalid, which means the top level.
    const QPersistentModelIndex keptTarget(target);
    tree.removeRows(row.row(), 1, row.parent());
    const QModelIndex moved = tree.InsertNode(keptTarget, position);
    TNodeData &data = *NodeDataOf(moved);
    data = record;
    data.HasParent = !section.isEmpty();
    tree.NodeChanged(moved);
    // A moved step row gains or loses indentation, so its height is measured again.
    if (&tree == &m_steps && RowKind(data) == TRecipeRowKind::Item)
        UpdateStepRowHeight(moved);
    return moved;
}

void TRecipeRows::UngroupChildren(TNodeTreeModel &tree, const QModelIndex &section)
{
    const QPersistentModelIndex kept(section);
    // Each pass moves the current first child to just before the section, pushing the section
    // down. A section holding a, b therefore ends as a, b, section, in the original order. The
    // loop ends once the section is empty.
    while (tree.rowCount(kept) > 0)
        MoveToSection(tree, tree.index(0, 0, kept), QString());
}

QString TRecipeRows::GetSection(const TNodeTreeModel &tree, const QModelIndex &node) const
{
    const auto column = std::size_t(SectionColumn(tree, m_steps));
    // A section gives its own name, a row in a section gives its parent's, and a top-level row
    // gives none.
    if (const TNodeData *data = NodeDataOf(node); data && RowKind(*data) == TRecipeRowKind::Section)
        return data->Texts[column];
    if (node.parent().isValid())
        return NodeDataOf(node.parent())->Texts[column];
    return {};
}

QStringList TRecipeRows::GetSectionNames() const
{
    QStringList names;
    // Both trees are read; empty names are skipped, and of names differing only in case the first
    // spelling found is kept.
    for (const TNodeTreeModel *tree : {&m_ingredients, &m_steps}) {
        const auto column = std::size_t(SectionColumn(*tree, m_steps));
        for (const QModelIndex &node : TreeOrder(*tree)) {
            const TNodeData &data = *NodeDataOf(node);
            if (RowKind(data) == TRecipeRowKind::Section && !data.Texts[column].isEmpty()
                && !names.contains(data.Texts[column], Qt::CaseInsensitive))
                names << data.Texts[column];
        }
    }
    return names;
}

QModelIndex TRecipeRows::FindIngredientNode(TItemID id) const
{
    for (const QModelIndex &node : TreeOrder(m_ingredients)) {
        const TNodeData &data = *NodeDataOf(node);
        // Text rows count too, since they are stored as ingredients.
        if ((RowKind(data) == TRecipeRowKind::Item || RowKind(data) == TRecipeRowKind::Text) && SameID(data.ID, id))
            return node;
    }
    return {};
}

QModelIndex TRecipeRows::FindStepNode(TItemID id) const
{
    for (const QModelIndex &node : TreeOrder(m_steps)) {
        if (RowKind(*NodeDataOf(node)) == TRecipeRowKind::Item && SameID(NodeDataOf(node)->ID, id))
            return node;
    }
    return {};
}

QModelIndex TRecipeRows::FindStepNodeByImage(TItemID pictureID) const
{
    for (const QModelIndex &node : TreeOrder(m_steps)) {
        // Column value 3 of a step row holds its picture identifier.
        if (RowKind(*NodeDataOf(node)) == TRecipeRowKind::Item && SameID(NodeDataOf(node)->Values[3], pictureID))
            return node;
    }
    return {};
}

TIngredient *TRecipeRows::FindIngredientByName(const QString &name) const
{
    // The last row whose name matches, in any case, wins, even a section, which then gives no
    // ingredient. The row's identifier must come from the last fill or store to find an ingredient
    // in the working recipe.
    const TNodeData *last = nullptr;
    for (const QModelIndex &node : TreeOrder(m_ingredients)) {
        if (NodeDataOf(node)->Texts[ColName].compare(name, Qt::CaseInsensitive) == 0)
            last = NodeDataOf(node);
    }
    if (!last || RowKind(*last) == TRecipeRowKind::Section || !m_recipe)
        return nullptr;
    return m_recipe->Ingredients().FindByID(last->ID);
}

QString TRecipeRows::GetNodeText(const TNodeTreeModel &tree, const QModelIndex &node, int column) const
{
    const TNodeData *data = NodeDataOf(node);
    // A missing row or a column outside the row's range gives an empty text.
    if (!data || column < 0 || column >= TNodeData::ColumnCount)
        return {};
    const QString &stored = data->Texts[std::size_t(column)];
    // Only unit cells of ingredient item rows matching a scale unit are translated; an empty
    // display text falls back to the stored one.
    if (&tree == &m_ingredients && column == ColUnit && RowKind(*data) == TRecipeRowKind::Item && !stored.isEmpty()) {
        if (const TScaleUnit *unit = m_data.ScaleUnits().FindByName(stored)) {
            const QString shown = unit->GetDisplayText(Settings.ShowShortUnitNames, data->Values[ValAmount]);
            if (!shown.isEmpty())
                return shown;
        }
    }
    return stored;
}

// Counts and checks

int TRecipeRows::CountIngredientRows(bool includedOnly) const
{
    int count = 0;
    for (const QModelIndex &node : TreeOrder(m_ingredients)) {
        const TNodeData &data = *NodeDataOf(node);
        // Text and section rows are never counted, and neither are hidden rows. "Included" means
        // ValIncluded above 0.
        if (RowKind(data) == TRecipeRowKind::Item && (!includedOnly || data.Values[ValIncluded] > 0)
            && !RowHidden(node))
            ++count;
    }
    return count;
}

bool TRecipeRows::AllRowsLinked() const
{
    for (const QModelIndex &node : TreeOrder(m_ingredients)) {
        const TNodeData &data = *NodeDataOf(node);
        // Only item rows are checked, so a tree with none gives true.
        if (RowKind(data) == TRecipeRowKind::Item && data.Values[ValLinkID] == NoID)
            return false;
    }
    return true;
}

bool TRecipeRows::AllRowUnitsKnown() const
{
    for (const QModelIndex &node : TreeOrder(m_ingredients)) {
        const TNodeData &data = *NodeDataOf(node);
        // An empty unit counts as known.
        if (RowKind(data) == TRecipeRowKind::Item && !data.Texts[ColUnit].isEmpty()
            && !m_data.ScaleUnits().FindKnownUnit(data.Texts[ColUnit]))
            return false;
    }
    return true;
}
