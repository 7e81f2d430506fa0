#pragma once

#include "model/Identifier.h"

#include <QString>

class BinaryReader;
class BinaryWriter;
class TPartList;
class TRecipe;

// A part of a recipe made of another recipe, linked by identifier.
class TRecipePart
{
public:
    explicit TRecipePart(TPartList *owner = nullptr);

    void AssignFrom(const TRecipePart &source);

    [[nodiscard]] bool Notify() const { return m_notify; }
    void SetNotify(bool value) { m_notify = value; }
    [[nodiscard]] TItemID RecipeID() const { return m_recipeID; }
    [[nodiscard]] TPartList *Owner() const { return m_owner; }
    [[nodiscard]] TRecipe *OwnerRecipe() const;
    // The stored title, or the linked recipe's name.
    [[nodiscard]] QString GetTitle() const;
    void SetTitle(const QString &value);
    // The linked recipe in the owner recipe's list, none when it is gone.
    [[nodiscard]] TRecipe *Recipe() const;
    void SetRecipe(TRecipe *recipe);

    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer) const;

private:
    bool m_notify = true;
    TItemID m_recipeID = NoID;
    TPartList *m_owner = nullptr;
    QString m_title;
};
