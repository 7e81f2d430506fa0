#include "RefusalNotice.h"

#include "HiddenPages.h"
#include "util/PromptService.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

namespace {

struct Refusal {
    bool Waiting = false;
    bool Showing = false;
    QString Message;
    QPointer<QWidget> Field;
};

Refusal &refusal()
{
    static Refusal state;
    return state;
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
    state.Waiting = true;
    state.Message = message;
    state.Field = &field;
    QMetaObject::invokeMethod(qApp, &TellWaitingRefusal, Qt::QueuedConnection);
}

void TellWaitingRefusal()
{
    Refusal &state = refusal();
    if (!state.Waiting)
        return;
    const QPointer<QWidget> field = state.Field;
    {
        state.Waiting = false;
        state.Showing = true;
        const auto told = qScopeGuard([&state] { state = {}; });
        if (field)
            ShowPagesHolding(*field);
        PromptService().ShowError(state.Message);
    }
    // The box's loop may have closed the field's cell or window. The box
    // belongs to the main window, to which a window manager gives the
    // keyboard back: the field's own window takes it again.
    if (field && field->isVisible()) {
        field->window()->activateWindow();
        field->setFocus(Qt::OtherFocusReason);
        selectText(*field);
    }
}

bool RefusalBeingTold()
{
    return refusal().Waiting || refusal().Showing;
}

bool FocusLostToBox(const QObject *editor, const QEvent &event)
{
    const auto *widget = qobject_cast<const QWidget *>(editor);
    if (!widget || event.type() != QEvent::FocusOut
        || static_cast<const QFocusEvent &>(event).reason() != Qt::ActiveWindowFocusReason)
        return false;
    const QWidget *box = QApplication::activeModalWidget();
    return RefusalBeingTold() || (box && box != widget->window());
}
