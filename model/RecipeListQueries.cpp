/*
 * Answers the questions that windows ask of the list: names by group, kinds, similar names,
 * distinct field values, field titles and the table header. It also pushes changes from the linked
 * lists into the recipes: person renames and removals, group and origin validation, food
 * unlinking, bulk deletes and flag resets. The distinct-value lists fold case and keep the first
 * spelling seen, with the index it came from. The person and origin operations bracket the whole
 * loop with one before-change and one change event.
 */
#include "model/FieldCodes.h"
#include "model/FoodValues.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/RecipePart.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace {

// Soundex digit of a letter; 'h' for H and W, which are skipped without
// separating, 0 for everything that gives no digit and separates.
char soundexDigit(QChar character)
{
    const char16_t c = character.unicode();
    // Characters outside ASCII, umlauts among them, give 0 and so separate digits like vowels do.
    if (c > 0x7f)
        return 0;
    switch (QChar::toUpper(c)) {
    case u'B': case u'F': case u'P': case u'V':
        return '1';
    case u'C': case u'G': case u'J': case u'K': case u'Q': case u'S': case u'X': case u'Z':
        return '2';
    case u'D': case u'T':
        return '3';
    case u'L':
        return '4';
    case u'M': case u'N':
        return '5';
    case u'R':
        return '6';
    case u'H': case u'W':
        return 'h';
    default:
        return 0;
    }
}

// Entries compared ignoring case, each added once.
class TDistinctNames
{
public:
    explicit TDistinctNames(TNameList &names) : m_names(names) { m_names.clear(); }
    void add(const QString &name, int index, bool skipEmpty = true)
    {
        if (skipEmpty && name.isEmpty())
            return;
        // Case folding makes "Salz" and "SALZ" one entry; the first spelling seen and its index
        // are the ones kept.
        const QString folded = name.toCaseFolded();
        if (m_seen.contains(folded))
            return;
        m_seen.insert(folded);
        m_names.push_back({name, index});
    }

private:
    TNameList &m_names;
    QSet<QString> m_seen;
};

// The table names the ingredient and step columns as a whole.
QString tableTitle(int code)
{
    // Every code other than these two uses its own field title.
    if (code == FieldCode::IngredientAmount)
        return QStringLiteral("Zutaten");
    if (code == FieldCode::OperationSkill)
        return QStringLiteral("Zubereitung");
    return FieldCodeTitle(code);
}

}

QString Soundex(const QString &text)
{
    QString code;
    char previous = 0;
    if (!text.isEmpty()) {
        const QChar first = text.at(0);
        // Only lower-case ASCII letters are upper-cased; a first digit, umlaut or capital is kept
        // as it is.
        code += first.unicode() >= u'a' && first.unicode() <= u'z' ? first.toUpper() : first;
        // The first letter's digit is remembered so that a following letter with the same digit is
        // not coded again: in "Pfeffer", P stands for 1, the f's 1 is dropped, and the later f and
        // r give P16, padded to P160.
        previous = soundexDigit(first) == 'h' ? 0 : soundexDigit(first);
    }
    // The loop stops once four characters are in: "Tschirch" gives T, then s 2, c dropped as the
    // same digit, h skipped, r 6, c 2, which makes T262.
    for (qsizetype i = 1; i < text.size() && code.size() < 4; ++i) {
        const char digit = soundexDigit(text.at(i));
        // H and W leave previous unchanged, so the same digit on both sides of them is coded only
        // once.
        if (digit == 'h')
            continue;
        // A vowel sets previous to 0, so the same digit after it is coded again.
        if (digit != 0 && digit != previous)
            code += QLatin1Char(digit);
        previous = digit;
    }
    // Empty text is padded all the way to "0000".
    while (code.size() < 4)
        code += QLatin1Char('0');
    return code;
}

void TRecipeList::GetNames(TNameList &names, const QString &groupName, bool withKind) const
{
    names.clear();
    for (int i = 0; i < Count(); ++i) {
        const TRecipe *recipe = m_items.At(i);
        // Recipes outside the group are skipped, but each entry keeps the recipe's position in the
        // whole list.
        if (!groupName.isEmpty() && recipe->IndexOfGroupName(groupName) < 0)
            continue;
        QString name = recipe->Name();
        if (withKind) {
            const QString kind = recipe->GroupKind(groupName, true);
            // The kind is not put in front when the name already begins with it, ignoring case.
            if (!kind.isEmpty() && !name.startsWith(kind, Qt::CaseInsensitive))
                name = kind + QStringLiteral(" - ") + name;
        }
        names.push_back({name, i});
    }
}

void TRecipeList::KindsOfGroup(const QString &groupName, bool fallbackToFirst, QStringList &kinds) const
{
    kinds.clear();
    QSet<QString> seen;
    // Kinds appear in the order of the first recipe carrying them; the duplicate check is
    // case-sensitive.
    for (const auto &recipe : m_items) {
        const QString kind = recipe->GroupKind(groupName, fallbackToFirst);
        if (!kind.isEmpty() && !seen.contains(kind)) {
            seen.insert(kind);
            kinds.append(kind);
        }
    }
}

void TRecipeList::SimilarNames(const QString &query, TNameList &names) const
{
    TDistinctNames found(names);
    const QString queryCode = Soundex(query);
    const QString lowerQuery = query.toLower();
    for (int i = 0; i < Count(); ++i) {
        const QString name = m_items.At(i)->Name();
        // The first character is compared exactly, so "Kuchen" finds "Kochen" (both K250) but not
        // "Cochen" (C250). The substring test ignores case.
        const bool similar = Soundex(name) == queryCode
                             || (!lowerQuery.isEmpty() && name.toLower().contains(lowerQuery));
        // An empty name matches only an empty query and is listed like any other.
        if (similar)
            found.add(name, i, false);
    }
}

void TRecipeList::DistinctValues(int fieldCode, TNameList &values) const
{
    TDistinctNames distinct(values);
    // An empty list gives an empty result, even for units and persons, which would come from the
    // linked lists.
    if (Count() == 0)
        return;
    // Units come from the scale unit list rather than the recipes; without that list, the code
    // goes on to the per-recipe branches below.
    if (fieldCode == FieldCode::IngredientUnit && m_scaleUnits) {
        for (int i = 0; i < m_scaleUnits->Count(); ++i)
            distinct.add(m_scaleUnits->Items(i)->Name(), i);
        return;
    }
    if (fieldCode == FieldCode::Persons) {
        // Person names come straight from the persons list and are not case-folded here.
        distinctPersonNames(values);
        return;
    }
    for (int r = 0; r < Count(); ++r) {
        const TRecipe *recipe = m_items.At(r);
        // The stored index differs by branch: the recipe's position for nutrients, the position
        // within the recipe for ingredients, steps and parts, and -1 for plain fields.
        if (FieldCode::IsNutrient(fieldCode)) {
            distinct.add(recipe->Values().ValueText(fieldCode, false), r);
        } else if (fieldCode >= FieldCode::IngredientAmount && fieldCode <= FieldCode::IngredientType) {
            for (int i = 0; i < recipe->IngredientCount(); ++i)
                distinct.add(recipe->GetIngredient(i)->GetFieldText(fieldCode), i);
        } else if (fieldCode >= FieldCode::OperationSkill && fieldCode <= FieldCode::OperationTime) {
            for (int i = 0; i < recipe->OperationCount(); ++i)
                distinct.add(recipe->GetOperation(i)->GetFieldText(fieldCode), i);
        } else if (fieldCode == FieldCode::Supplements) {
            for (int i = 0; i < recipe->PartCount(); ++i)
                distinct.add(recipe->GetPart(i)->GetTitle(), i);
        } else {
            distinct.add(recipe->GetFieldText(fieldCode), -1);
        }
    }
}

QString TRecipeList::GetFieldTitle(int fieldCode) const
{
    // User fields are titled by the captions the list holds, which may be empty.
    if (FieldCode::IsUserField(fieldCode))
        return GetUserFieldCaption(FieldCode::UserFieldIndex(fieldCode));
    return fieldCode < 0 ? QString() : FieldCodeTitle(fieldCode);
}

QString TRecipeList::GetFieldKey(int fieldCode) const
{
    return fieldCode < 0 ? QString() : FieldCodeKey(fieldCode);
}

QString TRecipeList::GetUserFieldCaption(int index) const
{
    // An index out of range gives an empty caption instead of failing.
    return index >= 0 && index < UserFieldCount ? m_userFieldCaptions[std::size_t(index)] : QString();
}

void TRecipeList::SetUserFieldCaption(int index, const QString &caption)
{
    if (index < 0 || index >= UserFieldCount)
        return;
    // The caption is cut before it is compared, so setting the same over-long text twice marks the
    // list modified only once.
    const QString cut = caption.left(CaptionWidth);
    QString &stored = m_userFieldCaptions[std::size_t(index)];
    if (stored == cut)
        return;
    stored = cut;
    SetModified(true);
}

QString TRecipeList::HeaderText(QChar separator) const
{
    QStringList titles;
    // Titles follow the order TRecipe::CsvFieldCodes gives.
    for (const int code : TRecipe::CsvFieldCodes())
        titles.append(tableTitle(code));
    return titles.join(separator);
}

// Links pushed into the recipes

void TRecipeList::RenamePerson(const QString &oldName, const QString &newName)
{
    // With events off or while the list is destroyed, the rename is dropped and the recipes keep
    // the old name.
    if (!m_eventsEnabled || m_destroying)
        return;
    FireBeforeChange(nullptr, TDataChange::dcEdit);
    for (const auto &recipe : m_items) {
        QStringList names;
        recipe->GetPersons(names);
        // The match ignores case; the recipe then removes oldName exactly as it was passed in.
        if (!names.contains(oldName, Qt::CaseInsensitive))
            continue;
        recipe->RemovePerson(oldName);
        recipe->AddPerson(newName);
    }
    FireChange(nullptr, TDataChange::dcDelete);
    SetModified(true);
}

void TRecipeList::RemovePerson(const QString &name)
{
    if (!m_eventsEnabled || m_destroying)
        return;
    FireBeforeChange(nullptr, TDataChange::dcEdit);
    for (const auto &recipe : m_items)
        recipe->RemovePerson(name);
    FireChange(nullptr, TDataChange::dcDelete);
    SetModified(true);
}

void TRecipeList::ValidateGroupIDs()
{
    if (Count() == 0 || !m_groups)
        return;
    for (const auto &recipe : m_items) {
        // The loop runs backwards so that DeleteGroup does not shift indices still to be checked.
        for (int i = recipe->GroupIDs().Count() - 1; i >= 0; --i) {
            if (!m_groups->FindByID(recipe->GroupIDs().Items(i)))
                recipe->DeleteGroup(i);
        }
    }
}

void TRecipeList::ValidateOriginIDs()
{
    if (Count() == 0)
        return;
    FireBeforeChange(nullptr, TDataChange::dcDelete);
    {
        // The recipes' own reports must not mark the list: it announces the change itself.
        TEventsOff silent(*this);
        // The modified flag is restored after the loop, so the recipes' own changes leave it as it
        // was; the list sets it below only if events are enabled.
        const bool wasModified = m_modified;
        for (const auto &recipe : m_items) {
            // Only recipes whose positive origin identifier no longer resolves to an origin are
            // cleared.
            if (recipe->OriginID() > 0 && !recipe->Origin())
                recipe->SetOrigin(nullptr);
        }
        m_modified = wasModified;
    }
    // The silencing scope has closed, so this tests the events setting the caller had.
    if (m_eventsEnabled) {
        FireChange(nullptr, TDataChange::dcDelete);
        SetModified(true);
    }
}

// Bulk operations

void TRecipeList::DeleteByMainGroup(int groupIndex)
{
    // A group index that the group list has no item for deletes nothing.
    if (!m_groups || !m_groups->Items(groupIndex))
        return;
    // The loop runs backwards so that Delete does not move recipes not yet looked at.
    for (int i = Count() - 1; i >= 0; --i) {
        if (m_items.At(i)->MainGroupIndex() == groupIndex)
            Delete(i);
    }
}

void TRecipeList::DeleteByMainGroupName(const QString &groupName)
{
    if (!m_groups)
        return;
    const int index = m_groups->IndexOfName(groupName);
    if (index >= 0)
        DeleteByMainGroup(index);
}

bool TRecipeList::UsesFood(TItemID foodID) const
{
    return std::any_of(m_items.begin(), m_items.end(), [foodID](const auto &recipe) { return recipe->UsesFood(foodID); });
}

void TRecipeList::UnlinkFood(TItemID foodID)
{
    for (const auto &recipe : m_items)
        recipe->UnlinkFood(foodID);
}

void TRecipeList::UnlinkFoods(std::vector<TItemID> foodIDs)
{
    if (foodIDs.empty())
        return;
    // The vector is taken by value, so sorting leaves the caller's copy alone; the sort lets each
    // link be found by binary search.
    std::sort(foodIDs.begin(), foodIDs.end());
    // Identifiers within the tolerance sit at the found place or right before it.
    const auto listed = [&foodIDs](TItemID id) {
        const auto at = std::lower_bound(foodIDs.begin(), foodIDs.end(), id);
        return (at != foodIDs.end() && SameID(*at, id)) || (at != foodIDs.begin() && SameID(*(at - 1), id));
    };
    for (const auto &recipe : m_items) {
        TIngredientList &items = recipe->Ingredients();
        for (int i = 0; i < items.Count(); ++i) {
            TIngredient *item = items.Items(i);
            // Unlike UpdateFoodLinks, this leaves the ingredient's type unchanged and does not
            // switch off its notify flag.
            if (item->LinkID() != NoID && listed(item->LinkID()))
                item->SetLinkID(NoID);
        }
    }
}

void TRecipeList::ClearValuesSetFlags()
{
    for (const auto &recipe : m_items)
        recipe->SetValuesSet(false);
}

void TRecipeList::ShowAll()
{
    for (const auto &recipe : m_items)
        recipe->SetVisible(true);
}

void TRecipeList::ConvertOldGroupIndexes()
{
    if (!m_groups)
        return;
    for (const auto &recipe : m_items) {
        // Recipes whose old index names no group keep their main group.
        if (TRecipeGroup *group = m_groups->Items(recipe->OldGroupIndex()))
            recipe->SetMainGroup(group);
    }
    // The list ends unmodified even though the main groups of recipes have changed.
    SetModified(false);
}
