#pragma once
// eng::HostClass: a handle to one of the phone host's classes, made once and used for its static calls. Making
// it fails when the platform has no host or the host has no such class; each call fails when the host refuses
// it or the bridge has gone meanwhile. Failures are HostError exceptions, so a caller either catches them
// or lets them reach its own caller.
#include "engine/host/host_bridge.h"
#include "engine/host/host_object.h"

#include <cstdint>

#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class HostClass {
public:
    // Throws HostError: no host bridge, or no class of that name.
    [[nodiscard]] static HostClass Find(std::string className);

    const std::string& Name() const { return m_name; }

    // A static method without a result. Throws HostError.
    void CallStatic(std::string_view method, std::initializer_list<HostValue> args = {}) const;
    void CallStatic(std::string_view method, std::span<const HostValue> args) const;
    // A static method's text result. Throws HostError.
    std::string CallStaticString(std::string_view method, std::initializer_list<HostValue> args = {}) const;
    std::string CallStaticString(std::string_view method, std::span<const HostValue> args) const;

    // An integer static field. Throws HostError.
    std::int32_t GetStaticInt(std::string_view field) const;
    // The object a static field holds; the handle is empty when the field holds none. Throws HostError.
    [[nodiscard]] HostObject GetStaticObject(std::string_view field) const;

private:
    explicit HostClass(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
};

}  // namespace eng
