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

// The windows that closed while a dialog they opened ran.
QList<QPointer<QWidget>> &goingWindows()
{
    static QList<QPointer<QWidget>> going;
    return going;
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
    QList<QPointer<QWidget>> &going = goingWindows();
    going.removeAll(nullptr);
    const QList<QPointer<QWidget>> waiting = going;
    for (const QPointer<QWidget> &window : waiting)
        if (window && !dialogRunsBelow(*window)) {
            going.removeAll(window);
            window->deleteLater();
        }
}

} // namespace

void EndDialogsOf(QWidget &window)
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

void FreeWindowLater(QWidget &window)
{
    EndDialogsOf(window);
    if (!dialogRunsBelow(window)) {
        window.deleteLater();
        return;
    }
    if (!goingWindows().contains(&window))
        goingWindows().append(&window);
}

void WindowClosed(QWidget &window)
{
    if (!window.testAttribute(Qt::WA_DeleteOnClose)) {
        EndDialogsOf(window);
        return;
    }
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    FreeWindowLater(window);
}

bool WindowGoing(const QWidget &window)
{
    const QList<QPointer<QWidget>> &going = goingWindows();
    return std::any_of(going.cbegin(), going.cend(),
                       [&window](const QPointer<QWidget> &waiting) { return waiting == &window; });
}

TDialogRun::TDialogRun(QDialog &dialog)
    : m_dialog(&dialog)
{
    runningDialogs().append(m_dialog);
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
}
