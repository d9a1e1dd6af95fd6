#pragma once
// Named configuration values read from config text files, looked up with a type and a default.
//
// File format: one entry per line; blank lines and lines starting with '#' are skipped (a UTF-8 byte-order mark
// and CRLF line ends are fine). Cells are tab-separated, each with surrounding double quotes removed: cell 0 is
// ignored, cell 1 is the name, cell 2 a comment, cell 3 the value; further cells are ignored. A line with fewer
// than 4 cells, an empty name or a name already defined fails the whole file, which then adds nothing.
#include "framework/core/resource_manager.h"
#include "framework/core/user_data.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace fw {

class ConfigManager {
public:
    // `resources` must outlive this manager.
    explicit ConfigManager(ResourceManager& resources);
    // Reads through whatever `resources` gives at each read; a read with none fails at once.
    explicit ConfigManager(ResourceSource resources);
    ~ConfigManager();
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    // Loads and parses a config asset (text only: a ".bytes" asset is refused); callbacks run during a later
    // ResourceManager::Update. Parse errors read "<assetName>:<line>: <reason>".
    void ReadData(std::string assetName, int priority, UserData userData, ReadDataCallbacks callbacks);
    // Adds every entry of `text`, or none: on failure *error reads "<sourceName>:<line>: <reason>".
    [[nodiscard]] bool ParseData(std::string_view text, std::string* error, std::string_view sourceName = "config");

    bool HasConfig(std::string_view name) const;
    // False for an empty name or one already present.
    bool AddConfig(std::string name, std::string value);
    bool RemoveConfig(std::string_view name);
    int Count() const { return static_cast<int>(m_configs.size()); }

    // An absent name gives the default. A value that does not parse as the type gives the default and logs a
    // warning naming the key. Bool accepts true/false (any case) and 1/0; numbers may have surrounding spaces.
    bool GetBool(std::string_view name, bool defaultValue = false) const;
    int GetInt(std::string_view name, int defaultValue = 0) const;
    float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view name, std::string defaultValue = "") const;

private:
    const std::string* Find(std::string_view name) const;

    ResourceSource m_resources;
    std::map<std::string, std::string, std::less<>> m_configs;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fw
