#include "util/SlotToggle.h"

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Lives on the window, so it goes with it.
class TShownWatch : public QObject {
public:
    TShownWatch(QAction &toggle, QWidget &window)
        : QObject(&window), m_toggle(&toggle), m_window(&window), m_shown(window.isVisible())
    {
        window.installEventFilter(this);
    }
    // A window freed while it showed takes its tick along; one that hid
    // before left it to the window shown since.
    ~TShownWatch() override
    {
        if (m_toggle && m_shown)
            m_toggle->setChecked(false);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A minimized window still shows; Qt tells it with spontaneous events.
        if (watched == m_window && m_toggle && (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            && !event->spontaneous()) {
            m_shown = event->type() == QEvent::Show;
            m_toggle->setChecked(m_shown);
        }
        return false;
    }

private:
    QPointer<QAction> m_toggle;
    QWidget *m_window;
    bool m_shown;
};

} // namespace

QAction *SlotToggle(const std::function<QAction *()> &slot)
{
    return slot ? slot() : nullptr;
}

bool SlotToggleChecked(const std::function<QAction *()> &slot)
{
    const QAction *toggle = SlotToggle(slot);
    return toggle && toggle->isChecked();
}

void FollowSlotToggle(QAction &button, const std::function<QAction *()> &slot)
{
    QAction *toggle = SlotToggle(slot);
    if (!toggle)
        return;
    button.setChecked(toggle->isChecked());
    QObject::connect(toggle, &QAction::toggled, &button, &QAction::setChecked);
    // A checkable button flips itself when clicked: where its command left the
    // window as it was, the tick goes back to the toggle's.
    QObject::connect(&button, &QAction::triggered, toggle, [&button, toggle] { button.setChecked(toggle->isChecked()); });
}

void TriggerSlotToggle(const std::function<QAction *()> &slot)
{
    if (QAction *toggle = SlotToggle(slot))
        toggle->trigger();
}

void TickWhileShown(QAction &toggle, QWidget &window)
{
    new TShownWatch(toggle, window);
    toggle.setChecked(window.isVisible());
}
