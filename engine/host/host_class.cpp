/*
 * Forwards static calls and field reads on one named host class to the bridge in use. Find checks
 * that the class exists; later calls pass the stored name and look the bridge up again, so a
 * handle used when there is no bridge throws HostError. The call overloads all end in the span
 * form of CallStaticString.
 */
#include "engine/host/host_class.h"

#include <fmt/format.h>

namespace eng {
namespace {

// The text in `what` opens the error message, as in "class 'X': this platform has no host".
HostBridge& BridgeFor(std::string_view what) {
    HostBridge* bridge = HostBridge::Current();
    if (!bridge) throw HostError(fmt::format("{}: this platform has no host", what));
    return *bridge;
}

}  // namespace

HostClass HostClass::Find(std::string className) {
    HostBridge& bridge = BridgeFor(fmt::format("class '{}'", className));
    if (!bridge.HasClass(className)) throw HostError(fmt::format("the host has no class '{}'", className));
    return HostClass(std::move(className));
}

void HostClass::CallStatic(std::string_view method, std::initializer_list<HostValue> args) const {
    // The span only views the caller's braced list, which lasts no longer than the call.
    CallStatic(method, std::span<const HostValue>(args.begin(), args.size()));
}

void HostClass::CallStatic(std::string_view method, std::span<const HostValue> args) const {
    CallStaticString(method, args);
}

std::string HostClass::CallStaticString(std::string_view method, std::initializer_list<HostValue> args) const {
    return CallStaticString(method, std::span<const HostValue>(args.begin(), args.size()));
}

std::string HostClass::CallStaticString(std::string_view method, std::span<const HostValue> args) const {
    return BridgeFor(fmt::format("'{}.{}'", m_name, method)).CallStatic(m_name, method, args);
}

std::int32_t HostClass::GetStaticInt(std::string_view field) const {
    return BridgeFor(fmt::format("'{}.{}'", m_name, field)).GetStaticInt(m_name, field);
}

HostObject HostClass::GetStaticObject(std::string_view field) const {
    HostBridge& bridge = BridgeFor(fmt::format("'{}.{}'", m_name, field));
    // The object keeps the address of the bridge that gave out its id, since an id has meaning
    // only to that bridge.
    return HostObject(&bridge, bridge.GetStaticObject(m_name, field));
}

}  // namespace eng
