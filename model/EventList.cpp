/*
 * Keeps the using lists of a TLinkingList: each list registers once, is marked by NotifyLinks
 * newest first, is told through its handler when this list is destroyed, and has its validator run
 * only while it is still linked.
 */
#include "EventList.h"

TLinkingList::~TLinkingList()
{
    BeginDestroy();
    // The handlers are moved out before any is called, so a handler that calls Unlink or
    // SetOnDestroyed cannot change the vector being walked.
    const auto handlers = std::move(m_destroyedHandlers);
    for (const auto &[list, handler] : handlers) {
        if (handler)
            handler(*this);
    }
}

void TLinkingList::Link(TDataList *list)
{
    if (list && std::find(m_linkedLists.begin(), m_linkedLists.end(), list) == m_linkedLists.end())
        m_linkedLists.push_back(list);
}

void TLinkingList::Unlink(TDataList *list)
{
    std::erase(m_linkedLists, list);
    // The validator stays stored, but ValidateLinks skips it once the list is unlinked.
    std::erase_if(m_destroyedHandlers, [list](const auto &entry) { return entry.first == list; });
}

void TLinkingList::NotifyLinks()
{
    if (!m_linkNotification || m_destroying)
        return;
    for (auto it = m_linkedLists.rbegin(); it != m_linkedLists.rend(); ++it) {
        (*it)->MarkByLink();
    }
}

void TLinkingList::SetOnDestroyed(TDataList *list, TDestroyedHandler handler)
{
    std::erase_if(m_destroyedHandlers, [list](const auto &entry) { return entry.first == list; });
    m_destroyedHandlers.emplace_back(list, std::move(handler));
}

void TLinkingList::ValidateLinks()
{
    // A copy is walked, so a validator that changes the validators cannot disturb the loop.
    const auto validators = m_validators;
    for (const auto &[list, validate] : validators) {
        if (validate && std::find(m_linkedLists.begin(), m_linkedLists.end(), list) != m_linkedLists.end())
            validate();
    }
}

void TLinkingList::SetValidator(TDataList *list, std::function<void()> validate)
{
    std::erase_if(m_validators, [list](const auto &entry) { return entry.first == list; });
    // Passing an empty function only removes the list's earlier validator.
    if (validate)
        m_validators.emplace_back(list, std::move(validate));
}
