#pragma once
// eng::HostStandIn: an in-process phone host for runs and tests without a phone. It serves one class of the
// application's, records every static call made on it with its arguments (and writes the trace line
// "host_call" with the method's name), shows nothing, and answers from a script: some methods return a text
// made at each call, some are answered by a message to a scene object that is delivered in the next frame's
// input phase. Any other method of the class is accepted and does nothing else.
//
// It also stands in for the platform itself, which every Android host has: the engine's player class
// (HostObject::kPlayerClass) with the current activity in its static field, the activity's "getSystemService"
// ("vibrator" gives the vibrator, any other service none), the vibrator's "vibrate"(int64), and the class
// "android.os.Build$VERSION" with its "SDK_INT". Calls on those objects are recorded and traced like static
// calls; each object handed out is a reference of its own until released.
//
// The script holds the application's own names; the stand-in knows none. Main thread only, like the calls.
#include "engine/host/host_bridge.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

struct HostStandInScript {
    std::string className;  // the application's one class
    // Methods answered with a text, made at each call.
    std::map<std::string, std::function<std::string()>, std::less<>> answers;
    // Methods answered by a message, made at each call and delivered in the next frame.
    std::map<std::string, std::function<HostMessage()>, std::less<>> replies;
    // The platform version the host reports ("SDK_INT").
    std::int32_t sdkVersion = 30;
};

class HostStandIn : public HostBridge {
public:
    static constexpr std::string_view kVersionClass = "android.os.Build$VERSION";
    static constexpr std::string_view kActivityClass = "android.app.Activity";
    static constexpr std::string_view kVibratorClass = "android.os.Vibrator";

    struct Call {
        std::string method;
        std::vector<HostValue> args;
        std::string on;  // the class called, or the class of the object called
    };

    explicit HostStandIn(HostStandInScript script) : m_script(std::move(script)) {}

    bool HasClass(std::string_view className) const override;
    std::string CallStatic(std::string_view className, std::string_view method,
                           std::span<const HostValue> args) override;
    std::int32_t GetStaticInt(std::string_view className, std::string_view field) override;
    HostObjectId GetStaticObject(std::string_view className, std::string_view field) override;
    std::string CallObject(HostObjectId object, std::string_view method, std::span<const HostValue> args) override;
    HostObjectId CallObjectForObject(HostObjectId object, std::string_view method,
                                     std::span<const HostValue> args) override;
    void ReleaseObject(HostObjectId object) override;

    // Every call so far, in order.
    const std::vector<Call>& Calls() const { return m_calls; }
    // The calls of one method, in order.
    std::vector<Call> CallsOf(std::string_view method) const;
    void ClearCalls() { m_calls.clear(); }
    // Objects handed out and not released yet.
    std::size_t LiveObjects() const { return m_objects.size(); }

private:
    void Record(std::string_view on, std::string_view method, std::span<const HostValue> args);
    // The class of a live object. Throws HostError.
    const std::string& ClassOf(HostObjectId object, std::string_view method) const;
    HostObjectId HandOut(std::string_view className);

    HostStandInScript m_script;
    std::vector<Call> m_calls;
    std::map<HostObjectId, std::string> m_objects;  // live objects and their classes
    HostObjectId m_nextObject = 1;
};

}  // namespace eng
