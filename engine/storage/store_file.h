#pragma once
// The file side of the stores that keep one JSON file each (the game's settings, the SDK's preferences): opening
// the file, putting a corrupt one aside, reading and saving its JSON object, and the number checks of their
// values. Both stores treat their file the same way, so a damaged file is never silently overwritten and always
// kept for inspection.
#include "engine/core/json_reader.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

// What a store calls itself in its messages: "settings" / "settings" or "preference" / "preferences".
struct StoreNames {
    std::string_view file;      // "<File> file '<path>' is corrupt"
    std::string_view contents;  // "started with no <contents>"
};

// Reads the text of the file and fills the store from it; returns why the text is no usable store (naming the
// file and, where known, the line), or nothing when it was filled.
using StoreParser = std::function<std::optional<std::string>(const std::string& text)>;

// Opens a store file: deletes the temporaries that crashed writes left behind (RemoveLeftoverTemporaries),
// reads the file and hands its text to `parse`; a missing file parses nothing. When `parse` refuses the text,
// the file is renamed to "<file>.corrupt-<unix time>" (with "-2", "-3", ... when taken), an error naming both
// files is logged, and the open still succeeds; `parse` must then have kept nothing of the text. False, with the
// failure logged and in *error, when the file can not be read or moved aside: the store must then stay closed.
[[nodiscard]] bool OpenStoreFile(const std::filesystem::path& file, StoreNames names, const StoreParser& parse,
                                 std::string* error);

// Reads one member of a store file: its name, its value and where it stands ("<file>:<line>:") for messages.
// Returns why the member is no usable value, or nothing after taking it.
using StoreMemberReader =
    std::function<std::optional<std::string>(const std::string& name, const Json& value, const std::string& place)>;

// Parses the text of `file` as one JSON object and hands each member to `read`, in file order. Returns why the
// text is no usable store (not JSON, not an object, or the first member `read` refuses), or nothing.
std::optional<std::string> ReadStoreObject(const std::string& text, const std::filesystem::path& file,
                                           const StoreMemberReader& read);

// Writes `document`, a JSON object of the store's values, to `file` atomically (WriteFileAtomically), indented
// and with its keys sorted; stray invalid UTF-8 in a string is saved as U+FFFD rather than losing the file. On
// failure logs "Can not save <contents>: ..." and returns false; the file then keeps its previous content.
bool SaveStoreFile(const std::filesystem::path& file, StoreNames names, const nlohmann::json& document);

// The values both stores hold alike: an int (a JSON integer), a float (a JSON number with a fraction or an
// exponent) or a string.
using StoreScalar = std::variant<int, float, std::string>;

// Reads the member `name` (at `place`) of a store file as a StoreScalar into *out. Returns why it is none: a
// number no int or float holds, or another JSON type. Messages call the member a `kind` ("setting") and name
// what the store takes, `types` ("a number or string").
std::optional<std::string> ReadStoreScalar(const std::string& name, const Json& value, const std::string& place,
                                           std::string_view kind, std::string_view types, StoreScalar* out);

// A JSON integer as an int; nothing when it is no integer or lies outside the int range.
std::optional<int> JsonIntValue(const Json& value);
// A JSON number with a fraction as a float; nothing when it is none or lies outside the float range (where it
// would become an infinity, which JSON can not hold, so the next save would corrupt the file).
std::optional<float> JsonFloatValue(const Json& value);
// The shortest decimal that reads back as the same float, so a file shows 0.1 rather than 0.10000000149.
double FloatForJson(float value);

}  // namespace eng
