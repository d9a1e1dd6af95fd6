// QoUtils's configuration getters: the active configuration's values read as the getter's type, from their text.
#include "sdk/qo_ad_json.h"
#include "sdk/qo_log_text.h"
#include "sdk/qo_utils.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace {

// A value's text as the configuration's readers see it: a string as it stands, a bool as "True" or "False",
// null as nothing, anything else as its compact JSON.
std::string TextOf(const eng::Json& value) {
    // Strings are taken before dump(), which would wrap them in quotes: the string "12" and the
    // number 12 both read as 12. An object comes out like {"a":1}.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_null()) return {};
    return value.dump();
}

// The value passes through ValueFor with its key, because the exception's text may end up in a
// log. For a key `k` holding abc, the integer getter's message reads: configuration value 'k' is
// 'abc', which is not a 32-bit whole number.
[[noreturn]] void Refuse(const std::string& key, const eng::Json& value, std::string_view expected) {
    throw QoConfigValueError(fmt::format("configuration value '{}' is '{}', which is not {}", key,
                                         QoLogText::ValueFor(key, TextOf(value)), expected));
}

template <class T>
T Read(const std::string& key, const eng::Json& value, std::optional<T> (*reader)(const eng::Json&),
       std::string_view expected) {
    // An empty optional means the text did not parse. That throws rather than falling back, so a
    // getter's default stands only for an absent key or the switch being off, never for a
    // malformed value.
    const std::optional<T> result = reader(value);
    if (!result) Refuse(key, value, expected);
    return *result;
}

// The value of a present key, or null when the key is absent (or there is no configuration).
const eng::Json* Find(const std::string& key) {
    // This test has to come first: it covers the missing configuration, which the next line
    // dereferences, and the missing key, which operator[] would otherwise insert as null.
    if (!QoUtils::checkConfigHashKey(key)) return nullptr;
    // The pointer leads into the live configuration and dies with it, so use it within the
    // getter's own call and do not store it.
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
    // The switch is tested before the lookup, so in the closed-ads mode nothing is parsed, logged
    // or thrown.
    if (!openAd) return defaultValue;
    const eng::Json* value = Find(key);
    if (!value) {
        LogAbsent(key);
        return defaultValue;
    }
    // Read may throw, so the success line is logged only after it has returned. A key that is
    // present with a null value also comes here and does not get the default.
    const bool result = Read<bool>(key, *value, &QoAdJson::ReadBool, "a boolean");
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
    const int result = Read<std::int32_t>(key, *value, &QoAdJson::ReadInt32, "a 32-bit whole number");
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
    const float result = Read<float>(key, *value, &QoAdJson::ReadFloat, "a number");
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
    // The text is taken directly and not through Read, so no value is refused with
    // QoConfigValueError: true becomes "True", an array its compact JSON, and a present null
    // becomes an empty string, not the default.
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
    // LogPresent masks by the outer key alone, so an object or array is first masked from within,
    // where it may hold a secret key of its own.
    LogPresent(key, value->is_structured() ? QoLogText::MaskedJson(*value) : TextOf(*value));
    // Returned by value: the caller gets a copy and can change it without altering the active
    // configuration.
    return *value;
}
