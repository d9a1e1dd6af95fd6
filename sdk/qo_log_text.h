#pragma once
// QoLogText: how the SDK writes outside text (its configuration, the host's and the server's replies) into its
// logs. The values of the identifying keys "uid", "uuid" and "app_id" are replaced by "***" wherever they appear,
// and control characters are escaped (a newline as "\n", others as "\u00XX"), so a reply can neither show a
// user's identifiers nor forge log lines.
#include "engine/core/json_reader.h"

#include <string>
#include <string_view>

namespace QoLogText {

inline constexpr std::string_view kMask = "***";

// True for "uid", "uuid" and "app_id".
bool IsIdentifyingKey(std::string_view key);

// A document's compact JSON text with the identifying values masked at any depth.
std::string MaskedJson(const eng::Json& value);
// A text that may hold JSON: parsed and masked when it is JSON; otherwise each "key": value pair of an identifying
// key is masked in place. Control characters escaped either way.
std::string MaskedText(std::string_view text);
// One configuration value for the log: masked when its key identifies, else as MaskedText (a value that is
// JSON text has its own identifying values masked).
std::string ValueFor(std::string_view key, std::string_view text);
// Control characters escaped; the rest unchanged.
std::string Escaped(std::string_view text);

}  // namespace QoLogText
