#pragma once

#include <QString>

#include <functional>

class QAction;
class QWidget;

// The diet calendar and the persons (diet/).
struct TDietSlots {
    // Opens the diet calendar named by the setting Dietlist_FileName.
    std::function<void()> ShowDietCalendar;
    // The diet calendar's checkable open-or-close command, checked while the
    // calendar is open; the main window's calendar button follows it.
    std::function<QAction *()> DietCalendarToggle;
    // The diet calendar's save command.
    std::function<void()> SaveDietCalendar;
    // The open calendar's "new" and "open" commands, which ask about its own
    // unsaved changes; each runs only while the calendar exists.
    std::function<void()> NewDietCalendar;
    std::function<void()> OpenDietCalendar;
    // The persons' editing dialog, shown modally on the opener; true when it
    // changed the persons.
    // Afterwards: the caller refreshes its person lists (and the main window its Save state).
    std::function<bool(QWidget *opener)> EditPersons;
    // The persons dialog in its choosing mode; person is the chosen one, may be empty.
    std::function<bool(QString &person, QWidget *opener)> ChoosePerson;
};

// The slots of the program's one table (util/WindowSlots.h).
[[nodiscard]] TDietSlots &DietSlots();
