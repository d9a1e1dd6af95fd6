#pragma once
// QoAdJson: how the ad side of the SDK reads the texts of JSON values: the host's reward result ("code") and the
// placement records of "ad_location_configs". A value's text is what it reads as: a string's own characters, a
// number's or a boolean's JSON text. Every reader answers nothing when the text does not parse.
#include "engine/core/json_reader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace QoAdJson {

// The value's text: a string unchanged, anything else as JSON text.
std::string Text(const eng::Json& value);
// A 32-bit whole number: an integer within range, or a string of an optional sign and digits only.
std::optional<std::int32_t> ReadInt32(const eng::Json& value);
// true or false, or a string "true" / "false" in any letter case.
std::optional<bool> ReadBool(const eng::Json& value);
// A number, or a string that is a decimal number in full ("1.5", "-2", "3e2").
std::optional<float> ReadFloat(const eng::Json& value);

}  // namespace QoAdJson
