#pragma once

#include "CalendarTypes.h"
#include "ItemChangeEvents.h"
#include "LinkedItems.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
class BinaryReader;
class BinaryWriter;
class TAppointmentTypeList;

// One kind of appointment, owned by its type list.
class TAppointmentType
{
public:
    // The current stream layout, written by SaveToStream.
    static constexpr const char *StreamVersion = "14.03";

    explicit TAppointmentType(TAppointmentTypeList *owner = nullptr);

    [[nodiscard]] TAppointmentTypeList *Owner() const { return m_owner; }

    [[nodiscard]] TColor Color() const { return m_color; }
    void SetColor(TColor color) { m_color = color; }
    [[nodiscard]] QString Shortcut() const { return m_shortcut; }
    void SetShortcut(const QString &shortcut) { m_shortcut = shortcut.left(255); }
    [[nodiscard]] double ID() const { return m_id; }
    void SetID(double id) { m_id = id; }
    [[nodiscard]] QString Group() const { return m_group; }
    void SetGroup(const QString &group) { m_group = group.left(255); }
    [[nodiscard]] QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name.left(80); }
    [[nodiscard]] std::uint8_t Extra() const { return m_extra; }
    void SetExtra(std::uint8_t extra) { m_extra = extra; }
    [[nodiscard]] double Modified() const { return m_modified; }
    void SetModified(double modified) { m_modified = modified; }
    // A 16 x 16 bitmap file; the pixel at column 0, row 15 is see-through.
    [[nodiscard]] const QByteArray &Symbol() const { return m_symbol; }
    void SetSymbol(const QByteArray &bitmap);
    [[nodiscard]] TColor TransparentColor() const { return m_transparentColor; }

    // Reads the layout of the given program version ("9.50", "14.02", ...);
    // false when the stream ends early or holds no symbol, the type then keeps
    // what was read before.
    bool LoadFromStream(BinaryReader &reader, const QString &version);
    void SaveToStream(BinaryWriter &writer) const;

private:
    TAppointmentTypeList *m_owner;
    TColor m_color = WhiteColor;
    QString m_shortcut;
    double m_id = 0;
    QString m_group;
    QString m_name;
    std::uint8_t m_extra = 0;
    double m_modified = 0;
    QByteArray m_symbol;
    TColor m_transparentColor = WhiteColor;
};

// Type pickers and appointment lists that use a type list.
class TAppointmentTypeListUser
{
public:
    virtual void TypeListNotify(TAppointmentTypeList *list, int kind) = 0;
    virtual void TypeListDestroyed(TAppointmentTypeList *list) = 0;

protected:
    ~TAppointmentTypeListUser() = default;
};

class TAppointmentTypeList : public ItemChangeEvents<TAppointmentTypeList, TAppointmentType>,
                             public TLinkedItems<TAppointmentType, TAppointmentTypeListUser>
{
public:
    using TTypeChangeEvent = ChangeEvent;

    TAppointmentTypeList() = default;
    ~TAppointmentTypeList();
    TAppointmentTypeList(const TAppointmentTypeList &) = delete;
    TAppointmentTypeList &operator=(const TAppointmentTypeList &) = delete;

    // A new type at the end, with its identifier from the clock and the count.
    TAppointmentType *Add();
    void Clear();
    void Delete(int index);

    void NotifyLinks(int kind);

    [[nodiscard]] bool LinkNotification() const { return m_linkNotification; }
    void SetLinkNotification(bool on) { m_linkNotification = on; }

private:
    bool m_linkNotification = true;
};
