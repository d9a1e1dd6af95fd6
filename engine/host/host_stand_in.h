#pragma once
// eng::HostStandIn: an in-process phone host for runs and tests without a phone. It serves one class, records
// every static call made on it with its arguments (and writes the trace line "host_call" with the method's
// name), shows nothing, and answers from a script: some methods return a text made at each call, some are
// answered by a message to a scene object that is delivered in the next frame's input phase. Any other method
// of the class is accepted and does nothing else.
//
// The script holds the application's own names; the stand-in knows none. Main thread only, like the calls.
#include "engine/host/host_bridge.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

struct HostStandInScript {
    std::string className;  // the one class the host has
    // Methods answered with a text, made at each call.
    std::map<std::string, std::function<std::string()>, std::less<>> answers;
    // Methods answered by a message, made at each call and delivered in the next frame.
    std::map<std::string, std::function<HostMessage()>, std::less<>> replies;
};

class HostStandIn : public HostBridge {
public:
    struct Call {
        std::string method;
        std::vector<HostValue> args;
    };

    explicit HostStandIn(HostStandInScript script) : m_script(std::move(script)) {}

    bool HasClass(std::string_view className) const override { return className == m_script.className; }
    std::string CallStatic(std::string_view className, std::string_view method,
                           std::span<const HostValue> args) override;

    // Every call so far, in order.
    const std::vector<Call>& Calls() const { return m_calls; }
    // The calls of one method, in order.
    std::vector<Call> CallsOf(std::string_view method) const;
    void ClearCalls() { m_calls.clear(); }

private:
    HostStandInScript m_script;
    std::vector<Call> m_calls;
};

}  // namespace eng
