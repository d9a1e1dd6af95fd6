/*
 * Funnels calls through CallForText, which finds the bridge class when needed and turns an
 * exception into a log line and an empty result.
 */
#include "sdk/java_class_helper.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "sdk/qo_constant.h"

void JavaClassHelper::CallStatic(const std::string& methodName, std::initializer_list<eng::HostValue> args) {
    // The answer is dropped; a failure has been logged by then.
    CallForText(methodName, std::vector<eng::HostValue>(args));
}

std::optional<std::string> JavaClassHelper::CallForText(const std::string& methodName,
                                                        const std::vector<eng::HostValue>& args) {
    std::optional<std::string> text;
    const std::optional<std::string> failure = eng::FailureOf([&] {
        // If Find throws, Instance stays empty and the next call tries again.
        if (!Instance) Instance = eng::HostClass::Find(QoConstant::JniClassName);
        text = Instance->CallStaticString(methodName, std::span<const eng::HostValue>(args));
    });
    if (failure) ReportFailure(methodName, *failure);
    // Still empty if the guarded part threw before the assignment.
    return text;
}

void JavaClassHelper::ReportFailure(const std::string& methodName, const std::string& what) {
    eng::Log::Error("JNI Call Error: '{}' {}", methodName, what);
}
