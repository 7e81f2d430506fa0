#pragma once

#include <functional>
#include <utility>

// One event slot of a data list: it holds one handler, and firing an empty
// slot does nothing. Plain calls keep lists of many thousand items cheap.
template<typename... Args>
class TEvent
{
public:
    using Handler = std::function<void(Args...)>;

    TEvent() = default;
    TEvent(Handler handler) : m_handler(std::move(handler)) {}

    [[nodiscard]] bool IsAssigned() const { return bool(m_handler); }
    void operator()(Args... args) const
    {
        if (m_handler)
            m_handler(args...);
    }

private:
    Handler m_handler;
};
