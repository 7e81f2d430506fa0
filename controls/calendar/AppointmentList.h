#pragma once

#include "AppointmentTypes.h"
#include "Appointments.h"
#include "ContactPersons.h"
#include "ItemFilter.h"
#include "LinkedItems.h"

#include <QStringList>

#include <functional>
#include <memory>

class TAppointmentList;
class TCalendarData;

class TAppointmentFilter : public ItemFilter<TAppointmentList>
{
public:
    explicit TAppointmentFilter(TAppointmentList *owner = nullptr) : ItemFilter(owner) {}

    [[nodiscard]] QString Group() const { return m_group; }
    void SetGroup(const QString &group);
    // Kept in upper case; also split as a comma text into TypeList().
    [[nodiscard]] QString Types() const { return m_types; }
    void SetTypes(const QString &types);
    [[nodiscard]] const QStringList &TypeList() const { return m_typeList; }
    [[nodiscard]] TAppointmentFlags Flags() const { return m_flags; }
    void SetFlags(TAppointmentFlags flags);
    [[nodiscard]] QString Shortcut() const { return m_shortcut; }
    void SetShortcut(const QString &shortcut) { m_shortcut = shortcut; }

private:
    QString m_group, m_types, m_shortcut;
    QStringList m_typeList;
    TAppointmentFlags m_flags;
};

class TAppointmentList : public FilteredItemList<TAppointmentList, TAppointment, TAppointmentFilter>,
                         public TAppointmentTypeListUser,
                         public TLinkedItems<TAppointment, TCalendarData>
{
public:
    using TAppointmentChangeEvent = ChangeEvent;
    using TAppointmentMoveEvent = std::function<void(TAppointmentList *, TAppointment *, double oldStartTime)>;
    using TListEvent = std::function<void(TAppointmentList *, double date)>;

    TAppointmentList();
    virtual ~TAppointmentList();
    TAppointmentList(const TAppointmentList &) = delete;
    TAppointmentList &operator=(const TAppointmentList &) = delete;

    // A new appointment at the end with the next free key.
    TAppointment *Add(double start, double duration);
    // Tells the calendars and the change events that the appointment was edited,
    // and reports a move when its start differs from oldStart.
    void Changed(TAppointment *appointment, double oldStart);
    void Clear();
    void Delete(int index);

    // Tells the linked calendar data objects.
    void NotifyCalendars(int kind, TAppointment *appointment, TAppointmentType *type);

    // The number of appointments on the day, with the colour and type of the day.
    int DayInfo(int date, int dayKind, TColor &color, int &typeIndex, int holidayCode) const;

    // Tells the calendars when the person list changes.
    void SetPersons(TContactPersonList *persons);
    [[nodiscard]] TAppointmentTypeList *Types() const { return m_types; }
    void SetTypes(TAppointmentTypeList *types);

    [[nodiscard]] std::uint8_t ListOptions() const { return m_listOptions; }
    void SetListOptions(std::uint8_t options) { m_listOptions = options; }

    // TPersonListUser
    void RemovePerson(const QString &name) override;
    void NotifyCalendars(int kind) override { NotifyCalendars(kind, nullptr, nullptr); }
    // TAppointmentTypeListUser
    void TypeListNotify(TAppointmentTypeList *list, int kind) override;
    void TypeListDestroyed(TAppointmentTypeList *list) override;

    TListEvent OnAdd;
    TListEvent OnDelete;
    TAppointmentMoveEvent OnAppointmentMoved;

private:
    TAppointmentTypeList *m_types = nullptr;
    std::uint8_t m_listOptions = 0;
    int m_nextID = 1;
};
