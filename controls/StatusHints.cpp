/*
 * Writes status tips into registered windows' own label panels and holds back tool tips, through
 * one filter on the application that sees every object's events. Tool tip events are dropped
 * unless ShowToolTip marked the widget. Status tip events are consumed, and a window being blocked
 * or unblocked clears its panel.
 */
#include "controls/StatusHints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStatusTipEvent>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace {

struct TPanel {
    QPointer<QWidget> Window;
    QPointer<QLabel> Label;
};

constexpr char ToolTipShown[] = "kulinaroToolTipShown";

std::vector<TPanel> &panels()
{
    static std::vector<TPanel> registered;
    return registered;
}

} // namespace

void TStatusHints::Install()
{
    static TStatusHints *filter = nullptr;
    if (!filter) {
        filter = new TStatusHints(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

void TStatusHints::Register(QWidget *window, QLabel *panel)
{
    // Entries whose window or label was destroyed are dropped as each new one comes in, so the
    // list grows only with live panels.
    std::erase_if(panels(), [](const TPanel &entry) { return !entry.Window || !entry.Label; });
    panels().push_back({window, panel});
}

void TStatusHints::ShowToolTip(QWidget &widget)
{
    widget.setProperty(ToolTipShown, true);
}

bool TStatusHints::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip)
        return !watched->property(ToolTipShown).toBool();
    // A dialog over the window ends the hover whose hint shows: the control
    // under the mouse gets no leave while the window is blocked, nor does the
    // dialog's control when it closes.
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
        for (const TPanel &entry : panels())
            if (entry.Window == watched && entry.Label)
                entry.Label->clear();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::StatusTip)
        return QObject::eventFilter(watched, event);
    const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
    // A tip reaches every visible registered window's panel, not only the panel of the window
    // whose widget sent it.
    for (const TPanel &entry : panels())
        if (entry.Window && entry.Label && entry.Window->isVisible())
            entry.Label->setText(tip);
    return true;
}
