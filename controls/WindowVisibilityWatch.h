#pragma once

#include <QObject>

#include <functional>

// Calls back once per turn of the event loop after any top-level window showed
// or hid: a toggle that tells whether another window shows follows it at once,
// not at its own window's next activation.
class TWindowVisibilityWatch : public QObject {
public:
    TWindowVisibilityWatch(QObject *owner, std::function<void()> changed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_changed;
    bool m_pending = false;
};
