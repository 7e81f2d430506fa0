/*
 * Presents recipes as a Qt tree of Node rows: group rows at the top, optional kind rows beneath
 * them (or at the top), and recipe rows as leaves. Nodes live in m_nodes. They are linked through
 * Parent, Children and Row, and m_top holds the top level. Fill rebuilds everything inside a model
 * reset: AddRecipe places each recipe, using m_groupNodes and m_kindNodes so that each group or
 * kind row is made once, and sortNodes orders every level by the keys that keyNode stored.
 * AppendGroupNode, AppendKindNode and DeleteRecipeNodes change single rows with insert and remove
 * notices. Cells look up the recipe by ID on each call, so they always show the current recipe
 * data.
 */
#include "app/RecipeTreeModel.h"

#include "app/RecipeListColumns.h"
#include "model/FieldCodes.h"
#include "model/FoodRoutines.h"
#include "model/FoodValues.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "store/RecipeRoutines.h"
#include "util/DateText.h"
#include "util/NameOrder.h"
#include "util/Settings.h"
#include "util/TextRoutines.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

namespace {

// Formats a date value with the "ddddd" pattern of FormatDateTime.
QString dateText(double date)
{
    return FormatDateTime(QStringLiteral("ddddd"), date);
}

int compareText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// Compares names by their name sort keys, the same order NameSortKey gives to stored keys.
int compareFolded(const QString &a, const QString &b)
{
    return CompareNameSortKeys(a, b);
}

// Reduces any difference to -1, 0 or 1; for example, a group image difference of 7 becomes 1.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Group rows sort before the rows of other kinds beside them: -1, 0 or 1.
int groupsFirst(TRecipeNodeKind a, TRecipeNodeKind b)
{
    // For example, a Group and a Recipe give 0 - 1 = -1, two groups give 0, and two recipes give
    // 0.
    return int(b == TRecipeNodeKind::Group) - int(a == TRecipeNodeKind::Group);
}

// Rows that are not groups take the view's base colour, read from the application palette at the
// time of the call.
QColor treeColor()
{
    return QApplication::palette().color(QPalette::Base);
}

} // namespace

TRecipeTreeModel::TRecipeTreeModel(TData &data, QObject *parent)
    : QAbstractItemModel(parent)
    , m_data(data)
{
}

TRecipeTreeModel::~TRecipeTreeModel() = default;

// Group icons sit in ILGroups after as many entries as ILDefault holds: group index 2 with 3
// defaults gives image 5.
int TRecipeTreeModel::defaultImageCount() const
{
    return int(m_data.ILDefault().size());
}

// Adds a node at the end of its parent's children, or of the top level when parent is null, so Row
// is its position there at that moment. Callers must wrap this in a reset or insert notice.
TRecipeTreeModel::Node *TRecipeTreeModel::newNode(Node *parent)
{
    Node &node = m_nodes.emplace_back();
    node.Parent = parent;
    std::vector<Node *> &siblings = parent ? parent->Children : m_top;
    node.Row = int(siblings.size());
    siblings.push_back(&node);
    node.Data.HasParent = parent != nullptr;
    return &node;
}

// The reset brackets the emptying, so views drop their indexes before the nodes they point to are
// gone.
void TRecipeTreeModel::Clear()
{
    beginResetModel();
    m_top.clear();
    m_nodes.clear();
    m_groupNodes.clear();
    m_kindNodes.clear();
    endResetModel();
}

void TRecipeTreeModel::Fill(const std::vector<TRecipe *> &recipes)
{
    beginResetModel();
    m_top.clear();
    m_nodes.clear();
    m_groupNodes.clear();
    m_kindNodes.clear();
    // The base colour is read once per fill and reused for every kind and grouped recipe row that
    // the fill makes.
    m_treeColor = treeColor();
    for (TRecipe *recipe : recipes)
        AddRecipe(*recipe);
    // Rows are added in the given order and sorted only here, once for the whole tree.
    sortNodes();
    endResetModel();
}

// Returns the last row made for the recipe, or null when grouping is on and every group was
// skipped; in that case the recipe gets no row at all.
TRecipeTreeModel::Node *TRecipeTreeModel::AddRecipe(TRecipe &recipe)
{
    // When the list is ungrouped, or the recipe belongs to no group, the recipe gets a single row
    // at the top level (or under a top-level kind row).
    if (!m_options.Grouped || recipe.GroupCount() == 0) {
        Node *node = addRecipeNode(recipe, nullptr);
        keyNode(*node, &recipe);
        return node;
    }
    const TRecipeFilter *filter = recipe.Owner() ? recipe.Owner()->Filter() : nullptr;
    // With an active filter that names groups, a recipe shows only under the groups the filter
    // accepts.
    const bool filterGroups = filter && filter->Active() && filter->GroupIDCount() > 0;
    Node *added = nullptr;
    Node *first = nullptr;
    for (int i = 0; i < recipe.GroupCount(); ++i) {
        const TRecipeGroup *group = recipe.GetGroup(i);
        // MainGroupsOnly keeps only the group at index 0; null groups are skipped.
        if (!group || (m_options.MainGroupsOnly && i > 0))
            continue;
        if (filterGroups && !filter->HasGroup(group))
            continue;
        added = addRecipeNode(recipe, groupNodeFor(*group));
        // Every row of a recipe sorts by the same key: made once, copied.
        if (!first) {
            first = added;
            keyNode(*first, &recipe);
        } else {
            added->SortBy = first->SortBy;
            added->SortText = first->SortText;
            added->SortNumber = first->SortNumber;
        }
    }
    return added;
}

// Group rows are made once per group object and always sit at the top level. Their sort mode is
// Name, and they sort by image index in sortNodes.
TRecipeTreeModel::Node *TRecipeTreeModel::groupNodeFor(const TRecipeGroup &group)
{
    if (const auto found = m_groupNodes.find(&group); found != m_groupNodes.end())
        return found->second;
    Node *node = newNode(nullptr);
    m_groupNodes.emplace(&group, node);
    node->Data.ID = group.ID();
    // ImageIndex doubles as the group's sort position, because sortNodes orders two group rows by
    // it.
    node->Data.ImageIndex = group.GetIndex() + defaultImageCount();
    node->Data.Texts[0] = group.Name();
    node->Data.Color = group.Color();
    node->Data.Kind = TRecipeNodeKind::Group;
    keyNode(*node, nullptr);
    return node;
}

// Each parent (null for the top level) has its own pair of maps, so the same kind under two groups
// gives two rows.
TRecipeTreeModel::Node *TRecipeTreeModel::kindNodeFor(Node *parent, const QString &kind)
{
    // Spelt as first met in most cases: the exact look-up needs no folded copy.
    TKindIndex &kinds = m_kindNodes[parent];
    if (Node *node = kinds.Exact.value(kind))
        return node;
    // The folded look-up merges spellings that differ in case: "Soup" and then "soup" share one
    // row, which shows the first spelling. The second spelling is then stored in Exact too.
    const QString folded = kind.toCaseFolded();
    if (Node *node = kinds.Folded.value(folded)) {
        kinds.Exact.insert(kind, node);
        return node;
    }
    Node *node = newNode(parent);
    kinds.Exact.insert(kind, node);
    kinds.Folded.insert(folded, node);
    node->Data.Texts[0] = kind;
    // Column 1 of a kind row shows the name of its parent group.
    node->Data.Texts[1] = parent ? parent->Data.Texts[0] : QString();
    node->Data.Color = m_treeColor;
    node->Data.Kind = TRecipeNodeKind::Kind;
    keyNode(*node, nullptr);
    return node;
}

// The kind comes from the recipe's entry for that group's name, or from its own kind text at the
// top level. Only a non-empty kind with GroupByKind on adds the kind row between parent and
// recipe.
TRecipeTreeModel::Node *TRecipeTreeModel::addRecipeNode(TRecipe &recipe, Node *parent)
{
    if (m_options.Grouped) {
        const QString kind = parent ? recipe.GroupKind(parent->Data.Texts[0], true) : recipe.KindText();
        if (m_options.GroupByKind && !kind.isEmpty())
            parent = kindNodeFor(parent, kind);
    }
    Node *node = newNode(parent);
    // Hidden is taken from the recipe's Visible flag.
    node->Hidden = !recipe.Visible();
    node->Data.Texts[0] = recipe.Name();
    node->Data.ID = recipe.ID();
    node->Data.Kind = TRecipeNodeKind::Recipe;
    if (m_options.Grouped) {
        // Grouped recipe rows get no icon (-1 fails the range check in data) and the plain tree
        // colour.
        node->Data.ImageIndex = -1;
        node->Data.Color = m_treeColor;
    } else {
        const int mainGroup = recipe.MainGroupIndex();
        // Ungrouped rows carry their main group's icon and colour; a recipe without a main group
        // gets image 1.
        node->Data.ImageIndex = mainGroup >= 0 ? mainGroup + defaultImageCount() : 1;
        node->Data.Color = recipe.MainGroupColor(m_treeColor);
    }
    return node;
}

// Only recipe rows with this ID are taken out of the tree; group and kind rows stay even if they
// become empty. A recipe listed under two groups loses both rows. The Node objects themselves stay
// in m_nodes.
void TRecipeTreeModel::DeleteRecipeNodes(const TRecipe &recipe)
{
    const std::vector<Node *> nodes = AllNodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Node *node = *it;
        if (node->Data.Kind != TRecipeNodeKind::Recipe || !SameID(node->Data.ID, recipe.ID()))
            continue;
        std::vector<Node *> &siblings = node->Parent ? node->Parent->Children : m_top;
        beginRemoveRows(IndexOf(node->Parent), node->Row, node->Row);
        siblings.erase(siblings.begin() + node->Row);
        // Later siblings move up by one; their Row must match their new position, or IndexOf would
        // build wrong indexes.
        for (std::size_t i = std::size_t(node->Row); i < siblings.size(); ++i)
            siblings[i]->Row = int(i);
        endRemoveRows();
    }
}

// Announces new texts for every cell of every row without changing the structure. A dataChanged
// range must stay under one parent, so each parent's children are reported separately.
void TRecipeTreeModel::RecipesChanged()
{
    const int lastColumn = columnCount() - 1;
    // One report per parent: a range of rows does not cross parents.
    const auto report = [this, lastColumn](const std::vector<Node *> &rows) {
        if (!rows.empty() && lastColumn >= 0)
            Q_EMIT dataChanged(IndexOf(rows.front(), 0), IndexOf(rows.back(), lastColumn));
    };
    report(m_top);
    for (const Node *node : AllNodes())
        report(node->Children);
}

// An existing group row is returned unchanged. A new one is added at the end of the top level,
// unsorted, until the next sort or Fill.
TRecipeTreeModel::Node *TRecipeTreeModel::AppendGroupNode(const TRecipeGroup &group)
{
    if (Node *node = FindGroupNode(&group))
        return node;
    beginInsertRows(QModelIndex(), int(m_top.size()), int(m_top.size()));
    Node *node = groupNodeFor(group);
    endInsertRows();
    return node;
}

// The new kind row is added at the end of its level, unsorted, and is not entered in m_kindNodes;
// FindKindNode still finds it by name.
TRecipeTreeModel::Node *TRecipeTreeModel::AppendKindNode(Node *parent, const QString &name)
{
    const int row = int(parent ? parent->Children.size() : m_top.size());
    beginInsertRows(IndexOf(parent), row, row);
    Node *node = newNode(parent);
    node->Data.Texts[0] = name;
    node->Data.Texts[1] = parent ? parent->Data.Texts[0] : QString();
    node->Data.Color = treeColor();
    node->Data.Kind = TRecipeNodeKind::Kind;
    keyNode(*node, nullptr);
    endInsertRows();
    return node;
}

// Only records the column and order; nothing is re-keyed or re-sorted until sort or Fill runs.
void TRecipeTreeModel::SetSortColumn(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
}

// Qt's sort entry: the keys depend on the column, so every row is keyed again before the levels
// are sorted.
void TRecipeTreeModel::sort(int column, Qt::SortOrder order)
{
    Q_EMIT layoutAboutToBeChanged();
    // Persistent indexes are saved as node and column before the rows move, then rebuilt from each
    // node's new Row, so selections and the current item stay on the same rows.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<Node *, int>> kept;
    kept.reserve(std::size_t(before.size()));
    for (const QModelIndex &index : before)
        kept.emplace_back(NodeOf(index), index.column());
    SetSortColumn(column, order);
    keyAllNodes();
    sortNodes();
    QModelIndexList after;
    after.reserve(before.size());
    for (const auto &[node, column] : kept)
        after.append(IndexOf(node, column));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}

// Stores one sort key per row for the current sort column, so sortNodes does not fetch recipe data
// for each comparison. A null recipe or a column out of range leaves a recipe row with an empty
// text key.
void TRecipeTreeModel::keyNode(Node &node, const TRecipe *recipe) const
{
    node.SortBy = TSortBy::Name;
    node.SortNumber = 0.0;
    node.SortText.clear();
    // Group and kind rows keep mode Name and sort by their own text.
    if (node.Data.Kind != TRecipeNodeKind::Recipe)
        return;
    // A row without a key sorts as an empty text.
    node.SortBy = TSortBy::Text;
    if (!recipe || m_sortColumn < 0 || m_sortColumn >= RecipeListColumnCount)
        return;
    const int tag = RecipeListColumns()[std::size_t(m_sortColumn)].Tag;
    const auto number = [&node](double value) {
        node.SortBy = TSortBy::Number;
        node.SortNumber = value;
    };
    // Nutrient columns sort by the numeric value, not by its formatted text.
    if (FieldCode::IsNutrient(tag)) {
        number(recipe->Values().GetValue(tag));
        return;
    }
    if (FieldCode::IsUserField(tag)) {
        node.SortText = NameSortKey(recipe->GetUserField(FieldCode::UserFieldIndex(tag)));
        return;
    }
    switch (tag) {
    case FieldCode::Flags: node.SortText = recipe->FlagsText().toCaseFolded(); break;
    case FieldCode::CaloricValue: number(recipe->CaloricValue()); break;
    case FieldCode::AlcoholContent: number(recipe->AlcoholContent()); break;
    case FieldCode::Allergens: node.SortText = AllergenText(recipe->Allergens(), true).toCaseFolded(); break;
    case FieldCode::Name: {
        const QString name = sortName(*recipe);
        // When the sort name equals the shown text (no kind prefix), no key is stored; the name is
        // folded only while it is compared.
        if (name == node.Data.Texts[0])
            node.SortBy = TSortBy::Name;
        else
            node.SortText = NameSortKey(name);
        break;
    }
    case FieldCode::Group: node.SortText = NameSortKey(recipe->MainGroupName()); break;
    case FieldCode::Origin: node.SortText = NameSortKey(recipe->OriginName()); break;
    case FieldCode::Rating: number(recipe->Rating()); break;
    case FieldCode::Skill: number(recipe->Skill()); break;
    case FieldCode::Source: node.SortText = recipe->Source().toCaseFolded(); break;
    case FieldCode::Link: node.SortText = recipe->Link().toCaseFolded(); break;
    case FieldCode::Persons: node.SortText = NameSortKey(recipe->Persons()); break;
    case FieldCode::Comment: node.SortText = NameSortKey(recipe->Comment()); break;
    case FieldCode::CookingTime: number(recipe->CookingTime()); break;
    case FieldCode::PreparationTime: number(recipe->PreparationTime()); break;
    case FieldCode::LastUsed: number(recipe->LastUsed()); break;
    case FieldCode::AdditionTime: number(recipe->AdditionTime()); break;
    case FieldCode::Timestamp: number(recipe->Timestamp()); break;
    default: break; // sorts every recipe as equal
    }
}

// Keys the stored rows in m_nodes, including rows already removed from the tree; rows that are not
// recipes get a null recipe from RecipeOf.
void TRecipeTreeModel::keyAllNodes()
{
    for (Node &node : m_nodes)
        keyNode(node, RecipeOf(&node));
}

// With no valid sort column, for example -1, rows keep the order in which they were added.
void TRecipeTreeModel::sortNodes()
{
    if (m_sortColumn < 0 || m_sortColumn >= RecipeListColumnCount)
        return;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // The keys were made once per row, or a name is folded as it is compared,
    // so comparing stays cheap on a large database.
    const auto byText = [](const Node *a, const Node *b) {
        if (a->SortBy == TSortBy::Name && b->SortBy == TSortBy::Name)
            return CompareNameSortKeys(a->Data.Texts[0], b->Data.Texts[0]);
        const auto text = [](const Node *node) {
            return node->SortBy == TSortBy::Name ? NameSortKey(node->Data.Texts[0]) : node->SortText;
        };
        return text(a).compare(text(b));
    };
    // Order of the checks: group rows come first; two groups compare by image index; a kind row
    // against a recipe row compares by folded name; two numbers compare numerically; a recipe with
    // a number against one with text counts as equal; everything else compares by text.
    const auto less = [descending, &byText](const Node *a, const Node *b) {
        const bool aNumber = a->SortBy == TSortBy::Number;
        const bool bNumber = b->SortBy == TSortBy::Number;
        int result = groupsFirst(a->Data.Kind, b->Data.Kind);
        if (result == 0) {
            if (a->Data.Kind == TRecipeNodeKind::Group && b->Data.Kind == TRecipeNodeKind::Group)
                result = a->Data.ImageIndex - b->Data.ImageIndex;
            else if (a->Data.Kind != b->Data.Kind)
                result = CompareNameSortKeys(a->Data.Texts[0], b->Data.Texts[0]);
            else if (aNumber && bNumber)
                result = CompareFloat(a->SortNumber, b->SortNumber);
            else if (a->Data.Kind == TRecipeNodeKind::Recipe && b->Data.Kind == TRecipeNodeKind::Recipe
                     && (aNumber || bNumber))
                result = 0; // a row whose recipe is gone
            else
                result = byText(a, b);
        }
        // Descending order flips the whole result, the group-first rule included, so group rows
        // then come after the other rows beside them.
        result = sign(result);
        return descending ? result > 0 : result < 0;
    };
    // stable_sort keeps the order of addition among equal rows. Each level is sorted, its Row
    // values are renumbered, and then the recursion goes into its children.
    const auto sortLevel = [&](std::vector<Node *> &level, auto &&self) -> void {
        std::stable_sort(level.begin(), level.end(), less);
        for (std::size_t i = 0; i < level.size(); ++i) {
            level[i]->Row = int(i);
            self(level[i]->Children, self);
        }
    };
    sortLevel(m_top, sortLevel);
}

// Compares two rows for a column from live recipe data instead of stored keys. It gives 0 for a
// column out of range, for null nodes, or when either recipe can no longer be found.
int TRecipeTreeModel::CompareNodes(const Node *a, const Node *b, int column) const
{
    if (column < 0 || column >= RecipeListColumnCount || !a || !b)
        return 0;
    if (const int result = groupsFirst(a->Data.Kind, b->Data.Kind); result != 0)
        return result;
    if (a->Data.Kind == TRecipeNodeKind::Group && b->Data.Kind == TRecipeNodeKind::Group)
        return sign(a->Data.ImageIndex - b->Data.ImageIndex);
    // A kind row against any other row that is not a group compares by folded name.
    if (a->Data.Kind != TRecipeNodeKind::Recipe || b->Data.Kind != TRecipeNodeKind::Recipe)
        return sign(compareFolded(a->Data.Texts[0], b->Data.Texts[0]));
    const TRecipe *ra = RecipeOf(a);
    const TRecipe *rb = RecipeOf(b);
    if (!ra || !rb)
        return 0;
    const int tag = RecipeListColumns()[std::size_t(column)].Tag;
    if (FieldCode::IsNutrient(tag))
        return CompareFloat(ra->Values().GetValue(tag), rb->Values().GetValue(tag));
    switch (tag) {
    case FieldCode::Flags: return sign(compareText(ra->FlagsText(), rb->FlagsText()));
    case FieldCode::CaloricValue: return CompareFloat(ra->CaloricValue(), rb->CaloricValue());
    case FieldCode::AlcoholContent: return CompareFloat(ra->AlcoholContent(), rb->AlcoholContent());
    case FieldCode::Allergens: return sign(compareText(AllergenText(ra->Allergens(), true), AllergenText(rb->Allergens(), true)));
    case FieldCode::Name: return sign(compareFolded(sortName(*ra), sortName(*rb)));
    case FieldCode::Group: return sign(compareFolded(ra->MainGroupName(), rb->MainGroupName()));
    case FieldCode::Origin: return sign(compareFolded(ra->OriginName(), rb->OriginName()));
    case FieldCode::Rating: return CompareFloat(ra->Rating(), rb->Rating());
    case FieldCode::Skill: return CompareFloat(ra->Skill(), rb->Skill());
    case FieldCode::Source: return sign(compareText(ra->Source(), rb->Source()));
    case FieldCode::Link: return sign(compareText(ra->Link(), rb->Link()));
    case FieldCode::Persons: return sign(compareFolded(ra->Persons(), rb->Persons()));
    case FieldCode::Comment: return sign(compareFolded(ra->Comment(), rb->Comment()));
    case FieldCode::CookingTime: return CompareFloat(ra->CookingTime(), rb->CookingTime());
    case FieldCode::PreparationTime: return CompareFloat(ra->PreparationTime(), rb->PreparationTime());
    case FieldCode::LastUsed: return CompareFloat(ra->LastUsed(), rb->LastUsed());
    case FieldCode::AdditionTime: return CompareFloat(ra->AdditionTime(), rb->AdditionTime());
    case FieldCode::Timestamp: return CompareFloat(ra->Timestamp(), rb->Timestamp());
    default:
        if (FieldCode::IsUserField(tag)) {
            const int field = FieldCode::UserFieldIndex(tag);
            return sign(compareFolded(ra->GetUserField(field), rb->GetUserField(field)));
        }
        return 0;
    }
}

// The kind is put in front of the name only when it has no row of its own and the view shows
// kinds: kind "Soup" and name "Leek" give "Soup - Leek".
QString TRecipeTreeModel::sortName(const TRecipe &recipe) const
{
    if ((!m_options.Grouped || !m_options.GroupByKind) && Settings.RecipeView.ShowKind) {
        const QString kind = recipe.KindText();
        if (!kind.isEmpty())
            return kind + QStringLiteral(" - ") + recipe.Name();
    }
    return recipe.Name();
}

// The recipe is looked up by ID on each call, so a row whose recipe has been deleted gives null
// and shows empty cells.
TRecipe *TRecipeTreeModel::RecipeOf(const Node *node) const
{
    if (!node || node->Data.Kind != TRecipeNodeKind::Recipe)
        return nullptr;
    return m_data.Recipes().FindByID(node->Data.ID);
}

QString TRecipeTreeModel::GetCellText(const Node *node, int column) const
{
    if (!node || column < 0 || column >= RecipeListColumnCount)
        return {};
    if (node->Data.Kind != TRecipeNodeKind::Recipe) {
        // Group and kind rows show their name in column 0 and the parent's name in column 1; a
        // group's column 1 is empty. Column 2 shows the number of recipe rows at any depth beneath
        // them, for example "[12]".
        if (column == 0 || column == 1)
            return node->Data.Texts[std::size_t(column)];
        if (column == 2)
            return QStringLiteral("[%1]").arg(CountNodesOfKind(node, TRecipeNodeKind::Recipe));
        return {};
    }
    const TRecipe *recipe = RecipeOf(node);
    return recipe ? recipeCellText(*recipe, RecipeListColumns()[std::size_t(column)].Tag) : QString();
}

// Zero or negative amounts give an empty cell rather than "0 kJ" or "0 %". Dates of addition and
// of change are always shown.
QString TRecipeTreeModel::recipeCellText(const TRecipe &recipe, int tag) const
{
    if (FieldCode::IsNutrient(tag))
        return recipe.Values().ValueText(tag, true);
    if (FieldCode::IsUserField(tag))
        return recipe.GetUserField(FieldCode::UserFieldIndex(tag));
    switch (tag) {
    case FieldCode::Flags: return recipe.FlagsText();
    case FieldCode::CaloricValue:
        return recipe.CaloricValue() > 0 ? GermanFormat::numberGrouped(recipe.CaloricValue(), 0) + QStringLiteral(" kJ")
                                         : QString();
    case FieldCode::AlcoholContent:
        return recipe.AlcoholContent() > 0 ? GermanFormat::number(recipe.AlcoholContent(), 1) + QStringLiteral(" %")
                                           : QString();
    case FieldCode::Allergens: return AllergenText(recipe.Allergens(), true);
    case FieldCode::Name: {
        // With kind rows present the cell shows the bare name; otherwise RecipeListName builds it
        // from the view settings. A modified recipe gets " *".
        QString name = m_options.Grouped && m_options.GroupByKind
                           ? recipe.Name()
                           : RecipeListName(recipe, QString(), Settings.RecipeView);
        if (recipe.Modified())
            name += QStringLiteral(" *");
        return name;
    }
    case FieldCode::Group: return recipe.MainGroupName();
    case FieldCode::CostPerPortion:
        return recipe.CostPerPortion() > 0
                   ? GermanFormat::number(recipe.CostPerPortion(), 2) + QStringLiteral(" €")
                   : QString();
    case FieldCode::Origin: return recipe.OriginName();
    case FieldCode::Source: return recipe.Source();
    case FieldCode::Supplements: return recipe.PartsText();
    case FieldCode::Link: return recipe.Link();
    case FieldCode::Persons: return recipe.Persons();
    case FieldCode::Comment: return recipe.Comment();
    case FieldCode::CookingTime: return recipe.CookingTime() > 0 ? DurationText(true, recipe.CookingTime()) : QString();
    case FieldCode::PreparationTime: return recipe.PreparationTime() > 0 ? DurationText(true, recipe.PreparationTime()) : QString();
    case FieldCode::LastUsed: return recipe.LastUsed() > 0 ? dateText(recipe.LastUsed()) : QString();
    case FieldCode::AdditionTime: return dateText(recipe.AdditionTime());
    case FieldCode::Timestamp: return dateText(recipe.Timestamp());
    default: return {};
    }
}

TRecipeTreeModel::Node *TRecipeTreeModel::NodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : nullptr;
}

// The index uses the node's stored Row, so every change to a level must renumber Row before
// indexes are built again.
QModelIndex TRecipeTreeModel::IndexOf(const Node *node, int column) const
{
    return node ? createIndex(node->Row, column, const_cast<Node *>(node)) : QModelIndex();
}

// Walks the tree in pre-order, each parent before its children; rows already removed are not
// reached.
std::vector<TRecipeTreeModel::Node *> TRecipeTreeModel::AllNodes() const
{
    std::vector<Node *> result;
    result.reserve(m_nodes.size());
    const auto walk = [&](const std::vector<Node *> &level, auto &&self) -> void {
        for (Node *node : level) {
            result.push_back(node);
            self(node->Children, self);
        }
    };
    walk(m_top, walk);
    return result;
}

TRecipeTreeModel::Node *TRecipeTreeModel::FindRecipeNode(const TRecipe *recipe) const
{
    if (!recipe)
        return nullptr;
    for (Node *node : AllNodes())
        if (node->Data.Kind == TRecipeNodeKind::Recipe && SameID(node->Data.ID, recipe->ID()))
            return node;
    return nullptr;
}

// The comparison is by ID, not by group object, unlike the m_groupNodes look-up in groupNodeFor.
TRecipeTreeModel::Node *TRecipeTreeModel::FindGroupNode(const TRecipeGroup *group) const
{
    if (!group)
        return nullptr;
    // Group rows only live at the top level.
    for (Node *node : m_top)
        if (node->Data.Kind == TRecipeNodeKind::Group && SameID(node->Data.ID, group->ID()))
            return node;
    return nullptr;
}

// Matches without regard to case, first at the given level. For the top level it then searches the
// whole tree and returns the first match in pre-order.
TRecipeTreeModel::Node *TRecipeTreeModel::FindKindNode(const Node *parent, const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    const std::vector<Node *> &level = parent ? parent->Children : m_top;
    for (Node *node : level) {
        if (node->Data.Kind == TRecipeNodeKind::Kind && QString::compare(node->Data.Texts[0], name, Qt::CaseInsensitive) == 0)
            return node;
    }
    if (!parent) {
        for (Node *node : AllNodes())
            if (node->Data.Kind == TRecipeNodeKind::Kind && QString::compare(node->Data.Texts[0], name, Qt::CaseInsensitive) == 0)
                return node;
    }
    return nullptr;
}

// Finds the group of a group row, of a recipe or kind row directly under a group, or of a recipe
// under a kind under a group; otherwise, or when the list is ungrouped, it returns null.
TRecipeTreeModel::Node *TRecipeTreeModel::GroupNodeOf(Node *node) const
{
    if (!node || !m_options.Grouped)
        return nullptr;
    if (node->Data.Kind == TRecipeNodeKind::Group)
        return node;
    Node *parent = node->Parent;
    if (parent && parent->Data.Kind == TRecipeNodeKind::Group)
        return parent;
    if (parent && parent->Data.Kind == TRecipeNodeKind::Kind && parent->Parent
        && parent->Parent->Data.Kind == TRecipeNodeKind::Group)
        return parent->Parent;
    return nullptr;
}

// Counts rows of the given kind at any depth beneath the node, or across the whole tree when the
// node is null.
int TRecipeTreeModel::CountNodesOfKind(const Node *node, TRecipeNodeKind kind) const
{
    int count = 0;
    const auto walk = [&](const std::vector<Node *> &level, auto &&self) -> void {
        for (const Node *child : level) {
            if (child->Data.Kind == kind)
                ++count;
            self(child->Children, self);
        }
    };
    walk(node ? node->Children : m_top, walk);
    return count;
}

QModelIndex TRecipeTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 has children; any other parent column, a column out of range, or a row out of
    // range gives an invalid index.
    if (column < 0 || column >= RecipeListColumnCount || (parent.isValid() && parent.column() != 0))
        return {};
    const std::vector<Node *> &level = parent.isValid() ? NodeOf(parent)->Children : m_top;
    if (row < 0 || row >= int(level.size()))
        return {};
    return createIndex(row, column, level[std::size_t(row)]);
}

QModelIndex TRecipeTreeModel::parent(const QModelIndex &child) const
{
    const Node *node = NodeOf(child);
    return node ? IndexOf(node->Parent) : QModelIndex();
}

int TRecipeTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_top.size());
    // Cells to the right of column 0 have no children, which matches index.
    if (parent.column() != 0)
        return 0;
    return int(NodeOf(parent)->Children.size());
}

int TRecipeTreeModel::columnCount(const QModelIndex &) const
{
    return RecipeListColumnCount;
}

QVariant TRecipeTreeModel::data(const QModelIndex &index, int role) const
{
    const Node *node = NodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return GetCellText(node, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(RecipeListColumns()[std::size_t(index.column())].Alignment);
    case Qt::DecorationRole:
        // Only column 0 shows an icon, and only when ImageIndex is inside ILGroups.
        if (index.column() == 0 && node->Data.ImageIndex >= 0 && node->Data.ImageIndex < m_data.ILGroups().size())
            return m_data.ILGroups().at(node->Data.ImageIndex);
        return {};
    default:
        return {};
    }
}

QVariant TRecipeTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= RecipeListColumnCount)
        return {};
    if (role == Qt::DisplayRole) {
        const int tag = RecipeListColumns()[std::size_t(section)].Tag;
        // A user field column shows its caption from the recipe list when one is set, and the
        // standard title otherwise.
        if (FieldCode::IsUserField(tag)) {
            const QString caption = m_data.Recipes().GetUserFieldCaption(FieldCode::UserFieldIndex(tag));
            if (!caption.isEmpty())
                return caption;
        }
        return RecipeListColumnTitle(section);
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(RecipeListColumns()[std::size_t(section)].Alignment);
    return {};
}

Qt::ItemFlags TRecipeTreeModel::flags(const QModelIndex &index) const
{
    const Node *node = NodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // Recipe rows are leaves; without the mark the view's expandAll, as the
    // search result has it, would keep every recipe row as expanded.
    return node->Data.Kind == TRecipeNodeKind::Recipe ? flags | Qt::ItemNeverHasChildren : flags;
}
