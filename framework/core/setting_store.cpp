#include "framework/core/setting_store.h"

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/storage/store_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace fw {

namespace {

constexpr eng::StoreNames kStoreNames{"settings", "settings"};

const char* TypeName(std::size_t index) {
    constexpr const char* kNames[] = {"bool", "int", "float", "string"};
    return kNames[index];
}

}  // namespace

std::optional<std::string> SettingStore::ParseStoreText(const std::string& text, const std::filesystem::path& file,
                                                        Values* values) {
    Values parsed;
    const auto problem = eng::ReadStoreObject(
        text, file,
        [&parsed](const std::string& name, const eng::Json& value,
                  const std::string& place) -> std::optional<std::string> {
            if (value.is_boolean()) {
                parsed.emplace(name, value.get<bool>());
                return std::nullopt;
            }
            eng::StoreScalar scalar;
            if (auto problem =
                    eng::ReadStoreScalar(name, value, place, "setting", "a bool, number or string", &scalar)) {
                return problem;
            }
            parsed.emplace(name, std::visit([](auto&& v) -> Value { return std::move(v); }, std::move(scalar)));
            return std::nullopt;
        });
    if (problem) return problem;
    *values = std::move(parsed);
    return std::nullopt;
}

bool SettingStore::Open(const std::filesystem::path& file, std::string* error) {
    m_file = file;
    m_values.clear();
    m_open = eng::OpenStoreFile(
        file, kStoreNames, [&](const std::string& text) { return ParseStoreText(text, file, &m_values); }, error);
    return m_open;
}

bool SettingStore::Save() {
    if (!m_open) {
        eng::Log::Error("Can not save settings: the store is not open{}.",
                        m_file.empty() ? std::string() : fmt::format(" ('{}')", m_file.string()));
        return false;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [name, value] : m_values) {
        std::visit(
            [&, &key = name](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>) {
                    document[key] = eng::FloatForJson(v);
                } else {
                    document[key] = v;
                }
            },
            value);
    }
    return eng::SaveStoreFile(m_file, kStoreNames, document);
}

const SettingStore::Value* SettingStore::Find(std::string_view name) const {
    const auto it = m_values.find(name);
    return it == m_values.end() ? nullptr : &it->second;
}

void SettingStore::Set(std::string_view name, Value value) {
    const auto it = m_values.find(name);
    if (it != m_values.end()) {
        it->second = std::move(value);
    } else {
        m_values.emplace(std::string(name), std::move(value));
    }
}

bool SettingStore::HasSetting(std::string_view name) const {
    return Find(name) != nullptr;
}

bool SettingStore::RemoveSetting(std::string_view name) {
    const auto it = m_values.find(name);
    if (it == m_values.end()) return false;
    m_values.erase(it);
    return true;
}

void SettingStore::RemoveAllSettings() {
    m_values.clear();
}

std::vector<std::string> SettingStore::GetAllSettingNames() const {
    std::vector<std::string> names;
    names.reserve(m_values.size());
    for (const auto& [name, value] : m_values) names.push_back(name);
    return names;
}

bool SettingStore::GetBool(std::string_view name, bool defaultValue) const {
    const Value* value = Find(name);
    if (!value) return defaultValue;
    if (const bool* b = std::get_if<bool>(value)) return *b;
    if (const int* i = std::get_if<int>(value)) return *i != 0;
    eng::Log::Warn("Setting '{}' holds a {}, not a bool; using the default.", name, TypeName(value->index()));
    return defaultValue;
}

void SettingStore::SetBool(std::string_view name, bool value) {
    Set(name, value);
}

int SettingStore::GetInt(std::string_view name, int defaultValue) const {
    const Value* value = Find(name);
    if (!value) return defaultValue;
    if (const int* i = std::get_if<int>(value)) return *i;
    if (const bool* b = std::get_if<bool>(value)) return *b ? 1 : 0;
    if (const float* f = std::get_if<float>(value)) {
        // Truncates toward zero, as a cast does; values no int can hold fall back to the default.
        const double whole = std::trunc(static_cast<double>(*f));
        if (std::isfinite(whole) && whole >= std::numeric_limits<int>::min() &&
            whole <= std::numeric_limits<int>::max()) {
            return static_cast<int>(whole);
        }
    }
    eng::Log::Warn("Setting '{}' holds a {} that is not an int; using the default.", name, TypeName(value->index()));
    return defaultValue;
}

void SettingStore::SetInt(std::string_view name, int value) {
    Set(name, value);
}

float SettingStore::GetFloat(std::string_view name, float defaultValue) const {
    const Value* value = Find(name);
    if (!value) return defaultValue;
    if (const float* f = std::get_if<float>(value)) return *f;
    if (const int* i = std::get_if<int>(value)) return static_cast<float>(*i);
    eng::Log::Warn("Setting '{}' holds a {}, not a float; using the default.", name, TypeName(value->index()));
    return defaultValue;
}

void SettingStore::SetFloat(std::string_view name, float value) {
    // JSON has no NaN or infinity: such a value would come back as null and make the whole file corrupt.
    if (!std::isfinite(value)) {
        eng::Log::Error("Setting '{}' refused: {} is not a finite float.", name, value);
        return;
    }
    Set(name, value);
}

std::string SettingStore::GetString(std::string_view name, std::string defaultValue) const {
    const Value* value = Find(name);
    if (!value) return defaultValue;
    if (const std::string* s = std::get_if<std::string>(value)) return *s;
    eng::Log::Warn("Setting '{}' holds a {}, not a string; using the default.", name, TypeName(value->index()));
    return defaultValue;
}

void SettingStore::SetString(std::string_view name, std::string value) {
    Set(name, std::move(value));
}

}  // namespace fw
