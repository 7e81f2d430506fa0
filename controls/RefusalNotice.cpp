#include "RefusalNotice.h"

#include "EnhancedEdit.h"
#include "HiddenPages.h"
#include "OutOfMemoryGuard.h"
#include "platform/CommandMessages.h"
#include "platform/MachineFaults.h"
#include "util/PromptService.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

#include <new>
#include <utility>

namespace {

struct Refusal {
    bool Waiting = false;
    bool Showing = false;
    QString Message;
    QPointer<QWidget> Field;
    QPointer<QWidget> Window;
};

Refusal &refusal()
{
    static Refusal state;
    return state;
}

// The focus, already moved as the widget losing it hears of it, is on a
// button that closes the widget's dialog without OK.
bool FocusGoesToClosingButton(const QWidget &widget)
{
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    auto *box = button ? qobject_cast<QDialogButtonBox *>(button->parentWidget()) : nullptr;
    return box && box->window() == widget.window() && box->buttonRole(button) == QDialogButtonBox::RejectRole;
}

void selectText(QWidget &field)
{
    if (auto *line = qobject_cast<QLineEdit *>(&field))
        line->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(&field))
        spin->selectAll();
}

}

void TellRefusal(QWidget &field, const QString &message)
{
    Refusal &state = refusal();
    if (state.Waiting || state.Showing)
        return;
    // Out of memory nothing is left waiting, which would silence every later
    // slip: the field keeps its slip, and its next check (a command's, the
    // form's, leaving it again) tells it. Nothing unwinds through the key,
    // focus or commit event that found it.
    try {
        Refusal noted{true, false, message, &field, field.window()};
        RefusalNoticeFaults::CheckNoted();
        QMetaObject::invokeMethod(qApp, [] { (void)TellWaitingRefusal(); }, Qt::QueuedConnection);
        state = std::move(noted);
    } catch (const std::bad_alloc &) {
    }
}

bool TellWaitingRefusal()
{
    Refusal &state = refusal();
    if (state.Showing)
        return true;
    if (!state.Waiting)
        return false;
    const QPointer<QWidget> field = state.Field;
    const QPointer<QWidget> window = state.Window;
    {
        state.Waiting = false;
        state.Showing = true;
        const auto told = qScopeGuard([&state] { state = {}; });
        try {
            if (field)
                ShowPagesHolding(*field);
            // Its box runs as no command's: a refusal there is told by notify.
            const TOutsideCommand outside;
            PromptService().ShowError(state.Message);
        } catch (const std::bad_alloc &) {
            // The slip stays for mending; the keyboard goes back to it all the same.
            ReportCommandOutOfMemory();
        }
    }
    // The box's loop may have closed the field's cell or window. The box
    // belongs to the main window, to which a window manager gives the
    // keyboard back: the field's own window takes it again.
    if (window && window->isVisible())
        window->activateWindow();
    if (field && field->isVisible()) {
        field->setFocus(Qt::OtherFocusReason);
        selectText(*field);
    }
    return true;
}

bool RefusalBeingTold()
{
    return refusal().Waiting || refusal().Showing;
}

bool FocusLossKeepsCellOpen(const QObject *editor, const QEvent &event)
{
    const auto *widget = qobject_cast<const QWidget *>(editor);
    if (!widget || event.type() != QEvent::FocusOut)
        return false;
    if (static_cast<const QFocusEvent &>(event).reason() != Qt::ActiveWindowFocusReason)
        return FocusGoesToClosingButton(*widget);
    const QWidget *box = QApplication::activeModalWidget();
    if (RefusalBeingTold() || (box && box != widget->window()))
        return true;
    // A slip left in a cell whose window another window took the keyboard
    // from stays for mending: written back, it would only be refused again.
    const auto *typed = qobject_cast<const TEnhancedEdit *>(widget);
    return typed && typed->HoldsRefusedText();
}

bool FocusLeavesWithinWindow(const QEvent &event)
{
    if (event.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent &>(event).reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}
