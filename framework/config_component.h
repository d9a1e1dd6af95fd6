#pragma once
// Config as a framework component: named values read from config files ("name<TAB>comment<TAB>value" rows).
#include "framework/core/config_manager.h"
#include "framework/framework_component.h"

#include <memory>

namespace fw {

class ConfigComponent : public FrameworkComponent {
public:
    ConfigComponent();
    ~ConfigComponent() override;

    // Fires LoadConfigSuccessEventArgs or LoadConfigFailureEventArgs with `userData` when the read ends.
    void ReadData(std::string configAssetName, UserData userData, int priority = 0);

    bool HasConfig(std::string_view name) { return Manager().HasConfig(name); }
    bool GetBool(std::string_view name, bool defaultValue = false) { return Manager().GetBool(name, defaultValue); }
    int GetInt(std::string_view name, int defaultValue = 0) { return Manager().GetInt(name, defaultValue); }
    std::string GetString(std::string_view name, std::string defaultValue = "") {
        return Manager().GetString(name, std::move(defaultValue));
    }

    ConfigManager& Manager();

private:
    std::unique_ptr<ConfigManager> m_configs;
};

}  // namespace fw
