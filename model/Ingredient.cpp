/*
 * An ingredient line of a recipe or a plain list: a food, a recipe or free text, with amount,
 * unit, form, group, cost and dealer, kept in binary records whose layout depends on the version.
 * It normally takes its links to owner list, recipe and scale units from the owner list, and keeps
 * a private heap copy only when they differ. Setters cut text to the field widths, skip equal
 * values and report through Changed, which tells the recipe and its recipe list, or the plain
 * list, unless notification is off. Food and recipe links are found by identifier, then by name.
 */
#include "model/Ingredient.h"

#include "model/FieldCodes.h"
#include "model/FileHeader.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/FoodRoutines.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "platform/GermanFormat.h"
#include "util/AmountText.h"
#include "util/NumberBounds.h"
#include "util/TextRoutines.h"

#include <cmath>

namespace {

// Amounts beyond the bound, or no number at all, come from damaged records.
double readAmount(double stored)
{
    const double amount = FiniteOrNone(stored);
    // Magnitudes past AmountBound, in either sign, give 0; values within it are kept as read.
    return std::fabs(amount) <= AmountBound ? amount : 0.0;
}

TIngredientType storedType(std::uint8_t value, const QString &version)
{
    // Before recipe lines existed, 2 stood for a text line.
    if (VersionBelow(version, QLatin1StringView("2.03"))) {
        // From 2.03 on the byte is cast directly, and values above 3 become None.
        if (value == 1)
            return TIngredientType::Food;
        if (value == 2)
            return TIngredientType::Text;
        return TIngredientType::None;
    }
    return value <= 3 ? TIngredientType(value) : TIngredientType::None;
}

} // namespace

// One clock reading for the identifier and the change time.
TIngredient::TIngredient(TIngredientList *owner)
    : TIngredient(owner, Clock::now())
{
}

TIngredient::TIngredient(TIngredientList *owner, double madeAt)
    : m_owner(owner)
{
    // The owner's current count enters the identifier, so items made at the same instant in one
    // list differ; without an owner the count is 0.
    m_id = NewIDAt(madeAt, owner ? owner->Count() : 0);
    ClearFields();
    m_modified = madeAt;
}

TIngredient::~TIngredient()
{
    // m_ownLinks belongs to this ingredient only while m_keepsOwnLinks is set, so it is freed only
    // then.
    if (m_keepsOwnLinks)
        delete m_ownLinks;
}

TRecipe *TIngredient::OwnerRecipe() const
{
    if (m_keepsOwnLinks)
        return m_ownLinks->OwnerRecipe;
    // An unbound ingredient reports no recipe, even when its list has one.
    return m_bound && m_owner ? m_owner->OwnerRecipe() : nullptr;
}

TScaleUnitList *TIngredient::ScaleUnits() const
{
    if (m_keepsOwnLinks)
        return m_ownLinks->ScaleUnits;
    return m_owner ? m_owner->ScaleUnits() : nullptr;
}

void TIngredient::SetScaleUnits(TScaleUnitList *units)
{
    // Starts from the links in effect, so changing the unit list keeps the owner and recipe.
    TLinks links = Links();
    links.ScaleUnits = units;
    SetLinks(links);
}

void TIngredient::Bind()
{
    m_bound = true;
    // A plain item follows its list already; one given others now takes the list's.
    if (m_keepsOwnLinks)
        SetLinks(ListLinks(m_ownLinks->Owner));
}

TIngredient::TLinks TIngredient::Links() const
{
    return m_keepsOwnLinks ? *m_ownLinks : ListLinks(m_owner);
}

TIngredient::TLinks TIngredient::ListLinks(TIngredientList *owner) const
{
    if (!owner)
        return {};
    // These are the links an ingredient follows without a private copy; whether the recipe is
    // included depends on m_bound.
    return {owner, m_bound ? owner->OwnerRecipe() : nullptr, owner->ScaleUnits()};
}

void TIngredient::SetLinks(const TLinks &links)
{
    // Links equal to what the owner list gives anyway drop the private copy and follow the list;
    // any other set is stored privately, reusing an existing copy.
    if (links == ListLinks(links.Owner)) {
        if (m_keepsOwnLinks)
            delete m_ownLinks;
        m_keepsOwnLinks = false;
        m_owner = links.Owner;
    } else if (m_keepsOwnLinks) {
        *m_ownLinks = links;
    } else {
        m_ownLinks = new TLinks(links);
        m_keepsOwnLinks = true;
    }
}

void TIngredient::Clear()
{
    ClearFields();
    m_modified = Clock::now();
}

void TIngredient::ClearFields()
{
    m_amount = 0;
    m_character = TSubstanceCharacter::chUnknown;
    m_cost = 0;
    m_linkID = NoID;
    m_type = TIngredientType::None;
    m_flags = 0;
    m_dealer = TCompactText();
    m_form.clear();
    m_group.clear();
    m_name.clear();
    m_unit.clear();
}

void TIngredient::AssignFrom(const TIngredient &source, bool withOwner)
{
    TLinks links = Links();
    // BeforeChange goes to the recipe in effect before the copy, Changed to the one in effect
    // after, and these differ when withOwner takes the source's recipe.
    if (links.OwnerRecipe)
        links.OwnerRecipe->BeforeChange();
    m_amount = source.m_amount;
    m_character = source.m_character;
    m_cost = source.m_cost;
    m_dealer = source.m_dealer;
    m_flags = source.m_flags;
    m_form = source.m_form;
    m_group = source.m_group;
    m_linkID = source.m_linkID;
    m_name = source.m_name;
    m_unit = source.m_unit;
    m_type = source.m_type;
    if (withOwner)
        links.OwnerRecipe = source.OwnerRecipe();
    // A source without a unit list leaves this ingredient's list in place.
    if (TScaleUnitList *units = source.ScaleUnits())
        links.ScaleUnits = units;
    SetLinks(links);
    // The copy counts as a change of this ingredient, so the change time becomes now and m_id
    // stays.
    m_modified = Clock::now();
    if (m_notify && links.OwnerRecipe) {
        links.OwnerRecipe->Changed();
        if (TRecipeList *list = links.OwnerRecipe->Owner())
            list->OnIngredientChange()(*list);
    }
}

void TIngredient::CopyFrom(const TIngredient &source)
{
    // Notification is off during the copy so that no recipe hears of it; then identifier and
    // change time become the source's, giving an exact duplicate.
    m_notify = false;
    AssignFrom(source, true);
    m_notify = true;
    m_id = source.m_id;
    m_modified = source.m_modified;
}

void TIngredient::Delete()
{
    TIngredientList *owner = Owner();
    if (!owner)
        return;
    // An ingredient its owner does not hold is left alone.
    const int index = owner->IndexOf(this);
    if (index < 0)
        return;
    // Taken before the removal, which frees this ingredient.
    TRecipe *recipe = OwnerRecipe();
    const bool notify = m_notify;
    owner->Delete(index);
    if (notify && recipe) {
        recipe->Changed();
        if (TRecipeList *list = recipe->Owner())
            list->OnIngredientChange()(*list);
    }
}

void TIngredient::Changed(TChange change)
{
    // The change time moves even while notification is off.
    m_modified = Clock::now();
    if (!m_notify)
        return;
    if (TRecipe *recipe = OwnerRecipe()) {
        // Amount and unit changes reach the recipe as quantity changes. A name change reaches the
        // recipe list only when its events are on; other changes reach it always.
        if (change == TChange::Quantity)
            recipe->QuantityChanged();
        else
            recipe->Changed();
        TRecipeList *list = recipe->Owner();
        if (list && (change != TChange::Name || list->EventsEnabled()))
            list->OnIngredientChange()(*list);
    } else if (TIngredientList *owner = Owner()) {
        // Outside a recipe the plain list is marked modified, and it hears the change only when
        // its events are on.
        owner->SetModified(true);
        if (owner->EventsEnabled())
            owner->OnChange()(*owner, this);
    }
}

void TIngredient::SetFlags(std::uint8_t value)
{
    if (value == m_flags)
        return;
    m_flags = value;
    Changed();
}

void TIngredient::SetAmount(double value)
{
    // A scaled or summed amount beyond what the record holds is none, as the
    // record would read it.
    value = HeldAmount(value);
    if (value == m_amount)
        return;
    m_amount = value;
    Changed(TChange::Quantity);
}

void TIngredient::SetCharacter(TSubstanceCharacter value)
{
    if (value == m_character)
        return;
    m_character = value;
    Changed();
}

void TIngredient::SetCost(double value)
{
    if (value == m_cost)
        return;
    m_cost = value;
    Changed();
}

void TIngredient::SetDealer(const QString &value)
{
    // Cut to DealerWidth before comparing, so a longer text that agrees in its first DealerWidth
    // characters is no change.
    const QStringView text = QStringView(value).left(DealerWidth);
    if (m_dealer.Equals(text))
        return;
    m_dealer = TCompactText(text);
    Changed();
}

void TIngredient::SetForm(const QString &value)
{
    const QString text = value.left(TextWidth);
    if (text == m_form)
        return;
    m_form = text;
    Changed();
}

void TIngredient::SetGroup(const QString &value)
{
    const QString text = value.left(TextWidth);
    if (text == m_group)
        return;
    m_group = text;
    Changed();
}

void TIngredient::SetUnit(const QString &value)
{
    const QString text = value.left(UnitWidth);
    if (text == m_unit)
        return;
    m_unit = text;
    // The unit counts as a quantity change like the amount, as it decides the weight in
    // WeightInGrams.
    Changed(TChange::Quantity);
}

void TIngredient::SetType(TIngredientType value)
{
    if (value == m_type)
        return;
    m_type = value;
    Changed();
}

void TIngredient::SetLinkID(TItemID value)
{
    // No link over no link is no change either, though no two "no identifiers" are the same.
    if (value == m_linkID || SameID(value, m_linkID))
        return;
    m_linkID = value;
    // A food line takes the cost per unit of the newly linked food, and only when no cost was
    // entered.
    if (m_type == TIngredientType::Food && m_cost == 0) {
        if (const TFood *food = Food(); food && food->CostPerUnit() != 0)
            m_cost = food->CostPerUnit();
    }
    Changed();
}

void TIngredient::SetName(const QString &value)
{
    const QString text = value.left(TextWidth);
    if (text == m_name)
        return;
    m_name = text;
    // Renaming can relink: a name matching a food turns this into a food line with that food's
    // identifier, and an unmatched name clears the link.
    LinkFoodByName();
    Changed(TChange::Name);
}

void TIngredient::LinkFoodByName()
{
    if (m_type == TIngredientType::Recipe)
        return;
    const TFoodList *foods = LinkedFoodList();
    if (!foods)
        return;
    // Without a food list nothing changes. With one, the link is cleared before the search, so a
    // food line whose name no longer matches loses its food while keeping its type.
    m_linkID = NoID;
    if (const TFood *food = foods->FindByName(m_name)) {
        m_linkID = food->ID();
        m_type = TIngredientType::Food;
        if (m_cost == 0 && food->CostPerUnit() != 0)
            m_cost = food->CostPerUnit();
    }
}

void TIngredient::FillEntry(double amount, const TSharedText &unit, QStringView name, QStringView form,
                            const TSharedText &group)
{
    // A shared text is held anew only when it is too long for its field.
    const auto fitted = [](const TSharedText &text, qsizetype width) {
        return text.ToString().size() <= width ? text : TSharedText(QStringView(text).left(width));
    };
    // Fills without Changed and without a new change time; the name still links a food as SetName
    // does.
    m_amount = HeldAmount(amount);
    m_unit = fitted(unit, UnitWidth);
    m_form = TSharedText(form.left(TextWidth));
    m_group = fitted(group, TextWidth);
    m_name = TSharedText(name.left(TextWidth));
    LinkFoodByName();
}

void TIngredient::SetFood(const TFood &food)
{
    // Linking the food already linked only refreshes consistency and type, with no report and no
    // new name.
    if (SameID(food.ID(), m_linkID)) {
        m_character = food.Character();
        m_type = TIngredientType::Food;
        return;
    }
    m_character = food.Character();
    if (m_cost == 0 && food.CostPerUnit() != 0)
        m_cost = food.CostPerUnit();
    m_linkID = food.ID();
    m_name = food.Name().left(TextWidth);
    m_type = TIngredientType::Food;
    Changed();
}

void TIngredient::SetRecipe(const TRecipe &recipe)
{
    if (SameID(recipe.ID(), m_linkID)) {
        m_type = TIngredientType::Recipe;
        return;
    }
    if (m_cost == 0 && recipe.CostPerKilogram() != 0)
        m_cost = recipe.CostPerKilogram();
    m_linkID = recipe.ID();
    m_name = recipe.Name().left(TextWidth);
    // A recipe line weighs its units in the linked recipe's unit list, which SetLinks stores
    // privately unless it equals the owner list's own.
    SetScaleUnits(recipe.ScaleUnits());
    m_type = TIngredientType::Recipe;
    Changed();
}

bool TIngredient::SetAmountInGrams(TSubstanceCharacter character, double grams)
{
    const TScaleUnit *unit = ScaleUnit();
    if (!unit)
        return false;
    // The weight's sign is ignored; a unit weighing 250 g, asked for 500 g, sets the amount to 2.
    const double weight = std::fabs(unit->GetWeight(character));
    // A unit without weight for the consistency cannot express grams.
    if (weight == 0)
        return false;
    SetAmount(grams / weight);
    return true;
}

TFoodList *TIngredient::LinkedFoodList() const
{
    const TIngredientList *owner = Owner();
    return owner ? owner->FoodList() : nullptr;
}

TFood *TIngredient::Food() const
{
    const TFoodList *foods = LinkedFoodList();
    if (m_type != TIngredientType::Food || !foods)
        return nullptr;
    // Identifier first, then name, so a line whose identifier matches no food can still find one
    // by name.
    if (TFood *food = foods->FindByID(m_linkID))
        return food;
    return foods->FindByName(m_name);
}

TRecipe *TIngredient::Recipe() const
{
    const TIngredientList *owner = Owner();
    // Recipes are searched in the recipe list of the owner list's recipe, so a line in a list
    // without a recipe finds none.
    if (m_type != TIngredientType::Recipe || !owner || !owner->OwnerRecipe())
        return nullptr;
    const TRecipeList *recipes = owner->OwnerRecipe()->Owner();
    if (!recipes)
        return nullptr;
    if (TRecipe *recipe = recipes->FindByID(m_linkID))
        return recipe;
    return recipes->FindByName(m_name);
}

TScaleUnit *TIngredient::ScaleUnitIn(const TScaleUnitList *units) const
{
    if (m_unit.isEmpty() || !units)
        return nullptr;
    return units->FindKnownUnit(m_unit);
}

TScaleUnit *TIngredient::ScaleUnit() const
{
    return ScaleUnitIn(ScaleUnits());
}

TScaleUnit *TIngredient::MatchScaleUnit() const
{
    const TScaleUnitList *units = ScaleUnits();
    if (m_unit.isEmpty() || !units)
        return nullptr;
    return units->FindUnit(m_unit);
}

QString TIngredient::UnitText(bool abbreviated) const
{
    // Without a matching unit the stored unit text is shown as typed.
    if (const TScaleUnit *unit = ScaleUnit())
        return unit->GetDisplayText(abbreviated, m_amount);
    return m_unit;
}

double TIngredient::WeightInGrams() const
{
    // Zero, negative and NaN amounts weigh 0.
    if (!(m_amount > 0))
        return 0;
    const TFood *food = Food();
    if (const TScaleUnit *unit = ScaleUnit()) {
        TSubstanceCharacter character = m_character;
        // The line's own consistency wins, and an unknown one takes the food's.
        if (character == TSubstanceCharacter::chUnknown && food)
            character = food->Character();
        return unit->ToGrams(character, m_amount);
    }
    // With no unit, the amount counts the food's units: 3 at a WeightPerUnit of 120 give 360. A
    // unit text that matches no unit weighs 0.
    if (m_unit.isEmpty() && food)
        return m_amount * food->WeightPerUnit();
    return 0;
}

QString TIngredient::GetFieldText(int fieldCode) const
{
    switch (fieldCode) {
    case FieldCode::Flags:
        // Any nonzero flag byte reads as not available.
        return m_flags == 0 ? QStringLiteral("verfügbar") : QStringLiteral("nicht verfügbar");
    case FieldCode::IngredientAmount:
        return AmountToStr(m_amount, FixedForm(2, true));
    case FieldCode::IngredientForm:
        return m_form;
    case FieldCode::IngredientName:
        return m_name;
    case FieldCode::IngredientType:
        switch (m_type) {
        case TIngredientType::Food:
            return QStringLiteral("Lebensmittel");
        case TIngredientType::Recipe:
            return QStringLiteral("Rezept");
        case TIngredientType::Text:
            return QStringLiteral("Text");
        case TIngredientType::None:
            break;
        }
        return {};
    case FieldCode::IngredientUnit:
        return m_unit;
    case FieldCode::Group:
        return m_group;
    case FieldCode::Character:
        return SubstanceCharacterName(m_character);
    case FieldCode::Dealer:
        return m_dealer.ToString();
    case FieldCode::CostPerUnit:
        return GermanFormat::numberGrouped(m_cost, 2);
    case FieldCode::Visibility:
        return m_visible ? QStringLiteral("-1") : QStringLiteral("0");
    default:
        return {};
    }
}

void TIngredient::SetFieldText(int fieldCode, const QString &text)
{
    // The import writes most fields directly: no change time, no report.
    switch (fieldCode) {
    case FieldCode::IngredientAmount:
        m_amount = HeldAmount(TextToFloat(text, MostAmountDigits));
        break;
    case FieldCode::IngredientForm:
        m_form = text.left(TextWidth);
        break;
    case FieldCode::IngredientName:
        // Unlike the other fields, name and unit go through their setters, so they report a change
        // and the name relinks a food.
        SetName(text);
        break;
    case FieldCode::IngredientType:
        // Any text other than exactly "Text" makes a food line, so no text yields a recipe line.
        m_type = text == QLatin1StringView("Text") ? TIngredientType::Text : TIngredientType::Food;
        break;
    case FieldCode::IngredientUnit:
        SetUnit(text);
        break;
    case FieldCode::Group:
        m_group = text.left(TextWidth);
        break;
    case FieldCode::CostPerUnit:
        m_cost = TextToFloat(text, 2);
        break;
    default:
        break;
    }
}

bool TIngredient::ReadFromStream(BinaryReader &reader, const QString &version)
{
    // Each field is taken once it was read whole, so a cut record keeps its start.
    const auto take = [&reader](auto &field, auto value) {
        // take stores a value only while the reader is fine and returns its state; reads after a
        // failure still run but change nothing.
        if (reader.ok())
            field = value;
        return reader.ok();
    };
    take(m_amount, readAmount(reader.readDouble()));
    // Consistency exists from 3.03 and cost from 2.00; in older records these fields keep what
    // they held before the read.
    if (VersionAtLeast(version, QLatin1StringView("3.03"))) {
        const std::uint8_t character = reader.readUInt8();
        // Bytes outside the enum become chUnknown.
        take(m_character, character < SubstanceCharacterCount ? TSubstanceCharacter(character)
                                                              : TSubstanceCharacter::chUnknown);
    }
    if (VersionAtLeast(version, QLatin1StringView("2.00"))) {
        const double cost = reader.readDouble();
        take(m_cost, FiniteOrNone(cost));
    }
    take(m_dealer, TCompactText(reader.readShortString(DealerWidth)));
    take(m_flags, reader.readUInt8());
    take(m_form, reader.readShortString(TextWidth));
    take(m_linkID, reader.readExtended());
    take(m_group, reader.readShortString(TextWidth));
    take(m_id, reader.readExtended());
    take(m_name, reader.readShortString(TextWidth));
    take(m_unit, reader.readShortString(UnitWidth));
    // Records before 2.00 hold ten more bytes here, which are skipped unread.
    if (VersionBelow(version, QLatin1StringView("2.00")))
        reader.skip(10);
    take(m_type, storedType(reader.readUInt8(), version));
    // The change time is read last, so its success stands for the whole record.
    return take(m_modified, reader.readDouble());
}

void TIngredient::WriteToStream(BinaryWriter &writer) const
{
    // Always writes the newest layout, with consistency and cost, whatever version the record was
    // read from.
    writer.writeDouble(m_amount);
    writer.writeUInt8(std::uint8_t(m_character));
    writer.writeDouble(m_cost);
    // A dealer text held as its Windows-1252 bytes is written back byte for byte; otherwise its
    // string is written.
    if (const std::optional<QByteArrayView> bytes = m_dealer.Cp1252Bytes())
        writer.writeShortBytes(*bytes, DealerWidth);
    else
        writer.writeShortString(m_dealer.ToString(), DealerWidth);
    writer.writeUInt8(m_flags);
    writer.writeShortString(m_form, TextWidth);
    writer.writeExtended(m_linkID);
    writer.writeShortString(m_group, TextWidth);
    writer.writeExtended(m_id);
    writer.writeShortString(m_name, TextWidth);
    writer.writeShortString(m_unit, UnitWidth);
    writer.writeUInt8(std::uint8_t(m_type));
    writer.writeDouble(m_modified);
}
