#pragma once
// Localization as a framework component: the current language and the dictionary of localized strings,
// filled through a pluggable dictionary helper chosen by name in the boot scene.
#include "framework/core/localization_manager.h"
#include "framework/framework_component.h"

#include <functional>
#include <memory>
#include <string>

namespace fw {

class LocalizationComponent : public FrameworkComponent {
public:
    LocalizationComponent();
    ~LocalizationComponent() override;

    // A registered helper type name; empty keeps the default text/bytes dictionary helper.
    std::string helperTypeName;

    fw::Language Language() { return Manager().Language(); }
    // Unspecified is refused with the error "Language is invalid.".
    void SetLanguage(fw::Language language) { Manager().SetLanguage(language); }

    // Fires LoadDictionarySuccessEventArgs or LoadDictionaryFailureEventArgs with `userData` when the read ends.
    void ReadData(std::string dictionaryAssetName, UserData userData, int priority = 0);
    std::string GetString(std::string_view key) { return Manager().GetString(key); }

    LocalizationManager& Manager();

    // Dictionary helpers that a boot scene may name.
    static void RegisterHelper(std::string typeName, std::function<std::unique_ptr<LocalizationHelperBase>()> factory);

protected:
    void Awake() override;

private:
    std::unique_ptr<LocalizationManager> m_localization;
};

}  // namespace fw
