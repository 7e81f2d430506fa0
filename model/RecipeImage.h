#pragma once

#include "model/Identifier.h"

#include <QImage>
#include <QString>

class BinaryReader;
class BinaryWriter;
class TRecipe;
class TRecipeImageList;

// A captioned picture of a recipe; one picture of a recipe is its main one.
class TRecipeImage
{
public:
    explicit TRecipeImage(TRecipeImageList *owner = nullptr);

    void Clear();
    // Caption, picture and main mark, not the identifier.
    void AssignFrom(const TRecipeImage &source);
    void CopyFrom(const TRecipeImage &source);

    [[nodiscard]] bool Notify() const { return m_notify; }
    void SetNotify(bool value) { m_notify = value; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    [[nodiscard]] bool IsMain() const { return m_isMain; }
    void SetMain(bool value);
    [[nodiscard]] TRecipeImageList *Owner() const { return m_owner; }
    [[nodiscard]] TRecipe *OwnerRecipe() const;
    [[nodiscard]] QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    [[nodiscard]] const QImage &Picture() const { return m_picture; }
    void SetPicture(const QImage &picture);
    [[nodiscard]] double Modified() const { return m_modified; }
    // The texts of the steps that show this picture.
    [[nodiscard]] QString OperationText() const;

    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer, bool asPng) const;

private:
    bool m_notify = true;
    TItemID m_id = NoID;
    bool m_isMain = false;
    TRecipeImageList *m_owner = nullptr;
    QString m_caption;
    QImage m_picture;
    double m_modified = 0;
};
