#include "controls/WindowLifetime.h"

#include <QDialog>
#include <QList>

#include <algorithm>

namespace {

// The dialogs in exec(), innermost last.
QList<QPointer<QDialog>> &runningDialogs()
{
    static QList<QPointer<QDialog>> running;
    return running;
}

// A window that closed to be freed, until it is: while a dialog it opened
// runs it waits; released, its deletion is posted.
struct TGoingWindow {
    QPointer<QWidget> Window;
    bool Released = false;
};

QList<TGoingWindow> &goingWindows()
{
    static QList<TGoingWindow> going;
    return going;
}

void forgetFreedWindows()
{
    goingWindows().removeIf([](const TGoingWindow &going) { return going.Window.isNull(); });
}

// Through the parents, windows included, as Qt frees children.
bool isBelow(const QObject &object, const QWidget &window)
{
    for (const QObject *above = object.parent(); above; above = above->parent())
        if (above == &window)
            return true;
    return false;
}

bool dialogRunsBelow(const QWidget &window)
{
    const QList<QPointer<QDialog>> &running = runningDialogs();
    return std::any_of(running.cbegin(), running.cend(),
                       [&window](const QPointer<QDialog> &dialog) { return dialog && isBelow(*dialog, window); });
}

// A dialog's run ended: the windows that waited only for it go now, after
// the command that ran it has returned to the event loop.
void freeWindowsNoLongerWaiting()
{
    forgetFreedWindows();
    for (TGoingWindow &going : goingWindows())
        if (!going.Released && !dialogRunsBelow(*going.Window)) {
            going.Released = true;
            going.Window->deleteLater();
        }
}

// Closes every dialog that runs below the window, the innermost first.
void endDialogsOf(QWidget &window)
{
    // Parents come before their children: ended from the back, the innermost
    // dialog ends first, and each event loop returns to the one below it.
    const QList<QDialog *> dialogs = window.findChildren<QDialog *>();
    for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
        const QPointer<QDialog> dialog(*it);
        if (!dialog->isVisible())
            continue;
        dialog->reject();
        // A dialog that asks before it lets itself be cancelled goes all the same.
        if (dialog && dialog->isVisible())
            dialog->QDialog::done(QDialog::Rejected);
    }
}

} // namespace

void FreeWindowLater(QWidget &window)
{
    if (WindowGoing(window))
        return;
    endDialogsOf(window);
    forgetFreedWindows();
    goingWindows().append({&window, false});
    freeWindowsNoLongerWaiting();
}

void WindowClosed(QWidget &window)
{
    if (!window.testAttribute(Qt::WA_DeleteOnClose)) {
        endDialogsOf(window);
        return;
    }
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    FreeWindowLater(window);
}

void EndWindowDialogs(QWidget &window)
{
    endDialogsOf(window);
}

bool WindowGoing(const QWidget &window)
{
    const QList<TGoingWindow> &going = goingWindows();
    return std::any_of(going.cbegin(), going.cend(),
                       [&window](const TGoingWindow &waiting) { return waiting.Window == &window; });
}

TDialogRun::TDialogRun(QDialog &dialog)
    : m_dialog(&dialog)
    , m_opener(dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr)
{
    runningDialogs().append(m_dialog);
}

void TDialogRun::giveBackTheFocus() const
{
    if (m_opener && m_opener->isVisible() && !WindowGoing(*m_opener) && !(m_dialog && m_dialog->isVisible()))
        m_opener->activateWindow();
}

TDialogRun::~TDialogRun()
{
    QList<QPointer<QDialog>> &running = runningDialogs();
    const auto mine = std::find_if(running.crbegin(), running.crend(),
                                   [this](const QPointer<QDialog> &dialog) { return dialog == m_dialog; });
    if (mine != running.crend())
        running.removeAt(int(std::distance(mine, running.crend())) - 1);
    running.removeAll(nullptr);
    freeWindowsNoLongerWaiting();
    giveBackTheFocus();
}
