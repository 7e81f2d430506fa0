#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>

// Commands run as the event loop runs them, so that whatever they throw meets
// the application's notify as a user's click would.
namespace EventRuns {

// Triggers the action from a posted event; true once the command returned or
// ended on a refusal.
inline bool Trigger(QAction &action)
{
    auto ended = std::make_shared<bool>(false);
    QTimer::singleShot(0, &action, [&action, ended] {
        const auto end = qScopeGuard([ended] { *ended = true; });
        action.trigger();
    });
    return QTest::qWaitFor([ended] { return *ended; }, 60000);
}

// A click with the mouse on the button, through the application.
inline void Click(QAbstractButton &button)
{
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
}

} // namespace EventRuns
