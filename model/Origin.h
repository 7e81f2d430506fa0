#pragma once

#include "model/EventList.h"
#include "model/Identifier.h"
#include "model/StoredPicture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class BinaryReader;
class BinaryWriter;
class QPainter;
class TOriginList;

// The country or region a recipe comes from, with its 16x16 flag.
class TOrigin
{
public:
    static constexpr int NameWidth = 80;

    explicit TOrigin(TOriginList *owner = nullptr);

    [[nodiscard]] TItemID ID() const { return m_id; }
    [[nodiscard]] TOriginList *Owner() const { return m_owner; }
    [[nodiscard]] QString Name() const { return m_name; }
    [[nodiscard]] const QImage &Flag() const { return m_flag; }
    [[nodiscard]] double Modified() const { return m_modified; }
    [[nodiscard]] QColor TransparentColor() const { return m_transparentColor; }

    // Cut to 80 characters; nothing when equal.
    void SetName(const QString &name);
    // Always stamps and reports, also for the same picture; a null picture
    // does nothing. A flag read from a file is kept as stored until one is set.
    void SetFlag(const QImage &flag);
    // Name and flag of source; the identifier stays. The recipe lists that
    // store the origins count as changed.
    void AssignFrom(const TOrigin &source);
    // Removes the origin from its list, which frees it.
    void Delete();

    void Draw(QPainter &painter, int x, int y) const;
    void DrawRect(QPainter &painter, const QRect &rect) const;

    bool ReadFromStream(BinaryReader &reader, const QString &version);
    bool WriteToStream(BinaryWriter &writer) const;

private:
    TItemID m_id = NoID;
    TOriginList *m_owner = nullptr;
    QString m_name;
    QImage m_flag;
    TStoredPicture m_storedFlag;
    double m_modified = 0;
    QColor m_transparentColor;
};

// At most 64 origins, stored in the recipe database file; the recipe lists
// linked to it are marked modified when it changes.
class TOriginList : public TReferenceList<TOriginList, TOrigin>
{
public:
    static constexpr int MaxCount = 64;

    // None, and nothing fired, when the list is full.
    TOrigin *Add();
    TOrigin *AddCopy(const TOrigin &source);
    void Delete(int index);
    void Clear();
    // Searched from the last origin to the first.
    [[nodiscard]] int IndexOfID(TItemID id) const;
    [[nodiscard]] TOrigin *FindByID(TItemID id) const;
    [[nodiscard]] int IndexOfName(const QString &name) const;
    [[nodiscard]] TOrigin *FindByName(const QString &name) const;
    void GetNames(TNameList &names) const { m_items.GetNames(names); }

    bool LoadFromStream(BinaryReader &reader, const QString &version);
    bool SaveToStream(BinaryWriter &writer) const;

private:
    friend class TOrigin;
};
