/*
 * Decides whether a task passes its list's filter and whether it shows on a given day, either as
 * itself or as its alarm. It also keeps the owning task list's add, edit, delete and clear
 * operations in step with the change events and the linked calendars. Every change to the list
 * first fires OnBeforeChange. The after-change events and the calendar notices are only sent while
 * m_events is set, and none are sent once destruction has begun.
 */
#include "Tasks.h"

#include "CalendarData.h"

#include "platform/DateTimeValue.h"

#include <QStringList>

#include <cmath>

QString TaskStatusName(int status)
{
    switch (status) {
    case tsOpen: return QStringLiteral("unerledigt");
    case tsInProgress: return QStringLiteral("in Arbeit");
    case tsDone: return QStringLiteral("erledigt");
    default: return {};
    }
}

bool TTask::PassesFilter() const
{
    // A task without an owner, or with no active filter, always passes.
    const TTaskFilter *filter = m_owner ? m_owner->Filter() : nullptr;
    if (!filter || !filter->Active())
        return true;
    bool result = true;
    if (!filter->Category().isEmpty())
        result = filter->valueMatches(Category, filter->Category(), foNoCategory);
    result = result && filter->passesSharedTests(*this);
    // The filter status is a bit mask with bit s for status s. For example, a mask of 5 lets open
    // (bit 0) and done (bit 2) tasks through and rejects tasks in progress. Status < 31 keeps the
    // shift inside an int.
    if (result && filter->Status() > 0)
        result = Status < 31 && (filter->Status() & (1 << Status)) != 0;
    return result;
}

bool TTask::ShowsOn(bool checkFilter, bool showDone, TTaskShowResult &result, int mode, std::uint8_t listOptions,
                    int date) const
{
    // The result is reset first, so every early return leaves Shown false.
    result = TTaskShowResult{};
    if (checkFilter && !PassesFilter())
        return false;
    if (Flags.testFlag(afProtected) && !(listOptions & loShowProtected))
        return false;
    const bool done = Status == tsDone;
    if (mode == 0) {
        // Mode 0 shows a task on its own day, and on every later day while it is not done, or
        // always when showDone is set. A kind 2 weekday rule then hides the task on weekdays
        // outside its set.
        result.Shown = Date == date || (Date < date && (!done || showDone));
        if (result.Shown && WeekdayRule.Kind == 2 && !IsDayInSet(DayOfWeekOf(date), WeekdayRule.Weekdays))
            result.Shown = false;
        return result.Shown;
    }
    if (done)
        return false;
    // Alarm mode: the alarm counts back from the due date for kind 2, otherwise from the date. For
    // example, a base of day 100 with an offset of 3.5 makes the alarm due from day 97, because
    // the offset is truncated.
    const int base = Alarm.Kind == 2 ? DueDate : Date;
    const bool due = double(base) - std::trunc(Alarm.Offset) <= date;
    const bool beforeDueDate = DueDate == NoDay || date <= DueDate;
    if (WeekdayRule.Kind != 0) {
        if (WeekdayRule.Weekdays == 0)
            return false;
        // With Weekdays = 4 (only bit 2 set), highestBit is 2, so RangeHasWeekday gets 3. The
        // range checked runs from date to the whole day of date + Offset.
        const int highestBit = int(std::log2(double(WeekdayRule.Weekdays)));
        const int lastDay = WholeDays(date + Alarm.Offset);
        result.Shown = due && beforeDueDate && RangeHasWeekday(highestBit + 1, date, lastDay);
    } else {
        result.Shown = due && beforeDueDate;
    }
    return result.Shown;
}

const QStringList &TTask::FieldCaptions()
{
    static const QStringList captions{
        QStringLiteral("Index"), QStringLiteral("Text"), QStringLiteral("Link"), QStringLiteral("Ort"),
        QStringLiteral("Datum"), QStringLiteral("Erledigungsdatum"), QStringLiteral("Kategorie"),
        QStringLiteral("Wochentag"), QStringLiteral("Status"), QStringLiteral("Priorität"),
        QStringLiteral("Eigenschaft - Geschützt"), QStringLiteral("Eigenschaft - Löschen"),
        QStringLiteral("Benutzer")};
    return captions;
}

void TTaskFilter::SetCategory(const QString &category) { change(m_category, category); }
void TTaskFilter::SetStatus(int status) { change(m_status, status); }

TTaskList::TTaskList()
{
    m_filter = std::make_unique<TTaskFilter>(this);
}

TTaskList::~TTaskList()
{
    // Set first so that Clear and NotifyCalendars send nothing while the list is being taken
    // apart.
    m_destroying = true;
    Clear();
    m_filter.reset();
    if (m_persons)
        m_persons->RemoveLink(this);
    // Each linked calendar data object is told, last link first, that this list is gone.
    m_links.forEachFromLast([this](TCalendarData *data) { data->TaskListDestroyed(this); });
}

TTask *TTaskList::Add(int date)
{
    fire(OnBeforeChange, nullptr, TDataChange::dcAdd);
    TTask *task = m_items.append(std::make_unique<TTask>(this));
    // IDs come from a counter that only grows; Clear does not reset it, so a list never hands out
    // the same key twice.
    task->ID = m_nextID++;
    task->Date = date;
    m_modified = true;
    if (m_events) {
        fire(OnChange, task, TDataChange::dcAdd);
        if (OnAdd)
            OnAdd(this, date);
        NotifyCalendars(4);
    }
    return task;
}

void TTaskList::Changed(TTask *task)
{
    // Tasks not in this list are ignored and do not mark the list modified.
    if (IndexOf(task) < 0)
        return;
    m_modified = true;
    if (!m_events)
        return;
    fire(OnChange, task, TDataChange::dcEdit);
    NotifyCalendars(4);
}

void TTaskList::Clear()
{
    if (!m_destroying)
        fire(OnBeforeChange, nullptr, TDataChange::dcDelete);
    deleteAllQuietly();
    if (m_events && !m_destroying) {
        fire(OnChange, nullptr, TDataChange::dcDelete);
        NotifyCalendars(4);
    }
    // The list is marked modified even during destruction.
    m_modified = true;
}

void TTaskList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // The task is passed to OnBeforeChange while it still exists. Its date is copied before
    // removeAt frees it, and OnChange then gets nullptr.
    TTask *task = m_items.at(index);
    fire(OnBeforeChange, task, TDataChange::dcDelete);
    const int date = task->Date;
    m_items.removeAt(index);
    if (m_events) {
        fire(OnChange, nullptr, TDataChange::dcDelete);
        if (OnDelete)
            OnDelete(this, date);
        NotifyCalendars(4);
    }
    m_modified = true;
}

void TTaskList::NotifyCalendars(int kind)
{
    if (m_destroying)
        return;
    m_links.forEachFromLast([kind](TCalendarData *data) {
        if (data->NotificationActive())
            data->NotifyControls(kind);
    });
}

void TTaskList::RemovePerson(const QString &name)
{
    // The names are removed with events off, then one OnChange without a task covers every edited
    // task.
    withEventsOff([&] {
        for (const auto &task : m_items) {
            task->Attendees = RemoveNameFromCommaList(task->Attendees, name);
            task->Users = RemoveNameFromCommaList(task->Users, name);
        }
    });
    fire(OnChange, nullptr, TDataChange::dcEdit);
}
