#include "framework/core/config_manager.h"

#include "engine/core/text.h"

#include "framework/core/data_table.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <unordered_map>

namespace fw {

namespace {

constexpr std::size_t kConfigCellCount = 4;

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

template <class T>
bool ParseNumber(std::string_view text, T* value) {
    text = TrimSpaces(text);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

ConfigManager::ConfigManager(ResourceManager& resources) : ConfigManager([&resources] { return &resources; }) {}
ConfigManager::ConfigManager(ResourceSource resources) : m_resources(std::move(resources)) {}

ConfigManager::~ConfigManager() = default;

void ConfigManager::ReadData(std::string assetName, int priority, UserData userData, ReadDataCallbacks callbacks) {
    std::weak_ptr<int> alive = m_alive;
    auto parse = [this, alive, source = assetName](std::string_view content, bool isBytes, const UserData&,
                                                   std::string* error) {
        if (alive.expired()) {
            *error = fmt::format("{}: the config manager was destroyed before the data arrived", source);
            return false;
        }
        if (isBytes) {
            *error = fmt::format("{}: config files are text; there is no bytes form", source);
            return false;
        }
        return ParseData(content, error, source);
    };
    ReadDataAsset(m_resources(), std::move(assetName), priority, std::move(userData), std::move(parse),
                  std::move(callbacks));
}

bool ConfigManager::ParseData(std::string_view text, std::string* error, std::string_view sourceName) {
    auto fail = [&](int line, const std::string& reason) {
        if (error) *error = fmt::format("{}:{}: {}", sourceName, line, reason);
        return false;
    };
    std::vector<std::pair<std::string, std::string>> entries;
    std::unordered_map<std::string_view, int> firstLine;
    for (const DataTextLine& line : SplitDataTextLines(text)) {
        const auto cells = SplitDataRowCells(line.text);
        if (cells.size() < kConfigCellCount) {
            return fail(line.lineNumber, fmt::format("expected at least {} tab-separated cells, found {}",
                                                     kConfigCellCount, cells.size()));
        }
        const std::string_view name = cells[1];
        if (name.empty()) return fail(line.lineNumber, "the config name (cell 1) is empty");
        if (Find(name)) return fail(line.lineNumber, fmt::format("config '{}' is already defined", name));
        const auto [it, inserted] = firstLine.emplace(name, line.lineNumber);
        if (!inserted) {
            return fail(line.lineNumber, fmt::format("duplicate config '{}' (first at line {})", name, it->second));
        }
        entries.emplace_back(std::string(name), std::string(cells[3]));
    }
    for (auto& [name, value] : entries) m_configs.emplace(std::move(name), std::move(value));
    return true;
}

const std::string* ConfigManager::Find(std::string_view name) const {
    const auto it = m_configs.find(name);
    return it == m_configs.end() ? nullptr : &it->second;
}

bool ConfigManager::HasConfig(std::string_view name) const {
    return Find(name) != nullptr;
}

bool ConfigManager::AddConfig(std::string name, std::string value) {
    if (name.empty() || Find(name)) return false;
    m_configs.emplace(std::move(name), std::move(value));
    return true;
}

bool ConfigManager::RemoveConfig(std::string_view name) {
    const auto it = m_configs.find(name);
    if (it == m_configs.end()) return false;
    m_configs.erase(it);
    return true;
}

bool ConfigManager::GetBool(std::string_view name, bool defaultValue) const {
    const std::string* value = Find(name);
    if (!value) return defaultValue;
    const std::string_view text = TrimSpaces(*value);
    if (eng::EqualsIgnoreCase(text, "true") || text == "1") return true;
    if (eng::EqualsIgnoreCase(text, "false") || text == "0") return false;
    eng::Log::Warn("Config '{}' value '{}' is not a bool; using {}.", name, *value, defaultValue);
    return defaultValue;
}

int ConfigManager::GetInt(std::string_view name, int defaultValue) const {
    const std::string* value = Find(name);
    if (!value) return defaultValue;
    int result = 0;
    if (ParseNumber(*value, &result)) return result;
    eng::Log::Warn("Config '{}' value '{}' is not an int; using {}.", name, *value, defaultValue);
    return defaultValue;
}

float ConfigManager::GetFloat(std::string_view name, float defaultValue) const {
    const std::string* value = Find(name);
    if (!value) return defaultValue;
    float result = 0.0f;
    if (ParseNumber(*value, &result)) return result;
    eng::Log::Warn("Config '{}' value '{}' is not a float; using {}.", name, *value, defaultValue);
    return defaultValue;
}

std::string ConfigManager::GetString(std::string_view name, std::string defaultValue) const {
    const std::string* value = Find(name);
    return value ? *value : defaultValue;
}

}  // namespace fw
