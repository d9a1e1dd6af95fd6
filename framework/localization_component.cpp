/*
 * Holds a localization manager that is made on first use, and fills its dictionary through asset
 * reads whose end becomes an event with this component as sender. Helper factories sit in a
 * process-wide table by name. Awake looks helperTypeName up there once, so a factory has to be
 * registered before the component wakes.
 */
#include "framework/localization_component.h"

#include "engine/core/log.h"
#include "framework/load_event_callbacks.h"
#include "framework/resource_component.h"

#include <map>

namespace fw {
namespace {

std::map<std::string, std::function<std::unique_ptr<LocalizationHelperBase>()>, std::less<>>& Helpers() {
    static std::map<std::string, std::function<std::unique_ptr<LocalizationHelperBase>()>, std::less<>> helpers;
    return helpers;
}

}  // namespace

LocalizationComponent::LocalizationComponent() = default;
LocalizationComponent::~LocalizationComponent() = default;

void LocalizationComponent::RegisterHelper(std::string typeName,
                                           std::function<std::unique_ptr<LocalizationHelperBase>()> factory) {
    // Registering a name again replaces its earlier factory.
    Helpers()[std::move(typeName)] = std::move(factory);
}

LocalizationManager& LocalizationComponent::Manager() {
    // Made on demand, so a call that comes before Awake, or without a named helper, still gets a
    // manager.
    if (!m_localization) m_localization = std::make_unique<LocalizationManager>(ResourceSource(&Resources));
    return *m_localization;
}

void LocalizationComponent::Awake() {
    FrameworkComponent::Awake();
    if (helperTypeName.empty()) return;
    auto it = Helpers().find(helperTypeName);
    if (it == Helpers().end()) {
        eng::Log::Error("Unknown localization helper '{}'; the default helper stays", helperTypeName);
        return;
    }
    Manager().SetHelper(it->second());
}

void LocalizationComponent::ReadData(std::string dictionaryAssetName, UserData userData, int priority) {
    Manager().ReadData(std::move(dictionaryAssetName), priority, std::move(userData),
                       LoadEventCallbacks<DictionaryLoad>(this));
}

}  // namespace fw
