#pragma once
// Small text helpers shared by the readers of command lines, settings, scripts, configs and tables.
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace eng {

// ASCII letters compared without regard to case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Without leading and trailing white space (spaces, tabs, line ends).
std::string_view TrimSpace(std::string_view text);

// The number the whole of `text` spells (no white space, no leading '+'), or nothing; floating-point values must
// be finite.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    T value{};
    if (text.empty()) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace eng
