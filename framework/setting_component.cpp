#include "framework/setting_component.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace fw {

void SettingComponent::Awake() {
    FrameworkComponent::Awake();
    std::string error;
    if (!m_store.Open(eng::Application::PersistentDataPath() / fileName, &error)) {
        eng::Log::Error("The settings store could not be opened: {}", error);
    }
}

bool SettingComponent::Save() {
    return m_store.Save();
}

}  // namespace fw
