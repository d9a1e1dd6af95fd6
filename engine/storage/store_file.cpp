/*
 * Loads and saves a store's JSON file so that damage costs the values but not the file. On
 * opening, the whole text goes to the caller's parser, which can use ReadStoreObject to walk the
 * members and ReadStoreScalar to turn a value into an int, float or string. Problems travel back
 * as optional strings, empty meaning success. A refused text gets the file renamed, so a later
 * save writes to a free path.
 */
#include "engine/storage/store_file.h"

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace eng {
namespace {

// The whole text of `file`: nothing and no error when it does not exist; the reason when it can not be read.
std::optional<std::string> ReadWhole(const std::filesystem::path& file, std::optional<std::string>* text) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // A missing file can set ec as well, so that code passes through to the exists check; any
    // other error, such as denied access, is reported.
    if (ec && ec != std::errc::no_such_file_or_directory) return ec.message();
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) return "it could not be opened for reading";
    std::string content(std::istreambuf_iterator<char>(stream), {});
    if (stream.bad()) return "it could not be read";
    *text = std::move(content);
    return std::nullopt;
}

// A rename can replace an existing file, so a second corrupt file within the same second needs
// another name to keep the first. A failing existence check counts as free, which ends the loop.
std::filesystem::path FreeCorruptName(const std::filesystem::path& file) {
    const std::string base = fmt::format("{}.corrupt-{}", file.string(), static_cast<long long>(std::time(nullptr)));
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) candidate = fmt::format("{}-{}", base, n);
    return candidate;
}

std::string Capitalized(std::string_view word) {
    std::string text(word);
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

bool OpenStoreFile(const std::filesystem::path& file, StoreNames names, const StoreParser& parse, std::string* error) {
    auto fail = [&](const std::string& reason) {
        const std::string message = fmt::format("Can not open {} file '{}': {}", names.file, file.string(), reason);
        Log::Error("{}", message);
        if (error) *error = message;
        return false;
    };
    RemoveLeftoverTemporaries(file);
    std::optional<std::string> text;
    if (const auto unreadable = ReadWhole(file, &text)) return fail(*unreadable);
    if (!text) return true;
    const auto problem = parse(*text);
    if (!problem) return true;

    const std::filesystem::path aside = FreeCorruptName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    // The damaged file is still at its path here, so reporting success would let the next save
    // replace it.
    if (ec) {
        return fail(fmt::format("{}, and moving it aside to '{}' failed: {}", *problem, aside.string(), ec.message()));
    }
    Log::Error("{} file '{}' is corrupt ({}); moved it to '{}' and started with no {}.", Capitalized(names.file),
               file.string(), *problem, aside.string(), names.contents);
    return true;
}

std::optional<std::string> ReadStoreObject(const std::string& text, const std::filesystem::path& file,
                                           const StoreMemberReader& read) {
    const std::string fileName = file.string();
    Json document;
    JsonLines lines;
    std::string error;
    if (!ParseJson(text, fileName, document, error, &lines)) return error;
    if (!document.is_object()) return fmt::format("{}: its top level is not a JSON object", fileName);
    for (const auto& [name, value] : document.items()) {
        // Members before a refused one have already been handed over, so a reader that must keep
        // nothing on failure has to collect them elsewhere first.
        if (auto problem = read(name, value, JsonPlace(fileName, lines.LineOfKey(document, name)))) return problem;
    }
    return std::nullopt;
}

// The JSON spelling picks the type: 3 becomes an int, 3.0 a float, and true is refused. *out is
// written only on success.
std::optional<std::string> ReadStoreScalar(const std::string& name, const Json& value, const std::string& place,
                                           std::string_view kind, std::string_view types, StoreScalar* out) {
    if (value.is_number_integer()) {
        const auto number = JsonIntValue(value);
        if (!number) return fmt::format("{}: {} '{}' is an integer outside the int range", place, kind, name);
        *out = *number;
    } else if (value.is_number_float()) {
        const auto number = JsonFloatValue(value);
        if (!number) return fmt::format("{}: {} '{}' is a number outside the float range", place, kind, name);
        *out = *number;
    } else if (value.is_string()) {
        *out = value.get<std::string>();
    } else {
        return fmt::format("{}: {} '{}' is a {}, not {}", place, kind, name, value.type_name(), types);
    }
    return std::nullopt;
}

bool SaveStoreFile(const std::filesystem::path& file, StoreNames names, const nlohmann::json& document) {
    // The default error handler would throw on invalid UTF-8; replace keeps the save going. The
    // false leaves non-ASCII characters unescaped.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (!WriteFileAtomically(file, text, &error)) {
        Log::Error("Can not save {}: {}", names.contents, error);
        return false;
    }
    return true;
}

std::optional<int> JsonIntValue(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would be -1 and pass the range check.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) return std::nullopt;
    return static_cast<int>(value.get<std::int64_t>());
}

std::optional<float> JsonFloatValue(const Json& value) {
    if (!value.is_number_float()) return std::nullopt;
    // 1e39 becomes infinity and is refused; 1e-50 rounds to 0 and is taken.
    const float number = static_cast<float>(value.get<double>());
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

double FloatForJson(float value) {
    // Going through text gives the double nearest to the short decimal instead of the widened
    // float. For 1.0f the text is "1", but the result is still a double and is saved as 1.0, so it
    // reads back as a float.
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

}  // namespace eng
