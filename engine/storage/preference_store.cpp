/*
 * Keeps typed values in a sorted map in memory and moves them to and from a JSON file through the
 * shared store-file helpers. Open fills the map by way of Parse, setters change the map alone, and
 * Save writes all of it out. The typed getters go through Find, which checks the stored type and
 * never converts. Shared holds one store for the process and ties it to the current save
 * directory.
 */
#include "engine/storage/preference_store.h"

#include "engine/core/application.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/storage/store_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

namespace eng {
namespace {

constexpr StoreNames kStoreNames{"preference", "preferences"};

std::unique_ptr<PreferenceStore>& SharedStore() {
    static std::unique_ptr<PreferenceStore> s_store;
    return s_store;
}

}  // namespace

PreferenceStore& PreferenceStore::Shared() {
    std::unique_ptr<PreferenceStore>& store = SharedStore();
    const std::filesystem::path file = Application::PersistentDataPath() / kFileName;
    // The path is compared on each call, which is how a changed save directory is noticed. The
    // switch does not save: values set since the last Save go with the old store.
    if (!store || store->FilePath() != file) {
        store = std::make_unique<PreferenceStore>();
        // A failure is logged by Open; the store stays closed, so reads give defaults and writes are not saved.
        (void)store->Open(file, nullptr);
    }
    return *store;
}

void PreferenceStore::CloseShared() {
    SharedStore().reset();
}

std::optional<std::string> PreferenceStore::Parse(const std::string& text, const std::filesystem::path& file,
                                                  Values* values) {
    // Collected apart from *values, so a bad entry halfway through leaves the caller's map as it
    // was.
    Values parsed;
    const auto problem = ReadStoreObject(
        text, file,
        [&parsed](const std::string& key, const Json& value, const std::string& place) -> std::optional<std::string> {
            StoreScalar scalar;
            if (auto problem = ReadStoreScalar(key, value, place, "preference", "a number or string", &scalar)) {
                return problem;
            }
            parsed.emplace(key, std::move(scalar));
            return std::nullopt;
        });
    if (problem) return problem;
    *values = std::move(parsed);
    return std::nullopt;
}

bool PreferenceStore::Open(const std::filesystem::path& file, std::string* error) {
    // Set even when opening fails: Shared then sees the path it expects and does not retry on
    // every call, and Save can name the file in its error.
    m_file = file;
    // Cleared before reading, so values from a previously opened file can not mix with this one's.
    m_values.clear();
    m_open = OpenStoreFile(
        file, kStoreNames, [&](const std::string& text) { return Parse(text, file, &m_values); }, error);
    return m_open;
}

bool PreferenceStore::Save() {
    if (!m_open) {
        Log::Error("Can not save preferences: the store{} is not open.",
                   m_file.empty() ? std::string() : fmt::format(" '{}'", m_file.string()));
        return false;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : m_values) {
        // Floats are written separately so that they read back as floats: 2 has to be stored as
        // "2.0", since a plain "2" would load as an int and GetFloat would then answer its
        // default.
        if (const float* number = std::get_if<float>(&value)) {
            document[key] = FloatForJson(*number);
        } else {
            std::visit([&document, &key](const auto& v) { document[key] = v; }, value);
        }
    }
    return SaveStoreFile(m_file, kStoreNames, document);
}

// Null means "use the default", whether the key is missing or holds another type; only the second
// case warns. `wanted` must be spelled exactly as in kTypeNames.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key, const char* wanted) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return nullptr;
    // Indexed by the variant's index(), so the names must stay in the order of Value's
    // alternatives: a stored float has index 1, "float".
    constexpr const char* kTypeNames[] = {"int", "float", "string"};
    if (std::string_view(kTypeNames[it->second.index()]) != wanted) {
        Log::Warn("Preference '{}' holds a {}, not a {}; using the default.", key, kTypeNames[it->second.index()],
                  wanted);
        return nullptr;
    }
    return &it->second;
}

void PreferenceStore::Set(std::string_view key, Value value) {
    // Replaces the type along with the value: after SetString on a key that held an int, GetInt
    // answers its default.
    m_values.insert_or_assign(std::string(key), std::move(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    // True for a value of any type, so a typed getter can still answer its default for this key.
    return m_values.find(key) != m_values.end();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key, "int");
    return value ? std::get<int>(*value) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key, "float");
    return value ? std::get<float>(*value) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string defaultValue) const {
    const Value* value = Find(key, "string");
    return value ? std::get<std::string>(*value) : std::move(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("Preference '{}' refused: {} is not a finite float.", key, value);
        return;
    }
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

}  // namespace eng
