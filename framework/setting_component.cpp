/*
 * Opens the settings store when the component wakes, provided the configured file name passes the
 * plain-name check; getters, setters and Save then pass straight to that store.
 */
#include "framework/setting_component.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

#include <algorithm>

namespace fw {

bool SettingComponent::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 there, below 0x20,
    // and accented names would be refused.
    return std::ranges::none_of(
        name, [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

void SettingComponent::Awake() {
    FrameworkComponent::Awake();
    if (!IsPlainFileName(fileName)) {
        eng::Log::Error(
            "SettingComponent.fileName '{}' is not a plain file name inside the save folder; the settings "
            "store stays closed",
            fileName);
        eng::Application::Quit(1);
        return;
    }
    std::string error;
    if (!m_store.Open(eng::Application::PersistentDataPath() / fileName, &error)) {
        eng::Log::Error("The settings store could not be opened: {}", error);
    }
}

bool SettingComponent::Save() {
    return m_store.Save();
}

}  // namespace fw
