#pragma once
// eng::HostValue: one argument of a static call on the phone host's bridge. The host's methods take whole
// numbers (32 and 64 bits), floats and texts, in the order the method lists them.
#include <cstdint>
#include <string>
#include <variant>

namespace eng {

using HostValue = std::variant<std::int32_t, float, std::int64_t, std::string>;

// The value as text ("12", "1.5", "abc"), for the stand-in's record and for messages.
std::string HostValueText(const HostValue& value);

}  // namespace eng
