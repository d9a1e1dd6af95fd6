#pragma once
// Deployment settings: values that are not game data (server addresses, keys, stand-in answers), looked up by
// stable dotted names such as "sdk.main_url". They come in layers: each JSON file loaded overrides the ones
// before it, and Override (the command line's --setting) beats every file, whenever it was loaded.
//
// Values are kept as text and converted by the getters. A key whose last segment is password, salt, iv, key or
// secret is a secret: no log message ever shows its value.
//
// Settings::Current() is the instance the game reads. Change it on the main thread during start-up only; after
// that, reading from other threads is safe.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class Settings {
public:
    static Settings& Current();

    // Loads one JSON layer. Nested objects flatten to dotted names ({"sdk": {"main_url": "x"}} gives
    // "sdk.main_url"); values are strings, numbers or bools. A missing file loads nothing and succeeds. A file that
    // cannot be read or parsed, or holds another kind of value, loads nothing and fails with an error naming the
    // file and the position or key.
    [[nodiscard]] bool LoadLayer(const std::filesystem::path& file, std::string* error);
    // Sets a value above every layer, loaded before or after.
    void Override(std::string_view key, std::string_view value);
    // Forgets every layer and override.
    void Clear();

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // "true"/"false"/"1"/"0" in any case; other text gives the fallback and a warning naming the key.
    bool GetBool(std::string_view key, bool fallback) const;
    // A whole number (a fraction or other text gives the fallback and a warning naming the key).
    int GetInt(std::string_view key, int fallback) const;
    // A decimal number, locale-independent (other text gives the fallback and a warning naming the key).
    double GetFloat(std::string_view key, double fallback) const;

    static bool IsSecret(std::string_view key);
    // $XDG_CONFIG_HOME/parkour/settings.json, else ~/.config/parkour/settings.json; empty when neither variable
    // is set.
    static std::filesystem::path UserConfigPath();

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    const std::string* Find(std::string_view key) const;
    void WarnInvalid(std::string_view key, const std::string& value, std::string_view expected) const;

    Values m_layers;
    Values m_overrides;
};

}  // namespace eng
