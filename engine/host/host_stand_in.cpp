#include "engine/host/host_stand_in.h"

#include "engine/core/trace.h"
#include "engine/host/host_object.h"

#include <fmt/format.h>

namespace eng {

bool HostStandIn::HasClass(std::string_view className) const {
    return className == m_script.className || className == HostObject::kPlayerClass || className == kVersionClass;
}

std::string HostStandIn::CallStatic(std::string_view className, std::string_view method,
                                    std::span<const HostValue> args) {
    if (!HasClass(className)) throw HostError(fmt::format("the host has no class '{}'", className));
    Record(className, method, args);
    if (className != m_script.className) return {};
    if (auto reply = m_script.replies.find(method); reply != m_script.replies.end()) {
        PostMessage(reply->second());
    }
    if (auto answer = m_script.answers.find(method); answer != m_script.answers.end()) return answer->second();
    return {};
}

std::int32_t HostStandIn::GetStaticInt(std::string_view className, std::string_view field) {
    if (className == kVersionClass && field == "SDK_INT") return m_script.sdkVersion;
    throw HostError(fmt::format("the host has no integer static field '{}.{}'", className, field));
}

HostObjectId HostStandIn::GetStaticObject(std::string_view className, std::string_view field) {
    if (className == HostObject::kPlayerClass && field == HostObject::kActivityField) return HandOut(kActivityClass);
    throw HostError(fmt::format("the host has no object static field '{}.{}'", className, field));
}

std::string HostStandIn::CallObject(HostObjectId object, std::string_view method, std::span<const HostValue> args) {
    Record(ClassOf(object, method), method, args);
    return {};
}

HostObjectId HostStandIn::CallObjectForObject(HostObjectId object, std::string_view method,
                                              std::span<const HostValue> args) {
    const std::string& className = ClassOf(object, method);
    Record(className, method, args);
    const bool vibrator = className == kActivityClass && method == "getSystemService" && args.size() == 1 &&
                          std::holds_alternative<std::string>(args[0]) && std::get<std::string>(args[0]) == "vibrator";
    return vibrator ? HandOut(kVibratorClass) : 0;
}

void HostStandIn::ReleaseObject(HostObjectId object) {
    m_objects.erase(object);
}

std::vector<HostStandIn::Call> HostStandIn::CallsOf(std::string_view method) const {
    std::vector<Call> out;
    for (const Call& call : m_calls) {
        if (call.method == method) out.push_back(call);
    }
    return out;
}

void HostStandIn::Record(std::string_view on, std::string_view method, std::span<const HostValue> args) {
    m_calls.push_back({std::string(method), std::vector<HostValue>(args.begin(), args.end()), std::string(on)});
    // The method only: arguments may carry identifiers, which the trace never shows.
    Trace::Write("host_call", {{"method", method}});
}

const std::string& HostStandIn::ClassOf(HostObjectId object, std::string_view method) const {
    auto it = m_objects.find(object);
    if (it == m_objects.end()) throw HostError(fmt::format("'{}' called on a host object that was released", method));
    return it->second;
}

HostObjectId HostStandIn::HandOut(std::string_view className) {
    const HostObjectId id = m_nextObject++;
    m_objects.emplace(id, std::string(className));
    return id;
}

}  // namespace eng
