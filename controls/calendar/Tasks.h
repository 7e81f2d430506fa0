#pragma once

#include "Appointments.h"
#include "ContactPersons.h"
#include "ItemFilter.h"
#include "LinkedItems.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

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

class TTaskFilter : public ItemFilter<TTaskList>
{
public:
    explicit TTaskFilter(TTaskList *owner = nullptr) : ItemFilter(owner) {}

    [[nodiscard]] QString Category() const { return m_category; }
    void SetCategory(const QString &category);
    // Bit s for status s; 0 any status.
    [[nodiscard]] int Status() const { return m_status; }
    void SetStatus(int status);

private:
    QString m_category;
    int m_status = 0;
};

class TTaskList : public FilteredItemList<TTaskList, TTask, TTaskFilter>, public TLinkedItems<TTask, TCalendarData>
{
public:
    using TTaskChangeEvent = ChangeEvent;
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

    // Unlike the appointment list's, this tells the calendars nothing.
    void SetPersons(TContactPersonList *persons) { linkPersons(persons); }

    [[nodiscard]] std::uint8_t ListOptions() const { return m_listOptions; }
    void SetListOptions(std::uint8_t options) { m_listOptions = options; }

    // TPersonListUser
    void RemovePerson(const QString &name) override;
    void NotifyCalendars(int kind) override;

    TListEvent OnAdd;
    TListEvent OnDelete;

private:
    std::uint8_t m_listOptions = 0;
    int m_nextID = 1;
};
