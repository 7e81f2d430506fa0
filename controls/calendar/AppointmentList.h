#pragma once

#include "AppointmentTypes.h"
#include "Appointments.h"
#include "ContactPersons.h"

#include "model/DataChange.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TAppointmentList;
class TCalendarData;

class TAppointmentFilter
{
public:
    explicit TAppointmentFilter(TAppointmentList *owner = nullptr) : m_owner(owner) {}

    [[nodiscard]] TAppointmentList *Owner() const { return m_owner; }
    void SetOwner(TAppointmentList *owner) { m_owner = owner; }

    [[nodiscard]] bool Active() const { return m_active; }
    void SetActive(bool active);
    [[nodiscard]] QString Attendees() const { return m_attendees; }
    void SetAttendees(const QString &attendees);
    [[nodiscard]] QString Group() const { return m_group; }
    void SetGroup(const QString &group);
    [[nodiscard]] QString Location() const { return m_location; }
    void SetLocation(const QString &location);
    [[nodiscard]] QString Text() const { return m_text; }
    void SetText(const QString &text);
    // Kept in upper case; also split as a comma text into TypeList().
    [[nodiscard]] QString Types() const { return m_types; }
    void SetTypes(const QString &types);
    [[nodiscard]] const QStringList &TypeList() const { return m_typeList; }
    [[nodiscard]] QString Users() const { return m_users; }
    void SetUsers(const QString &users);
    [[nodiscard]] TAppointmentFlags Flags() const { return m_flags; }
    void SetFlags(TAppointmentFlags flags);
    [[nodiscard]] TItemFilterOptions Options() const { return m_options; }
    void SetOptions(TItemFilterOptions options);
    [[nodiscard]] QString Shortcut() const { return m_shortcut; }
    void SetShortcut(const QString &shortcut) { m_shortcut = shortcut; }
    [[nodiscard]] int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

private:
    template<typename T> void change(T &field, const T &value);

    TAppointmentList *m_owner;
    bool m_active = false;
    QString m_attendees, m_group, m_location, m_text, m_types, m_users, m_shortcut;
    QStringList m_typeList;
    TAppointmentFlags m_flags;
    TItemFilterOptions m_options;
    int m_tag = 0;
};

class TAppointmentList : public TAppointmentTypeListUser, public TPersonListUser
{
public:
    using TAppointmentChangeEvent = std::function<void(TAppointmentList *, TAppointment *, TDataChange)>;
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
    [[nodiscard]] TAppointment *Items(int index) const;
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    [[nodiscard]] int IndexOf(const TAppointment *appointment) const;

    void AddLink(TCalendarData *data);
    void RemoveLink(TCalendarData *data);
    [[nodiscard]] int IndexOfLink(const TCalendarData *data) const;
    void NotifyCalendars(int kind, TAppointment *appointment, TAppointmentType *type);

    // The number of appointments on the day, with the colour and type of the day.
    int DayInfo(int date, int dayKind, TColor &color, int &typeIndex, int holidayCode) const;

    [[nodiscard]] TAppointmentFilter *Filter() const { return m_filter.get(); }
    // The list takes the filter over; nullptr leaves it without one.
    void SetFilter(std::unique_ptr<TAppointmentFilter> filter);
    [[nodiscard]] TContactPersonList *Persons() const { return m_persons; }
    void SetPersons(TContactPersonList *persons);
    [[nodiscard]] TAppointmentTypeList *Types() const { return m_types; }
    void SetTypes(TAppointmentTypeList *types);

    [[nodiscard]] std::uint8_t ListOptions() const { return m_listOptions; }
    void SetListOptions(std::uint8_t options) { m_listOptions = options; }
    [[nodiscard]] bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    [[nodiscard]] bool EventsOn() const { return m_events; }
    void SetEventsOn(bool on) { m_events = on; }
    [[nodiscard]] bool Destroying() const { return m_destroying; }

    // TPersonListUser
    void RemovePerson(const QString &name) override;
    void NotifyCalendars(int kind) override { NotifyCalendars(kind, nullptr, nullptr); }
    void PersonListDestroyed(TContactPersonList *list) override;
    // TAppointmentTypeListUser
    void TypeListNotify(TAppointmentTypeList *list, int kind) override;
    void TypeListDestroyed(TAppointmentTypeList *list) override;

    TListEvent OnAdd;
    TListEvent OnDelete;
    TAppointmentMoveEvent OnAppointmentMoved;
    TAppointmentChangeEvent OnBeforeChange;
    TAppointmentChangeEvent OnChange;
    std::function<void(TAppointmentList *)> OnFilter;

private:
    friend class TAppointmentFilter;
    void FilterChanged();
    void fire(const TAppointmentChangeEvent &event, TAppointment *appointment, TDataChange change);

    std::vector<std::unique_ptr<TAppointment>> m_items;
    std::unique_ptr<TAppointmentFilter> m_filter;
    TContactPersonList *m_persons = nullptr;
    TAppointmentTypeList *m_types = nullptr;
    std::vector<TCalendarData *> m_links;
    std::uint8_t m_listOptions = 0;
    int m_nextID = 1;
    bool m_modified = false;
    bool m_events = true;
    bool m_destroying = false;
};
