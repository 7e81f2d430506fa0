#pragma once

#include "model/Identifier.h"

#include <QString>

class BinaryReader;
class BinaryWriter;
class TPartList;
class TRecipe;

// A side dish of a recipe: another recipe, linked by identifier, with a title
// that stands in when that recipe is no longer in the database.
class TRecipePart
{
public:
    static constexpr int RecordSize = 91;
    static constexpr int TitleWidth = 80;

    explicit TRecipePart(TPartList *owner = nullptr);

    // Takes the source's link and its current title.
    void AssignFrom(const TRecipePart &source);

    [[nodiscard]] bool Notify() const { return m_notify; }
    void SetNotify(bool value) { m_notify = value; }
    [[nodiscard]] TItemID RecipeID() const { return m_recipeID; }
    [[nodiscard]] TPartList *Owner() const { return m_owner; }
    [[nodiscard]] TRecipe *OwnerRecipe() const { return m_ownerRecipe; }
    void SetOwnerRecipe(TRecipe *recipe) { m_ownerRecipe = recipe; }
    // The stored title as it is.
    [[nodiscard]] QString Title() const { return m_title; }
    // The linked recipe's name, or the stored title when it is gone.
    [[nodiscard]] QString GetTitle() const;
    void SetTitle(const QString &value);
    // The linked recipe in the owner recipe's list, none when it is gone.
    [[nodiscard]] TRecipe *Recipe() const;
    void SetRecipe(const TRecipe *recipe);

    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer) const;

private:
    friend class TPartList;

    void Changed();

    bool m_notify = true;
    TItemID m_recipeID = NoID;
    TPartList *m_owner = nullptr;
    QString m_title;
    TRecipe *m_ownerRecipe = nullptr;
};
