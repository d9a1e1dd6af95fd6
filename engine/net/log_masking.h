#pragma once
// Text from outside (server replies, configuration) made safe for a log line: the values of identifying keys
// are masked and control characters escaped, so a log never carries a user id and a reply can not forge lines.
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// The keys whose values MaskForLog hides by default.
inline constexpr std::array<std::string_view, 3> kMaskedLogKeys = {"uid", "uuid", "app_id"};

// `text` with the value of each of `keys` replaced by "***", where it appears as a JSON member ("uid": 12,
// "uid":"x") or a form or query field (uid=12); a key matches whole, so "kd_app_id" is not "app_id". Control
// characters (below 0x20 and 0x7f) come out as \n, \r, \t or \xNN.
std::string MaskForLog(std::string_view text, std::span<const std::string_view> keys = kMaskedLogKeys);

}  // namespace eng
