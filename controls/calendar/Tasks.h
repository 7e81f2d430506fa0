#pragma once

#include "Appointments.h"
#include "ContactPersons.h"

#include "model/DataChange.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCalendarData;
class TTaskList;

// Task status values.
enum : std::uint8_t { tsOpen = 0, tsInProgress = 1, tsDone = 2 };
[[nodiscard]] QString TaskStatusName(int status);

struct TWeekdayRule
{
    std::uint8_t Kind = 0;     // 0 none, 2 only on the weekdays of the set
    std::uint8_t Weekdays = 0;
};

// Whether a task shows on a day.
struct TTaskShowResult
{
    bool Shown = false;
    int First = 0;
    int Second = 0;
};

class TTask
{
public:
    explicit TTask(TTaskList *owner = nullptr) : m_owner(owner) {}

    [[nodiscard]] TTaskList *Owner() const { return m_owner; }

    TAlarm Alarm; // Kind 2 counts back from the due date, any other from the date
    std::uint8_t AlarmState = asDisabled;
    QString Attendees;
    QString Category;
    QString Contact;
    std::int32_t DueDate = NoDay;
    TAppointmentFlags Flags;
    QString Link;
    QString Location;
    std::int32_t ID = 0;
    std::int32_t Priority = 0;
    TWeekdayRule WeekdayRule;
    std::int32_t Date = NoDay;
    std::uint8_t Status = tsOpen;
    QString Text;
    QString Users;

    [[nodiscard]] bool PassesFilter() const;
    // Mode 0 the task itself, 1 its alarm; date a day number.
    bool ShowsOn(bool checkFilter, bool showDone, TTaskShowResult &result, int mode, std::uint8_t listOptions,
                 int date) const;

    [[nodiscard]] static const QStringList &FieldCaptions();

private:
    TTaskList *m_owner;
};

class TTaskFilter
{
public:
    explicit TTaskFilter(TTaskList *owner = nullptr) : m_owner(owner) {}

    [[nodiscard]] TTaskList *Owner() const { return m_owner; }
    void SetOwner(TTaskList *owner) { m_owner = owner; }

    [[nodiscard]] bool Active() const { return m_active; }
    void SetActive(bool active);
    [[nodiscard]] QString Attendees() const { return m_attendees; }
    void SetAttendees(const QString &attendees);
    [[nodiscard]] QString Category() const { return m_category; }
    void SetCategory(const QString &category);
    [[nodiscard]] QString Location() const { return m_location; }
    void SetLocation(const QString &location);
    [[nodiscard]] QString Text() const { return m_text; }
    void SetText(const QString &text);
    [[nodiscard]] QString Users() const { return m_users; }
    void SetUsers(const QString &users);
    [[nodiscard]] TItemFilterOptions Options() const { return m_options; }
    void SetOptions(TItemFilterOptions options);
    // Bit s for status s; 0 any status.
    [[nodiscard]] int Status() const { return m_status; }
    void SetStatus(int status);
    [[nodiscard]] int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

private:
    template<typename T> void change(T &field, const T &value);

    TTaskList *m_owner;
    bool m_active = false;
    QString m_attendees, m_category, m_location, m_text, m_users;
    TItemFilterOptions m_options;
    int m_status = 0;
    int m_tag = 0;
};

class TTaskList : public TPersonListUser
{
public:
    using TTaskChangeEvent = std::function<void(TTaskList *, TTask *, TDataChange)>;
    using TListEvent = std::function<void(TTaskList *, double date)>;

    TTaskList();
    virtual ~TTaskList();
    TTaskList(const TTaskList &) = delete;
    TTaskList &operator=(const TTaskList &) = delete;

    // A new task at the end with the next free key.
    TTask *Add(int date);
    // Tells the change event and the calendars that the task was edited.
    void Changed(TTask *task);
    void Clear();
    void Delete(int index);
    [[nodiscard]] TTask *Items(int index) const;
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    [[nodiscard]] int IndexOf(const TTask *task) const;

    void AddLink(TCalendarData *data);
    void RemoveLink(TCalendarData *data);
    [[nodiscard]] int IndexOfLink(const TCalendarData *data) const;

    [[nodiscard]] TTaskFilter *Filter() const { return m_filter.get(); }
    void SetFilter(std::unique_ptr<TTaskFilter> filter);
    [[nodiscard]] TContactPersonList *Persons() const { return m_persons; }
    void SetPersons(TContactPersonList *persons);

    [[nodiscard]] std::uint8_t ListOptions() const { return m_listOptions; }
    void SetListOptions(std::uint8_t options) { m_listOptions = options; }
    [[nodiscard]] bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    [[nodiscard]] bool EventsOn() const { return m_events; }
    void SetEventsOn(bool on) { m_events = on; }
    [[nodiscard]] bool Destroying() const { return m_destroying; }

    // TPersonListUser
    void RemovePerson(const QString &name) override;
    void NotifyCalendars(int kind) override;
    void PersonListDestroyed(TContactPersonList *list) override;

    TListEvent OnAdd;
    TListEvent OnDelete;
    TTaskChangeEvent OnBeforeChange;
    TTaskChangeEvent OnChange;
    std::function<void(TTaskList *)> OnFilter;

private:
    friend class TTaskFilter;
    void FilterChanged();
    void fire(const TTaskChangeEvent &event, TTask *task, TDataChange change);

    std::vector<std::unique_ptr<TTask>> m_items;
    std::unique_ptr<TTaskFilter> m_filter;
    TContactPersonList *m_persons = nullptr;
    std::vector<TCalendarData *> m_links;
    std::uint8_t m_listOptions = 0;
    int m_nextID = 1;
    bool m_modified = false;
    bool m_events = true;
    bool m_destroying = false;
};
