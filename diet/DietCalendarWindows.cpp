// The diet calendar for the other windows: the one calendar window, opened,
// closed and reached through the window slots.
#include "controls/KeptWindow.h"
#include "controls/WindowLifetime.h"
#include "controls/WindowPlacement.h"
#include "diet/DietCalendarDlg.h"
#include "platform/CommandMessages.h"
#include "store/Data.h"
#include "util/WindowSlots.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QPointer>

#include <memory>

namespace {

QPointer<TDietCalendarDlg> &calendarWindow()
{
    static QPointer<TDietCalendarDlg> window;
    return window;
}

} // namespace

TWindowSlotScope RegisterDietCalendar(TWindowSlots &slots)
{
    TWindowSlotScope scope;
    // Opens or closes the calendar, checked while it is open; its slot owns it.
    auto toggle = std::make_shared<QAction>();
    toggle->setCheckable(true);
    // A calendar left open at the end still goes, writing its settings; the
    // connection goes with the toggle, so with the scope.
    if (qApp)
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, toggle.get(), [] { delete calendarWindow().data(); });
    const auto show = [toggle = QPointer<QAction>(toggle.get())] {
        // A calendar closed while its dialog ran goes once its command has returned.
        (void)ShowKeptWindow(calendarWindow(), toggle.data(), [] {
            auto *window = new TDietCalendarDlg(Data());
            window->setAttribute(Qt::WA_DeleteOnClose);
            // The main window's close, which asked about the calendar, ends the program.
            window->setAttribute(Qt::WA_QuitOnClose, false);
            return window;
        });
    };
    ConnectKeptToggle(*toggle, [] { return calendarWindow().data(); }, [show, action = toggle.get()] {
        TDietCalendarDlg *window = OpenWindow(calendarWindow());
        if (!window) {
            show();
            return;
        }
        // Unsaved changes may keep it open.
        window->close();
        action->setChecked(window->isVisible());
    });
    scope.Fill(slots.Diet.ShowDietCalendar, show);
    scope.Fill(slots.Diet.DietCalendarToggle, [toggle] { return toggle.get(); });
    scope.Fill(slots.Diet.NewDietCalendar, [] {
        if (TDietCalendarDlg *window = calendarWindow())
            window->MItemKalNeuClick();
    });
    scope.Fill(slots.Diet.OpenDietCalendar, [] {
        if (TDietCalendarDlg *window = calendarWindow())
            window->MItemKalOeffnenClick();
    });
    scope.Fill(slots.Diet.SaveDietCalendar, [] {
        if (TDietCalendarDlg *window = calendarWindow())
            window->MItemKalSpeichernClick();
    });
    scope.Fill(slots.Diet.ShowDietCalendarModally, [show] {
        // The main window uses an open calendar, so that only comes to the front.
        const bool wasOpen = OpenWindow(calendarWindow()) != nullptr;
        show();
        const QPointer<TDietCalendarDlg> calendar = calendarWindow();
        if (wasOpen || !calendar)
            return;
        // Modal until it closes, which frees it.
        calendar->hide();
        calendar->setWindowModality(Qt::ApplicationModal);
        calendar->show();
        QEventLoop loop;
        QObject::connect(calendar, &QObject::destroyed, &loop, &QEventLoop::quit);
        // It saves its own work and keeps what was typed: it waits in place,
        // so a message refused memory meanwhile is told at once as a step left
        // out, and nothing is said over the work after it closed.
        RunInPlaceWait([&loop] { loop.exec(); });
    });
    scope.Fill(slots.Diet.DietCalendarModified, [] {
        const TDietCalendarDlg *window = OpenWindow(calendarWindow());
        return window && window->SaveEnabled();
    });
    scope.Fill(slots.Diet.LeaveDietCalendarUnsaved, [] {
        if (TDietCalendarDlg *window = calendarWindow())
            window->SetSaveEnabled(false);
    });
    return scope;
}
