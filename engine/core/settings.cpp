/*
 * Keeps settings as text under dotted keys in two maps, one merged from the loaded JSON files and
 * one for overrides. LoadLayer flattens a whole file into a temporary map and merges it only on
 * success, so a later file replaces just the keys it names. The getters go through Find, which
 * asks the overrides first, then convert the text or fall back to the caller's default. The maps
 * carry no lock of their own, and messages that print a value pass it through Shown, which masks
 * secrets.
 */
#include "engine/core/settings.h"

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eng {
namespace {

// How a log line shows a setting's value.
std::string Shown(std::string_view key, std::string_view value) {
    if (Settings::IsSecret(key)) return "(hidden)";
    return fmt::format("'{}'", value);
}

using FlatValues = std::map<std::string, std::string, std::less<>>;

// Flattens `node` into `out` under `prefix`; returns an error naming the line and the key, or an empty string.
std::string Flatten(const Json& node, const std::string& prefix, const JsonLines& lines, FlatValues& out) {
    // Nested names join with dots: {"a": {"b": 1.5}} reaches the number with key "a.b" and stores
    // the text "1.5". An empty object stores nothing, and if two spellings give the same key, the
    // one visited last wins.
    for (const auto& [name, value] : node.items()) {
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        switch (value.type()) {
            case Json::value_t::object: {
                std::string error = Flatten(value, key, lines, out);
                if (!error.empty()) return error;
                break;
            }
            case Json::value_t::string:
                out[key] = value.get<std::string>();
                break;
            case Json::value_t::boolean:
                out[key] = value.get<bool>() ? "true" : "false";
                break;
            case Json::value_t::number_integer:
            case Json::value_t::number_unsigned:
            case Json::value_t::number_float:
                // dump() writes the number as JSON text, so a JSON 1 becomes "1", which GetBool
                // accepts as true.
                out[key] = value.dump();
                break;
            default:
                // Null and arrays end up here and stop the walk. Entries already written to `out`
                // stay there, so the caller must discard it.
                return fmt::format("{}: '{}' must be a string, number or bool, got {}", lines.LineOfKey(node, name),
                                   key, value.type_name());
        }
    }
    return {};
}

}  // namespace

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

bool Settings::LoadLayer(const std::filesystem::path& file, std::string* error) {
    // The error text is optional: with a null pointer the load still returns false.
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Log::Debug("settings: no file at {}", file.string());
        return true;
    }
    Json root;
    JsonLines lines;
    if (std::string message; !ReadJsonFile(file, root, message, &lines)) return fail(std::move(message));
    if (!root.is_object()) {
        return fail(fmt::format("{}: expected a JSON object at the top, got {}", file.string(), root.type_name()));
    }
    Values loaded;
    if (std::string message = Flatten(root, "", lines, loaded); !message.empty()) {
        return fail(fmt::format("{}:{}", file.string(), message));
    }
    // Only the values are moved out; the map nodes stay, so loaded.size() below still gives the
    // full count.
    for (auto& [key, value] : loaded) m_layers.insert_or_assign(key, std::move(value));
    Log::Info("settings: {} values from {}", loaded.size(), file.string());
    return true;
}

void Settings::Override(std::string_view key, std::string_view value) {
    m_overrides.insert_or_assign(std::string(key), std::string(value));
    Log::Info("settings: {} = {} (override)", key, Shown(key, value));
}

void Settings::Clear() {
    m_layers.clear();
    m_overrides.clear();
}

const std::string* Settings::Find(std::string_view key) const {
    // The returned pointer aims into the map entry itself: it stays good until Clear erases the
    // entry, and a new value assigned to the same key shows through it.
    if (auto it = m_overrides.find(key); it != m_overrides.end()) return &it->second;
    if (auto it = m_layers.find(key); it != m_layers.end()) return &it->second;
    return nullptr;
}

bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find(key);
    return value ? *value : std::string(fallback);
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const std::string* value = Find(key);
    if (!value) return fallback;
    if (EqualsIgnoreCase(*value, "true") || *value == "1") return true;
    if (EqualsIgnoreCase(*value, "false") || *value == "0") return false;
    WarnInvalid(key, *value, "true, false, 1 or 0");
    return fallback;
}

int Settings::GetInt(std::string_view key, int fallback) const {
    const std::string* value = Find(key);
    if (!value) return fallback;
    // The empty optional tells a parse failure from a real zero, so a stored "0" is returned as 0
    // and not replaced by the fallback.
    const std::optional<int> number = ParseNumber<int>(*value);
    if (!number) {
        WarnInvalid(key, *value, "a whole number");
        return fallback;
    }
    return *number;
}

double Settings::GetFloat(std::string_view key, double fallback) const {
    const std::string* value = Find(key);
    if (!value) return fallback;
    const std::optional<double> number = ParseNumber<double>(*value);
    if (!number) {
        WarnInvalid(key, *value, "a number");
        return fallback;
    }
    return *number;
}

void Settings::WarnInvalid(std::string_view key, const std::string& value, std::string_view expected) const {
    Log::Warn("settings: {} is {}, expected {}; using the default", key, Shown(key, value), expected);
}

bool Settings::IsSecret(std::string_view key) {
    constexpr std::array<std::string_view, 5> kSecretNames = {"password", "salt", "iv", "key", "secret"};
    // Only the last segment is compared, and as a whole: "sdk.iv" is tested as "iv", "iv.size" as
    // "size", and a key without a dot in full.
    const auto dot = key.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? key : key.substr(dot + 1);
    return std::ranges::any_of(kSecretNames, [last](std::string_view name) { return EqualsIgnoreCase(last, name); });
}

std::filesystem::path Settings::UserConfigPath() {
    const std::filesystem::path relative = std::filesystem::path("parkour") / "settings.json";
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && std::filesystem::path(config).is_absolute()) {
        return std::filesystem::path(config) / relative;
    }
    // An empty HOME counts as unset; otherwise the result would be a path relative to the working
    // directory.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".config" / relative;
    }
    return {};
}

}  // namespace eng
