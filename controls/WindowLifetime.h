#pragma once

#include <QPointer>
#include <QWidget>

class QDialog;

// A window is never freed while a dialog it opened runs. Its dialogs run
// inside one of its commands, on the stack of that command; freeing the window
// would free the running dialog as its child and leave the command on a freed
// window. So a window that goes first ends the dialogs it opened, and is freed
// once the last of them has returned to its command and that command has returned.

// Frees a window that closed: at once (from the event loop) while no dialog it
// opened runs, else its dialogs are ended and it goes after their command.
void FreeWindowLater(QWidget &window);

// A window's accepted close: its dialogs end, and a window that is freed on
// close (Qt::WA_DeleteOnClose) goes by FreeWindowLater instead of at once.
void WindowClosed(QWidget &window);

// Ends the dialogs the window opened, the innermost first, while the window
// stays: what they work on is gone.
void EndWindowDialogs(QWidget &window);

// True for a window that closed to be freed and is not yet: its dialogs'
// command is still running, or its deletion is posted.
[[nodiscard]] bool WindowGoing(const QWidget &window);

// The window while it is open; none once it closed, also while it waits to go.
template <typename Window>
[[nodiscard]] Window *OpenWindow(const QPointer<Window> &window)
{
    return window && !WindowGoing(*window) ? window.data() : nullptr;
}

// Marks a dialog as running for the time of its exec(), so that the windows
// above it wait for it before they go. The dialog frame and the prompt service
// run every dialog in one. When the run ends, the window the dialog belongs to
// is the active window again, unless it is going: left to the window manager, the focus may fall to the main window, raised
// over the window that opened the dialog.
class TDialogRun {
public:
    explicit TDialogRun(QDialog &dialog);
    ~TDialogRun();
    TDialogRun(const TDialogRun &) = delete;
    TDialogRun &operator=(const TDialogRun &) = delete;

private:
    void giveBackTheFocus() const;

    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_opener;
};

// A command holds one for its window across a dialog or a progress box it
// runs: afterwards it tells whether the window is still there to work on
// (neither freed nor going).
class TWindowGuard {
public:
    explicit TWindowGuard(QWidget *window)
        : m_window(window)
    {
    }
    [[nodiscard]] bool Stays() const { return m_window && !WindowGoing(*m_window); }

private:
    QPointer<QWidget> m_window;
};
