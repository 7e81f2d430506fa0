/*
 * Tests when a TTask shows on a date, judged by its status, weekday rule, protection and alarm.
 * Also tests how a TTaskList filter passes tasks by status, category, users and text. It checks
 * which events the lists raise on deletion and when a contact person is removed. shows wraps
 * ShowsOn with a throwaway result and default options, so each case states only the date and what
 * differs.
 */
#include "controls/calendar/DataList.h"
#include "controls/calendar/Tasks.h"

#include "CalendarTestDates.h"

#include <gtest/gtest.h>

using namespace CalendarTestDates;

namespace {

bool shows(const TTask &task, int date, bool showDone = false, int mode = 0, std::uint8_t listOptions = 0)
{
    TTaskShowResult result;
    return task.ShowsOn(true, showDone, result, mode, listOptions, date);
}

}

TEST(Tasks, VisibilityByStatusAndWeekday)
{
    TTask task;
    task.Date = day(2024, 3, 10);
    struct Case { int status; int date; bool showDone; bool shown; };
    // A task in progress shows on its date and after it but not before. An open one also shows
    // weeks later. A done one shows only on its own date unless showDone is set.
    const Case cases[] = {
        {tsInProgress, day(2024, 3, 10), false, true}, {tsInProgress, day(2024, 3, 11), false, true},
        {tsInProgress, day(2024, 3, 12), false, true}, {tsInProgress, day(2024, 3, 9), false, false},
        {tsOpen, day(2024, 4, 30), false, true},       {tsDone, day(2024, 3, 10), false, true},
        {tsDone, day(2024, 3, 11), false, false},      {tsDone, day(2024, 3, 11), true, true},
    };
    for (const Case &c : cases) {
        task.Status = std::uint8_t(c.status);
        EXPECT_EQ(shows(task, c.date, c.showDone), c.shown) << c.status << " " << c.date;
    }

    task.Status = tsOpen;
    // With this working-day rule the task shows on Monday 11 March but not on the weekend.
    task.WeekdayRule = {2, WorkingDaySet};
    EXPECT_TRUE(shows(task, day(2024, 3, 11)));  // Monday
    EXPECT_FALSE(shows(task, day(2024, 3, 16))); // Saturday
    EXPECT_FALSE(shows(task, day(2024, 3, 17))); // Sunday

    // A protected task stays hidden unless the list options include loShowProtected.
    task.Flags = afProtected;
    EXPECT_FALSE(shows(task, day(2024, 3, 11)));
    EXPECT_TRUE(shows(task, day(2024, 3, 11), false, 0, loShowProtected));
}

TEST(Tasks, AlarmDays)
{
    TTask task;
    task.Date = day(2024, 3, 10);
    task.DueDate = day(2024, 3, 12);
    // Mode 1 asks for alarms. Two days ahead of 10 March, the alarm shows from 8 March through the
    // due date, 12 March.
    task.Alarm = {2, 0};
    struct Case { int date; bool shown; };
    for (const Case &c : {Case{day(2024, 3, 7), false}, Case{day(2024, 3, 8), true}, Case{day(2024, 3, 12), true},
                          Case{day(2024, 3, 13), false}})
        EXPECT_EQ(shows(task, c.date, false, 1), c.shown) << c.date;

    task.Alarm = {1, 2}; // counted back from the due date
    EXPECT_FALSE(shows(task, day(2024, 3, 10), false, 1));
    EXPECT_TRUE(shows(task, day(2024, 3, 11), false, 1));

    task.Alarm = {3, 0};
    // With a Thursday rule the alarm looks three days ahead to Thursday 14 March, so it shows on
    // 11 March but not on 8 March. A done task shows no alarm.
    task.WeekdayRule = {2, 1u << 4}; // Thursday
    EXPECT_TRUE(shows(task, day(2024, 3, 11), false, 1)); // Thursday 14 March lies within three days
    EXPECT_FALSE(shows(task, day(2024, 3, 8), false, 1));
    task.Status = tsDone;
    EXPECT_FALSE(shows(task, day(2024, 3, 11), false, 1));
}

TEST(Tasks, FilterByStatusAndCategory)
{
    TTaskList list;
    TTask *task = list.Add(day(2024, 3, 10));
    task->Category = QStringLiteral("Arbeit");
    TTaskFilter *filter = list.Filter();
    filter->SetActive(true);
    // Status filter 3 passes open and in-progress tasks but not done ones.
    filter->SetStatus(3);
    for (int status : {tsOpen, tsInProgress, tsDone}) {
        task->Status = std::uint8_t(status);
        EXPECT_EQ(task->PassesFilter(), status != tsDone) << status;
    }
    task->Status = tsOpen;
    // Categories and users are matched against comma-separated lists regardless of case. A task
    // without a category passes only once foNoCategory is set, and a user filter fails a task with
    // no users.
    filter->SetCategory(QStringLiteral("PRIVAT,ARBEIT"));
    EXPECT_TRUE(task->PassesFilter());
    task->Category.clear();
    EXPECT_FALSE(task->PassesFilter());
    filter->SetOptions(foNoCategory);
    EXPECT_TRUE(task->PassesFilter());
    filter->SetUsers(QStringLiteral("EVA"));
    EXPECT_FALSE(task->PassesFilter());
    task->Users = QStringLiteral("Eva,Max");
    EXPECT_TRUE(task->PassesFilter());
    EXPECT_TRUE(shows(*task, day(2024, 3, 10)));
    // The text filter acts through ShowsOn, so a task that passes the other filters is still
    // hidden by text it does not contain.
    filter->SetText(QStringLiteral("x"));
    EXPECT_FALSE(shows(*task, day(2024, 3, 10)));
    EXPECT_EQ(TaskStatusName(tsInProgress), QStringLiteral("in Arbeit"));
    EXPECT_EQ(TTask::FieldCaptions().size(), 13);
}

TEST(Tasks, DeleteReportsChangeThenDate)
{
    TTaskList list;
    list.Add(day(2024, 3, 10));
    list.Add(day(2024, 3, 11));
    QStringList events;
    list.OnBeforeChange = [&](TTaskList *, TTask *t, TDataChange c) {
        events << QStringLiteral("before %1 %2").arg(t ? t->ID : 0).arg(int(c));
    };
    list.OnChange = [&](TTaskList *, TTask *, TDataChange c) { events << QStringLiteral("change %1").arg(int(c)); };
    list.OnDelete = [&](TTaskList *, double date) { events << QStringLiteral("delete %1").arg(date); };
    // Delete takes an index, so index 1 removes the task with ID 2, and index 4 lies past the end
    // and raises nothing. The events come as before and change, both with kind 2, then OnDelete
    // with the task's date.
    list.Delete(1);
    list.Delete(4);
    EXPECT_EQ(events, (QStringList{"before 2 2", "change 2", QStringLiteral("delete %1").arg(day(2024, 3, 11))}));
    EXPECT_EQ(list.Count(), 1);
}

TEST(Tasks, DeletingAPersonEditsUsersAndAttendees)
{
    TContactPersonList persons;
    persons.Add(QStringLiteral("Eva"));
    TTaskList list;
    // The task list follows the person list. Clearing it removes Eva from Users and Attendees with
    // a single edit event. RemovePerson reports an edit even for an unknown name.
    list.SetPersons(&persons);
    TTask *task = list.Add(1000);
    task->Users = QStringLiteral("Max,Eva");
    task->Attendees = QStringLiteral("Eva");
    int edits = 0;
    list.OnChange = [&](TTaskList *, TTask *, TDataChange c) { edits += c == TDataChange::dcEdit; };
    persons.Clear();
    EXPECT_EQ(task->Users, QStringLiteral("Max"));
    EXPECT_EQ(task->Attendees, QString());
    EXPECT_EQ(edits, 1);
    list.RemovePerson(QStringLiteral("Niemand"));
    EXPECT_EQ(edits, 2); // a task list reports even when nothing changed
}

TEST(DataList, FindDeleteAndEvents)
{
    using namespace calendar;
    TDataList list;
    // Find and IndexOf match both arguments, so (7, 0) is the second item and (9, 1) is absent.
    list.Add(7, 1);
    list.Add(7, 0);
    list.Add(9, 0);
    int events = 0;
    list.SetOnChange([&](TCustomDataList *, TDataItem *, TDataChange) { ++events; });
    EXPECT_EQ(list.Find(7, 0), list.Items(1));
    EXPECT_EQ(list.IndexOf(9, 1), -1);
    EXPECT_EQ(list.Find(8, 0), nullptr);
    list.SetModified(false);
    // An out-of-range Delete raises no event and leaves Modified false. A real delete and Clear
    // each raise one event.
    list.Delete(5);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(list.Modified());
    list.Delete(0);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(list.Modified());
    list.Clear();
    EXPECT_EQ(events, 2);
    EXPECT_EQ(list.Count(), 0);
}
