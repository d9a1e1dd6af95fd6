/*
 * Holds the message queue from host to game and the default answers of a bridge that has no static
 * fields or objects. Posting threads append under the mutex; DeliverMessages takes the whole queue
 * and hands each message, on its own thread, to the components of the named object that implement
 * HostMessageReceiver. Messages without a target or receiver are logged and dropped.
 */
#include "engine/host/host_bridge.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <vector>

namespace eng {

HostBridge* HostBridge::Current() {
    return Subsystems::Find<HostBridge>();
}

// This and the next three defaults throw, so a derived bridge overrides just the calls its host
// supports.
std::int32_t HostBridge::GetStaticInt(std::string_view className, std::string_view field) {
    throw HostError(fmt::format("the host has no static field '{}.{}'", className, field));
}

HostObjectId HostBridge::GetStaticObject(std::string_view className, std::string_view field) {
    throw HostError(fmt::format("the host has no static field '{}.{}'", className, field));
}

std::string HostBridge::CallObject(HostObjectId, std::string_view method, std::span<const HostValue>) {
    throw HostError(fmt::format("the host has no objects to call '{}' on", method));
}

HostObjectId HostBridge::CallObjectForObject(HostObjectId, std::string_view method, std::span<const HostValue>) {
    throw HostError(fmt::format("the host has no objects to call '{}' on", method));
}

// Nothing to free here: the defaults above throw before any object id is given out.
void HostBridge::ReleaseObject(HostObjectId) {}

void HostBridge::PostMessage(HostMessage message) {
    std::lock_guard lock(m_mutex);
    m_posted.push_back(std::move(message));
}

std::size_t HostBridge::PendingMessages() const {
    std::lock_guard lock(m_mutex);
    return m_posted.size();
}

void HostBridge::DeliverMessages() {
    std::vector<HostMessage> due;
    {
        std::lock_guard lock(m_mutex);
        // Swapping keeps the lock short and leaves it free during delivery, where a receiver may
        // call PostMessage; with the mutex still held that would deadlock. If A and B are waiting
        // and A's receiver posts C, this round delivers A and B, and C stays in m_posted.
        due.swap(m_posted);
    }
    for (const HostMessage& message : due) Deliver(message);
}

void HostBridge::Deliver(const HostMessage& message) {
    // The target is looked up when its message's turn comes, so an earlier message of the same
    // round can change which object is found.
    SceneManager* scenes = Subsystems::Find<SceneManager>();
    SceneObject* target = scenes ? scenes->FindObject(message.target) : nullptr;
    if (!target) {
        Log::Warn("The host's message '{}' is for '{}', and no active object has that name: dropped", message.method,
                  message.target);
        return;
    }
    // Receivers are collected before the first call, so a component added by one of them does not
    // get this message.
    std::vector<HostMessageReceiver*> receivers;
    for (const auto& component : target->Components()) {
        if (auto* receiver = dynamic_cast<HostMessageReceiver*>(component.get())) receivers.push_back(receiver);
    }
    if (receivers.empty()) {
        Log::Warn("The host's message '{}' is for '{}', which takes no host messages: dropped", message.method,
                  message.target);
        return;
    }
    // A receiver may destroy components of its object, which is deferred to the end of the frame, so the list
    // stays valid for this delivery.
    for (HostMessageReceiver* receiver : receivers) {
        GuardedCall([&] { return fmt::format("The host's message '{}' to '{}'", message.method, message.target); },
                    [&] { receiver->OnHostMessage(message.method, message.argument); });
    }
}

}  // namespace eng
