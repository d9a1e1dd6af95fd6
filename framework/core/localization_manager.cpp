/*
 * Keeps a dictionary of localized strings and fills it from text or binary assets. ReadData
 * requests an asset through ReadDataAsset with a callback into Parse, which picks the helper's
 * ParseData overload for text or bytes; the helper adds its pairs through AddRawString. While a
 * parse runs, m_parseRecord collects the keys it adds, so that a failed asset can be taken out
 * again as a whole. The language is a separate setting: it starts from the environment's locale
 * variables, and changing it neither clears nor reloads strings.
 */
#include "framework/core/localization_manager.h"

#include "framework/core/binary_reader.h"
#include "framework/core/data_table.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"

#include <algorithm>
#include <iterator>
#include <cctype>
#include <cstdlib>

namespace fw {

namespace {

// Indexed by the enumerator's value.
constexpr std::string_view kLanguageNames[] = {
    "Unspecified", "Afrikaans", "Albanian", "Arabic", "Armenian", "Basque", "Belarusian",
    "Bengali", "Bulgarian", "Catalan", "ChineseSimplified", "ChineseTraditional", "Croatian", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Filipino", "Finnish", "French", "Georgian", "German", "Greek", "Hebrew", "Hindi",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Kazakh", "Korean", "Latvian", "Lithuanian",
    "Malay", "Norwegian", "Persian", "Polish", "PortugueseBrazil", "PortuguesePortugal", "Romanian", "Russian",
    "Serbian", "Slovak", "Slovenian", "Spanish", "Swahili", "Swedish", "Tamil", "Thai", "Turkish", "Ukrainian",
    "Urdu", "Vietnamese",
};
// Only the count is checked, so a new name must be put at its enumerator's position by hand, and
// Vietnamese has to stay the last enumerator.
static_assert(std::size(kLanguageNames) == static_cast<std::size_t>(Language::Vietnamese) + 1,
              "every Language needs its name, in enumerator order");

// Several codes may lead to one language: "nb", "nn" and "no" all give Norwegian.
struct LanguageCode {
    std::string_view code;
    Language language;
};

// ISO 639 codes; Chinese and Portuguese are told apart by region or script below.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", Language::Afrikaans},  {"sq", Language::Albanian},   {"ar", Language::Arabic},
    {"hy", Language::Armenian},   {"eu", Language::Basque},     {"be", Language::Belarusian},
    {"bn", Language::Bengali},    {"bg", Language::Bulgarian},  {"ca", Language::Catalan},
    {"hr", Language::Croatian},   {"cs", Language::Czech},      {"da", Language::Danish},
    {"nl", Language::Dutch},      {"en", Language::English},    {"et", Language::Estonian},
    {"fil", Language::Filipino},  {"tl", Language::Filipino},   {"fi", Language::Finnish},
    {"fr", Language::French},     {"ka", Language::Georgian},   {"de", Language::German},
    {"el", Language::Greek},      {"he", Language::Hebrew},     {"iw", Language::Hebrew},
    {"hi", Language::Hindi},      {"hu", Language::Hungarian},  {"is", Language::Icelandic},
    {"id", Language::Indonesian}, {"in", Language::Indonesian}, {"it", Language::Italian},
    {"ja", Language::Japanese},   {"kk", Language::Kazakh},     {"ko", Language::Korean},
    {"lv", Language::Latvian},    {"lt", Language::Lithuanian}, {"ms", Language::Malay},
    {"nb", Language::Norwegian},  {"nn", Language::Norwegian},  {"no", Language::Norwegian},
    {"fa", Language::Persian},    {"pl", Language::Polish},     {"ro", Language::Romanian},
    {"ru", Language::Russian},    {"sr", Language::Serbian},    {"sk", Language::Slovak},
    {"sl", Language::Slovenian},  {"es", Language::Spanish},    {"sw", Language::Swahili},
    {"sv", Language::Swedish},    {"ta", Language::Tamil},      {"th", Language::Thai},
    {"tr", Language::Turkish},    {"uk", Language::Ukrainian},  {"ur", Language::Urdu},
    {"vi", Language::Vietnamese},
};

std::string Lowercase(std::string_view text) {
    std::string result(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

std::string_view LanguageName(Language language) {
    // A negative value converts to a huge index, so the one upper bound check covers both ends;
    // out of range gives an empty view, which SetLanguage relies on to refuse bad values.
    const auto index = static_cast<std::size_t>(language);
    return index < std::size(kLanguageNames) ? kLanguageNames[index] : std::string_view();
}

// The match is exact and case-sensitive: "english" gives nullopt, while "Unspecified" is a listed
// name and gives Language::Unspecified.
std::optional<Language> LanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kLanguageNames); ++i) {
        if (kLanguageNames[i] == name) return static_cast<Language>(i);
    }
    return std::nullopt;
}

// Cuts the encoding and modifier, then splits on '_' or '-' into lowercase parts. "pt_BR.UTF-8"
// becomes "pt" and "br" and gives PortugueseBrazil; "C" matches no code and gives Unspecified.
Language LanguageFromLocaleName(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With <= an empty locale still yields one empty part, so parts.front() below has an element
    // to refer to.
    while (start <= locale.size()) {
        const std::size_t end = std::min(locale.find_first_of("_-", start), locale.size());
        parts.push_back(Lowercase(locale.substr(start, end - start)));
        start = end + 1;
    }
    const std::string& code = parts.front();
    auto hasPart = [&](std::string_view part) {
        // The search skips the first part, which is the language code and must not count as a
        // region or script.
        return std::find(parts.begin() + 1, parts.end(), part) != parts.end();
    };
    if (code == "zh") {
        if (hasPart("hant") || hasPart("tw") || hasPart("hk") || hasPart("mo")) return Language::ChineseTraditional;
        return Language::ChineseSimplified;
    }
    if (code == "pt") return hasPart("br") ? Language::PortugueseBrazil : Language::PortuguesePortugal;
    for (const LanguageCode& entry : kLanguageCodes) {
        if (entry.code == code) return entry.language;
    }
    return Language::Unspecified;
}

LocalizationHelperBase::~LocalizationHelperBase() = default;

// Moves the message out and clears the member, since a moved-from string has no specified content;
// a second call returns an empty string.
std::string LocalizationHelperBase::TakeParseError() {
    std::string detail = std::move(m_parseError);
    m_parseError.clear();
    return detail;
}

// Takes the key from cell 1 and the value from cell 3, counting from 0; cells 0 and 2 are not
// read. It stops at the first bad line and leaves the lines already added in place, because Parse
// does the rollback.
bool LocalizationHelperBase::ParseData(LocalizationManager& manager, std::string_view dictionaryString,
                                       const UserData&) {
    for (const DataTextLine& line : SplitDataTextLines(dictionaryString)) {
        const auto cells = SplitDataRowCells(line.text);
        if (cells.size() < 4) {
            SetParseError(fmt::format("line {}: expected at least 4 tab-separated cells, found {}", line.lineNumber,
                                      cells.size()));
            return false;
        }
        if (cells[1].empty()) {
            SetParseError(fmt::format("line {}: the key (cell 1) is empty", line.lineNumber));
            return false;
        }
        // The key is known to be non-empty here, so a refusal means a duplicate, either within
        // this text or with a string loaded earlier.
        if (!manager.AddRawString(std::string(cells[1]), std::string(cells[3]))) {
            SetParseError(fmt::format("line {}: key '{}' is already defined", line.lineNumber, cells[1]));
            return false;
        }
    }
    return true;
}

// Reads key and value strings in turn until no bytes remain, so an empty input succeeds with
// nothing added. Data that ends in the middle of a pair surfaces as a BinaryReadError and fails
// the parse.
bool LocalizationHelperBase::ParseData(LocalizationManager& manager, std::span<const std::uint8_t> bytes,
                                       const UserData&) {
    BinaryReader reader(bytes);
    int entry = 0;
    try {
        while (reader.Remaining() > 0) {
            std::string key = reader.ReadString();
            std::string value = reader.ReadString();
            if (key.empty()) {
                SetParseError(fmt::format("entry {}: the key is empty", entry));
                return false;
            }
            if (!manager.AddRawString(key, std::move(value))) {
                SetParseError(fmt::format("entry {}: key '{}' is already defined", entry, key));
                return false;
            }
            // Counted only after the pair is stored, so error messages give the zero-based index
            // of the entry that failed.
            ++entry;
        }
    } catch (const BinaryReadError& e) {
        SetParseError(fmt::format("entry {}: {}", entry, e.what()));
        return false;
    }
    return true;
}

// Only a reference is captured, so the ResourceManager must outlive any ReadData call made on this
// object.
LocalizationManager::LocalizationManager(ResourceManager& resources)
    : LocalizationManager([&resources] { return &resources; }) {}

LocalizationManager::LocalizationManager(ResourceSource resources)
    : m_resources(std::move(resources)), m_helper(std::make_unique<LocalizationHelperBase>()) {
    const fw::Language system = SystemLanguage();
    m_language = system == fw::Language::Unspecified ? fw::Language::English : system;
}

LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::SetLanguage(fw::Language language) {
    if (language == fw::Language::Unspecified || LanguageName(language).empty()) {
        eng::Log::Error("Language is invalid.");
        return;
    }
    m_language = language;
}

fw::Language LocalizationManager::SystemLanguage() {
    // LANGUAGE holds a colon-separated preference list; the others hold one locale name each.
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::size_t colon = std::min(rest.find(':'), rest.size());
            const fw::Language language = LanguageFromLocaleName(rest.substr(0, colon));
            if (language != fw::Language::Unspecified) return language;
            // The last item has no colon, so colon equals the size and colon + 1 would run past
            // the end; the clamp empties the view and ends the loop.
            rest.remove_prefix(std::min(colon + 1, rest.size()));
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty is passed over. One holding "C" is not: with LC_ALL=C
        // and LANG=fr_FR the result is Unspecified, and the constructor then falls back to
        // English.
        if (!value || !*value) continue;
        // The first variable that is set decides, as it does for the C library.
        return LanguageFromLocaleName(value);
    }
    return fw::Language::Unspecified;
}

void LocalizationManager::SetHelper(std::unique_ptr<LocalizationHelperBase> helper) {
    if (!helper) {
        eng::Log::Error("Localization helper is invalid.");
        return;
    }
    m_helper = std::move(helper);
}

void LocalizationManager::ReadData(std::string assetName, int priority, UserData userData,
                                   ReadDataCallbacks callbacks) {
    std::weak_ptr<int> alive = m_alive;
    // The asset name is copied into the closure here, before the call below moves it away. The
    // weak pointer lets the closure detect a destroyed manager before it touches any member
    // through this.
    auto parse = [this, alive, source = assetName](std::string_view content, bool isBytes, const UserData& data,
                                                   std::string* error) {
        if (alive.expired()) {
            *error = fmt::format("{}: the localization manager was destroyed before the data arrived", source);
            return false;
        }
        return Parse(content, isBytes, data, source, error);
    };
    ReadDataAsset(m_resources(), std::move(assetName), priority, std::move(userData), std::move(parse),
                  std::move(callbacks));
}

// Makes loading all or nothing: on success the new strings stay, on failure the ones this parse
// added are erased and *error says why. *error is left alone on success.
bool LocalizationManager::Parse(std::string_view content, bool isBytes, const UserData& userData,
                                std::string_view source, std::string* error) {
    std::vector<std::string> added;
    m_parseRecord = &added;
    // Discards a message left over from earlier use of the helper, so it can't be reported against
    // this source.
    m_helper->TakeParseError();
    bool parsed = false;
    std::string detail;
    const auto parse = [&] {
        if (isBytes) {
            const std::span bytes(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
            parsed = m_helper->ParseData(*this, bytes, userData);
        } else {
            parsed = m_helper->ParseData(*this, content, userData);
        }
        detail = m_helper->TakeParseError();
    };
    // If ParseData throws, its result is never assigned, so parsed stays false and the rollback
    // below runs.
    if (auto failure = eng::FailureOf(parse)) detail = "the helper " + *failure;
    // The record points at a local vector, so it must be reset before any return; later
    // AddRawString calls would otherwise write to a dead object.
    m_parseRecord = nullptr;
    if (parsed) return true;
    // AddRawString refuses existing keys and doesn't record them, so a failure caused by a
    // duplicate leaves the earlier string in place.
    for (const std::string& key : added) m_strings.erase(key);
    *error = detail.empty() ? fmt::format("{}: the dictionary failed to parse", source)
                            : fmt::format("{}: the dictionary failed to parse: {}", source, detail);
    return false;
}

bool LocalizationManager::AddRawString(std::string key, std::string value) {
    if (key.empty() || Find(key)) return false;
    // Copied before the next statement moves the key into the map.
    if (m_parseRecord) m_parseRecord->push_back(key);
    m_strings.emplace(std::move(key), std::move(value));
    return true;
}

const std::string* LocalizationManager::Find(std::string_view key) const {
    const auto it = m_strings.find(key);
    return it == m_strings.end() ? nullptr : &it->second;
}

bool LocalizationManager::HasRawString(std::string_view key) const {
    return Find(key) != nullptr;
}

// An absent key and a key with an empty value both give an empty string; HasRawString tells them
// apart.
std::string LocalizationManager::GetRawString(std::string_view key) const {
    const std::string* raw = Find(key);
    return raw ? *raw : std::string();
}

std::string LocalizationManager::GetString(std::string_view key) const {
    const std::string* raw = Find(key);
    return raw ? *raw : MissingString(key);
}

// The marker keeps a missing entry visible on screen and names it: "Menu.Start" shows as
// "<NoKey>Menu.Start".
std::string LocalizationManager::MissingString(std::string_view key) {
    return fmt::format("<NoKey>{}", key);
}

// Falls back to the unformatted text, placeholders included, so the caller still has something to
// show.
std::string LocalizationManager::FormatFailed(std::string_view key, const std::string& raw, const char* reason) {
    eng::Log::Warn("Localized string '{}' failed to format: {}", key, reason);
    return raw;
}

bool LocalizationManager::RemoveRawString(std::string_view key) {
    const auto it = m_strings.find(key);
    if (it == m_strings.end()) return false;
    m_strings.erase(it);
    return true;
}

void LocalizationManager::RemoveAllRawStrings() {
    m_strings.clear();
}

}  // namespace fw
