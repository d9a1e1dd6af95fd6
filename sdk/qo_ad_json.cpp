/*
 * Reads configuration values that may come as JSON numbers and booleans or as text holding them.
 * The readers return nullopt for a value of the wrong kind or out of range instead of throwing or
 * clamping, and leave the fallback to the caller. Number texts go through ParseAll.
 */
#include "sdk/qo_ad_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

namespace QoAdJson {

namespace {
template <class T>
std::optional<T> ParseAll(std::string_view text) {
    // from_chars takes no leading '+', which the usual number texts allow.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and pass as -5.
        if (text.starts_with('-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" is read, while "12a" and "5.0" as an integer are
    // refused.
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" as floating-point texts.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}
}  // namespace

std::string Text(const eng::Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::optional<std::int32_t> ReadInt32(const eng::Json& value) {
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // int64 range would turn negative there. 3000000000 is refused here.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(n);
    }
    if (value.is_string()) return ParseAll<std::int32_t>(value.get<std::string>());
    return std::nullopt;
}

std::optional<bool> ReadBool(const eng::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_string()) return std::nullopt;
    std::string text = value.get<std::string>();
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<float> ReadFloat(const eng::Json& value) {
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return ParseAll<float>(value.get<std::string>());
    return std::nullopt;
}

}  // namespace QoAdJson
