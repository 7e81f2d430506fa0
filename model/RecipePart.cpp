/*
 * Keeps one side dish of a recipe: the identifier of the linked recipe and a title cut to
 * TitleWidth characters. GetTitle looks the identifier up in the owner recipe's list and falls
 * back to the stored title when the lookup fails. The setters report to the owner recipe only when
 * the value really differs and notification is on. The stream form is the identifier as an
 * extended value, followed by the title.
 */
#include "model/RecipePart.h"

#include "model/PartList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "util/TextRoutines.h"

TRecipePart::TRecipePart(TPartList *owner)
    : m_owner(owner)
{
}

void TRecipePart::Changed()
{
    // Both notification and an owner recipe are needed, so a part that is not attached to a recipe
    // changes silently.
    if (m_notify && m_ownerRecipe)
        m_ownerRecipe->Changed();
}

void TRecipePart::AssignFrom(const TRecipePart &source)
{
    // BeforeChange comes before both assignments, and Changed follows them, so the copy is
    // reported once as a whole.
    if (m_ownerRecipe)
        m_ownerRecipe->BeforeChange();
    m_recipeID = source.m_recipeID;
    m_title = source.GetTitle();
    Changed();
}

TRecipe *TRecipePart::Recipe() const
{
    // An identifier of zero or below, or an owner recipe with no list, links to nothing, and the
    // stored title is used instead.
    if (!(m_recipeID > 0) || !m_ownerRecipe || !m_ownerRecipe->Owner())
        return nullptr;
    return m_ownerRecipe->Owner()->FindByID(m_recipeID);
}

QString TRecipePart::GetTitle() const
{
    if (const TRecipe *recipe = Recipe())
        return recipe->Name().left(TitleWidth);
    return m_title;
}

void TRecipePart::SetTitle(const QString &value)
{
    const QString title = value.left(TitleWidth);
    if (title == m_title)
        return;
    m_title = title;
    Changed();
}

void TRecipePart::SetRecipe(const TRecipe *recipe)
{
    const TItemID id = recipe ? recipe->ID() : NoID;
    if (SameID(id, m_recipeID))
        return;
    m_recipeID = id;
    Changed();
}

bool TRecipePart::ReadFromStream(BinaryReader &reader, const QString &)
{
    // Both values are read before either is stored, so a failed read leaves the part as it was.
    const double id = reader.readExtended();
    const QString title = reader.readShortString(TitleWidth);
    if (!reader.ok())
        return false;
    m_recipeID = id;
    m_title = title;
    return true;
}

void TRecipePart::WriteToStream(BinaryWriter &writer) const
{
    writer.writeExtended(m_recipeID);
    writer.writeShortString(m_title, TitleWidth);
}
