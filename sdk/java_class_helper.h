#pragma once
// JavaClassHelper: the SDK's guarded way to the host app's bridge class (QoConstant::JniClassName). The class
// handle is made on first use and kept in Instance; a failure to make it, or a failed call, is caught and written
// as "JNI Call Error" to the engine's error log, so the caller goes on (CallStatic<T> then answers T's default).
// Outside Android there is no host, so every call fails that way.
//
// Results: the host answers in text; CallStatic<T> gives it as a std::string or parses it as a number or bool
// (a text that does not parse counts as a failed call).
#include "engine/host/host_class.h"
#include "engine/host/host_value.h"

#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class JavaClassHelper {
public:
    // The bridge class's handle once a call has made it.
    static inline std::optional<eng::HostClass> Instance;

    static void CallStatic(const std::string& methodName, std::initializer_list<eng::HostValue> args = {});

    template <class T>
    static T CallStatic(const std::string& methodName, std::initializer_list<eng::HostValue> args = {}) {
        std::optional<std::string> text = CallForText(methodName, std::vector<eng::HostValue>(args));
        if (!text) return T{};
        if constexpr (std::is_same_v<T, std::string>) {
            return *text;
        } else {
            std::optional<T> value = Parse<T>(*text);
            if (!value) {
                ReportFailure(methodName, "answered something that is not a " + std::string(TypeWord<T>()));
                return T{};
            }
            return *value;
        }
    }

    // Forgets the handle; for tests and a program that starts over.
    static void Reset() { Instance.reset(); }

private:
    // The call's text, or nothing after a failure (logged).
    static std::optional<std::string> CallForText(const std::string& methodName,
                                                  const std::vector<eng::HostValue>& args);
    // "JNI Call Error: '<method>' <what>" to the error log.
    static void ReportFailure(const std::string& methodName, const std::string& what);

    template <class T>
    static std::optional<T> Parse(const std::string& text);
    template <class T>
    static const char* TypeWord();
};

template <class T>
std::optional<T> JavaClassHelper::Parse(const std::string& text) {
    if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
        return std::nullopt;
    } else {
        static_assert(std::is_arithmetic_v<T>, "CallStatic<T> answers a std::string, a bool or a number");
        T value{};
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
        return value;
    }
}

template <class T>
const char* JavaClassHelper::TypeWord() {
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_integral_v<T>) {
        return "whole number";
    } else {
        return "number";
    }
}
