#pragma once
// The player's settings: typed values by name, kept in one JSON file that is replaced atomically on Save, so a
// crash never leaves it half-written. A corrupt file is moved aside and reported, never silently overwritten.
//
// Values are bool, int, float or string, and keep their type in the file. Reading a value as another type
// converts int<->float and bool<->int; any other mismatch gives the default with a warning naming the key.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fw {

class SettingStore {
public:
    // Loads `file`; a missing file is an empty store. A file that is not a JSON object of bool/int/float/string
    // values is renamed to "<file>.corrupt-<unix time>", an error naming it is logged, and the store starts empty
    // (still a success). Fails, with *error set, only when the file can not be read or moved aside; the store is
    // then closed and Save refuses, so the file is never overwritten. Also deletes the temporaries that crashed
    // Saves left behind (RemoveLeftoverTemporaries: a live writer's stay).
    [[nodiscard]] bool Open(const std::filesystem::path& file, std::string* error);
    bool IsOpen() const { return m_open; }
    const std::filesystem::path& FilePath() const { return m_file; }

    // Writes every setting atomically, keys in sorted order. False (with an error log) when closed or when the
    // write fails; the file then keeps its previous content.
    bool Save();

    bool HasSetting(std::string_view name) const;
    bool RemoveSetting(std::string_view name);
    void RemoveAllSettings();
    int Count() const { return static_cast<int>(m_values.size()); }
    // Sorted.
    std::vector<std::string> GetAllSettingNames() const;

    bool GetBool(std::string_view name, bool defaultValue = false) const;
    void SetBool(std::string_view name, bool value);
    int GetInt(std::string_view name, int defaultValue = 0) const;
    void SetInt(std::string_view name, int value);
    float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    std::string GetString(std::string_view name, std::string defaultValue = "") const;
    void SetString(std::string_view name, std::string value);

private:
    using Value = std::variant<bool, int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Why the text of `file` is not a usable store, starting with the file and, where known, the line; or nullopt
    // after replacing *values by its content (left alone on a refusal).
    static std::optional<std::string> ParseStoreText(const std::string& text, const std::filesystem::path& file,
                                                     Values* values);
    const Value* Find(std::string_view name) const;
    void Set(std::string_view name, Value value);

    std::filesystem::path m_file;
    bool m_open = false;
    Values m_values;
};

}  // namespace fw
