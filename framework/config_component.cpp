#include "framework/config_component.h"

#include "framework/load_event_callbacks.h"
#include "framework/resource_component.h"

namespace fw {

ConfigComponent::ConfigComponent() = default;
ConfigComponent::~ConfigComponent() = default;

ConfigManager& ConfigComponent::Manager() {
    if (!m_configs) m_configs = std::make_unique<ConfigManager>(ResourceSource(&Resources));
    return *m_configs;
}

void ConfigComponent::ReadData(std::string configAssetName, UserData userData, int priority) {
    Manager().ReadData(std::move(configAssetName), priority, std::move(userData), LoadEventCallbacks<ConfigLoad>(this));
}

}  // namespace fw
