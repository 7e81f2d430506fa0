/*
 * Holds one meal-plan entry and reads and writes its record. Each setter reports through Changed,
 * which marks the owning plan modified only when a value actually changes. ReadFromStream follows
 * the layout of the file's version, and WriteToStream always writes the current one.
 */
#include "MenuListItem.h"

#include "model/FileHeader.h"
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

namespace {

// Files up to 2.30 could hold course numbers the program no longer knows.
TRecipeType ClampRecipeType(std::uint8_t value)
{
    // A byte above rtDrink's number becomes a main course.
    return value <= std::uint8_t(TRecipeType::rtDrink) ? TRecipeType(value) : TRecipeType::rtMainCourse;
}

}

// The identifier is made from the owner's entry count, or from 0 without an owner.
TMenuListItem::TMenuListItem(TMenuList *owner) : m_id(NewID(owner ? owner->Count() : 0)), m_owner(owner) {}

void TMenuListItem::AssignFrom(const TMenuListItem &source)
{
    m_course = source.m_course;
    m_date = source.m_date;
    m_meal = source.m_meal;
    m_recipeName = source.m_recipeName;
    m_recipeID = source.m_recipeID;
}

void TMenuListItem::CopyFrom(const TMenuListItem &source)
{
    AssignFrom(source);
    m_id = source.m_id;
}

void TMenuListItem::SetCourse(TRecipeType value)
{
    if (value == m_course)
        return;
    m_course = value;
    Changed();
}

void TMenuListItem::SetDate(std::int32_t value)
{
    if (value == m_date)
        return;
    m_date = value;
    Changed();
}

void TMenuListItem::SetMeal(TMeal value)
{
    if (value == m_meal)
        return;
    m_meal = value;
    Changed();
}

void TMenuListItem::SetRecipe(const TRecipe *recipe)
{
    // A null recipe counts as NoID, so clearing an entry that has no recipe does nothing.
    const TItemID id = recipe ? recipe->ID() : NoID;
    if (id == m_recipeID)
        return;
    m_recipeID = id;
    // The name is cut to the 255 characters the record holds.
    m_recipeName = recipe ? recipe->Name().left(RecipeNameWidth) : QString();
    Changed();
}

void TMenuListItem::Delete()
{
    // The plan frees this entry, so nothing may touch its members afterwards.
    if (m_owner)
        m_owner->Delete(m_owner->IndexOf(this));
}

void TMenuListItem::Changed()
{
    if (m_owner)
        m_owner->SetModified(true);
}

bool TMenuListItem::ReadFromStream(BinaryReader &reader, const QString &version)
{
    using namespace Qt::Literals::StringLiterals;
    m_course = TRecipeType::rtMainCourse;
    // Records before 1.40 hold no course byte and read as a main course; only after 2.30 is the
    // byte taken as stored.
    if (!VersionBelow(version, "1.40"_L1)) {
        const std::uint8_t course = reader.readUInt8();
        m_course = VersionAfter(version, "2.30"_L1) ? TRecipeType(course) : ClampRecipeType(course);
    }
    m_date = reader.readInt32();
    m_id = reader.readExtended();
    m_meal = TMeal(reader.readUInt8());
    m_recipeName.clear();
    // Records before 4.00 hold no recipe name.
    if (!VersionBelow(version, "4.00"_L1))
        m_recipeName = reader.readShortString(RecipeNameWidth);
    m_recipeID = reader.readExtended();
    // False when the bytes ran out in any field above.
    return reader.ok();
}

void TMenuListItem::WriteToStream(BinaryWriter &writer) const
{
    writer.writeUInt8(std::uint8_t(m_course));
    writer.writeInt32(m_date);
    writer.writeExtended(m_id);
    writer.writeUInt8(std::uint8_t(m_meal));
    writer.writeShortString(m_recipeName, RecipeNameWidth);
    writer.writeExtended(m_recipeID);
}
