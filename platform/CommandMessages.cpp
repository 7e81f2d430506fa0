#include "platform/CommandMessages.h"

#include <new>
#include <utility>

namespace {

// The runs under way, the innermost last; whether its messages met a refusal.
int s_runs = 0;
bool s_refused = false;
// The command doors on the stack since the last event notify handed on.
int s_doors = 0;
// The loops waiting in place, the innermost wait of all when no run is under way.
int s_inPlace = 0;

} // namespace

void RunCommandMessages(const std::function<void()> &run)
{
    // A run inside a message of another run keeps its refusals to itself.
    const bool outer = std::exchange(s_refused, false);
    ++s_runs;
    const auto end = [&] {
        --s_runs;
        return std::exchange(s_refused, outer);
    };
    try {
        run();
    } catch (...) {
        end();
        throw;
    }
    if (end())
        throw std::bad_alloc();
}

void RunCommandWait(const std::function<void()> &wait)
{
    if (s_doors > 0)
        RunCommandMessages(wait);
    else
        wait();
}

void RunInPlaceWait(const std::function<void()> &wait)
{
    // The runs under way take no refusal of this wait: each is put back as it was.
    const int runs = std::exchange(s_runs, 0);
    const bool refused = std::exchange(s_refused, false);
    ++s_inPlace;
    const auto restore = [&] {
        --s_inPlace;
        s_runs = runs;
        s_refused = refused;
    };
    const TOutsideCommand outside;
    try {
        wait();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

bool WaitsInPlace() noexcept
{
    return s_inPlace > 0;
}

bool CommandTakesRefusal() noexcept
{
    if (s_runs == 0)
        return false;
    s_refused = true;
    return true;
}

TCommandDoor::TCommandDoor() noexcept
{
    ++s_doors;
}

TCommandDoor::~TCommandDoor()
{
    --s_doors;
}

TOutsideCommand::TOutsideCommand() noexcept
    : m_doors(std::exchange(s_doors, 0))
{
}

TOutsideCommand::~TOutsideCommand()
{
    s_doors = m_doors;
}
