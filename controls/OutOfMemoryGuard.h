#pragma once

#include <QApplication>
#include <QWidget>

#include <new>
#include <utility>

// Out of memory a command ends with this message instead of ending the
// program: every window keeps its unsaved work. A command that reads or
// writes a file reports its own read or write error, naming the file, first.
// When even the message finds no memory, a line on standard error is all.
void ReportCommandOutOfMemory() noexcept;

// How many events ran out of memory so far, each ended by the application's
// notify: work that saw the count change stopped somewhere inside.
[[nodiscard]] int RefusedEventCount() noexcept;

// The program's application: every event passes its notify, so a command, a
// dialog's button, a direct connection, a timer or a close event that runs out
// of memory ends there with the message, and the event loop goes on.
class TGuardedApplication : public QApplication
{
public:
    TGuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Writes a window's settings as it closes (closeEvent, done), when it shows:
// a window never shown has no placement to keep. Out of memory the settings
// stay as they were and the close goes on.
template <typename Write>
void WriteSettingsOnClose(const QWidget &window, Write &&write) noexcept
{
    if (!window.isVisible())
        return;
    try {
        std::forward<Write>(write)();
    } catch (const std::bad_alloc &) {
    }
}
