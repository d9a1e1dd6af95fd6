#pragma once
// The game's text in the current language: a dictionary of raw strings by key, filled from dictionary assets
// through a replaceable parsing helper, and read back with optional "{0}"-style arguments.
#include "framework/core/resource_manager.h"
#include "framework/core/user_data.h"

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Languages by name. Save a language by LanguageName, not by number, so the list can grow.
enum class Language {
    Unspecified,
    Afrikaans,
    Albanian,
    Arabic,
    Armenian,
    Basque,
    Belarusian,
    Bengali,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Filipino,
    Finnish,
    French,
    Georgian,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Kazakh,
    Korean,
    Latvian,
    Lithuanian,
    Malay,
    Norwegian,
    Persian,
    Polish,
    PortugueseBrazil,
    PortuguesePortugal,
    Romanian,
    Russian,
    Serbian,
    Slovak,
    Slovenian,
    Spanish,
    Swahili,
    Swedish,
    Tamil,
    Thai,
    Turkish,
    Ukrainian,
    Urdu,
    Vietnamese,
};

// The enumerator's name ("ChineseSimplified"); empty for a value outside the list.
std::string_view LanguageName(Language language);
// The language with exactly this enumerator name.
std::optional<Language> LanguageFromName(std::string_view name);
// The language of a POSIX locale name ("en_US.UTF-8", "zh_TW", "pt_BR"); Unspecified for "C", "POSIX" and
// languages not in the list.
Language LanguageFromLocaleName(std::string_view locale);

class LocalizationManager;

// Turns a dictionary asset into raw strings. The default text form: lines by the data-table text rules, tab
// cells, cell 1 the key and cell 3 the value. The default bytes form: repeated pairs of 7-bit-length-prefixed
// strings, key then value. Returning false fails the read; the manager then removes whatever this parse added.
class LocalizationHelperBase {
public:
    virtual ~LocalizationHelperBase();
    virtual bool ParseData(LocalizationManager& manager, std::string_view dictionaryString, const UserData& userData);
    virtual bool ParseData(LocalizationManager& manager, std::span<const std::uint8_t> bytes,
                           const UserData& userData);

    // Why the last parse failed ("line 7: ..."), cleared by the call. For the manager.
    std::string TakeParseError();

protected:
    void SetParseError(std::string detail) { m_parseError = std::move(detail); }

private:
    std::string m_parseError;
};

class LocalizationManager {
public:
    // `resources` must outlive this manager. The language starts as SystemLanguage(), or English when the
    // system names no known language.
    explicit LocalizationManager(ResourceManager& resources);
    // Reads through whatever `resources` gives at each read; a read with none fails at once.
    explicit LocalizationManager(ResourceSource resources);
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    fw::Language Language() const { return m_language; }
    // Unspecified is refused with the error log "Language is invalid." and leaves the language unchanged.
    void SetLanguage(fw::Language language);
    // From LANGUAGE, LC_ALL, LC_MESSAGES and LANG, the first that names a known language; else Unspecified.
    static fw::Language SystemLanguage();

    // Null is refused with an error log.
    void SetHelper(std::unique_ptr<LocalizationHelperBase> helper);

    // Loads a dictionary asset (".bytes" in the bytes form, anything else as text) and hands it to the helper;
    // callbacks run during a later ResourceManager::Update.
    void ReadData(std::string assetName, int priority, UserData userData, ReadDataCallbacks callbacks);

    // False for an empty key or one already present.
    bool AddRawString(std::string key, std::string value);
    bool HasRawString(std::string_view key) const;
    // Empty when absent.
    std::string GetRawString(std::string_view key) const;
    // The raw string, or "<NoKey>" followed by the key when absent.
    std::string GetString(std::string_view key) const;
    // The raw string with fmt-style placeholders ("{0}", "{1}") filled from args. A string that fails to format
    // comes back raw, with a warning naming the key.
    template <class... Args>
    std::string GetString(std::string_view key, Args&&... args) const {
        const std::string* raw = Find(key);
        if (!raw) return MissingString(key);
        try {
            return fmt::format(fmt::runtime(*raw), std::forward<Args>(args)...);
        } catch (const fmt::format_error& e) {
            return FormatFailed(key, *raw, e.what());
        }
    }
    bool RemoveRawString(std::string_view key);
    void RemoveAllRawStrings();
    int Count() const { return static_cast<int>(m_strings.size()); }

private:
    const std::string* Find(std::string_view key) const;
    static std::string MissingString(std::string_view key);
    static std::string FormatFailed(std::string_view key, const std::string& raw, const char* reason);
    bool Parse(std::string_view content, bool isBytes, const UserData& userData, std::string_view source,
               std::string* error);

    ResourceSource m_resources;
    fw::Language m_language;
    std::unique_ptr<LocalizationHelperBase> m_helper;
    std::map<std::string, std::string, std::less<>> m_strings;
    // Keys added while a helper parses, so a failed parse can take them back out.
    std::vector<std::string>* m_parseRecord = nullptr;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fw
