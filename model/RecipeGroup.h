#pragma once

#include "model/EventList.h"
#include "model/Identifier.h"
#include "model/StoredPicture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class BinaryReader;
class BinaryWriter;
class QPainter;
class TRecipeGroupList;

// A category of recipes with its colour, its 16x16 symbol and an optional
// 400x300 picture.
class TRecipeGroup
{
public:
    static constexpr int NameWidth = 80;
    static constexpr int PictureWidth = 400;
    static constexpr int PictureHeight = 300;

    explicit TRecipeGroup(TRecipeGroupList *owner = nullptr);

    [[nodiscard]] QColor Color() const;
    // The stored colour value; negative values name system colours.
    [[nodiscard]] std::int32_t ColorValue() const { return m_color; }
    [[nodiscard]] bool HasPicture() const { return m_hasPicture; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    // The picture as it is shown; one read from a file comes from its stored
    // bytes (TStoredPicture), null when it cannot be shown.
    [[nodiscard]] QImage Picture() const;
    // The position the group had when it was added or last stored; lists use
    // it as the index of its symbol.
    [[nodiscard]] int GetIndex() const { return m_index; }
    [[nodiscard]] TRecipeGroupList *Owner() const { return m_owner; }
    [[nodiscard]] QColor TransparentColor() const { return m_transparentColor; }
    [[nodiscard]] QString Name() const { return m_name; }
    // The symbol as it is drawn; the default one where a stored symbol cannot be shown.
    [[nodiscard]] const QImage &Icon() const { return m_icon; }
    [[nodiscard]] double Modified() const { return m_modified; }

    // Cut to 80 characters; nothing when equal.
    void SetName(const QString &name);
    void SetColor(const QColor &color);
    void SetColorValue(std::int32_t value);
    // Always stamps and reports; a null picture does nothing. Symbol and
    // picture read from a file are kept as stored until one is set or cleared.
    void SetIcon(const QImage &icon);
    // Fitted into 400x300 keeping its proportions; a null picture only clears
    // the mark. No events.
    void SetPicture(const QImage &picture);
    void ClearPicture();
    // Colour, name, picture and symbol of source. The identifier stays, and so
    // does the index: the group's place in its own list, where the lists find
    // its symbol, not the place source had in another list. The recipe lists
    // that store the groups count as changed.
    void AssignData(const TRecipeGroup &source);
    // Everything, the identifier included.
    void Assign(const TRecipeGroup &source);
    // Removes the group from its list, which frees it.
    void Delete();

    void DrawIcon(QPainter &painter, int x, int y) const;
    void DrawIconRect(QPainter &painter, const QRect &rect) const;

    bool ReadFromStream(BinaryReader &reader, const QString &version);
    // position stands in for the stored index.
    void WriteToStream(BinaryWriter &writer, int position, bool usePNG) const;

private:
    friend class TRecipeGroupList;

    void copyPicture(const TRecipeGroup &source);
    void copyIcon(const TRecipeGroup &source);

    std::int32_t m_color = 0xffffff;
    bool m_hasPicture = false;
    TItemID m_id = NoID;
    QImage m_picture;
    TStoredPicture m_storedPicture;
    int m_index = 0;
    TRecipeGroupList *m_owner = nullptr;
    QColor m_transparentColor;
    QString m_name;
    QImage m_icon;
    TStoredPicture m_storedIcon;
    double m_modified = 0;
};

// At most 64 recipe groups, stored in the recipe database file; the recipe
// lists linked to it are marked modified when it changes.
class TRecipeGroupList : public TReferenceList<TRecipeGroupList, TRecipeGroup>
{
public:
    static constexpr int MaxCount = 64;

    // Pictures are stored as PNG when on, else as BMP.
    [[nodiscard]] bool UsePNGImageFormat() const { return m_usePNGImageFormat; }
    void SetUsePNGImageFormat(bool value) { m_usePNGImageFormat = value; }

    // None, and nothing fired, when the list is full.
    TRecipeGroup *Add();
    TRecipeGroup *AddCopy(const TRecipeGroup *source);
    void Delete(int index);
    void Clear();
    void Move(int curIndex, int newIndex);
    // Full copies of every group of source, identifiers kept.
    void Assign(const TRecipeGroupList &source);
    // Searched from the last group to the first.
    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] TRecipeGroup *FindByID(TItemID id) const;
    [[nodiscard]] int IndexOfName(const QString &name) const;
    [[nodiscard]] TRecipeGroup *FindByName(const QString &name) const;
    void GetNames(TNameList &names) const { m_items.GetNames(names); }
    // The identifiers of the groups whose position bit is set in an old-style
    // group mask; bits beyond the groups are ignored.
    void GroupIDsFromMask(TIDList &list, std::int64_t mask) const;

    bool LoadFromStream(BinaryReader &reader, const QString &version);
    void SaveToStream(BinaryWriter &writer) const;

private:
    friend class TRecipeGroup;

    bool m_usePNGImageFormat = false;
};
