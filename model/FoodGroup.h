#pragma once

#include "model/EventList.h"
#include "model/Identifier.h"
#include "model/StoredPicture.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>

class QPainter;
class QRect;
class TFoodGroupList;
class TFoodList;

// A named, coloured group of the food table with its 16 x 16 symbol.
class TFoodGroup
{
public:
    static constexpr int NameLength = 80;

    explicit TFoodGroup(TFoodGroupList *owner = nullptr);
    TFoodGroup(const TFoodGroup &) = delete;
    TFoodGroup &operator=(const TFoodGroup &) = delete;

    [[nodiscard]] QColor Color() const;
    // The colour as the file keeps it: red in the low byte.
    [[nodiscard]] std::uint32_t ColorValue() const { return m_color; }
    [[nodiscard]] TItemID ID() const { return m_id; }
    [[nodiscard]] int Index() const { return m_index; }
    [[nodiscard]] int GetIndex() const { return m_index; }
    [[nodiscard]] TFoodGroupList *Owner() const { return m_owner; }
    [[nodiscard]] QString Name() const { return m_name; }
    [[nodiscard]] const QImage &Icon() const { return m_icon; }
    [[nodiscard]] double Modified() const { return m_modified; }
    // The icon's pixel at column 0, row 15; invalid for a smaller icon.
    [[nodiscard]] QColor TransparentColor() const { return m_transparentColor; }

    // Everything but the identifier; the food lists that store the groups
    // count as changed.
    void AssignFrom(const TFoodGroup &source);
    void SetColor(const QColor &color);
    void SetName(const QString &name);
    // Takes the picture as it is; a null picture changes nothing. A symbol
    // read from a file is kept as stored until one is set.
    void SetIcon(const QImage &icon);
    void DrawIcon(QPainter &painter, int x, int y) const;
    // The icon stretched into the rectangle, its transparent colour left out.
    void DrawIconRect(QPainter &painter, const QRect &rect) const;
    void Delete();

    // The group record; the version does not change it.
    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer, int index) const;

private:
    friend class TFoodGroupList;

    void TakeIcon(const QImage &icon);

    std::uint32_t m_color = 0x00FFFFFF;
    TItemID m_id = NoID;
    int m_index = 0;
    TFoodGroupList *m_owner = nullptr;
    QString m_name;
    QImage m_icon;
    TStoredPicture m_storedIcon;
    double m_modified = 0;
    QColor m_transparentColor;
};

// The food groups, at most 64. Deleting groups makes the linked food lists
// drop identifiers that no longer resolve.
class TFoodGroupList : public TReferenceList<TFoodGroupList, TFoodGroup>
{
public:
    static constexpr int MaxCount = 64;
    using GroupChangeEvent = ChangeEvent;

    TFoodGroupList() = default;
    ~TFoodGroupList() override;

    // Nothing, and nothing fired, when the list is full.
    TFoodGroup *Add();
    TFoodGroup *AddCopy(const TFoodGroup *source);
    void Delete(int index);
    void Clear();

    // Both search from the last group to the first.
    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] TFoodGroup *FindByID(TItemID id) const;
    [[nodiscard]] int IndexOfName(const QString &name) const;
    [[nodiscard]] TFoodGroup *FindByName(const QString &name) const;
    void GetNames(TNameList &names) const;

    void Link(TFoodList *list);
    void Unlink(TFoodList *list);
    [[nodiscard]] int IndexOfLink(const TFoodList *list) const;
    // Kind 0 a group was added or changed, kind 4 groups went.
    void NotifyLinks(int kind);

    // Int32 count and the records; groups beyond the limit are read past.
    bool LoadFromStream(BinaryReader &reader, const QString &version);
    void SaveToStream(BinaryWriter &writer) const;
};
