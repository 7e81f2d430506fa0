#pragma once

#include <QString>

#include <functional>

class QAction;
class QWidget;

// The diet calendar and the persons (diet/).
struct TDietSlots {
    // Opens the diet calendar named by the setting Dietlist_FileName.
    // Afterwards: the calendar toggle is checked here; nothing for the caller.
    std::function<void()> ShowDietCalendar;
    // The diet calendar's checkable open-or-close command, checked while the
    // calendar is open; the main window's calendar button follows it.
    // Afterwards: nothing changed.
    std::function<QAction *()> DietCalendarToggle;
    // The diet calendar's save command.
    // Afterwards: the calendar's Save state and caption follow the save here.
    std::function<void()> SaveDietCalendar;
    // The open calendar's "new" and "open" commands, which ask about its own
    // unsaved changes; each runs only while the calendar exists.
    // Afterwards: the calendar shows a new file, with caption and Save state; nothing for the caller.
    std::function<void()> NewDietCalendar;
    // Afterwards: the calendar shows the opened file, with caption and Save state; nothing for the caller.
    std::function<void()> OpenDietCalendar;
    // The persons' editing dialog, shown modally on the opener; true when it
    // changed the persons.
    // Afterwards: the main window's person filter and list are refilled here and the
    // data module shows the Save state; the caller refreshes only its own person lists.
    std::function<bool(QWidget *opener)> EditPersons;
    // The persons dialog in its choosing mode; person is the chosen one, may be empty.
    // Afterwards: nothing changed; the caller applies the chosen person.
    std::function<bool(QString &person, QWidget *opener)> ChoosePerson;
    // The food table's calendar: an open calendar comes to the front; a closed
    // one opens application-modal, and the call returns once it closed.
    // Afterwards: the calendar toggle follows here; nothing for the caller.
    std::function<void()> ShowDietCalendarModally;
    // Whether the open calendar has unsaved changes; false while it is closed.
    // Afterwards: nothing changed.
    std::function<bool()> DietCalendarModified;
    // The open calendar closes without asking about its changes: the program's
    // close asked about them already.
    // Afterwards: only the calendar's Save state changed.
    std::function<void()> LeaveDietCalendarUnsaved;
};

// The slots of the program's one table (util/WindowSlots.h).
[[nodiscard]] TDietSlots &DietSlots();
