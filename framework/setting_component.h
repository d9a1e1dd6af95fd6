#pragma once
// The settings store as a framework component: typed key-value settings kept in one file in the save folder,
// written atomically on every Save.
#include "framework/core/setting_store.h"
#include "framework/framework_component.h"

#include <string>

namespace fw {

class SettingComponent : public FrameworkComponent {
public:
    // The store's file name inside the save folder: a plain name, no folder part. The store moves aside and
    // deletes files beside its own, so a name that reaches elsewhere ("../x", "/etc/x", "a/b") is refused at
    // Awake with an error naming it: the store stays closed (every Save fails) and the run ends with status 1.
    std::string fileName = "settings_store.json";

    bool HasSetting(std::string_view name) const { return m_store.HasSetting(name); }
    bool RemoveSetting(std::string_view name) { return m_store.RemoveSetting(name); }
    void RemoveAllSettings() { m_store.RemoveAllSettings(); }
    int Count() const { return m_store.Count(); }
    bool GetBool(std::string_view name, bool defaultValue = false) const { return m_store.GetBool(name, defaultValue); }
    void SetBool(std::string_view name, bool value) { m_store.SetBool(name, value); }
    int GetInt(std::string_view name, int defaultValue = 0) const { return m_store.GetInt(name, defaultValue); }
    void SetInt(std::string_view name, int value) { m_store.SetInt(name, value); }
    float GetFloat(std::string_view name, float defaultValue = 0) const { return m_store.GetFloat(name, defaultValue); }
    void SetFloat(std::string_view name, float value) { m_store.SetFloat(name, value); }
    std::string GetString(std::string_view name, std::string defaultValue = "") const {
        return m_store.GetString(name, std::move(defaultValue));
    }
    void SetString(std::string_view name, std::string value) { m_store.SetString(name, std::move(value)); }
    // Writes the store; false (and an error log) when the file could not be written.
    bool Save();

    SettingStore& Store() { return m_store; }

    // Whether `name` is a plain file name: not empty, not "." or "..", without '/', '\\' or control characters.
    static bool IsPlainFileName(std::string_view name);

protected:
    void Awake() override;

private:
    SettingStore m_store;
};

}  // namespace fw
