#include "util/CommandMessages.h"

#include "util/CommandEnd.h"

#include <new>
#include <utility>

namespace {

// The runs under way, the innermost last; whether its messages met a refusal.
int s_runs = 0;
bool s_refused = false;

} // namespace

void RunCommandMessages(const std::function<void()> &run)
{
    // A run inside a message of another run keeps its refusals to itself.
    const bool outer = std::exchange(s_refused, false);
    ++s_runs;
    bool refused = false;
    RunThenEnd(run, [&] {
        --s_runs;
        refused = std::exchange(s_refused, outer);
    });
    if (refused)
        throw std::bad_alloc();
}

bool CommandTakesRefusal() noexcept
{
    if (s_runs == 0)
        return false;
    s_refused = true;
    return true;
}
