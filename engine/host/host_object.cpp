#include "engine/host/host_object.h"

#include "engine/host/host_class.h"

#include <fmt/format.h>

#include <utility>

namespace eng {

HostObject::~HostObject() {
    Release();
}

HostObject::HostObject(HostObject&& other) noexcept
    : m_bridge(std::exchange(other.m_bridge, nullptr)), m_id(std::exchange(other.m_id, 0)) {}

HostObject& HostObject::operator=(HostObject&& other) noexcept {
    if (this != &other) {
        Release();
        m_bridge = std::exchange(other.m_bridge, nullptr);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

HostObject HostObject::CurrentActivity() {
    HostObject activity = HostClass::Find(std::string(kPlayerClass)).GetStaticObject(kActivityField);
    if (!activity) throw HostError("the host has published no current activity");
    return activity;
}

void HostObject::Call(std::string_view method, std::initializer_list<HostValue> args) const {
    Call(method, std::span<const HostValue>(args.begin(), args.size()));
}

void HostObject::Call(std::string_view method, std::span<const HostValue> args) const {
    CallString(method, args);
}

std::string HostObject::CallString(std::string_view method, std::initializer_list<HostValue> args) const {
    return CallString(method, std::span<const HostValue>(args.begin(), args.size()));
}

std::string HostObject::CallString(std::string_view method, std::span<const HostValue> args) const {
    return LiveBridge(method).CallObject(m_id, method, args);
}

HostObject HostObject::CallObject(std::string_view method, std::initializer_list<HostValue> args) const {
    return CallObject(method, std::span<const HostValue>(args.begin(), args.size()));
}

HostObject HostObject::CallObject(std::string_view method, std::span<const HostValue> args) const {
    HostBridge& bridge = LiveBridge(method);
    return HostObject(&bridge, bridge.CallObjectForObject(m_id, method, args));
}

HostBridge& HostObject::LiveBridge(std::string_view method) const {
    if (IsNull()) throw HostError(fmt::format("'{}' called on no host object", method));
    if (HostBridge::Current() != m_bridge) {
        throw HostError(fmt::format("'{}': the host that gave the object has gone", method));
    }
    return *m_bridge;
}

void HostObject::Release() noexcept {
    // A bridge that has gone took its objects with it; one in use gets its reference back.
    if (m_id != 0 && m_bridge && HostBridge::Current() == m_bridge) m_bridge->ReleaseObject(m_id);
    m_bridge = nullptr;
    m_id = 0;
}

}  // namespace eng
