#pragma once
// eng::PreferenceStore: a small persistent key-value store of ints, floats and strings, kept in one JSON file
// that is replaced atomically on every Save. The SDK keeps its own values here, apart from the game's settings
// store, so the two never overwrite each other.
//
// The process's store (Shared) lives in `<save dir>/sdk_preferences.json`, the save dir being
// Application::PersistentDataPath(); it is opened at its first use and opened anew when the save dir changes.
//
// File form: one JSON object, keys sorted; an int is a JSON integer, a float a JSON number with a fraction or an
// exponent ("2.0"), a string a JSON string. A file that is not such an object is corrupt: it is renamed to
// "<file>.corrupt-<unix time>" (with "-2", "-3", ... when taken), an error naming both files is logged, and the
// store starts empty, so the damaged data is kept for inspection and never silently overwritten.
//
// Reading a key that holds another type answers the default, with a warning naming the key. Main thread only.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class PreferenceStore {
public:
    // The file name of the process's store inside the save dir.
    static constexpr std::string_view kFileName = "sdk_preferences.json";

    // The process's store, opened (see Open) in the current save dir at its first use after the save dir
    // changed. The reference is good until CloseShared or the next call that sees another save dir.
    static PreferenceStore& Shared();
    // Forgets the process's store; the next Shared opens the file again, as a restarted program would.
    static void CloseShared();

    // Loads `file`; a missing file is an empty store. A corrupt file is moved aside (see above) and the store
    // starts empty, still a success. Fails, with *error set and logged, only when the file can not be read or
    // moved aside; the store is then closed and Save refuses, so the file is never overwritten.
    [[nodiscard]] bool Open(const std::filesystem::path& file, std::string* error);
    bool IsOpen() const { return m_open; }
    const std::filesystem::path& FilePath() const { return m_file; }

    // Writes every value atomically. False, with an error logged, when closed or when the write fails; the file
    // then keeps its previous content.
    bool Save();

    bool HasKey(std::string_view key) const;
    // The stored value, or `defaultValue` when the key holds none or holds another type.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string defaultValue) const;
    void SetInt(std::string_view key, int value);
    // A NaN or infinite value is refused with an error (JSON can not hold it); the key keeps its value.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Why `text` is not a usable store (naming the file); nullopt after replacing *values by its content (which
    // is left alone on a refusal).
    static std::optional<std::string> Parse(const std::string& text, const std::filesystem::path& file, Values* values);
    const Value* Find(std::string_view key, const char* wanted) const;
    void Set(std::string_view key, Value value);

    std::filesystem::path m_file;
    bool m_open = false;
    Values m_values;
};

}  // namespace eng
