/*
 * Keeps a scope's list of emptier callbacks and runs them when the scope is emptied, destroyed or
 * assigned over. Each scope draws its own owner number, which marks the callables it fills.
 */
#include "util/WindowSlotScope.h"

#include <atomic>

namespace {

std::uint64_t nextScopeOwner()
{
    // The counter starts at 0 and is incremented before it is read, so owner numbers begin at 1
    // and each call gets a new one.
    static std::atomic<std::uint64_t> owners{0};
    return ++owners;
}

} // namespace

TWindowSlotScope::TWindowSlotScope()
    : m_owner(nextScopeOwner())
{
}

TWindowSlotScope::~TWindowSlotScope()
{
    Empty();
}

TWindowSlotScope::TWindowSlotScope(TWindowSlotScope &&other) noexcept
    : m_owner(nextScopeOwner())
    , m_emptiers(std::exchange(other.m_emptiers, {}))
{
}

TWindowSlotScope &TWindowSlotScope::operator=(TWindowSlotScope &&other) noexcept
{
    if (this != &other) {
        // The scope's own slots are emptied before it takes over the other's.
        Empty();
        m_emptiers = std::exchange(other.m_emptiers, {});
    }
    return *this;
}

void TWindowSlotScope::Adopt(TWindowSlotScope &&other)
{
    for (std::function<void()> &emptier : other.m_emptiers)
        m_emptiers.push_back(std::move(emptier));
    other.m_emptiers.clear();
}

void TWindowSlotScope::Empty()
{
    // The last filled goes first, as a destructor would undo them.
    for (auto emptier = m_emptiers.rbegin(); emptier != m_emptiers.rend(); ++emptier)
        (*emptier)();
    m_emptiers.clear();
}
