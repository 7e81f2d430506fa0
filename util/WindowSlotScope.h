#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The slots one provider filled: it fills them through the scope and holds the
// scope for as long as what they call exists. Destroying the scope empties
// each slot it filled, unless another provider has filled it since, so a
// lambda capturing a window never outlives the window.
class TWindowSlotScope {
public:
    TWindowSlotScope();
    ~TWindowSlotScope();
    TWindowSlotScope(TWindowSlotScope &&other) noexcept;
    TWindowSlotScope &operator=(TWindowSlotScope &&other) noexcept;
    TWindowSlotScope(const TWindowSlotScope &) = delete;
    TWindowSlotScope &operator=(const TWindowSlotScope &) = delete;

    template <typename Signature, typename Callable> void Fill(std::function<Signature> &slot, Callable callable)
    {
        slot = Owned<Callable>{std::move(callable), m_owner};
        m_emptiers.push_back([&slot, owner = m_owner] {
            const auto *filled = slot.template target<Owned<Callable>>();
            if (filled && filled->Owner == owner)
                slot = nullptr;
        });
    }
    // A window's service pointer, taken back only while it still points at the window.
    template <typename Service, typename Provider> void Fill(Service *&slot, Provider *provider)
    {
        slot = provider;
        m_emptiers.push_back([&slot, provider] {
            if (slot == provider)
                slot = nullptr;
        });
    }
    // Takes over what another scope filled; it is emptied with this one.
    void Adopt(TWindowSlotScope &&other);
    // Empties the slots now; the scope is empty afterwards.
    void Empty();

private:
    // The callable as filled, marked with the scope that filled it.
    template <typename Callable> struct Owned {
        Callable Call;
        std::uint64_t Owner;
        template <typename... Arguments> decltype(auto) operator()(Arguments &&...arguments)
        {
            return Call(std::forward<Arguments>(arguments)...);
        }
    };

    std::uint64_t m_owner;
    std::vector<std::function<void()>> m_emptiers;
};
