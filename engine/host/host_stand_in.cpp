#include "engine/host/host_stand_in.h"

#include "engine/core/trace.h"

#include <fmt/format.h>

namespace eng {

std::string HostStandIn::CallStatic(std::string_view className, std::string_view method,
                                    std::span<const HostValue> args) {
    if (!HasClass(className)) throw HostError(fmt::format("the host has no class '{}'", className));
    m_calls.push_back({std::string(method), std::vector<HostValue>(args.begin(), args.end())});
    // The method only: arguments may carry identifiers, which the trace never shows.
    Trace::Write("host_call", {{"method", method}});
    if (auto reply = m_script.replies.find(method); reply != m_script.replies.end()) {
        PostMessage(reply->second());
    }
    if (auto answer = m_script.answers.find(method); answer != m_script.answers.end()) return answer->second();
    return {};
}

std::vector<HostStandIn::Call> HostStandIn::CallsOf(std::string_view method) const {
    std::vector<Call> out;
    for (const Call& call : m_calls) {
        if (call.method == method) out.push_back(call);
    }
    return out;
}

}  // namespace eng
