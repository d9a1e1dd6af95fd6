#include "engine/core/signal.h"

#include <algorithm>

namespace eng::detail {

SlotState::SlotState(std::shared_ptr<LifeToken> owner, bool hasOwner)
    : m_hasOwner(hasOwner), m_owner(std::move(owner)) {}

bool SlotState::Live() const {
    std::lock_guard lock(m_mutex);
    return LiveLocked();
}

bool SlotState::Enter() {
    std::lock_guard lock(m_mutex);
    if (!LiveLocked()) return false;
    m_callers.push_back(std::this_thread::get_id());
    return true;
}

void SlotState::Leave() {
    {
        std::lock_guard lock(m_mutex);
        const auto self = std::find(m_callers.begin(), m_callers.end(), std::this_thread::get_id());
        if (self != m_callers.end()) m_callers.erase(self);
    }
    m_idle.notify_all();
}

void SlotState::Disconnect() {
    std::unique_lock lock(m_mutex);
    m_connected = false;
    const std::thread::id self = std::this_thread::get_id();
    // A thread inside the listener (disconnecting it from its own call) must not wait: two such threads would
    // wait for each other. Any other thread waits until the calls under way have ended.
    if (std::find(m_callers.begin(), m_callers.end(), self) != m_callers.end()) return;
    m_idle.wait(lock, [this] { return m_callers.empty(); });
}

}  // namespace eng::detail
