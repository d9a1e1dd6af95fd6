// QoUtils's configuration getters: the active configuration's values read as the getter's type, from their text.
#include "sdk/qo_log_text.h"
#include "sdk/qo_utils.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// A value's text as the configuration's readers see it: a string as it stands, a bool as "True" or "False",
// null as nothing, anything else as its compact JSON.
std::string TextOf(const eng::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_null()) return {};
    return value.dump();
}

std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void Refuse(const std::string& key, const std::string& text, std::string_view expected) {
    throw QoConfigValueError(fmt::format("configuration value '{}' is '{}', which is not {}", key,
                                         QoLogText::ValueFor(key, text), expected));
}

bool ParseBool(const std::string& key, const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    const std::string_view trimmed = Trimmed(text);
    if (EqualsIgnoringCase(trimmed, "true")) return true;
    if (EqualsIgnoringCase(trimmed, "false")) return false;
    Refuse(key, text, "a boolean");
}

// A whole or a decimal number in the invariant format: optional sign, no thousands separators, no spaces inside.
template <class T>
T ParseNumber(const std::string& key, const std::string& text, std::string_view expected) {
    std::string_view trimmed = Trimmed(text);
    if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
    T value{};
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || stop != end) Refuse(key, text, expected);
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) Refuse(key, text, expected);
    }
    return value;
}

// The value of a present key, or null when the key is absent (or there is no configuration).
const eng::Json* Find(const std::string& key) {
    if (!QoUtils::checkConfigHashKey(key)) return nullptr;
    return &(*QoUtils::configJsonData)[key];
}

void LogPresent(const std::string& key, const std::string& result) {
    QoUtils::showLog("服务器包含字段: " + key + "，返回值: " + QoLogText::ValueFor(key, result));
}

void LogAbsent(const std::string& key) {
    QoUtils::showLog("配置中没有" + key + "参数！");
}

}  // namespace

bool QoUtils::getConfigBooleanValue(const std::string& key, bool defaultValue) {
    if (!openAd) return defaultValue;
    const eng::Json* value = Find(key);
    if (!value) {
        LogAbsent(key);
        return defaultValue;
    }
    const bool result = ParseBool(key, TextOf(*value));
    LogPresent(key, result ? "True" : "False");
    return result;
}

int QoUtils::getConfigIntValue(const std::string& key, int defaultValue) {
    if (!openAd) return defaultValue;
    const eng::Json* value = Find(key);
    if (!value) {
        LogAbsent(key);
        return defaultValue;
    }
    const int result = ParseNumber<int>(key, TextOf(*value), "a 32-bit whole number");
    LogPresent(key, std::to_string(result));
    return result;
}

float QoUtils::getConfigFloatValue(const std::string& key, float defaultValue) {
    if (!openAd) return defaultValue;
    const eng::Json* value = Find(key);
    if (!value) {
        LogAbsent(key);
        return defaultValue;
    }
    const float result = ParseNumber<float>(key, TextOf(*value), "a number");
    LogPresent(key, fmt::format("{}", result));
    return result;
}

std::string QoUtils::getConfigStrValue(const std::string& key, const std::string& defaultValue) {
    if (!openAd) return defaultValue;
    const eng::Json* value = Find(key);
    if (!value) {
        showLog("服务器不包含字段: " + key + "，返回本地默认值: " + QoLogText::ValueFor(key, defaultValue));
        return defaultValue;
    }
    std::string result = TextOf(*value);
    LogPresent(key, result);
    return result;
}

eng::Json QoUtils::getConfigJsonArryValue(const std::string& key) {
    if (!openAd) return {};
    const eng::Json* value = Find(key);
    if (!value) {
        LogAbsent(key);
        return {};
    }
    LogPresent(key, value->is_structured() ? QoLogText::MaskedJson(*value) : TextOf(*value));
    return *value;
}
