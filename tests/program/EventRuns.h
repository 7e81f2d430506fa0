#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define KULINARO_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KULINARO_LEAK_CHECKS 1
#endif
#endif
#ifndef KULINARO_LEAK_CHECKS
#define KULINARO_LEAK_CHECKS 0
#endif
#if KULINARO_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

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

// The button pressed with the space bar, through the application.
inline void Click(QAbstractButton &button)
{
    QTest::keyClick(&button, Qt::Key_Space);
}

// Runs a command that is refused memory. Its refusal unwinds through Qt's
// frames, built without clean-ups, before the application's notify catches it:
// what they held stays behind, and the leak check is not told of it.
template <typename Run>
decltype(auto) Refused(Run &&run)
{
#if KULINARO_LEAK_CHECKS
    __lsan_disable();
    const auto enable = qScopeGuard([] { __lsan_enable(); });
#endif
    return std::forward<Run>(run)();
}

} // namespace EventRuns
