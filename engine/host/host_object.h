#pragma once
// eng::HostObject: a handle to one object the phone host handed out (its current activity, a system service
// the activity gave), for calling the object's methods. The handle owns the host's reference: the object is
// released when the handle goes (or is moved over), and only to the bridge it came from while that bridge is
// still the one in use. A default handle holds no object. Every call fails with HostError when the handle is
// empty, the host refuses it or the bridge has gone meanwhile; a caller catches it or lets it reach its own
// caller. Main thread only, like every call on the bridge.
#include "engine/host/host_bridge.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class HostObject {
public:
    // The engine's player class on the host, which publishes the host's current activity in a static field.
    static constexpr std::string_view kPlayerClass = "eng.player.EnginePlayer";
    static constexpr std::string_view kActivityField = "currentActivity";

    HostObject() = default;
    HostObject(HostBridge* bridge, HostObjectId id) : m_bridge(bridge), m_id(id) {}
    ~HostObject();
    HostObject(HostObject&& other) noexcept;
    HostObject& operator=(HostObject&& other) noexcept;
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;

    // The host's current activity (kActivityField of kPlayerClass). Throws HostError: no host, or none published.
    [[nodiscard]] static HostObject CurrentActivity();

    bool IsNull() const { return m_id == 0; }
    explicit operator bool() const { return !IsNull(); }

    // A method without a result. Throws HostError.
    void Call(std::string_view method, std::initializer_list<HostValue> args = {}) const;
    void Call(std::string_view method, std::span<const HostValue> args) const;
    // A method's text result. Throws HostError.
    std::string CallString(std::string_view method, std::initializer_list<HostValue> args = {}) const;
    std::string CallString(std::string_view method, std::span<const HostValue> args) const;
    // A method that returns an object; the handle may be empty (the host returned none). Throws HostError.
    [[nodiscard]] HostObject CallObject(std::string_view method, std::initializer_list<HostValue> args = {}) const;
    [[nodiscard]] HostObject CallObject(std::string_view method, std::span<const HostValue> args) const;

private:
    // The bridge this object lives on, when it is still in use. Throws HostError.
    HostBridge& LiveBridge(std::string_view method) const;
    void Release() noexcept;

    HostBridge* m_bridge = nullptr;
    HostObjectId m_id = 0;
};

}  // namespace eng
