#include "sdk/java_class_helper.h"

#include "engine/core/log.h"
#include "sdk/qo_constant.h"

void JavaClassHelper::CallStatic(const std::string& methodName, std::initializer_list<eng::HostValue> args) {
    CallForText(methodName, std::vector<eng::HostValue>(args));
}

std::optional<std::string> JavaClassHelper::CallForText(const std::string& methodName,
                                                        const std::vector<eng::HostValue>& args) {
    try {
        if (!Instance) Instance = eng::HostClass::Find(QoConstant::JniClassName);
        return Instance->CallStaticString(methodName, std::span<const eng::HostValue>(args));
    } catch (const std::exception& e) {
        ReportFailure(methodName, e.what());
    }
    return std::nullopt;
}

void JavaClassHelper::ReportFailure(const std::string& methodName, const std::string& reason) {
    eng::Log::Error("JNI Call Error: '{}': {}", methodName, reason);
}
